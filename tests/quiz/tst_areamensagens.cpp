/*
 * Checks that the chat area's incremental drawing matches a full redraw. A shown area first gets
 * twelve lines and may be scrolled up. Four rounds then add lines in bursts, and after each round
 * the pixels on the window's screen are compared with a fresh rendering of the whole widget. The
 * data rows vary the history cap, the burst size, the nickname added in the third round, the
 * scrolling, and whether events are processed after each line.
 */
#include "apoio/falsos.h"
#include "quiz/areamensagens.h"

#include <QScreen>
#include <QScrollBar>
#include <QtTest>

using namespace marapa;

/// The chat area draws a new line at the bottom by moving what it shows up and drawing only
/// that line: what is on the screen must be what a whole new drawing gives.
class TstAreaMensagens : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void telaIgualAoDesenhoInteiro_data();
    void telaIgualAoDesenhoInteiro();

private:
    // Time, font and colour are fixed, so lines differ only in origin and text.
    static quiz::LinhaChat linha(const QString &origem, const QString &texto)
    {
        quiz::LinhaChat l;
        l.origem = origem;
        l.quando = QStringLiteral("12:34");
        l.texto = texto;
        l.fonte = QFont(QStringLiteral("Verdana"), 10);
        l.cor = Qt::black;
        return l;
    }
};

void TstAreaMensagens::telaIgualAoDesenhoInteiro_data()
{
    // The history cap passed to AreaMensagens; a cap of 3 or 4 is smaller than one round's
    // additions.
    QTest::addColumn<int>("limite");
    QTest::addColumn<int>("porVez");
    QTest::addColumn<QString>("apelidoNovo");
    QTest::addColumn<bool>("subirAntes");
    // Each line in its own pass of the event loop, all within one frame.
    QTest::addColumn<bool>("passoACada");
    QTest::newRow("one line a pass") << 200 << 1 << "ana" << false << false;
    QTest::newRow("bursts of five") << 200 << 5 << "bia" << false << false;
    QTest::newRow("wider nickname column") << 200 << 2 << "umapelidobemmaislongo" << false << false;
    QTest::newRow("shown lines dropped by a small cap") << 3 << 2 << "ana" << false << false;
    QTest::newRow("history long enough to drop unseen lines") << 30 << 3 << "ana" << false << false;
    QTest::newRow("player scrolled up") << 200 << 2 << "ana" << true << false;
    QTest::newRow("lines in separate passes") << 200 << 5 << "bia" << false << true;
    QTest::newRow("separate passes, more than a screen") << 200 << 14 << "ana" << false << true;
    QTest::newRow("separate passes, shown lines dropped") << 4 << 3 << "ana" << false << true;
    QTest::newRow("separate passes, unseen lines dropped")
        << 16 << 3 << "umapelidobemmaislongo" << false << true;
    QTest::newRow("separate passes, scrolled up") << 200 << 3 << "ana" << true << true;
}

void TstAreaMensagens::telaIgualAoDesenhoInteiro()
{
    QFETCH(int, limite);
    QFETCH(int, porVez);
    QFETCH(QString, apelidoNovo);
    QFETCH(bool, subirAntes);
    QFETCH(bool, passoACada);
    teste::RelogioFalso relogio;
    quiz::AreaMensagens area(limite, relogio);
    area.resize(360, 240);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    // A short line, a long one that wraps and holds a smiley and a bold code, and one with a
    // colour code and an italic code.
    const QString textos[] = {QStringLiteral("oi"),
                              QStringLiteral("uma linha comprida que quebra em duas ou três "
                                             "linhas nesta largura estreita :) com \x02negrito"),
                              QString(QChar(3)) + QStringLiteral("4vermelho e \x09itálico")};
    for (int i = 0; i < 12; ++i)
        area.adicionar(linha(QStringLiteral("jo%1").arg(i % 3), textos[i % 3]));
    QCoreApplication::processEvents();
    // Moving three steps up leaves the new lines below the visible part.
    if (subirAntes)
        area.vs()->setValue(area.vs()->value() - 3);
    for (int rodada = 0; rodada < 4; ++rodada) {
        for (int i = 0; i < porVez; ++i) {
            // Only round 2 uses apelidoNovo, so the long nickname appears in the middle of the
            // history.
            area.adicionar(
                linha(rodada == 2 ? apelidoNovo : QStringLiteral("jo1"), textos[(rodada + i) % 3]));
            if (passoACada)
                QCoreApplication::processEvents();
        }
        // Everything the additions asked for is drawn before looking.
        QTest::qWait(100);
        // grabWindow reads the pixels the window shows, while grab renders the widget afresh; both
        // are converted to one format so that equality compares pixels alone.
        const QImage tela =
            area.screen()->grabWindow(area.winId()).toImage().convertToFormat(QImage::Format_RGB32);
        const QImage inteiro = area.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(tela.size(), inteiro.size());
        // The round number tells which burst left the screen different.
        QVERIFY2(tela == inteiro, qPrintable(QStringLiteral("round %1").arg(rodada)));
    }
}

QTEST_MAIN(TstAreaMensagens)
#include "tst_areamensagens.moc"
