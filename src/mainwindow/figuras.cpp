/*
 * Produces the client's named pictures as pixmaps. figura first looks for a matching SVG in the
 * resource icon set. Otherwise it runs a drawing function from a fixed name table on a 32 × 32
 * grid, scaled to the requested side at a device pixel ratio of 2. figuraDoTipo turns a room type
 * given as text into one of those names. Most figures share ladrilho, a rounded gradient tile with
 * a gloss, and draw a glyph or shape on top of it.
 */
#include "mainwindow/figuras.h"

#include "mainwindow/botoes.h"

#include <QFile>
#include <QFont>
#include <QHash>
#include <QIcon>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <functional>

namespace marapa::janelas {

namespace {

// Every figure is drawn on a 32 × 32 grid and scaled to the size asked for.
constexpr qreal kGrade = 32.0;

// Draws the tile background: a vertical gradient from claro at the top to escuro at the bottom,
// outlined in a darker escuro. The 1.5 inset keeps the 1-unit pen inside the grid.
void ladrilho(QPainter &p, const QColor &claro, const QColor &escuro)
{
    QLinearGradient gradiente(0, 0, 0, kGrade);
    gradiente.setColorAt(0, claro);
    gradiente.setColorAt(1, escuro);
    p.setPen(QPen(escuro.darker(130), 1));
    p.setBrush(gradiente);
    p.drawRoundedRect(QRectF(1.5, 1.5, kGrade - 3, kGrade - 3), 6.5, 6.5);
    // A soft gloss on the upper half.
    QLinearGradient brilho(0, 2, 0, 16);
    brilho.setColorAt(0, QColor(255, 255, 255, 90));
    brilho.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(brilho);
    p.drawRoundedRect(QRectF(3, 3, kGrade - 6, 13), 5, 5);
}

// Renders texto as a path at 64 px, then scales it so the path's bounding box is altura units tall
// and centres that box on the grid centre (16, 16). For example, a box 38 units tall with altura
// 19 gives a scale of 0.5.
void glifoCentrado(QPainter &p, const QString &texto, qreal altura, const QColor &cor)
{
    QFont fonte(QStringLiteral("DejaVu Sans"));
    fonte.setBold(true);
    fonte.setPixelSize(64);
    QPainterPath caminho;
    caminho.addText(0, 0, fonte, texto);
    const QRectF caixa = caminho.boundingRect();
    const qreal escala = altura / caixa.height();
    // QTransform applies these steps in reverse order to each point: first the box centre moves to
    // the origin, then the path is scaled, then it is moved to the grid centre.
    QTransform t;
    t.translate(kGrade / 2, kGrade / 2);
    t.scale(escala, escala);
    t.translate(-caixa.center().x(), -caixa.center().y());
    const QPainterPath final = t.map(caminho);
    p.setPen(Qt::NoPen);
    // A translucent black copy offset by (0.8, 1.0) under the glyph gives a drop shadow.
    p.setBrush(QColor(0, 0, 0, 70));
    p.drawPath(final.translated(0.8, 1.0));
    p.setBrush(cor);
    p.drawPath(final);
}

void desenharQuiz(QPainter &p)
{
    ladrilho(p, QColor(0xff, 0xb3, 0x2e), QColor(0xe0, 0x56, 0x12));
    glifoCentrado(p, QStringLiteral("?"), 19, Qt::white);
}

void desenharQuizico(QPainter &p)
{
    ladrilho(p, QColor(0x9d, 0x7b, 0xf0), QColor(0x5b, 0x2d, 0xb5));
    glifoCentrado(p, QStringLiteral("Q"), 17, Qt::white);
}

void desenharBatePapo(QPainter &p)
{
    ladrilho(p, QColor(0x4a, 0xd4, 0x7c), QColor(0x16, 0x86, 0x45));
    QPainterPath balao;
    balao.addRoundedRect(QRectF(6, 7.5, 20, 13.5), 5, 5);
    QPainterPath ponta;
    ponta.moveTo(10, 20);
    ponta.lineTo(8.5, 25.5);
    ponta.lineTo(15, 20);
    ponta.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // Uniting the balloon and the tail makes one white shape with no seam where they overlap.
    p.drawPath(balao.united(ponta));
    p.setBrush(QColor(0x16, 0x86, 0x45));
    // Three dots at x 11, 16 and 21, in the tile's dark colour.
    for (int i = 0; i < 3; ++i)
        p.drawEllipse(QPointF(11 + i * 5, 14.3), 1.7, 1.7);
}

// Outline of a knight's head on a base, in grid units.
QPainterPath cavalo()
{
    QPainterPath c;
    c.moveTo(9.5, 26);
    c.cubicTo(9.5, 22, 12.5, 19.5, 14.5, 17.2);
    c.cubicTo(12.5, 17.6, 10.5, 18.6, 9.2, 19.6);
    c.cubicTo(7.8, 20.4, 6.2, 19.4, 6.6, 17.6);
    c.cubicTo(7.4, 14.4, 10.2, 11.2, 13, 9.4);
    c.lineTo(13.2, 5.6);
    c.lineTo(15.6, 7.8);
    c.lineTo(17.2, 5.2);
    c.lineTo(18.2, 8.4);
    c.cubicTo(22.6, 10.4, 24.6, 15.6, 23.8, 26);
    c.closeSubpath();
    c.addRoundedRect(QRectF(7.5, 24.5, 18.5, 3.6), 1.4, 1.4);
    // simplified merges the base rectangle with the head so the outline pen traces only the outer
    // edge.
    return c.simplified();
}

void desenharXadrez(QPainter &p)
{
    ladrilho(p, QColor(0xa9, 0x83, 0x62), QColor(0x5d, 0x3d, 0x26));
    const QPainterPath c = cavalo();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 70));
    // The shadow goes first, then the outlined piece on top of it.
    p.drawPath(c.translated(0.8, 1.0));
    p.setPen(QPen(QColor(0x3b, 0x26, 0x17), 0.8));
    p.setBrush(QColor(0xfb, 0xf6, 0xec));
    p.drawPath(c);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x3b, 0x26, 0x17));
    p.drawEllipse(QPointF(14.6, 11.6), 1.1, 1.1);
}

// Draws a draughts piece as a short cylinder whose top ellipse starts at y. The darker side band
// and the lower ellipse, shifted 3.2 down, go first so the top face covers them. An inner ring
// marks the crown.
void pedra(QPainter &p, qreal y, const QColor &cor)
{
    const QRectF topo(7, y, 18, 8);
    p.setPen(QPen(cor.darker(170), 0.9));
    p.setBrush(cor.darker(125));
    p.drawRect(QRectF(7, y + 4, 18, 3.2));
    p.drawEllipse(topo.translated(0, 3.2));
    p.setBrush(cor);
    p.drawEllipse(topo);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(topo.adjusted(3.5, 1.6, -3.5, -1.6));
}

void desenharDamas(QPainter &p)
{
    ladrilho(p, QColor(0xf2, 0x6b, 0x5b), QColor(0xa3, 0x1d, 0x1d));
    // The lower piece is drawn first so the upper one overlaps it, forming a stack.
    pedra(p, 15.5, QColor(0xfb, 0xf3, 0xe4));
    pedra(p, 8.5, QColor(0xfb, 0xf3, 0xe4));
}

void desenharSala(QPainter &p)
{
    ladrilho(p, QColor(0x7d, 0x8c, 0xa3), QColor(0x37, 0x44, 0x58));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(12, 12.5), 3.6, 3.6);
    p.drawEllipse(QPointF(21, 13.5), 3.0, 3.0);
    QPainterPath corpos;
    corpos.addRoundedRect(QRectF(5.5, 17.5, 13, 8.5), 4, 4);
    corpos.addRoundedRect(QRectF(16, 18, 11, 7.5), 3.5, 3.5);
    // Uniting the two bodies avoids a darker seam where they overlap.
    p.drawPath(corpos.simplified());
}

// The envelope and the user figure draw no tile; they sit directly on the transparent background.
void desenharEnvelope(QPainter &p)
{
    const QRectF corpo(2.5, 7.5, 27, 18);
    QLinearGradient papel(0, corpo.top(), 0, corpo.bottom());
    papel.setColorAt(0, QColor(0xff, 0xfb, 0xea));
    papel.setColorAt(1, QColor(0xf3, 0xdd, 0x9a));
    p.setPen(QPen(QColor(0x8a, 0x5a, 0x12), 1.6));
    p.setBrush(papel);
    p.drawRoundedRect(corpo, 2, 2);
    QPainterPath aba;
    aba.moveTo(corpo.topLeft() + QPointF(1, 1));
    aba.lineTo(corpo.center().x(), corpo.top() + 10.5);
    aba.lineTo(corpo.topRight() + QPointF(-1, 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(aba);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xd6, 0x33, 0x2a));
    // The red dot at the top right corner marks the message as unread.
    p.drawEllipse(QPointF(26.5, 8), 4.5, 4.5);
}

void desenharUsuario(QPainter &p)
{
    QLinearGradient azul(0, 2, 0, 30);
    azul.setColorAt(0, QColor(0x5b, 0x9b, 0xe6));
    azul.setColorAt(1, QColor(0x1f, 0x5a, 0xa8));
    p.setPen(QPen(QColor(0x17, 0x44, 0x80), 1.2));
    p.setBrush(azul);
    p.drawEllipse(QPointF(16, 10.5), 6.5, 6.5);
    QPainterPath ombros;
    ombros.moveTo(4, 29.5);
    ombros.cubicTo(4, 21, 9, 18.5, 16, 18.5);
    ombros.cubicTo(23, 18.5, 28, 21, 28, 29.5);
    ombros.closeSubpath();
    p.drawPath(ombros);
}

using Desenho = std::function<void(QPainter &)>;

// Built once on first use; the keys are the names figura can draw.
const QHash<QString, Desenho> &desenhos()
{
    static const QHash<QString, Desenho> tabela{
        {QStringLiteral("QuiZ"), desenharQuiz},
        {QStringLiteral("quizico"), desenharQuizico},
        {QStringLiteral("batepapo"), desenharBatePapo},
        {QStringLiteral("Xadrez"), desenharXadrez},
        {QStringLiteral("damasico"), desenharDamas},
        {QStringLiteral("sala"), desenharSala},
        {QStringLiteral("i_msg"), desenharEnvelope},
        {QStringLiteral("usuario"), desenharUsuario},
    };
    return tabela;
}

} // namespace

/// Pictures that our icon set also draws: the toolbar and the panels then look alike.
QString iconeDoConjunto(const QString &nome)
{
    static const QHash<QString, QString> icones = {
        {QStringLiteral("QuiZ"), QStringLiteral("quiz")},
        {QStringLiteral("Xadrez"), QStringLiteral("xadrez")},
        {QStringLiteral("damasico"), QStringLiteral("damas")},
        {QStringLiteral("batepapo"), QStringLiteral("bate-papo")},
        {QStringLiteral("i_msg"), QStringLiteral("mensagem")},
    };
    // Only the five names in this table can come from the icon set; any other name gives an empty
    // path.
    const QString arquivo = icones.value(nome);
    if (arquivo.isEmpty())
        return {};
    Botoes::registrarIcones();
    const QString caminho = QStringLiteral(":/icones/%1.svg").arg(arquivo);
    // A missing resource file also gives an empty path, so figura falls back to drawing.
    return QFile::exists(caminho) ? caminho : QString();
}

QPixmap figura(const QString &nome, int lado)
{
    // An icon-set picture wins over the drawn figure of the same name; it is asked for at the same
    // 2.0 pixel ratio as the drawn ones.
    if (const QString icone = iconeDoConjunto(nome); !icone.isEmpty() && lado > 0)
        return QIcon(icone).pixmap(QSize(lado, lado), 2.0);
    const auto desenho = desenhos().constFind(nome);
    // An unknown name, or a side of zero or less, gives a null pixmap.
    if (desenho == desenhos().constEnd() || lado <= 0)
        return {};
    // Drawn at twice the size so the picture stays sharp on high-density screens.
    const qreal dpr = 2.0;
    QPixmap pix(QSize(lado, lado) * dpr);
    pix.setDevicePixelRatio(dpr);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    // Scales grid units to the side asked for: a side of 48 gives a factor of 1.5 on a pixmap of
    // 96 × 96 device pixels.
    p.scale(lado / kGrade, lado / kGrade);
    (*desenho)(p);
    return pix;
}

QPixmap figuraDoTipo(const QString &estilo, int lado)
{
    bool numero = false;
    // Surrounding blanks are ignored, so " 2 " counts as 2; text that is not a whole number gets
    // the generic room figure.
    const int tipo = estilo.trimmed().toInt(&numero);
    if (!numero)
        return figura(QStringLiteral("sala"), lado);
    switch (tipo) {
    case 0:
        return figura(QStringLiteral("batepapo"), lado);
    case 1:
    // Types 1 and 4 share the same figure; any type not listed, such as 3 or -1, gets the generic
    // one.
    case 4:
        return figura(QStringLiteral("quizico"), lado);
    case 2:
        return figura(QStringLiteral("Xadrez"), lado);
    case 5:
        return figura(QStringLiteral("damasico"), lado);
    default:
        return figura(QStringLiteral("sala"), lado);
    }
}

} // namespace marapa::janelas
