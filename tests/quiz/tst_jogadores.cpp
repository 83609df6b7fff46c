/*
 * Tests ModeloJogadores, the ordered list of players behind a quiz room's bar, and the
 * BarraJogadores widget built on it. executar applies a short script of adds, removals, right
 * answers and away marks to a fresh model, and retrato prints its rows in order. That way each
 * _data row compares a whole bar at once. Rows are 1-based, a watcher is added with -1 points, and
 * contagem leaves watchers out. The last slot uses the widget to check its scroll bar and the
 * on-screen top of each row.
 */
#include "quiz/barrajogadores.h"
#include "quiz/modelojogadores.h"

#include <QScrollBar>
#include <QtTest>

using namespace marapa::quiz;

/// The players bar: order by points, watchers, removals, right answers moving whole rows,
/// stars following their player.
class TstJogadores : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void linhas_data();
    void linhas();
    void estrelas_data();
    void estrelas();
    void barraRolaQuandoTransborda();

private:
    /// Runs "+nick pts" (add), "-nick" (remove), "p nick n" (right answer worth n),
    /// "a nick" (away).
    static void executar(ModeloJogadores &m, const QStringList &roteiro);
    /// Rows as "nick pts", with " i" for italics and " -" for hidden points.
    static QStringList retrato(const ModeloJogadores &m);
};

void TstJogadores::executar(ModeloJogadores &m, const QStringList &roteiro)
{
    for (const QString &passo : roteiro) {
        // mid(1) drops the leading sign of "+" and "-" steps. For "p " and "a " steps it would
        // leave an empty first field, so those branches split or slice the whole step themselves.
        const QStringList p = passo.mid(1).split(' ');
        if (passo.startsWith('+'))
            m.MaisJogador(p.at(0), p.at(1).toLongLong());
        else if (passo.startsWith('-'))
            m.MenosJogador(p.at(0));
        else if (passo.startsWith("p "))
            m.Ponto(passo.split(' ').at(1), passo.split(' ').at(2).toLongLong());
        else if (passo.startsWith("a "))
            m.marcarAusente(passo.mid(2), true);
    }
}

QStringList TstJogadores::retrato(const ModeloJogadores &m)
{
    QStringList linhas;
    for (int n = 1; n <= m.nJogadores(); ++n) {
        const LinhaJogador &l = m.linha(n);
        QString texto = l.apelido + ' ' + QString::number(l.pontos);
        if (l.italico)
            texto += " i";
        if (!l.pontosVisiveis)
            texto += " -";
        linhas << texto;
    }
    return linhas;
}

void TstJogadores::linhas_data()
{
    QTest::addColumn<QStringList>("roteiro");
    QTest::addColumn<QStringList>("esperado");
    QTest::addColumn<int>("contagem");

    // Equal points keep the earlier arrival above, so ana stays over caio at 10. A player with 0
    // points still counts.
    QTest::newRow("descending, the later of equals below")
        << QStringList{"+ana 10", "+bia 30", "+caio 10", "+davi 0"}
        << QStringList{"bia 30", "ana 10", "caio 10", "davi 0"} << 4;
    // A watcher's -1 shows with hidden points and is left out of the count of 1.
    QTest::newRow("a watcher has no points and does not count")
        << QStringList{"+ana 5", "+vigia -1"} << QStringList{"ana 5", "vigia -1 -"} << 1;
    QTest::newRow("unknown removal changes nothing")
        << QStringList{"+ana 5", "+bia 3", "-zé"} << QStringList{"ana 5", "bia 3"} << 2;
    QTest::newRow("removing a watcher keeps the count right")
        << QStringList{"+ana 5", "+vigia -1", "-vigia"} << QStringList{"ana 5"} << 1;
    // Adding bia again replaces her 3 with 9 and re-sorts her above ana's 5, keeping the away
    // italics.
    QTest::newRow("a repeated add updates the row and keeps its italics")
        << QStringList{"+ana 5", "+bia 3", "a bia", "+bia 9"} << QStringList{"bia 9 i", "ana 5"}
        << 2;
    // caio's 15 + 10 = 25 passes bia's 20 but not ana's 30, and his italics go with the row.
    QTest::newRow("a right answer moves the whole row, italics included")
        << QStringList{"+ana 30", "+bia 20", "+caio 15", "a caio", "p caio 10"}
        << QStringList{"ana 30", "caio 25 i", "bia 20"} << 3;
    // caio's 15 + 20 = 35 passes every other row to the top.
    QTest::newRow("a right answer past every row with fewer points")
        << QStringList{"+ana 30", "+bia 20", "+caio 15", "p caio 20"}
        << QStringList{"caio 35", "ana 30", "bia 20"} << 3;
    // bia's 10 + 10 = 20 equals ana's 20, and bia stays below.
    QTest::newRow("equal after a right answer stays below")
        << QStringList{"+ana 20", "+bia 10", "p bia 10"} << QStringList{"ana 20", "bia 20"} << 2;
    QTest::newRow("a right answer for an unknown player changes nothing")
        << QStringList{"+ana 20", "p zé 10"} << QStringList{"ana 20"} << 1;
}

void TstJogadores::linhas()
{
    QFETCH(QStringList, roteiro);
    QFETCH(QStringList, esperado);
    QFETCH(int, contagem);
    ModeloJogadores m;
    executar(m, roteiro);
    QCOMPARE(retrato(m), esperado);
    QCOMPARE(m.contagem(), contagem);
}

void TstJogadores::estrelas_data()
{
    QTest::addColumn<QStringList>("chamadas"); // "argument position"
    QTest::addColumn<QStringList>("esperado"); // visible slots as "slot:nick"

    // "=" sets slot position - 1, and "+" inserts there and shifts the later stars up one slot.
    QTest::newRow("placed in its slot")
        << QStringList{"=bia 1", "=caio 3"} << QStringList{"0:bia", "2:caio"};
    QTest::newRow("plus shifts the later slots up")
        << QStringList{"=bia 1", "+caio 1"} << QStringList{"0:caio", "1:bia"};
    QTest::newRow("plus at 10 and above hides slot 10")
        << QStringList{"=bia 10", "+caio 12"} << QStringList{};
    // Positions 0, -3 and 11 are ignored, and only caio's position 2 lands, in slot 1.
    QTest::newRow("positions out of range change nothing")
        << QStringList{"=bia 0", "=bia -3", "=bia 11", "=caio 2"} << QStringList{"1:caio"};
    QTest::newRow("a nickname not in the bar gets no star")
        << QStringList{"=zé 1"} << QStringList{};
}

void TstJogadores::estrelas()
{
    QFETCH(QStringList, chamadas);
    QFETCH(QStringList, esperado);
    ModeloJogadores m;
    executar(m, {"+ana 30", "+bia 20", "+caio 10"});
    for (const QString &c : chamadas)
        m.Estrelar(ModeloJogadores::Prata, c.section(' ', 0, 0), c.section(' ', 1).toInt(), 50);
    QStringList visiveis;
    for (int s = 0; s < ModeloJogadores::kEstrelas; ++s) {
        const Estrela &e = m.estrelas(ModeloJogadores::Prata).at(s);
        if (e.visivel)
            visiveis << QString::number(s) + ':' + e.Tag;
    }
    QCOMPARE(visiveis, esperado);
    QVERIFY(std::none_of(m.estrelas(ModeloJogadores::Dourada).begin(),
                         m.estrelas(ModeloJogadores::Dourada).end(),
                         [](const Estrela &e) { return e.visivel; }));
}

void TstJogadores::barraRolaQuandoTransborda()
{
    BarraJogadores barra;
    // At 153 by 200 one row fits with no scroll bar. After 21 rows it shows, with maximum 21.
    barra.resize(153, 200);
    barra.show();
    barra.MaisJogador("ana", 5);
    QVERIFY(!barra.ni_vs()->isVisible());
    for (int i = 0; i < 20; ++i)
        barra.MaisJogador(QStringLiteral("j%1").arg(i), i);
    QVERIFY(barra.ni_vs()->isVisible());
    QCOMPARE(barra.ni_vs()->maximum(), 21);
    // A star follows its player's row when a right answer moves it; scrolled away, it hides.
    barra.Estrelar(ModeloJogadores::Dourada, "=ana", 1);
    // ana's 5 + 100 = 105 tops j19's 19, so her row, with its golden star, moves to index 1.
    barra.Ponto("ana", 100);
    QCOMPARE(barra.modelo().indice("ana"), 1);
    QVERIFY(barra.topoDaLinha(1) > BarraJogadores::kTopoCabecalho);
    // Scrolling one row puts row 1 out of view, so topoDaLinha gives -1 while row 2 still has a
    // top.
    barra.ni_vs()->setValue(1);
    QCOMPARE(barra.topoDaLinha(1), -1);
    QVERIFY(barra.topoDaLinha(2) >= 0);
    // Everyone leaves: the bar fits again and hides its scroll bar once back at the top.
    barra.ni_vs()->setValue(0);
    for (int i = 0; i < 20; ++i)
        barra.MenosJogador(QStringLiteral("j%1").arg(i));
    QVERIFY(!barra.ni_vs()->isVisible());
    QVERIFY(!barra.modelo().estrelas(ModeloJogadores::Dourada).at(0).Tag.isEmpty());
}

QTEST_MAIN(TstJogadores)
#include "tst_jogadores.moc"
