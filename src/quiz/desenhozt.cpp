#include "quiz/desenhozt.h"

#include "core/protocolo/numeros.h"
#include "quiz/facesguardadas.h"
#include "quiz/medidastexto.h"
#include "quiz/textomoldado.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <array>
#include <memory>
#include <vector>

namespace marapa::quiz {

namespace {

constexpr QChar kNegrito(1);
constexpr QChar kAlternarNegrito(2);
constexpr QChar kCor(3);
constexpr QChar kItalico(9);
constexpr QChar kSublinhado(21);

bool ehCodigo(QChar c)
{
    return c == kNegrito || c == kAlternarNegrito || c == kCor || c == kItalico || c == kSublinhado;
}

/// The colour code at `i`: its palette number, and how many characters after the code it
/// takes (up to two digits; as many as the number read has, at least one, so "05" takes
/// only the zero).
qsizetype lerCor(const QString &texto, qsizetype i, qint64 &valor)
{
    valor = protocolo::Val(QStringView(texto).mid(i + 1, 2));
    return qMax<qsizetype>(1, QString::number(valor).size());
}

/// The face a colon at `i` draws with the character after it.
Face faceEm(const QString &texto, qsizetype i)
{
    if (i + 1 >= texto.size())
        return Face::Nenhuma;
    const QChar seguinte = texto.at(i + 1);
    return seguinte == QLatin1Char(')')   ? Face::Feliz
           : seguinte == QLatin1Char('|') ? Face::Neutra
           : seguinte == QLatin1Char('(') ? Face::Triste
                                          : Face::Nenhuma;
}

/// Walks the text once, placing runs of equal style.
class Montador
{
public:
    Montador(const QFont &fonte, const QColor &cor, int largura, MedidasTexto &medidas)
        : m_base(fonte), m_cor(cor), m_largura(largura), m_medidas(medidas),
          m_linha(medidas.de(fonte).metricas().height()), m_fonte(fonte)
    {
        atualizarFonte();
    }

    void caractere(QChar c)
    {
        const QFont &f = m_fonte;
        const qreal w = m_medidasFonte->caractere(c);
        if (m_x + w > m_largura && m_x > 0)
            novaLinha();
        if (m_run.texto.isEmpty() || m_run.fonte != f || m_run.cor != m_cor) {
            fechar();
            m_run.posicao = QPointF(m_x, m_y);
            m_run.fonte = f;
            m_run.cor = m_cor;
            m_run.altura = m_linha;
            if (!m_trechoAberto || m_trechos.back().fonte != f) {
                m_trechos.push_back({QString(), f});
                m_trechoAberto = true;
            }
            m_origem = {static_cast<int>(m_trechos.size()) - 1,
                        static_cast<int>(m_trechos.back().texto.size())};
        }
        m_trechos.back().texto += c;
        m_run.texto += c;
        m_run.largura += w;
        m_x += w;
    }

    /// A blank: drawn, or a line break when the next word would not fit.
    void espaco(const QString &palavra)
    {
        QString visivel;
        for (const QChar c : palavra) {
            if (!ehCodigo(c))
                visivel += c;
        }
        MedidasDaFonte &medidas = *m_medidasFonte;
        const qreal precisa = m_x + medidas.caractere(QLatin1Char(' ')) + medidas.palavra(visivel) +
                              medidas.caractere(QLatin1Char('X'));
        if (precisa <= m_largura) {
            caractere(QLatin1Char(' '));
            return;
        }
        novaLinha();
        // The blank is not drawn, but the text around it is shaped with it.
        if (m_trechoAberto && m_trechos.back().fonte == m_fonte)
            m_trechos.back().texto += QLatin1Char(' ');
        else
            m_trechoAberto = false;
    }

    void face(Face face)
    {
        QFont f = m_fonte;
        f.setPointSizeF(f.pointSizeF() + 3);
        const qreal lado = m_medidas.de(f).metricas().ascent();
        if (m_x + lado > m_largura && m_x > 0)
            novaLinha();
        fechar();
        PedacoZt p;
        p.posicao = QPointF(m_x, m_y + (m_linha - lado) / 2);
        p.fonte = f;
        p.cor = m_cor;
        p.face = face;
        p.largura = lado;
        p.altura = lado;
        m_pedacos.append(p);
        m_origens.append({-1, 0});
        m_trechoAberto = false;
        m_x += lado + 1;
        m_maxX = qMax(m_maxX, m_x);
    }

    void alternarNegrito()
    {
        m_negrito = !m_negrito;
        atualizarFonte();
    }
    void negrito()
    {
        m_negrito = true;
        atualizarFonte();
    }
    void alternarItalico()
    {
        m_italico = !m_italico;
        atualizarFonte();
    }
    void alternarSublinhado()
    {
        m_sublinhado = !m_sublinhado;
        atualizarFonte();
    }
    void cor(const QColor &c) { m_cor = c; }

    QVector<PedacoZt> terminar(int &altura, int &largura)
    {
        fechar();
        altura = qCeil(m_y + m_linha);
        largura = qCeil(m_maxX);
        moldarPedacos();
        return std::move(m_pedacos);
    }

private:
    void atualizarFonte()
    {
        m_fonte = m_base;
        m_fonte.setBold(m_negrito);
        m_fonte.setItalic(m_italico);
        m_fonte.setUnderline(m_sublinhado);
        m_medidasFonte = &m_medidas.de(m_fonte);
    }
    /// Text in one font, wrapped blanks included, shaped at once for all its runs.
    struct Trecho
    {
        QString texto;
        QFont fonte;
    };
    /// Where a run's text is in its span.
    struct Origem
    {
        int trecho;
        int inicio;
    };

    /// Each run is shaped here once and drawn from its glyphs as often as needed; the rows of
    /// a wrapped span of one font come from one shaping where that gives the same glyphs.
    /// Underlined runs are drawn as text: the underline of glyphs ends a pixel short.
    void moldarPedacos()
    {
        std::vector<std::unique_ptr<TrechoMoldado>> moldados(m_trechos.size());
        for (qsizetype i = 0; i < m_pedacos.size(); ++i) {
            PedacoZt &pedaco = m_pedacos[i];
            if (pedaco.face != Face::Nenhuma || pedaco.fonte.underline())
                continue;
            const qreal ascent = m_medidas.de(pedaco.fonte).metricas().ascent();
            const Origem origem = m_origens.at(i);
            const Trecho &trecho = m_trechos.at(static_cast<size_t>(origem.trecho));
            const auto tamanho = static_cast<int>(pedaco.texto.size());
            if (!repartivel(trecho.texto, origem.inicio, tamanho)) {
                pedaco.glifos = moldarGlifos(pedaco.texto, pedaco.fonte, ascent);
                continue;
            }
            auto &moldado = moldados[static_cast<size_t>(origem.trecho)];
            if (!moldado)
                moldado = std::make_unique<TrechoMoldado>(trecho.texto, trecho.fonte, ascent);
            pedaco.glifos = moldado->glifos(origem.inicio, tamanho);
        }
    }
    /// A piece bounded by blanks or the ends of a span shapes as in the span (a whole span is
    /// as cheap to shape alone).
    static bool repartivel(const QString &trecho, int inicio, int tamanho)
    {
        const auto livre = [&trecho](qsizetype i) {
            return i <= 0 || i >= trecho.size() || trecho.at(i - 1) == QLatin1Char(' ') ||
                   trecho.at(i) == QLatin1Char(' ');
        };
        return tamanho < trecho.size() && livre(inicio) && livre(inicio + tamanho) &&
               TrechoMoldado::podeSerRepartido(trecho);
    }

    void fechar()
    {
        if (!m_run.texto.isEmpty()) {
            m_pedacos.append(m_run);
            m_origens.append(m_origem);
        }
        m_maxX = qMax(m_maxX, m_x);
        m_run = PedacoZt();
    }
    void novaLinha()
    {
        fechar();
        m_x = 0;
        m_y += m_linha;
    }

    QFont m_base;
    QColor m_cor;
    int m_largura;
    MedidasTexto &m_medidas;
    MedidasDaFonte *m_medidasFonte = nullptr; ///< of m_fonte
    qreal m_linha;
    qreal m_x = 0;
    qreal m_y = 0;
    qreal m_maxX = 0;
    bool m_negrito = false;
    bool m_italico = false;
    bool m_sublinhado = false;
    QFont m_fonte;
    PedacoZt m_run;
    Origem m_origem{0, 0}; ///< of m_run
    QVector<PedacoZt> m_pedacos;
    QVector<Origem> m_origens; ///< of each piece (-1 for faces)
    std::vector<Trecho> m_trechos;
    bool m_trechoAberto = false; ///< new text in the same font goes on with the last span
};

} // namespace

QColor DesenhoZt::corDaPaleta(qint64 n)
{
    static const std::array<QColor, 16> paleta{
        QColor(0, 0, 0),       QColor(0, 0, 128),   QColor(0, 128, 0),   QColor(0, 128, 128),
        QColor(128, 0, 0),     QColor(128, 0, 128), QColor(128, 128, 0), QColor(192, 192, 192),
        QColor(128, 128, 128), QColor(0, 0, 255),   QColor(0, 255, 0),   QColor(0, 255, 255),
        QColor(255, 0, 0),     QColor(255, 0, 255), QColor(255, 255, 0), QColor(255, 255, 255)};
    if (n < 0 || n > 15)
        n = 0;
    return paleta[static_cast<size_t>(n)];
}

DesenhoZt DesenhoZt::montar(const QString &texto, const QFont &fonte, const QColor &corLetra,
                            int largura, MedidasTexto *medidas)
{
    MedidasTexto proprias;
    Montador m(fonte, corLetra, largura, medidas ? *medidas : proprias);
    const qsizetype n = texto.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = texto.at(i);
        if (c == kNegrito) {
            m.negrito();
        } else if (c == kAlternarNegrito) {
            m.alternarNegrito();
        } else if (c == kItalico) {
            m.alternarItalico();
        } else if (c == kSublinhado) {
            m.alternarSublinhado();
        } else if (c == kCor) {
            qint64 valor = 0;
            i += lerCor(texto, i, valor);
            m.cor(corDaPaleta(valor));
        } else if (c == QLatin1Char(' ')) {
            qsizetype fim = texto.indexOf(QLatin1Char(' '), i + 1);
            if (fim < 0)
                fim = n;
            m.espaco(texto.mid(i + 1, fim - i - 1));
        } else if (c == QLatin1Char(':') && i + 1 < n) {
            const Face face = faceEm(texto, i);
            if (face == Face::Nenhuma) {
                m.caractere(c);
            } else {
                m.face(face);
                ++i;
            }
        } else {
            m.caractere(c);
        }
    }
    DesenhoZt d;
    d.m_pedacos = m.terminar(d.m_altura, d.m_largura);
    return d;
}

QString DesenhoZt::textoLegivel(const QString &texto)
{
    static const QString palavras[] = {QString(), QStringLiteral("sorriso"),
                                       QStringLiteral("neutro"), QStringLiteral("triste")};
    QString legivel;
    legivel.reserve(texto.size());
    bool espacoDepois = false;
    const qsizetype n = texto.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = texto.at(i);
        if (c == kCor) {
            qint64 valor = 0;
            i += lerCor(texto, i, valor);
            continue;
        }
        if (ehCodigo(c) || c.unicode() < 32)
            continue;
        const Face face = c == QLatin1Char(':') ? faceEm(texto, i) : Face::Nenhuma;
        if (face != Face::Nenhuma) {
            // A face reads as a word of its own, whatever it is glued to.
            if (!legivel.isEmpty() && !legivel.endsWith(QLatin1Char(' ')))
                legivel += QLatin1Char(' ');
            legivel += palavras[static_cast<int>(face)];
            espacoDepois = true;
            ++i;
            continue;
        }
        if (espacoDepois && c != QLatin1Char(' '))
            legivel += QLatin1Char(' ');
        espacoDepois = false;
        legivel += c;
    }
    return legivel;
}

int DesenhoZt::alcanceFace(const QSizeF &caixa)
{
    const qreal caneta = qMax<qreal>(1.0, qMin(caixa.width(), caixa.height()) / 12);
    return 1 + qCeil(caneta / 2);
}

QRect DesenhoZt::tinta() const
{
    QRect tudo(0, 0, m_largura, m_altura);
    for (const PedacoZt &pedaco : m_pedacos) {
        const QRectF caixa(pedaco.posicao, QSizeF(pedaco.largura, pedaco.altura));
        const int alcance = pedaco.face == Face::Nenhuma ? 0 : alcanceFace(caixa.size()) + 1;
        tudo |= caixa.toAlignedRect().adjusted(-alcance, -alcance, alcance, alcance);
    }
    return tudo;
}

void DesenhoZt::desenharFace(QPainter &p, const QRectF &caixa, Face face, const QColor &cor)
{
    if (face == Face::Nenhuma)
        return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const qreal lado = qMin(caixa.width(), caixa.height());
    const QRectF r(caixa.center().x() - lado / 2, caixa.center().y() - lado / 2, lado, lado);
    QPen caneta(cor, qMax<qreal>(1.0, lado / 12));
    p.setPen(caneta);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(r.adjusted(0.5, 0.5, -0.5, -0.5));
    const qreal olho = qMax<qreal>(1.0, lado / 10);
    p.setBrush(cor);
    p.drawEllipse(QPointF(r.left() + lado * 0.35, r.top() + lado * 0.38), olho / 2, olho / 2);
    p.drawEllipse(QPointF(r.left() + lado * 0.65, r.top() + lado * 0.38), olho / 2, olho / 2);
    p.setBrush(Qt::NoBrush);
    const qreal esquerda = r.left() + lado * 0.3;
    const qreal direita = r.right() - lado * 0.3;
    const qreal boca = r.top() + lado * 0.68;
    QPainterPath caminho(QPointF(esquerda, boca));
    const qreal curva = face == Face::Feliz ? lado * 0.12 : face == Face::Triste ? -lado * 0.12 : 0;
    caminho.quadTo(QPointF((esquerda + direita) / 2, boca + curva * 2), QPointF(direita, boca));
    p.drawPath(caminho);
    p.restore();
}

void DesenhoZt::desenhar(QPainter &p, const QPointF &origem, const QColor &fundo) const
{
    // Faces first, while what is under them is still the background (a face sits lower than
    // the text and may meet a descender of the row above): over a plain background they are
    // copied from ones drawn before, and text then blends over them as over anything else.
    for (const PedacoZt &pedaco : m_pedacos) {
        if (pedaco.face != Face::Nenhuma)
            desenharFaceGuardada(
                p, QRectF(origem + pedaco.posicao, QSizeF(pedaco.largura, pedaco.altura)),
                pedaco.face, pedaco.cor, fundo);
    }
    for (const PedacoZt &pedaco : m_pedacos) {
        if (pedaco.face != Face::Nenhuma)
            continue;
        p.setPen(pedaco.cor);
        if (!pedaco.glifos.isEmpty()) {
            for (const QGlyphRun &glifos : pedaco.glifos)
                p.drawGlyphRun(origem + pedaco.posicao, glifos);
            continue;
        }
        p.setFont(pedaco.fonte);
        p.drawText(origem + pedaco.posicao + QPointF(0, QFontMetricsF(pedaco.fonte).ascent()),
                   pedaco.texto);
    }
}

const PedacoZt *DesenhoZt::pedacoCom(const QString &trecho) const
{
    for (const PedacoZt &pedaco : m_pedacos) {
        if (pedaco.texto.contains(trecho))
            return &pedaco;
    }
    return nullptr;
}

} // namespace marapa::quiz
