/*
 * Checks the letter cipher through Qt Test data-driven slots: the modular power behind it, a round
 * trip of every possible block, fixed encodings, refused inputs and the part the key plays. Each
 * `_data` slot fills a table that Qt Test feeds row by row, through QFETCH, to the slot of the
 * same name. The power is checked through both RSA entry points, which take the same numbers in
 * different argument orders and must agree, with -1 standing for a refused input. Text reaches the
 * cipher as a QString and is compared as bytes through the protocol's codificar and decodificar.
 */
#include "ciphers/letras.h"
#include "ciphers/parametrosletras.h"
#include "ciphers/rsa.h"
#include "core/protocolo/codificacao.h"

#include <QtTest>

using namespace marapa::cifras;

class TstLetras : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void potencia_data();
    void potencia();
    void todosOsBlocosDaPotencia();
    void todosOsBlocosDeLetras();
    void vetoresConhecidos_data();
    void vetoresConhecidos();
    void chaveCicla();
    void letrasInvalidas_data();
    void letrasInvalidas();
    void chaveVaziaEErro();
};

// Rows expecting -1 are inputs the power refuses: a zero modulus, a modulus above
// RSA::ModuloMaximo and a negative exponent. The other rows check that results land in [0,
// modulo): -5 cubed is -125, and -125 + 18 * 7 = 1; ModuloLetras + 2 reduces to 2, so its cube
// gives 8.
void TstLetras::potencia_data()
{
    QTest::addColumn<qint64>("base");
    QTest::addColumn<qint64>("expoente");
    QTest::addColumn<qint64>("modulo");
    QTest::addColumn<qint64>("esperado");
    QTest::newRow("decoding exponent")
        << 12345LL << ExpoenteDecodificarLetras << ModuloLetras << 65476LL;
    QTest::newRow("largest block") << 65535LL << ExpoenteCodificarLetras << ModuloLetras << 36163LL;
    QTest::newRow("small") << 2LL << 3LL << ModuloLetras << 8LL;
    QTest::newRow("negative base") << -5LL << 3LL << 7LL << 1LL;
    QTest::newRow("base above modulus") << ModuloLetras + 2 << 3LL << ModuloLetras << 8LL;
    // 0 to the power 0 is taken as 1, yet with modulus 1 every result reduces to 0, even with
    // exponent 0.
    QTest::newRow("exponent 0") << 0LL << 0LL << 7LL << 1LL;
    QTest::newRow("modulus 1") << 5LL << 0LL << 1LL << 0LL;
    QTest::newRow("largest modulus")
        << 123456789LL << 987654321LL << RSA::ModuloMaximo << 2722213508LL;
    // ModuloMaximo - 1 is -1 modulo ModuloMaximo, and -1 to the odd power 12345 is -1 again, so
    // the result equals the base.
    QTest::newRow("largest modulus, base −1")
        << RSA::ModuloMaximo - 1 << 12345LL << RSA::ModuloMaximo << RSA::ModuloMaximo - 1;
    QTest::newRow("modulus 0 refused") << 5LL << 3LL << 0LL << -1LL;
    QTest::newRow("modulus too large refused") << 5LL << 3LL << RSA::ModuloMaximo + 1 << -1LL;
    QTest::newRow("negative exponent refused") << 5LL << -1LL << 7LL << -1LL;
}

void TstLetras::potencia()
{
    QFETCH(qint64, base);
    QFETCH(qint64, expoente);
    QFETCH(qint64, modulo);
    QFETCH(qint64, esperado);
    QCOMPARE(RSA::PotenciaModular(base, expoente, modulo), esperado);
    // PotenciaModularMEB takes modulus, exponent and base in that order; both calls must return
    // the same value, -1 included.
    QCOMPARE(RSA::PotenciaModularMEB(modulo, expoente, base), esperado);
}

// Each 16-bit block from 0 to 65535, raised to the encoding exponent, must fall in [0,
// ModuloLetras) and come back unchanged under the decoding exponent, so the two exponents invert
// each other over the whole block range.
void TstLetras::todosOsBlocosDaPotencia()
{
    for (qint64 x = 0; x < 65536; ++x) {
        const qint64 c = RSA::PotenciaModular(x, ExpoenteCodificarLetras, ModuloLetras);
        QVERIFY(c >= 0 && c < ModuloLetras);
        QCOMPARE(RSA::PotenciaModular(c, ExpoenteDecodificarLetras, ModuloLetras), x);
    }
}

void TstLetras::todosOsBlocosDeLetras()
{
    // Every pair of bytes as a two-character text; the key byte makes the second character
    // vanish when it equals it, and the whole block when both do.
    const char chave = 'k';
    const QString textoChave{QLatin1Char(chave)};
    for (int t1 = 0; t1 < 256; ++t1) {
        for (int t2 = 0; t2 < 256; ++t2) {
            QByteArray bloco;
            bloco.append(static_cast<char>(t1)).append(static_cast<char>(t2));
            // decodificar turns the two bytes into text first, so the cipher sees the characters
            // the protocol would deliver; any two-character text must encode to exactly six
            // letters.
            const auto letras = CodificarLetras(marapa::protocolo::decodificar(bloco), textoChave);
            QVERIFY(letras);
            QCOMPARE(letras->size(), 6);
            const auto texto = DecodificarLetras(*letras, textoChave);
            QVERIFY(texto);
            QByteArray esperado = bloco;
            if (t2 == chave)
                esperado.chop(t1 == chave ? 2 : 1);
            // The decoded text goes back through codificar so the comparison is made on bytes,
            // against the pair the loop started from.
            QCOMPARE(marapa::protocolo::codificar(*texto), esperado);
        }
    }
}

// An odd-length text decodes with a blank appended, the padding of its last pair: "abc" comes back
// as "abc ".
void TstLetras::vetoresConhecidos_data()
{
    // Encodings computed independently of this code.
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("chave");
    QTest::addColumn<QString>("letras");
    QTest::addColumn<QString>("decodificado");
    QTest::newRow("three characters give twelve letters") << "abc"
                                                          << "k"
                                                          << "ebobaaspicaa"
                                                          << "abc ";
    QTest::newRow("accents, five-character key")
        << QStringLiteral("Olá, mundo!") << "chave"
        << "fhnbaakdpaaafricaayjraaazumaaaylkcaa" << QStringLiteral("Olá, mundo! ");
    QTest::newRow("code-page bytes 0x80, 0x81 and 0x9D")
        << QStringLiteral("€\u0081") << QStringLiteral("\u009d") << "dwabaa"
        << QStringLiteral("€\u0081");
    // With key "b", the 'b' of "abcd" is the second character of the first pair, so it is dropped
    // and the decoding is "acd".
    QTest::newRow("second character equal to the key vanishes") << "abcd"
                                                                << "b"
                                                                << ""
                                                                << "acd";
    // The blank that pads "abc" to four characters equals the key " ", so it vanishes and the
    // decoding equals the text.
    QTest::newRow("padding blank equal to the key vanishes") << "abc"
                                                             << " "
                                                             << ""
                                                             << "abc";
    QTest::newRow("empty") << ""
                           << "k"
                           << ""
                           << "";
}

void TstLetras::vetoresConhecidos()
{
    QFETCH(QString, texto);
    QFETCH(QString, chave);
    QFETCH(QString, letras);
    QFETCH(QString, decodificado);
    const auto codificado = CodificarLetras(texto, chave);
    QVERIFY(codificado);
    // Six letters per pair of characters, an odd tail counted as a pair: "abc" gives (3 + 1) / 2 *
    // 6 = 12 and "Olá, mundo!" gives (11 + 1) / 2 * 6 = 36.
    QCOMPARE(codificado->size(), (texto.size() + 1) / 2 * 6);
    // An empty letras column leaves the encoding itself unchecked, only its length and what it
    // decodes to; the empty-text row still compares, since its encoding must be empty.
    if (!letras.isEmpty() || texto.isEmpty())
        QCOMPARE(*codificado, letras);
    QCOMPARE(DecodificarLetras(*codificado, chave), std::optional<QString>(decodificado));
}

void TstLetras::chaveCicla()
{
    // A key of control characters never meets the text, so only the padding blank is added.
    QString texto;
    // 501 letters plus four accented or code-page characters make 505, an odd count, hence the
    // blank at the end of the decoding.
    for (int i = 0; i < 501; ++i)
        texto.append(QChar(u'a' + i % 26));
    texto += QStringLiteral("çãé€");
    const QString chave = QStringLiteral("\u0001\u0002\u0003\u0004\u0005");
    const auto letras = CodificarLetras(texto, chave);
    QVERIFY(letras);
    QCOMPARE(DecodificarLetras(*letras, chave), std::optional<QString>(texto + ' '));
    // A key that agrees only on its first two characters must not give the text back, so
    // characters of the key past the second affect the result.
    QVERIFY(DecodificarLetras(*letras, QStringLiteral("\u0001\u0002")) !=
            std::optional<QString>(texto + ' '));
}

// Decoding must return nullopt for letters whose count is not a multiple of six or that hold
// anything outside 'a' to 'z'.
void TstLetras::letrasInvalidas_data()
{
    QTest::addColumn<QString>("letras");
    QTest::newRow("short group") << "abcde";
    QTest::newRow("short last group") << "ebobaaspica";
    QTest::newRow("one letter past a whole group") << "ebobaasp";
    QTest::newRow("capital letter") << "ebobaaspicaA";
    QTest::newRow("character below a") << "ebobaa`spica";
    QTest::newRow("character above z") << "ebobaaspica{";
    QTest::newRow("blank") << "ebob aspicaa";
    QTest::newRow("accented letter") << QStringLiteral("ebobaaspicaé");
}

void TstLetras::letrasInvalidas()
{
    QFETCH(QString, letras);
    QCOMPARE(DecodificarLetras(letras, QStringLiteral("k")), std::nullopt);
}

// An empty key is refused in both directions, even for letters that decode under the key "k".
void TstLetras::chaveVaziaEErro()
{
    QCOMPARE(CodificarLetras(QStringLiteral("abc"), QString()), std::nullopt);
    QCOMPARE(DecodificarLetras(QStringLiteral("ebobaaspicaa"), QString()), std::nullopt);
}

QTEST_GUILESS_MAIN(TstLetras)
#include "tst_letras.moc"
