/*
 * Lists rooms as EntradaCanal widgets under a title row with a close button and a scroll bar.
 * Three containers stay in step: m_salas holds room data in display order, m_posicoes maps a
 * channel to its 1-based position, and m_entradas holds widgets by position, so widget q always
 * shows room q and mostrar(q) refreshes it after any move. Position 0 means none. Placeholder
 * rooms keep a position but never show; visiveis lists the shown positions, dispor stacks them
 * from the scroll bar's value and ajustarBarra sizes the bar. Pointer and keys move one highlight
 * and report choices through escolhido and menuPedido.
 */
#include "mainwindow/canais.h"

#include "core/protocolo/numeros.h"
#include "mainwindow/acessibilidade.h"
#include "mainwindow/entradacanal.h"
#include "mainwindow/figuras.h"
#include "mainwindow/imagem.h"
#include "mainwindow/legenda.h"

#include <QAccessible>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QToolTip>

namespace marapa::janelas {

namespace {
// A room whose style is kPlaceholder stays in the list but is hidden, and rooms with style
// kBatePapo are placed by their own rule in lugarDaNova.
const QString kPlaceholder = QStringLiteral("-1");
const QString kBatePapo = QStringLiteral("0");
constexpr int kMargem = 4;

/// The "X" of the close button, drawn so that it fits the title row.
QIcon iconeFechar(const QColor &cor)
{
    // The pixmap is drawn at twice the size with a device pixel ratio of 2, so the 8x8 icon stays
    // sharp on high-density screens.
    const qreal dpr = 2.0;
    QPixmap pix(QSize(8, 8) * dpr);
    pix.setDevicePixelRatio(dpr);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(cor, 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(1, 1), QPointF(7, 7));
    p.drawLine(QPointF(7, 1), QPointF(1, 7));
    return QIcon(pix);
}
} // namespace

Canais::Canais(QWidget *parent) : QWidget(parent)
{
    instalarAcessibilidade();
    setObjectName(QStringLiteral("Canais"));
    setAccessibleName(QStringLiteral("Salas"));
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);

    m_titulo = new QLabel(QStringLiteral("Salas"), this);
    m_titulo->setObjectName(QStringLiteral("lbl_Titulo"));
    QFont negrito = m_titulo->font();
    negrito.setBold(true);
    m_titulo->setFont(negrito);
    m_titulo->setForegroundRole(QPalette::ButtonText);
    m_titulo->setAttribute(Qt::WA_TransparentForMouseEvents);

    m_fechar = new QToolButton(this);
    m_fechar->setObjectName(QStringLiteral("fechar_Cnais"));
    m_fechar->setText(QStringLiteral("X"));
    m_fechar->setToolTip(QStringLiteral("Ocultar"));
    m_fechar->setAccessibleName(QStringLiteral("Ocultar"));
    m_fechar->setAutoRaise(true);
    m_fechar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_fechar->setIcon(iconeFechar(palette().color(QPalette::ButtonText)));
    m_fechar->setIconSize(QSize(8, 8));
    m_fechar->setFocusPolicy(Qt::TabFocus);
    // The close button only emits ocultar; the list itself is not changed.
    connect(m_fechar, &QToolButton::clicked, this, &Canais::ocultar);

    // The entries live in an area below the title, which clips the ones scrolled away.
    m_area = new QWidget(this);
    m_area->setObjectName(QStringLiteral("area"));
    m_area->setAttribute(Qt::WA_TransparentForMouseEvents);

    m_vs = new QScrollBar(Qt::Vertical, this);
    m_vs->setObjectName(QStringLiteral("canais_vs"));
    // The scroll value is the 1-based index, within visiveis(), of the entry shown at the top. The
    // range starts at 1..1 with the bar hidden, and ajustarBarra widens it as rooms arrive.
    m_vs->setRange(1, 1);
    m_vs->setPageStep(5);
    m_vs->hide();
    // Any scroll change, from the bar, the wheel or the keyboard, moves the entries and then
    // checks again whether the bar is still needed.
    connect(m_vs, &QScrollBar::valueChanged, this, [this] {
        dispor();
        ajustarBarra();
    });
    // The pointer on the close button or the scroll bar is outside every entry.
    m_fechar->installEventFilter(this);
    m_vs->installEventFilter(this);
    // The title, button, area and bar are placed before any room exists, so an empty list already
    // shows its title row.
    dispor();
}

Canais::~Canais() = default;

QPixmap Canais::imagemModelo(int lado)
{
    return figura(QStringLiteral("batepapo"), lado);
}

bool Canais::oculta(const Sala &sala)
{
    // A room is hidden exactly when its style is the placeholder.
    return sala.estilo == kPlaceholder;
}

void Canais::Criar_Canal(const QString &nome, int canal, const QString &estilo,
                         const QString &arq_img)
{
    // A room listed again keeps its one entry; a list sent without end stops growing.
    if (posicaoDoCanal(canal) > 0 || nSalas() >= kMaximoSalas)
        return;
    const int n = nSalas() + 1;
    Sala nova;
    nova.canal = canal;
    nova.estilo = estilo;
    // The substitute name given to a placeholder is what lugarDaNova compares. A placeholder
    // appended at the end keeps it, while an inserted one gets its real name back below.
    nova.nome = estilo == kPlaceholder ? QString(QChar(0xFF)) : nome;
    // With no picture given, the name is built from the style with spaces removed: style "a b"
    // gives "sala.icone.ab".
    nova.imagem = arq_img.isEmpty()
                      ? QStringLiteral("sala.icone.") + QString(estilo).remove(QLatin1Char(' '))
                      : arq_img;
    // A chat room keeps its own picture: it must not look like the quiz rooms beside it.
    nova.quiz = n < kInicioOrdenado && estilo != kBatePapo;

    auto *widget = new EntradaCanal(m_area);
    widget->icone()->setFonteImagens(m_fonte);
    // The widget looks up its position when clicked, because rooms move between widgets; indexOf
    // gives -1 for a removed widget, which becomes 0 and emits nothing.
    connect(widget, &EntradaCanal::acionada, this, [this, widget] {
        const int p = static_cast<int>(m_entradas.indexOf(widget)) + 1;
        if (p > 0)
            Q_EMIT escolhido(p);
    });
    connect(widget, &EntradaCanal::menuPedido, this,
            [this, widget] { pedirMenu(static_cast<int>(m_entradas.indexOf(widget)) + 1); });
    m_entradas.append(widget);
    m_salas.append(nova);
    // The new room is first recorded at the last position, n; if it is inserted earlier, the loop
    // below rewrites this entry.
    m_posicoes.insert(canal, n);

    // lugarDaNova returns 0 when the room stays last, otherwise the position it takes.
    const int p = lugarDaNova(nova);
    if (p == 0) {
        mostrar(n);
    } else {
        // Entries p .. n-1 move one place down; p receives the new room.
        Sala colocada = nova;
        colocada.nome = nome;
        // An inserted room is marked quiz only when it is the kSalaFixa-th room, whatever the flag
        // worked out above.
        colocada.quiz = n == kSalaFixa;
        m_salas.removeLast();
        m_salas.insert(p - 1, colocada);
        // The room is removed from the end and reinserted at p, so the count stays n. Example:
        // n=5, p=3 makes rooms 3..5 shift, and this loop rewrites their channel mappings and
        // repaints widgets 3..5.
        for (int q = p; q <= n; ++q) {
            m_posicoes.insert(m_salas.at(q - 1).canal, q);
            mostrar(q);
        }
    }
    ajustarLargura();
    dispor();
    ajustarBarra();
}

void Canais::ajustarLargura()
{
    int largura = EntradaCanal::kLargura;
    // The width is the widest need among shown entries, at least kLargura and at most
    // kLarguraMaxima. Every widget gets it so the entries line up, and updateGeometry runs only
    // when it changes, so the size hint is recomputed.
    for (int p : visiveis())
        largura = qMax(largura, entrada(p)->larguraNecessaria());
    largura = qMin(largura, int(EntradaCanal::kLarguraMaxima));
    for (EntradaCanal *widget : qAsConst(m_entradas))
        widget->setLargura(largura);
    if (largura != m_larguraEntradas) {
        m_larguraEntradas = largura;
        updateGeometry();
    }
}

QString Canais::dicaNaPosicao(int posicao) const
{
    if (!visivelNaPosicao(posicao))
        return {};
    // Names come from the server: the tip shows them as they are, never as markup.
    const Sala &sala = m_salas.at(posicao - 1);
    // white-space:pre stops the name from wrapping, and escaping shows characters such as "<"
    // literally.
    QString dica = QStringLiteral("<p style='white-space:pre'><b>") + sala.nome.toHtmlEscaped() +
                   QStringLiteral("</b>");
    if (!sala.pessoas.isEmpty())
        dica += QStringLiteral("<br>") + sala.pessoas.toHtmlEscaped();
    return dica + QStringLiteral("</p>");
}

int Canais::lugarDaNova(const Sala &nova) const
{
    const int n = nSalas();
    const bool batePapo = nova.estilo == kBatePapo;
    // A chat room takes position 1 whenever at least one other room exists, and is appended when
    // it is the first room. Other rooms search from kInicioOrdenado for the first room whose name
    // sorts after theirs, skipping the room on channel kSalaFixa. The comparison is
    // case-sensitive, so "Zeta" sorts before "alfa".
    const int inicio = batePapo ? 1 : kInicioOrdenado;
    for (int p = inicio; p <= n - 1; ++p) {
        const Sala &ali = m_salas.at(p - 1);
        // When the room count equals kSalaFixa, every position passes the name test, so the first
        // room not on channel kSalaFixa is chosen.
        const bool passa = ali.nome.compare(nova.nome, Qt::CaseSensitive) > 0 || n == kSalaFixa;
        if (batePapo || (passa && ali.canal != kSalaFixa))
            return p;
    }
    return 0;
}

void Canais::mostrar(int posicao)
{
    EntradaCanal *widget = entrada(posicao);
    if (!widget)
        return;
    const Sala &sala = m_salas.at(posicao - 1);
    widget->setNome(sala.nome);
    widget->setPessoas(sala.pessoas);
    Imagem *icone = widget->icone();
    // The style's picture is the fallback while the room's own picture loads; hidden rooms get
    // none.
    icone->setReserva(oculta(sala) ? QPixmap() : figuraDoTipo(sala.estilo));
    if (sala.quiz)
        icone->setImagem(figura(QStringLiteral("QuiZ")));
    else if (oculta(sala))
        icone->setImagem(QPixmap()); // never shown: no need to fetch its picture
    else if (icone->img() != sala.imagem)
        icone->setImg(sala.imagem); // an icon that already shows or awaits it is left alone
    widget->setVisible(!oculta(sala));
}

EntradaCanal *Canais::entrada(int posicao) const
{
    // Positions are 1-based, and anything outside 1..count, including the -1 used for no
    // highlight, gives nullptr.
    if (posicao < 1 || posicao > m_entradas.size())
        return nullptr;
    return m_entradas.at(posicao - 1);
}

int Canais::canalNaPosicao(int posicao) const
{
    if (posicao < 1 || posicao > nSalas())
        return 0;
    return m_salas.at(posicao - 1).canal;
}

int Canais::posicaoDoCanal(int canal) const
{
    // An unknown channel gives 0, which every position accessor treats as no room.
    return m_posicoes.value(canal, 0);
}

QString Canais::nomeDoCanal(int canal) const
{
    return nomeNaPosicao(posicaoDoCanal(canal));
}

QString Canais::nomeNaPosicao(int posicao) const
{
    if (posicao < 1 || posicao > nSalas())
        return {};
    return m_salas.at(posicao - 1).nome;
}

QString Canais::estiloNaPosicao(int posicao) const
{
    if (posicao < 1 || posicao > nSalas())
        return {};
    return m_salas.at(posicao - 1).estilo;
}

QString Canais::jogadoresNaPosicao(int posicao) const
{
    if (posicao < 1 || posicao > nSalas())
        return {};
    return m_salas.at(posicao - 1).pessoas;
}

bool Canais::visivelNaPosicao(int posicao) const
{
    if (posicao < 1 || posicao > nSalas())
        return false;
    return !oculta(m_salas.at(posicao - 1));
}

QPixmap Canais::imagemDoCanal(int canal) const
{
    const EntradaCanal *widget = entrada(posicaoDoCanal(canal));
    return widget ? widget->icone()->imagemVisivel() : QPixmap();
}

QRect Canais::retanguloNaPosicao(int posicao) const
{
    const EntradaCanal *widget = entrada(posicao);
    if (!widget || !visivelNaPosicao(posicao))
        return {};
    // Entry geometry is relative to the area, so it is shifted into Canais coordinates for hit
    // tests and menu placement.
    return widget->geometry().translated(m_area->pos());
}

void Canais::definirJogadores(int canal, int contagem)
{
    const int posicao = posicaoDoCanal(canal);
    if (posicao < 1 || posicao > nSalas())
        return;
    // The text is "Jogadores:" followed by the count formatted by protocolo::Str.
    m_salas[posicao - 1].pessoas = QStringLiteral("Jogadores:") + protocolo::Str(contagem);
    if (EntradaCanal *widget = entrada(posicao))
        widget->setPessoas(m_salas.at(posicao - 1).pessoas);
}

void Canais::limpar()
{
    // The highlight is cleared first because removerDestaque calls the highlighted widget, which
    // qDeleteAll is about to destroy.
    removerDestaque();
    qDeleteAll(m_entradas);
    m_entradas.clear();
    m_salas.clear();
    m_posicoes.clear();
    // The list returns to the top so that the next rooms start at scroll value 1.
    m_vs->setValue(m_vs->minimum());
    ajustarLargura();
    dispor();
    ajustarBarra();
}

void Canais::setConectado(bool conectado)
{
    m_conectado = conectado;
    // Disconnecting clears the highlight, and destacar refuses new highlights until the list is
    // connected again.
    if (!conectado)
        removerDestaque();
}

void Canais::removerDestaque()
{
    if (m_destaque > 0) {
        if (EntradaCanal *antes = entrada(m_destaque))
            antes->setDestaque(false);
    }
    m_destaque = -1;
    unsetCursor();
}

void Canais::destacar(int posicao)
{
    // Highlighting the same position again does nothing, so repeated mouse moves send no repeated
    // accessibility events.
    if (!m_conectado || posicao == m_destaque)
        return;
    if (EntradaCanal *antes = entrada(m_destaque))
        antes->setDestaque(false);
    EntradaCanal *agora = entrada(posicao);
    m_destaque = agora ? posicao : -1;
    if (!agora)
        return;
    agora->setDestaque(true);
    // The focus event is sent only while the list has keyboard focus, so a screen reader reads the
    // newly highlighted room.
    if (hasFocus()) {
        QAccessibleEvent foco(agora, QAccessible::Focus);
        QAccessible::updateAccessibility(&foco);
    }
}

void Canais::setFonteImagens(core::FonteImagens *fonte)
{
    m_fonte = fonte;
    // Existing entries get the new source here; entries created later get it in Criar_Canal.
    for (EntradaCanal *widget : qAsConst(m_entradas))
        widget->icone()->setFonteImagens(fonte);
}

QVector<int> Canais::visiveis() const
{
    QVector<int> posicoes;
    for (int p = 1; p <= nSalas(); ++p) {
        if (visivelNaPosicao(p))
            posicoes.append(p);
    }
    return posicoes;
}

void Canais::dispor()
{
    // The scroll bar lies over the right edge of the full-width area rather than narrowing it.
    const int larguraBarra = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const int altura = qMax(0, height() - kTopo);
    m_titulo->setGeometry(kMargem + 2, 0, width() - 2 * kMargem - 20, kTopo);
    m_fechar->setGeometry(width() - kTopo - 1, 0, kTopo, kTopo);
    m_area->setGeometry(0, kTopo, width(), altura);
    m_vs->setGeometry(width() - larguraBarra, kTopo, larguraBarra, altura);

    // The entry at the scroll bar's value goes to the top; the ones before it wholly above the
    // area (a background is 2 pixels taller than the step between entries).
    const QVector<int> lista = visiveis();
    // primeiro is the 0-based index of the top entry. Example: value 3 gives primeiro 2, so the
    // third shown entry sits at 0 and the first two go above the area, each moved up a further
    // kAltura - kPasso.
    const int primeiro = m_vs->value() - 1;
    for (int i = 0; i < lista.size(); ++i) {
        const int topo = (i - primeiro) * kPasso;
        entrada(lista.at(i))
            ->move(kMargem, i < primeiro ? topo - (EntradaCanal::kAltura - kPasso) : topo);
    }
}

void Canais::ajustarBarra()
{
    const int nVisiveis = static_cast<int>(visiveis().size());
    // The maximum is the number of shown entries, so the value can bring any of them to the top.
    m_vs->setMaximum(qMax(1, nVisiveis));
    const int alturaBarra = qMax(0, height() - kTopo);
    // One page scrolls as many whole entries as fit in the area, at least one.
    m_vs->setPageStep(qMax(1, alturaBarra / EntradaCanal::kAltura));
    // The bar appears when the last entry's bottom falls below the widget. It hides only when
    // scrolled to the top, so a scrolled list keeps its bar and the user can scroll back.
    const int baseDaUltima = kTopo + (nVisiveis - m_vs->value()) * kPasso + EntradaCanal::kAltura;
    if (nVisiveis > 0 && baseDaUltima > height())
        m_vs->show();
    else if (m_vs->value() == m_vs->minimum())
        m_vs->hide();
    // Raising keeps the bar above the area and its entries, which overlap it.
    m_vs->raise();
}

void Canais::resizeEvent(QResizeEvent *evento)
{
    QWidget::resizeEvent(evento);
    dispor();
    ajustarBarra();
}

void Canais::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QLinearGradient faixa(0, 0, 0, kTopo);
    faixa.setColorAt(0, palette().color(QPalette::Button).lighter(104));
    faixa.setColorAt(1, palette().color(QPalette::Button).darker(104));
    p.fillRect(QRect(0, 0, width(), kTopo), faixa);
    p.setPen(palette().color(QPalette::Mid));
    p.drawLine(0, kTopo - 1, width(), kTopo - 1);
    // A dotted frame shows keyboard focus while no entry is highlighted and at least one room
    // exists.
    if (hasFocus() && m_destaque < 1 && nSalas() > 0) {
        p.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
        p.drawRect(rect().adjusted(0, kTopo, -1, -1));
    }
}

int Canais::posicaoEm(const QPoint &ponto) const
{
    // Points in the title row or outside the area hit no entry.
    if (!m_area->geometry().contains(ponto))
        return 0;
    for (int p : visiveis()) {
        if (retanguloNaPosicao(p).contains(ponto))
            return p;
    }
    return 0;
}

void Canais::mouseMoveEvent(QMouseEvent *evento)
{
    const int p = posicaoEm(evento->position().toPoint());
    if (p > 0) {
        setCursor(Qt::PointingHandCursor);
        destacar(p);
    } else {
        removerDestaque();
    }
}

void Canais::mouseReleaseEvent(QMouseEvent *evento)
{
    const int p = posicaoEm(evento->position().toPoint());
    if (p == 0)
        return;
    if (evento->button() == Qt::LeftButton)
        Q_EMIT escolhido(p);
    else if (evento->button() == Qt::RightButton)
        Q_EMIT menuPedido(p, evento->globalPosition().toPoint());
}

void Canais::leaveEvent(QEvent *evento)
{
    QWidget::leaveEvent(evento);
    removerDestaque();
}

void Canais::wheelEvent(QWheelEvent *evento)
{
    // Partial wheel deltas accumulate until they reach a whole step of 120 units: four events of
    // 30 make one step. A positive delta scrolls toward the top.
    m_restoRoda += evento->angleDelta().y();
    const int passos = m_restoRoda / QWheelEvent::DefaultDeltasPerStep;
    m_restoRoda -= passos * QWheelEvent::DefaultDeltasPerStep;
    if (passos != 0 && m_vs->isVisible())
        m_vs->setValue(m_vs->value() - passos);
    // The event is always accepted, so wheel turns over the list never scroll a parent.
    evento->accept();
}

void Canais::moverDestaque(int passo)
{
    const QVector<int> lista = visiveis();
    if (lista.isEmpty())
        return;
    // With nothing highlighted, moving down starts at the first shown entry and moving up at the
    // last. Otherwise the index is clamped, so Home and End, which pass minus and plus the room
    // count, reach the ends.
    int i = static_cast<int>(lista.indexOf(m_destaque));
    if (i < 0)
        i = passo > 0 ? 0 : static_cast<int>(lista.size()) - 1;
    else
        i = qBound(0, i + passo, static_cast<int>(lista.size()) - 1);
    destacar(lista.at(i));
    garantirVisivel(lista.at(i));
}

void Canais::garantirVisivel(int posicao)
{
    // The index is 1-based among shown entries, the same unit as the scroll value; hidden or
    // unknown positions are ignored.
    const int indice = static_cast<int>(visiveis().indexOf(posicao)) + 1;
    if (indice < 1)
        return;
    // Example: with 5 entries fitting at value 1, index 7 sets the value to 3, so entries 3..7
    // show.
    const int cabem = qMax(1, (height() - kTopo) / kPasso);
    if (indice < m_vs->value())
        m_vs->setValue(indice);
    else if (indice >= m_vs->value() + cabem)
        m_vs->setValue(indice - cabem + 1);
    // The bar is shown whenever the list is scrolled, so it never hides content that sits above
    // the top.
    if (m_vs->value() > m_vs->minimum())
        m_vs->show();
}

void Canais::pedirMenu(int posicao)
{
    const QRect onde = retanguloNaPosicao(posicao);
    // An empty rectangle, for a hidden room or the -1 of no highlight, opens no menu.
    if (onde.isEmpty())
        return;
    Q_EMIT menuPedido(posicao, mapToGlobal(onde.center()));
}

void Canais::keyPressEvent(QKeyEvent *evento)
{
    switch (evento->key()) {
    case Qt::Key_Down:
        moverDestaque(1);
        break;
    case Qt::Key_Up:
        moverDestaque(-1);
        break;
    case Qt::Key_PageDown:
        moverDestaque(m_vs->pageStep());
        break;
    case Qt::Key_PageUp:
        moverDestaque(-m_vs->pageStep());
        break;
    case Qt::Key_Home:
        moverDestaque(-nSalas());
        break;
    case Qt::Key_End:
        moverDestaque(nSalas());
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (m_destaque > 0)
            Q_EMIT escolhido(m_destaque);
        break;
    case Qt::Key_Menu:
        pedirMenu(m_destaque);
        break;
    case Qt::Key_F10:
        // Shift+F10 opens the menu like the Menu key; plain F10 falls through to the default
        // handling.
        if (evento->modifiers() & Qt::ShiftModifier) {
            pedirMenu(m_destaque);
            break;
        }
        Q_FALLTHROUGH();
    default:
        QWidget::keyPressEvent(evento);
        return;
    }
    // Keys handled above are accepted so they do not reach the parent.
    evento->accept();
}

void Canais::focusInEvent(QFocusEvent *evento)
{
    QWidget::focusInEvent(evento);
    // Repainting adds the focus frame; the FocusOut branch in event() repaints to remove it.
    update();
}

bool Canais::event(QEvent *evento)
{
    // Tool tips are decided per entry: a point off every entry hides any tip, and the event is
    // always consumed.
    if (evento->type() == QEvent::ToolTip) {
        auto *ajuda = static_cast<QHelpEvent *>(evento);
        const QString dica = dicaNaPosicao(posicaoEm(ajuda->pos()));
        if (!dica.isEmpty())
            QToolTip::showText(ajuda->globalPos(), dica, this);
        else
            QToolTip::hideText();
        return true;
    }
    if (evento->type() == QEvent::FocusOut)
        update();
    // The close icon is redrawn in the new text color so the "X" follows palette changes.
    if (evento->type() == QEvent::PaletteChange && m_fechar)
        m_fechar->setIcon(iconeFechar(palette().color(QPalette::ButtonText)));
    return QWidget::event(evento);
}

bool Canais::eventFilter(QObject *objeto, QEvent *evento)
{
    // The list receives no mouse moves while the pointer is over its children, so entering the
    // close button or scroll bar clears the highlight here.
    if (evento->type() == QEvent::Enter && (objeto == m_fechar || objeto == m_vs))
        removerDestaque();
    return QWidget::eventFilter(objeto, evento);
}

QSize Canais::sizeHint() const
{
    // The preferred height fits the title row and ten entry steps, plus 2 pixels for the last
    // entry's taller background.
    return {minimumSizeHint().width(), kTopo + 10 * kPasso + 2};
}

QSize Canais::minimumSizeHint() const
{
    const int larguraBarra = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const int entradas = qMax(m_larguraEntradas, int(EntradaCanal::kLargura));
    // The minimum width fits the widest entry with margins on both sides plus the scroll bar; the
    // minimum height fits one entry.
    return {kMargem + entradas + kMargem + larguraBarra, kTopo + kPasso + 2};
}

} // namespace marapa::janelas
