#pragma once

#include "core/protocolo/enquadrador.h"

#include <QObject>
#include <QStringList>
#include <QTcpSocket>
#include <functional>

namespace marapa::teste {

/// A raw protocol client for server tests: sends lines as they are and collects every line
/// and chunk the server sends. Keep-alives "P n" are answered unless told otherwise.
class ClienteBruto : public QObject
{
    Q_OBJECT

public:
    explicit ClienteBruto(QObject *parent = nullptr);

    /// The server's address for conectar() and entrar(); 127.0.0.1 unless set.
    void setEndereco(const QHostAddress &endereco) { m_endereco = endereco; }
    /// The local address to connect from (another loopback address, say); any unless set.
    void setOrigem(const QHostAddress &origem) { m_origem = origem; }
    bool conectar(quint16 porta, int esperaMs = 5000);
    /// The version line and "P 0", as the client opens every connection.
    void anunciar();
    void enviar(const QString &linha);
    void enviarBytes(const QByteArray &bytes);
    void setResponderPing(bool responder) { m_responderPing = responder; }

    /// Connects, announces and sends a login (or, with `criar`, an account creation); returns
    /// the first reply that is not a keep-alive, or empty on a timeout.
    QString entrar(quint16 porta, const QString &apelido, const QString &senha, bool criar);

    /// Waits for the first collected line that starts with `prefixo`, removes it and returns
    /// it; the lines before it stay. Empty on a timeout.
    QString esperar(const QString &prefixo, int esperaMs = 5000);
    /// True when no line starting with `prefixo` arrives within the time (also looks at what
    /// was already collected).
    bool nenhuma(const QString &prefixo, int esperaMs = 300);
    /// Waits for the next chunk's payload (with its prefix letter first: 'X' or 'Z').
    QByteArray esperarFragmento(int esperaMs = 5000);
    /// Waits until the server closes the connection.
    bool esperarFechamento(int esperaMs = 5000);

    /// Runs the event loop until `pronto` holds (true) or the time is over (false).
    bool esperarAte(const std::function<bool()> &pronto, int esperaMs);

    QStringList &linhas() { return m_linhas; }
    bool conectado() const { return m_socket.state() == QAbstractSocket::ConnectedState; }
    QTcpSocket &socket() { return m_socket; }

Q_SIGNALS:
    void linhaRecebida(const QString &linha);

private:
    void ler();

    QTcpSocket m_socket;
    QHostAddress m_endereco{QHostAddress::LocalHost};
    QHostAddress m_origem;
    protocolo::Enquadrador m_enquadrador;
    QStringList m_linhas;
    QList<QByteArray> m_fragmentos;
    bool m_responderPing = true;
};

} // namespace marapa::teste
