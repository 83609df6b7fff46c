#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QString>
#include <QTextLine>
#include <memory>

class QPainter;
class QTextLayout;

namespace marapa::quiz {

/// The glyphs of `texto` shaped in `fonte`, placed from the top left corner of the text with
/// the baseline `ascent` below it: drawn with QPainter::drawGlyphRun, they give exactly the
/// pixels of QPainter::drawText at that baseline (underlines aside, drawn a pixel shorter).
/// `largura`, when given, gets the text's width.
QList<QGlyphRun> moldarGlifos(const QString &texto, const QFont &fonte, qreal ascent,
                              qreal *largura = nullptr);

/// A text in one font shaped once and drawn in pieces (the rows a wrapped run of text falls
/// into). A piece's glyphs are those of shaping the piece alone when blanks (or the ends of the
/// text) bound it and the text is in scripts written left to right; otherwise the piece must
/// be shaped on its own.
class TrechoMoldado
{
public:
    TrechoMoldado(const QString &texto, const QFont &fonte, qreal ascent);
    ~TrechoMoldado();
    TrechoMoldado(const TrechoMoldado &) = delete;
    TrechoMoldado &operator=(const TrechoMoldado &) = delete;

    /// The glyphs of the characters from `inicio` on, `tamanho` of them, placed as
    /// moldarGlifos places a text.
    QList<QGlyphRun> glifos(int inicio, int tamanho) const;
    /// Whether pieces of `texto` may be taken from the text shaped whole.
    static bool podeSerRepartido(QStringView texto);

private:
    std::unique_ptr<QTextLayout> m_layout;
    QTextLine m_linha;
    qreal m_ascent;
};

/// A text shaped once in one font: its glyphs ready to draw and its width.
struct TextoMoldado
{
    QList<QGlyphRun> glifos; ///< positions from the top left corner, baseline at the ascent
    qreal largura = 0;
    int larguraInteira = 0; ///< as QFontMetrics::horizontalAdvance gives it

    static TextoMoldado moldar(const QString &texto, const QFont &fonte);
    /// Draws with the painter's pen, the top left corner at `canto`.
    void desenhar(QPainter &p, const QPointF &canto) const;
};

/// Shaped texts of one font kept by their text, for texts that come back again and again
/// (nicknames, time labels). Holds at most `maximo`; when full, it starts over.
class MoldesGuardados
{
public:
    MoldesGuardados(const QFont &fonte, int maximo) : m_fonte(fonte), m_maximo(maximo) {}

    const TextoMoldado &de(const QString &texto);

private:
    QFont m_fonte;
    int m_maximo;
    QHash<QString, TextoMoldado> m_moldes;
};

} // namespace marapa::quiz
