/*
 * The friends panel: a title row with a hide button, a scrolled drawing area (PainelNL) and an
 * "Editar Lista" button. NotifyList owns the ListaAmigos, a photo cache keyed by nickname and the
 * highlighted index, and PainelNL is a friend class that reads all three to paint the entries.
 * PainelNL sends mouse positions back through entradaEm and destacar. CriarNL, ExcluirNL and
 * DestruirNL change the list and then call atualizar, which resizes the drawing area. Photos come
 * from Transferencias, either at once from PedirFoto or later through fotoChegou, and user actions
 * leave only as signals.
 */
#include "messaging/notifylist.h"

#include "core/cliente.h"
#include "core/transferencias/transferencias.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace marapa::mensagens {

/// The entries' area `pic_nl`: draws every entry and reports the mouse over them.
class PainelNL : public QWidget
{
public:
    // The area is parented to the NotifyList itself. Mouse tracking makes mouseMoveEvent fire with
    // no button held, which the hover highlight needs.
    explicit PainelNL(NotifyList &lista) : QWidget(&lista), m_lista(lista)
    {
        setObjectName(QStringLiteral("pic_nl"));
        setMouseTracking(true);
        setAutoFillBackground(true);
    }

    QSize sizeHint() const override
    {
        // The height is one 34-pixel band per entry plus 2. For example, 3 entries give 3 * 34 + 2
        // = 104.
        return {120, m_lista.m_lista.quantidade() * NotifyList::kAlturaEntrada + 2};
    }

protected:
    // Each entry owns a 34-pixel band but is drawn only 32 pixels tall (lado), leaving a 2-pixel
    // gap. entradaEm also treats that gap as no entry.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const int lado = NotifyList::kAlturaEntrada - 2;
        for (int i = 0; i < m_lista.m_lista.quantidade(); ++i) {
            const auto &e = m_lista.m_lista.entrada(i);
            const QRect linha(0, i * NotifyList::kAlturaEntrada, width(), lado);
            const bool destaque = i == m_lista.m_destacada;
            if (destaque)
                p.fillRect(linha, palette().color(QPalette::Highlight));
            const QRect foto(linha.left() + 2, linha.top(), lado, lado);
            const QPixmap figura = m_lista.m_fotos.value(e.apelido);
            // With no cached photo, a placeholder is drawn from palette colours: a frame, a circle
            // for the head and a half-chord for the shoulders.
            if (figura.isNull()) {
                p.setPen(palette().color(QPalette::Mid));
                p.setBrush(palette().color(QPalette::Button));
                p.drawRect(foto.adjusted(0, 0, -1, -1));
                p.drawEllipse(QPoint(foto.center().x(), foto.top() + lado / 3), lado / 6, lado / 6);
                p.drawChord(foto.adjusted(lado / 5, lado / 2, -lado / 5, lado / 3), 0, 180 * 16);
            } else {
                p.drawPixmap(foto, figura);
            }
            p.setPen(palette().color(destaque ? QPalette::HighlightedText : QPalette::WindowText));
            // The text starts 6 pixels past the photo. Its width is the row width less the photo
            // side and 30 more pixels, so a 120-pixel row leaves 58. This keeps long names clear
            // of the away marker.
            const QRect texto(foto.right() + 6, linha.top(), linha.width() - lado - 30, lado);
            p.drawText(texto, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, e.apelido);
            if (e.ausente) {
                // The away marker: a small moon at the right.
                const QRect marca(linha.right() - 18, linha.top() + (lado - 12) / 2, 12, 12);
                p.setPen(Qt::NoPen);
                p.setBrush(QColor(230, 180, 40));
                p.drawEllipse(marca);
                p.setBrush(destaque ? palette().color(QPalette::Highlight)
                                    : palette().color(QPalette::Window));
                p.drawEllipse(marca.translated(4, -2));
            }
        }
    }
    void mouseMoveEvent(QMouseEvent *evento) override
    {
        // The highlight follows the pointer. Over a gap or below the last entry it becomes -1, and
        // destacar repaints only when the index changes.
        m_lista.destacar(m_lista.entradaEm(evento->position().toPoint()));
    }
    void leaveEvent(QEvent *) override { m_lista.destacar(-1); }
    // The menu is requested on release rather than press. It carries the global position so the
    // menu can open at the pointer. A release over a gap or empty space does nothing.
    void mouseReleaseEvent(QMouseEvent *evento) override
    {
        const int k = m_lista.entradaEm(evento->position().toPoint());
        if (k >= 0)
            Q_EMIT m_lista.menuPedido(m_lista.m_lista.entrada(k).apelido,
                                      evento->globalPosition().toPoint());
    }

private:
    NotifyList &m_lista;
};

// fotoChegou is connected only when a Transferencias object is given; without one, entries always
// show the placeholder.
NotifyList::NotifyList(core::Cliente &cliente, transferencias::Transferencias *imagens,
                       QWidget *parent)
    : QWidget(parent), m_cliente(cliente), m_imagens(imagens)
{
    setObjectName(QStringLiteral("NotifyList"));
    setWindowTitle(QStringLiteral("Lista de amigos"));

    auto *titulo = new QLabel(QStringLiteral("Lista de amigos"), this);
    QFont negrito = titulo->font();
    negrito.setBold(true);
    titulo->setFont(negrito);
    m_fechar = new QToolButton(this);
    m_fechar->setObjectName(QStringLiteral("cmd_FecharNL"));
    m_fechar->setText(QStringLiteral("X"));
    m_fechar->setToolTip(QStringLiteral("Ocultar"));
    m_fechar->setAutoRaise(true);
    auto *topo = new QHBoxLayout;
    topo->addWidget(titulo, 1);
    topo->addWidget(m_fechar);

    m_painel = new PainelNL(*this);
    // The scroll area resizes the panel to its width and hides the horizontal bar. The panel's
    // height comes from the minimum height that atualizar sets, so the vertical bar appears once
    // the entries outgrow the view.
    m_rolagem = new QScrollArea(this);
    m_rolagem->setWidget(m_painel);
    m_rolagem->setWidgetResizable(true);
    m_rolagem->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_rolagem->verticalScrollBar()->setObjectName(QStringLiteral("nl_vs"));
    m_rolagem->verticalScrollBar()->setSingleStep(15);
    m_rolagem->verticalScrollBar()->setPageStep(30);

    m_editar = new QPushButton(QStringLiteral("Editar Lista"), this);
    m_editar->setObjectName(QStringLiteral("cmd_Editar"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addLayout(topo);
    layout->addWidget(m_rolagem, 1);
    layout->addWidget(m_editar);
    setMinimumWidth(130);

    connect(m_fechar, &QToolButton::clicked, this, &NotifyList::ocultarPedido);
    connect(m_editar, &QPushButton::clicked, this, &NotifyList::editarPedido);
    if (m_imagens)
        connect(m_imagens, &transferencias::Transferencias::fotoChegou, this,
                &NotifyList::aoFotoChegar);
}

QWidget *NotifyList::pic_nl() const
{
    return m_painel;
}

// When criar returns a negative value, nothing else happens: no photo is requested and no relayout
// is done. A photo that PedirFoto returns at once is cached; a null one leaves the placeholder
// until fotoChegou delivers a photo.
void NotifyList::CriarNL(const QString &apelido)
{
    if (m_lista.criar(apelido) < 0)
        return;
    if (m_imagens) {
        const QPixmap foto = m_imagens->PedirFoto(apelido, m_cliente.jogador.FotoPessoal, this);
        if (!foto.isNull())
            m_fotos.insert(apelido, foto);
    }
    atualizar();
}

// The highlight is dropped when it falls past the new end. For example, with 3 entries and entry 2
// highlighted, a removal leaves 2 entries, and 2 >= 2 resets it to -1. The removed friend's cached
// photo is kept.
void NotifyList::ExcluirNL(const QString &apelido)
{
    if (m_lista.excluir(apelido) < 0)
        return;
    if (m_destacada >= m_lista.quantidade())
        m_destacada = -1;
    atualizar();
}

void NotifyList::DestruirNL()
{
    m_lista.limpar();
    m_destacada = -1;
    atualizar();
}

// The panel is repainted only when marcarAusente returns a positive value; the size never changes
// here.
void NotifyList::marcarAusente(const QString &apelido, bool ausente)
{
    if (m_lista.marcarAusente(apelido, ausente) > 0)
        m_painel->update();
}

void NotifyList::destacar(int posicao)
{
    if (posicao == m_destacada)
        return;
    m_destacada = posicao;
    m_painel->update();
}

// Worked examples: y = 70 gives k = 2 and 70 - 68 = 2 < 32, so the result is entry 2 if at least 3
// exist. y = 100 gives k = 2 but 100 - 68 = 32, which is the gap, so the result is -1. Any x
// outside the panel's width also gives -1.
int NotifyList::entradaEm(const QPoint &ponto) const
{
    if (ponto.y() < 0 || ponto.x() < 0 || ponto.x() >= m_painel->width())
        return -1;
    const int k = ponto.y() / kAlturaEntrada;
    const bool noRetangulo = ponto.y() - k * kAlturaEntrada < kAlturaEntrada - 2;
    return k < m_lista.quantidade() && noRetangulo ? k : -1;
}

// A photo for a nickname not in the list, or a file that does not load as an image, is dropped. An
// accepted photo replaces any cached one.
void NotifyList::aoFotoChegar(const QString &apelido, const QString &caminho)
{
    if (m_lista.posicao(apelido) < 0)
        return;
    const QPixmap foto(caminho);
    if (foto.isNull())
        return;
    m_fotos.insert(apelido, foto);
    m_painel->update();
}

// Setting a minimum height, not a fixed one, lets the resizable scroll area grow the panel but
// never shrink it below its entries. updateGeometry makes the layout pick up the change.
void NotifyList::atualizar()
{
    m_painel->setMinimumHeight(m_lista.quantidade() * kAlturaEntrada + 2);
    m_painel->updateGeometry();
    m_painel->update();
}

} // namespace marapa::mensagens
