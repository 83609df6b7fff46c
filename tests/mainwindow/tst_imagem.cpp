/*
 * Tests the Imagem picture widget against FonteImagensFalsa, an image source that records each
 * request and answers from maps of pictures and missing names filled in by the test. setImg and
 * setFoto send a request to the source; while waiting, the tmr_Tentar timer asks again until the
 * picture is there or the file is reported missing. Deliveries through receberImagem and
 * receberArquivo take effect only when they match the pending name, and setImagem ends any pending
 * request. Painting is checked on grabbed pixels, layer by layer: background, fallback picture,
 * then the picture itself.
 */
#include "mainwindow/fonteimagensfalsa.h"
#include "mainwindow/imagem.h"

#include <QAccessible>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace marapa;
using janelas::Imagem;
using teste::FonteImagensFalsa;
using teste::pixmapDeCor;

namespace {

// Looks up the retry timer by object name; it is null if the widget has no such child.
QTimer *timerDe(const Imagem &imagem)
{
    return imagem.findChild<QTimer *>(QStringLiteral("tmr_Tentar"));
}

// Renders the widget off screen and reads its middle pixel; on a 32x32 widget that is pixel (16,
// 16).
QColor corNoCentro(Imagem &imagem)
{
    const QImage tela = imagem.grab().toImage();
    return tela.pixelColor(tela.width() / 2, tela.height() / 2);
}

// Lets one test body cover both kinds of request, chosen by the row's foto flag.
void pedir(Imagem &imagem, bool foto, const QString &nome)
{
    if (foto)
        imagem.setFoto(nome);
    else
        imagem.setImg(nome);
}

} // namespace

class TesteImagem : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pintura();
    void tentaAteFaltar_data();
    void tentaAteFaltar();
    void tentaAteChegar_data();
    void tentaAteChegar();
    void imagemDiretaEncerraPedido();
    void entregas();
    void semFonte();
    void clique();
};

// Each layer is checked after it is set: background alone, then the fallback over it, then the
// picture over both.
void TesteImagem::pintura()
{
    Imagem imagem;
    imagem.resize(32, 32);
    imagem.setFundo(Qt::blue);
    QCOMPARE(corNoCentro(imagem), QColor(Qt::blue));

    imagem.setReserva(pixmapDeCor(Qt::green));
    QCOMPARE(corNoCentro(imagem), QColor(Qt::green));

    // A picture of any size covers the whole control.
    imagem.setImagem(pixmapDeCor(Qt::red, 2));
    const QImage tela = imagem.grab().toImage();
    QCOMPARE(tela.pixelColor(0, 0), QColor(Qt::red));
    QCOMPARE(tela.pixelColor(31, 31), QColor(Qt::red));
    QCOMPARE(imagem.imagemVisivel().toImage(), pixmapDeCor(Qt::red, 2).toImage());

    // The widget reports the Graphic role, with its accessible name as the name.
    imagem.setAccessibleName(QStringLiteral("Geral"));
    QAccessibleInterface *acessivel = QAccessible::queryAccessibleInterface(&imagem);
    QVERIFY(acessivel);
    QCOMPARE(acessivel->role(), QAccessible::Graphic);
    QCOMPARE(acessivel->text(QAccessible::Name), QStringLiteral("Geral"));
}

// A plain image is asked for by its own name. A photo name gets ".foto" appended, so "Ana" asks
// for "Ana.foto".
void TesteImagem::tentaAteFaltar_data()
{
    QTest::addColumn<bool>("foto");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("arquivo");
    QTest::newRow("imagem") << false << "sala.icone.1"
                            << "sala.icone.1";
    QTest::newRow("foto") << true << "Ana"
                          << "Ana.foto";
}

// The first request records the kind, a true pedir flag and the widget as its target. The widget
// then waits with a 500 ms retry interval.
void TesteImagem::tentaAteFaltar()
{
    QFETCH(bool, foto);
    QFETCH(QString, nome);
    QFETCH(QString, arquivo);

    FonteImagensFalsa fonte;
    Imagem imagem(&fonte);
    pedir(imagem, foto, nome);
    QCOMPARE(fonte.pedidos.size(), 1);
    QCOMPARE(fonte.pedidos.first().foto, foto);
    QVERIFY(fonte.pedidos.first().pedir);
    QCOMPARE(fonte.pedidos.first().alvo, &imagem);
    QVERIFY(imagem.aguardando());
    QCOMPARE(imagem.arquivoPedido(), arquivo);
    QCOMPARE(timerDe(imagem)->interval(), 500);

    // Nothing yet: it asks again on its timer.
    QTRY_VERIFY_WITH_TIMEOUT(fonte.pedidosDe(nome) >= 3, 3000);

    // The server reported the file missing: it stops asking.
    fonte.ausentes.insert(arquivo);
    // Once the file is listed as missing, the next retry ends the wait: the timer stops, the
    // picture stays null and the pending name is cleared.
    QTRY_VERIFY_WITH_TIMEOUT(!imagem.aguardando(), 2000);
    QVERIFY(!timerDe(imagem)->isActive());
    QVERIFY(imagem.imagem().isNull());
    QVERIFY(imagem.arquivoPedido().isEmpty());

    // A file already known missing is asked for once, without a retry.
    fonte.pedidos.clear();
    pedir(imagem, foto, nome);
    QCOMPARE(fonte.pedidos.size(), 1);
    QVERIFY(!imagem.aguardando());
    QVERIFY(!timerDe(imagem)->isActive());
}

// Uses the same rows as tentaAteFaltar.
void TesteImagem::tentaAteChegar_data()
{
    tentaAteFaltar_data();
}

void TesteImagem::tentaAteChegar()
{
    QFETCH(bool, foto);
    QFETCH(QString, nome);

    FonteImagensFalsa fonte;
    Imagem imagem(&fonte);
    imagem.resize(16, 16);
    pedir(imagem, foto, nome);
    QVERIFY(imagem.aguardando());
    (foto ? fonte.fotos : fonte.imagens).insert(nome, pixmapDeCor(Qt::magenta));
    QTRY_VERIFY_WITH_TIMEOUT(!imagem.imagem().isNull(), 2000);
    QVERIFY(!imagem.aguardando());
    QVERIFY(!timerDe(imagem)->isActive());
    QCOMPARE(corNoCentro(imagem), QColor(Qt::magenta));
    // Once the picture arrives, the name stays recorded under the accessor for its kind.
    QCOMPARE(foto ? imagem.foto() : imagem.img(), nome);

    // Already here: shown at once, no timer.
    Imagem outra(&fonte);
    pedir(outra, foto, nome);
    QVERIFY(!outra.imagem().isNull());
    QVERIFY(!outra.aguardando());
}

// A picture set directly ends the request for "a" and clears the name, so nothing is pending
// afterwards.
void TesteImagem::imagemDiretaEncerraPedido()
{
    FonteImagensFalsa fonte;
    Imagem imagem(&fonte);
    imagem.setImg(QStringLiteral("a"));
    QVERIFY(imagem.aguardando());
    imagem.setImagem(pixmapDeCor(Qt::yellow));
    QVERIFY(!imagem.aguardando());
    QVERIFY(!timerDe(imagem)->isActive());
    QVERIFY(imagem.img().isEmpty());

    // A download of the earlier name that lands now is not shown.
    fonte.imagens.insert(QStringLiteral("a"), pixmapDeCor(Qt::red));
    // Both kinds of delivery for "a" arrive after setImagem, and the yellow picture must stay.
    imagem.receberImagem(pixmapDeCor(Qt::red));
    imagem.receberArquivo(QStringLiteral("a"), pixmapDeCor(Qt::red));
    QCOMPARE(imagem.imagem().toImage(), pixmapDeCor(Qt::yellow).toImage());
}

// Plain deliveries without a file name only count once the source has the pending file. At that
// point the picture is read from the source and the delivered pixmap is ignored.
void TesteImagem::entregas()
{
    FonteImagensFalsa fonte;
    Imagem imagem(&fonte);
    imagem.setImg(QStringLiteral("b"));

    // A delivery while the file is not in the source yet (meant for another name) is ignored.
    imagem.receberImagem(pixmapDeCor(Qt::red));
    QVERIFY(imagem.imagem().isNull());
    QVERIFY(imagem.aguardando());
    // A delivery that names another file is ignored.
    imagem.receberArquivo(QStringLiteral("c"), pixmapDeCor(Qt::red));
    QVERIFY(imagem.imagem().isNull());
    QVERIFY(imagem.aguardando());

    // Once the file is in place the delivery shows it at once, read from the source.
    fonte.imagens.insert(QStringLiteral("b"), pixmapDeCor(Qt::cyan));
    // The red pixmap handed in is not shown; the source's cyan picture is.
    imagem.receberImagem(pixmapDeCor(Qt::red));
    QCOMPARE(imagem.imagem().toImage(), pixmapDeCor(Qt::cyan).toImage());
    QVERIFY(!timerDe(imagem)->isActive());

    // A delivery that names the file is taken as it is (names compared ignoring case).
    imagem.setFoto(QStringLiteral("Bia"));
    QVERIFY(imagem.aguardando());
    // "bia.FOTO" matches the pending photo "Bia" (that is, "Bia.foto") when case is ignored, and
    // here the delivered pixmap is used directly.
    imagem.receberArquivo(QStringLiteral("bia.FOTO"), pixmapDeCor(Qt::darkGreen));
    QCOMPARE(imagem.imagem().toImage(), pixmapDeCor(Qt::darkGreen).toImage());
    QVERIFY(!imagem.aguardando());
}

// Without a source, a name is only remembered: nothing waits, the fallback stays on screen and
// deliveries are dropped.
void TesteImagem::semFonte()
{
    Imagem imagem;
    imagem.setReserva(pixmapDeCor(Qt::gray));
    imagem.setImg(QStringLiteral("x"));
    QVERIFY(!imagem.aguardando());
    QCOMPARE(imagem.imagemVisivel().toImage(), pixmapDeCor(Qt::gray).toImage());
    imagem.receberImagem(pixmapDeCor(Qt::red));
    QVERIFY(imagem.imagem().isNull());

    // Given a source later, it fetches the name it was given.
    FonteImagensFalsa fonte;
    fonte.imagens.insert(QStringLiteral("x"), pixmapDeCor(Qt::blue));
    // Attaching a source fetches the remembered "x" straight away; since the source already holds
    // it, it shows without a retry.
    imagem.setFonteImagens(&fonte);
    QCOMPARE(imagem.imagem().toImage(), pixmapDeCor(Qt::blue).toImage());
}

// Only the left button emits clicado; the right click leaves the count at 1.
void TesteImagem::clique()
{
    Imagem imagem;
    imagem.resize(32, 32);
    QSignalSpy clicado(&imagem, &Imagem::clicado);
    QTest::mouseClick(&imagem, Qt::LeftButton);
    QCOMPARE(clicado.count(), 1);
    QTest::mouseClick(&imagem, Qt::RightButton);
    QCOMPARE(clicado.count(), 1);
}

QTEST_MAIN(TesteImagem)
#include "tst_imagem.moc"
