/*
 * Soquete joins a QTcpSocket and a single-use listening server into one object that reports
 * numbered states and numbered errors. Listen() makes an Escuta that keeps the first incoming
 * descriptor and queues PedidoDeConexao; Accept() then hands that descriptor to m_socket and ends
 * listening, while Connect() dials RemoteHost:RemotePort. State() reads the socket's own state
 * first, then the flags m_falhou, m_fechadoPeloPar and the listener. Close() bumps m_geracao, so a
 * close notification queued before it is dropped.
 */
#include "platform/soquete.h"

#include <QTcpServer>
#include <functional>
#include <unistd.h>

namespace marapa::plataforma {

namespace {

/// Hands each connection request over as a descriptor, so the socket can take it.
class Escuta : public QTcpServer
{
public:
    // Must be set before listen(): incomingConnection calls it with no check.
    std::function<void(qintptr)> aoPedir;

protected:
    // Overriding this keeps QTcpServer from wrapping the descriptor in its own socket, so the raw
    // descriptor belongs to whoever aoPedir gives it to.
    void incomingConnection(qintptr descritor) override { aoPedir(descritor); }
};

} // namespace

Soquete::Soquete(QObject *parent) : QObject(parent)
{
    connect(&m_socket, &QTcpSocket::connected, this, &Soquete::Conectou);
    connect(&m_socket, &QTcpSocket::readyRead, this, &Soquete::DadosChegaram);
    connect(&m_socket, &QTcpSocket::stateChanged, this, &Soquete::aoMudarEstado);
    connect(&m_socket, &QTcpSocket::errorOccurred, this, &Soquete::aoErro);
    // The close event runs from the event loop, outside Qt's own handling of the socket, so
    // that its handlers may close and reopen the connection.
    connect(&m_socket, &QTcpSocket::disconnected, this, [this] {
        // A close we started, or a failed attempt, is not reported as Fechou.
        if (m_fechandoPorNos || m_falhou)
            return;
        m_fechadoPeloPar = true;
        // A Close() in between, also through Connect() or Listen(), raises m_geracao, and the
        // queued call then does nothing.
        const int geracao = m_geracao;
        QMetaObject::invokeMethod(
            this,
            [this, geracao] {
                if (geracao != m_geracao || !m_fechadoPeloPar)
                    return;
                Q_EMIT estadoMudou(State());
                Q_EMIT Fechou();
            },
            Qt::QueuedConnection);
    });
}

Soquete::~Soquete()
{
    // Closing on the way out is not an event.
    m_fechandoPorNos = true;
    // Drops every link from the socket to this object first, so that the abort below emits
    // nothing.
    m_socket.disconnect(this);
    m_socket.abort();
    pararDeEscutar();
}

void Soquete::pararDeEscutar()
{
    // A request taken but never accepted has no socket to own it, so its descriptor is closed
    // here.
    if (m_pedido >= 0)
        ::close(static_cast<int>(m_pedido));
    m_pedido = -1;
    delete m_escuta;
    m_escuta = nullptr;
}

bool Soquete::Listen(const QHostAddress &endereco)
{
    // Ends any earlier connection or listener and raises the generation before listening.
    Close();
    auto *escuta = new Escuta;
    m_escuta = escuta;
    escuta->aoPedir = [this](qintptr descritor) {
        // Only one request is kept; any further one is closed at once, which refuses it.
        if (m_pedido >= 0) {
            ::close(static_cast<int>(descritor));
            return;
        }
        m_pedido = descritor;
        // Queued so that handlers, which may call Accept() and so delete the server, run outside
        // the server's own notification.
        QMetaObject::invokeMethod(this, &Soquete::PedidoDeConexao, Qt::QueuedConnection);
    };
    // Port 0 lets the system pick; if it picks 49152, LocalPort then holds 49152.
    if (!m_escuta->listen(endereco, 0)) {
        pararDeEscutar();
        return false;
    }
    LocalPort = m_escuta->serverPort();
    Q_EMIT estadoMudou(State());
    return true;
}

bool Soquete::Accept()
{
    if (m_pedido < 0)
        return false;
    const qintptr descritor = m_pedido;
    // Cleared before pararDeEscutar() so that it does not close the descriptor being taken.
    m_pedido = -1;
    pararDeEscutar();
    m_falhou = false;
    m_fechadoPeloPar = false;
    if (!m_socket.setSocketDescriptor(descritor)) {
        ::close(static_cast<int>(descritor));
        return false;
    }
    return true;
}

QHostAddress Soquete::LocalIP() const
{
    return m_socket.localAddress();
}

void Soquete::Connect()
{
    Close();
    m_falhou = false;
    m_fechadoPeloPar = false;
    m_socket.connectToHost(RemoteHost, static_cast<quint16>(RemotePort));
}

void Soquete::Close()
{
    // Makes any queued peer-close notification stale.
    ++m_geracao;
    // Raised during the abort so that the disconnect and error handlers ignore what the abort
    // causes.
    m_fechandoPorNos = true;
    m_socket.abort();
    pararDeEscutar();
    m_fechandoPorNos = false;
    // Leaving EmErro or the peer-closed Fechando changes State() with no socket signal, so it is
    // emitted here: after a peer close (8), Close() emits 0.
    const bool mudou = m_falhou || m_fechadoPeloPar;
    m_falhou = false;
    m_fechadoPeloPar = false;
    if (mudou)
        Q_EMIT estadoMudou(State());
}

int Soquete::State() const
{
    switch (m_socket.state()) {
    case QAbstractSocket::HostLookupState:
        return Resolvendo;
    case QAbstractSocket::ConnectingState:
        return Conectando;
    case QAbstractSocket::ConnectedState:
        return Conectado;
    case QAbstractSocket::ClosingState:
        return Fechando;
    default:
        break;
    }
    // Order matters: listening beats a failed attempt, which beats a peer close.
    if (m_escuta)
        return Escutando;
    if (m_falhou)
        return EmErro;
    if (m_fechadoPeloPar)
        return Fechando;
    return Fechado;
}

qint64 Soquete::BytesReceived() const
{
    return m_socket.bytesAvailable();
}

QByteArray Soquete::ler()
{
    return m_socket.readAll();
}

QByteArray Soquete::ler(qint64 maximo)
{
    return m_socket.read(maximo);
}

bool Soquete::enviar(const QByteArray &bytes)
{
    if (m_socket.state() != QAbstractSocket::ConnectedState)
        return false;
    // True only when write() takes the whole buffer.
    return m_socket.write(bytes) == bytes.size();
}

void Soquete::descarregar()
{
    if (m_socket.state() == QAbstractSocket::ConnectedState) {
        m_socket.flush();
        // Blocks the caller for up to 1000 ms.
        m_socket.waitForBytesWritten(1000);
    }
}

qint64 Soquete::aEnviar() const
{
    return m_socket.bytesToWrite();
}

int Soquete::numeroDoErro(QAbstractSocket::SocketError erro)
{
    // Any error not listed maps to 10000 plus Qt's enum value: Qt error 7 gives 10007.
    switch (erro) {
    case QAbstractSocket::SocketAddressNotAvailableError:
        return 10049;
    case QAbstractSocket::NetworkError:
        return 10051;
    case QAbstractSocket::ConnectionRefusedError:
        return 10061;
    case QAbstractSocket::SocketTimeoutError:
        return 10060;
    case QAbstractSocket::HostNotFoundError:
        return 11001;
    default:
        return 10000 + static_cast<int>(erro);
    }
}

void Soquete::aoMudarEstado(QAbstractSocket::SocketState)
{
    // The Qt state is ignored; the class's own state is recomputed, so a listener or a flag can
    // win.
    Q_EMIT estadoMudou(State());
}

void Soquete::aoErro(QAbstractSocket::SocketError erro)
{
    if (m_fechandoPorNos)
        return;
    // The peer closing is a close, not an error.
    if (erro == QAbstractSocket::RemoteHostClosedError)
        return;
    // An error while still connected leaves the connection up, so only an error outside a
    // connection marks EmErro.
    const bool conectado = m_socket.state() == QAbstractSocket::ConnectedState;
    if (!conectado)
        m_falhou = true;
    Q_EMIT estadoMudou(State());
    Q_EMIT Erro(numeroDoErro(erro), m_socket.errorString());
}

} // namespace marapa::plataforma
