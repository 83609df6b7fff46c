#pragma once

#include "messaging/contatos.h"
#include "messaging/filamensagens.h"

#include <QList>
#include <QObject>
#include <QPointer>

class QDockWidget;
class QHostAddress;

namespace marapa::core {
class Cliente;
class Login;
struct Comando;
} // namespace marapa::core
namespace marapa::janelas {
class Mdi;
}
namespace marapa::transferencias {
class Transferencias;
}

namespace marapa::mensagens {

class Chat;
class F_NL;
class Info;
class Lista;
class LstIgnore;
class NotifyList;
class Pvt;
class PvtRec;

/// Private messages, direct chats, the friends panel, the users list, the connection status
/// and the ignore list, wired into the main window: its menu items, toolbar buttons and
/// player popup, the envelope of its status strip, and the server's commands.
class Mensageiro : public QObject
{
    Q_OBJECT

public:
    Mensageiro(core::Cliente &cliente, core::Login &login, janelas::Mdi &mdi,
               transferencias::Transferencias *transferencias, QObject *parent = nullptr);
    ~Mensageiro() override;

    const FilaMensagens &fila() const { return m_fila; }

    // Private messages
    /// The send dialog for an addressee (empty: the player types one).
    Pvt *abrirPvt(const QString &destino, bool focoNoTexto = false);
    /// "Falar com operador": the send dialog, modal, addressed to "Operador".
    void falarComOperador();
    /// The received-message dialog with the next unread message.
    PvtRec *mostrarProxima();
    /// The player closes the main window with unread messages: the next one shows, modal,
    /// with no reply possible.
    void mostrarNaoLidasAoFechar();

    // Direct chat
    /// Proposes a direct chat to a player; the window waits for him.
    Chat *proporChat(const QString &apelido);
    /// Accepts a proposal from a private message.
    Chat *aceitarProposta(const QString &origem, const QString &texto);
    QList<Chat *> chats() const;

    // Friends, users, status, ignore list
    NotifyList *notifyList() const { return m_notify; }
    QDockWidget *painelAmigos() const { return m_painelAmigos; }
    void mostrarAmigos(bool mostrar);
    F_NL *editarAmigos();
    Lista *lista() const;
    void listarConectados(const QString &padrao);
    Info *abrirInfo();
    Info *info() const;
    LstIgnore *abrirIgnorar();

    Pvt *pvt() const;
    PvtRec *pvtrec() const;

private:
    // mensageiro.cpp
    void definirAcoes();
    void aoMensagemPrivada(const QString &remetente, const QString &texto);
    void tocar(const QString &arquivo);
    void proximaEm(PvtRec &janela);
    PvtRec *criarPvtRec();
    // mensageiroconversa.cpp
    void registrarConversa();
    void aoConviteExtra(const core::Comando &c);
    void falhaNaProposta(const QString &apelido);
    // mensageiroamigos.cpp
    void criarPainelAmigos();
    void aoAmigoMudou(const QString &apelido, bool naLinha);
    void prepararMenuApelido();
    void mostrarMenuApelido(const QString &apelido, const QPoint &onde, const QString &padrao,
                            bool semAmigos = false);
    // mensageirolistas.cpp
    void registrarListas();
    void aoLinhaUsuarios(const core::Comando &c);
    Lista *mostrarLista();

    core::Cliente &m_cliente;
    janelas::Mdi &m_mdi;
    QPointer<transferencias::Transferencias> m_transferencias;
    Contatos m_contatos;
    FilaMensagens m_fila;
    QPointer<Pvt> m_pvt;
    QPointer<PvtRec> m_pvtrec;
    QList<QPointer<Chat>> m_chats;
    QDockWidget *m_painelAmigos = nullptr;
    NotifyList *m_notify = nullptr;
    QPointer<F_NL> m_fnl;
    QPointer<Lista> m_lista;
    QPointer<Info> m_info;
    QPointer<LstIgnore> m_ignorar;
    bool m_menuSemAmigos = false;
};

} // namespace marapa::mensagens
