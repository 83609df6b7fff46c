/*
 * Draws and runs the bottom status strip by hand: m_entradas holds entry 0, the player's own,
 * followed by one entry per open room, each an Imagem and a Legenda that let mouse events pass, so
 * the strip itself does hit-testing, hover bolding, clicks and tooltips through entradaEm.
 * Positions chain left to right: colocar puts entry k after entry k − 1's label, so removing a
 * room shifts the data one place left with copiarEntrada and deletes only the last widget pair.
 * The envelope and the progress bar are pinned to the right edge by colocarCantoDireito, which
 * runs at construction, on resize and whenever either of them changes. m_negrito holds the index
 * of the label last set bold.
 */
#include "mainwindow/itens.h"

#include "mainwindow/acessibilidade.h"
#include "mainwindow/figuras.h"
#include "mainwindow/imagem.h"
#include "mainwindow/legenda.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QToolTip>

namespace marapa::janelas {

namespace {
constexpr int kEsquerda = 5;
constexpr int kTopoImagem = 5;
constexpr int kTopoLegenda = 6;
constexpr int kLadoImagem = 16;
/// From the end of a label to the next picture, and from a picture to its label.
constexpr int kAntesDaImagem = 15;
constexpr int kAntesDaLegenda = 21;
constexpr int kMargemMsg = 3;
constexpr int kMargemPorcentagem = 8;
// Half a blink period of the envelope: it shows for 650 ms, then stays blank for 650 ms.
constexpr int kIntervaloMsg = 650;
// Style of entry 0, returned by estiloDaEntrada(0).
const QString kInfo = QStringLiteral("info");
} // namespace

Itens::Itens(QWidget *parent) : QWidget(parent)
{
    instalarAcessibilidade();
    setObjectName(QStringLiteral("Ítens"));
    setAccessibleName(QStringLiteral("Ítens"));
    setFixedHeight(kAltura);
    // Tracking delivers mouseMoveEvent without a pressed button, which the hover bolding relies
    // on.
    setMouseTracking(true);
    setAutoFillBackground(false);

    // Entry 0 keeps room id 0 and is never matched by entradaDoCanal, which searches from entry 1,
    // so removerCanal cannot take it out.
    Entrada usuario = criarEntrada(0);
    usuario.estilo = kInfo;
    usuario.img->setImagem(figura(QStringLiteral("usuario"), kLadoImagem));
    usuario.lbl->setTextoCompleto(QStringLiteral("Usuário"));
    usuario.img->setAccessibleName(QStringLiteral("Usuário"));
    m_entradas.append(usuario);
    colocar(0);

    m_imgMsg = new Imagem(this);
    m_imgMsg->setObjectName(QStringLiteral("img_msg"));
    m_imgMsg->resize(kLadoImagem, kLadoImagem);
    // "1" matches the initial value of m_tagMsg, the state in which the envelope is blank.
    m_imgMsg->setProperty("Tag", QStringLiteral("1"));
    m_imgMsg->setToolTip(QStringLiteral("Chegou uma mensagem para você!"));
    m_imgMsg->setAccessibleName(QStringLiteral("Chegou uma mensagem para você!"));
    m_imgMsg->setCursor(Qt::PointingHandCursor);
    m_imgMsg->hide();
    connect(m_imgMsg, &Imagem::clicado, this, &Itens::mensagemClicada);
    // The filter lets entering the envelope clear the hover bold, as that area counts as free
    // strip.
    m_imgMsg->installEventFilter(this);

    m_tmrMsg = new QTimer(this);
    m_tmrMsg->setObjectName(QStringLiteral("tmr_msg"));
    m_tmrMsg->setInterval(kIntervaloMsg);
    connect(m_tmrMsg, &QTimer::timeout, this, &Itens::piscar);
    // Places the envelope for the strip's current width; resizeEvent repeats this once the real
    // width is known.
    colocarCantoDireito();
}

Itens::~Itens() = default;

Itens::Entrada Itens::criarEntrada(int k)
{
    Entrada e;
    e.img = new Imagem(this);
    e.img->setObjectName(QStringLiteral("s_img"));
    e.img->setProperty("Index", k);
    e.img->resize(kLadoImagem, kLadoImagem);
    // Image and label let the mouse through, so presses, moves and tooltip requests reach the
    // strip, which maps them to an entry with entradaEm.
    e.img->setAttribute(Qt::WA_TransparentForMouseEvents);
    e.lbl = new Legenda(this);
    e.lbl->setObjectName(QStringLiteral("s_lbl"));
    e.lbl->setProperty("Index", k);
    e.lbl->setAttribute(Qt::WA_TransparentForMouseEvents);
    return e;
}

void Itens::setUsuario(const QString &texto)
{
    m_entradas[0].lbl->setTextoCompleto(texto);
    m_entradas[0].img->setAccessibleName(texto);
}

QString Itens::usuario() const
{
    return m_entradas.at(0).lbl->textoCompleto();
}

void Itens::colocar(int k)
{
    const Entrada &e = m_entradas.at(k);
    int x = kEsquerda;
    // Entry 0 starts at x 5 with its label at 26, 112 wide; entry 1 then follows at 26 + 112 + 15
    // = 153 with its label at 153 + 21 = 174.
    QSize tamanhoLegenda(kLarguraLegenda, qMax(14, e.lbl->fontMetrics().height()));
    if (k > 0) {
        const Legenda *anterior = m_entradas.at(k - 1).lbl;
        x = anterior->x() + anterior->width() + kAntesDaImagem;
        // Every later label copies its neighbour's size, so all labels share entry 0's size.
        tamanhoLegenda = anterior->size();
    }
    e.img->move(x, kTopoImagem);
    e.lbl->setGeometry(QRect(QPoint(x + kAntesDaLegenda, kTopoLegenda), tamanhoLegenda));
}

void Itens::Abrir_Canal(const QPixmap &img, const QString &nome, int canal, const QString &estilo)
{
    // The new index equals the current number of entries, so it lands after the last one.
    const int k = nAbertas() + 1;
    Entrada e = criarEntrada(k);
    e.canal = canal;
    e.estilo = estilo;
    e.img->setImagem(img);
    e.img->setAccessibleName(nome);
    e.lbl->setTextoCompleto(nome);
    m_entradas.append(e);
    colocar(k);
    // A new room's label starts not bold.
    definirNegrito(k, false);
    pintarLegenda(k);
    e.img->show();
    e.lbl->show();
    // Keeps the envelope and the progress bar above the new widgets in case the row of entries
    // reaches the right edge.
    m_imgMsg->raise();
    if (m_porcentagem)
        m_porcentagem->raise();
    update();
}

void Itens::setSalasAtivas(bool ativas)
{
    // Entry 0 is left enabled; mouseReleaseEvent turns clicks on disabled labels into nothing.
    for (int k = 1; k <= nAbertas(); ++k) {
        m_entradas.at(k).img->setEnabled(ativas);
        m_entradas.at(k).lbl->setEnabled(ativas);
    }
}

void Itens::copiarEntrada(int de, int para)
{
    // Contents move, widgets stay: the widgets at index para keep their place and the Index
    // property they were created with.
    Entrada &destino = m_entradas[para];
    const Entrada &origem = m_entradas.at(de);
    destino.canal = origem.canal;
    destino.estilo = origem.estilo;
    destino.cor = origem.cor;
    destino.img->setImagem(origem.img->imagem());
    destino.img->setAccessibleName(origem.img->accessibleName());
    destino.lbl->setTextoCompleto(origem.lbl->textoCompleto());
    pintarLegenda(para);
}

void Itens::removerCanal(int canal)
{
    // Below 1 means the room has no entry.
    const int k = entradaDoCanal(canal);
    if (k < 1)
        return;
    // Removing entry 1 of three copies 2 into 1 and 3 into 2, then deletes the widgets of the last
    // entry.
    for (int i = k; i < nAbertas(); ++i)
        copiarEntrada(i + 1, i);
    const Entrada ultima = m_entradas.takeLast();
    delete ultima.img;
    delete ultima.lbl;
    for (int i = k; i <= nAbertas(); ++i)
        colocar(i);
    // A bold index past the end falls back to the player's entry.
    if (m_negrito > nAbertas())
        m_negrito = 0;
    update();
}

void Itens::removerTodos()
{
    // Always removing the last entry means nothing has to be shifted.
    while (nAbertas() > 0)
        removerCanal(m_entradas.constLast().canal);
}

int Itens::canalDaEntrada(int k) const
{
    // Unlike the other accessors, this one refuses entry 0, whose room id has no meaning.
    if (k < 1 || k > nAbertas())
        return 0;
    return m_entradas.at(k).canal;
}

QString Itens::estiloDaEntrada(int k) const
{
    if (k < 0 || k > nAbertas())
        return {};
    return m_entradas.at(k).estilo;
}

QString Itens::legendaDaEntrada(int k) const
{
    if (k < 0 || k > nAbertas())
        return {};
    return m_entradas.at(k).lbl->textoCompleto();
}

QPixmap Itens::imagemDaEntrada(int k) const
{
    if (k < 0 || k > nAbertas())
        return {};
    return m_entradas.at(k).img->imagem();
}

QColor Itens::corDaEntrada(int k) const
{
    if (k < 0 || k > nAbertas())
        return {};
    return m_entradas.at(k).lbl->palette().color(QPalette::WindowText);
}

int Itens::entradaDoCanal(int canal) const
{
    for (int k = 1; k <= nAbertas(); ++k) {
        if (m_entradas.at(k).canal == canal)
            return k;
    }
    return 0;
}

QRect Itens::retanguloImagem(int k) const
{
    if (k < 0 || k > nAbertas())
        return {};
    return m_entradas.at(k).img->geometry();
}

QRect Itens::retanguloLegenda(int k) const
{
    if (k < 0 || k > nAbertas())
        return {};
    return m_entradas.at(k).lbl->geometry();
}

void Itens::Colorir(int canal, const QColor &cor)
{
    if (canal == 0)
        return;
    const int k = entradaDoCanal(canal);
    if (k == 0)
        return;
    // Black is stored as no colour, so the label follows the strip's own text colour.
    m_entradas[k].cor = cor == QColor(Qt::black) ? QColor() : cor;
    pintarLegenda(k);
}

void Itens::pintarLegenda(int k)
{
    const Entrada &e = m_entradas.at(k);
    QPalette paleta = e.lbl->palette();
    // Labels without a colour take the strip's current text colour, which keeps them right after a
    // palette change.
    paleta.setColor(QPalette::WindowText,
                    e.cor.isValid() ? e.cor : palette().color(QPalette::WindowText));
    e.lbl->setPalette(paleta);
}

bool Itens::negrito(int k) const
{
    if (k < 0 || k > nAbertas())
        return false;
    return m_entradas.at(k).lbl->font().bold();
}

void Itens::definirNegrito(int k, bool negrito)
{
    if (k < 0 || k > nAbertas())
        return;
    Legenda *lbl = m_entradas.at(k).lbl;
    // Skips setFont when the weight would not change.
    if (lbl->font().bold() == negrito)
        return;
    QFont fonte = lbl->font();
    fonte.setBold(negrito);
    lbl->setFont(fonte);
}

void Itens::mudarNegrito(int k)
{
    // Clears the previous bold before setting the new one, so at most one label is bold through
    // this path.
    if (k != m_negrito)
        definirNegrito(m_negrito, false);
    definirNegrito(k, true);
    m_negrito = k;
}

void Itens::normalizarNegrito()
{
    if (m_negrito < 0 || m_negrito > nAbertas() || m_entradas.at(m_negrito).cor.isValid())
        return;
    definirNegrito(m_negrito, false);
}

int Itens::entradaEm(const QPoint &ponto) const
{
    // Entries are tested left to right; the gaps between them and the free area return -1.
    for (int k = 0; k <= nAbertas(); ++k) {
        const Entrada &e = m_entradas.at(k);
        if (e.img->geometry().contains(ponto) || e.lbl->geometry().contains(ponto))
            return k;
    }
    return -1;
}

void Itens::mouseMoveEvent(QMouseEvent *evento)
{
    const int k = entradaEm(evento->position().toPoint());
    if (k >= 0) {
        setCursor(Qt::PointingHandCursor);
        mudarNegrito(k);
    } else {
        unsetCursor();
        // Over the free area the bold is removed but m_negrito keeps its index.
        definirNegrito(m_negrito, false);
    }
}

void Itens::mousePressEvent(QMouseEvent *evento)
{
    // Only a left press records an entry; any other button or a press on free area stores -1.
    m_pressionada =
        evento->button() == Qt::LeftButton ? entradaEm(evento->position().toPoint()) : -1;
}

void Itens::mouseReleaseEvent(QMouseEvent *evento)
{
    const int k = entradaEm(evento->position().toPoint());
    // A click needs press and release on the same entry and an enabled label, so rooms disabled by
    // setSalasAtivas stay silent while entry 0 always responds.
    const bool clique = evento->button() == Qt::LeftButton && k >= 0 && k == m_pressionada &&
                        m_entradas.at(k).lbl->isEnabled();
    m_pressionada = -1;
    if (clique)
        Q_EMIT entradaClicada(k);
}

void Itens::leaveEvent(QEvent *evento)
{
    QWidget::leaveEvent(evento);
    unsetCursor();
    normalizarNegrito();
}

bool Itens::event(QEvent *evento)
{
    if (evento->type() == QEvent::ToolTip) {
        // Children let the mouse through, so tooltips are resolved here from the label of the
        // entry under the pointer; returning true stops the strip's default tooltip.
        auto *ajuda = static_cast<QHelpEvent *>(evento);
        const int k = entradaEm(ajuda->pos());
        const QString dica = k >= 0 ? m_entradas.at(k).lbl->toolTip() : QString();
        if (dica.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(ajuda->globalPos(), dica, this);
        return true;
    }
    if (evento->type() == QEvent::PaletteChange) {
        // Repaints every label's colour so the uncoloured ones follow the new palette.
        for (int k = 0; k <= nAbertas(); ++k)
            pintarLegenda(k);
    }
    return QWidget::event(evento);
}

bool Itens::eventFilter(QObject *objeto, QEvent *evento)
{
    // The envelope and the progress bar are part of the strip's free area.
    if (evento->type() == QEvent::Enter && (objeto == m_imgMsg || objeto == m_porcentagem))
        definirNegrito(m_negrito, false);
    return QWidget::eventFilter(objeto, evento);
}

void Itens::setMensagensNaoLidas(bool existem)
{
    // The timer's activity doubles as the state, so a repeated call with the same value does
    // nothing.
    if (existem == m_tmrMsg->isActive())
        return;
    if (existem) {
        m_tmrMsg->start();
        m_imgMsg->show();
    } else {
        m_tmrMsg->stop();
        m_imgMsg->hide();
    }
    // The progress bar has to move as well, since it sits left of the envelope only while the
    // envelope shows.
    colocarCantoDireito();
}

bool Itens::mensagensNaoLidas() const
{
    return m_tmrMsg->isActive();
}

void Itens::piscar()
{
    // The tag alternates between 1 and -1; at -1 the envelope picture is shown, at 1 an empty
    // picture, which makes it blink.
    m_tagMsg = -m_tagMsg;
    m_imgMsg->setProperty("Tag", QString::number(m_tagMsg));
    m_imgMsg->setImagem(m_tagMsg == -1 ? figura(QStringLiteral("i_msg"), kLadoImagem) : QPixmap());
}

void Itens::setPorcentagem(QWidget *barra)
{
    if (!barra)
        return;
    // Visibility is read first because reparenting a widget hides it; it is restored below.
    const bool visivel = !barra->isHidden();
    if (barra->parentWidget() != this)
        barra->setParent(this);
    // The previous bar no longer reports pointer entries to the strip.
    if (m_porcentagem && m_porcentagem != barra)
        m_porcentagem->removeEventFilter(this);
    m_porcentagem = barra;
    barra->installEventFilter(this);
    colocarCantoDireito();
    barra->setVisible(visivel);
    barra->raise();
}

void Itens::colocarCantoDireito()
{
    // Centred vertically, 3 pixels from the right edge: a 16-pixel envelope sits at y (24 − 16) /
    // 2 = 4.
    m_imgMsg->move(width() - kMargemMsg - m_imgMsg->width(), (kAltura - m_imgMsg->height()) / 2);
    if (!m_porcentagem)
        return;
    // For a strip 600 wide and a bar 100 wide, x is 492, or 476 while the 16-pixel envelope shows.
    int x = width() - kMargemPorcentagem - m_porcentagem->width();
    if (m_tmrMsg->isActive())
        x -= m_imgMsg->width();
    m_porcentagem->move(x, (kAltura - m_porcentagem->height()) / 2);
}

void Itens::resizeEvent(QResizeEvent *evento)
{
    QWidget::resizeEvent(evento);
    colocarCantoDireito();
}

void Itens::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QColor base = palette().color(QPalette::Window);
    QLinearGradient fundo(0, 0, 0, height());
    // A slight vertical gradient of the window colour, lighter at the top and darker at the
    // bottom.
    fundo.setColorAt(0, base.lighter(103));
    fundo.setColorAt(1, base.darker(104));
    p.fillRect(rect(), fundo);
    p.setPen(palette().color(QPalette::Mid));
    p.drawLine(0, 0, width(), 0);
    p.setPen(palette().color(QPalette::Light));
    p.drawLine(0, 1, width(), 1);
    // A groove between neighbouring entries.
    for (int k = 0; k < nAbertas(); ++k) {
        const QRect lbl = m_entradas.at(k).lbl->geometry();
        // The groove sits in the middle of the gap after label k: after entry 0's label, which
        // ends at 137, it is drawn at 138 + 7 = 145, before entry 1's image at 153.
        const int x = lbl.right() + 1 + kAntesDaImagem / 2;
        p.setPen(palette().color(QPalette::Mid));
        // A dark line next to a light one, 5 pixels short of both edges, gives the etched look.
        p.drawLine(x, 5, x, height() - 5);
        p.setPen(palette().color(QPalette::Light));
        p.drawLine(x + 1, 5, x + 1, height() - 5);
    }
}

QSize Itens::sizeHint() const
{
    // Room for four entries: 5 + 4 × (21 + 112 + 15) = 597 pixels.
    return {kEsquerda + 4 * (kAntesDaLegenda + kLarguraLegenda + kAntesDaImagem), kAltura};
}

QSize Itens::minimumSizeHint() const
{
    // Only the player's entry: 5 + 21 + 112 = 138 pixels.
    return {kEsquerda + kAntesDaLegenda + kLarguraLegenda, kAltura};
}

} // namespace marapa::janelas
