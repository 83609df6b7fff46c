#pragma once

#include <QColor>
#include <QFont>
#include <QGlyphRun>
#include <QPointF>
#include <QRect>
#include <QString>
#include <QVector>

class QPainter;

namespace marapa::quiz {
class MedidasTexto;
}

namespace marapa::quiz {

/// The faces a colon draws: ":)", ":|" and ":(".
enum class Face
{
    Nenhuma,
    Feliz,
    Neutra,
    Triste
};

/// A piece of styled text placed by DesenhoZt: one run of characters in one style, or one face.
struct PedacoZt
{
    QPointF posicao; ///< top left
    QString texto;
    QFont fonte;
    QColor cor;
    Face face = Face::Nenhuma;
    qreal largura = 0;
    qreal altura = 0;
    QList<QGlyphRun> glifos; ///< the text shaped, from the top left corner
};

/// The drawing of a styled message: the text with its one-character codes laid out for one
/// width. Codes: 1 bold on, 2 bold toggled, 3 and up to two digits a colour of the 16-colour
/// palette, 9 italic toggled, 21 underline toggled; ":)", ":|" and ":(" are faces; a word that
/// does not fit goes to the next line, a word wider than the line is broken by characters.
class DesenhoZt
{
public:
    /// Lays `texto` out in `fonte`, starting in `corLetra`, inside `largura` pixels; widths
    /// measured before are taken from `medidas` when given.
    static DesenhoZt montar(const QString &texto, const QFont &fonte, const QColor &corLetra,
                            int largura, MedidasTexto *medidas = nullptr);

    /// The text as assistive technology reads it: the style codes dropped (a colour code with
    /// the digits it takes), and the faces ":)", ":|" and ":(" read as the words "sorriso",
    /// "neutro" and "triste".
    static QString textoLegivel(const QString &texto);
    /// Entry n of the palette of colour codes; a number outside 0–15 reads as 0.
    static QColor corDaPaleta(qint64 n);
    /// Draws one face in the box.
    static void desenharFace(QPainter &p, const QRectF &caixa, Face face, const QColor &cor);
    /// How far a face's drawing (its ring's pen and smoothing) reaches outside its box.
    static int alcanceFace(const QSizeF &caixa);

    /// Draws at `origem`; over a plain `fundo`, faces are copied from ones drawn before.
    void desenhar(QPainter &p, const QPointF &origem, const QColor &fundo = QColor()) const;

    const QVector<PedacoZt> &pedacos() const { return m_pedacos; }
    /// Height the control takes: the last line's top plus the height of one text line.
    int altura() const { return m_altura; }
    int largura() const { return m_largura; }
    /// Every pixel the drawing may touch, from the origin: faces reach a little above the
    /// first line and below the last.
    QRect tinta() const;
    /// The style of the first character that draws `trecho` (for tests and hit tests).
    const PedacoZt *pedacoCom(const QString &trecho) const;

private:
    QVector<PedacoZt> m_pedacos;
    int m_altura = 0;
    int m_largura = 0;
};

} // namespace marapa::quiz
