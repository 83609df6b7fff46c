#pragma once

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QString>
#include <QVector>

class QPainter;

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
};

/// The drawing of a styled message: the text with its one-character codes laid out for one
/// width. Codes: 1 bold on, 2 bold toggled, 3 and up to two digits a colour of the 16-colour
/// palette, 9 italic toggled, 21 underline toggled; ":)", ":|" and ":(" are faces; a word that
/// does not fit goes to the next line, a word wider than the line is broken by characters.
class DesenhoZt
{
public:
    /// Lays `texto` out in `fonte`, starting in `corLetra`, inside `largura` pixels.
    static DesenhoZt montar(const QString &texto, const QFont &fonte, const QColor &corLetra,
                            int largura);

    /// Entry n of the palette of colour codes; a number outside 0–15 reads as 0.
    static QColor corDaPaleta(qint64 n);
    /// Draws one face in the box.
    static void desenharFace(QPainter &p, const QRectF &caixa, Face face, const QColor &cor);

    void desenhar(QPainter &p, const QPointF &origem) const;

    const QVector<PedacoZt> &pedacos() const { return m_pedacos; }
    /// Height the control takes: the last line's top plus the height of one text line.
    int altura() const { return m_altura; }
    int largura() const { return m_largura; }
    /// The style of the first character that draws `trecho` (for tests and hit tests).
    const PedacoZt *pedacoCom(const QString &trecho) const;

private:
    QVector<PedacoZt> m_pedacos;
    int m_altura = 0;
    int m_largura = 0;
};

} // namespace marapa::quiz
