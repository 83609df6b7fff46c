#pragma once

#include "core/transferencias/alvos.h"

#include <QColor>
#include <QPixmap>
#include <QString>
#include <QWidget>
#include <functional>

namespace marapa::core {
class Cliente;
}
namespace marapa::transferencias {
class Transferencias;
}

class QLineEdit;
class QMdiSubWindow;

namespace marapa::janelas {

/// A joined room's window inside the main frame. The dispatcher and the main window reach
/// every kind of room through these members; each room kind draws them its own way.
///
/// Closing the window hides it and tells the server; the window is destroyed only when the
/// server confirms that the player left.
class JanelaSala : public QWidget, public transferencias::JanelaBanner
{
    Q_OBJECT

public:
    explicit JanelaSala(core::Cliente &cliente, QWidget *parent = nullptr);

    /// The room id; 0 while the window is not bound to a room.
    int canal() const { return m_canal; }
    void setCanal(int canal) { m_canal = canal; }
    int tipo() const { return m_tipo; }
    void setTipo(int tipo) { m_tipo = tipo; }

    /// Appends a chat line; an empty origin is a notice of the room.
    virtual void CH_Msg(const QString &origem, const QString &mensagem) = 0;
    virtual void CH_Msg(const QString &origem, const QString &mensagem, const QColor &cor);
    virtual void MaisJogador(const QString &apelido, qint32 pontos, qint32 jogos = 0) = 0;
    virtual void MenosJogador(const QString &apelido) = 0;
    /// A notice with a title and a picture (the room's notification panel).
    virtual void Msg(const QString &titulo, const QString &texto, const QPixmap &foto);
    /// The server confirmed the entry: the room's answer time limit and answer value.
    virtual void aoEntrar(int limite, int valor) {}
    /// The file transfers, for rooms that show photos or play downloaded sounds.
    virtual void setTransferencias(transferencias::Transferencias *transferencias) {}
    /// Shows the window again in the state it had before it was minimized.
    virtual void Retornar();
    /// The size the room is drawn for: it opens at that size until the player sizes a room of
    /// its kind.
    virtual QSize tamanhoProjetado() const = 0;
    /// Takes the room fonts again from the settings (`Fontes`).
    virtual void AlterarFonte() {}

    /// Index of the last chat line (lines are numbered from 1).
    virtual int nMensagens() const = 0;
    /// Colours the text of chat line n.
    virtual void colorirMensagem(int n, const QColor &cor) = 0;
    /// Marks the first player label with this nickname as away (italics) or back; false when
    /// the room does not list the player.
    virtual bool marcarAusente(const QString &apelido, bool ausente) = 0;
    /// The chat lines kept, oldest first, as "origin: text" (notices without origin).
    virtual QStringList linhas() const { return {}; }
    /// The room's input box, if it has one.
    virtual QLineEdit *txt() const { return nullptr; }

    void limparBanner() override {}
    bool mostrarBanner(const QString &nome, const QUrl &pagina) override { return false; }
    void agendarBanner(const QString &nome) override {}
    /// How the window asks for a missing banner (false while another transfer runs).
    void setPedirBanner(std::function<bool(const QString &nome, QObject *alvo)> pedir)
    {
        m_pedirBanner = std::move(pedir);
    }

    /// The MDI frame around this window, if it has one.
    QMdiSubWindow *moldura() const;

protected:
    core::Cliente &cliente() const { return m_cliente; }
    /// Sends a chat line to the room: "M", the room id and " :" + texto; unless the player
    /// waits for the server's echo, the line is shown at once.
    void enviarAoCanal(const QString &texto);
    bool pedirBanner(const QString &nome, QObject *alvo) const
    {
        return m_pedirBanner && m_pedirBanner(nome, alvo);
    }
    void closeEvent(QCloseEvent *evento) override;
    /// The room watches its frame from the moment it gets one; rooms that watch it too pass
    /// its events on here. The state it had before it was minimized is what `Retornar` brings
    /// back.
    bool event(QEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    core::Cliente &m_cliente;
    int m_canal = 0;
    int m_tipo = 0;
    bool m_maximizadaAntes = false;
    std::function<bool(const QString &, QObject *)> m_pedirBanner;
};

} // namespace marapa::janelas
