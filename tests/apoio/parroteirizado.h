#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>

namespace marapa::teste {

/// A scripted server on loopback: it records every line its clients send, answers lines
/// it was told to answer, and sends or closes on request.
class ParRoteirizado : public QObject
{
    Q_OBJECT

public:
    /// Listens on 127.0.0.1 (port 0 picks a free one).
    explicit ParRoteirizado(quint16 porta = 0, QObject *parent = nullptr);

    bool escutando() const { return m_servidor.isListening(); }
    quint16 porta() const { return m_servidor.serverPort(); }

    /// Lines received from all clients, in order, without their line feed.
    QStringList linhas;
    /// Every byte received, in order.
    QByteArray bytes;
    int conexoesAceitas = 0;

    /// When a line equal to the key arrives, the value is sent back (several lines allowed).
    void responder(const QString &linha, const QByteArray &resposta) { m_respostas.insert(linha, resposta); }
    /// Sends bytes to the newest client.
    void enviar(const QByteArray &bytes);
    /// Closes the newest client's connection.
    void fecharCliente();
    /// Waits (processing events) until a received line satisfies the predicate.
    bool aguardarLinha(const QString &linha, int limiteMs = 5000);
    bool aguardarConexoes(int quantidade, int limiteMs = 5000);
    QTcpSocket *cliente() const { return m_clientes.isEmpty() ? nullptr : m_clientes.last().data(); }

Q_SIGNALS:
    void linhaRecebida(const QString &linha);

private:
    void aoConectar();
    void aoLer(QTcpSocket *s);

    QTcpServer m_servidor;
    QList<QPointer<QTcpSocket>> m_clientes;
    QHash<QTcpSocket *, QByteArray> m_parciais;
    QHash<QString, QByteArray> m_respostas;
};

} // namespace marapa::teste
