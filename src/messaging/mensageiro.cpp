// Private messages: the queue, the envelope, the send and received-message dialogs.
#include "messaging/mensageiro.h"

#include "core/cliente.h"
#include "core/login.h"
#include "core/transferencias/transferencias.h"
#include "mainwindow/itens.h"
#include "mainwindow/mdi.h"
#include "mainwindow/menuapelido.h"
#include "messaging/chat.h"
#include "messaging/info.h"
#include "messaging/lista.h"
#include "messaging/notifylist.h"
#include "messaging/pvt.h"
#include "messaging/pvtrec.h"
#include "platform/arquivos.h"

#include <QAction>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>

namespace marapa::mensagens {

Mensageiro::Mensageiro(core::Cliente &cliente, core::Login &login, janelas::Mdi &mdi,
                       transferencias::Transferencias *transferencias, QObject *parent)
    : QObject(parent), m_cliente(cliente), m_mdi(mdi), m_transferencias(transferencias),
      m_contatos(cliente.config())
{
    // The queue asks the ignore list through this callback each time a message arrives.
    m_fila.setIgnorado([this](const QString &remetente) { return m_contatos.ignorado(remetente); });
    connect(&mdi, &janelas::Mdi::mensagemPrivada, this, &Mensageiro::aoMensagemPrivada);
    connect(mdi.itens(), &janelas::Itens::mensagemClicada, this, &Mensageiro::mostrarProxima);
    // The main window calls this before closing, so unread messages are shown first.
    mdi.setAntesDeFechar([this] { mostrarNaoLidasAoFechar(); });

    criarPainelAmigos();
    connect(&login, &core::Login::identificado, this, [this] {
        if (m_notify)
            m_notify->DestruirNL();
    });
    connect(&cliente.conexao, &core::Conexao::conexaoFechada, this, [this] {
        // A probe or a list that was under way will never be answered.
        m_cliente.sondaAtraso = 0;
        if (m_lista)
            m_lista->liberar();
    });
    registrarConversa();
    registrarListas();
    prepararMenuApelido();
    definirAcoes();
}

// Chat windows are tracked only through QPointer in m_chats, so chats() lists just those still
// alive to delete.
Mensageiro::~Mensageiro()
{
    // Direct-chat windows have no owner: they close with the messaging.
    for (Chat *chat : chats())
        delete chat;
}

Pvt *Mensageiro::pvt() const
{
    return m_pvt;
}

PvtRec *Mensageiro::pvtrec() const
{
    return m_pvtrec;
}

Lista *Mensageiro::lista() const
{
    return m_lista;
}

Info *Mensageiro::info() const
{
    return m_info;
}

void Mensageiro::definirAcoes()
{
    const auto pvt = [this](const QString &apelido) { abrirPvt(apelido); };
    m_mdi.definirAcao(QStringLiteral("mnu_Pvt"), pvt);
    // The toolbar button clears the popup's Tag and opens the send dialog with no addressee.
    m_mdi.definirAcao(QStringLiteral("botao_pvt"), [this](const QString &) {
        m_mdi.mnu_Apelido()->Tag.clear();
        abrirPvt(QString());
    });
    const auto operador = [this](const QString &) { falarComOperador(); };
    m_mdi.definirAcao(QStringLiteral("mnu_FalarOperador"), operador);
    m_mdi.definirAcao(QStringLiteral("botao_ajuda"), operador);
    const auto chat = [this](const QString &apelido) {
        if (!apelido.isEmpty())
            proporChat(apelido);
    };
    m_mdi.definirAcao(QStringLiteral("mnu_chat"), chat);
    m_mdi.definirAcao(QStringLiteral("proporChat"), chat);
    m_mdi.definirAcao(QStringLiteral("listarConectados"),
                      [this](const QString &padrao) { listarConectados(padrao); });
    m_mdi.definirAcao(QStringLiteral("mnu_StatusConexao"),
                      [this](const QString &) { abrirInfo(); });
    const auto ignorar = [this](const QString &) { abrirIgnorar(); };
    m_mdi.definirAcao(QStringLiteral("mnu_ListaIgnorar"), ignorar);
    m_mdi.definirAcao(QStringLiteral("mnu_IgnorarJogadores"), ignorar);
    // The menu item's check state decides: checked marks the nickname ignored; unchecked, or no
    // item, unmarks it.
    m_mdi.definirAcao(QStringLiteral("mnu_Ignorar"), [this](const QString &apelido) {
        QAction *item = m_mdi.mnu_Apelido()->item(QStringLiteral("mnu_Ignorar"));
        m_contatos.ignorar(apelido, item && item->isChecked());
    });
}

void Mensageiro::tocar(const QString &arquivo)
{
    // A missing file gives the desktop's own alert sound.
    if (!arquivo.isEmpty() && QFileInfo::exists(arquivo))
        m_cliente.som().tocar(arquivo);
    else
        m_cliente.som().bipe();
}

void Mensageiro::aoMensagemPrivada(const QString &remetente, const QString &texto)
{
    // Only a message that was queued plays the sound and lights the envelope; any other arrival
    // result returns here.
    if (m_fila.chegar(remetente, texto, QDateTime::currentDateTime()) !=
        FilaMensagens::Chegada::Enfileirada)
        return;
    const QString som = plataforma::localizarSemCaixa(m_cliente.pastas().aplicacao(),
                                                      QStringLiteral("Sons/mensagem.wav"));
    // When the sound file is not found, the path is empty and tocar beeps.
    tocar(som);
    m_mdi.itens()->setMensagensNaoLidas(true);
}

Pvt *Mensageiro::abrirPvt(const QString &destino, bool focoNoTexto)
{
    // One send dialog is reused; WA_DeleteOnClose with the QPointer makes m_pvt null after it
    // closes, so the next call builds a new one.
    if (!m_pvt) {
        m_pvt = new Pvt(m_cliente, &m_mdi);
        m_pvt->setAttribute(Qt::WA_DeleteOnClose);
    }
    m_pvt->abrir(destino, focoNoTexto);
    return m_pvt;
}

void Mensageiro::falarComOperador()
{
    // Any unsent text of the dialog is discarded.
    if (m_pvt)
        delete m_pvt;
    // exec blocks until the modal dialog closes; it then deletes itself and m_pvt becomes null.
    m_pvt = new Pvt(m_cliente, &m_mdi);
    m_pvt->setAttribute(Qt::WA_DeleteOnClose);
    m_pvt->prepararOperador();
    m_pvt->setModal(true);
    m_pvt->exec();
}

PvtRec *Mensageiro::criarPvtRec()
{
    auto *janela = new PvtRec(&m_mdi);
    janela->setAttribute(Qt::WA_DeleteOnClose);
    // Every received-message window takes its messages from the queue through proximaEm.
    connect(janela, &PvtRec::proximaPedida, this, [this, janela] { proximaEm(*janela); });
    connect(janela, &PvtRec::responder, this, [this, janela](const QString &origem) {
        Pvt *pvt = abrirPvt(origem, true);
        // The received window closes first, then focus goes to the send dialog's text.
        janela->close();
        pvt->txt()->setFocus();
    });
    connect(janela, &PvtRec::aceitar, this,
            [this, janela](const QString &origem, const QString &texto) {
                aceitarProposta(origem, texto);
                // The Next button is visible when more messages were waiting, so the window moves
                // on; otherwise it closes.
                if (janela->cmd_Proxima()->isVisible())
                    proximaEm(*janela);
                else
                    janela->close();
            });
    return janela;
}

void Mensageiro::proximaEm(PvtRec &janela)
{
    // On an empty queue nothing changes, and the window keeps what it shows.
    const auto mensagem = m_fila.proxima();
    if (!mensagem)
        return;
    janela.mostrar(*mensagem, !m_fila.vazia());
    // The envelope is cleared only when the last message is taken.
    if (m_fila.vazia())
        m_mdi.itens()->setMensagensNaoLidas(false);
}

PvtRec *Mensageiro::mostrarProxima()
{
    if (!m_pvtrec)
        m_pvtrec = criarPvtRec();
    m_pvtrec->show();
    m_pvtrec->raise();
    m_pvtrec->activateWindow();
    proximaEm(*m_pvtrec);
    return m_pvtrec;
}

void Mensageiro::mostrarNaoLidasAoFechar()
{
    if (m_fila.vazia())
        return;
    // The main window hides, and any open reading window is replaced by a fresh one run modal with
    // exec. Reply is disabled, so the player can only read and move on.
    m_mdi.hide();
    delete m_pvtrec;
    m_pvtrec = criarPvtRec();
    proximaEm(*m_pvtrec);
    m_pvtrec->cmd_Responder()->setEnabled(false);
    m_pvtrec->exec();
}

} // namespace marapa::mensagens
