/*
 * Drives the server as a separate process started through ServidorLocal, and speaks its line
 * protocol over raw ClienteBruto connections. It covers logins, rooms, chat, private messages,
 * watch lists, profiles, file transfers, operator commands, garbage input, pings, the control
 * channel, redirection and shutdown. Most cases share one server started in initTestCase with
 * large line and broadcast budgets. Cases needing a fresh data folder or other options start their
 * own server. Accounts persist on the shared server across cases, so each case uses nicknames with
 * a prefix of its own. esperar returns the next line with a given prefix, or an empty string if
 * none arrives.
 */
#include "apoio/servidor_local.h"
#include "servidor/clientebruto.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QtTest>
#include <memory>

using marapa::teste::ClienteBruto;
using marapa::teste::ServidorLocal;

namespace {

// Room 1 is the chat room, listed as c 1 0 0 :Bate-papo.
constexpr int kSalaChat = 1;

/// A logged-in raw client (creates the account on first use).
std::unique_ptr<ClienteBruto> jogador(const ServidorLocal &s, const QString &apelido,
                                      bool criar = true)
{
    // The password is senha- plus the nickname, which later cases rebuild to log in again.
    auto c = std::make_unique<ClienteBruto>();
    const QString r = c->entrar(s.porta(), apelido, QStringLiteral("senha-") + apelido, criar);
    // A failed login is only warned about. QVERIFY returns from its function on failure, which a
    // function returning a pointer cannot do.
    if (!r.startsWith(QStringLiteral("$ ") + apelido))
        qWarning() << "login of" << apelido << "answered" << r;
    // The room list ends with the counts; wait for the last one so later waits start clean.
    c->esperar(QStringLiteral("n 8 "));
    // Clearing the stored lines means later waits only see what arrives from now on.
    c->linhas().clear();
    return c;
}

void entrarNaSala(ClienteBruto &c, int sala)
{
    // Waiting for the C confirmation makes sure the server has put the client in the room before
    // the caller goes on.
    c.enviar(QStringLiteral("C %1").arg(sala));
    c.esperar(QStringLiteral("C %1 ").arg(sala));
}

} // namespace

class TstServidor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void contaLoginERetorno();
    void loginRecusado_data();
    void loginRecusado();
    void listaDeSalas();
    void salaChatEcoESaida();
    void mensagensPrivadas();
    void amigosEAusencia();
    void listaDeConectadosEntreMarcas();
    void perfilVoltaAposLogin();
    void fotoEnviadaEBaixada();
    void arquivosDaPastaDeDados();
    void comandosDeOperador();
    void lixoNaoAtrapalhaOsOutros();
    void clienteSemRespostaECaido();
    void controleDeTeste();
    void redirecionamento();
    void terminoAvisaTodos();

private:
    // Shared server for the cases that need no options of their own; it is started once in
    // initTestCase.
    std::unique_ptr<ServidorLocal> m_servidor;
};

void TstServidor::initTestCase()
{
    // These tests send bursts of lines to check what the server makes of them; the line
    // budgets that would slow such bursts down are tested on their own.
    m_servidor = std::make_unique<ServidorLocal>(
        QStringList{QStringLiteral("--orcamento-linhas"), QStringLiteral("100000:100000"),
                    QStringLiteral("--orcamento-difusao"), QStringLiteral("100000:100000")});
    // On failure the message shows the executable path ServidorLocal used.
    QVERIFY2(m_servidor->iniciar(), qPrintable(ServidorLocal::executavel()));
}

void TstServidor::contaLoginERetorno()
{
    // A data folder of its own, kept across two server runs.
    QTemporaryDir dados;
    {
        // The first server and its client live in this block, so both are gone before the second
        // server opens the same folder.
        ServidorLocal s;
        s.setPastaDados(dados.path());
        QVERIFY(s.iniciar());
        ClienteBruto c;
        QCOMPARE(c.entrar(s.porta(), QStringLiteral("Ana"), QStringLiteral("abc123"), true),
                 QStringLiteral("$ Ana"));
        QVERIFY(s.parar());
    }
    // The first run leaves a servidor.conf in the data folder.
    QVERIFY(QFile::exists(QDir(dados.path()).filePath(QStringLiteral("servidor.conf"))));

    // The account survives a restart; a fresh login is "$ nick", typed in any case.
    ServidorLocal s;
    s.setPastaDados(dados.path());
    QVERIFY(s.iniciar());
    auto primeiro = std::make_unique<ClienteBruto>();
    // With false as the last argument, entrar logs in to an existing account; the answer echoes
    // the nickname as typed.
    QCOMPARE(primeiro->entrar(s.porta(), QStringLiteral("ANA"), QStringLiteral("abc123"), false),
             QStringLiteral("$ ANA"));
    // Logging in again while the first connection is open replaces it and is a return.
    ClienteBruto segundo;
    QCOMPARE(segundo.entrar(s.porta(), QStringLiteral("ana"), QStringLiteral("abc123"), false),
             QStringLiteral("$ ana +"));
    // The replaced connection is closed by the server.
    QVERIFY(primeiro->esperarFechamento());
    // So is a login right after a logout.
    segundo.socket().disconnectFromHost();
    QVERIFY(segundo.esperarFechamento());
    // The pause gives the server time to handle the logout before the next login.
    QTest::qWait(100);
    ClienteBruto terceiro;
    QCOMPARE(terceiro.entrar(s.porta(), QStringLiteral("ana"), QStringLiteral("abc123"), false),
             QStringLiteral("$ ana +"));

    // Only a salted hash is stored.
    QFile banco(QDir(dados.path()).filePath(QStringLiteral("marapa.db")));
    QVERIFY(banco.open(QIODevice::ReadOnly));
    const QByteArray bytes = banco.readAll();
    // What is checked is that the password's bytes never appear in the database file.
    QVERIFY(!bytes.contains("abc123"));
}

// Each row logs in with a nickname, a password and the create flag, and expects the refusal shown.
// A wrong password fails, as do an unknown nickname and an existing nickname in other case when
// creating. So do nicknames with a control character, a reserved name, or a leading !.
void TstServidor::loginRecusado_data()
{
    QTest::addColumn<QString>("apelido");
    QTest::addColumn<QString>("senha");
    QTest::addColumn<bool>("criar");
    QTest::addColumn<QString>("resposta");
    QTest::newRow("wrong password") << "Beto"
                                    << "errada" << false << "E senha";
    QTest::newRow("unknown nickname") << "Ninguem"
                                      << "x" << false << "E nickinexistente";
    QTest::newRow("existing, other case") << "BETO"
                                          << "x" << true << "E nickexistente";
    QTest::newRow("control character")
        << QStringLiteral("Be\u0007to") << "x" << true << "E cadastro";
    QTest::newRow("reserved name") << "operador"
                                   << "x" << true << "E cadastro";
    QTest::newRow("starts with !") << "!beto"
                                   << "x" << true << "E cadastro";
}

void TstServidor::loginRecusado()
{
    QFETCH(QString, apelido);
    QFETCH(QString, senha);
    QFETCH(bool, criar);
    QFETCH(QString, resposta);
    // Static, so account Beto is created once for all rows, since each row runs this slot again on
    // the shared server.
    static bool criado = false;
    if (!criado) {
        ClienteBruto c;
        QCOMPARE(
            c.entrar(m_servidor->porta(), QStringLiteral("Beto"), QStringLiteral("certa"), true),
            QStringLiteral("$ Beto"));
        criado = true;
    }
    ClienteBruto c;
    QCOMPARE(c.entrar(m_servidor->porta(), apelido, senha, criar), resposta);
    // The connection stays usable: the right password still logs in on it.
    if (resposta == QLatin1String("E senha")) {
        // The login line is $ nick :password.
        c.enviar(QStringLiteral("$ Beto :certa"));
        QVERIFY(!c.esperar(QStringLiteral("$ Beto")).isEmpty());
    }
}

void TstServidor::listaDeSalas()
{
    ClienteBruto c;
    // A no-break space inside a nickname is accepted.
    QCOMPARE(
        c.entrar(m_servidor->porta(), QStringLiteral("Ana\u00A0Maria"), QStringLiteral("x"), true),
        QStringLiteral("$ Ana\u00A0Maria"));
    QCOMPARE(c.esperar(QStringLiteral("c ")), QStringLiteral("c 1 0 0 :Bate-papo"));
    // Room 1's kind, 0, comes from the line checked just above; the third field of each c line
    // gives a room's kind.
    QStringList tipos{QStringLiteral("0")};
    for (int id = 2; id <= 12; ++id) {
        const QString linha = c.esperar(QStringLiteral("c %1 ").arg(id));
        QVERIFY2(!linha.isEmpty(), qPrintable(QString::number(id)));
        tipos << linha.section(QLatin1Char(' '), 2, 2);
    }
    QCOMPARE(tipos, (QStringList{"0", "1", "1", "1", "4", "2", "5", "5", "1", "1", "1", "1"}));
    // 100 ms without a c 13 line shows the list stops at room 12.
    QVERIFY(c.nenhuma(QStringLiteral("c 13 "), 100));
    // The count line for room 1 shows nobody inside yet.
    QCOMPARE(c.esperar(QStringLiteral("n 1 ")), QStringLiteral("n 1 0"));
}

void TstServidor::salaChatEcoESaida()
{
    auto ana = jogador(*m_servidor, QStringLiteral("sala_ana"));
    auto bia = jogador(*m_servidor, QStringLiteral("sala_bia"));

    ana->enviar(QStringLiteral("C 1"));
    // Entering is confirmed by C, then by one = line per occupant, the entrant included.
    QCOMPARE(ana->esperar(QStringLiteral("C ")), QStringLiteral("C 1 0 0 0 0"));
    QCOMPARE(ana->esperar(QStringLiteral("= ")), QStringLiteral("= 1 sala_ana 0"));
    QCOMPARE(ana->esperar(QStringLiteral("n 1 ")), QStringLiteral("n 1 1"));
    // The room count also reaches bia, who is outside the room.
    QCOMPARE(bia->esperar(QStringLiteral("n 1 ")), QStringLiteral("n 1 1"));

    bia->enviar(QStringLiteral("C 1"));
    QCOMPARE(bia->esperar(QStringLiteral("C ")), QStringLiteral("C 1 0 0 0 0"));
    QCOMPARE(bia->esperar(QStringLiteral("= ")), QStringLiteral("= 1 sala_ana 0"));
    QCOMPARE(bia->esperar(QStringLiteral("= ")), QStringLiteral("= 1 sala_bia 0"));
    // Those already inside get a + line for the newcomer.
    QCOMPARE(ana->esperar(QStringLiteral("+ ")), QStringLiteral("+ 1 sala_bia 0"));
    QCOMPARE(ana->esperar(QStringLiteral("n 1 ")), QStringLiteral("n 1 2"));

    // Chat reaches the room, echoed to the sender; accents survive the code page.
    ana->enviar(QStringLiteral("M 1 :olá, tudo bem? sim: ótimo"));
    QCOMPARE(bia->esperar(QStringLiteral("m ")),
             QStringLiteral("m sala_ana 1 :olá, tudo bem? sim: ótimo"));
    QCOMPARE(ana->esperar(QStringLiteral("m ")),
             QStringLiteral("m sala_ana 1 :olá, tudo bem? sim: ótimo"));

    // er - turns off the echo of one's own chat, and er + turns it back on.
    ana->enviar(QStringLiteral("er -"));
    ana->enviar(QStringLiteral("M 1 :sem eco"));
    QCOMPARE(bia->esperar(QStringLiteral("m ")), QStringLiteral("m sala_ana 1 :sem eco"));
    QVERIFY(ana->nenhuma(QStringLiteral("m ")));
    ana->enviar(QStringLiteral("er +"));
    ana->enviar(QStringLiteral("M 1 :eco de novo"));
    QCOMPARE(ana->esperar(QStringLiteral("m ")), QStringLiteral("m sala_ana 1 :eco de novo"));
    QCOMPARE(bia->esperar(QStringLiteral("m ")), QStringLiteral("m sala_ana 1 :eco de novo"));

    // Chat for a room the sender is not in goes nowhere.
    ana->enviar(QStringLiteral("M 2 :intruso"));
    QVERIFY(bia->nenhuma(QStringLiteral("m "), 200));

    // s leaves the room; both the leaver and those remaining get the s line.
    bia->enviar(QStringLiteral("s 1"));
    QCOMPARE(bia->esperar(QStringLiteral("s ")), QStringLiteral("s 1 sala_bia"));
    QCOMPARE(ana->esperar(QStringLiteral("s ")), QStringLiteral("s 1 sala_bia"));
    bia->enviar(QStringLiteral("M 1 :já saí"));
    QVERIFY(ana->nenhuma(QStringLiteral("m "), 200));

    // A lost connection leaves every room.
    ana->linhas().clear();
    auto caio = jogador(*m_servidor, QStringLiteral("sala_caio"));
    entrarNaSala(*caio, kSalaChat);
    QCOMPARE(ana->esperar(QStringLiteral("+ ")), QStringLiteral("+ 1 sala_caio 0"));
    caio->socket().abort();
    QCOMPARE(ana->esperar(QStringLiteral("s ")), QStringLiteral("s 1 sala_caio"));
    // The count of 2 comes from caio's entering, after ana's lines were cleared; the abort then
    // brings it to 1.
    QCOMPARE(ana->esperar(QStringLiteral("n 1 ")), QStringLiteral("n 1 2"));
    QCOMPARE(ana->esperar(QStringLiteral("n 1 ")), QStringLiteral("n 1 1"));

    // Board rooms list a rating and a number of games.
    entrarNaSala(*ana, 6);
    // A new account shows a rating of 1500.
    QCOMPARE(ana->esperar(QStringLiteral("= 6 ")), QStringLiteral("= 6 sala_ana 1500 0"));

    // The default quiz rooms tell their time limit and value.
    ana->enviar(QStringLiteral("C 2"));
    QCOMPARE(ana->esperar(QStringLiteral("C 2 ")), QStringLiteral("C 2 1 0 30 10"));
}

void TstServidor::mensagensPrivadas()
{
    auto ana = jogador(*m_servidor, QStringLiteral("pm_ana"));
    auto bia = jogador(*m_servidor, QStringLiteral("pm_bia"));
    auto caio = jogador(*m_servidor, QStringLiteral("pm_caio"));
    // caio's account now exists but is off line, for the offline error below.
    caio->socket().disconnectFromHost();
    QVERIFY(caio->esperarFechamento());

    ana->enviar(QStringLiteral("m !PM_BIA :oi, bia! tudo: bem"));
    // Targets are found whatever their case, and the sender is named in its account spelling with
    // a leading !.
    QCOMPARE(bia->esperar(QStringLiteral("m ")), QStringLiteral("m !pm_ana :oi, bia! tudo: bem"));
    // A direct-chat proposal has no colon; it goes on untouched.
    const QString proposta = QStringLiteral("\u0001127.0.0.1\u000212345");
    ana->enviar(QStringLiteral("m !pm_bia ") + proposta);
    QCOMPARE(bia->esperar(QStringLiteral("m ")), QStringLiteral("m !pm_ana ") + proposta);

    // The pause gives the server time to register caio's disconnect.
    QTest::qWait(100);
    ana->enviar(QStringLiteral("m !pm_caio :está aí?"));
    // A known account that is off line and an unknown nickname get different errors, and neither
    // message reaches bia.
    QCOMPARE(ana->esperar(QStringLiteral("E ")), QStringLiteral("E offline pm_caio"));
    ana->enviar(QStringLiteral("m !fantasma :olá"));
    QCOMPARE(ana->esperar(QStringLiteral("E ")), QStringLiteral("E destinoinexistente fantasma"));
    QVERIFY(bia->nenhuma(QStringLiteral("m "), 100));
}

void TstServidor::amigosEAusencia()
{
    auto ana = jogador(*m_servidor, QStringLiteral("nl_ana"));
    ana->enviar(QStringLiteral("NL +NL_Bia"));
    // NL + watches a nickname; nothing is said while that player is off line.
    QVERIFY(ana->nenhuma(QStringLiteral("NL "), 200));

    auto bia = jogador(*m_servidor, QStringLiteral("nl_bia"));
    // bia's login is reported in the spelling ana watched, NL_Bia.
    QCOMPARE(ana->esperar(QStringLiteral("NL ")), QStringLiteral("NL +NL_Bia"));

    // A - and A + mark away and back; watchers get aw in the spelling they watched.
    bia->enviar(QStringLiteral("A -"));
    QCOMPARE(ana->esperar(QStringLiteral("aw ")), QStringLiteral("aw -NL_Bia"));
    bia->enviar(QStringLiteral("A +"));
    QCOMPARE(ana->esperar(QStringLiteral("aw ")), QStringLiteral("aw +NL_Bia"));

    // Room mates who do not watch hear of it too, once.
    auto caio = jogador(*m_servidor, QStringLiteral("nl_caio"));
    entrarNaSala(*bia, kSalaChat);
    entrarNaSala(*caio, kSalaChat);
    bia->enviar(QStringLiteral("A -"));
    // caio does not watch bia, so he gets the account spelling.
    QCOMPARE(caio->esperar(QStringLiteral("aw ")), QStringLiteral("aw -nl_bia"));
    // Only one aw line reaches caio.
    QVERIFY(caio->nenhuma(QStringLiteral("aw "), 100));

    bia->socket().disconnectFromHost();
    // A disconnect is reported as NL -.
    QCOMPARE(ana->esperar(QStringLiteral("NL ")), QStringLiteral("NL -NL_Bia"));

    // Watching someone who is on line answers at once; "NL -" stops the watch.
    ana->enviar(QStringLiteral("NL +nl_caio"));
    QCOMPARE(ana->esperar(QStringLiteral("NL ")), QStringLiteral("NL +nl_caio"));
    // A nickname already watched is not answered twice.
    ana->enviar(QStringLiteral("NL +NL_CAIO"));
    QVERIFY(ana->nenhuma(QStringLiteral("NL "), 200));
    ana->enviar(QStringLiteral("NL -nl_caio"));
    // The pause lets the server drop the watch before caio leaves, so no NL - should follow.
    QTest::qWait(50);
    caio->socket().disconnectFromHost();
    QVERIFY(ana->nenhuma(QStringLiteral("NL "), 200));
}

void TstServidor::listaDeConectadosEntreMarcas()
{
    auto ana = jogador(*m_servidor, QStringLiteral("lista_ana"));
    auto bia = jogador(*m_servidor, QStringLiteral("lista_bia"));
    // Every answer is framed by "l +" and "l -", an empty one too.
    for (const QString &padrao : {QStringLiteral("lista_*"), QStringLiteral("nada?")}) {
        ana->enviar(QStringLiteral("l ") + padrao);
        // An answer opens with l +, lists one line per match and closes with l -.
        QCOMPARE(ana->esperar(QStringLiteral("l ")), QStringLiteral("l +"));
        QStringList usuarios;
        for (QString linha = ana->esperar(QStringLiteral("l "));
             !linha.isEmpty() && linha != QLatin1String("l -");
             linha = ana->esperar(QStringLiteral("l ")))
            usuarios << linha.section(QLatin1Char(' '), 1, 2);
        usuarios.sort();
        // nada? matches nobody and yields nothing between the marks.
        QCOMPARE(usuarios, padrao == QLatin1String("nada?")
                               ? QStringList()
                               : QStringList({"lista_ana 1", "lista_bia 1"}));
    }
}

void TstServidor::perfilVoltaAposLogin()
{
    {
        // ana's connection closes when the pointer goes at the end of the block, before the new
        // login below.
        auto ana = jogador(*m_servidor, QStringLiteral("perfil_ana"));
        // One line per profile field; no answer is awaited for these valid values.
        for (const char *linha :
             {"@ :Ana Souza", "% ana@exemplo.com", "- 5 3 1990", "\\ http://ana.exemplo", "conf +m",
              "] Rio_de_Janeiro", "< RJ", "[ 0", "| -+"})
            ana->enviar(QString::fromLatin1(linha));
        // An e-mail without @ and February 30 are refused with E email and E data.
        ana->enviar(QStringLiteral("% sem-arroba"));
        QCOMPARE(ana->esperar(QStringLiteral("E ")), QStringLiteral("E email"));
        ana->enviar(QStringLiteral("- 30 2 1990"));
        QCOMPARE(ana->esperar(QStringLiteral("E ")), QStringLiteral("E data"));
    }
    ClienteBruto c;
    QVERIFY(!c.entrar(m_servidor->porta(), QStringLiteral("perfil_ana"),
                      QStringLiteral("senha-perfil_ana"), false)
                 .isEmpty());
    // Waiting for the room list makes sure every profile line sent before it has arrived.
    c.esperar(QStringLiteral("c 1 "));
    // The date comes back as 05/03/1990 for 5 3 1990, and | -+ comes back as | 128.
    const QStringList esperadas{
        "@ :Ana Souza", "% ana@exemplo.com", "- 05/03/1990", "\\ http://ana.exemplo",
        "conf +m",      "] Rio_de_Janeiro",  "< RJ",         "[ 0",
        "| 128"};
    // Everything the profile holds comes before the room list.
    QStringList antes;
    for (const QString &l : c.linhas()) {
        if (l.startsWith(QLatin1String("c ")))
            break;
        antes << l;
    }
    QCOMPARE(antes, esperadas);
}

void TstServidor::fotoEnviadaEBaixada()
{
    auto ana = jogador(*m_servidor, QStringLiteral("foto_ana"));
    auto bia = jogador(*m_servidor, QStringLiteral("foto_bia"));

    // Before any upload, asking for ana's photo gives E iarq.
    bia->enviar(QStringLiteral("aI 1 :foto_ana"));
    QCOMPARE(bia->esperar(QStringLiteral("E ")), QStringLiteral("E iarq"));

    // A photo whose bytes include the framing characters (but not a whole upload terminator,
    // which no upload chunk can carry).
    QByteArray foto(2500, '\0');
    // The 8-byte pattern carries newlines and 0x1a bytes, but its sixth byte is 0x01, so three
    // newlines are never followed by three 0x1a.
    for (int i = 0; i < foto.size(); ++i)
        foto[i] = "\n\n\n\x1a\x1a\x01\xff\n"[i % 8];
    ana->enviar(QStringLiteral("foto -"));
    // Upload: aI 0 announces the size, and the server answers aR with the offset it expects. Each
    // aZ chunk ends with the terminator, and each ack gives the running total: 1000, 2000, 2500.
    // aF + closes the upload.
    ana->enviar(QStringLiteral("aI 0 %1").arg(foto.size()));
    QCOMPARE(ana->esperar(QStringLiteral("aR")), QStringLiteral("aR 0"));
    for (qsizetype pos = 0; pos < foto.size(); pos += 1000) {
        const QByteArray parte = foto.mid(pos, 1000);
        // The client cuts its chunks where it likes; the payload must not hold the terminator.
        QVERIFY(!parte.contains("\n\n\n\x1a\x1a\x1a"));
        ana->enviarBytes("aZ" + parte + "\n\n\n\x1a\x1a\x1a");
        QCOMPARE(ana->esperar(QStringLiteral("aR")),
                 QStringLiteral("aR %1").arg(pos + parte.size()));
    }
    ana->enviar(QStringLiteral("aF +"));
    QTest::qWait(100);

    // The request matches whatever its case and is echoed in the spelling given.
    bia->enviar(QStringLiteral("aI 1 :FOTO_ANA"));
    QCOMPARE(bia->esperar(QStringLiteral("aFoto")), QStringLiteral("aFoto 2500 :FOTO_ANA"));
    QByteArray recebida;
    // Download: the client asks with aR and the offset it holds, each fragment starts with one
    // type byte that mid(1) drops, and aF ends the transfer.
    bia->enviar(QStringLiteral("aR 0"));
    while (recebida.size() < foto.size()) {
        const QByteArray f = bia->esperarFragmento();
        QVERIFY2(!f.isEmpty(), "chunk missing");
        // Fragments of type X must not carry three newlines in a row.
        if (f.at(0) == 'X')
            QVERIFY(!f.contains("\n\n\n"));
        recebida += f.mid(1);
        bia->enviar(QStringLiteral("aR %1").arg(recebida.size()));
    }
    QCOMPARE(bia->esperar(QStringLiteral("aF")), QStringLiteral("aF "));
    QCOMPARE(recebida, foto);

    // A photo bigger than the limit is refused before any byte travels.
    ana->enviar(QStringLiteral("aI 0 10000000"));
    QVERIFY(ana->esperar(QStringLiteral("E ")).startsWith(QLatin1String("E arq ")));
    // "foto -" removes it.
    ana->enviar(QStringLiteral("foto -"));
    // The pause lets the removal finish before bia asks.
    QTest::qWait(50);
    bia->enviar(QStringLiteral("aI 1 :foto_ana"));
    QCOMPARE(bia->esperar(QStringLiteral("E ")), QStringLiteral("E iarq"));
}

void TstServidor::arquivosDaPastaDeDados()
{
    // Files placed under the shared server's data folder are served from there; this banner has
    // 9000 bytes with a newline at offset 100.
    const QDir dados(m_servidor->pastaDados());
    QFile banner(dados.filePath(QStringLiteral("banners/Topo.gif")));
    QVERIFY(banner.open(QIODevice::WriteOnly));
    QByteArray conteudo(9000, 'b');
    conteudo[100] = '\n';
    banner.write(conteudo);
    banner.close();

    auto ana = jogador(*m_servidor, QStringLiteral("arq_ana"));
    // The name matches whatever its case.
    ana->enviar(QStringLiteral("aI 2 :topo.GIF"));
    QCOMPARE(ana->esperar(QStringLiteral("aBanner")), QStringLiteral("aBanner 9000 :topo.GIF"));
    QByteArray recebido;
    int fragmentos = 0;
    ana->enviar(QStringLiteral("aR 0"));
    while (recebido.size() < conteudo.size()) {
        const QByteArray f = ana->esperarFragmento();
        QVERIFY(!f.isEmpty());
        recebido += f.mid(1);
        ++fragmentos;
        // Chunks wait for their acknowledgement.
        QVERIFY(ana->esperarFragmento(100).isEmpty());
        ana->enviar(QStringLiteral("aR %1").arg(recebido.size()));
    }
    QCOMPARE(ana->esperar(QStringLiteral("aF")), QStringLiteral("aF "));
    QCOMPARE(recebido, conteudo);
    QCOMPARE(fragmentos, 3);

    // A request while a download runs (the client gave it up) drops the old one and is
    // answered.
    ana->enviar(QStringLiteral("aI 2 :topo.gif"));
    QCOMPARE(ana->esperar(QStringLiteral("aBanner")), QStringLiteral("aBanner 9000 :topo.gif"));
    ana->enviar(QStringLiteral("aR 0"));
    QVERIFY(!ana->esperarFragmento().isEmpty());
    // After this refused request, aR 4000 for the topo.gif download gets no fragment.
    ana->enviar(QStringLiteral("aI 4 nada.wav"));
    QCOMPARE(ana->esperar(QStringLiteral("E ")), QStringLiteral("E iarq"));
    ana->enviar(QStringLiteral("aR 4000"));
    QVERIFY(ana->esperarFragmento(300).isEmpty());

    // Paths leaving the folder, an absolute path, .. alone, kind 9 and a missing file are all
    // refused with E iarq.
    for (const char *pedido : {"aI 2 :../marapa.db", "aI 2 :../servidor.conf", "aI 4 nada.wav",
                               "aI 7 :/etc/passwd", "aI 3 :..", "aI 9 :x"}) {
        ana->enviar(QString::fromLatin1(pedido));
        QCOMPARE(ana->esperar(QStringLiteral("E ")), QStringLiteral("E iarq"));
    }
}

void TstServidor::comandosDeOperador()
{
    auto bia = jogador(*m_servidor, QStringLiteral("op_bia"));
    auto caio = jogador(*m_servidor, QStringLiteral("op_caio"));
    entrarNaSala(*caio, kSalaChat);
    // bia is no operator, so no O line reaches her.
    QVERIFY(bia->nenhuma(QStringLiteral("O "), 50));

    // Operator commands from a non-operator are refused with E comando and the command token, and
    // caio is left alone.
    for (const QString &cmd :
         {QStringLiteral("oE op_caio :fora"), QStringLiteral("oES op_caio 1 :fora da sala"),
          QStringLiteral("oB +op_caio")}) {
        bia->enviar(cmd);
        QCOMPARE(bia->esperar(QStringLiteral("E ")),
                 QStringLiteral("E comando ") + cmd.section(QLatin1Char(' '), 0, 0));
    }
    bia->enviar(QStringLiteral("O l"));
    QVERIFY(bia->nenhuma(QStringLiteral("LiO"), 200));
    QVERIFY(caio->conectado());
    QVERIFY(caio->nenhuma(QStringLiteral("s 1 "), 50));

    // The operator named in the configuration.
    auto admin = jogador(*m_servidor, QStringLiteral("Admin"));
    // This connection is replaced by the second admin login below.
    admin->linhas().clear();
    ClienteBruto outra;
    QCOMPARE(outra.entrar(m_servidor->porta(), QStringLiteral("admin"),
                          QStringLiteral("senha-Admin"), false),
             QStringLiteral("$ admin +"));
    // The configured operator, logged in in any case, is told O +.
    QCOMPARE(outra.esperar(QStringLiteral("O ")), QStringLiteral("O +"));
    outra.enviar(QStringLiteral("oES op_caio 1 :fora da sala"));
    // oES removes caio from room 1 with the reason shown.
    QCOMPARE(caio->esperar(QStringLiteral("s ")), QStringLiteral("s 1 op_caio :fora da sala"));
    outra.enviar(QStringLiteral("oB +op_caio"));
    // oB bans caio: his connection closes, and his next login gets an E : refusal.
    QVERIFY(caio->esperarFechamento());
    ClienteBruto banido;
    QVERIFY(banido
                .entrar(m_servidor->porta(), QStringLiteral("op_caio"),
                        QStringLiteral("senha-op_caio"), false)
                .startsWith(QLatin1String("E :")));
    // oE sends the reason as mb and then closes the connection.
    outra.enviar(QStringLiteral("oE op_bia :Expulso por requisição do operador"));
    QCOMPARE(bia->esperar(QStringLiteral("mb ")),
             QStringLiteral("mb :Expulso por requisição do operador"));
    QVERIFY(bia->esperarFechamento());
}

void TstServidor::lixoNaoAtrapalhaOsOutros()
{
    auto ana = jogador(*m_servidor, QStringLiteral("lixo_ana"));
    auto bia = jogador(*m_servidor, QStringLiteral("lixo_bia"));
    auto vandalo = jogador(*m_servidor, QStringLiteral("lixo_vandalo"));
    entrarNaSala(*ana, kSalaChat);
    entrarNaSala(*bia, kSalaChat);
    entrarNaSala(*vandalo, kSalaChat);
    ClienteBruto anonimo; // never logs in
    QVERIFY(anonimo.conectar(m_servidor->porta()));

    auto *g = QRandomGenerator::global();
    const QStringList malformadas{"C",
                                  "C abc",
                                  "C -5",
                                  "C 99999999999999999999",
                                  "M",
                                  "M 1",
                                  "M x :oi",
                                  "m",
                                  "m !",
                                  "m !ninguem",
                                  "s",
                                  "s 999",
                                  "aR x",
                                  "aI",
                                  "aF +",
                                  "NL",
                                  "NL +",
                                  "A",
                                  "er",
                                  "$",
                                  "$ +",
                                  "- a b c",
                                  "% ",
                                  " começa com espaço",
                                  "zzz desconhecido",
                                  "\x01\x02\x03",
                                  "x!",
                                  "oB",
                                  "|",
                                  ":",
                                  "::::"};
    for (int rodada = 0; rodada < 50; ++rodada) {
        // Between 1 and 599 random bytes per round.
        QByteArray lixo(g->bounded(1, 600), '\0');
        for (char &c : lixo)
            c = static_cast<char>(g->bounded(256));
        // Raw garbage from a client that never logged in.
        anonimo.enviarBytes(lixo);
        // The logged-in vandal must stay on line to the end: keep its garbage from opening a
        // transfer chunk that would run past the limit (that closes it, as tested below).
        lixo.replace('X', 'x').replace('Z', 'z');
        vandalo->enviarBytes(lixo + '\n');
        vandalo->enviar(malformadas[rodada % malformadas.size()]);
        ana->enviar(QStringLiteral("M 1 :linha %1").arg(rodada));
    }
    // ana's 50 chat lines reach bia in order, none lost or changed by the garbage.
    for (int rodada = 0; rodada < 50; ++rodada) {
        QCOMPARE(bia->esperar(QStringLiteral("m lixo_ana ")),
                 QStringLiteral("m lixo_ana 1 :linha %1").arg(rodada));
    }
    // Unknown tokens of a logged-in player are named back.
    QVERIFY(!vandalo->esperar(QStringLiteral("E comando zzz")).isEmpty());

    // An over-long line closes only the connection that sent it.
    vandalo->enviarBytes(QByteArray(5000, 'a') + "\n");
    QVERIFY(vandalo->esperarFechamento());
    // The closed vandal leaves room 1 like any lost connection.
    QCOMPARE(bia->esperar(QStringLiteral("s 1 ")), QStringLiteral("s 1 lixo_vandalo"));
    ana->enviar(QStringLiteral("M 1 :ainda aqui"));
    QCOMPARE(bia->esperar(QStringLiteral("m lixo_ana ")),
             QStringLiteral("m lixo_ana 1 :ainda aqui"));
    // The server still accepts new logins.
    auto depois = jogador(*m_servidor, QStringLiteral("lixo_depois"));
    QVERIFY(depois->conectado());
}

void TstServidor::clienteSemRespostaECaido()
{
    // A server of its own pings every 100 ms with --tolerancia-ping 3, so a silent client is
    // dropped quickly.
    ServidorLocal s({QStringLiteral("--intervalo-ping"), QStringLiteral("100"),
                     QStringLiteral("--tolerancia-ping"), QStringLiteral("3")});
    QVERIFY(s.iniciar());
    auto vivo = jogador(s, QStringLiteral("vivo"));
    ClienteBruto mudo;
    // mudo ignores the P pings, while vivo, built by jogador, answers them.
    mudo.setResponderPing(false);
    QCOMPARE(mudo.entrar(s.porta(), QStringLiteral("mudo"), QStringLiteral("x"), true),
             QStringLiteral("$ mudo"));
    QVERIFY(!mudo.esperar(QStringLiteral("P ")).isEmpty());
    // E espera comes before the close, within 3 seconds.
    QCOMPARE(mudo.esperar(QStringLiteral("E "), 3000), QStringLiteral("E espera"));
    QVERIFY(mudo.esperarFechamento());
    // Half a second later the answering client is still connected.
    QTest::qWait(500);
    QVERIFY(vivo->conectado());
}

void TstServidor::controleDeTeste()
{
    auto ana = jogador(*m_servidor, QStringLiteral("ctl_ana"));
    // Sent before entering any room, so it reaches nobody, but it is still recorded.
    ana->enviar(QStringLiteral("M 1 :fora da sala"));
    // injetar sends a raw line to a connected nickname, found whatever its case; an unknown one
    // gets erro offline.
    QCOMPARE(m_servidor->controlar(QStringLiteral("injetar CTL_ANA :mb :Olá do teste")),
             QStringList{QStringLiteral("ok")});
    QCOMPARE(ana->esperar(QStringLiteral("mb ")), QStringLiteral("mb :Olá do teste"));
    QCOMPARE(m_servidor->controlar(QStringLiteral("injetar ninguem :x")),
             QStringList{QStringLiteral("erro offline")});

    // difundir sends a line to the clients and answers ok followed by more text.
    const QStringList difundir = m_servidor->controlar(QStringLiteral("difundir :ms 1 :aviso"));
    QVERIFY(difundir.value(0).startsWith(QLatin1String("ok ")));
    QCOMPARE(ana->esperar(QStringLiteral("ms ")), QStringLiteral("ms 1 :aviso"));

    // The pause lets the server record ana's lines before recebidas lists them.
    QTest::qWait(50);
    // recebidas lists what a client sent, each line prefixed with >, with the login password shown
    // as * so it never appears.
    const QStringList recebidas = m_servidor->controlar(QStringLiteral("recebidas ctl_ana"));
    QVERIFY(recebidas.contains(QStringLiteral("> # 1 4 2")));
    QVERIFY(recebidas.contains(QStringLiteral("> $ + ctl_ana :*")));
    QVERIFY(recebidas.contains(QStringLiteral("> M 1 :fora da sala")));
    QVERIFY(!recebidas.join(QLatin1Char('\n')).contains(QLatin1String("senha-ctl_ana")));
    // conectados lists logged-in players.
    QVERIFY(
        m_servidor->controlar(QStringLiteral("conectados")).contains(QStringLiteral("* ctl_ana")));
    // An unknown control command gets erro comando.
    QCOMPARE(m_servidor->controlar(QStringLiteral("voar")),
             QStringList{QStringLiteral("erro comando")});
}

void TstServidor::redirecionamento()
{
    // With --redirecionar, a login is answered only with ---> and the host given.
    ServidorLocal s({QStringLiteral("--redirecionar"), QStringLiteral("outro.exemplo")});
    QVERIFY(s.iniciar());
    ClienteBruto c;
    QCOMPARE(c.entrar(s.porta(), QStringLiteral("ana"), QStringLiteral("x"), false),
             QStringLiteral("---> outro.exemplo"));
}

void TstServidor::terminoAvisaTodos()
{
    ServidorLocal s;
    QVERIFY(s.iniciar());
    auto ana = jogador(s, QStringLiteral("fim_ana"));
    ClienteBruto anonimo;
    // A connection that never logs in must be warned too.
    QVERIFY(anonimo.conectar(s.porta()));
    // The pause lets the server accept the anonymous connection first.
    QTest::qWait(50);
    // QProcess::terminate asks the process to end. Each client gets E term, the logged-in one is
    // closed, and the server exits normally with code 0.
    s.processo().terminate();
    QCOMPARE(ana->esperar(QStringLiteral("E ")), QStringLiteral("E term"));
    QCOMPARE(anonimo.esperar(QStringLiteral("E ")), QStringLiteral("E term"));
    QVERIFY(ana->esperarFechamento());
    QVERIFY(s.processo().waitForFinished(5000));
    QCOMPARE(s.processo().exitStatus(), QProcess::NormalExit);
    QCOMPARE(s.processo().exitCode(), 0);
}

// QTEST_GUILESS_MAIN builds main on QCoreApplication, so no GUI is needed.
QTEST_GUILESS_MAIN(TstServidor)
#include "tst_servidor.moc"
