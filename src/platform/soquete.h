#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QTcpSocket>

class QTcpServer;

namespace marapa::plataforma {

/// The client's TCP socket with the classic state and error numbers.
///
/// States: 0 closed, 2 listening, 4 resolving host, 5 host resolved, 6 connecting, 7 connected, 8
/// closing (the peer closed; Close() not called yet), 9 error (the attempt failed; Close() not
/// called yet). Fechou() is emitted only when the peer closes an open connection, never for
/// Close(). Error numbers: 10049 address not available, 10051 network unreachable, 10061 refused,
/// 10060 timed out, 11001 host not found; anything else 10000 + Qt's error number.
class Soquete : public QObject
{
    Q_OBJECT

public:
    enum Estado : int
    {
        Fechado = 0,
        Escutando = 2,
        Resolvendo = 4,
        Resolvido = 5,
        Conectando = 6,
        Conectado = 7,
        Fechando = 8,
        EmErro = 9,
    };

    explicit Soquete(QObject *parent = nullptr);
    ~Soquete() override;

    QString RemoteHost;
    int RemotePort = 0;
    int LocalPort = 0;
    /// The connection phase mark kept on the socket.
    QString Tag;

    /// Starts connecting to RemoteHost:RemotePort; the outcome arrives through the events.
    void Connect();
    /// Closes at once, dropping anything unsent, and stops listening. Emits no event.
    void Close();
    /// Listens on one local address with a port the system picks, which LocalPort then
    /// holds. One connection request is kept for Accept(); any further one is refused.
    bool Listen(const QHostAddress &endereco);
    /// Takes the connection request: listening stops and this socket becomes the connection.
    bool Accept();
    /// The local address of the open connection.
    QHostAddress LocalIP() const;
    int State() const;
    qint64 BytesReceived() const;
    /// Takes every byte waiting.
    QByteArray ler();
    /// Takes at most `maximo` of the bytes waiting.
    QByteArray ler(qint64 maximo);
    /// Queues bytes for sending; returns false when not connected.
    bool enviar(const QByteArray &bytes);
    /// Bytes handed to enviar() that the system has not taken yet.
    qint64 aEnviar() const;
    /// Hands everything queued to the system without waiting.
    void descarregar();

    static int numeroDoErro(QAbstractSocket::SocketError erro);

Q_SIGNALS:
    void Conectou();
    /// Someone connected to the listening socket: Accept() takes the connection.
    void PedidoDeConexao();
    void DadosChegaram();
    void Fechou();
    void Erro(int numero, const QString &descricao);
    /// Any change of State().
    void estadoMudou(int estado);

private:
    void aoMudarEstado(QAbstractSocket::SocketState estado);
    void aoErro(QAbstractSocket::SocketError erro);
    void pararDeEscutar();

    QTcpSocket m_socket;
    QTcpServer *m_escuta = nullptr;
    qintptr m_pedido = -1;
    bool m_falhou = false;
    bool m_fechadoPeloPar = false;
    bool m_fechandoPorNos = false;
    int m_geracao = 0;
};

} // namespace marapa::plataforma
