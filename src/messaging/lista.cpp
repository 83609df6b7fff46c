/*
 * A dialog listing the players the server sent, with one QStandardItemModel shared by a QListView
 * (large icons, small icons or list) and a QTreeView (details), swapped in a QStackedWidget by
 * four checkable tool buttons. A list arrives in three steps: iniciar empties and disables the
 * views, adicionar adds or updates one row per nickname, and terminar (or liberar when the
 * connection drops) enables them again. While a list is arriving, the close box and Escape do
 * nothing. A click or press stores the row's nickname in Tag. A double click or a right-button
 * release then emits fichaPedida or menuPedido with that nickname.
 */
#include "messaging/lista.h"

#include "core/fonteimagens.h"
#include "messaging/tempos.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace marapa::mensagens {

namespace {

// Role under which each row's first-column item keeps its nickname; aoClicar and itemDe read it
// back, so rows are found by nickname whatever their sort order.
constexpr int kApelido = Qt::UserRole + 1;

/// The two stock pictures: a player figure, in blue (kind 1) or grey.
QIcon figuraJogador(const QColor &cor)
{
    // Drawn on a 32x32 transparent pixmap: a head circle of radius 6.5 at (16,10) and a 20x12
    // rounded body from (6,18), outlined in the colour darkened by darker(140).
    QPixmap p(32, 32);
    p.fill(Qt::transparent);
    QPainter pintor(&p);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setPen(cor.darker(140));
    pintor.setBrush(cor);
    pintor.drawEllipse(QPointF(16, 10), 6.5, 6.5);
    pintor.drawRoundedRect(QRectF(6, 18, 20, 12), 6, 6);
    return QIcon(p);
}

/// The view buttons read the release of the right button as a request for the popup menu.
class VisaoComMenu : public QObject
{
public:
    // Parented to the view, so it is deleted with it; the filter goes on the viewport because
    // mouse events over items reach the viewport, not the view.
    VisaoComMenu(Lista &lista, QAbstractItemView &visao) : QObject(&visao), m_lista(lista)
    {
        visao.viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *evento) override
    {
        if (evento->type() == QEvent::MouseButtonRelease) {
            auto *m = static_cast<QMouseEvent *>(evento);
            // Uses the Tag left by the last click or press, not the item under the release; while
            // Tag is still empty, no menu is asked for.
            if (m->button() == Qt::RightButton && !m_lista.Tag.isEmpty())
                Q_EMIT m_lista.menuPedido(m_lista.Tag, m->globalPosition().toPoint());
        }
        // Returning false lets the view go on handling the release as usual.
        return false;
    }

private:
    Lista &m_lista;
};

} // namespace

Lista::Lista(core::FonteImagens *imagens, QWidget *parent) : QDialog(parent), m_imagens(imagens)
{
    setObjectName(QStringLiteral("Lista"));
    setWindowTitle(QStringLiteral("Usuários Conectados"));

    // Columns follow the Coluna values (Jogador, Nome, Tempo); both views show this model, so
    // filling or sorting it changes both.
    m_modelo = new QStandardItemModel(0, 3, this);
    m_modelo->setHorizontalHeaderLabels(
        {QStringLiteral("Jogador"), QStringLiteral("Nome"), QStringLiteral("Tempo Conectado")});

    m_icones = new QListView(this);
    m_icones->setObjectName(QStringLiteral("lst"));
    m_icones->setModel(m_modelo);
    m_icones->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_icones->setResizeMode(QListView::Adjust);
    m_detalhes = new QTreeView(this);
    m_detalhes->setModel(m_modelo);
    m_detalhes->setRootIsDecorated(false);
    m_detalhes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_detalhes->setUniformRowHeights(true);
    m_detalhes->header()->setSectionsClickable(true);
    m_detalhes->header()->setSortIndicatorShown(true);
    m_detalhes->header()->setSortIndicator(Jogador, Qt::AscendingOrder);
    m_detalhes->setColumnWidth(Jogador, 130);
    m_detalhes->setColumnWidth(Nome, 170);
    m_pilha = new QStackedWidget(this);
    m_pilha->addWidget(m_icones);
    m_pilha->addWidget(m_detalhes);

    // Index i of both arrays is view i of setVisao and button id i in the group; small icons and
    // list share one picture.
    const QStyle::StandardPixmap figuras[4] = {
        QStyle::SP_FileDialogContentsView, QStyle::SP_FileDialogListView,
        QStyle::SP_FileDialogListView, QStyle::SP_FileDialogDetailedView};
    const char *dicas[4] = {"Ícones grandes", "Ícones pequenos", "Lista", "Detalhes"};
    auto *grupo = new QButtonGroup(this);
    auto *botoes = new QVBoxLayout;
    botoes->setSpacing(1);
    for (int i = 0; i < 4; ++i) {
        m_opt[i] = new QToolButton(this);
        m_opt[i]->setObjectName(QStringLiteral("opt_Lista") + QString::number(i));
        m_opt[i]->setCheckable(true);
        m_opt[i]->setAutoRaise(true);
        m_opt[i]->setIcon(style()->standardIcon(figuras[i]));
        m_opt[i]->setToolTip(QString::fromUtf8(dicas[i]));
        // The id is the view number that idClicked passes to setVisao.
        grupo->addButton(m_opt[i], i);
        botoes->addWidget(m_opt[i]);
    }
    botoes->addStretch();
    connect(grupo, &QButtonGroup::idClicked, this, &Lista::setVisao);

    m_stat = new QStatusBar(this);
    m_stat->setObjectName(QStringLiteral("stat"));
    m_stat->setSizeGripEnabled(false);
    auto *meio = new QHBoxLayout;
    meio->setContentsMargins(0, 2, 0, 0);
    meio->addWidget(m_pilha, 1);
    meio->addLayout(botoes);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(meio, 1);
    layout->addWidget(m_stat);
    resize(480, 320);
    // Opens in the details view with its button checked; visao() reads the current view back from
    // the buttons.
    setVisao(3);

    for (QAbstractItemView *v : {static_cast<QAbstractItemView *>(m_icones),
                                 static_cast<QAbstractItemView *>(m_detalhes)}) {
        connect(v, &QAbstractItemView::clicked, this, &Lista::aoClicar);
        // Connected to pressed as well as clicked so Tag is already set when the right-button
        // release or a double click arrives.
        connect(v, &QAbstractItemView::pressed, this, &Lista::aoClicar);
        connect(v, &QAbstractItemView::doubleClicked, this, [this] {
            if (!Tag.isEmpty())
                Q_EMIT fichaPedida(Tag);
        });
        new VisaoComMenu(*this, *v);
    }
    // Sorting goes through ordenarPor on the model; the header only clicks and shows the
    // indicator.
    connect(m_detalhes->header(), &QHeaderView::sectionClicked, this, &Lista::ordenarPor);
}

void Lista::setVisao(int visao)
{
    // Numbers outside 0 to 3 are ignored, leaving the current view.
    if (visao < 0 || visao > 3)
        return;
    m_opt[visao]->setChecked(true);
    if (visao == 3) {
        m_pilha->setCurrentWidget(m_detalhes);
        return;
    }
    // Example: view 0 is IconMode, 32x32 icons on a 90x64 grid, left to right; view 1 is ListMode,
    // 16x16, left to right with wrapping; view 2 is the same but flows top to bottom, in columns;
    // QSize() clears the grid.
    m_icones->setViewMode(visao == 0 ? QListView::IconMode : QListView::ListMode);
    m_icones->setIconSize(visao == 0 ? QSize(32, 32) : QSize(16, 16));
    m_icones->setFlow(visao == 2 ? QListView::TopToBottom : QListView::LeftToRight);
    m_icones->setWrapping(true);
    m_icones->setGridSize(visao == 0 ? QSize(90, 64) : QSize());
    m_pilha->setCurrentWidget(m_icones);
}

int Lista::visao() const
{
    // The checked button is the current view; 3 (details) when none is checked.
    for (int i = 0; i < 4; ++i) {
        if (m_opt[i]->isChecked())
            return i;
    }
    return 3;
}

void Lista::ordenarPor(int coluna)
{
    // A second click on the same column flips the order; a new column keeps the current order.
    // Example: Jogador ascending, click Nome gives Nome ascending, click Nome again gives Nome
    // descending.
    if (coluna == m_colunaOrdem)
        m_ordem = m_ordem == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    else
        m_colunaOrdem = coluna;
    m_modelo->sort(m_colunaOrdem, m_ordem);
    m_detalhes->header()->setSortIndicator(m_colunaOrdem, m_ordem);
}

void Lista::aoClicar(const QModelIndex &indice)
{
    // Read from the Jogador column of the clicked row, so a click on any column gives the
    // nickname.
    if (indice.isValid())
        Tag = m_modelo->item(indice.row(), Jogador)->data(kApelido).toString();
}

QStandardItem *Lista::itemDe(const QString &apelido) const
{
    // Linear search by nickname; each adicionar does one, so a full list of kMaximoUsuarios rows
    // costs quadratic comparisons.
    for (int i = 0; i < m_modelo->rowCount(); ++i) {
        QStandardItem *item = m_modelo->item(i, Jogador);
        if (item->data(kApelido).toString() == apelido)
            return item;
    }
    return nullptr;
}

void Lista::iniciar()
{
    // m_recebendo holds closeEvent and reject off until terminar or liberar clears it.
    m_recebendo = true;
    m_pilha->setEnabled(false);
    m_modelo->removeRows(0, m_modelo->rowCount());
    m_stat->showMessage(QStringLiteral("Recebendo dados..."));
}

void Lista::adicionar(const QString &apelido, const QString &tipo, qint64 segundos,
                      const QString &nome)
{
    // The nickname is the row key, so a line without one is dropped.
    if (apelido.isEmpty())
        return;
    QStandardItem *item = itemDe(apelido);
    if (!item) {
        // The limit applies only to new nicknames; a repeated nickname still updates its existing
        // row.
        if (m_modelo->rowCount() >= kMaximoUsuarios)
            return;
        item = new QStandardItem(apelido);
        item->setData(apelido, kApelido);
        // Only a photo already here is shown; nothing is asked of the server.
        const QPixmap foto = m_imagens ? m_imagens->PedirFoto(apelido, false, nullptr) : QPixmap();
        if (!foto.isNull())
            item->setIcon(QIcon(foto));
        else
            item->setIcon(figuraJogador(tipo == QLatin1String("1") ? QColor(60, 110, 200)
                                                                   : QColor(150, 150, 150)));
        m_modelo->appendRow({item, new QStandardItem, new QStandardItem});
    }
    // Both new and existing rows get name and time overwritten; item->row() is read now because
    // sorting may have moved the row.
    m_modelo->item(item->row(), Nome)->setText(nome);
    m_modelo->item(item->row(), Tempo)->setText(tempoConectado(segundos));
}

void Lista::terminar()
{
    liberar();
    // The count is of rows, which can be fewer than the lines sent when nicknames repeat or the
    // limit is reached.
    m_stat->showMessage(QString::number(m_modelo->rowCount()) +
                        QStringLiteral(" usuários conectados"));
}

void Lista::liberar()
{
    // Leaves the status bar as it is, so after a dropped connection "Recebendo dados..." stays
    // shown.
    m_recebendo = false;
    m_pilha->setEnabled(true);
}

void Lista::closeEvent(QCloseEvent *evento)
{
    // Ignoring the event keeps the dialog open while a list is arriving.
    if (m_recebendo) {
        evento->ignore();
        return;
    }
    QDialog::closeEvent(evento);
}

void Lista::reject()
{
    // Escape closes the window as its close box does.
    if (!m_recebendo)
        QDialog::reject();
}

} // namespace marapa::mensagens
