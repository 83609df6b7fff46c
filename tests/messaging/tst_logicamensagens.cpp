/*
 * Exercises the window-free messaging pieces directly: the incoming message queue with its ignore
 * filter and size cap, line-break conversion, parsing and building direct-chat proposal texts,
 * code-page conversion of blocks, conversation recordings on disk, the sorted friends list,
 * connected-time formatting, the lag-probe counter and contacts kept in the configuration file.
 * Each slot builds its own objects. Those that touch disk use a fresh temporary directory, so no
 * state carries from one test to the next.
 */
#include "messaging/contatos.h"
#include "messaging/conversadireta.h"
#include "messaging/filamensagens.h"
#include "messaging/gravacaoconversa.h"
#include "messaging/listaamigos.h"
#include "messaging/tempos.h"
#include "platform/configuracoes.h"

#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

using namespace marapa;
using namespace marapa::mensagens;

namespace {
// Returns the permission bits of a path, the mode masked to 0777, so they can be compared with
// octal values like 0600. It returns -1 when stat fails, for example on a missing path.
int modo(const QString &caminho)
{
    struct stat st = {};
    return ::stat(QFile::encodeName(caminho).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
}
} // namespace

/// The messaging logic without any window: the message queue, direct-chat proposals and
/// recordings, the friends panel's order, the users list's times and the lag probe.
class TstLogicaMensagens : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void filaGuardaEmOrdemEFormataAHora();
    void filaDescartaIgnoradosEAlemDoLimite();
    void quebrasDeLinha_data();
    void quebrasDeLinha();
    void proposta_data();
    void proposta();
    void propostaIdaEVolta();
    void blocoCortadoEmCodigoDePagina();
    void gravacaoAcrescentaComModoPrivado();
    void gravacaoRecusaNomeQueNaoEhUmComponente_data();
    void gravacaoRecusaNomeQueNaoEhUmComponente();
    void amigosOrdenadosSemRepeticao();
    void tempoConectado_data();
    void tempoConectado();
    void sondaNoMaximoACadaSeisTiques();
    void contatosNaConfiguracao();
    void recentesEmpurramOMaisAntigo();
};

void TstLogicaMensagens::filaGuardaEmOrdemEFormataAHora()
{
    FilaMensagens fila;
    // 9:05:03 plus 15 hours crosses midnight, so the second stamp must read 00:05:03 on 08/03. A
    // stamp is the time, five spaces, then day/month/year.
    const QDateTime quando(QDate(2026, 3, 7), QTime(9, 5, 3));
    QCOMPARE(fila.chegar("ana", "um", quando), FilaMensagens::Chegada::Enfileirada);
    QCOMPARE(fila.chegar("bia", "dois", quando.addSecs(3600 * 15)),
             FilaMensagens::Chegada::Enfileirada);
    QCOMPARE(fila.quantidade(), 2);

    // Messages come out in arrival order, and proxima removes the one it returns. After two reads
    // the queue is empty, and a third read gives an empty result.
    const auto primeira = fila.proxima();
    QVERIFY(primeira);
    QCOMPARE(primeira->remetente, QString("ana"));
    QCOMPARE(primeira->texto, QString("um"));
    QCOMPARE(primeira->quando, QString("09:05:03     07/03/2026"));
    QCOMPARE(fila.proxima()->quando, QString("00:05:03     08/03/2026"));
    QVERIFY(fila.vazia());
    QVERIFY(!fila.proxima());
}

void TstLogicaMensagens::filaDescartaIgnoradosEAlemDoLimite()
{
    FilaMensagens fila;
    // The filter is asked about the sender only. Even a direct-chat proposal from an ignored
    // sender is dropped, and the queue stays empty.
    fila.setIgnorado([](const QString &r) { return r == QStringLiteral("chato"); });
    const QDateTime agora = QDateTime::currentDateTime();
    QCOMPARE(fila.chegar("chato",
                         "\x01"
                         "127.0.0.1\x02"
                         "4000",
                         agora),
             FilaMensagens::Chegada::Ignorada);
    QVERIFY(fila.vazia());

    // Fills the queue to kMaximo, which the count below pins at 32767. The next arrival is refused
    // with Cheia instead of pushing an older message out.
    for (qsizetype i = 0; i < FilaMensagens::kMaximo; ++i)
        QCOMPARE(fila.chegar("ana", QString::number(i), agora),
                 FilaMensagens::Chegada::Enfileirada);
    QCOMPARE(fila.chegar("ana", "demais", agora), FilaMensagens::Chegada::Cheia);
    QCOMPARE(fila.quantidade(), qsizetype(32767));
    // The oldest stay; once one is read, a new one fits again.
    QCOMPARE(fila.proxima()->texto, QString("0"));
    QCOMPARE(fila.chegar("ana", "cabe", agora), FilaMensagens::Chegada::Enfileirada);
}

void TstLogicaMensagens::quebrasDeLinha_data()
{
    // Each row pairs a received text, whose lines are split by a bare carriage return, with the
    // text as shown, where every carriage return becomes CR LF. This includes trailing and
    // consecutive ones, so "a\r\rb\r" gains three line feeds.
    QTest::addColumn<QString>("recebido");
    QTest::addColumn<QString>("mostrado");
    QTest::newRow("três linhas") << "l1\rl2\rl3"
                                 << "l1\r\nl2\r\nl3";
    QTest::newRow("sem quebra") << "oi"
                                << "oi";
    QTest::newRow("no fim e seguidas") << "a\r\rb\r"
                                       << "a\r\n\r\nb\r\n";
}

void TstLogicaMensagens::quebrasDeLinha()
{
    QFETCH(QString, recebido);
    QFETCH(QString, mostrado);
    QCOMPARE(FilaMensagens::comQuebras(recebido), mostrado);
}

void TstLogicaMensagens::proposta_data()
{
    // A proposal is a marker byte, a numeric address, a separator byte and a decimal port. Ports 1
    // through 65535 are accepted, including 32768, which is above the signed 16-bit range. The
    // whole text is invalid with 0, 65536, a minus sign, a leading blank, non-digits, a host name,
    // an empty address, or a missing marker or separator. IPv6 literals are accepted.
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("valida");
    QTest::addColumn<QString>("endereco");
    QTest::addColumn<int>("porta");
    const QString p = QStringLiteral("\x01"
                                     "10.0.0.5\x02");
    QTest::newRow("porta 1") << p + "1" << true << "10.0.0.5" << 1;
    QTest::newRow("porta 32767") << p + "32767" << true << "10.0.0.5" << 32767;
    QTest::newRow("porta 32768") << p + "32768" << true << "10.0.0.5" << 32768;
    QTest::newRow("porta 65535") << p + "65535" << true << "10.0.0.5" << 65535;
    QTest::newRow("porta 0") << p + "0" << false << "" << 0;
    QTest::newRow("porta 65536") << p + "65536" << false << "" << 0;
    QTest::newRow("porta x") << p + "x" << false << "" << 0;
    QTest::newRow("porta vazia") << p << false << "" << 0;
    QTest::newRow("porta negativa") << p + "-5" << false << "" << 0;
    QTest::newRow("porta com espaço") << p + " 80" << false << "" << 0;
    QTest::newRow("nome de máquina") << "\x01servidor.exemplo\x02"
                                        "4000"
                                     << false << "" << 0;
    QTest::newRow("endereço vazio") << "\x01\x02"
                                       "4000"
                                    << false << "" << 0;
    QTest::newRow("sem separador") << "\x01"
                                      "10.0.0.5 4000"
                                   << false << "" << 0;
    QTest::newRow("sem marca") << "10.0.0.5\x02"
                                  "4000"
                               << false << "" << 0;
    QTest::newRow("IPv6") << "\x01::1\x02"
                             "40000"
                          << true << "::1" << 40000;
}

void TstLogicaMensagens::proposta()
{
    QFETCH(QString, texto);
    QFETCH(bool, valida);
    QFETCH(QString, endereco);
    QFETCH(int, porta);
    // Only valid rows check the parsed address and port; invalid rows expect an empty result.
    const auto lida = lerProposta(texto);
    QCOMPARE(bool(lida), valida);
    if (lida) {
        QCOMPARE(lida->endereco, QHostAddress(endereco));
        QCOMPARE(int(lida->porta), porta);
    }
}

void TstLogicaMensagens::propostaIdaEVolta()
{
    // A socket on a dual-stack listener reports IPv4 peers as mapped addresses.
    const QString texto = textoProposta(QHostAddress("::ffff:192.168.1.20"), 50123);
    // Building the text drops the IPv4-mapped prefix and writes plain 192.168.1.20. The result is
    // recognised by ehProposta and reads back with the same port.
    QCOMPARE(texto, QString("\x01"
                            "192.168.1.20\x02"
                            "50123"));
    QVERIFY(ehProposta(texto));
    const auto lida = lerProposta(texto);
    QVERIFY(lida);
    QCOMPARE(lida->porta, quint16(50123));
}

void TstLogicaMensagens::blocoCortadoEmCodigoDePagina()
{
    // Bytes are decoded one byte per character in a single-byte code page, so 0xE1 becomes á and
    // the ampersand passes unchanged. Sending encodes the same way, turning "olá" into three
    // bytes.
    QCOMPARE(blocoRecebido(QByteArray("ol\xe1 & adeus")), QString("olá & adeus"));
    QCOMPARE(blocoEnviado("olá"), QByteArray("ol\xe1"));
    // A longer block is cut: 5000 received bytes yield exactly kMaxBloco characters.
    const QString longo = blocoRecebido(QByteArray(5000, 'a'));
    QCOMPARE(longo.size(), kMaxBloco);
}

void TstLogicaMensagens::gravacaoAcrescentaComModoPrivado()
{
    QTemporaryDir dir;
    const QDateTime agora(QDate(2026, 12, 13), QTime(14, 30, 5));
    // Opens the recording, writes one line and ends it twice in the same directory, first with
    // interromper and then with fecharJanela. This checks that the second session appends rather
    // than replaces, and that each ending writes its own footer and a blank line.
    for (int vez = 0; vez < 2; ++vez) {
        GravacaoConversa g(dir.path());
        QCOMPARE(g.abrir("bob", agora), GravacaoConversa::Abertura::Aberta);
        QVERIFY(g.gravando());
        QVERIFY(g.escrever(linhaGravada(QTime(14, 30, 6), "alice", "oi & tchau")));
        if (vez == 0)
            g.interromper();
        else
            g.fecharJanela();
        QVERIFY(!g.gravando());
    }
    // The file lies in a "Conversas Gravadas" folder and is named after the nickname plus .txt.
    // The header gives the opening time to the minute with a two-digit year, while each line from
    // linhaGravada gives the time to the second.
    QFile arquivo(dir.filePath("Conversas Gravadas/bob.txt"));
    QVERIFY(arquivo.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(arquivo.readAll());
    QCOMPARE(texto, QString("--- Iniciando LOG às 14:30 de 13/12/26\n"
                            "[14:30:06] <alice> oi & tchau\n"
                            "--- Gravação interrompida\n\n"
                            "--- Iniciando LOG às 14:30 de 13/12/26\n"
                            "[14:30:06] <alice> oi & tchau\n"
                            "--- Janela fechada\n\n"));
    // The file must be readable and writable by its owner only (0600), and the folder open to its
    // owner only (0700).
    QCOMPARE(modo(arquivo.fileName()), 0600);
    QCOMPARE(modo(dir.filePath("Conversas Gravadas")), 0700);
}

void TstLogicaMensagens::gravacaoRecusaNomeQueNaoEhUmComponente_data()
{
    // None of these nicknames can serve as a single file name: a parent reference, a path with
    // slashes, a backslash, or an empty name.
    QTest::addColumn<QString>("apelido");
    QTest::newRow("subindo") << "..";
    QTest::newRow("barra") << "../../.bashrc";
    QTest::newRow("contrabarra") << "a\\b";
    QTest::newRow("vazio") << "";
}

void TstLogicaMensagens::gravacaoRecusaNomeQueNaoEhUmComponente()
{
    QFETCH(QString, apelido);
    QTemporaryDir dir;
    // The base path does not exist yet, and a refused name must leave it uncreated.
    GravacaoConversa g(dir.filePath("app"));
    QCOMPARE(g.abrir(apelido, QDateTime::currentDateTime()),
             GravacaoConversa::Abertura::NomeInvalido);
    QVERIFY(!g.gravando());
    QVERIFY(!QFileInfo::exists(dir.filePath("app")));
}

void TstLogicaMensagens::amigosOrdenadosSemRepeticao()
{
    ListaAmigos lista;
    // criar returns the row the name went to, ordered with capitals before lower case. Bob goes to
    // 0 and Ana pushes in at 0, carl goes after both at 2, and Zed lands at 1 between Ana and bob.
    // A repeat returns -1 and leaves the count at 4.
    QCOMPARE(lista.criar("bob"), 0);
    QCOMPARE(lista.criar("Ana"), 0);
    QCOMPARE(lista.criar("carl"), 2);
    QCOMPARE(lista.criar("Zed"), 1);
    QCOMPARE(lista.apelidos(), QStringList({"Ana", "Zed", "bob", "carl"}));
    // A second arrival of a friend already shown changes nothing, so one departure removes
    // him.
    QCOMPARE(lista.criar("bob"), -1);
    QCOMPARE(lista.quantidade(), 4);

    // marcarAusente and excluir return the row affected, or -1 when the name is absent. A removal
    // shifts later rows up along with their flags.
    QCOMPARE(lista.marcarAusente("bob", true), 1);
    QVERIFY(lista.entrada(2).ausente);
    QCOMPARE(lista.excluir("Zed"), 1);
    QVERIFY(lista.entrada(1).ausente); // bob moved up with his mark
    QCOMPARE(lista.excluir("bob"), 1);
    QCOMPARE(lista.excluir("bob"), -1);
    QCOMPARE(lista.apelidos(), QStringList({"Ana", "carl"}));
    // After limpar the list is empty, so the next name goes to row 0.
    lista.limpar();
    QCOMPARE(lista.criar("x"), 0);
}

void TstLogicaMensagens::tempoConectado_data()
{
    // Each row gives seconds, the text form used in the users list and the clock form. 3725 is
    // 3600 + 120 + 5, giving 1h 2m 5s. Hours do not wrap at a day, so 90061 (90000 + 60 + 1) gives
    // 25h and 25:01:01.
    QTest::addColumn<qint64>("segundos");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("relogio");
    QTest::newRow("3725") << qint64(3725) << "1h 2m 5s"
                          << "01:02:05";
    QTest::newRow("7322") << qint64(7322) << "2h 2m 2s"
                          << "02:02:02";
    QTest::newRow("59") << qint64(59) << "0h 0m 59s"
                        << "00:00:59";
    QTest::newRow("mais de um dia") << qint64(90061) << "25h 1m 1s"
                                    << "25:01:01";
}

void TstLogicaMensagens::tempoConectado()
{
    QFETCH(qint64, segundos);
    QFETCH(QString, texto);
    QFETCH(QString, relogio);
    QCOMPARE(mensagens::tempoConectado(segundos), texto);
    QCOMPARE(duracao(segundos), relogio);
}

void TstLogicaMensagens::sondaNoMaximoACadaSeisTiques()
{
    ContadorSonda contador;
    bool pendente = false;
    QList<int> envios;
    // Tick 2 sends, and its answer clears pendente. Tick 8 sends and is answered too. Tick 14
    // sends the third probe, which is left unanswered.
    for (int tique = 1; tique <= 14; ++tique) {
        const auto acao = contador.tique(pendente, true);
        if (acao.enviar) {
            envios << tique;
            pendente = true;
        }
        // The answer comes between ticks, except after the third probe.
        if (pendente && envios.size() < 3)
            pendente = false;
    }
    // The first probe goes with the second tick, then every sixth; none while unanswered.
    QCOMPARE(envios, QList<int>({2, 8, 14}));
    // A tick with false as second argument reports limparEspera. With pendente kept true, twelve
    // further ticks send nothing.
    QVERIFY(contador.tique(true, false).limparEspera);
    for (int i = 0; i < 12; ++i)
        QVERIFY(!contador.tique(true, true).enviar);
}

void TstLogicaMensagens::contatosNaConfiguracao()
{
    QTemporaryDir dir;
    plataforma::Configuracoes config(dir.filePath("m.ini"));
    Contatos c(config);
    // semEspacos swaps each ordinary space for U+00A0, the form used for stored names.
    QCOMPARE(Contatos::semEspacos("dona maria"), QString("dona\u00a0maria"));

    QVERIFY(!c.ehAmigo("bob"));
    c.gravarAmigo("bob");
    QVERIFY(c.ehAmigo("bob")); // an empty sound still makes a friend
    // A friend's sound path is stored under the name and read back by somDoAmigo.
    c.gravarAmigo("dona\u00a0maria", "/som/a.wav");
    QCOMPARE(c.somDoAmigo("dona\u00a0maria"), QString("/som/a.wav"));
    QCOMPARE(c.amigos().size(), 2);
    c.apagarAmigo("bob");
    QVERIFY(!c.ehAmigo("bob"));

    // Any value drops messages; only "1" checks the menu item.
    config.gravar("Ignorar", "eva", "sim");
    QVERIFY(c.ignorado("eva"));
    QVERIFY(!c.marcadoIgnorado("eva"));
    c.ignorar("eva", true);
    QVERIFY(c.marcadoIgnorado("eva"));
    // ignorar with true writes the mark the menu item shows checked, and ignorados lists the
    // section's names. ignorar with false removes the entry, so ignorado turns false again.
    QCOMPARE(c.ignorados(), QStringList({"eva"}));
    c.ignorar("eva", false);
    QVERIFY(!c.ignorado("eva"));
}

void TstLogicaMensagens::recentesEmpurramOMaisAntigo()
{
    QTemporaryDir dir;
    plataforma::Configuracoes config(dir.filePath("m.ini"));
    Contatos c(config);
    // Recent destinations are kept newest first and capped at ten, so after j0..j9 the list starts
    // with j9 and ends with j0. Adding "novo" puts it in front and pushes j0 out, leaving j1 last.
    // An empty name is not recorded.
    for (int i = 0; i < 10; ++i)
        c.lembrarDestino("j" + QString::number(i));
    QCOMPARE(c.recentes().size(), 10);
    QCOMPARE(c.recentes().first(), QString("j9"));
    QCOMPARE(c.recentes().last(), QString("j0"));
    c.lembrarDestino("novo");
    QCOMPARE(c.recentes().first(), QString("novo"));
    QCOMPARE(c.recentes().last(), QString("j1"));
    c.lembrarDestino(QString());
    QCOMPARE(c.recentes().first(), QString("novo"));
}

QTEST_GUILESS_MAIN(TstLogicaMensagens)
#include "tst_logicamensagens.moc"
