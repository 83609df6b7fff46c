/*
 * Drives the first-run wizard page by page against a scripted server peer, clicking its buttons
 * and typing into its fields by object name. Page order and account validation are checked as pure
 * static functions; the other tests build a Cenario whose wizard is already shown on the welcome
 * page and which counts calls of the end callback set with setEncerrar. Server answers are
 * scripted per request line with responder before the step that sends them, and message boxes are
 * read back from the test client's record. Screenshots of several pages are saved along the way.
 */
#include "apoio/clienteteste.h"
#include "apoio/parroteirizado.h"
#include "config/assistente.h"
#include "mainwindow/capturas.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace marapa;
using config::Assistente;

/// The first-run wizard against a scripted server.
class TstAssistente : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void proximaEAnterior_data();
    void proximaEAnterior();
    void novaContaValida_data();
    void novaContaValida();
    void paginaDoisHabilitaAvancar();
    void contaCriada();
    void contaRecusada();
    void contaExistenteComSenhaErrada();
    void voltarDaContaExistente();
    void cancelarEFechar();
};

namespace {

// Members are initialized in declaration order: login needs t.cliente and the wizard needs both,
// so t must stay above them.
struct Cenario
{
    teste::ParRoteirizado par;
    teste::ClienteTeste t;
    core::Login login{t.cliente};
    Assistente assistente{t.cliente, login};
    int encerramentos = 0;

    Cenario()
    {
        t.apontar(par.porta());
        // The callback only counts, so tests can tell an end of the wizard apart from a hide or an
        // acceptance.
        assistente.setEncerrar([this] { ++encerramentos; });
        assistente.show();
    }
    QPushButton *botao(const char *nome) { return assistente.findChild<QPushButton *>(nome); }
    QLineEdit *caixa(const char *nome) { return assistente.findChild<QLineEdit *>(nome); }
    void avancar() { botao("Avançar")->click(); }
    // Typing key by key goes through the field's own key handling, which the blank-to-160 check
    // relies on.
    void digitar(const char *nome, const QString &texto)
    {
        caixa(nome)->clear();
        QTest::keyClicks(caixa(nome), texto);
    }
    void capturar(const QString &nome) { teste::salvarCaptura(assistente, nome); }
    /// From the welcome page to the new-account page, filled in, and on.
    void criarConta(const QString &apelido, const QString &senha)
    {
        // Two clicks: welcome to choice, then choice to new account, with the choice left as the
        // wizard sets it.
        avancar();
        avancar();
        digitar("txtApelido", apelido);
        digitar("txtSenha", senha);
        digitar("txtConfirmação", senha);
        avancar();
    }
};

} // namespace

// Pages: 0 welcome, 1 choice, 2 new account, 3 end, 5 existing account. From the choice page an
// existing account leads to 5 instead of 2, back from 5 returns to the choice page 1, and -1 means
// there is no previous page.
void TstAssistente::proximaEAnterior_data()
{
    QTest::addColumn<int>("pagina");
    QTest::addColumn<bool>("jaCadastrado");
    QTest::addColumn<int>("proxima");
    QTest::addColumn<int>("anterior");
    QTest::newRow("boas-vindas") << 0 << false << 1 << -1;
    QTest::newRow("escolha, primeira vez") << 1 << false << 2 << 0;
    QTest::newRow("escolha, já cadastrado") << 1 << true << 5 << 0;
    QTest::newRow("nova conta") << 2 << false << 3 << 1;
    QTest::newRow("fim") << 3 << false << 4 << 2;
    QTest::newRow("conta existente") << 5 << true << 6 << 1;
}

void TstAssistente::proximaEAnterior()
{
    QFETCH(int, pagina);
    QFETCH(bool, jaCadastrado);
    QFETCH(int, proxima);
    QFETCH(int, anterior);
    QCOMPARE(Assistente::proximaPagina(pagina, jaCadastrado), proxima);
    QCOMPARE(Assistente::paginaAnterior(pagina), anterior);
}

void TstAssistente::novaContaValida_data()
{
    QTest::addColumn<QString>("apelido");
    QTest::addColumn<QString>("senha");
    QTest::addColumn<QString>("confirmacao");
    QTest::addColumn<bool>("valida");
    // A new account needs a nickname of two or more characters, a non-empty password and a
    // confirmation equal to it, case included: "X" does not confirm "x", nor does "x" confirm
    // "xy".
    QTest::newRow("duas letras e uma de senha") << "ab"
                                                << "x"
                                                << "x" << true;
    QTest::newRow("uma letra") << "a"
                               << "x"
                               << "x" << false;
    QTest::newRow("sem senha") << "ab"
                               << ""
                               << "" << false;
    QTest::newRow("confirmação diferente") << "ab"
                                           << "x"
                                           << "y" << false;
    QTest::newRow("confirmação em outra caixa") << "ab"
                                                << "x"
                                                << "X" << false;
    QTest::newRow("confirmação incompleta") << "ab"
                                            << "xy"
                                            << "x" << false;
}

void TstAssistente::novaContaValida()
{
    QFETCH(QString, apelido);
    QFETCH(QString, senha);
    QFETCH(QString, confirmacao);
    QFETCH(bool, valida);
    QCOMPARE(Assistente::novaContaValida(apelido, senha, confirmacao), valida);
}

void TstAssistente::paginaDoisHabilitaAvancar()
{
    Cenario c;
    // Voltar starts disabled on the welcome page, which has no previous page.
    QVERIFY(!c.botao("Voltar")->isEnabled());
    c.capturar("assistente-0.png");
    // Enter goes on; it never cancels.
    QTest::keyClick(&c.assistente, Qt::Key_Return);
    QCOMPARE(c.assistente.pagina(), 1);
    QCOMPARE(c.encerramentos, 0);
    // Leaving the welcome page opens the connection.
    QVERIFY(c.t.cliente.conexao.conectado());
    c.capturar("assistente-1.png");
    c.avancar();
    QCOMPARE(c.assistente.pagina(), 2);
    QVERIFY(!c.botao("Avançar")->isEnabled());
    c.digitar("txtApelido", "a");
    c.digitar("txtSenha", "x");
    c.digitar("txtConfirmação", "x");
    // A one-letter nickname keeps Avançar off even though the passwords match.
    QVERIFY(!c.botao("Avançar")->isEnabled());
    c.digitar("txtApelido", "ab");
    QVERIFY(c.botao("Avançar")->isEnabled());
    c.capturar("assistente-2.png");
    // A blank typed in the nickname is character 160; a "!" is wiped by the confirmation.
    c.digitar("txtApelido", "a b");
    QCOMPARE(c.caixa("txtApelido")->text(), QString("a") + QChar(160) + "b");
    c.digitar("txtApelido", "a!");
    c.digitar("txtConfirmação", "x");
    QVERIFY(c.caixa("txtApelido")->text().isEmpty());
    QVERIFY(!c.botao("Avançar")->isEnabled());
}

void TstAssistente::contaCriada()
{
    Cenario c;
    // The reply is keyed on the request line the wizard sends for the nickname "ab" and the
    // password "x".
    c.par.responder("$ + ab :x", "$ ab\n");
    c.criarConta("ab", "x");
    QCOMPARE(c.assistente.pagina(), 3);
    QCOMPARE(c.botao("Avançar")->text(), QString("&Terminar"));
    QCOMPARE(c.caixa("txtUsr")->text(), QString("ab"));
    QCOMPARE(c.t.cliente.jogador.Apelido, QString("ab"));
    c.capturar("assistente-3.png");
    // Terminar accepts the dialog without calling the end callback and leaves the connection in
    // phase "0".
    c.avancar();
    QCOMPARE(c.assistente.result(), int(QDialog::Accepted));
    QVERIFY(!c.assistente.isVisible());
    QCOMPARE(c.t.cliente.conexao.fase(), QString("0"));
    QCOMPARE(c.encerramentos, 0);
}

void TstAssistente::contaRecusada()
{
    Cenario c;
    c.par.responder("$ + ab :x", "E nickexistente\n");
    c.criarConta("ab", "x");
    // A refused creation stays on page 2 with one message, leaves Voltar and Cancelar usable and
    // identifies no player.
    QCOMPARE(c.assistente.pagina(), 2);
    QCOMPARE(c.t.dialogos.textos(),
             QStringList{"O apelido 'ab' já foi cadastrado. Favor escolher outro."});
    QVERIFY(!c.botao("Avançar")->isEnabled());
    QVERIFY(c.botao("Voltar")->isEnabled());
    QVERIFY(c.botao("Cancelar")->isEnabled());
    QVERIFY(c.assistente.isEnabled());
    QVERIFY(!c.t.cliente.jogador.identificado());
}

void TstAssistente::contaExistenteComSenhaErrada()
{
    Cenario c;
    // Both answers are scripted in advance; each is used when its own password is sent.
    c.par.responder("$ bia :errada", "E senha\n");
    c.par.responder("$ bia :certa", "$ bia\n");
    c.avancar();
    // Option "vez(1)" marks the account as already existing, so Avançar leads to page 5.
    c.assistente.findChild<QRadioButton *>("vez(1)")->setChecked(true);
    c.avancar();
    QCOMPARE(c.assistente.pagina(), 5);
    c.digitar("txtAp2", "bia");
    c.digitar("txtSn2", "errada");
    c.capturar("assistente-5.png");
    c.avancar();
    // A wrong password keeps page 5 with every button usable, so the user can try again.
    QCOMPARE(c.assistente.pagina(), 5);
    QCOMPARE(c.t.dialogos.textos(), QStringList{"Senha inválida!"});
    for (const char *b : {"Voltar", "Cancelar", "Avançar"})
        QVERIFY(c.botao(b)->isEnabled());

    c.digitar("txtSn2", "certa");
    c.avancar();
    // Once accepted, the end page shows the nickname in both fields and disables Voltar and
    // Cancelar, leaving only Terminar; the accepted password is kept on the player.
    QCOMPARE(c.assistente.pagina(), 3);
    QCOMPARE(c.caixa("txtUsr")->text(), QString("bia"));
    QCOMPARE(c.caixa("txtApelido")->text(), QString("bia"));
    QVERIFY(!c.botao("Voltar")->isEnabled());
    QVERIFY(!c.botao("Cancelar")->isEnabled());
    QCOMPARE(c.botao("Avançar")->text(), QString("&Terminar"));
    QCOMPARE(c.t.cliente.jogador.Senha, QString("certa"));
}

void TstAssistente::voltarDaContaExistente()
{
    Cenario c;
    c.avancar();
    c.assistente.findChild<QRadioButton *>("vez(1)")->setChecked(true);
    c.avancar();
    // Back from page 5 lands on the choice page, not on the new-account page.
    c.botao("Voltar")->click();
    QCOMPARE(c.assistente.pagina(), 1);
    c.assistente.findChild<QRadioButton *>("vez(0)")->setChecked(true);
    c.avancar();
    QCOMPARE(c.assistente.pagina(), 2);
    c.botao("Voltar")->click();
    c.botao("Voltar")->click();
    QCOMPARE(c.assistente.pagina(), 0);
    QVERIFY(!c.botao("Voltar")->isEnabled());
}

void TstAssistente::cancelarEFechar()
{
    {
        // The braces destroy the first scenario before the second is built, so their wizards and
        // peers never exist together.
        Cenario c;
        // Answers are used in order: the first close gets No and the wizard stays open, the second
        // gets Yes and the end callback runs once.
        c.t.dialogos.respostas << plataforma::Resposta::Nao << plataforma::Resposta::Sim;
        c.assistente.close();
        QVERIFY(c.assistente.isVisible());
        QCOMPARE(c.t.dialogos.textos(),
                 QStringList{"Deseja cancelar o assitente de conexão à Marapa?"});
        QCOMPARE(c.encerramentos, 0);
        c.assistente.close();
        QCOMPARE(c.encerramentos, 1);
        QVERIFY(!c.assistente.isVisible());
    }
    Cenario c;
    // Cancelar ends the wizard at once, with no confirmation asked.
    c.botao("Cancelar")->click();
    QCOMPARE(c.encerramentos, 1);
    QVERIFY(c.t.dialogos.pedidos.isEmpty());
}

QTEST_MAIN(TstAssistente)
#include "tst_assistente.moc"
