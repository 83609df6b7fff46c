/*
 * Drives TabelaCompartilhamento through a small step language and through direct calls. executar
 * parses each step into an operation word and '|'-separated arguments, calls the matching table
 * method, and collects what chega, banir and ler return. roteiro compares that list with each data
 * row's expectation. The two remaining tests push the pending queue, the entry count and the
 * per-entry token list past their constants.
 */
#include "extension/tabelacompartilhamento.h"

#include <QtTest>

using marapa::extensao::TabelaCompartilhamento;

/// The sharing table driven by a small script: each step is one operation, and each row
/// compares what every `ler` returned ("<nenhuma>" for a name without an entry).
class TstTabelaCompartilhamento : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void roteiro_data();
    void roteiro();
    void filaPerdeOsMaisAntigos();
    void limitesDeEntradasEComandos();
};

namespace {

/// Runs "op arg1|arg2" steps; returns what the `ler` steps gave, and the `entregar` results.
QStringList executar(TabelaCompartilhamento &t, const QStringList &passos)
{
    QStringList saida;
    for (const QString &passo : passos) {
        const QString op = passo.section(QLatin1Char(' '), 0, 0);
        // For "assinar chat|zz" this gives op "assinar" and arguments ["chat", "zz"]. For "chega
        // zz 1 2" it gives one argument, "zz 1 2", since only '|' separates arguments. A missing
        // argument reads as an empty string.
        const QStringList a = passo.section(QLatin1Char(' '), 1).split(QLatin1Char('|'));
        if (op == QLatin1String("ativar")) {
            t.ativar();
        } else if (op == QLatin1String("assinar")) {
            t.compartilhar(a.value(0), a.value(1));
        } else if (op == QLatin1String("sair")) {
            t.descompartilhar(a.value(0));
        } else if (op == QLatin1String("chega")) {
            const QString linha = a.value(0);
            // The token is the first word of the delivered line, for example "zz" for "zz 1 2".
            const QString token = linha.section(QLatin1Char(' '), 0, 0);
            saida << (t.entregar(token, linha) ? QStringLiteral("entregue")
                                               : QStringLiteral("desconhecida"));
        } else if (op == QLatin1String("avisar")) {
            t.avisarTodos(a.value(0));
        } else if (op == QLatin1String("registrar")) {
            t.registrar(a.value(0));
        } else if (op == QLatin1String("banir")) {
            // The name is sent to the operator entry as the line "_ban <name>".
            saida << (t.entregarOperador(QStringLiteral("_ban ") + a.value(0))
                          ? QStringLiteral("entregue")
                          : QStringLiteral("sem operador"));
        } else if (op == QLatin1String("ler")) {
            const auto linha = t.ler(a.value(0));
            // "<nenhuma>" marks a name with no entry, which differs from an empty string for an
            // entry with nothing waiting.
            saida << (linha ? *linha : QStringLiteral("<nenhuma>"));
        } else {
            // An unknown step aborts the run, so a misspelled step cannot silently drop out of a
            // row.
            qFatal("unknown step %s", qPrintable(passo));
        }
    }
    return saida;
}

} // namespace

void TstTabelaCompartilhamento::roteiro_data()
{
    QTest::addColumn<QStringList>("passos");
    QTest::addColumn<QStringList>("esperado");

    QTest::newRow("inactive: subscriptions ignored, lines stay unknown")
        << QStringList{"assinar chat|zz", "chega zz 1 2", "ler chat"}
        << QStringList{"desconhecida", "<nenhuma>"};
    QTest::newRow("delivered whole, oldest first, then empty text")
        << QStringList{"ativar",   "assinar chat|zz", "chega zz 1 2", "chega zz :três",
                       "ler chat", "ler chat",        "ler chat"}
        << QStringList{"entregue", "entregue", "zz 1 2", "zz :três", ""};
    QTest::newRow("tokens compared exactly")
        << QStringList{"ativar", "assinar chat|zz", "chega ZZ 1", "chega zzz 1", "ler chat"}
        << QStringList{"desconhecida", "desconhecida", ""};
    // "chega zz 1" goes to a, added first, so b reads "" and a reads "zz 1". After a leaves, "zz
    // 2" reaches b, and a no longer has an entry.
    QTest::newRow("first subscriber in table order wins, the second after it leaves")
        << QStringList{"ativar",     "assinar a|zz", "assinar b|xx", "assinar b|zz",
                       "chega zz 1", "ler b",        "ler a",        "sair a",
                       "chega zz 2", "ler b",        "ler a"}
        << QStringList{"entregue", "", "zz 1", "entregue", "zz 2", "<nenhuma>"};
    QTest::newRow("second token of an entry")
        << QStringList{"ativar", "assinar a|xx", "assinar a|zz", "chega zz 9", "ler a"}
        << QStringList{"entregue", "zz 9"};
    QTest::newRow("leaving drops pending lines; unknown name changes nothing")
        << QStringList{"ativar", "assinar a|zz", "chega zz 1", "sair nada",
                       "sair a", "assinar a|yy", "ler a"}
        << QStringList{"entregue", ""};
    // Entry a reads its line, then "desconectar", then "registrar". Entry b, which received no
    // line, reads only the two notices.
    QTest::newRow("notices reach every entry after what waits, subscribed or not")
        << QStringList{"ativar",
                       "assinar a|zz",
                       "assinar b|yy",
                       "chega zz 1",
                       "avisar desconectar",
                       "registrar ana",
                       "ler a",
                       "ler a",
                       "ler a",
                       "ler b",
                       "ler b"}
        << QStringList{"entregue", "zz 1", "desconectar", "registrar", "desconectar", "registrar"};
    // Before activation nothing is delivered. Delivery finds "OPERADOR" whatever its letter case,
    // but ler matches the name exactly, so "Operador" has no entry.
    QTest::newRow("operator entry found in any letter case")
        << QStringList{"banir ze", "ativar",       "assinar OPERADOR|op",
                       "banir zé", "ler OPERADOR", "ler Operador"}
        << QStringList{"sem operador", "entregue", "_ban zé", "<nenhuma>"};
}

void TstTabelaCompartilhamento::roteiro()
{
    QFETCH(QStringList, passos);
    QFETCH(QStringList, esperado);
    TabelaCompartilhamento t;
    QCOMPARE(executar(t, passos), esperado);
}

void TstTabelaCompartilhamento::filaPerdeOsMaisAntigos()
{
    TabelaCompartilhamento t;
    t.ativar();
    QVERIFY(t.compartilhar("a", "zz"));
    // Five lines beyond the limit push out the five oldest, so the first read gives "zz 5". That
    // read frees one place, which the notice then fills, bringing the count back to the limit.
    const int total = TabelaCompartilhamento::kMaximoPendentes + 5;
    for (int i = 0; i < total; ++i)
        QVERIFY(t.entregar("zz", QStringLiteral("zz %1").arg(i)));
    QCOMPARE(t.pendentes("a"), TabelaCompartilhamento::kMaximoPendentes);
    QCOMPARE(t.ler("a"), std::optional<QString>(QStringLiteral("zz 5")));
    t.avisarTodos("desconectar");
    QCOMPARE(t.pendentes("a"), TabelaCompartilhamento::kMaximoPendentes);
}

void TstTabelaCompartilhamento::limitesDeEntradasEComandos()
{
    TabelaCompartilhamento t;
    t.ativar();
    // Each entry also subscribes to zz; once the limit is reached, a new name is refused.
    for (int i = 0; i < TabelaCompartilhamento::kMaximoEntradas; ++i)
        QVERIFY(t.compartilhar(QString::number(i), "zz"));
    QVERIFY(!t.compartilhar("mais um", "zz"));
    QCOMPARE(t.entradas(), TabelaCompartilhamento::kMaximoEntradas);
    // A known entry still takes tokens; a repeated token does not grow the list.
    QVERIFY(t.compartilhar("0", "yy"));
    QVERIFY(t.compartilhar("0", "yy"));
    // Entry "1" already holds zz, so adding t1 through t(limit-1) fills its list. Repeating zz is
    // still accepted, but a new token is refused.
    for (int i = 1; i < TabelaCompartilhamento::kMaximoComandos; ++i)
        QVERIFY(t.compartilhar("1", QStringLiteral("t%1").arg(i)));
    QVERIFY(t.compartilhar("1", "zz"));
    QVERIFY(!t.compartilhar("1", "um a mais"));
    // Leaving frees a place.
    t.descompartilhar("5");
    QVERIFY(t.compartilhar("mais um", "zz"));
}

QTEST_GUILESS_MAIN(TstTabelaCompartilhamento)
#include "tst_tabelacompartilhamento.moc"
