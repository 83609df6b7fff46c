/*
 * Keeps a ModeloJogadores and draws it as the players column: the score calls go to the model
 * first, then tell assistive technology the table changed and repaint. aposMudanca is run after
 * changes in the row count or size; it works out whether the rows reach past the toolbar and shows
 * or hides the scroll bar ni_vs. Painting, hit testing and star placement all place rows through
 * topoDaLinha, so the scroll value moves them all together. Mouse moves keep the row under the
 * pointer in m_linhaSelecionada and m_selecionado, and the clicks read that pair before emitting
 * their signals.
 */
#include "quiz/barrajogadores.h"

#include "quiz/acessibilidadequiz.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolBar>

namespace marapa::quiz {

namespace {

// Gap in pixels above each row, so rows are one row height plus kEspaco apart.
constexpr int kEspaco = 5;
// Side in pixels of a star pixmap, also used to centre it vertically in its row.
constexpr int kEstrela = 15;

QFont fonteCabecalho()
{
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(8.25);
    f.setBold(true);
    return f;
}

QFont fonteLinha(bool italico = false)
{
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(8.25);
    f.setItalic(italico);
    return f;
}

} // namespace

BarraJogadores::BarraJogadores(QWidget *parent) : QWidget(parent)
{
    instalarAcessibilidadeQuiz();
    setObjectName(QStringLiteral("barra"));
    setAccessibleName(QStringLiteral("Jogadores"));
    // Without mouse tracking, move events would arrive only while a button is held, and the
    // selection bar would not follow the pointer.
    setMouseTracking(true);
    // The opaque flag means Qt does not clear the background first, so paintEvent must cover every
    // pixel itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_banner = new QWidget(this);
    m_banner->setObjectName(QStringLiteral("banner"));
    m_banner->setAutoFillBackground(true);
    QPalette fundo = m_banner->palette();
    // The same blue the gradient in paintEvent starts from, so banner and gradient meet without a
    // seam.
    fundo.setColor(QPalette::Window, QColor(116, 134, 197));
    m_banner->setPalette(fundo);
    m_niVs = new QScrollBar(Qt::Vertical, this);
    m_niVs->setObjectName(QStringLiteral("ni_vs"));
    // Empty range and hidden until aposMudanca learns how many rows there are.
    m_niVs->setRange(0, 0);
    m_niVs->hide();
    connect(m_niVs, &QScrollBar::valueChanged, this, [this] { update(); });
}

void BarraJogadores::setCmds(QToolBar *cmds)
{
    m_cmds = cmds;
    m_cmds->setParent(this);
    // resizeEvent ignores its argument, so passing null just places the new toolbar and refits the
    // scroll bar to its top.
    resizeEvent(nullptr);
}

int BarraJogadores::alturaLinha() const
{
    return QFontMetrics(fonteLinha()).height();
}

int BarraJogadores::baseDasLinhas() const
{
    return kTopoCabecalho + QFontMetrics(fonteCabecalho()).height();
}

int BarraJogadores::topoDaBarraDeFerramentas() const
{
    return m_cmds && !m_cmds->isHidden() ? m_cmds->y() : height();
}

int BarraJogadores::topoDaLinha(int n) const
{
    // A hidden scroll bar counts as not scrolled, even if it still holds a value.
    const int rolagem = m_niVs->isVisible() ? m_niVs->value() : 0;
    // Any n of 0 or below also lands here because rolagem is never negative, so callers may pass
    // an index that was not found.
    if (n <= rolagem || n > m_modelo.nJogadores())
        return -1;
    const int k = n - rolagem;
    // k counts rows from the first one shown. Say the header is 13 high and rows 13: with rolagem
    // 2, row 3 starts at 84 + 13 + 5 = 102 and row 4 at 102 + 18 = 120.
    return baseDasLinhas() + kEspaco + (k - 1) * (alturaLinha() + kEspaco);
}

void BarraJogadores::MaisJogador(const QString &apelido, qint64 pontos)
{
    m_modelo.MaisJogador(apelido, pontos);
    aposMudanca();
}

bool BarraJogadores::MenosJogador(const QString &apelido)
{
    const bool removido = m_modelo.MenosJogador(apelido);
    if (removido && apelido == m_selecionado)
        m_selecionado.clear();
    aposMudanca();
    return removido;
}

bool BarraJogadores::Ponto(const QString &apelido, qint64 valor)
{
    const bool ok = m_modelo.Ponto(apelido, valor);
    // Points change but the row count does not, so the scroll bar is left alone.
    avisarMudanca();
    update();
    return ok;
}

bool BarraJogadores::definirPontos(const QString &apelido, qint64 pontos)
{
    const bool ok = m_modelo.definirPontos(apelido, pontos);
    avisarMudanca();
    update();
    return ok;
}

bool BarraJogadores::marcarAusente(const QString &apelido, bool ausente)
{
    const bool ok = m_modelo.marcarAusente(apelido, ausente);
    update();
    return ok;
}

void BarraJogadores::Estrelar(ModeloJogadores::TipoEstrela tipo, const QString &argumento,
                              int posicao)
{
    // The star's x is fixed now from the width of argument in the upright row font, not from the
    // row it will sit on.
    const int x = kEsquerda + QFontMetrics(fonteLinha()).horizontalAdvance(argumento);
    m_modelo.Estrelar(tipo, argumento, posicao, x);
    update();
}

void BarraJogadores::setPontosVisiveis(bool visiveis)
{
    m_pontosVisiveis = visiveis;
    m_modelo.setPontosVisiveis(visiveis);
    avisarMudanca();
    update();
}

QString BarraJogadores::apelidoLegivel(int n) const
{
    if (n < 1 || n > m_modelo.nJogadores())
        return {};
    const LinhaJogador &l = m_modelo.linha(n);
    QString texto = l.apelido;
    if (l.pontos < 0)
        texto += QStringLiteral(", sem pontos");
    else if (m_pontosVisiveis && l.pontos > 0 && l.pontos == m_modelo.linha(1).pontos)
        texto += QStringLiteral(", líder");
    // Asked on each read, so a change of login shows at the next read; an empty nickname never
    // matches.
    if (m_apelidoLocal && !l.apelido.isEmpty() && l.apelido == m_apelidoLocal())
        texto += QStringLiteral(", você");
    return texto;
}

QString BarraJogadores::pontosLegiveis(int n) const
{
    if (n < 1 || n > m_modelo.nJogadores() || !m_modelo.linha(n).pontosVisiveis)
        return {};
    return QString::number(m_modelo.linha(n).pontos);
}

void BarraJogadores::avisarMudanca()
{
    // A reset rather than a row event: readers fetch the whole table again.
    QAccessibleTableModelChangeEvent mudanca(this, QAccessibleTableModelChangeEvent::ModelReset);
    QAccessible::updateAccessibility(&mudanca);
}

void BarraJogadores::aposMudanca()
{
    avisarMudanca();
    const int n = m_modelo.nJogadores();
    m_niVs->setMaximum(n);
    // Bottom of the last row: with 4 rows of height 13 the base plus 4 × 18.
    const int ultimaBase = baseDasLinhas() + kEspaco + n * (alturaLinha() + kEspaco) - kEspaco;
    if (ultimaBase > topoDaBarraDeFerramentas())
        m_niVs->show();
    else if (m_niVs->value() == m_niVs->minimum())
        m_niVs->hide();
    update();
}

void BarraJogadores::resizeEvent(QResizeEvent *)
{
    m_banner->setGeometry(0, 0, width(), kAlturaBanner);
    if (m_cmds) {
        const int altura = m_cmds->sizeHint().height();
        m_cmds->setGeometry(0, height() - altura, width(), altura);
    }
    const int largura = m_niVs->sizeHint().width();
    // The bar runs from just under the banner to just above the toolbar, and never gets a negative
    // height.
    m_niVs->setGeometry(width() - largura, kAlturaBanner + 1, largura,
                        qMax(0, topoDaBarraDeFerramentas() - 1 - kAlturaBanner - 1));
    aposMudanca();
}

void BarraJogadores::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    // From the banner's blue at the top to white at the bottom, one row at a time.
    const int alturaGradiente = qMax(1, height() - kAlturaBanner + 2 -
                                            (m_cmds && !m_cmds->isHidden() ? m_cmds->height() : 1));
    // Each row k gets each channel raised by k / alturaGradiente of its distance to 255. For 100
    // rows, row 50 is (185, 194, 226). The two rows past the end are clamped at white.
    for (int k = 1; k <= alturaGradiente + 2; ++k) {
        const QColor cor(qMin(255, 116 + 139 * k / alturaGradiente),
                         qMin(255, 134 + 121 * k / alturaGradiente),
                         qMin(255, 197 + 58 * k / alturaGradiente));
        p.fillRect(0, kAlturaBanner + k - 1, width(), 1, cor);
    }
    const int direita = (m_niVs->isVisible() ? m_niVs->x() : width()) - kEsquerda;
    const QFont cabecalho = fonteCabecalho();
    const QFontMetrics fmCabecalho(cabecalho);
    p.setFont(cabecalho);
    p.setPen(Qt::black);
    p.drawText(kEsquerda, kTopoCabecalho + fmCabecalho.ascent(), QStringLiteral("Jogador"));
    if (m_pontosVisiveis) {
        const QString pontos = QStringLiteral("Pontos");
        p.drawText(direita - fmCabecalho.horizontalAdvance(pontos),
                   kTopoCabecalho + fmCabecalho.ascent(), pontos);
    }
    const int altura = alturaLinha();
    const int limite = topoDaBarraDeFerramentas();
    if (m_linhaSelecionada > 0) {
        const int topo = topoDaLinha(m_linhaSelecionada);
        if (topo >= 0)
            p.fillRect(2, topo - 2, qMin(147, width() - 4), 17, Qt::white);
    }
    for (int n = 1; n <= m_modelo.nJogadores(); ++n) {
        const int topo = topoDaLinha(n);
        if (topo < 0)
            continue;
        // Tops grow with n, so once one row starts below the toolbar every later row does too.
        if (topo > limite)
            break;
        const LinhaJogador &l = m_modelo.linha(n);
        const QFont fonte = fonteLinha(l.italico);
        const QFontMetrics fm(fonte);
        p.setFont(fonte);
        p.setPen(l.cor);
        p.drawText(kEsquerda, topo + fm.ascent(), l.apelido);
        if (l.pontosVisiveis) {
            const QString pontos = QString::number(l.pontos);
            p.setPen(Qt::black);
            p.drawText(direita - fm.horizontalAdvance(pontos), topo + fm.ascent(), pontos);
        }
    }
    // Built once, at the first paint, and shared by every later one.
    static const QPixmap prata = QIcon(QStringLiteral(":/icones/estrela.svg")).pixmap(kEstrela);
    static const QPixmap ouro =
        QIcon(QStringLiteral(":/icones/estrela-dourada.svg")).pixmap(kEstrela);
    // Silver is drawn first, so a gold star on the same spot lands on top.
    for (const auto tipo : {ModeloJogadores::Prata, ModeloJogadores::Dourada}) {
        for (const Estrela &e : m_modelo.estrelas(tipo)) {
            if (!e.visivel || e.Tag.isEmpty())
                continue;
            const int topo = topoDaLinha(m_modelo.indice(e.Tag));
            if (topo < 0 || topo > limite)
                continue;
            p.drawPixmap(e.x, topo + (altura - kEstrela) / 2,
                         tipo == ModeloJogadores::Prata ? prata : ouro);
        }
    }
}

int BarraJogadores::linhaEm(const QPoint &ponto) const
{
    const int altura = alturaLinha();
    for (int n = 1; n <= m_modelo.nJogadores(); ++n) {
        const int topo = topoDaLinha(n);
        // The row's own height is tested, not the gap below it, so a point in a gap or under the
        // toolbar gives 0.
        if (topo >= 0 && ponto.y() >= topo && ponto.y() < topo + altura &&
            ponto.y() < topoDaBarraDeFerramentas())
            return n;
    }
    return 0;
}

void BarraJogadores::mouseMoveEvent(QMouseEvent *evento)
{
    const int n = linhaEm(evento->position().toPoint());
    // Repaints only when the row under the pointer changes, not on every pixel moved.
    if (n != m_linhaSelecionada) {
        m_linhaSelecionada = n;
        m_selecionado = n ? m_modelo.linha(n).apelido : QString();
        update();
    }
}

void BarraJogadores::leaveEvent(QEvent *)
{
    m_linhaSelecionada = 0;
    m_selecionado.clear();
    update();
}

void BarraJogadores::mousePressEvent(QMouseEvent *evento)
{
    // Works out the row at the click point first, so a click with no move before it still names
    // the right player.
    mouseMoveEvent(evento);
    if (evento->button() == Qt::LeftButton && m_linhaSelecionada)
        Q_EMIT apelidoClicado(m_selecionado);
}

void BarraJogadores::mouseReleaseEvent(QMouseEvent *evento)
{
    mouseMoveEvent(evento);
    if (evento->button() == Qt::RightButton && m_linhaSelecionada)
        Q_EMIT menuApelido(m_selecionado, evento->globalPosition().toPoint());
}

void BarraJogadores::mouseDoubleClickEvent(QMouseEvent *evento)
{
    mouseMoveEvent(evento);
    if (m_linhaSelecionada)
        Q_EMIT apelidoDuploClique(m_selecionado);
}

void BarraJogadores::wheelEvent(QWheelEvent *evento)
{
    if (m_niVs->isVisible())
        m_niVs->setValue(m_niVs->value() - evento->angleDelta().y() / 120);
}

} // namespace marapa::quiz
