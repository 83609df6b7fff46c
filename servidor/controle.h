#pragma once

#include "core/protocolo/argumentos.h"
#include "core/protocolo/enquadrador.h"

#include <QHash>
#include <QObject>
#include <QStringList>
#include <QTcpServer>
#include <functional>

class QTcpSocket;

namespace marapa::servidor {

class Jogadores;
class Sessao;

/// The test control: a second listening port, on loopback only, through which a test injects
/// a line to one client, broadcasts a line, or reads what a client sent. One request per line,
/// Windows-1252 like the game protocol, split like a protocol line:
///
///     injetar NICK :LINE   ->  "ok" | "erro offline"
///     difundir :LINE       ->  "ok N" (N players reached)
///     recebidas NICK       ->  "> LINE" per line the client sent (passwords masked), "fim"
///                              (the last connection of NICK is kept after it closes)
///     conectados           ->  "* NICK" per player logged in, "fim"
///     anything else        ->  "erro comando", unless a module registered the token
class Controle : public QObject
{
    Q_OBJECT

public:
    Controle(const Jogadores &jogadores, QObject *parent = nullptr);

    /// Listens on 127.0.0.1 (port 0 = any free port).
    bool ouvir(quint16 porta);
    quint16 porta() const { return m_servidor.serverPort(); }

    /// Keeps what a closing connection of a logged-in player had sent.
    void guardar(const Sessao &sessao);

    /// A request a module answers: the lines of the answer.
    using Comando = std::function<QStringList(const protocolo::Argumentos &)>;
    void registrar(const QString &token, Comando comando);

private:
    void novaConexao();
    void ler(QTcpSocket *socket);
    void executar(QTcpSocket *socket, const QString &linha);

    const Jogadores &m_jogadores;
    QTcpServer m_servidor;
    QHash<QTcpSocket *, protocolo::Enquadrador> m_enquadradores;
    QHash<QString, QStringList> m_guardadas; ///< key -> lines of its last closed connection
    QHash<QString, Comando> m_comandos;
};

} // namespace marapa::servidor
