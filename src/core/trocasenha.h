#pragma once

#include "core/cliente.h"

#include <QObject>
#include <QString>

namespace marapa::core {

/// A password change on the live connection. The server answers only a refusal
/// ("E mudarsenha"), so the new password is adopted as it goes out (for the session save, a
/// reconnection and the next change) and the previous one comes back on a refusal. A
/// remembered password follows both ways.
class TrocaSenha : public QObject
{
    Q_OBJECT

public:
    /// The one attached to the client, created on first use.
    static TrocaSenha &doCliente(Cliente &cliente);

    /// Sends "! " + nova and adopts it; false, sending nothing, while disconnected or with
    /// no player logged in.
    bool enviar(const QString &nova);
    /// The server refused the last change: the password before it is back.
    void recusada();

private:
    explicit TrocaSenha(Cliente &cliente);
    void adotar(const QString &senha);

    Cliente &m_cliente;
    QString m_anterior;
    bool m_pendente = false;
};

} // namespace marapa::core
