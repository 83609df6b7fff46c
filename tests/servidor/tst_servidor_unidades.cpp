/*
 * Unit tests that call server pieces directly, with no running server. They cover framing download
 * chunks with montarFragmento and reading them back through the client's Enquadrador, checks on
 * nicknames and file-name components, normalizing profile lines, wildcard matching, parsing the
 * configuration, and file lookup inside served folders. Each _data slot supplies rows that QtTest
 * feeds, one at a time, to the slot of the same name through QFETCH. The slots share no state, and
 * each file test builds its own temporary folder.
 */
#include "core/protocolo/codificacao.h"
#include "core/protocolo/enquadrador.h"
#include "servidor/configuracao.h"
#include "servidor/consultas.h"
#include "servidor/nomes.h"
#include "servidor/perfis.h"
#include "servidor/quadrostransferencia.h"
#include "servidor/transferencias.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

using namespace marapa::servidor;
using marapa::protocolo::Enquadrador;
using marapa::protocolo::Quadro;

class TstServidorUnidades : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fragmentosVoltamIntactos_data();
    void fragmentosVoltamIntactos();
    void apelidos_data();
    void apelidos();
    void componentes_data();
    void componentes();
    void perfil_data();
    void perfil();
    void curingas_data();
    void curingas();
    void configuracao();
    void localizarIgnoraCaixaENaoSaiDaPasta();
    void localizarRecusaLigacaoParaFora();
};

// Rows place runs of line feeds and \x1a bytes at the start, middle and end of a file, plus an
// empty file. For the empty file the framing loop runs zero times, so the only thing sent is the
// closing line.
void TstServidorUnidades::fragmentosVoltamIntactos_data()
{
    QTest::addColumn<QByteArray>("arquivo");
    QTest::newRow("plain text") << QByteArray("uma foto qualquer");
    QTest::newRow("three line feeds") << QByteArray("abc\n\n\ndef");
    QTest::newRow("ends in a line feed") << QByteArray("abc\n");
    QTest::newRow("ends in two line feeds") << QByteArray("abc\n\n");
    QTest::newRow("only line feeds") << QByteArray(9000, '\n');
    QTest::newRow("holds the aZ terminator")
        << QByteArray("x\n\n\n\x1a\x1a\x1ay\n\n\n\x1a\x1a\x1a");
    QTest::newRow("terminator at the start") << QByteArray("\n\n\n\x1a\x1a\x1a");
    QTest::newRow("empty") << QByteArray();
    // Each byte is drawn from an eight-entry table in which the line feed appears three times, so
    // roughly 3 of every 8 bytes are line feeds and runs of three turn up often. The global
    // generator is not seeded here, so the bytes differ from run to run.
    QByteArray aleatorio(20000, '\0');
    auto *g = QRandomGenerator::global();
    // Bytes drawn mostly from the framing alphabet so every awkward case turns up.
    const char alfabeto[] = {'\n', '\n', '\n', '\x1a', 'a', 'X', 'Z', '\0'};
    for (char &c : aleatorio)
        c = alfabeto[g->bounded(8)];
    QTest::newRow("random framing bytes") << aleatorio;
}

void TstServidorUnidades::fragmentosVoltamIntactos()
{
    QFETCH(QByteArray, arquivo);
    // Frame the whole file the way a download does, feed it to the client's framer in
    // awkward slices, and check every chunk comes back whole and in order.
    QByteArray fluxo;
    qsizetype pos = 0;
    int quadros = 0;
    while (pos < arquivo.size()) {
        // montarFragmento gets everything not yet framed. It returns the framed bytes in quadro
        // and, in consumidos, how many input bytes they cover, so pos moves forward by that count.
        const FragmentoMontado f = montarFragmento(QByteArrayView(arquivo).sliced(pos));
        // A zero count would never move pos and the loop would never end. This check fails the row
        // instead.
        QVERIFY(f.consumidos > 0);
        QVERIFY(f.quadro.size() <= Enquadrador::kLimite);
        // For a frame that starts with the two-byte aX prefix, the window of consumidos bytes
        // after that prefix must hold no run of three line feeds.
        if (f.quadro.startsWith("aX"))
            QVERIFY(!f.quadro.sliced(2, f.consumidos).contains("\n\n\n"));
        fluxo += f.quadro;
        pos += f.consumidos;
        ++quadros;
    }
    // A closing line ends the stream. The framer should hand it back as a Linha whose data is "aF
    // ", with the line feed dropped.
    fluxo += "aF \n";
    Enquadrador e;
    QByteArray devolvido;
    int recebidos = 0;
    // Slices of 777 bytes make frame boundaries fall inside slices. mid returns a shorter piece at
    // the end, so the last slice may be smaller.
    for (qsizetype i = 0; i < fluxo.size(); i += 777) {
        e.adicionar(fluxo.mid(i, 777));
        // All complete frames are drained after every slice, so a frame that spans two slices is
        // only read once its second part has arrived.
        while (e.temCompleto()) {
            const Quadro q = e.proximo();
            if (q.tipo == Quadro::Tipo::Fragmento) {
                devolvido += q.dados;
                ++recebidos;
            } else if (q.tipo == Quadro::Tipo::Linha) {
                QCOMPARE(q.dados, QByteArray("aF "));
            } else {
                QVERIFY2(q.tipo == Quadro::Tipo::Nenhum, "a chunk was discarded");
            }
        }
    }
    // Equal counts show that no chunk was merged with or split from another. The byte comparison
    // below then checks their content and order.
    QCOMPARE(recebidos, quadros);
    QCOMPARE(devolvido, arquivo);
}

// Per these rows, a nickname has 1 to 30 characters, with no blank, tab, control (C1 included),
// colon, slash or backslash. It may not start with !, + or -, and reserved names are refused
// whatever their case. Char 160 is accepted between letters but refused when it is all there is.
void TstServidorUnidades::apelidos_data()
{
    QTest::addColumn<QString>("apelido");
    QTest::addColumn<bool>("valido");
    QTest::newRow("plain") << "ana" << true;
    QTest::newRow("char 160 between words") << QStringLiteral("Ana\u00A0Maria") << true;
    QTest::newRow("accented") << QStringLiteral("João") << true;
    QTest::newRow("thirty characters") << QString(30, QLatin1Char('a')) << true;
    QTest::newRow("thirty-one characters") << QString(31, QLatin1Char('a')) << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("blank") << "ana maria" << false;
    QTest::newRow("tab") << "ana\tmaria" << false;
    QTest::newRow("control") << QStringLiteral("ana\u0001") << false;
    QTest::newRow("C1 control") << QStringLiteral("ana\u0081") << false;
    QTest::newRow("only char 160") << QStringLiteral("\u00A0\u00A0") << false;
    QTest::newRow("colon") << "ana:1" << false;
    QTest::newRow("slash") << "a/b" << false;
    QTest::newRow("backslash") << "a\\b" << false;
    QTest::newRow("starts with !") << "!ana" << false;
    QTest::newRow("starts with +") << "+ana" << false;
    QTest::newRow("starts with -") << "-ana" << false;
    QTest::newRow("reserved, other case") << "OPERADOR" << false;
}

void TstServidorUnidades::apelidos()
{
    QFETCH(QString, apelido);
    QFETCH(bool, valido);
    QCOMPARE(apelidoValido(apelido), valido);
}

void TstServidorUnidades::componentes_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<bool>("simples");
    QTest::newRow("file") << "topo.gif" << true;
    QTest::newRow("blank inside") << "meu banner.gif" << true;
    QTest::newRow("parent") << ".." << false;
    QTest::newRow("dot") << "." << false;
    QTest::newRow("climbs") << "../marapa.db" << false;
    QTest::newRow("absolute") << "/etc/passwd" << false;
    QTest::newRow("windows path") << "..\\x" << false;
    QTest::newRow("drive") << "c:x" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("control") << QStringLiteral("a\u0000b") << false;
    // As names arrive on the wire: the bytes the code page leaves undefined are C1 controls.
    for (const char byte : {'\x81', '\x8d', '\x8f', '\x90', '\x9d'}) {
        // The byte is cast to unsigned char before formatting, so 0x81 prints as 81 instead of
        // being sign-extended as a negative char.
        QTest::addRow("undefined byte 0x%02x", static_cast<unsigned char>(byte))
            << marapa::protocolo::decodificar(QByteArray("a") + byte + "b.gif") << false;
    }
    // The literal is split into two adjacent strings because "\x80b" would be read as one hex
    // escape that swallows the b.
    QTest::newRow("euro sign byte 0x80") << marapa::protocolo::decodificar(QByteArray("a\x80"
                                                                                      "b.gif"))
                                         << true;
}

void TstServidorUnidades::componentes()
{
    QFETCH(QString, nome);
    QFETCH(bool, simples);
    QCOMPARE(componenteSimples(nome), simples);
}

void TstServidorUnidades::perfil_data()
{
    QTest::addColumn<QString>("linha");
    // erro is the error text expected from normalizar, empty when none is reported. The
    // name-too-long row is refused with no error text.
    QTest::addColumn<QString>("guardada"); // "!" = refused
    QTest::addColumn<QString>("erro");
    QTest::newRow("name") << "@ :Ana Maria Souza"
                          << "@ :Ana Maria Souza"
                          << "";
    QTest::newRow("empty name removes") << "@ :"
                                        << ""
                                        << "";
    QTest::newRow("e-mail") << "% ana@exemplo.com"
                            << "% ana@exemplo.com"
                            << "";
    QTest::newRow("e-mail without @") << "% anaexemplo"
                                      << "!"
                                      << "E email";
    // The first number is the day: "31 2 1990" is refused, and "5 3 1990" is stored as day and
    // month padded to two digits.
    QTest::newRow("birth date") << "- 5 3 1990"
                                << "- 05/03/1990"
                                << "";
    QTest::newRow("impossible date") << "- 31 2 1990"
                                     << "!"
                                     << "E data";
    QTest::newRow("date before 1901") << "- 1 1 1900"
                                      << "!"
                                      << "E data";
    QTest::newRow("city") << "] Rio_de_Janeiro"
                          << "] Rio_de_Janeiro"
                          << "";
    QTest::newRow("state") << "< RJ"
                           << "< RJ"
                           << "";
    QTest::newRow("home page") << "\\ http://x.y"
                               << "\\ http://x.y"
                               << "";
    QTest::newRow("male") << "[ 1"
                          << "[ 1"
                          << "";
    QTest::newRow("female") << "[ 0"
                            << "[ 0"
                            << "";
    QTest::newRow("show e-mail") << "conf +m"
                                 << "conf +m"
                                 << "";
    QTest::newRow("hide e-mail") << "conf -m"
                                 << "conf -m"
                                 << "";
    QTest::newRow("bare m shows") << "conf m"
                                  << "conf +m"
                                  << "";
    // Each + sets a bit: the second character gives 128 and the first gives 64. So "-+" is 128,
    // "++" is 128 + 64 = 192, and "--" is 0.
    QTest::newRow("wants both mails") << "| --"
                                      << "| 0"
                                      << "";
    QTest::newRow("wants no mail") << "| ++"
                                   << "| 192"
                                   << "";
    QTest::newRow("no news only") << "| -+"
                                  << "| 128"
                                  << "";
    QTest::newRow("name too long") << "@ :" + QString(101, QLatin1Char('x')) << "!"
                                   << "";
}

void TstServidorUnidades::perfil()
{
    QFETCH(QString, linha);
    QFETCH(QString, guardada);
    QFETCH(QString, erro);
    QString e;
    // r is empty when the line is refused. e starts empty and must equal the expected error text
    // even when the line is accepted.
    const auto r = Perfis::normalizar(linha, &e);
    if (guardada == QLatin1String("!"))
        QVERIFY(!r.has_value());
    else
        QCOMPARE(r.value_or(QStringLiteral("<refused>")), guardada);
    QCOMPARE(e, erro);
}

// Per these rows, * matches any run of characters, including an empty one, and ? matches exactly
// one. Letter case is ignored, and the whole text must match, so "*ana" does not match "anas".
void TstServidorUnidades::curingas_data()
{
    QTest::addColumn<QString>("padrao");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("casa");
    QTest::newRow("all") << "*"
                         << "Ana" << true;
    QTest::newRow("one char") << "Lui?a"
                              << "Luiza" << true;
    QTest::newRow("one char, too short") << "Lui?a"
                                         << "Luia" << false;
    QTest::newRow("suffix, other case") << "*ANA"
                                        << "mariana" << true;
    QTest::newRow("suffix mismatch") << "*ana"
                                     << "anas" << false;
    QTest::newRow("middle") << "a*b*c"
                            << "axxbyyc" << true;
    QTest::newRow("backtracking") << "*aab"
                                  << "aaaab" << true;
    // With forty stars before a final b over four thousand a's, a matcher that tried every way of
    // splitting the text among the stars would take combinatorially many steps. The row itself
    // checks only that the answer is false.
    QTest::newRow("pathological stays linear")
        << QString(40, QLatin1Char('*')) + "b" << QString(4000, QLatin1Char('a')) << false;
}

void TstServidorUnidades::curingas()
{
    QFETCH(QString, padrao);
    QFETCH(QString, texto);
    QFETCH(bool, casa);
    QCOMPARE(Consultas::casa(padrao, texto), casa);
}

void TstServidorUnidades::configuracao()
{
    QString erro;
    // The built-in default text must parse. If it does not, the error text is printed with the
    // failure.
    const auto padrao = Configuracao::ler(Configuracao::textoPadrao(), &erro);
    QVERIFY2(padrao, qPrintable(erro));
    QCOMPARE(padrao->salas.first().tipo, 0);
    QStringList nomes;
    for (const DefinicaoSala &s : padrao->salas)
        nomes << s.nome;
    QVERIFY(nomes.contains(QStringLiteral("Damas (64 casas)")));
    QVERIFY(nomes.contains(QStringLiteral("Damas (100 casas)")));
    QCOMPARE(padrao->operadores, QStringList{QStringLiteral("admin")});

    // A room line is "sala", a type, an optional icon name, then the room name after a colon,
    // which may contain blanks.
    const auto comIcone = Configuracao::ler(QStringLiteral("sala 1 quiz.ico :Quiz X\n"), &erro);
    QVERIFY(comIcone);
    QCOMPARE(comIcone->salas.first().icone, QStringLiteral("quiz.ico"));
    QCOMPARE(comIcone->salas.first().nome, QStringLiteral("Quiz X"));

    // An icon name that leaves its folder makes the whole text refused.
    QVERIFY(!Configuracao::ler(QStringLiteral("sala 1 ../x :Quiz\n"), &erro));
    QVERIFY(!Configuracao::ler(QStringLiteral("sala 0 :Chat\nvoar :alto\n"), &erro));
    QVERIFY(erro.contains(QLatin1String("linha 2")));
    QVERIFY(!Configuracao::ler(QStringLiteral("operador ana\n"), &erro));
}

void TstServidorUnidades::localizarIgnoraCaixaENaoSaiDaPasta()
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("banners"));
    QFile f(dir.filePath(QStringLiteral("banners/Topo.gif")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    QFile segredo(dir.filePath(QStringLiteral("segredo")));
    QVERIFY(segredo.open(QIODevice::WriteOnly));
    segredo.close();
    const QString pasta = dir.filePath(QStringLiteral("banners"));
    // The returned path uses the case found on disk, so asking for TOPO.GIF gives back the path
    // ending in Topo.gif.
    QCOMPARE(Transferencias::localizar(pasta, QStringLiteral("Topo.gif")), f.fileName());
    QCOMPARE(Transferencias::localizar(pasta, QStringLiteral("TOPO.GIF")), f.fileName());
    // A name that climbs out of the served folder gives an empty result, just like a name that
    // does not exist.
    QVERIFY(Transferencias::localizar(pasta, QStringLiteral("../segredo")).isEmpty());
    QVERIFY(Transferencias::localizar(pasta, QStringLiteral("nada.gif")).isEmpty());
}

void TstServidorUnidades::localizarRecusaLigacaoParaFora()
{
    QTemporaryDir dir;
    const QDir raiz(dir.path());
    raiz.mkpath(QStringLiteral("imagens"));
    for (const char *nome : {"segredo.txt", "imagens/dentro.gif"}) {
        QFile f(raiz.filePath(QString::fromLatin1(nome)));
        // Opening a file for writing creates it empty, and the QFile destructor closes it at the
        // end of each pass.
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    const QString pasta = raiz.filePath(QStringLiteral("imagens"));
    const QDir imagens(pasta);
    // The link's absolute target lies outside the served folder. Lookup treats it as missing under
    // either letter case.
    QVERIFY(QFile::link(raiz.filePath(QStringLiteral("segredo.txt")),
                        imagens.filePath(QStringLiteral("fora.gif"))));
    QVERIFY(
        QFile::link(QStringLiteral("dentro.gif"), imagens.filePath(QStringLiteral("outro.gif"))));

    QVERIFY(Transferencias::localizar(pasta, QStringLiteral("fora.gif")).isEmpty());
    QVERIFY(Transferencias::localizar(pasta, QStringLiteral("FORA.GIF")).isEmpty());
    QCOMPARE(Transferencias::localizar(pasta, QStringLiteral("outro.gif")),
             imagens.filePath(QStringLiteral("outro.gif")));
    // The served folder itself may be reached through a link.
    QVERIFY(QFile::link(pasta, raiz.filePath(QStringLiteral("atalho"))));
    // The returned path keeps the atalho link in it rather than the resolved imagens folder.
    QCOMPARE(Transferencias::localizar(raiz.filePath(QStringLiteral("atalho")),
                                       QStringLiteral("dentro.gif")),
             raiz.filePath(QStringLiteral("atalho/dentro.gif")));
}

QTEST_GUILESS_MAIN(TstServidorUnidades)
#include "tst_servidor_unidades.moc"
