/*
 * Drives the password-change dialog and the client's TrocaSenha against a scripted server peer.
 * The static check AlterarSenha::verificar is compared with the outcome of filling in and
 * confirming the real dialog, whose refusals must surface as message boxes in the test client's
 * record while an accepted change goes out as a "! " line. Each test builds a fresh Cenario,
 * already connected with the nickname "Ana" and the password "velha", so nothing carries over
 * between tests.
 */
#include "apoio/clienteteste.h"
#include "apoio/parroteirizado.h"
#include "config/alterarsenha.h"
#include "core/comandossessao.h"
#include "core/senhaslembradas.h"
#include "core/trocasenha.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace marapa;
using config::AlterarSenha;
using Recusa = AlterarSenha::Recusa;

/// The password change: its checks, the line it sends, and the password the client keeps.
class TstAlterarSenha : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void verificacoes_data();
    void verificacoes();
    void trocaAceitaERecusada();
    void okSoComConexao();
};

namespace {

struct Cenario
{
    teste::ParRoteirizado par;
    teste::SegredosFalsos segredos;
    teste::ClienteTeste t;
    core::JanelasSessao janelas;

    // Attaches the remembered-password store and the session commands to the client, connects to
    // the peer, then sets the player and phase by hand, so tests start without any login exchange.
    Cenario()
    {
        core::SenhasLembradas::anexar(t.cliente, segredos);
        core::registrarComandosSessao(t.cliente, janelas);
        t.apontar(par.porta());
        t.cliente.conexao.ConectarServidor();
        t.cliente.jogador.Apelido = "Ana";
        t.cliente.jogador.Senha = "velha";
        t.cliente.conexao.setFase("0");
    }
    // Fields are found by object name; if a name changes in the dialog's form, findChild returns
    // null here.
    void preencher(AlterarSenha &d, const QString &antiga, const QString &nova,
                   const QString &confirmacao)
    {
        d.findChild<QLineEdit *>("txtSenha")->setText(antiga);
        d.findChild<QLineEdit *>("txtNSenha")->setText(nova);
        d.findChild<QLineEdit *>("txtConfirmação")->setText(confirmacao);
    }
    QPushButton *ok(AlterarSenha &d) { return d.findChild<QPushButton *>("cmd_Ok"); }
};

} // namespace

// The old password must match the current one exactly, case included, so "Velha" is refused
// against "velha". Only the nickname refusal shows the information icon; the other refusals show
// the error icon.
void TstAlterarSenha::verificacoes_data()
{
    QTest::addColumn<QString>("antiga");
    QTest::addColumn<QString>("nova");
    QTest::addColumn<QString>("confirmacao");
    QTest::addColumn<int>("recusa");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<int>("icone");
    using plataforma::Botoes::IconeErro;
    using plataforma::Botoes::IconeInformacao;
    QTest::newRow("antiga errada")
        << "Velha"
        << "nova123"
        << "nova123" << int(Recusa::SenhaIncorreta) << "Senha incorreta!" << int(IconeErro);
    QTest::newRow("não confirmada")
        << "velha"
        << "nova123"
        << "nova12" << int(Recusa::NaoConfirmada)
        << "Sua nova senha não foi confirmada. Favor tentar novamente!" << int(IconeErro);
    // Two letters fall below the three-letter minimum; "abc", the last row, is the shortest
    // password accepted.
    QTest::newRow("duas letras confirmadas")
        << "velha"
        << "ab"
        << "ab" << int(Recusa::Curta) << "A nova senha deverá conter 3 ou mais letras!"
        << int(IconeErro);
    QTest::newRow("o apelido") << "velha"
                               << "Ana"
                               << "Ana" << int(Recusa::IgualAoApelido)
                               << "Não use senhas que contenham exatamente o seu apelido!"
                               << int(IconeInformacao);
    // The nickname comparison is exact, so "ana" passes for the nickname "Ana".
    QTest::newRow("o apelido em outra caixa") << "velha"
                                              << "ana"
                                              << "ana" << int(Recusa::Nenhuma) << "" << 0;
    QTest::newRow("três letras") << "velha"
                                 << "abc"
                                 << "abc" << int(Recusa::Nenhuma) << "" << 0;
}

void TstAlterarSenha::verificacoes()
{
    QFETCH(QString, antiga);
    QFETCH(QString, nova);
    QFETCH(QString, confirmacao);
    QFETCH(int, recusa);
    QFETCH(QString, mensagem);
    QFETCH(int, icone);
    // The first argument is the current password; the pure check and the dialog below must reach
    // the same Recusa.
    QCOMPARE(int(AlterarSenha::verificar("velha", antiga, nova, confirmacao, "Ana")), recusa);

    Cenario c;
    auto *d = new AlterarSenha(c.t.cliente);
    // The QPointer turns null once an accepted dialog deletes itself, which QTRY_VERIFY waits for;
    // a refused dialog stays open and is deleted by hand at the end.
    QPointer<AlterarSenha> dialogo(d);
    d->show();
    c.preencher(*d, antiga, nova, confirmacao);
    c.ok(*d)->click();
    if (recusa == int(Recusa::Nenhuma)) {
        QVERIFY(c.t.dialogos.pedidos.isEmpty());
        QTRY_VERIFY(!dialogo);
        QVERIFY(c.par.aguardarLinha("! " + nova));
        return;
    }
    QCOMPARE(c.t.dialogos.pedidos.size(), 1);
    QCOMPARE(c.t.dialogos.pedidos[0].texto, mensagem);
    QCOMPARE(c.t.dialogos.pedidos[0].flags, icone);
    QCOMPARE(c.t.dialogos.pedidos[0].titulo, QString("Marapa"));
    QVERIFY(d->isVisible());
    // A refusal leaves the kept password untouched.
    QCOMPARE(c.t.cliente.jogador.Senha, QString("velha"));
    delete d;
}

void TstAlterarSenha::trocaAceitaERecusada()
{
    Cenario c;
    c.t.cliente.jogador.SalvarSenha = true;
    core::TrocaSenha &troca = core::TrocaSenha::doCliente(c.t.cliente);
    // enviar reports whether the change went out; it succeeds here because the scenario is
    // connected.
    QVERIFY(troca.enviar("nova123"));
    QVERIFY(c.par.aguardarLinha("! nova123"));
    // Adopted at once: a reconnection or the session save use it, and so does the next change.
    QCOMPARE(c.t.cliente.jogador.Senha, QString("nova123"));
    QTRY_COMPARE(c.segredos.senhas.value("Ana"), QString("nova123"));
    // verificar now expects the new password as the old one, so the next change can build on it.
    QCOMPARE(
        AlterarSenha::verificar(c.t.cliente.jogador.Senha, "nova123", "outra1", "outra1", "Ana"),
        Recusa::Nenhuma);

    QVERIFY(troca.enviar("outra1"));
    // A server refusal restores the previous password, "nova123", both on the player and in the
    // saved secret, and shows a single message.
    c.par.enviar("E mudarsenha\n");
    QTRY_COMPARE(c.t.cliente.jogador.Senha, QString("nova123"));
    QCOMPARE(c.t.dialogos.textos(), QStringList{"Não foi possível alterar sua senha!"});
    QTRY_COMPARE(c.segredos.senhas.value("Ana"), QString("nova123"));
    // A second refusal has nothing more to undo.
    c.par.enviar("E mudarsenha\n");
    // The second refusal still shows its own message, making two, while the password stays at
    // "nova123".
    QTRY_COMPARE(c.t.dialogos.pedidos.size(), 2);
    QCOMPARE(c.t.cliente.jogador.Senha, QString("nova123"));
}

// The OK button follows the connection: enabled while connected and disabled after disconnecting,
// and without a connection enviar fails and leaves the password as it was.
void TstAlterarSenha::okSoComConexao()
{
    Cenario c;
    AlterarSenha d(c.t.cliente);
    QVERIFY(c.ok(d)->isEnabled());
    QCOMPARE(d.findChild<QLineEdit *>("txtApelido")->text(), QString("Ana"));
    c.t.cliente.conexao.DesconectarServidor();
    // QTRY_VERIFY gives the disconnection time to reach the dialog.
    QTRY_VERIFY(!c.ok(d)->isEnabled());
    QVERIFY(!core::TrocaSenha::doCliente(c.t.cliente).enviar("nova123"));
    QCOMPARE(c.t.cliente.jogador.Senha, QString("velha"));
}

QTEST_MAIN(TstAlterarSenha)
#include "tst_alterarsenha.moc"
