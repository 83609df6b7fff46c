/*
 * Checks the letter-key helpers: how a key number becomes a digit key, whether a key fits a text,
 * and that a randomly chosen key both fits and survives a round trip through CodificarLetras and
 * DecodificarLetras. Seeded generators keep the chosen keys the same on every run.
 */
#include "ciphers/chaveletras.h"
#include "ciphers/letras.h"

#include <QRandomGenerator>
#include <QtTest>

using namespace marapa::cifras;

class TstChaveLetras : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void chaveDoNumero_data();
    void chaveDoNumero();
    void chaveServe_data();
    void chaveServe();
    void escolhaEvitaOsDigitosDoTexto();
    void textoForaDoCodigoNaoTemChave();
};

void TstChaveLetras::chaveDoNumero_data()
{
    // Every expected key is the number times 13, written in decimal: 7 gives 91 and 400000000
    // gives 5200000000.
    QTest::addColumn<qint64>("numero");
    QTest::addColumn<QString>("chave");
    QTest::newRow("one") << 1LL << "13";
    QTest::newRow("seven") << 7LL << "91";
    QTest::newRow("largest drawn") << NumeroChaveMaximo << "1299999987";
    // The product is taken in 64 bits: no wrap past 32 bits.
    QTest::newRow("past 32 bits") << 400000000LL << "5200000000";
}

void TstChaveLetras::chaveDoNumero()
{
    QFETCH(qint64, numero);
    QFETCH(QString, chave);
    QCOMPARE(ChaveDoNumero(numero), chave);
}

void TstChaveLetras::chaveServe_data()
{
    // The rows read the text in blocks of two characters, paired in turn with the key's digits. A
    // block fails when its second character is its key digit, so "a2b4c1" fails on its third
    // block, where key 13 wraps back to 1. An empty key never fits, and neither does a text with a
    // character outside the code page.
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("chave");
    QTest::addColumn<bool>("serve");
    QTest::newRow("no digit in the text") << QStringLiteral("Qual é a capital?") << "13" << true;
    QTest::newRow("block closes on its key digit") << "x1"
                                                   << "13" << false;
    QTest::newRow("same digit, other key") << "x1"
                                           << "26" << true;
    QTest::newRow("block opens on its key digit") << "1x"
                                                  << "13" << true;
    QTest::newRow("second block closes on the second key digit") << "a1b3"
                                                                 << "13" << false;
    QTest::newRow("key cycles back to its first digit") << "a2b4c1"
                                                        << "13" << false;
    QTest::newRow("odd length keeps its padding blank") << "abc"
                                                        << "13" << true;
    QTest::newRow("empty text") << ""
                                << "13" << true;
    QTest::newRow("empty key") << "abc"
                               << "" << false;
    QTest::newRow("outside the code page") << QStringLiteral("日本") << "13" << false;
}

void TstChaveLetras::chaveServe()
{
    QFETCH(QString, texto);
    QFETCH(QString, chave);
    QFETCH(bool, serve);
    QCOMPARE(ChaveServe(texto, chave), serve);
}

void TstChaveLetras::escolhaEvitaOsDigitosDoTexto()
{
    // Every block closes on a digit, each digit many times: most keys fail somewhere.
    QString texto;
    // Sixty blocks of a letter followed by (i * 7) % 10, so block 3 is "d1". Adding "ção" makes
    // the total length 123, which is odd.
    for (int i = 0; i < 60; ++i)
        texto += QLatin1Char('a' + i % 26) + QString::number((i * 7) % 10);
    texto += QStringLiteral("ção");
    // A fixed seed makes the twenty draws repeatable.
    QRandomGenerator gerador(2024);
    for (int rodada = 0; rodada < 20; ++rodada) {
        const auto numero = EscolherNumeroChave(texto, gerador);
        QVERIFY(numero);
        QVERIFY(*numero >= 1 && *numero <= NumeroChaveMaximo);
        const QString chave = ChaveDoNumero(*numero);
        const auto letras = CodificarLetras(texto, chave);
        QVERIFY(letras);
        // The odd length is padded with a blank, so decoding returns the text with a trailing
        // space.
        QCOMPARE(DecodificarLetras(*letras, chave), std::optional<QString>(texto + ' '));
    }
}

void TstChaveLetras::textoForaDoCodigoNaoTemChave()
{
    QRandomGenerator gerador(7);
    // A text with a character the code page lacks has no key at all, so the choice returns
    // nullopt.
    QCOMPARE(EscolherNumeroChave(QStringLiteral("Ω"), gerador), std::nullopt);
}

QTEST_GUILESS_MAIN(TstChaveLetras)
#include "tst_chaveletras.moc"
