/*
 * Drives the arena frame of a quiz room by feeding server lines to a fresh SalaQuiz fixture in
 * each slot, then reads the frame's labels, timer and position rows back through its accessors. A
 * "qa" line announces a heat, "qap" fills one position with a nickname and points, and "qaf" ends
 * the arena. The frame stays on screen after "qaf" until a click closes it, and that close is what
 * clears the rows. posicoes and finalizar are data-driven, and each row of their _data slots is
 * run against a new room.
 */
#include "mainwindow/capturas.h"
#include "platform/temporizador.h"
#include "quiz/quadroarena.h"
#include "salaquiz.h"

#include <QLabel>

using namespace marapa;
using teste::SalaQuiz;

/// The arena frame of a quiz room: heats, the five positions, the end of the arena.
class TstArena : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void anunciaEFecha();
    void posicoes_data();
    void posicoes();
    void finalizar_data();
    void finalizar();
};

void TstArena::anunciaEFecha()
{
    SalaQuiz s;
    quiz::QuadroArena *arena = s.sala->frm_Arena();
    QVERIFY(!arena->isVisible());
    // "qa 1 3 15 30" yields the heat label "3ª de 15" and the prize label "30 pontos".
    s.tratar("qa 1 3 15 30");
    QVERIFY(arena->isVisible());
    QCOMPARE(arena->lbl_Rodada()->text(), QString("3ª de 15"));
    QCOMPARE(arena->lbl_Premiacao()->text(), QString("30 pontos"));
    // The close timer must already be running with 15000 ms right after the announcement.
    QCOMPARE(arena->tmr_Fechar_QArena()->interval(), 15000);
    QVERIFY(arena->tmr_Fechar_QArena()->isEnabled());
    // Centred in the chat.
    QCOMPARE(arena->geometry().center().x(), s.sala->area()->rect().center().x());
    // Three positions are filled only so the saved screenshot shows a populated frame.
    for (const char *linha : {"qap 1 1 ana 40", "qap 1 2 bia 30", "qap 1 3 caio 20"})
        s.tratar(linha);
    teste::salvarCaptura(*s.sala, "arena.png");

    // The end of the arena: the next close clears the rows, the next heat starts empty.
    s.tratar("qap 1 1 ana 4");
    s.tratar("qaf 1 -");
    QVERIFY(arena->isVisible());
    // A click closes the frame, and only that close hides it, stops its timer and empties row 0
    // and Tag.
    QTest::mouseClick(arena, Qt::LeftButton);
    QVERIFY(!arena->isVisible());
    QVERIFY(!arena->tmr_Fechar_QArena()->isEnabled());
    QVERIFY(!arena->l_PJogador(0)->isVisibleTo(arena));
    QVERIFY(arena->Tag.isEmpty());
    // A new heat after the close must not bring back the cleared row.
    s.tratar("qa 1 4 15 30");
    QVERIFY(!arena->l_PJogador(0)->isVisibleTo(arena));
}

void TstArena::posicoes_data()
{
    QTest::addColumn<QString>("posicao");
    QTest::addColumn<int>("linha"); // -1: nothing changes

    // Positions 1 to 5 land on rows 0 to 4. The positions 0, 6 and -2 fall outside that range and
    // must leave every row hidden and empty.
    QTest::newRow("0") << "0" << -1;
    QTest::newRow("1") << "1" << 0;
    QTest::newRow("5") << "5" << 4;
    QTest::newRow("6") << "6" << -1;
    QTest::newRow("-2") << "-2" << -1;
}

void TstArena::posicoes()
{
    QFETCH(QString, posicao);
    QFETCH(int, linha);
    SalaQuiz s;
    quiz::QuadroArena *arena = s.sala->frm_Arena();
    s.tratar("qap 1 " + posicao + " ana 7");
    // Every one of the kPosicoes rows is checked, so a stray write to a wrong row also fails.
    for (int i = 0; i < quiz::QuadroArena::kPosicoes; ++i) {
        QCOMPARE(arena->l_PJogador(i)->isVisibleTo(arena), i == linha);
        QCOMPARE(arena->l_PJogador(i)->text(), i == linha ? QString("ana") : QString());
        QCOMPARE(arena->l_PPontos(i)->text(), i == linha ? QString("7") : QString());
    }
}

void TstArena::finalizar_data()
{
    QTest::addColumn<QString>("linha");
    QTest::addColumn<QStringList>("barra");
    QTest::addColumn<QString>("pontosArena");
    QTest::addColumn<int>("pontosSala");

    // Each row starts from a bar of "eu 20", "ana 10" and an arena row of "ana 7". Here ana's 50
    // lifts her above eu and the arena row goes from 7 to 8, while the own room points stay 20.
    QTest::newRow("a listed player")
        << "qaf 1 ana 50" << QStringList{"ana 50", "eu 20"} << "8" << 20;
    // The player's own end line sets eu's row to 45, and the arena row stays 7 while the own room
    // points go from 20 to 30.
    QTest::newRow("the player itself")
        << "qaf 1 eu 45" << QStringList{"eu 45", "ana 10"} << "7" << 30;
    QTest::newRow("not in the bar") << "qaf 1 zé 99" << QStringList{"eu 20", "ana 10"} << "7" << 20;
    // A right answer ("f") also moves the arena row from 7 to 8, and ana's 10 becomes 20, which is
    // equal to eu, so she stays below.
    QTest::newRow("a right answer counts too")
        << "f 1 ana :x" << QStringList{"eu 20", "ana 20"} << "8" << 20;
}

void TstArena::finalizar()
{
    QFETCH(QString, linha);
    QFETCH(QStringList, barra);
    QFETCH(QString, pontosArena);
    QFETCH(int, pontosSala);
    SalaQuiz s;
    s.sala->MaisJogador("eu", 20);
    s.sala->MaisJogador("ana", 10);
    // The client's own points in room 1 start at 20, which the pontosSala column is compared
    // against.
    s.cliente.jogador.definirPontos(1, 20);
    s.tratar("qap 1 1 ana 7");
    s.tratar(linha);
    QStringList linhas;
    // Bar rows are 1-based and run up to nJogadores.
    for (int n = 1; n <= s.sala->jogadores().nJogadores(); ++n)
        linhas << s.sala->jogadores().linha(n).apelido + ' ' +
                      QString::number(s.sala->jogadores().linha(n).pontos);
    QCOMPARE(linhas, barra);
    QCOMPARE(s.sala->frm_Arena()->l_PPontos(0)->text(), pontosArena);
    QCOMPARE(s.cliente.jogador.pontosNaSala(1), pontosSala);
}

QTEST_MAIN(TstArena)
#include "tst_arena.moc"
