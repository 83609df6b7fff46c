#include "quiz/areamensagens.h"

#include "platform/relogio.h"
#include "quiz/acessibilidadequiz.h"
#include "quiz/ritmoquadros.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <cmath>
#include <utility>

namespace marapa::quiz {

namespace {

constexpr int kMargem = 8;
constexpr int kFotoX = 8;
constexpr int kFotoLargura = 43;
constexpr int kFotoAltura = 57;
constexpr int kMaxComFotos = 10;
const QColor kCorApelido(0, 0, 128);
const QColor kCorQuando(0, 128, 0);
constexpr int kMaxApelidosGuardados = 512;
constexpr int kMaxQuandosGuardados = 64;

} // namespace

QFont AreaMensagens::fonteApelido(bool negrito)
{
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(8.25);
    f.setBold(negrito);
    return f;
}

QFont AreaMensagens::fonteQuando()
{
    QFont f(QStringLiteral("Small Fonts"));
    f.setPointSizeF(6);
    return f;
}

AreaMensagens::AreaMensagens(int &msgsMax, const plataforma::Relogio &relogio, QWidget *parent)
    : QWidget(parent), m_msgsMax(msgsMax), m_relogio(relogio), m_fmNegrito(fonteApelido(true)),
      m_fmQuando(fonteQuando()), m_apelidosNegrito(fonteApelido(true), kMaxApelidosGuardados),
      m_apelidosNormal(fonteApelido(false), kMaxApelidosGuardados),
      m_quandos(fonteQuando(), kMaxQuandosGuardados)
{
    instalarAcessibilidadeQuiz();
    setObjectName(QStringLiteral("área"));
    setAccessibleName(QStringLiteral("Mensagens da sala"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    m_vs = new BarraRolagem(this);
    m_vs->setObjectName(QStringLiteral("vs"));
    m_vs->setRange(0, 0);
    m_vs->setPageStep(3);
    m_vs->setSingleStep(1);
    m_vs->setFocusPolicy(Qt::NoFocus);
    connect(m_vs, &QScrollBar::valueChanged, this, [this] { update(); });
    m_larguraApelido = m_fmNegrito.horizontalAdvance(QStringLiteral("pergunta"));
}

int AreaMensagens::minimo() const
{
    return m_vs->minimum();
}

int AreaMensagens::adicionar(LinhaChat linha)
{
    const int anterior = m_vs->value();
    const bool noFim = anterior == m_vs->maximum();
    const bool seguir = noFim || m_vs->maximum() - m_vs->minimum() <= 2;
    const bool negrito = linha.tipo == TipoLinha::Jogador;
    const int larguraAntes = m_larguraApelido;
    m_larguraApelido =
        qMax(m_larguraApelido,
             (negrito ? m_apelidosNegrito : m_apelidosNormal).de(linha.origem).larguraInteira);
    if (m_linhas.empty())
        m_primeira = m_nMensagens + 1;
    const bool avisar = QAccessible::isActive();
    if (avisar)
        textoLegivel();
    m_linhas.push_back(std::move(linha));
    ++m_nMensagens;
    if (m_textoLegivelPronto) {
        // Appended at the end of the text, after a line feed unless it is the only line.
        const QString inserido = m_linhas.size() == 1
                                     ? legivel(m_linhas.back())
                                     : QLatin1Char('\n') + legivel(m_linhas.back());
        const auto fim = static_cast<int>(m_textoLegivel.size());
        m_textoLegivel += inserido;
        if (avisar) {
            QAccessibleTextInsertEvent novo(this, fim, inserido);
            QAccessible::updateAccessibility(&novo);
        }
    }
    const int descartadas = descartarAntigas();
    {
        const QSignalBlocker bloqueio(m_vs);
        const int minimo = descartadas > 0 ? m_primeira : m_vs->minimum();
        m_vs->definir(minimo, m_nMensagens, seguir ? m_nMensagens : m_vs->value());
    }
    // Following the end with nothing else changed, what is shown only moves up by the new
    // line; scrolled up with nothing shown changed, only the scroll bar moves; anything else
    // (a wider nickname column, photos, a shown line dropped, a jump of the scroll bar) draws
    // everything again.
    const bool mesmaColuna = larguraAntes == m_larguraApelido;
    const bool soSobe = seguir && noFim && anterior == m_nMensagens - 1 && !m_fotos && mesmaColuna;
    const bool mostradoIgual = !seguir && m_vs->value() == anterior && mesmaColuna &&
                               !m_colocadas.isEmpty() && m_colocadas.constLast().n >= m_primeira;
    if (soSobe && isVisible()) {
        ++m_novasPendentes;
        agendarQuadro();
    } else if (!mostradoIgual) {
        m_inteiroPendente = true;
        agendarQuadro();
    }
    return m_nMensagens;
}

void AreaMensagens::agendarQuadro()
{
    if (std::exchange(m_quadroAgendado, true))
        return;
    RitmoQuadros::agendar(this, [this] { aplicarQuadro(); });
}

void AreaMensagens::aplicarQuadro()
{
    m_quadroAgendado = false;
    const int novas = std::exchange(m_novasPendentes, 0);
    if (std::exchange(m_inteiroPendente, false)) {
        update();
        return;
    }
    if (novas == 0)
        return;
    const int pixels = subidaDasNovas(novas);
    if (pixels < 0) {
        update();
        return;
    }
    if (pixels >= height()) {
        update(areaDoTexto());
        return;
    }
    const int largura = areaDoTexto().width();
    scroll(0, -pixels, areaDoTexto());
    // The top new line's faces may reach above it, out of the strip the move laid bare.
    const int acima = -desenhoDe(*linha(m_vsa + 1), larguraTexto()).tinta().top();
    if (acima > 0)
        update(QRect(0, height() - pixels - acima, largura, acima));
    // The time under the nickname of a line just moved out at the top may reach below the
    // line into view; a whole drawing leaves it out, so that band is drawn again.
    const int alcance = alcanceForaDoTopo();
    if (alcance > 0)
        update(QRect(0, 0, largura, alcance));
}

int AreaMensagens::subidaDasNovas(int novas) const
{
    // What was drawn last must still be there under the new lines: the same bottom line,
    // none of its lines dropped.
    if (m_colocadas.isEmpty() || m_vsa != m_vs->value() - novas ||
        m_colocadas.constLast().n < m_primeira)
        return -1;
    const int largura = larguraTexto();
    int pixels = 0;
    // Lines that would pass the top edge anyway are not laid out.
    for (int n = m_vs->value(); n > m_vsa && pixels < height(); --n)
        pixels += desenhoDe(*linha(n), largura).altura() + kMargem;
    return pixels;
}

int AreaMensagens::alcanceForaDoTopo() const
{
    // Walks up from the bottom line as a whole drawing places them; past the last placed
    // line, the time labels (and faces) of the lines above may still reach below the top
    // edge. No face reaches further below its line than a label does.
    const int largura = larguraTexto();
    const int rotulo = m_fmNegrito.height() + 1 + m_fmQuando.height();
    int baixo = height() - kMargem;
    int alcance = 0;
    for (int n = m_vs->value(); n >= qMax(1, m_vs->minimum()); --n) {
        const LinhaChat *l = linha(n);
        if (!l)
            break;
        const DesenhoZt &d = desenhoDe(*l, largura);
        const int topo = baixo - d.altura();
        if (baixo <= 0) {
            if (baixo + rotulo <= 0)
                break;
            alcance = qMax(alcance, topo + d.tinta().bottom() + 1);
            if (!l->quando.isEmpty())
                alcance = qMax(alcance, topo + rotulo);
        }
        baixo = topo - kMargem;
    }
    return alcance;
}

int AreaMensagens::descartarAntigas()
{
    // Everything below n − MSGS_MAX + 1 goes, also after the cap was lowered.
    const int cap = qMax(1, m_msgsMax);
    int descartadas = 0;
    while (static_cast<int>(m_linhas.size()) > cap) {
        if (m_textoLegivelPronto) {
            // The line goes with the line feed after it: the next line starts the text.
            const QString removido = legivel(m_linhas.front()) + QLatin1Char('\n');
            m_textoLegivel.remove(0, removido.size());
            if (QAccessible::isActive()) {
                QAccessibleTextRemoveEvent saida(this, 0, removido);
                QAccessible::updateAccessibility(&saida);
            }
        }
        m_linhas.pop_front();
        ++m_primeira;
        ++descartadas;
    }
    return descartadas;
}

const QString &AreaMensagens::legivel(const LinhaChat &linha)
{
    if (!linha.legivelPronto) {
        const QString texto = DesenhoZt::textoLegivel(linha.texto);
        linha.legivel =
            linha.origem.isEmpty() ? texto : linha.origem + QStringLiteral(": ") + texto;
        if (!linha.origem.isEmpty() && !linha.quando.isEmpty())
            linha.legivel += QStringLiteral(" (") + linha.quando + QLatin1Char(')');
        linha.legivelPronto = true;
    }
    return linha.legivel;
}

QString AreaMensagens::linhaLegivel(int n) const
{
    const LinhaChat *l = linha(n);
    return l ? legivel(*l) : QString();
}

const QString &AreaMensagens::textoLegivel() const
{
    if (!m_textoLegivelPronto) {
        m_textoLegivel.clear();
        bool primeira = true;
        for (const LinhaChat &l : m_linhas) {
            if (!std::exchange(primeira, false))
                m_textoLegivel += QLatin1Char('\n');
            m_textoLegivel += legivel(l);
        }
        m_textoLegivelPronto = true;
    }
    return m_textoLegivel;
}

int AreaMensagens::inicioLegivel(int n) const
{
    if (!linha(n))
        return -1;
    int inicio = 0;
    for (int k = m_primeira; k < n; ++k)
        inicio += static_cast<int>(legivel(*linha(k)).size()) + 1;
    return inicio;
}

const LinhaChat *AreaMensagens::linha(int n) const
{
    const int k = n - m_primeira;
    if (n < 1 || k < 0 || k >= static_cast<int>(m_linhas.size()))
        return nullptr;
    return &m_linhas[static_cast<size_t>(k)];
}

void AreaMensagens::colorir(int n, const QColor &cor)
{
    if (auto *l = const_cast<LinhaChat *>(linha(n))) {
        l->cor = cor;
        l->larguraDesenho = -1;
        update();
    }
}

void AreaMensagens::definirFonte(int n, const QFont &fonte)
{
    if (auto *l = const_cast<LinhaChat *>(linha(n))) {
        l->fonte = fonte;
        l->larguraDesenho = -1;
    }
}

void AreaMensagens::limpar()
{
    if (!m_linhas.empty() && QAccessible::isActive()) {
        QAccessibleTextRemoveEvent saida(this, 0, textoLegivel());
        QAccessible::updateAccessibility(&saida);
    }
    m_textoLegivel.clear();
    m_textoLegivelPronto = false;
    m_linhas.clear();
    m_nMensagens = 0;
    m_primeira = 1;
    const QSignalBlocker bloqueio(m_vs);
    m_vs->setRange(0, 0);
    m_vs->setValue(0);
    m_vsa = 0;
    update();
}

void AreaMensagens::OrganizarMensagens()
{
    // Each line keeps its layout for its width; only fonts and colours drop it.
    update();
}

void AreaMensagens::setFotos(bool fotos)
{
    m_fotos = fotos;
    m_vsa = m_vs->maximum();
    m_vs->setValue(m_vs->minimum());
    m_vs->setValue(m_vs->maximum());
    update();
}

QRect AreaMensagens::areaDoTexto() const
{
    return QRect(0, 0, width() - m_vs->width(), height());
}

int AreaMensagens::larguraTexto() const
{
    const int recuoFoto = m_fotos ? kFotoX + kFotoLargura : 0;
    return qMax(24, width() - 24 - m_larguraApelido - m_vs->width() - recuoFoto);
}

int AreaMensagens::larguraOrigem(const LinhaChat &linha) const
{
    if (linha.larguraOrigem < 0)
        linha.larguraOrigem = m_apelidosNegrito.de(linha.origem).larguraInteira;
    return linha.larguraOrigem;
}

const DesenhoZt &AreaMensagens::desenhoDe(const LinhaChat &linha, int largura) const
{
    if (linha.larguraDesenho != largura) {
        linha.desenho = DesenhoZt::montar(linha.texto, linha.fonte, linha.cor, largura, &m_medidas);
        linha.larguraDesenho = largura;
    }
    return linha.desenho;
}

QPixmap AreaMensagens::fotoDe(const QString &apelido)
{
    const auto conhecida = m_fotosConhecidas.constFind(apelido);
    if (conhecida != m_fotosConhecidas.constEnd())
        return *conhecida;
    const QPixmap foto = m_fonteFotos ? m_fonteFotos(apelido) : QPixmap();
    if (!foto.isNull())
        m_fotosConhecidas.insert(apelido, foto);
    return foto;
}

void AreaMensagens::resizeEvent(QResizeEvent *)
{
    m_vs->setGeometry(width() - m_vs->sizeHint().width(), 0, m_vs->sizeHint().width(), height());
}

void AreaMensagens::paintEvent(QPaintEvent *evento)
{
    const QRegion &pedido = evento->region();
    const QRect texto = areaDoTexto();
    QPainter p(this);
    for (const QRect &r : pedido)
        p.fillRect(r, Qt::white);
    // Under the scroll bar there is nothing else; what is placed where stays as drawn.
    if (!pedido.intersects(texto))
        return;
    if (m_novasPendentes > 0) {
        m_novasPendentes = 0;
        // Text drawn before the pending move would be shifted by it: everything is drawn
        // again instead.
        if (!(QRegion(texto) - pedido).isEmpty()) {
            m_inteiroPendente = true;
            agendarQuadro();
        }
    }
    const qint64 inicio = m_relogio.milissegundos();
    m_colocadas.clear();
    const int barra = m_vs->width();
    const int recuoFoto = m_fotos ? kFotoX + kFotoLargura : 0;
    const int xTexto = m_larguraApelido + 24 + recuoFoto;
    const int largura = larguraTexto();
    const QFontMetrics &fmApelido = m_fmNegrito;
    const QFontMetrics &fmQuando = m_fmQuando;
    int baixo = height() - kMargem;
    int colocadas = 0;
    for (int n = m_vs->value(); n >= qMax(1, m_vs->minimum()) && baixo > 0; --n) {
        if (m_fotos && colocadas == kMaxComFotos)
            break;
        const LinhaChat *l = linha(n);
        if (!l)
            break;
        const DesenhoZt &d = desenhoDe(*l, largura);
        const int altura = m_fotos ? qMax(d.altura(), kFotoAltura) : d.altura();
        const int topo = baixo - altura;
        const int direita = m_larguraApelido + kMargem + recuoFoto;
        const int wApelido = larguraOrigem(*l);
        const QRect rApelido(direita - wApelido, topo, wApelido, fmApelido.height());
        const QRect rLinha(0, topo, width() - barra, altura);
        const QRect rQuando(direita, rApelido.bottom() + 1, 0, fmQuando.height());
        m_colocadas.append({n, rApelido, rLinha});
        baixo = topo - kMargem;
        ++colocadas;
        // Only what the request covers is drawn (a new line after the rest moved up); faces
        // may reach out of the line, the time under the nickname below it.
        const QRect tinta = d.tinta();
        const QRect rTinta(0, topo + tinta.top(), rLinha.width(), tinta.height());
        const QRect faixaQuando(0, rQuando.top(), rLinha.width(), rQuando.height());
        if (!pedido.intersects(rLinha | rTinta) &&
            (l->quando.isEmpty() || !pedido.intersects(faixaQuando)))
            continue;
        d.desenhar(p, QPointF(xTexto, topo), Qt::white);
        // Both right-aligned against the nickname column.
        const TextoMoldado &apelido =
            (l->tipo == TipoLinha::Jogador ? m_apelidosNegrito : m_apelidosNormal).de(l->origem);
        p.setPen(kCorApelido);
        apelido.desenhar(p, QPointF(direita - apelido.largura, topo));
        if (!l->quando.isEmpty()) {
            const TextoMoldado &quando = m_quandos.de(l->quando);
            p.setPen(kCorQuando);
            quando.desenhar(p, QPointF(direita - quando.largura, rQuando.top()));
        }
        if (m_fotos) {
            const QRect caixa(kFotoX, topo, kFotoLargura, kFotoAltura);
            const QPixmap foto = l->tipo == TipoLinha::Jogador ? fotoDe(l->origem) : QPixmap();
            if (!foto.isNull())
                p.drawPixmap(caixa, foto);
        }
    }
    m_vsa = m_vs->value();
    reduzirLimiteSeLento(inicio);
}

void AreaMensagens::reduzirLimiteSeLento(qint64 inicio)
{
    // A slow layout at the end of the chat lowers the cap by a quarter, down to 100.
    if (m_relogio.milissegundos() - inicio <= 500 || m_msgsMax <= 100 ||
        m_vs->value() != m_vs->maximum())
        return;
    m_msgsMax = static_cast<int>(std::nearbyint(m_msgsMax * 3.0 / 4.0));
}

void AreaMensagens::mousePressEvent(QMouseEvent *evento)
{
    if ((evento->modifiers() & Qt::ShiftModifier) && (evento->modifiers() & Qt::ControlModifier))
        Q_EMIT capPedido();
}

void AreaMensagens::mouseReleaseEvent(QMouseEvent *evento)
{
    if (evento->button() == Qt::RightButton) {
        Q_EMIT menuPedido(evento->globalPosition().toPoint());
        return;
    }
    if (evento->button() != Qt::LeftButton)
        return;
    for (const Colocada &c : std::as_const(m_colocadas)) {
        if (!c.apelido.contains(evento->position().toPoint()))
            continue;
        const LinhaChat *l = linha(c.n);
        if (l && l->tipo == TipoLinha::Jogador && !l->origem.isEmpty())
            Q_EMIT apelidoClicado(l->origem);
        return;
    }
}

void AreaMensagens::mouseMoveEvent(QMouseEvent *evento)
{
    bool sobreApelido = false;
    for (const Colocada &c : std::as_const(m_colocadas)) {
        if (c.apelido.contains(evento->position().toPoint())) {
            const LinhaChat *l = linha(c.n);
            sobreApelido = l && l->tipo == TipoLinha::Jogador;
            break;
        }
    }
    setCursor(sobreApelido ? Qt::WhatsThisCursor : Qt::ArrowCursor);
    Q_EMIT mouseSobre();
}

void AreaMensagens::wheelEvent(QWheelEvent *evento)
{
    const int passos = evento->angleDelta().y() / 120;
    m_vs->setValue(m_vs->value() - passos);
}

} // namespace marapa::quiz
