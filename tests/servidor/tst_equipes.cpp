/*
 * Exercises the server's teams through raw protocol clients: team creation and naming rules,
 * invitations, captaincy and removal, a team flag uploaded in chunks and served under the team's
 * name, arena heats with team standings, rankings and room information, and the player profile
 * lines. A single server, started in initTestCase on a temporary data folder, serves every test
 * slot. Each slot therefore uses its own nickname prefix (eq_, fl_, ar_, fi_), so accounts and
 * teams made by one slot do not meet another's. Requests go through pedir, which waits for the
 * reply by its prefix. sincronizar sends the "x" probe so that the effect of lines with no reply
 * of their own can be checked next.
 */
#include "apoioquiz.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using marapa::protocolo::Argumentos;
using marapa::teste::ClienteBruto;
using marapa::teste::ServidorLocal;

namespace {

// The third room set in initTestCase; "I 3" below shows it is the chess room, so players start
// outside quiz room 2 until they join it.
constexpr int kUltimaSala = 3;
// Team names with a space use a no-break space, so the name stays one token in space-separated
// reply lines such as "eP 2 <name> 1 10 1 10".
const QString kNbsp = QStringLiteral("\u00A0");

// Every player made here logs in and lands in room kUltimaSala.
std::unique_ptr<ClienteBruto> jogador(const ServidorLocal &s, const QString &apelido)
{
    return marapa::teste::jogadorLogado(s, apelido, kUltimaSala);
}

/// Waits until the server has handled every line the client sent before (the lag probe "x"
/// is answered in order).
void sincronizar(ClienteBruto &c)
{
    // The reply arrives only after the earlier lines were handled, so the effects of "e-", "eC" or
    // "foto e", which send nothing back, can be checked right after this.
    c.enviar(QStringLiteral("x"));
    c.esperar(QStringLiteral("x"));
}

/// The line the request gets back, waited for by its prefix.
QString pedir(ClienteBruto &c, const QString &linha, const QString &resposta)
{
    // The prefix picks the reply: "E " catches an error line, and lines collected before it stay
    // for later esperar calls.
    c.enviar(linha);
    return c.esperar(resposta);
}

} // namespace

class TstEquipes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void criacaoConvitesECapitao();
    void bandeiraDaEquipe();
    void arenaRankingsEInformacoes();
    void fichaDoJogador();

private:
    // Declared before m_servidor, so the folder is removed only after the server is destroyed.
    QTemporaryDir m_pasta;
    std::unique_ptr<ServidorLocal> m_servidor;
};

void TstEquipes::initTestCase()
{
    // An arena of two heats of one question each, prize 30; only the control asks.
    marapa::teste::prepararPastaQuiz(
        m_pasta.path(),
        QStringLiteral("sala 0 :Bate-papo\nsala 1 :Quiz Arena\nsala 2 :Xadrez\n"
                       "quiz 2 30 10 teste.txt :Tema da arena\narena 2 2 1 30\n"),
        {QStringLiteral("Qual é a cor do céu?|azul"), QStringLiteral("Quanto é 3+3?|6|seis")});
    // The long quiz pause keeps the server from asking on its own during a slot, so "perguntar"
    // over the control port decides when each heat starts.
    m_servidor = std::make_unique<ServidorLocal>(
        QStringList{QStringLiteral("--pausa-quiz"), QStringLiteral("600000")});
    // The data folder must be set before iniciar, since the server reads the configuration written
    // by prepararPastaQuiz.
    m_servidor->setPastaDados(m_pasta.path());
    QVERIFY(m_servidor->iniciar());
}

void TstEquipes::criacaoConvitesECapitao()
{
    auto cap = jogador(*m_servidor, QStringLiteral("eq_cap"));
    auto bia = jogador(*m_servidor, QStringLiteral("eq_bia"));
    auto caio = jogador(*m_servidor, QStringLiteral("eq_caio"));
    const QString time = QStringLiteral("Time") + kNbsp + QStringLiteral("Azul");

    // Asking for one's team without having one answers "qeqp_s".
    QCOMPARE(pedir(*cap, QStringLiteral("$E i"), "E "), QStringLiteral("E qeqp_s"));
    // Both a two-character name and a 51-character name are refused with the same error.
    QCOMPARE(pedir(*cap, QStringLiteral("$E ab"), "E "), QStringLiteral("E qeqp_cadastro"));
    QCOMPARE(pedir(*cap, QStringLiteral("$E ") + QString(51, QLatin1Char('x')), "E "),
             QStringLiteral("E qeqp_cadastro"));
    // The name clashes with the account eq_bia even though it is in upper case, so the check
    // ignores case.
    QCOMPARE(pedir(*cap, QStringLiteral("$E EQ_BIA"), "E "),
             QStringLiteral("E qeqp_nickexistente"));
    // Success is "$E " with nothing after; the prefix "$E" also matches it, whereas "E " would
    // not.
    QCOMPARE(pedir(*cap, QStringLiteral("$E ") + time, "$E"), QStringLiteral("$E "));
    // A captain cannot make a second team; the error names the player who already has one.
    QCOMPARE(pedir(*cap, QStringLiteral("$E Outra"), "E "), QStringLiteral("E qeqp_jatem eq_cap"));
    // The info line holds the name, the captain, a creation date and time, then "0 - :" for a
    // fresh team with no extra members.
    const QString ficha = pedir(*cap, QStringLiteral("$E i"), "qeqp_I ");
    QVERIFY2(QRegularExpression(QStringLiteral("^qeqp_I Time\u00A0Azul eq_cap "
                                               "\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d 0 - :$"))
                 .match(ficha)
                 .hasMatch(),
             qPrintable(ficha));

    // One namespace: neither a team nor an account may take the other's name.
    QCOMPARE(pedir(*bia, QStringLiteral("$E time") + kNbsp + QStringLiteral("azul"), "E "),
             QStringLiteral("E qeqp_existente"));
    // Account creation is refused for the team's name in other case, so teams and accounts share
    // one case-insensitive namespace.
    ClienteBruto intruso;
    QCOMPARE(intruso.entrar(m_servidor->porta(), QStringLiteral("TIME") + kNbsp + "AZUL",
                            QStringLiteral("x"), true),
             QStringLiteral("E nickexistente"));
    // "$E i <name>" asks about another team; an unknown one is named in the error.
    QCOMPARE(pedir(*bia, QStringLiteral("$E i Nada"), "E "),
             QStringLiteral("E qeqp_inexistente Nada"));

    // Invitations: only a captain, only existing players without a team, at most ten members.
    QCOMPARE(pedir(*bia, QStringLiteral("e+ eq_caio"), "E "), QStringLiteral("E qeqp_s"));
    // An invitation in upper case still reaches eq_bia, who receives "e+" with the team's name.
    cap->enviar(QStringLiteral("e+ EQ_BIA"));
    QCOMPARE(bia->esperar(QStringLiteral("e+ ")), QStringLiteral("e+ ") + time);
    // A player already invited gets "qeqp_jainc" with the nickname.
    QCOMPARE(pedir(*cap, QStringLiteral("e+ eq_bia"), "E "), QStringLiteral("E qeqp_jainc eq_bia"));
    QCOMPARE(pedir(*cap, QStringLiteral("e+ ninguem"), "E "),
             QStringLiteral("E nickinexistente ninguem"));
    // Each captain-only request from a member gets "qeqp_ncapitao".
    for (const char *pedido : {"e+ eq_caio", "e* http://x", "eC eq_bia"})
        QCOMPARE(pedir(*bia, QString::fromLatin1(pedido), "E "), QStringLiteral("E qeqp_ncapitao"));
    // eq_caio makes a team of his own, so the invitation below is refused with "qeqp_jatem".
    QCOMPARE(pedir(*caio, QStringLiteral("$E Outra"), "$E"), QStringLiteral("$E "));
    QCOMPARE(pedir(*cap, QStringLiteral("e+ eq_caio"), "E "),
             QStringLiteral("E qeqp_jatem eq_caio"));
    // Players off line are told at their next login.
    for (int i = 1; i <= 8; ++i)
        jogador(*m_servidor, QStringLiteral("eq_m%1").arg(i));
    // The clients returned here are dropped at once, so these players disconnect and stay known
    // but off line.
    jogador(*m_servidor, QStringLiteral("eq_dani"));
    // Waits until none of the eq_m players shows in the control port's "conectados" list.
    QTRY_VERIFY(!m_servidor->controlar(QStringLiteral("conectados"))
                     .join(QLatin1Char(' '))
                     .contains(QLatin1String("eq_m")));
    // Each invitation adds the player at once, since the later member list shows them all: the
    // captain, eq_bia and these eight make ten, so eq_dani is refused with "qeqp_qtdmembros".
    for (int i = 1; i <= 8; ++i)
        cap->enviar(QStringLiteral("e+ eq_m%1").arg(i));
    QCOMPARE(pedir(*cap, QStringLiteral("e+ eq_dani"), "E "),
             QStringLiteral("E qeqp_qtdmembros eq_dani"));
    // Logs in without creating the account; the pending invitation arrives after the login.
    ClienteBruto m1;
    QVERIFY(m1.entrar(m_servidor->porta(), QStringLiteral("eq_m1"), QStringLiteral("senha-eq_m1"),
                      false)
                .startsWith(QLatin1String("$ eq_m1")));
    QCOMPARE(m1.esperar(QStringLiteral("e+ ")), QStringLiteral("e+ ") + time);

    // The captaincy passes; the old captain is a plain member.
    cap->enviar(QStringLiteral("e* www.timeazul.com"));
    // The site was set with "e*" before the captaincy passes, so it was set by the captain of that
    // moment.
    cap->enviar(QStringLiteral("eC eq_bia"));
    sincronizar(*cap);
    // Field 2 is the captain, field 6 the site from "e*", and field 7 holds the other members
    // separated by spaces.
    const Argumentos a(pedir(*bia, QStringLiteral("$E i"), "qeqp_I "));
    QCOMPARE(a[2], QStringLiteral("eq_bia"));
    QCOMPARE(a[6], QStringLiteral("www.timeazul.com"));
    QStringList outros = a[7].split(QLatin1Char(' '));
    // The nine are eq_cap and eq_m1 to eq_m8; with eq_bia as captain the team is at its ten.
    QCOMPARE(outros.size(), 9);
    QVERIFY(outros.contains(QStringLiteral("eq_cap")) && outros.contains(QStringLiteral("eq_m8")));
    // The former captain can no longer remove members.
    QCOMPARE(pedir(*cap, QStringLiteral("e- eq_m1"), "E "), QStringLiteral("E qeqp_ncapitao"));

    // The captain removes a member; a captain who leaves hands the team to a member.
    bia->enviar(QStringLiteral("e- eq_m1"));
    // Waits until the removal is handled before eq_m1 asks for its team.
    sincronizar(*bia);
    QCOMPARE(pedir(m1, QStringLiteral("$E i"), "E "), QStringLiteral("E qeqp_s"));
    // The captain removes herself, which hands the team to one of the remaining members.
    bia->enviar(QStringLiteral("e- eq_bia"));
    QCOMPARE(pedir(*bia, QStringLiteral("$E i"), "E "), QStringLiteral("E qeqp_s"));
    const Argumentos depois(pedir(*cap, QStringLiteral("$E i"), "qeqp_I "));
    QVERIFY(depois[2] != QLatin1String("eq_bia"));
    outros = depois[7].split(QLatin1Char(' '));
    // Nine others, minus eq_m1 who was removed, is eight; one of them became captain, which leaves
    // seven in the list.
    QCOMPARE(outros.size(), 7);
    QVERIFY(!outros.contains(QStringLiteral("eq_bia")) &&
            !outros.contains(QStringLiteral("eq_m1")));
}

void TstEquipes::bandeiraDaEquipe()
{
    auto cap = jogador(*m_servidor, QStringLiteral("fl_cap"));
    auto mem = jogador(*m_servidor, QStringLiteral("fl_mem"));
    const QString time = QStringLiteral("Bandeirantes");
    QCOMPARE(pedir(*cap, QStringLiteral("$E ") + time, "$E"), QStringLiteral("$E "));
    cap->enviar(QStringLiteral("e+ fl_mem"));
    QVERIFY(!mem->esperar(QStringLiteral("e+ ")).isEmpty());

    // Only the captain may send the team flag; a member's "aI 5" is refused.
    QCOMPARE(pedir(*mem, QStringLiteral("aI 5 100"), "E "), QStringLiteral("E qeqp_ncapitao"));
    // The size is checked when the upload is announced: 10241 bytes is refused, 10240 below is
    // taken.
    QCOMPARE(pedir(*cap, QStringLiteral("aI 5 10241"), "E "),
             QStringLiteral("E arq :Arquivo grande demais."));

    // The flag is 10240 bytes of one value.
    const QByteArray bandeira(10240, '\x7f');
    QCOMPARE(pedir(*cap, QStringLiteral("aI 5 %1").arg(bandeira.size()), "aR"),
             QStringLiteral("aR 0"));
    // Each 4000-byte part goes as an "aZ" chunk with the same trailing bytes, and the server
    // answers with the total taken so far: 4000, 8000, then 10240.
    for (qsizetype pos = 0; pos < bandeira.size(); pos += 4000) {
        const QByteArray parte = bandeira.mid(pos, 4000);
        cap->enviarBytes("aZ" + parte + "\n\n\n\x1a\x1a\x1a");
        QCOMPARE(cap->esperar(QStringLiteral("aR")),
                 QStringLiteral("aR %1").arg(pos + parte.size()));
    }
    // Ends the upload; the sync makes sure the flag is stored before a member asks for it.
    cap->enviar(QStringLiteral("aF +"));
    sincronizar(*cap);

    // Served by the team's name to anyone; the captain's own photo is untouched.
    QCOMPARE(pedir(*mem, QStringLiteral("aI 1 :bandeirantes"), "aFoto"),
             QStringLiteral("aFoto 10240 :bandeirantes"));
    // The download is pulled: each "aR <offset>" asks for the next chunk, and its first byte, the
    // prefix letter, is dropped.
    QByteArray recebida;
    mem->enviar(QStringLiteral("aR 0"));
    while (recebida.size() < bandeira.size()) {
        const QByteArray f = mem->esperarFragmento();
        QVERIFY(!f.isEmpty());
        recebida += f.mid(1);
        mem->enviar(QStringLiteral("aR %1").arg(recebida.size()));
    }
    QCOMPARE(recebida, bandeira);
    // The flag does not replace the captain's own photo, which still reads as absent.
    QCOMPARE(pedir(*mem, QStringLiteral("aI 1 :fl_cap"), "E "), QStringLiteral("E iarq"));

    // Only the captain deletes it.
    mem->enviar(QStringLiteral("foto e"));
    // A member's "foto e" leaves the flag in place.
    QVERIFY(!pedir(*mem, QStringLiteral("aI 1 :Bandeirantes"), "aFoto").isEmpty());
    cap->enviar(QStringLiteral("foto e"));
    sincronizar(*cap);
    // After the captain deletes it, a lookup by the team's name in other case finds nothing.
    QCOMPARE(pedir(*mem, QStringLiteral("aI 1 :Bandeirantes"), "E "), QStringLiteral("E iarq"));
}

void TstEquipes::arenaRankingsEInformacoes()
{
    auto ana = jogador(*m_servidor, QStringLiteral("ar_ana"));
    auto bia = jogador(*m_servidor, QStringLiteral("ar_bia"));
    const QString time = QStringLiteral("Os") + kNbsp + QStringLiteral("Ases");
    QCOMPARE(pedir(*ana, QStringLiteral("$E ") + time, "$E"), QStringLiteral("$E "));
    // Both players join quiz room 2, the arena from initTestCase.
    for (ClienteBruto *c : {ana.get(), bia.get()}) {
        c->enviar(QStringLiteral("C 2"));
        QCOMPARE(c->esperar(QStringLiteral("C 2 ")), QStringLiteral("C 2 1 0 30 10"));
    }

    // Heat 1: the team's standing and the scorer's star follow the point.
    m_servidor->controlar(QStringLiteral("perguntar 2 1"));
    // eq_bia's lines must arrive as listed, since esperar drops only the matched line and keeps
    // those after it.
    QCOMPARE(bia->esperar(QStringLiteral("qa ")), QStringLiteral("qa 2 1 2 30"));
    QVERIFY(!bia->esperar(QStringLiteral("p 2 ")).isEmpty());
    // The upper-case answer is accepted; the "f" line reports the stored answer "azul".
    ana->enviar(QStringLiteral("M 2 :AZUL"));
    QCOMPARE(bia->esperar(QStringLiteral("f 2 ")), QStringLiteral("f 2 ar_ana :azul"));
    QCOMPARE(bia->esperar(QStringLiteral("eP ")), QStringLiteral("eP 2 ") + time + " 1 10 1 10");
    QCOMPARE(bia->esperar(QStringLiteral("edS ")), QStringLiteral("edS 2 =ar_ana 1"));
    QCOMPARE(bia->esperar(QStringLiteral("qap ")), QStringLiteral("qap 2 1 ar_ana 1"));
    // Heat 1 is not the last, so no final "qaf" line comes.
    QVERIFY(bia->nenhuma(QStringLiteral("qaf "), 100));

    // Heat 2, the last: equal arena points keep the first to score ahead, who wins the prize.
    ana->linhas().clear();
    m_servidor->controlar(QStringLiteral("perguntar 2 2"));
    QCOMPARE(ana->esperar(QStringLiteral("qa ")), QStringLiteral("qa 2 2 2 30"));
    bia->enviar(QStringLiteral("M 2 :seis"));
    // "seis" is accepted as an alternative answer and reported as the first one, "6".
    QCOMPARE(ana->esperar(QStringLiteral("f 2 ")), QStringLiteral("f 2 ar_bia :6"));
    // eq_bia has no team, so her point sends no team standing.
    QVERIFY(ana->nenhuma(QStringLiteral("eP "), 0));
    QCOMPARE(ana->esperar(QStringLiteral("qap ")), QStringLiteral("qap 2 1 ar_ana 1"));
    QCOMPARE(ana->esperar(QStringLiteral("qap ")), QStringLiteral("qap 2 2 ar_bia 1"));
    // eq_ana's 10 from heat 1 plus the prize of 30 give 40, while eq_bia stays at 10, as the
    // rankings below show.
    QCOMPARE(ana->esperar(QStringLiteral("qaf ")), QStringLiteral("qaf 2 ar_ana 40"));
    QCOMPARE(ana->esperar(QStringLiteral("qaf ")), QStringLiteral("qaf 2 -"));

    // Rankings answer "nJ" and one page; positions before FROM are left out.
    const auto ranking = [&](const QString &pedido, int linhas) {
        bia->linhas().clear();
        bia->enviar(pedido);
        QStringList r{bia->esperar(QStringLiteral("nJ "))};
        const QString prefixo = pedido.startsWith(QLatin1String("eRank")) ? "eR " : "R ";
        for (int i = 0; i < linhas; ++i)
            r << bia->esperar(prefixo);
        if (!bia->nenhuma(prefixo, 100))
            r << QStringLiteral("<more>");
        return r;
    };
    QCOMPARE(ranking(QStringLiteral("R 2 1 10"), 2),
             (QStringList{"nJ 2", "R 2 1 ar_ana 40", "R 2 2 ar_bia 10"}));
    // Starting at position 2 leaves eq_ana out, though "nJ" still counts both players.
    QCOMPARE(ranking(QStringLiteral("R 999 2 12"), 1), (QStringList{"nJ 2", "R 999 2 ar_bia 10"}));
    QCOMPARE(ranking(QStringLiteral("R 998 1 10"), 2),
             (QStringList{"nJ 2", "R 998 1 ar_ana 40", "R 998 2 ar_bia 10"}));
    QCOMPARE(ranking(QStringLiteral("R 0 1 1"), 1), (QStringList{"nJ 2", "R 0 1 ar_ana 40"}));
    // Room 997 and chess room 3 have no scored players here, so only "nJ 0" comes back.
    QCOMPARE(ranking(QStringLiteral("R 997 1 10"), 0), QStringList{"nJ 0"});
    QCOMPARE(ranking(QStringLiteral("R 3 1 10"), 0), QStringList{"nJ 0"});
    // Team rankings use "eRank" and reply "eR" lines with the team's points.
    QCOMPARE(ranking(QStringLiteral("eRank 998 1 10"), 1),
             (QStringList{"nJ 1", "eR 998 1 " + time + " 40"}));
    QCOMPARE(ranking(QStringLiteral("eRank 2 1 10"), 1),
             (QStringList{"nJ 1", "eR 2 1 " + time + " 40"}));
    QCOMPARE(ranking(QStringLiteral("eRank 999 1 10"), 0), QStringList{"nJ 0"});

    QCOMPARE(pedir(*bia, QStringLiteral("I 2"), "I "),
             QStringLiteral("I 2 - 0 30 10 0 0 0 0 1 ar_ana :Tema da arena"));
    QCOMPARE(pedir(*bia, QStringLiteral("I 3"), "I "),
             QStringLiteral("I 3 - 0 0 0 0 0 0 0 0 - :Xadrez"));
    // The room information line has 12 fields.
    QCOMPARE(Argumentos(pedir(*bia, QStringLiteral("I 2"), "I ")).quantidade(), 12);

    // The team lookup ignores case, since "os ases" finds the team.
    QCOMPARE(pedir(*bia, QStringLiteral("efi os") + kNbsp + "ases -2", "efi "),
             QStringLiteral("efi ") + time + " 40 0 1");
    QCOMPARE(pedir(*bia, QStringLiteral("efi Nada -1"), "E "),
             QStringLiteral("E qeqp_inexistente Nada"));

    // The scorer's profile shows the room's scores and the team.
    QCOMPARE(pedir(*bia, QStringLiteral("fia AR_ANA 2"), "fia "),
             QStringLiteral("fia ar_ana 40 0 1 1"));
    // The same profile asked with -1 and -2 shows "-" in fields the ones for room 2 filled.
    QCOMPARE(pedir(*bia, QStringLiteral("fia ar_ana -1"), "fia "),
             QStringLiteral("fia ar_ana 40 - - 1"));
    QCOMPARE(pedir(*bia, QStringLiteral("fia ar_ana -2"), "fia "),
             QStringLiteral("fia ar_ana 40 0 - 1"));
    // The chess room: the initial rating, no game, not ranked yet.
    QCOMPARE(pedir(*bia, QStringLiteral("fia ar_bia 3"), "fia "),
             QStringLiteral("fia ar_bia 1500 - 0 0"));
    // "fi" is followed by a "fid" line and, for a team member, a "fie" line; the "fi" line itself
    // is left unread.
    bia->enviar(QStringLiteral("fi ar_ana"));
    QCOMPARE(bia->esperar(QStringLiteral("fid ")), QStringLiteral("fid ar_ana 2"));
    QCOMPARE(bia->esperar(QStringLiteral("fie ")),
             QStringLiteral("fie ar_ana ") + time + " ar_ana 40 -");
}

void TstEquipes::fichaDoJogador()
{
    auto ana = jogador(*m_servidor, QStringLiteral("fi_ana"));
    auto bia = jogador(*m_servidor, QStringLiteral("fi_bia"));
    // Sets the profile fields: name, e-mail, birth date, site, city and state.
    for (const char *linha : {"@ :Ana Maria", "% ana@exemplo.com", "- 10 5 1990", "\\ www.ana.com",
                              "] Rio_de_Janeiro", "< RJ"})
        ana->enviar(QString::fromLatin1(linha));
    sincronizar(*ana);

    // Nicknames in upper case find the account.
    const QString fi = pedir(*bia, QStringLiteral("fi FI_ANA"), "fi ");
    const Argumentos a(fi);
    QCOMPARE(a.quantidade(), 12);
    QCOMPARE(a[1], QStringLiteral("fi_ana"));
    QCOMPARE(a[2], QStringLiteral("-")); // the e-mail stays hidden without "conf +m"
    QVERIFY2(QRegularExpression(QStringLiteral("^\\d\\d/\\d\\d/\\d{4}$")).match(a[3]).hasMatch(),
             qPrintable(fi));
    QVERIFY(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$")).match(a[6]).hasMatch());
    // The birth date "10 5 1990" comes back as "10/05/1990", and the field between it and the site
    // reads "-".
    QCOMPARE(QStringList({a[7], a[8], a[9], a[10], a[11], a[12]}),
             (QStringList{"10/05/1990", "-", "www.ana.com", "Rio_de_Janeiro", "RJ", "Ana Maria"}));
    QCOMPARE(bia->esperar(QStringLiteral("fic ")), QStringLiteral("fic fi_ana 1.4 2"));
    QCOMPARE(bia->esperar(QStringLiteral("fif ")), QStringLiteral("fif fi_ana 0"));
    // eq_ana has no team, so no "fie" line follows.
    QVERIFY(bia->nenhuma(QStringLiteral("fie "), 0));

    ana->enviar(QStringLiteral("conf +m"));
    sincronizar(*ana);
    // After "conf +m" the e-mail shows in field 2.
    QCOMPARE(Argumentos(pedir(*bia, QStringLiteral("fi fi_ana"), "fi "))[2],
             QStringLiteral("ana@exemplo.com"));
    QCOMPARE(pedir(*bia, QStringLiteral("fi ninguem"), "E "),
             QStringLiteral("E nickinexistente ninguem"));
    QCOMPARE(pedir(*bia, QStringLiteral("fia ninguem 2"), "E "),
             QStringLiteral("E nickinexistente ninguem"));
    // Unset fields read "-", an unset name is empty.
    const QString ausente = pedir(*ana, QStringLiteral("fi fi_bia"), "fi ");
    // For a player who set nothing, the name field is empty and the others read "-".
    QCOMPARE(Argumentos(ausente)[12], QString());
    QCOMPARE(Argumentos(ausente)[10], QStringLiteral("-"));
}

QTEST_GUILESS_MAIN(TstEquipes)
#include "tst_equipes.moc"
