/*
 * Drives core::Login against a scripted loopback server. Each test registers the line the server
 * expects and its reply, calls Identificar or Cadastrar, and then checks the dialogs shown, the
 * player's state, the connection phase and the exact lines the server received. Bancada points the
 * client at the server, connects, and counts calls to the close callback. Dialog answers are
 * queued before the call, because Identificar returns only once the exchange is over.
 */
#include "apoio/clienteteste.h"
#include "apoio/parroteirizado.h"
#include "core/login.h"

#include <QtTest>

using namespace marapa;
using teste::ClienteTeste;
using teste::ParRoteirizado;

/// The login and account-creation exchanges against a scripted server.
class TstLogin : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void respostasDoLogin_data();
    void respostasDoLogin();
    void respostasDoCadastro_data();
    void respostasDoCadastro();
    void manterVivoDuranteAEspera();
    void senhaVaziaNaoEnviaNada();
    void amigosDepoisDoEco();
    void redirecionamento();
    void redirecionamentoParaHostInvalido();
    void conexaoPerdidaNaReconexaoTentaDeNovo();
};

namespace {
// Members are built in declaration order. The server listens before the client and the login
// object exist, and login can take t.cliente because t is already built.
struct Bancada
{
    ParRoteirizado par;
    ClienteTeste t;
    core::Login login{t.cliente};
    int encerramentos = 0;

    Bancada()
    {
        t.apontar(par.porta());
        login.setEncerrar([this] { ++encerramentos; });
        t.cliente.conexao.ConectarServidor();
    }
};
} // namespace

void TstLogin::respostasDoLogin_data()
{
    QTest::addColumn<QByteArray>("resposta");
    QTest::addColumn<bool>("sucesso");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<int>("flags");
    // The unknown-reply row asks whether to continue. The Sim queued in respostasDoLogin lets it
    // go on to the $ line and succeed.
    QTest::newRow("ok") << QByteArray("$ ana\n") << true << "" << 0;
    QTest::newRow("ok returning") << QByteArray("$ ana +\n") << true << "" << 0;
    // With no name after nickinexistente, the message quotes the nickname typed and ends in '!'.
    // With a name, it quotes that name and ends in '.'.
    QTest::newRow("no such nickname")
        << QByteArray("E nickinexistente\n") << false << "O apelido 'ana' não está cadastrado!" << 64;
    QTest::newRow("no such nickname, named")
        << QByteArray("E nickinexistente Ana\n") << false << "O apelido 'Ana' não está cadastrado." << 64;
    QTest::newRow("wrong password") << QByteArray("E senha\n") << false << "Senha inválida!" << 0;
    QTest::newRow("other error")
        << QByteArray("E :conta suspensa\n") << false
        << "O seguinte erro foi encontrado:\nconta suspensa" << 0;
    QTest::newRow("unknown, then go on")
        << QByteArray("zz\n$ ana\n") << true
        << "O servidor retornou uma mensagem desconhecida. Deseja continuar?" << 4 + 16;
}

void TstLogin::respostasDoLogin()
{
    QFETCH(QByteArray, resposta);
    QFETCH(bool, sucesso);
    QFETCH(QString, mensagem);
    QFETCH(int, flags);
    Bancada b;
    // Sim is queued for every row, though only the unknown-reply row asks a question.
    b.t.dialogos.respostas.enqueue(plataforma::Resposta::Sim);
    b.par.responder("$ ana :s3nha", resposta);
    QCOMPARE(b.login.Identificar("ana", "s3nha"), sucesso);
    QCOMPARE(b.t.dialogos.textos(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
    if (!mensagem.isEmpty())
        QCOMPARE(b.t.dialogos.pedidos.first().flags, flags);
    QCOMPARE(b.t.cliente.jogador.identificado(), sucesso);
    // On failure the phase stays at 1, which holds received lines back; success moves it to 0.
    QCOMPARE(b.t.cliente.conexao.fase(), sucesso ? QString("0") : QString("1"));
    if (sucesso)
        QCOMPARE(b.t.cliente.jogador.Senha, QString("s3nha"));
    QCOMPARE(b.encerramentos, 0);
}

void TstLogin::respostasDoCadastro_data()
{
    QTest::addColumn<QByteArray>("resposta");
    QTest::addColumn<bool>("sucesso");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("created") << QByteArray("$ ana\n") << true << "";
    QTest::newRow("refused") << QByteArray("E cadastro\n") << false
                             << "Ocorreu um erro e o cadastro não pode ser criado";
    QTest::newRow("taken") << QByteArray("E nickexistente\n") << false
                           << "O apelido 'ana' já foi cadastrado. Favor escolher outro.";
}

void TstLogin::respostasDoCadastro()
{
    QFETCH(QByteArray, resposta);
    QFETCH(bool, sucesso);
    QFETCH(QString, mensagem);
    Bancada b;
    // Account creation sends a + before the nickname.
    b.par.responder("$ + ana :s3nha", resposta);
    QCOMPARE(b.login.Cadastrar("ana", "s3nha"), sucesso);
    // contaCriada is true even when the server refused or the nickname was taken.
    QVERIFY(b.login.contaCriada());
    QCOMPARE(b.t.dialogos.textos(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
    QCOMPARE(b.t.cliente.jogador.identificado(), sucesso);
}

void TstLogin::manterVivoDuranteAEspera()
{
    Bancada b;
    // The server first answers the login with the keep-alive P 77. The client echoes it while
    // still waiting, and only then receives the $ reply.
    b.par.responder("$ ana :x", "P 77\n");
    b.par.responder("P 77", "$ ana\n");
    QVERIFY(b.login.Identificar("ana", "x"));
    // Indices 0 and 1 hold the greeting # 1 4 2 and P 0 sent on connecting, so the login line is
    // at index 2.
    QCOMPARE(b.par.linhas.mid(2, 2), (QStringList{"$ ana :x", "P 77"}));
}

void TstLogin::senhaVaziaNaoEnviaNada()
{
    Bancada b;
    // Waiting for P 0 ensures the greeting is out before checking that nothing more follows.
    QVERIFY(b.par.aguardarLinha("P 0"));
    QVERIFY(!b.login.Identificar("ana", ""));
    QCOMPARE(b.t.dialogos.textos(), QStringList{"Favor digitar sua senha!"});
    // The short wait gives any stray line time to reach the server.
    QTest::qWait(50);
    QCOMPARE(b.par.linhas, (QStringList{"# 1 4 2", "P 0"}));
}

void TstLogin::amigosDepoisDoEco()
{
    Bancada b;
    // Friends are read from the Amigos section and announced after the er - line, one NL +name
    // each, in order.
    for (const char *amigo : {"bia", "caio", "duda"})
        b.t.config.gravar("Amigos", amigo, "");
    b.par.responder("$ ana :x", "$ ana\n");
    QList<bool> posicoes;
    connect(&b.login, &core::Login::identificado, this,
            [&](const QString &, bool mostrar) { posicoes << mostrar; });
    QVERIFY(b.login.Identificar("ana", "x"));
    QVERIFY(b.par.aguardarLinha("NL +duda"));
    const int eco = b.par.linhas.indexOf("er -");
    QVERIFY(eco > 0);
    QCOMPARE(b.par.linhas.mid(eco), (QStringList{"er -", "NL +bia", "NL +caio", "NL +duda"}));
    // identificado fires once, with true as its second argument.
    QCOMPARE(posicoes, QList<bool>{true});
}

void TstLogin::redirecionamento()
{
    ParRoteirizado destino;
    Bancada b;
    b.login.setPortaRedirecionamento(destino.porta());
    // A ---> reply makes the client drop the first server with a disconnect line. It then repeats
    // the greeting and the login at the redirect port set on the line above.
    b.par.responder("$ ana :x", "---> 127.0.0.1\n");
    destino.responder("$ ana :x", "$ ana\n");
    QVERIFY(b.login.Identificar("ana", "x"));
    // The socket's remote port shows the connection now uses the destination.
    QCOMPARE(b.t.cliente.conexao.sck().RemotePort, int(destino.porta()));
    QCOMPARE(destino.linhas.mid(0, 3), (QStringList{"# 1 4 2", "P 0", "$ ana :x"}));
    QVERIFY(b.par.aguardarLinha(". :Cliente requisitou desconexão"));
}

void TstLogin::redirecionamentoParaHostInvalido()
{
    Bancada b;
    // A redirect host with spaces and a semicolon is refused with one error dialog, and no second
    // connection is made.
    b.par.responder("$ ana :x", "---> host;rm -rf /\n");
    QVERIFY(!b.login.Identificar("ana", "x"));
    QCOMPARE(b.t.dialogos.pedidos.size(), 1);
    QVERIFY(b.t.dialogos.textos().first().startsWith("O seguinte erro foi encontrado:\n"));
    QCOMPARE(b.par.conexoesAceitas, 1);
    QVERIFY(core::Login::hostValido("jogo.exemplo.com"));
    // A host name and an IPv6 literal pass hostValido; a leading hyphen or a space fails it.
    QVERIFY(core::Login::hostValido("::1"));
    QVERIFY(!core::Login::hostValido("-x.com"));
    QVERIFY(!core::Login::hostValido("a b"));
}

void TstLogin::conexaoPerdidaNaReconexaoTentaDeNovo()
{
    // The server goes away in the middle of an automatic re-login: the program must not end;
    // the next attempt logs in.
    Bancada b;
    // setIdentificar gives the connection a way to log in again after it reconnects on its own.
    b.t.cliente.conexao.setIdentificar([&b](const QString &apelido, const QString &senha) {
        return b.login.Identificar(apelido, senha);
    });
    int logins = 0;
    // The server replies to the first and third login lines and drops the client on the second.
    // logins reaching 3 therefore proves the client retried after the lost re-login.
    connect(&b.par, &ParRoteirizado::linhaRecebida, this, [&](const QString &linha) {
        if (linha != "$ ana :s3nha")
            return;
        if (++logins == 2)
            b.par.fecharCliente();
        else
            b.par.enviar("$ ana\n");
    });
    QVERIFY(b.login.Identificar("ana", "s3nha"));

    b.par.fecharCliente();
    QTRY_COMPARE(logins, 3);
    QTRY_COMPARE(b.t.cliente.conexao.fase(), QString("0"));
    QVERIFY(b.t.cliente.conexao.conectado());
    QCOMPARE(b.encerramentos, 0);
}

QTEST_GUILESS_MAIN(TstLogin)
#include "tst_login.moc"
