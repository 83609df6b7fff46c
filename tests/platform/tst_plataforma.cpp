/*
 * Checks the platform layer without a GUI. Configuracoes must keep odd keys and values unchanged
 * from one opening of an ini file to the next, and must read booleans with defaults. Temporizador
 * must keep its schedule when it is switched on twice. A file path must be found whatever its
 * letter case, and a name must count as one plain path component only in the right cases. Socket
 * errors must map to fixed numbers. Each slot builds its own objects, and those that touch files
 * use a fresh QTemporaryDir.
 */
#include "platform/arquivos.h"
#include "platform/configuracoes.h"
#include "platform/soquete.h"
#include "platform/temporizador.h"

#include <QtTest>

using namespace marapa::plataforma;

class TstPlataforma : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void chavesComBarrasEPorcento_data();
    void chavesComBarrasEPorcento();
    void booleanos();
    void temporizadorReligadoNaoReinicia();
    void localizarSemCaixa();
    void componenteSimples_data();
    void componenteSimples();
    void numerosDeErro();
};

// Keys with slashes, backslashes, percent signs or text shaped like percent escapes, each of which
// must come back as written both as a key and as a value.
void TstPlataforma::chavesComBarrasEPorcento_data()
{
    QTest::addColumn<QString>("chave");
    QTest::newRow("slash") << "ana/maria";
    QTest::newRow("backslash") << "c:\\joao";
    QTest::newRow("percent") << "100%";
    QTest::newRow("escape lookalike") << "a%2Fb%5C";
    QTest::newRow("nbsp and accents") << QString("José%1Silva").arg(QChar(160));
}

void TstPlataforma::chavesComBarrasEPorcento()
{
    QFETCH(QString, chave);
    QTemporaryDir dir;
    const QString arquivo = dir.filePath("marapa.ini");
    {
        // This object is destroyed when the block ends, so the second Configuracoes below reads
        // only what reached the file.
        Configuracoes c(arquivo);
        c.gravar("Usuário", chave, "valor");
        c.gravar("Usuário", "Padrão", chave);
        c.sincronizar();
    }
    Configuracoes c(arquivo);
    QCOMPARE(c.ler("Usuário", chave), QString("valor"));
    QCOMPARE(c.ler("Usuário", "Padrão"), chave);
    const auto secao = c.lerSecao("Usuário");
    // Exactly two pairs: the odd key counts as a single key of the section, beside "Padrão".
    QCOMPARE(secao.size(), 2);
    QVERIFY(secao.contains(qMakePair(chave, QString("valor"))));
    c.apagar("Usuário", chave);
    QVERIFY(!c.existe("Usuário", chave));
    QCOMPARE(c.lerSecao("Usuário").size(), 1);
}

void TstPlataforma::booleanos()
{
    QTemporaryDir dir;
    Configuracoes c(dir.filePath("m.ini"));
    // Absent keys return the default given, true or false.
    QVERIFY(c.lerBooleano("Opcoes", "FotoAuto10", true));
    QVERIFY(!c.lerBooleano("Opcoes", "ArmazenarFotos", false));
    c.gravar("Opcoes", "x", "sim");
    QVERIFY(!c.lerBooleano("Opcoes", "x", true)); // not a number: false
    c.gravar("Opcoes", "x", "1");
    QVERIFY(c.lerBooleano("Opcoes", "x", false));
    c.gravarBooleano("Opcoes", "x", false);
    // gravarBooleano writes false as the text "0".
    QCOMPARE(c.ler("Opcoes", "x"), QString("0"));
}

void TstPlataforma::temporizadorReligadoNaoReinicia()
{
    Temporizador t(200);
    QElapsedTimer relogio;
    QElapsedTimer primeiro;
    int tiques = 0;
    qint64 momento = -1;
    // Only the first tick sets momento, so later ticks cannot move the reading.
    connect(&t, &Temporizador::Timer, this, [&] {
        if (tiques++ == 0)
            momento = relogio.elapsed();
    });
    relogio.start();
    t.setEnabled(true);
    QTest::qWait(120);
    t.setEnabled(true); // must not push the first tick back to 320 ms
    QTRY_VERIFY_WITH_TIMEOUT(tiques > 0, 2000);
    // A first tick near 200 ms passes, while a restart at the second setEnabled would put it at
    // about 320 ms, over the 300 ms bound.
    QVERIFY2(momento < 300, qPrintable(QString::number(momento)));
    t.setEnabled(false);
    QVERIFY(!t.isEnabled());
}

void TstPlataforma::localizarSemCaixa()
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("extra");
    // The file on disk has a lowercase folder and an uppercase extension, while the name searched
    // for has other casing and a backslash.
    QFile f(dir.filePath("extra/chat.EXE"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    const QString achado = marapa::plataforma::localizarSemCaixa(dir.path(), "Extra\\Chat.exe");
    // The result is the path as spelled on disk, not as asked.
    QCOMPARE(achado, dir.filePath("extra/chat.EXE"));
    QVERIFY(marapa::plataforma::localizarSemCaixa(dir.path(), "Extra/nada.exe").isEmpty());
    // A missing file and a name that climbs out of the base folder both give an empty string.
    QVERIFY(marapa::plataforma::localizarSemCaixa(dir.path(), "../x").isEmpty());
}

void TstPlataforma::componenteSimples_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<bool>("simples");
    QTest::newRow("plain") << "joao.foto" << true;
    QTest::newRow("nbsp") << QString("a%1b").arg(QChar(160)) << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("dot") << "." << false;
    QTest::newRow("dotdot") << ".." << false;
    QTest::newRow("slash") << "a/b" << false;
    QTest::newRow("backslash") << "a\\b" << false;
    QTest::newRow("control") << QString("a\nb") << false;
    // Only the exact names "." and ".." are refused, so leading dots inside a longer name are
    // accepted.
    QTest::newRow("dots inside") << "..a" << true;
    QTest::newRow("delete") << QString("a\x7f") << false;
    // The undefined bytes of the protocol's code page keep their own code when decoded.
    for (const char16_t byte : {0x81, 0x8D, 0x8F, 0x90, 0x9D})
        QTest::addRow("byte 0x%X", unsigned(byte)) << QString("a%1b").arg(QChar(byte)) << false;
    QTest::newRow("euro sign of byte 0x80") << QString("a%1.foto").arg(QChar(0x20AC)) << true;
}

void TstPlataforma::componenteSimples()
{
    QFETCH(QString, nome);
    QFETCH(bool, simples);
    QCOMPARE(marapa::plataforma::componenteSimples(nome), simples);
}

void TstPlataforma::numerosDeErro()
{
    QCOMPARE(Soquete::numeroDoErro(QAbstractSocket::SocketAddressNotAvailableError), 10049);
    QCOMPARE(Soquete::numeroDoErro(QAbstractSocket::NetworkError), 10051);
    QCOMPARE(Soquete::numeroDoErro(QAbstractSocket::HostNotFoundError), 11001);
    Soquete s;
    // A socket that has never connected reports state 0.
    QCOMPARE(s.State(), 0);
}

QTEST_GUILESS_MAIN(TstPlataforma)
#include "tst_plataforma.moc"
