/*
 * Runs core::Inicio against a JanelasInicio that only logs each window it is asked for, so one
 * data-driven case checks the start-up order for each stored state. The settings are seeded with a
 * server address pointing at a scripted peer, plus an optional terms record, version and last
 * user; executar then returns whether start-up goes on. Accepting the terms in the fake writes a
 * real record through RegistroTermos, which is checked afterwards.
 */
#include "apoio/clienteteste.h"
#include "apoio/parroteirizado.h"
#include "config/registrotermos.h"
#include "core/inicio.h"

#include <QtTest>

using namespace marapa;

/// Start-up on a machine that never ran the program: the terms, the wizard, then the main
/// window with the first-run settings.
class TstPrimeiroUso : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void ordemDasJanelas_data();
    void ordemDasJanelas();
};

namespace {

/// Records which start-up windows were reached, in order.
struct JanelasGravadas : core::JanelasInicio
{
    QStringList chamadas;
    bool concordar = true;
    // Must be set before executar: mostrarContrato uses it when concordar is true.
    core::Cliente *cliente = nullptr;

    bool mostrarContrato() override
    {
        chamadas << "contrato";
        if (concordar)
            config::RegistroTermos::gravar(cliente->config(), QDateTime::currentDateTime());
        return concordar;
    }
    void carregarPrincipal() override { chamadas << "carregarPrincipal"; }
    void mostrarAssistente() override { chamadas << "assistente"; }
    void mostrarPrincipal() override { chamadas << "principal"; }
    void mostrarConfiguracoesPrimeiraVez() override { chamadas << "configuracoes"; }
    // Login always declines, so a known user's start-up stops there and executar returns false.
    bool mostrarLogin(const QString &apelido, const QString &) override
    {
        chamadas << "login " + apelido;
        return false;
    }
    void mostrarMensagemDoDia() override { chamadas << "mensagem"; }
    void mostrarDicaDoDia() override { chamadas << "dica"; }
};

} // namespace

void TstPrimeiroUso::ordemDasJanelas_data()
{
    QTest::addColumn<QString>("registro");
    QTest::addColumn<QString>("versao");
    QTest::addColumn<QString>("ultimo");
    QTest::addColumn<bool>("concordar");
    QTest::addColumn<bool>("continua");
    QTest::addColumn<QStringList>("chamadas");

    // A valid record for the current moment and current version.
    const QString aceito =
        config::RegistroTermos::gerar(QDateTime::currentDateTime(), config::versaoAtual());
    const QString atual = config::versaoAtual().texto();
    const QStringList primeiraVez{"contrato", "carregarPrincipal", "assistente", "principal",
                                  "configuracoes"};
    QTest::newRow("armazenamento vazio") << ""
                                         << ""
                                         << "" << true << true << primeiraVez;
    QTest::newRow("termos recusados") << ""
                                      << ""
                                      << "" << false << false << QStringList{"contrato"};
    QTest::newRow("registro válido, sem jogador")
        << aceito << atual << "" << true << true << primeiraVez.mid(1);
    QTest::newRow("registro válido, com jogador") << aceito << atual << "ana" << true << false
                                                  << QStringList{"carregarPrincipal", "login ana"};
    // A stored version other than the current one brings the terms back even with a valid record.
    QTest::newRow("outra Versao traz os termos de volta")
        << aceito << "1.0.0"
        << "ana" << true << false << QStringList{"contrato", "carregarPrincipal", "login ana"};
    QTest::newRow("registro mexido traz os termos de volta")
        << QString(aceito).replace(0, 1, aceito[0] == 'a' ? "b" : "a") << atual << "ana" << true
        << false << QStringList{"contrato", "carregarPrincipal", "login ana"};
}

void TstPrimeiroUso::ordemDasJanelas()
{
    QFETCH(QString, registro);
    QFETCH(QString, versao);
    QFETCH(QString, ultimo);
    QFETCH(bool, concordar);
    QFETCH(bool, continua);
    QFETCH(QStringList, chamadas);

    teste::ParRoteirizado par;
    teste::ClienteTeste t;
    // The server settings point at the peer, so start-up does not reach for a real server.
    t.config.gravar("Configuração", "RemoteHost", "127.0.0.1");
    t.config.gravar("Configuração", "RemotePort", QString::number(par.porta()));
    // Empty fields are skipped, so those keys are absent rather than empty.
    if (!registro.isEmpty())
        t.config.gravar("Termos", "Concordancia", registro);
    if (!versao.isEmpty())
        t.config.gravar("Termos", "Versao", versao);
    if (!ultimo.isEmpty())
        t.config.gravar("Usuário", "Padrão", ultimo);
    JanelasGravadas janelas;
    janelas.cliente = &t.cliente;
    janelas.concordar = concordar;

    QCOMPARE(core::Inicio(t.cliente, janelas).executar(), continua);
    QCOMPARE(janelas.chamadas, chamadas);
    // Accepting stores a record the next start recognises.
    if (concordar)
        QVERIFY(config::RegistroTermos::aceito(t.config));
}

QTEST_MAIN(TstPrimeiroUso)
#include "tst_primeirouso.moc"
