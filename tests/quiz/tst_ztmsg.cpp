/*
 * Checks how DesenhoZt::montar turns a string with inline control characters into laid-out runs
 * (PedacoZt), each carrying text, font, colour, face, position and size, and how ZtMsg shows such
 * text. Rows compare the runs' joined text and chosen attributes with expected values, and pixel
 * tests compare DesenhoZt::desenhar with plain QPainter drawing of each run or with an earlier
 * drawing of the same layout. Faces are checked both as run data and by drawing them with
 * desenharFace. The remaining tests cover wrapping and height, then ZtMsg's caption handling, its
 * height and its mouse-up signal.
 */
#include "quiz/desenhozt.h"
#include "quiz/medidastexto.h"
#include "quiz/ztmsg.h"

#include <QPainter>
#include <QSignalSpy>
#include <QtTest>

using namespace marapa::quiz;

/// The styled message control: codes, faces, wrapping, the protected caption.
class TstZtMsg : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void codigos_data();
    void codigos();
    void faces_data();
    void faces();
    void facesCopiadasComoDesenhadas_data();
    void facesCopiadasComoDesenhadas();
    void desenhoComoTexto_data();
    void desenhoComoTexto();
    void quebraDeLinha();
    void legendaProtegidaEAltura();

private:
    // One fixed family at 10 points, so widths measured here with QFontMetricsF match what montar
    // measures.
    static QFont fonte()
    {
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPointSize(10);
        return f;
    }
    // Joins every run's text in order, which leaves out the codes and faces that montar consumes,
    // so rows can compare with a plain string.
    static QString desenhado(const DesenhoZt &d)
    {
        QString texto;
        for (const PedacoZt &p : d.pedacos())
            texto += p.texto;
        return texto;
    }
};

void TstZtMsg::codigos_data()
{
    // texto is the input, desenhado the joined output, and trecho a piece of that output whose run
    // must carry cor and the bold flag.
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("desenhado");
    QTest::addColumn<QString>("trecho");
    QTest::addColumn<QColor>("cor");
    QTest::addColumn<bool>("negrito");

    const QString c3(QChar(3));
    // Char 1 at the start makes the rest bold, while the colour stays the black passed to montar.
    QTest::newRow("char 1 is bold") << QString(QChar(1)) + "Pergunta"
                                    << "Pergunta"
                                    << "Pergunta" << QColor(Qt::black) << true;
    // Two char 2 codes bracket "b", so only the middle run is bold and "a" and "c" keep the normal
    // weight.
    QTest::newRow("char 2 toggles bold") << "a" + QString(QChar(2)) + "b" + QString(QChar(2)) + "c"
                                         << "abc"
                                         << "b" << QColor(Qt::black) << true;
    QTest::newRow("4") << c3 + "4palavra"
                       << "palavra"
                       << "palavra" << QColor(128, 0, 0) << false;
    // Both digits of 12 are consumed as one code, so no digit reaches the text.
    QTest::newRow("12 takes both digits") << c3 + "12vermelho"
                                          << "vermelho"
                                          << "vermelho" << QColor(255, 0, 0) << false;
    // The code 99 leaves the colour at the default black, yet both digits are still removed,
    // giving "ax".
    QTest::newRow("99 reads 0, both digits skipped") << "a" + c3 + "99x"
                                                     << "ax"
                                                     << "x" << QColor(Qt::black) << false;
    // Here only the leading 0 is consumed: the 5 stays in the text, and the run is expected in
    // (128,0,128).
    QTest::newRow("05 skips only the zero") << c3 + "05cinco"
                                            << "5cinco"
                                            << "5cinco" << QColor(128, 0, 128) << false;
    // A letter after the code also gives black and is swallowed itself: "bcd" becomes "cd".
    QTest::newRow("a letter reads 0 and is skipped") << "a" + c3 + "bcd"
                                                     << "acd"
                                                     << "cd" << QColor(Qt::black) << false;
    // The second code meets "-5": both characters are dropped and the colour set by the first code
    // goes back to black, so only "z" follows.
    QTest::newRow("-5 reads 0") << c3 + "4x" + c3 + "-5z"
                                << "xz"
                                << "z" << QColor(Qt::black) << false;
    // A code with nothing after it is dropped and "fim" keeps the default black.
    QTest::newRow("code at the end") << "fim" + c3 << "fim"
                                     << "fim" << QColor(Qt::black) << false;
}

void TstZtMsg::codigos()
{
    QFETCH(QString, texto);
    QFETCH(QString, desenhado);
    QFETCH(QString, trecho);
    QFETCH(QColor, cor);
    QFETCH(bool, negrito);
    // A 400-pixel width keeps each row on one line; pedacoCom finds the run whose text matches
    // trecho.
    const DesenhoZt d = DesenhoZt::montar(texto, fonte(), Qt::black, 400);
    QCOMPARE(TstZtMsg::desenhado(d), desenhado);
    const PedacoZt *p = d.pedacoCom(trecho);
    QVERIFY(p);
    QCOMPARE(p->cor, cor);
    QCOMPARE(p->fonte.bold(), negrito);
}

void TstZtMsg::faces_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("face");
    QTest::addColumn<QString>("desenhado");

    // ":)" becomes a face run with no text, so both blanks around it stay, leaving two spaces.
    QTest::newRow("happy") << "oi :) tchau" << int(Face::Feliz) << "oi  tchau";
    QTest::newRow("neutral") << "hum:|" << int(Face::Neutra) << "hum";
    QTest::newRow("sad") << ":(" << int(Face::Triste) << "";
    // A colon at the end, or followed by a letter, stays plain text and yields no face run.
    QTest::newRow("colon at the end") << "nota:" << int(Face::Nenhuma) << "nota:";
    QTest::newRow("colon and a letter") << "hora:x" << int(Face::Nenhuma) << "hora:x";
}

void TstZtMsg::faces()
{
    QFETCH(QString, texto);
    QFETCH(int, face);
    QFETCH(QString, desenhado);
    const DesenhoZt d = DesenhoZt::montar(texto, fonte(), Qt::black, 400);
    QCOMPARE(TstZtMsg::desenhado(d), desenhado);
    // Only the first run with a face is examined; rows expecting Nenhuma require that there is
    // none.
    const auto comFace = std::find_if(d.pedacos().begin(), d.pedacos().end(),
                                      [](const PedacoZt &p) { return p.face != Face::Nenhuma; });
    if (face == int(Face::Nenhuma)) {
        QVERIFY(comFace == d.pedacos().end());
        return;
    }
    QVERIFY(comFace != d.pedacos().end());
    QCOMPARE(int(comFace->face), face);
    // The face is drawn three points larger than the text, by us.
    QCOMPARE(comFace->fonte.pointSizeF(), fonte().pointSizeF() + 3);
    // The face drawn into a 40x40 white image must darken one of the two top pixels of the centre
    // column, showing it reaches the top of its rectangle.
    QImage imagem(40, 40, QImage::Format_ARGB32);
    imagem.fill(Qt::white);
    QPainter p(&imagem);
    DesenhoZt::desenharFace(p, QRectF(0, 0, 40, 40), comFace->face, Qt::black);
    p.end();
    QVERIFY(imagem.pixelColor(20, 0) != QColor(Qt::white) ||
            imagem.pixelColor(20, 1) != QColor(Qt::white));
}

void TstZtMsg::facesCopiadasComoDesenhadas_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<qreal>("pontos");
    QTest::addColumn<QPointF>("origem");
    QTest::addColumn<QColor>("fundo");
    QTest::addColumn<int>("formato");
    // The chat string mixes a colour code, char 2, char 9 and all three faces, so face runs sit
    // next to coloured, bold and plain text.
    const QString conversa = QString::fromUtf8("acho que \x03"
                                               "4é Paris :) mas \x02não:| sei \x09:(");
    const int rgb = QImage::Format_RGB32;
    const int argb = QImage::Format_ARGB32_Premultiplied;
    // Rows vary origin, size, background and image format: fractional origins place faces inside a
    // pixel, and the premultiplied ARGB format tests a second pixel layout.
    QTest::newRow("chat line") << conversa << 10.0 << QPointF(37, 11) << QColor(Qt::white) << rgb;
    QTest::newRow("inside a pixel")
        << conversa << 10.0 << QPointF(3.25, 7.5) << QColor(Qt::white) << argb;
    QTest::newRow("large, coloured background")
        << conversa << 17.0 << QPointF(0.6, 2.1) << QColor(255, 255, 200) << rgb;
    // Five faces in a row at 6 points put the faces directly beside one another.
    QTest::newRow("small, faces side by side")
        << QStringLiteral(":):(:|:):(") << 6.0 << QPointF(1, 1) << QColor(Qt::white) << argb;
}

// Faces over a plain background come from copies of earlier drawings: the pixels must be the
// ones drawing each face semCopia gives, the first time and from the copy.
void TstZtMsg::facesCopiadasComoDesenhadas()
{
    QFETCH(QString, texto);
    QFETCH(qreal, pontos);
    QFETCH(QPointF, origem);
    QFETCH(QColor, fundo);
    QFETCH(int, formato);
    QFont f = fonte();
    f.setPointSizeF(pontos);
    const DesenhoZt d = DesenhoZt::montar(texto, f, Qt::black, 600);
    // Renders the same layout into a fresh image each time; the semCopia reference is drawn with
    // an invalid QColor as copiarSobre.
    const auto desenhar = [&](const QColor &copiarSobre) {
        QImage imagem(640, 80, QImage::Format(formato));
        imagem.fill(fundo);
        QPainter p(&imagem);
        d.desenhar(p, origem, copiarSobre);
        return imagem;
    };
    const QImage semCopia = desenhar(QColor());
    QImage vazia(semCopia.size(), semCopia.format());
    vazia.fill(fundo);
    // The reference must hold some drawing, or equal blank images would pass.
    QVERIFY(semCopia != vazia);
    // Two identical calls with the background colour, so both the first drawing and the later one
    // must match semCopia exactly.
    QVERIFY(desenhar(fundo) == semCopia);
    QVERIFY(desenhar(fundo) == semCopia);
}

void TstZtMsg::desenhoComoTexto_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("largura");
    QTest::addColumn<QPointF>("origem");
    QTest::addColumn<qreal>("pontos");
    // Rows cover narrow wrapping, colour codes inside words, pairs such as AV, fi and fl,
    // underline, right-to-left and CJK text with font fallback, and stray control characters.
    QTest::newRow("chat line") << QString::fromUtf8("Alguém sabe a resposta? \x03"
                                                    "4acho que é Paris :) mas \x02não:| sei \x09:(")
                               << 600 << QPointF(37, 11) << 10.0;
    QTest::newRow("wrapped, inside a pixel")
        << QString::fromUtf8("uma linha bem mais comprida \x03"
                             "12que quebra AVATAR Wolf fi fl, e \x02mais\x02 uma vez")
        << 120 << QPointF(3.25, 7.5) << 10.0;
    QTest::newRow("colours inside words, wrapped")
        << QString::fromUtf8("Par\x03"
                             "4is AV\x03"
                             "5AT fi\x03"
                             "3fl To\x03"
                             "2Wo mais "
                             "palavras AVAVAVAVAVAVAVAVAVAVAVAV depois \x02Paris\x02 WAVE")
        << 90 << QPointF(0.5, 0.75) << 11.0;
    QTest::newRow("underlined") << QString::fromUtf8("\x15sublinhado\x15 e não :) \x15"
                                                     "fim")
                                << 600 << QPointF(5, 5) << 9.0;
    QTest::newRow("other scripts and fallback fonts")
        << QString::fromUtf8("שלום abc مرحبا 12 日本語 😀 e\u0301") << 600 << QPointF(2, 3) << 10.0;
    QTest::newRow("control characters") << QString::fromUtf8("a\tb\x04"
                                                             "c\x05 d")
                                        << 600 << QPointF(1, 1) << 12.0;
}

// Runs are shaped once when laid out and drawn from their glyphs: the pixels must be those of
// drawing each run's text where it was placed (faces first), and measures kept from other
// lines, fonts and sizes must not change the layout.
void TstZtMsg::desenhoComoTexto()
{
    QFETCH(QString, texto);
    QFETCH(int, largura);
    QFETCH(QPointF, origem);
    QFETCH(qreal, pontos);
    QFont f = fonte();
    f.setPointSizeF(pontos);
    // Static, so the shared measures persist across every data row and carry entries from earlier
    // rows' fonts and texts into later ones.
    static MedidasTexto compartilhadas;
    QFont outra = f;
    outra.setPointSizeF(pontos + 1);
    // Two discarded layouts fill the shared measures first, one a point larger and one bold at
    // half width, so any measure reused across font, size or width shows up as a difference from
    // semMedidas.
    DesenhoZt::montar(texto, outra, Qt::black, largura, &compartilhadas);
    DesenhoZt::montar(QString(QChar(2)) + texto, f, Qt::black, largura / 2, &compartilhadas);
    const DesenhoZt d = DesenhoZt::montar(texto, f, Qt::black, largura, &compartilhadas);
    // Built with no shared measures; every run of d must match it field by field.
    const DesenhoZt semMedidas = DesenhoZt::montar(texto, f, Qt::black, largura);
    QCOMPARE(d.pedacos().size(), semMedidas.pedacos().size());
    for (int i = 0; i < d.pedacos().size(); ++i) {
        const PedacoZt &a = d.pedacos().at(i);
        const PedacoZt &b = semMedidas.pedacos().at(i);
        QCOMPARE(a.posicao, b.posicao);
        QCOMPARE(a.texto, b.texto);
        QCOMPARE(a.fonte, b.fonte);
        QCOMPARE(a.face, b.face);
    }
    QCOMPARE(d.altura(), semMedidas.altura());

    // A 640x120 white RGB32 canvas; referencia starts as a copy of the same blank image.
    QImage desenho(640, 120, QImage::Format_RGB32);
    desenho.fill(Qt::white);
    QImage referencia = desenho;
    {
        // The painter lives in this block, so it has finished with desenho before the comparison.
        QPainter p(&desenho);
        d.desenhar(p, origem);
    }
    // The reference draws every face before any text, the order desenhar must follow for
    // overlapping pixels to agree.
    QPainter p(&referencia);
    for (const PedacoZt &pedaco : d.pedacos()) {
        if (pedaco.face != Face::Nenhuma)
            DesenhoZt::desenharFace(
                p, QRectF(origem + pedaco.posicao, QSizeF(pedaco.largura, pedaco.altura)),
                pedaco.face, pedaco.cor);
    }
    for (const PedacoZt &pedaco : d.pedacos()) {
        if (pedaco.face != Face::Nenhuma)
            continue;
        p.setFont(pedaco.fonte);
        p.setPen(pedaco.cor);
        // drawText takes a baseline, so each run's top-left position is moved down by its font's
        // ascent.
        p.drawText(origem + pedaco.posicao + QPointF(0, QFontMetricsF(pedaco.fonte).ascent()),
                   pedaco.texto);
    }
    p.end();
    QImage vazia(desenho.size(), desenho.format());
    vazia.fill(Qt::white);
    // A blank result would match a blank reference, so the drawing must not be empty.
    QVERIFY(desenho != vazia);
    QVERIFY(desenho == referencia);
}

void TstZtMsg::quebraDeLinha()
{
    const QFontMetricsF fm(fonte());
    // A word that does not fit moves to the next line and its blank is dropped.
    const int larguraUmDois = qCeil(fm.horizontalAdvance("um dois") + fm.horizontalAdvance("X"));
    const DesenhoZt d = DesenhoZt::montar("um dois tres", fonte(), Qt::black, larguraUmDois + 2);
    QCOMPARE(desenhado(d), QString("um doistres"));
    // Two runs: "um dois" on the first line and "tres" at x 0 on the next, with the blank between
    // them dropped.
    QCOMPARE(d.pedacos().size(), 2);
    QVERIFY(d.pedacos().at(1).posicao.y() > d.pedacos().at(0).posicao.y());
    QCOMPARE(d.pedacos().at(1).posicao.x(), 0.0);

    // A word wider than the control is broken by characters, every piece inside the width.
    const int estreita = qCeil(fm.horizontalAdvance("WWW"));
    // Twelve Ws at three per line give four runs, one on each line.
    const DesenhoZt longa = DesenhoZt::montar(QString(12, 'W'), fonte(), Qt::black, estreita);
    QCOMPARE(desenhado(longa), QString(12, 'W'));
    QCOMPARE(longa.pedacos().size(), 4);
    for (const PedacoZt &p : longa.pedacos())
        QVERIFY(p.posicao.x() + p.largura <= estreita + 0.01);
    // Expected height is three line heights plus one more, four in all; with a height of 15.2 that
    // is qCeil(60.8) = 61.
    QCOMPARE(longa.altura(), qCeil(3 * fm.height() + fm.height()));
}

void TstZtMsg::legendaProtegidaEAltura()
{
    ZtMsg z;
    z.setFont(fonte());
    // Starting only five pixels high shows that setCaption sets the height itself.
    z.resize(200, 5);
    // A caption starting with char 1 is kept as texto, but Caption() reports "Marapa"; a plain
    // caption reads back unchanged.
    z.setCaption(QString(QChar(1)) + "Capital da França?");
    QCOMPARE(z.Caption(), QString("Marapa"));
    QCOMPARE(z.texto(), QString(QChar(1)) + "Capital da França?");
    z.setCaption("livre");
    QCOMPARE(z.Caption(), QString("livre"));
    // An empty caption leaves the control one text line high.
    z.setCaption(QString());
    QCOMPARE(z.height(), qCeil(QFontMetricsF(z.font()).height()));
    z.setCaption("uma frase bem comprida que certamente precisa de mais de uma linha aqui");
    QVERIFY(z.height() > qCeil(QFontMetricsF(z.font()).height()));

    // A right click with Shift must emit exactly one myMouseUp, carrying the right button.
    QSignalSpy soltou(&z, &ZtMsg::myMouseUp);
    QTest::mouseClick(&z, Qt::RightButton, Qt::ShiftModifier, QPoint(5, 5));
    QCOMPARE(soltou.count(), 1);
    QCOMPARE(soltou.first().at(0).value<Qt::MouseButton>(), Qt::RightButton);
}

QTEST_MAIN(TstZtMsg)
#include "tst_ztmsg.moc"
