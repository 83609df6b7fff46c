/*
 * Tests the handlers that registrarComandosSessao attaches to a test client's dispatcher. Each
 * case feeds server lines through the dispatcher and checks the player fields, the dialog texts
 * and the window calls they produce. A recording window object keeps every call as a string in the
 * order it happened. Other cases check the pure error table in avisoDeErro, and two cases use a
 * scripted loopback peer to check the keep-alive reply and the flushing of the send queue at
 * shutdown.
 */
#include "apoio/clienteteste.h"
#include "apoio/parroteirizado.h"
#include "core/comandossessao.h"
#include "core/encerrar.h"
#include "core/errosservidor.h"

#include <QtTest>

using namespace marapa;
using plataforma::Botoes::IconeAviso;
using plataforma::Botoes::IconeErro;
using plataforma::Botoes::IconeInformacao;

namespace {

/// Records which windows the commands reached.
struct JanelasGravadas : core::JanelasSessao
{
    // Each call is stored as its name, with any argument after a colon, so a single list
    // comparison checks both which windows were reached and in what order.
    QStringList chamadas;
    void restaurarPonteiro() override { chamadas << "ponteiro"; }
    void mostrarMenusOperador() override { chamadas << "operador"; }
    void mostrarAtraso(const QString &texto) override { chamadas << "atraso:" + texto; }
    void abrirConfiguracoes() override { chamadas << "configuracoes"; }
    void abrirCriacaoEquipe() override { chamadas << "criarEquipe"; }
    void fecharCriacaoEquipe() override { chamadas << "fecharEquipe"; }
    void transferenciaFalhou(const QString &texto) override
    {
        chamadas << "falhaTransferencia:" + texto;
    }
    void arquivoInexistente() override { chamadas << "inexistente"; }
    void atualizarVersao(const QString &versao) override { chamadas << "atualizar:" + versao; }
};

} // namespace

class TstComandosSessao : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void tabelaDeErros_data();
    void tabelaDeErros();
    void erroMostraEDepoisAge();
    void conf_data();
    void conf();
    void perfil();
    void operador();
    void atrasoDaSonda();
    void novaVersao();
    void aplicativosOferecidos();
    void keepAliveRespondidoPelaConexao();
    void encerrarDescarregaAFila();

private:
    // Held through a pointer so that init can build a fresh client for each test.
    std::unique_ptr<teste::ClienteTeste> m_t;
    JanelasGravadas m_janelas;
    void tratar(const QString &linha) { m_t->cliente.despachante.tratar(linha); }
};

void TstComandosSessao::init()
{
    m_t = std::make_unique<teste::ClienteTeste>();
    // The member is reset by assignment, so each test starts with an empty call list before the
    // handlers are registered against it.
    m_janelas = JanelasGravadas{};
    core::registrarComandosSessao(m_t->cliente, m_janelas);
}

void TstComandosSessao::tabelaDeErros_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("detalhe");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("flags");
    QTest::addColumn<QString>("titulo");

    QTest::newRow("comando")
        << "comando"
        << "zz"
        << "O servidor desconhece o comando zz. Favor verificar a última versão da Marapa."
        << int(IconeInformacao) << "Marapa";
    // A flags value of 0 means the notice is shown with no icon.
    QTest::newRow("amistoso sem ícone")
        << "xamistoso"
        << ""
        << "Partidas amistosas ou não iniciadas ainda não podem ter observadores" << 0 << "Marapa";
    QTest::newRow("offline") << "offline"
                             << "Ana"
                             << "O jogador 'Ana' não está conectado no momento!" << int(IconeErro)
                             << "Marapa";
    QTest::newRow("nickinexistente")
        << "nickinexistente"
        << "Bia"
        << "O jogador Bia não está cadastrado!" << int(IconeInformacao) << "Marapa";
    // This is the only row whose title differs from the default "Marapa".
    QTest::newRow("ajuda com título próprio")
        << "opespera"
        << ""
        << "A sua mensagem foi recebida com sucesso pelo sistema de ajuda. Logo que possível, um "
           "operador "
           "entrará em contato, seja via E-Mail ou mensagem privada via Marapa."
        << int(IconeAviso) << "Sistema de Ajuda do Marapa";
    QTest::newRow("equipe entre aspas")
        << "qeqp_inexistente"
        << "Os Reis"
        << "Não existe a equipe de nome \"Os Reis\"." << int(IconeErro) << "Marapa";
    QTest::newRow("term") << "term"
                          << ""
                          << "O servidor foi desligado ou reiniciado para manutenção." << 0
                          << "Marapa";
    QTest::newRow("excesso: dropped for flooding")
        << "excesso"
        << ""
        << "Você foi desconectado do servidor por enviar mensagens rápido demais."
        << int(IconeInformacao) << "Marapa";
    // An unknown code gives "Erro desconhecido: " followed by the code, and the detail "x" does
    // not appear in the text.
    QTest::newRow("desconhecido") << "zebra"
                                  << "x"
                                  << "Erro desconhecido: zebra" << int(IconeErro) << "Marapa";
    // A detail that contains %1%2 comes out as literal text, so it is not expanded again as a
    // placeholder.
    QTest::newRow("detalhe com marcador")
        << "offline"
        << "%1%2"
        << "O jogador '%1%2' não está conectado no momento!" << int(IconeErro) << "Marapa";
    // For iarq the text is empty, and the sequence in erroMostraEDepoisAge shows that no box is
    // raised for it.
    QTest::newRow("iarq sem mensagem") << "iarq"
                                       << ""
                                       << "" << 0 << "Marapa";
}

void TstComandosSessao::tabelaDeErros()
{
    QFETCH(QString, codigo);
    QFETCH(QString, detalhe);
    QFETCH(QString, texto);
    QFETCH(int, flags);
    QFETCH(QString, titulo);
    const core::AvisoDeErro aviso = core::avisoDeErro(codigo, detalhe);
    QCOMPARE(aviso.texto, texto);
    QCOMPARE(aviso.flags, flags);
    QCOMPARE(aviso.titulo, titulo);
}

void TstComandosSessao::erroMostraEDepoisAge()
{
    // Every error line first restores the pointer and only then acts. For email and qeqp_existente
    // the message box comes before the window action, which is why only those two texts appear in
    // the dialogs.
    tratar("E email");
    tratar("E iarq");
    // Because of the colon, the rest of the line, space included, is kept as a single argument.
    tratar("E arq :sem espaço");
    tratar("E qeqp_existente");
    tratar("E qeqp_s");
    QCOMPARE(m_janelas.chamadas,
             QStringList({"ponteiro", "configuracoes", "ponteiro", "inexistente", "ponteiro",
                          "falhaTransferencia:sem espaço", "ponteiro", "fecharEquipe", "ponteiro",
                          "criarEquipe"}));
    QCOMPARE(m_t->dialogos.textos(),
             QStringList({"Seu E-Mail cadastrado está inválido!",
                          "Seu cadastro de equipe não foi completado, pois já existe uma equipe "
                          "cadastrada com o mesmo nome."}));
}

void TstComandosSessao::conf_data()
{
    QTest::addColumn<bool>("antes");
    QTest::addColumn<QString>("letras");
    QTest::addColumn<bool>("depois");
    QTest::newRow("+m") << false << "+m" << true;
    QTest::newRow("-m") << true << "-m" << false;
    QTest::newRow("m sozinho") << false << "m" << true;
    // When "m" appears more than once, the last sign in the string wins; here "+" follows "-", so
    // the result is true.
    QTest::newRow("último vale") << false << "-m+xm" << true;
    // A string with no "m" leaves the e-mail flag as it was.
    QTest::newRow("sem m") << true << "-x" << true;
}

void TstComandosSessao::conf()
{
    QFETCH(bool, antes);
    QFETCH(QString, letras);
    QFETCH(bool, depois);
    m_t->cliente.jogador.MostrarEMail = antes;
    tratar("conf " + letras);
    QCOMPARE(m_t->cliente.jogador.MostrarEMail, depois);
}

void TstComandosSessao::perfil()
{
    core::Jogador &j = m_t->cliente.jogador;
    tratar("@ :Ana Maria");
    tratar("% ana@exemplo.org");
    tratar("\\ :http://ana.exemplo.org");
    tratar("] :São Paulo");
    tratar("< SP");
    tratar("- 31/12/1990");
    // "[ 0" clears the Masculino flag.
    tratar("[ 0");
    tratar("| 7");
    QCOMPARE(j.Nome, QString("Ana Maria"));
    QCOMPARE(j.EMail, QString("ana@exemplo.org"));
    QCOMPARE(j.Homepage, QString("http://ana.exemplo.org"));
    QCOMPARE(j.Cidade, QString("São Paulo"));
    QCOMPARE(j.Estado, QString("SP"));
    QCOMPARE(j.Nascimento, QDate(1990, 12, 31));
    QVERIFY(!j.Masculino);
    QCOMPARE(j.Notificacoes, 7);
    // A date that cannot be parsed leaves the previously stored birth date unchanged.
    tratar("- ontem");
    QCOMPARE(j.Nascimento, QDate(1990, 12, 31));
}

void TstComandosSessao::operador()
{
    // "O -" keeps Operador false and shows a password error, while "O +" sets it and opens the
    // operator menus.
    tratar("O -");
    QVERIFY(!m_t->cliente.jogador.Operador);
    QCOMPARE(m_t->dialogos.textos(), QStringList{"Senha incorreta para operador"});
    tratar("O +");
    QVERIFY(m_t->cliente.jogador.Operador);
    QVERIFY(m_janelas.chamadas.contains("operador"));
}

void TstComandosSessao::atrasoDaSonda()
{
    // With no probe outstanding the delay is the time of day itself, which is positive.
    tratar("x");
    QVERIFY(m_janelas.chamadas.last().startsWith("atraso:"));
    QVERIFY(m_janelas.chamadas.last().endsWith(" segundos (LAG)"));
    const double agora = m_t->cliente.relogio().segundosDesdeMeiaNoite();
    // mid(7) skips the "atraso:" prefix, and the first word is the number of seconds. The 5 s
    // margin allows for the clock moving on between handling the line and reading the time here.
    const double mostrado = m_janelas.chamadas.last().mid(7).section(' ', 0, 0).toDouble();
    QVERIFY(qAbs(mostrado - agora) < 5);

    // With the probe set 1000 s ahead, the shown delay has no LAG suffix, and handling the reply
    // sets the probe back to 0.
    m_t->cliente.sondaAtraso = m_t->cliente.relogio().segundosDesdeMeiaNoite() + 1000;
    tratar("x");
    QVERIFY(m_janelas.chamadas.last().endsWith(" segundos"));
    QCOMPARE(m_t->cliente.sondaAtraso, 0.0);
}

void TstComandosSessao::novaVersao()
{
    // The first offer is answered No and nothing happens; the second is answered Yes and asks the
    // windows to update to the version given.
    m_t->dialogos.respostas << plataforma::Resposta::Nao << plataforma::Resposta::Sim;
    tratar("n# 1.5.0");
    QVERIFY(m_janelas.chamadas.isEmpty());
    tratar("n# 1.5.0");
    QCOMPARE(m_janelas.chamadas, QStringList{"atualizar:1.5.0"});
    QCOMPARE(m_t->dialogos.pedidos.first().texto,
             QString("Há uma nova versão da Marapa disponível. Deseja atualizar a sua versão?"));
}

void TstComandosSessao::aplicativosOferecidos()
{
    tratar("_ Chat.exe");
    tratar("_ ZOruzu.exe");
    tratar("_ Arquivo.exe");
    QCOMPARE(m_t->cliente.aplicativosOferecidos,
             QStringList({"Chat.exe", "ZOruzu.exe", "Arquivo.exe"}));

    // A server repeating itself or sending without end: repeats are ignored, the list stops
    // growing at its cap, and what was offered first stays.
    tratar("_ chat.EXE");
    // Each pass sends App0 through App299, so later passes only repeat names. Taken together, the
    // checks below mean the cap is 64: the three first names plus App0 through App60.
    for (int i = 0; i < 5000; ++i)
        tratar(QStringLiteral("_ App%1.exe").arg(i % 300));
    const QStringList &oferecidos = m_t->cliente.aplicativosOferecidos;
    QCOMPARE(oferecidos.size(), int(core::Cliente::kMaximoAplicativosOferecidos));
    QCOMPARE(oferecidos.first(), QString("Chat.exe"));
    QCOMPARE(oferecidos.last(), QString("App60.exe"));
    QCOMPARE(QSet<QString>(oferecidos.begin(), oferecidos.end()).size(), oferecidos.size());
}

void TstComandosSessao::keepAliveRespondidoPelaConexao()
{
    teste::ParRoteirizado par;
    m_t->apontar(par.porta());
    // Incoming lines are processed only through this callback, and phase "0" is set before the
    // peer sends the keep-alive that the connection echoes back.
    m_t->cliente.conexao.setDespachar([this] { m_t->cliente.ProcessarComandos(); });
    m_t->cliente.conexao.ConectarServidor();
    QVERIFY(par.aguardarConexoes(1));
    m_t->cliente.conexao.setFase("0");
    par.enviar("P 5\n");
    QVERIFY(par.aguardarLinha("P 5"));
}

void TstComandosSessao::encerrarDescarregaAFila()
{
    teste::ParRoteirizado par;
    m_t->apontar(par.porta());
    m_t->cliente.conexao.ConectarServidor();
    QVERIFY(par.aguardarConexoes(1));
    // A burst: the later lines wait in the send queue.
    for (int i = 1; i <= 12; ++i)
        m_t->cliente.EnviarLinha(QStringLiteral("M 1 :linha %1").arg(i));
    m_t->cliente.EnviarLinha(". Cliente fechado!");
    int codigo = -1;
    // The process ends right after: the socket goes with it.
    core::EncerrarPrograma(m_t->cliente, [&](int c) {
        codigo = c;
        m_t->cliente.conexao.sck().Close();
    });
    QCOMPARE(codigo, 0);
    QVERIFY(par.aguardarLinha(". Cliente fechado!"));
    QCOMPARE(par.linhas.filter("M 1 :linha").size(), 12);
}

QTEST_MAIN(TstComandosSessao)
#include "tst_comandossessao.moc"
