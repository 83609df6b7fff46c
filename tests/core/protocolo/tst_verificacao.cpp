/*
 * Tests for the check tokens that MontarVerificacao builds, ConferirVerificacao accepts and
 * ValorVerificacao derives from a move's fields, and for the chess and checkers move lines that
 * carry them. Each randomized case seeds its own QRandomGenerator, so a failure repeats with the
 * same seed. The line tests split the built line with Argumentos and recompute the value from the
 * parsed fields, so a line passes only when its token in argument 2 agrees with the fields around
 * it. Other cases feed altered fields, malformed tokens and extreme inputs, which must be refused
 * or kept in range.
 */
#include "core/protocolo/argumentos.h"
#include "core/protocolo/numeros.h"
#include "core/protocolo/verificacao.h"

#include <QtTest>

using namespace marapa::protocolo;

class TstVerificacao : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fichasBemFormadasEmMuitasSementes();
    void linhaDeXadrezSeparaNosArgumentos_data();
    void linhaDeXadrezSeparaNosArgumentos();
    void linhaDeDamasSeparaNosArgumentos();
    void campoAlteradoNaoConfere_data();
    void campoAlteradoNaoConfere();
    void fichaMalFormadaRecusada_data();
    void fichaMalFormadaRecusada();
    void valorForaDoAlcance();
};

void TstVerificacao::fichasBemFormadasEmMuitasSementes()
{
    // Counts ':' characters across all tokens, to prove later that the sweep really produced some.
    int doisPontosInternos = 0;
    for (quint32 semente = 1; semente <= 3000; ++semente) {
        QRandomGenerator gerador(semente);
        // The fields vary with the seed; for seed 1 the call is ValorVerificacao(1, 13, 1, 7, 1,
        // 1).
        const int valor = ValorVerificacao(semente % 40, semente * 13 % 9000, semente % 79,
                                           (semente * 7) % 79, semente % 4, semente % 5);
        QVERIFY(valor >= verificacao::Base && valor < verificacao::Base + verificacao::Modulo);
        const QString ficha = MontarVerificacao(valor, &gerador);
        QVERIFY2(!ficha.isEmpty(), qPrintable(QString::number(valor)));
        // A leading ':' would make Argumentos take the token and the rest of the line as one
        // argument, so a token may hold ':' only after its first character.
        QVERIFY2(ficha.front() != QLatin1Char(':'), qPrintable(ficha));
        int soma = 0;
        for (QChar c : ficha) {
            // Codes 33 to 126 are printable and never a blank, so the token stays one argument.
            QVERIFY2(c.unicode() >= 33 && c.unicode() <= 126, qPrintable(ficha));
            soma += c.unicode();
        }
        // The token's character codes must add up exactly to the value.
        QCOMPARE(soma, valor);
        QVERIFY(ficha.size() <= verificacao::TamanhoMaximo);
        QVERIFY(ConferirVerificacao(ficha, valor));
        doisPontosInternos += ficha.count(QLatin1Char(':'));
    }
    // The sweep did reach the character whose place matters.
    QVERIFY(doisPontosInternos > 0);
}

void TstVerificacao::linhaDeXadrezSeparaNosArgumentos_data()
{
    QTest::addColumn<qint64>("tempo");
    QTest::addColumn<int>("peca");
    QTest::addColumn<int>("resultado");
    QTest::addColumn<QString>("tempoNaLinha");

    // Columns: time, promotion piece, result flag, and the time text expected in argument 3.
    QTest::newRow("ordinary move") << qint64(57) << 0 << 0 << "57";
    QTest::newRow("promotion to a queen, mate by light") << qint64(3) << 4 << 2 << "3";
    QTest::newRow("no time at all") << qint64(0) << 0 << 1 << "0";
    // A negative time must appear in the line as "0".
    QTest::newRow("negative time is sent as zero") << qint64(-12) << 0 << 0 << "0";
}

void TstVerificacao::linhaDeXadrezSeparaNosArgumentos()
{
    QFETCH(qint64, tempo);
    QFETCH(int, peca);
    QFETCH(int, resultado);
    QFETCH(QString, tempoNaLinha);
    for (quint32 semente = 1; semente <= 300; ++semente) {
        QRandomGenerator gerador(semente);
        const QString linha =
            LinhaLanceXadrez(QStringLiteral("12"), tempo, 15, 35, peca, resultado, &gerador);
        QCOMPARE(tokenDe(linha), QStringLiteral("x!"));
        const Argumentos a(linha);
        // Seven arguments: table, token, time, origin, destination, piece and result.
        QCOMPARE(a.quantidade(), 7);
        QCOMPARE(a[1], QStringLiteral("12"));
        QCOMPARE(a[3], tempoNaLinha);
        QCOMPARE(a[4], QStringLiteral("15"));
        QCOMPARE(a[5], QStringLiteral("35"));
        QCOMPARE(Val(a[6]), qint64(peca));
        QCOMPARE(Val(a[7]), qint64(resultado));
        // ValorVerificacao takes the result before the piece, the reverse of their order in the
        // line.
        const int valor = ValorVerificacao(12, Val(a[3]), 15, 35, resultado, peca);
        QVERIFY2(ConferirVerificacao(a[2], valor), qPrintable(linha));
    }
}

void TstVerificacao::linhaDeDamasSeparaNosArgumentos()
{
    for (quint32 semente = 1; semente <= 300; ++semente) {
        QRandomGenerator gerador(semente);
        const QString linha = LinhaLanceDamas(QStringLiteral("3"), 120, 18, 36, &gerador);
        const Argumentos a(linha);
        QCOMPARE(tokenDe(linha), QStringLiteral("d!"));
        QCOMPARE(a.quantidade(), 5);
        QCOMPARE(a.lista().mid(2), (QStringList{"120", "18", "36"}));
        // The checkers value is built from four fields only.
        QVERIFY(ConferirVerificacao(a[2], ValorVerificacao(3, 120, 18, 36)));
    }
}

void TstVerificacao::campoAlteradoNaoConfere_data()
{
    QTest::addColumn<int>("campo"); // argument number of the x! line
    QTest::addColumn<QString>("novo");

    QTest::newRow("table") << 1 << "13";
    QTest::newRow("time spent") << 3 << "5";
    QTest::newRow("origin") << 4 << "16";
    QTest::newRow("destination") << 5 << "45";
    QTest::newRow("promotion piece") << 6 << "4";
    QTest::newRow("result flag") << 7 << "2";
}

void TstVerificacao::campoAlteradoNaoConfere()
{
    QFETCH(int, campo);
    QFETCH(QString, novo);
    QRandomGenerator gerador(7);
    const Argumentos original(LinhaLanceXadrez(QStringLiteral("12"), 50, 15, 35, 0, 0, &gerador));
    QStringList a = original.lista();
    // lista() is zero-based, so argument number campo sits at index campo - 1.
    a[campo - 1] = novo;
    // Indices 6 and 5 are the result and the piece, in ValorVerificacao's order.
    const int valor =
        ValorVerificacao(Val(a[0]), Val(a[2]), Val(a[3]), Val(a[4]), Val(a[6]), Val(a[5]));
    // The untouched token in index 1 must no longer match any altered field.
    QVERIFY(!ConferirVerificacao(a[1], valor));
}

void TstVerificacao::fichaMalFormadaRecusada_data()
{
    QTest::addColumn<QString>("ficha");
    QTest::addColumn<int>("valor");

    QTest::newRow("empty") << QString() << 0;
    // The sum is right (58 + 504 = 562); only the leading ':' makes it invalid.
    QTest::newRow("colon first") << QStringLiteral(":~~~~") << 58 + 4 * 126;
    QTest::newRow("blank inside") << QStringLiteral("a ~~~") << 97 + 32 + 3 * 126;
    QTest::newRow("control character") << QString(QChar(9)) + QStringLiteral("~~~~") << 9 + 4 * 126;
    QTest::newRow("above the range") << QString(QChar(127)) + QStringLiteral("~~~") << 127 + 378;
    QTest::newRow("wrong sum") << QStringLiteral("a~~~") << 97 + 378 + 1;
    // Every character is in range and the sum matches (40 × 33 = 1320); only the length rejects
    // it.
    QTest::newRow("too long") << QString(40, QLatin1Char('!')) << 40 * 33;
}

void TstVerificacao::fichaMalFormadaRecusada()
{
    QFETCH(QString, ficha);
    QFETCH(int, valor);
    QVERIFY(!ConferirVerificacao(ficha, valor));
}

void TstVerificacao::valorForaDoAlcance()
{
    // No printable character is below 33, so 32 cannot be written.
    QCOMPARE(MontarVerificacao(32), QString());
    QCOMPARE(MontarVerificacao(58), QString()); // only ':' alone would add up to it
    QCOMPARE(MontarVerificacao(59), QStringLiteral(";"));
    // Values read from any line stay in range, without overflow.
    const int valor = ValorVerificacao(-1, std::numeric_limits<qint64>::min(),
                                       std::numeric_limits<qint64>::max(), -79, -3, 9);
    // Even negative and extreme fields give a value inside [Base, Base + Modulo).
    QVERIFY(valor >= verificacao::Base && valor < verificacao::Base + verificacao::Modulo);
}

QTEST_APPLESS_MAIN(TstVerificacao)
#include "tst_verificacao.moc"
