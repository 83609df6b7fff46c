/*
 * Qt Test cases for the Relatorio window. Each test fills the window through AdicionarPosicao,
 * then reads it back in two ways: through its row accessors, and through child widgets found by
 * object name (lbl_Sala labels, fundo stripes, the vs scroll bar, the frm_PI_ frame and the
 * tmr_Fechar timer). The tests check ordering by room name and replacement of a repeated id. They
 * also check that scrolling to the maximum brings the last row into view, and that the window
 * deletes itself when its timer fires, whether shown alone or inside an MDI area.
 */
#include "mainwindow/capturas.h"
#include "mainwindow/relatorio.h"

#include <QFrame>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

using marapa::janelas::Relatorio;

namespace {

// Rows are 1-based, from 1 to nLinhas(); an empty report gives an empty list.
QStringList salas(const Relatorio &r)
{
    QStringList nomes;
    for (int i = 1; i <= r.nLinhas(); ++i)
        nomes << r.salaNaLinha(i);
    return nomes;
}

QTimer *tmrFechar(Relatorio &r)
{
    // Searches all descendants by object name and yields null when none matches.
    return r.findChild<QTimer *>(QStringLiteral("tmr_Fechar"));
}

} // namespace

class TesteRelatorio : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void ordenaPorNome();
    void rolagemAlcancaUltima();
    void fechaSozinho();
    void fechaNaAreaMdi();
};

void TesteRelatorio::ordenaPorNome()
{
    Relatorio r;
    QCOMPARE(r.windowTitle(), QStringLiteral("Posições Individuais"));
    r.AdicionarPosicao(2, QStringLiteral("Geral"), QStringLiteral("3"));
    r.AdicionarPosicao(3, QStringLiteral("Avançado"), QStringLiteral("1"));
    r.AdicionarPosicao(4, QStringLiteral("Cinema"), QStringLiteral("12"));
    r.AdicionarPosicao(5, QStringLiteral("Brasil"), QStringLiteral("2"));
    r.AdicionarPosicao(7, QStringLiteral("Esportes"), QStringLiteral("40"));

    // Order follows the room name, not the id or the position: ids 3, 5, 4, 7, 2 end up in rows 1
    // to 5.
    QCOMPARE(salas(r), (QStringList{"Avançado", "Brasil", "Cinema", "Esportes", "Geral"}));
    QCOMPARE(r.posicaoNaLinha(1), QStringLiteral("1º"));
    QCOMPARE(r.posicaoNaLinha(3), QStringLiteral("12º"));
    // Row 5 is Geral, added with position "3", so the row shows the given text followed by º.
    QCOMPARE(r.posicaoNaLinha(5), QStringLiteral("3º"));
    // Row 2 is Brasil, which was added with id 5.
    QCOMPARE(r.idNaLinha(2), 5);

    // What the labels show follows the sorted rows, one row every 24 pixels from the top.
    const QList<QLabel *> nomes = r.findChildren<QLabel *>(QStringLiteral("lbl_Sala"));
    QCOMPARE(nomes.size(), 5);
    for (QLabel *nome : nomes) {
        // Example: a label at y=56 gives (56-8)/24+1 = 3, and the next check then demands y be
        // exactly 8+24*2, so any off-grid label fails.
        const int linha = (nome->y() - 8) / 24 + 1;
        QCOMPARE(nome->y(), 8 + 24 * (linha - 1));
        QCOMPARE(nome->text(), r.salaNaLinha(linha));
        QCOMPARE(nome->textFormat(), Qt::PlainText);
    }
    // A stripe behind every second row.
    QCOMPARE(r.findChildren<QWidget *>(QStringLiteral("fundo")).size(), 2);

    // The same room again keeps one row with what came last, still in order.
    r.AdicionarPosicao(4, QStringLiteral("Cinema e TV"), QStringLiteral("9"));
    // The row for id 4 takes the new name, and the list stays at five entries.
    QCOMPARE(salas(r), (QStringList{"Avançado", "Brasil", "Cinema e TV", "Esportes", "Geral"}));
    QCOMPARE(r.posicaoNaLinha(3), QStringLiteral("9º"));
    marapa::teste::salvarCaptura(r, QStringLiteral("relatorio.png"));
}

void TesteRelatorio::rolagemAlcancaUltima()
{
    Relatorio r;
    // With 25 rows, the last label sits at y = 8+24*24 = 584, well below 200 pixels, so the scroll
    // bar must get a positive maximum.
    r.resize(290, 200);
    for (int id = 1; id <= 25; ++id)
        r.AdicionarPosicao(id, QStringLiteral("Sala %1").arg(100 - id), QString::number(id));
    r.show();
    QVERIFY(QTest::qWaitForWindowExposed(&r));
    auto *vs = r.findChild<QScrollBar *>(QStringLiteral("vs"));
    auto *externo = r.findChild<QFrame *>(QStringLiteral("frm_PI_"));
    QVERIFY(vs && externo);
    QVERIFY(vs->maximum() > 0);

    QLabel *ultima = nullptr;
    for (QLabel *nome : r.findChildren<QLabel *>(QStringLiteral("lbl_Sala"))) {
        if (nome->text() == r.salaNaLinha(25))
            ultima = nome;
    }
    QVERIFY(ultima);
    // The frame's rectangle is taken once; scrolling moves the label relative to the frame, not
    // the frame itself.
    const QRect visivel = externo->contentsRect();
    QVERIFY(!visivel.contains(QRect(ultima->mapTo(externo, QPoint()), ultima->size())));
    vs->setValue(vs->maximum());
    QVERIFY(visivel.contains(QRect(ultima->mapTo(externo, QPoint()), ultima->size())));
}

void TesteRelatorio::fechaSozinho()
{
    // The QPointer goes null when the window is deleted, which lets QTRY_VERIFY see the
    // self-deletion without the test deleting anything.
    QPointer<Relatorio> r = new Relatorio;
    r->show();
    QTimer *tmr = tmrFechar(*r);
    QVERIFY(tmr && tmr->isActive());
    QCOMPARE(tmr->interval(), 60000);
    // Cutting the 60-second interval to 10 ms keeps the wait within QTRY_VERIFY's polling time.
    tmr->setInterval(10);
    QTRY_VERIFY(r.isNull());
}

void TesteRelatorio::fechaNaAreaMdi()
{
    QMdiArea area;
    area.resize(600, 400);
    QPointer<Relatorio> r = new Relatorio;
    QPointer<QMdiSubWindow> moldura = area.addSubWindow(r);
    moldura->show();
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    // Closing inside an MDI area must take the subwindow frame with it; otherwise an empty frame
    // would stay in subWindowList.
    tmrFechar(*r)->setInterval(10);
    QTRY_VERIFY(moldura.isNull());
    QVERIFY(r.isNull());
    QVERIFY(area.subWindowList().isEmpty());
}

QTEST_MAIN(TesteRelatorio)
#include "tst_relatorio.moc"
