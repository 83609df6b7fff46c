/*
 * Tests Itens, the status strip whose entry 0 is the user and whose entries 1 and up are open
 * rooms, each a 16-pixel picture plus a Legenda caption. The Faixa fixture opens three rooms on
 * channels 10, 20 and 30, each with a style string. Tests check the layout arithmetic, how
 * removing a room shifts later entries left, colour marking by channel, bold on hover and its
 * reset, click signals, and the blinking unread-message icon, which moves a progress bar handed in
 * with setPorcentagem.
 */
#include "mainwindow/capturas.h"
#include "mainwindow/figuras.h"
#include "mainwindow/imagem.h"
#include "mainwindow/itens.h"
#include "mainwindow/legenda.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace marapa;
using janelas::Itens;

namespace {

// Named picture at 16 pixels, the size the strip's pictures take up.
QPixmap figura(const char *nome)
{
    return janelas::figura(QString::fromLatin1(nome), 16);
}

// Arguments to Abrir_Canal are picture, caption, channel and style; the rooms become entries 1, 2
// and 3 in the order they are opened.
struct Faixa
{
    Itens itens;

    Faixa()
    {
        itens.resize(760, Itens::kAltura);
        itens.Abrir_Canal(figura("batepapo"), QStringLiteral("Bate-papo"), 10, QStringLiteral("0"));
        itens.Abrir_Canal(figura("Xadrez"), QStringLiteral("Xadrez"), 20, QStringLiteral("2"));
        itens.Abrir_Canal(figura("QuiZ"), QStringLiteral("Conhecimentos Gerais"), 30,
                          QStringLiteral("1"));
    }

    // Hover and click tests need the strip shown and exposed, or the mouse events would not reach
    // it.
    void mostrar()
    {
        itens.show();
        QVERIFY(QTest::qWaitForWindowExposed(&itens));
    }

    // Colour an unmarked entry reports, taken from the strip's palette.
    QColor normal() const { return itens.palette().color(QPalette::WindowText); }
};

// The unread-message envelope, found by object name.
janelas::Imagem *imgMsg(const Itens &itens)
{
    return itens.findChild<janelas::Imagem *>(QStringLiteral("img_msg"));
}

} // namespace

class TesteItens : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void entradaDoUsuario();
    void abrirColoca();
    void removerDesloca();
    void colorir_data();
    void colorir();
    void negritoAoPassar();
    void cliques();
    void mensagens();
};

// A strip with no rooms still has entry 0 for the user, 24 pixels high, with the style "info".
void TesteItens::entradaDoUsuario()
{
    Itens itens;
    QCOMPARE(itens.height(), 24);
    QCOMPARE(itens.nAbertas(), 0);
    QCOMPARE(itens.legendaDaEntrada(0), QStringLiteral("Usuário"));
    QCOMPARE(itens.estiloDaEntrada(0), QStringLiteral("info"));
    QCOMPARE(itens.entradaNegrito(), 0);

    // Server text is shown as it came, never as markup.
    itens.setUsuario(QStringLiteral("<b>Ana</b>"));
    auto *rotulo = itens.findChildren<janelas::Legenda *>(QStringLiteral("s_lbl")).value(0);
    QVERIFY(rotulo);
    QCOMPARE(rotulo->textFormat(), Qt::PlainText);
    QCOMPARE(rotulo->text(), QStringLiteral("<b>Ana</b>"));
    QCOMPARE(itens.usuario(), QStringLiteral("<b>Ana</b>"));
}

// Each picture starts 15 px after the previous caption's end, at y 5. Its caption starts 21 px
// after the picture's x (the 16 px picture plus 5), at y 6. For example, if entry 0's caption ends
// at x 100, entry 1's picture spans 115 to 130 and its caption starts at 136.
void TesteItens::abrirColoca()
{
    Faixa f;
    const Itens &itens = f.itens;
    QCOMPARE(itens.nAbertas(), 3);
    for (int k = 1; k <= 3; ++k) {
        const QRect img = itens.retanguloImagem(k);
        const QRect lbl = itens.retanguloLegenda(k);
        const QRect anterior = itens.retanguloLegenda(k - 1);
        QCOMPARE(img, QRect(anterior.x() + anterior.width() + 15, 5, 16, 16));
        QCOMPARE(lbl.topLeft(), QPoint(img.x() + 21, 6));
        QCOMPARE(lbl.size(), anterior.size());
        QVERIFY(!itens.negrito(k));
        QCOMPARE(itens.corDaEntrada(k), f.normal());
    }
    QCOMPARE(itens.canalDaEntrada(2), 20);
    QCOMPARE(itens.estiloDaEntrada(2), QStringLiteral("2"));
    QCOMPARE(itens.legendaDaEntrada(3), QStringLiteral("Conhecimentos Gerais"));
    QCOMPARE(itens.entradaDoCanal(30), 3);
    // Unknown channels and entry numbers outside 1..3 both give 0, the same as the user entry.
    QCOMPARE(itens.entradaDoCanal(99), 0);
    QCOMPARE(itens.canalDaEntrada(0), 0);
    QCOMPARE(itens.canalDaEntrada(4), 0);
}

// Records entry 2's place, marks channel 30 red and bolds entry 3 by hovering, so the test can see
// what follows a room when it shifts.
void TesteItens::removerDesloca()
{
    Faixa f;
    Itens &itens = f.itens;
    f.mostrar();
    const QRect img2 = itens.retanguloImagem(2);
    const QRect lbl2 = itens.retanguloLegenda(2);
    itens.Colorir(30, Qt::red);
    QTest::mouseMove(&itens, itens.retanguloLegenda(3).center());
    QCOMPARE(itens.entradaNegrito(), 3);

    // Channel 30 moves from entry 3 to entry 2 and takes its caption, style, picture and red
    // colour with it, but lands in the old entry 2 rectangles.
    itens.removerCanal(20);
    QCOMPARE(itens.nAbertas(), 2);
    QCOMPARE(itens.canalDaEntrada(1), 10);
    QCOMPARE(itens.canalDaEntrada(2), 30);
    QCOMPARE(itens.legendaDaEntrada(2), QStringLiteral("Conhecimentos Gerais"));
    QCOMPARE(itens.estiloDaEntrada(2), QStringLiteral("1"));
    QCOMPARE(itens.imagemDaEntrada(2).toImage(), figura("QuiZ").toImage());
    QCOMPARE(itens.corDaEntrada(2), QColor(Qt::red));
    QCOMPARE(itens.retanguloImagem(2), img2);
    QCOMPARE(itens.retanguloLegenda(2), lbl2);
    QCOMPARE(itens.entradaDoCanal(20), 0);
    // Three captions remain (the user and two rooms), so the removed room's caption does not
    // linger as a child.
    QCOMPARE(itens.findChildren<janelas::Legenda *>(QStringLiteral("s_lbl")).size(), 3);
    // The bold entry was the third: beyond the end now, so back to entry 0.
    QCOMPARE(itens.entradaNegrito(), 0);

    // Removing a channel that is already gone changes nothing.
    itens.removerCanal(20);
    QCOMPARE(itens.nAbertas(), 2);
    itens.removerTodos();
    QCOMPARE(itens.nAbertas(), 0);
    // removerTodos clears every room and keeps only the user's picture.
    QCOMPARE(itens.findChildren<janelas::Imagem *>(QStringLiteral("s_img")).size(), 1);
}

// -1 means no entry is coloured. Channel 0 is ignored, 99 has no entry, and 20 is entry 2.
void TesteItens::colorir_data()
{
    QTest::addColumn<int>("canal");
    QTest::addColumn<int>("entrada");
    QTest::newRow("sala 0 ignorada") << 0 << -1;
    QTest::newRow("sala sem entrada") << 99 << -1;
    QTest::newRow("sala aberta") << 20 << 2;
}

void TesteItens::colorir()
{
    QFETCH(int, canal);
    QFETCH(int, entrada);

    Faixa f;
    f.itens.Colorir(canal, Qt::darkRed);
    // k runs from 0 to nAbertas, so the user entry is checked too.
    for (int k = 0; k <= f.itens.nAbertas(); ++k)
        QCOMPARE(f.itens.corDaEntrada(k), k == entrada ? QColor(Qt::darkRed) : f.normal());
    // Black is the normal colour again.
    f.itens.Colorir(canal, Qt::black);
    for (int k = 0; k <= f.itens.nAbertas(); ++k)
        QCOMPARE(f.itens.corDaEntrada(k), f.normal());
}

void TesteItens::negritoAoPassar()
{
    Faixa f;
    Itens &itens = f.itens;
    f.mostrar();

    // Hovering either a caption or a picture bolds that entry and unbolds the one bolded before.
    QTest::mouseMove(&itens, itens.retanguloLegenda(1).center());
    QVERIFY(itens.negrito(1));
    QTest::mouseMove(&itens, itens.retanguloImagem(2).center());
    QVERIFY(itens.negrito(2));
    QVERIFY(!itens.negrito(1));
    QCOMPARE(itens.entradaNegrito(), 2);

    // The free area of the strip: between a label and the next picture.
    QTest::mouseMove(&itens, QPoint(itens.retanguloLegenda(2).right() + 7, itens.height() / 2));
    for (int k = 0; k <= 3; ++k)
        QVERIFY(!itens.negrito(k));

    // Over the main window's area only a label in the normal colour loses its bold.
    QTest::mouseMove(&itens, itens.retanguloLegenda(2).center());
    // normalizarNegrito keeps bold on an entry coloured blue and removes it once the entry is back
    // to black.
    itens.Colorir(20, Qt::blue);
    itens.normalizarNegrito();
    QVERIFY(itens.negrito(2));
    itens.Colorir(20, Qt::black);
    itens.normalizarNegrito();
    QVERIFY(!itens.negrito(2));

    // Leaves the strip with a user, two rooms and a hovered entry before saving the capture.
    itens.setUsuario(QStringLiteral("Ana"));
    itens.removerCanal(10);
    QTest::mouseMove(&itens, itens.retanguloLegenda(2).center());
    teste::salvarCaptura(itens, QStringLiteral("itens.png"));
}

// Five clicks: caption 0, picture 2 and caption 3 emit entries 0, 2 and 3. A left click 5 px into
// the gap after caption 1 and a right click on caption 1 emit nothing.
void TesteItens::cliques()
{
    Faixa f;
    Itens &itens = f.itens;
    f.mostrar();
    QSignalSpy clicada(&itens, &Itens::entradaClicada);
    QSignalSpy mensagem(&itens, &Itens::mensagemClicada);

    QTest::mouseClick(&itens, Qt::LeftButton, {}, itens.retanguloLegenda(0).center());
    QTest::mouseClick(&itens, Qt::LeftButton, {}, itens.retanguloImagem(2).center());
    QTest::mouseClick(&itens, Qt::LeftButton, {}, itens.retanguloLegenda(3).center());
    QTest::mouseClick(&itens, Qt::LeftButton, {},
                      QPoint(itens.retanguloLegenda(1).right() + 5, 12));
    QTest::mouseClick(&itens, Qt::RightButton, {}, itens.retanguloLegenda(1).center());
    QCOMPARE(clicada.count(), 3);
    QCOMPARE(clicada.at(0).at(0).toInt(), 0);
    QCOMPARE(clicada.at(1).at(0).toInt(), 2);
    QCOMPARE(clicada.at(2).at(0).toInt(), 3);

    // The envelope is hidden until messages are unread, so it is enabled before it is clicked.
    itens.setMensagensNaoLidas(true);
    QTest::mouseClick(imgMsg(itens), Qt::LeftButton);
    QCOMPARE(mensagem.count(), 1);
}

// A 135x15 bar handed to the strip is reparented into it and placed 8 px from its right edge; at
// width 760 that is x 617. A hidden bar stays hidden.
void TesteItens::mensagens()
{
    Faixa f;
    Itens &itens = f.itens;
    QWidget barra;
    barra.resize(135, 15);
    barra.hide();
    itens.setPorcentagem(&barra);
    f.mostrar();
    QCOMPARE(barra.parentWidget(), &itens);
    QVERIFY(!barra.isVisible());
    const int largura = itens.width();
    QCOMPARE(barra.x(), largura - 8 - 135);

    janelas::Imagem *icone = imgMsg(itens);
    QVERIFY(icone);
    QVERIFY(!icone->isVisible());
    QCOMPARE(icone->toolTip(), QStringLiteral("Chegou uma mensagem para você!"));
    auto *tmr = itens.findChild<QTimer *>(QStringLiteral("tmr_msg"));
    QVERIFY(tmr);
    QCOMPARE(tmr->interval(), 650);
    QVERIFY(!tmr->isActive());

    // Unread messages start the 650 ms timer and place the envelope 3 px from the right edge. The
    // bar moves left by the envelope's width.
    itens.setMensagensNaoLidas(true);
    QVERIFY(tmr->isActive());
    QVERIFY(icone->isVisible());
    QCOMPARE(icone->x() + icone->width(), largura - 3);
    QCOMPARE(barra.x(), largura - 8 - 135 - icone->width());

    // It blinks: the envelope on odd ticks, nothing on even ones.
    QCOMPARE(itens.tagMensagem(), 1);
    // A tag of -1 goes with the envelope drawn and 1 with no picture; each QTRY waits for the next
    // tick.
    QTRY_COMPARE_WITH_TIMEOUT(itens.tagMensagem(), -1, 2000);
    QCOMPARE(icone->imagem().toImage(), janelas::figura(QStringLiteral("i_msg"), 16).toImage());
    QTRY_COMPARE_WITH_TIMEOUT(itens.tagMensagem(), 1, 2000);
    QVERIFY(icone->imagem().isNull());

    // Clearing the flag stops the timer, hides the envelope and puts the bar back 8 px from the
    // edge.
    itens.setMensagensNaoLidas(false);
    QVERIFY(!tmr->isActive());
    QVERIFY(!icone->isVisible());
    QCOMPARE(barra.x(), largura - 8 - 135);

    // The strip keeps the bar at the right edge when it grows.
    barra.show();
    // At width 900 the bar moves to 900 - 8 - 135 = 757.
    itens.resize(900, Itens::kAltura);
    QCOMPARE(barra.x(), 900 - 8 - 135);
    QVERIFY(barra.isVisible());
}

QTEST_MAIN(TesteItens)
#include "tst_itens.moc"
