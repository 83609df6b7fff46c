#include "quiz/textomoldado.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <limits>

namespace marapa::quiz {

namespace {

/// Lays all of `layout` out on one line, without wrapping, keeping its shaping.
QTextLine umaLinha(QTextLayout &layout)
{
    // The glyphs are taken after the layout: without the cache it would shape twice.
    layout.setCacheEnabled(true);
    QTextOption opcao;
    opcao.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(opcao);
    layout.beginLayout();
    QTextLine linha = layout.createLine();
    linha.setLineWidth(1e6);
    layout.endLayout();
    return linha;
}

/// Moves `glifos` of `linha` so that they start at x 0 (their leftmost pen position, whatever
/// the direction of the script) with the baseline at `ascent`, where drawText puts it also
/// when a fallback font of the line reaches higher than the font asked for.
QList<QGlyphRun> posicionar(QList<QGlyphRun> glifos, const QTextLine &linha, qreal ascent)
{
    qreal esquerda = std::numeric_limits<qreal>::max();
    for (const QGlyphRun &g : std::as_const(glifos)) {
        for (const QPointF &pos : g.positions())
            esquerda = qMin(esquerda, pos.x());
    }
    if (esquerda == std::numeric_limits<qreal>::max())
        return glifos;
    const QPointF deslocamento(-esquerda, ascent - linha.ascent() - linha.y());
    if (deslocamento.isNull())
        return glifos;
    for (QGlyphRun &g : glifos) {
        QList<QPointF> posicoes = g.positions();
        for (QPointF &pos : posicoes)
            pos += deslocamento;
        g.setPositions(posicoes);
    }
    return glifos;
}

} // namespace

QList<QGlyphRun> moldarGlifos(const QString &texto, const QFont &fonte, qreal ascent,
                              qreal *largura)
{
    if (largura)
        *largura = 0;
    if (texto.isEmpty())
        return {};
    QTextLayout layout(texto, fonte);
    const QTextLine linha = umaLinha(layout);
    if (largura)
        *largura = linha.naturalTextWidth();
    return posicionar(linha.glyphRuns(), linha, ascent);
}

TrechoMoldado::TrechoMoldado(const QString &texto, const QFont &fonte, qreal ascent)
    : m_layout(std::make_unique<QTextLayout>(texto, fonte)), m_linha(umaLinha(*m_layout)),
      m_ascent(ascent)
{
}

TrechoMoldado::~TrechoMoldado() = default;

QList<QGlyphRun> TrechoMoldado::glifos(int inicio, int tamanho) const
{
    return posicionar(m_linha.glyphRuns(inicio, tamanho), m_linha, m_ascent);
}

bool TrechoMoldado::podeSerRepartido(QStringView texto)
{
    // Scripts written right to left (from Hebrew on) reorder what a piece shows.
    return std::all_of(texto.begin(), texto.end(), [](QChar c) { return c.unicode() < 0x590; });
}

TextoMoldado TextoMoldado::moldar(const QString &texto, const QFont &fonte)
{
    TextoMoldado molde;
    molde.glifos = moldarGlifos(texto, fonte, QFontMetricsF(fonte).ascent(), &molde.largura);
    molde.larguraInteira = QFontMetrics(fonte).horizontalAdvance(texto);
    return molde;
}

void TextoMoldado::desenhar(QPainter &p, const QPointF &canto) const
{
    for (const QGlyphRun &g : glifos)
        p.drawGlyphRun(canto, g);
}

const TextoMoldado &MoldesGuardados::de(const QString &texto)
{
    auto achado = m_moldes.constFind(texto);
    if (achado != m_moldes.constEnd())
        return *achado;
    if (m_moldes.size() >= m_maximo)
        m_moldes.clear();
    return *m_moldes.insert(texto, TextoMoldado::moldar(texto, m_fonte));
}

} // namespace marapa::quiz
