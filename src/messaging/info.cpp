/*
 * Shows how long the connection has lasted and the lag probe's result, and lists the operators the
 * server reports. A one-second timer, started the first time the window shows, calls tique, which
 * refreshes the connected time and asks m_contador whether to clear the lag label or send a probe;
 * the answer arrives later through mostrarAtraso. Operator rows are added by adicionarOperador,
 * and double-clicks and context-menu requests on them are passed on as signals carrying the
 * nickname.
 */
#include "messaging/info.h"

#include "core/cliente.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace marapa::mensagens {

Info::Info(core::Cliente &cliente, QWidget *parent) : QDialog(parent), m_cliente(cliente)
{
    setObjectName(QStringLiteral("Info"));
    setWindowTitle(QStringLiteral("Informações"));
    setAttribute(Qt::WA_DeleteOnClose);

    m_conectado = new QLabel(QStringLiteral("não contado"), this);
    m_conectado->setObjectName(QStringLiteral("lbl_Conectado"));
    m_espera = new QLabel(QStringLiteral("não contado"), this);
    m_espera->setObjectName(QStringLiteral("lbl_Espera"));
    auto *conexao = new QGroupBox(QStringLiteral("Conexão"), this);
    auto *campos = new QFormLayout(conexao);
    campos->addRow(QStringLiteral("Tempo conectado:"), m_conectado);
    campos->addRow(QStringLiteral("Tempo de espera:"), m_espera);

    m_operadores = new QTreeWidget(this);
    m_operadores->setObjectName(QStringLiteral("lst_Operadores"));
    m_operadores->setColumnCount(2);
    m_operadores->setHeaderHidden(true);
    m_operadores->setRootIsDecorated(false);
    // Rows stay sorted by nickname as they are added.
    m_operadores->setSortingEnabled(true);
    m_operadores->sortByColumn(0, Qt::AscendingOrder);
    m_operadores->setContextMenuPolicy(Qt::CustomContextMenu);
    m_frameOperadores = new QGroupBox(QStringLiteral("Operadores (somente visível p/ op)"), this);
    (new QVBoxLayout(m_frameOperadores))->addWidget(m_operadores);
    // The operator frame stays hidden until adicionarOperador adds the first row.
    m_frameOperadores->hide();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(conexao);
    layout->addWidget(m_frameOperadores, 1);
    // With a fixed size constraint the window follows the layout's size, so it grows when the
    // operator frame appears.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setMinimumWidth(280);

    m_tmr = new QTimer(this);
    m_tmr->setObjectName(QStringLiteral("tmr"));
    m_tmr->setInterval(1000);
    connect(m_tmr, &QTimer::timeout, this, &Info::tique);
    // A double-click passes on the nickname in column 0.
    connect(m_operadores, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem *item) { Q_EMIT escreverPara(item->text(0)); });
    connect(m_operadores, &QTreeWidget::customContextMenuRequested, this,
            [this](const QPoint &ponto) {
                // The nickname comes from the current item, not the row under the point, and
                // nothing is emitted when there is none; the point is mapped from viewport to
                // screen coordinates.
                if (QTreeWidgetItem *item = m_operadores->currentItem())
                    Q_EMIT menuPedido(item->text(0), m_operadores->viewport()->mapToGlobal(ponto));
            });

    // Sent once, at construction, before the window shows.
    m_cliente.EnviarLinha(QStringLiteral("O l"));
}

void Info::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    // The guard keeps a second show from restarting the timer; the immediate tique fills the
    // labels without waiting a second.
    if (!m_tmr->isActive()) {
        m_tmr->start();
        tique();
    }
}

void Info::tique()
{
    core::Conexao &conexao = m_cliente.conexao;
    // The seconds from momentoDaConexao to now, written out by duracao.
    m_conectado->setText(conexao.conectado() ? duracao(conexao.momentoDaConexao().secsTo(
                                                   QDateTime::currentDateTime()))
                                             : QStringLiteral("desconectado"));
    // A nonzero sondaAtraso marks a probe still unanswered.
    const bool pendente = m_cliente.sondaAtraso != 0;
    const auto acao = m_contador.tique(pendente, m_espera->text().isEmpty());
    if (acao.limparEspera)
        m_espera->clear();
    // A probe sent while disconnected would never be answered.
    if (acao.enviar && conexao.conectado()) {
        m_cliente.EnviarLinha(QStringLiteral("x"));
        // The send time, in seconds since midnight, is kept in sondaAtraso.
        m_cliente.sondaAtraso = m_cliente.relogio().segundosDesdeMeiaNoite();
    }
}

void Info::mostrarAtraso(const QString &texto)
{
    m_espera->setText(texto);
}

void Info::adicionarOperador(const QString &apelido, bool marcado)
{
    m_frameOperadores->show();
    // One row per operator, whatever the server repeats; a list sent without end stops at
    // kMaximoOperadores rows.
    QTreeWidgetItem *linha = nullptr;
    // Linear search by nickname; a repeated name only updates its check mark.
    for (int i = 0; i < m_operadores->topLevelItemCount() && !linha; ++i) {
        if (m_operadores->topLevelItem(i)->text(0) == apelido)
            linha = m_operadores->topLevelItem(i);
    }
    if (!linha) {
        // At the cap new names are dropped, but existing rows still update.
        if (m_operadores->topLevelItemCount() >= kMaximoOperadores)
            return;
        linha = new QTreeWidgetItem(m_operadores, {apelido});
        // The boxes show what the server says; the player cannot tick them.
        linha->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    }
    linha->setCheckState(0, marcado ? Qt::Checked : Qt::Unchecked);
}

} // namespace marapa::mensagens
