// The friends panel, its editor, and the friend and ignore items of the player popup.
#include "core/cliente.h"
#include "core/transferencias/transferencias.h"
#include "mainwindow/botoes.h"
#include "mainwindow/mdi.h"
#include "mainwindow/menuapelido.h"
#include "messaging/fnl.h"
#include "messaging/mensageiro.h"
#include "messaging/notifylist.h"

#include <QAction>
#include <QDockWidget>

namespace marapa::mensagens {

namespace {
// Section and key of the saved option; the panel shows only when the value is "1", with "0" as the
// default.
const QString kOpcoes = QStringLiteral("Opções");
const QString kListaDeAmigos = QStringLiteral("Lista de Amigos");
} // namespace

void Mensageiro::criarPainelAmigos()
{
    m_notify = new NotifyList(m_cliente, m_transferencias);
    m_painelAmigos = new QDockWidget(&m_mdi);
    m_painelAmigos->setObjectName(QStringLiteral("painelNotifyList"));
    m_painelAmigos->setWindowTitle(QStringLiteral("Lista de amigos"));
    // An empty title bar and no features leave the panel unmovable and not closable by the player;
    // only mostrarAmigos shows or hides it.
    m_painelAmigos->setTitleBarWidget(new QWidget(m_painelAmigos));
    m_painelAmigos->setFeatures(QDockWidget::NoDockWidgetFeatures);
    m_painelAmigos->setWidget(m_notify);
    m_mdi.addDockWidget(Qt::LeftDockWidgetArea, m_painelAmigos);
    mostrarAmigos(m_cliente.config().ler(kOpcoes, kListaDeAmigos, QStringLiteral("0")) ==
                  QLatin1String("1"));

    connect(&m_mdi, &janelas::Mdi::amigoMudou, this, &Mensageiro::aoAmigoMudou);
    connect(&m_mdi, &janelas::Mdi::ausenciaMudou, m_notify, &NotifyList::marcarAusente);
    connect(m_notify, &NotifyList::ocultarPedido, this, [this] { mostrarAmigos(false); });
    connect(m_notify, &NotifyList::editarPedido, this, &Mensageiro::editarAmigos);
    connect(m_notify, &NotifyList::menuPedido, this,
            [this](const QString &apelido, const QPoint &onde) {
                // semAmigos true hides the add and remove friend items in a popup from the panel;
                // mnu_Pvt is the item the menu opens on.
                mostrarMenuApelido(apelido, onde, QStringLiteral("mnu_Pvt"), true);
            });
    // The same action toggles from the menu and from the toolbar button.
    const auto alternar = [this](const QString &) { mostrarAmigos(m_painelAmigos->isHidden()); };
    m_mdi.definirAcao(QStringLiteral("mnu_Amigos"), alternar);
    m_mdi.definirAcao(QStringLiteral("botao_amigos"), alternar);
    // definirAcao enables the item; its check mark follows the panel again.
    mostrarAmigos(!m_painelAmigos->isHidden());

    m_mdi.definirAcao(QStringLiteral("mnu_aAmigos"), [this](const QString &apelido) {
        if (apelido.isEmpty())
            return;
        // Adding saves locally before telling the server with "NL +"; removing sends "NL -" first,
        // then deletes locally.
        m_contatos.gravarAmigo(apelido);
        m_cliente.EnviarLinha(QStringLiteral("NL +") + apelido);
    });
    m_mdi.definirAcao(QStringLiteral("mnu_rAmigos"), [this](const QString &apelido) {
        if (apelido.isEmpty())
            return;
        m_cliente.EnviarLinha(QStringLiteral("NL -") + apelido);
        m_contatos.apagarAmigo(apelido);
    });
}

void Mensageiro::mostrarAmigos(bool mostrar)
{
    m_painelAmigos->setVisible(mostrar);
    if (QAction *item = m_mdi.item(QStringLiteral("mnu_Amigos")))
        item->setChecked(mostrar);
    // Panel, menu check mark and toolbar button are kept in step.
    m_mdi.botoes()->setPressionado(QStringLiteral("NL"), mostrar);
}

F_NL *Mensageiro::editarAmigos()
{
    // One editor is reused while it exists; once deleted, the QPointer is null and a new one is
    // made.
    if (!m_fnl)
        m_fnl = new F_NL(m_cliente, &m_mdi);
    m_fnl->show();
    m_fnl->raise();
    m_fnl->activateWindow();
    return m_fnl;
}

void Mensageiro::aoAmigoMudou(const QString &apelido, bool naLinha)
{
    if (!naLinha) {
        m_notify->ExcluirNL(apelido);
        return;
    }
    // The friend's sound plays only if CriarNL really added an entry, so a repeated on-line notice
    // is silent.
    const int antes = m_notify->lista().quantidade();
    m_notify->CriarNL(apelido);
    if (m_notify->lista().quantidade() > antes)
        tocar(m_contatos.somDoAmigo(apelido));
}

void Mensageiro::prepararMenuApelido()
{
    janelas::MenuApelido *menu = m_mdi.mnu_Apelido();
    // Every window that pops the menu up gets the friend and ignore items right for the
    // player; the friends panel shows neither friend item.
    connect(menu, &QMenu::aboutToShow, this, [this, menu] {
        const QString apelido = menu->apelido();
        const bool amigo = m_contatos.ehAmigo(apelido);
        // m_menuSemAmigos is one-shot: mostrarMenuApelido sets it just before popup and this
        // handler resets it, so menus opened from other windows show the friend items again.
        menu->item(QStringLiteral("mnu_aAmigos"))->setVisible(!m_menuSemAmigos && !amigo);
        menu->item(QStringLiteral("mnu_rAmigos"))->setVisible(!m_menuSemAmigos && amigo);
        menu->item(QStringLiteral("mnu_Ignorar"))->setChecked(m_contatos.marcadoIgnorado(apelido));
        m_menuSemAmigos = false;
    });
}

void Mensageiro::mostrarMenuApelido(const QString &apelido, const QPoint &onde,
                                    const QString &padrao, bool semAmigos)
{
    janelas::MenuApelido *menu = m_mdi.mnu_Apelido();
    menu->Tag = apelido;
    m_menuSemAmigos = semAmigos;
    // The popup opens with padrao as its active item.
    menu->popup(onde, menu->item(padrao));
}

} // namespace marapa::mensagens
