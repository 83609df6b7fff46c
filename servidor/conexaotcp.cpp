/*
 * Implements a non-blocking TCP connection over a raw descriptor, plus a listener that hands out
 * accepted descriptors. Writes go straight to send, and any remainder is queued. A write notifier,
 * created the first time it is needed, then drives descarregar, which flushes up to 64 blocks per
 * writev. A read notifier emits legivel, and reaching end of stream or failing disables it.
 * Closing waits for the queue to drain, then discards pending input, closes the descriptor and
 * emits fechada. A write failure reaches the owner in a later event-loop turn, or completes a
 * pending close.
 */
#include "conexaotcp.h"

#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>

namespace marapa::servidor {
namespace {

/// Largest read at once; the framer bounds each unit to 4096 bytes anyway.
constexpr qint64 kBloco = 16 * 1024;
/// Queued blocks handed to the kernel in one call.
constexpr int kBlocosPorEscrita = 64;
/// What is still read and thrown away before closing, so that the close is not a reset
/// that could make the peer lose the last lines sent to it.
constexpr qint64 kDescarteAoFechar = 256 * 1024;

bool semDadosAgora(int erro)
{
    return erro == EAGAIN || erro == EWOULDBLOCK || erro == EINTR;
}

} // namespace

ConexaoTcp::ConexaoTcp(qintptr descritor, QObject *parent)
    : QObject(parent), m_fd(static_cast<int>(descritor)), m_endereco(enderecoRemoto(descritor))
{
    ::fcntl(m_fd, F_SETFL, ::fcntl(m_fd, F_GETFL) | O_NONBLOCK);
    ::fcntl(m_fd, F_SETFD, FD_CLOEXEC);
    // Lines go out as they are written; waiting for the peer's acknowledgement would delay
    // chat by the peer's delayed-ACK time.
    const int sim = 1;
    ::setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &sim, sizeof sim);
    // The read notifier lives until encerrarDescritor; it fires whenever the descriptor is
    // readable, which includes end of stream.
    m_leitura = std::make_unique<QSocketNotifier>(m_fd, QSocketNotifier::Read);
    connect(m_leitura.get(), &QSocketNotifier::activated, this, &ConexaoTcp::legivel);
}

ConexaoTcp::~ConexaoTcp()
{
    // Notifiers are destroyed before the descriptor is closed, so none is left watching a closed
    // descriptor.
    m_leitura.reset();
    m_escrita.reset();
    if (m_fd >= 0)
        ::close(m_fd);
}

QHostAddress ConexaoTcp::enderecoRemoto(qintptr descritor)
{
    sockaddr_storage endereco{};
    socklen_t tamanho = sizeof endereco;
    if (::getpeername(static_cast<int>(descritor), reinterpret_cast<sockaddr *>(&endereco),
                      &tamanho) != 0)
        return {};
    return QHostAddress(reinterpret_cast<const sockaddr *>(&endereco));
}

qint64 ConexaoTcp::ler(QByteArray &destino, qint64 maximo)
{
    if (m_fd < 0 || m_fimDaLeitura)
        return 0;
    // thread_local keeps one 16 KiB scratch buffer per thread rather than one per connection.
    // Reads are capped at kBloco, so a maximo of 50000 still reads at most 16384 bytes.
    static thread_local char bloco[kBloco];
    const ssize_t n = ::recv(m_fd, bloco, static_cast<size_t>(std::min(maximo, kBloco)), 0);
    if (n > 0) {
        destino.append(bloco, n);
        return n;
    }
    // EAGAIN, EWOULDBLOCK and EINTR mean nothing has arrived yet. A zero return (the peer closed)
    // or any other error falls through to end of reading.
    if (n < 0 && semDadosAgora(errno))
        return 0;
    // End of stream or a failed connection: a closed descriptor stays readable forever.
    m_fimDaLeitura = true;
    m_leitura->setEnabled(false);
    return 0;
}

void ConexaoTcp::setLeituraAtiva(bool ativa)
{
    // Re-enabling is refused once reading has ended, since an ended descriptor would keep firing
    // the notifier.
    if (m_leitura && m_leitura->isEnabled() != ativa && (!ativa || !m_fimDaLeitura))
        m_leitura->setEnabled(ativa);
}

void ConexaoTcp::escrever(const QByteArray &bytes)
{
    if (m_fd < 0 || m_falhou || bytes.isEmpty())
        return;
    // While bytes are queued, new bytes must wait behind them to keep their order, so no send is
    // attempted.
    if (!m_fila.isEmpty()) {
        m_fila.append(bytes);
        m_pendentes += bytes.size();
        return;
    }
    // MSG_NOSIGNAL turns a broken pipe into an EPIPE error return instead of a signal.
    const ssize_t n = ::send(m_fd, bytes.constData(), static_cast<size_t>(bytes.size()),
                             MSG_DONTWAIT | MSG_NOSIGNAL);
    if (n == bytes.size())
        return;
    if (n < 0 && !semDadosAgora(errno)) {
        registrarFalha();
        return;
    }
    // On a partial write the whole block is queued with an offset. For a 1000-byte block with 600
    // sent, m_inicioFila becomes 600 and 400 bytes are pending. On EAGAIN, n is -1 and the offset
    // is clamped to 0.
    m_fila.append(bytes);
    m_inicioFila = std::max<qsizetype>(n, 0);
    m_pendentes = bytes.size() - m_inicioFila;
    if (!m_escrita) {
        m_escrita = std::make_unique<QSocketNotifier>(m_fd, QSocketNotifier::Write);
        connect(m_escrita.get(), &QSocketNotifier::activated, this, &ConexaoTcp::descarregar);
    }
    m_escrita->setEnabled(true);
}

void ConexaoTcp::descarregar()
{
    while (!m_fila.isEmpty()) {
        iovec partes[kBlocosPorEscrita];
        int n = 0;
        for (; n < kBlocosPorEscrita && n < m_fila.size(); ++n) {
            // Only the first block can be partly written, so only it starts at m_inicioFila.
            const qsizetype desde = n == 0 ? m_inicioFila : 0;
            partes[n].iov_base = const_cast<char *>(m_fila[n].constData() + desde);
            partes[n].iov_len = static_cast<size_t>(m_fila[n].size() - desde);
        }
        ssize_t escritos = ::writev(m_fd, partes, n);
        if (escritos < 0) {
            if (semDadosAgora(errno))
                return;
            registrarFalha();
            return;
        }
        m_pendentes -= escritos;
        // Pops blocks that were written in full. For example, with blocks of 300 and 500, an
        // offset of 100 and 450 bytes written, the first block goes (200 used) and the second is
        // left at offset 250.
        while (escritos > 0) {
            const qsizetype resto = m_fila.first().size() - m_inicioFila;
            if (escritos < resto) {
                m_inicioFila += escritos;
                break;
            }
            escritos -= resto;
            m_fila.removeFirst();
            m_inicioFila = 0;
        }
        if (!m_fila.isEmpty() && m_inicioFila > 0)
            return; // the kernel took part of a block: it is full for now
    }
    m_fila = QList<QByteArray>(); // give the queue's memory back
    m_escrita->setEnabled(false);
    // A fechar called while data was queued completes here, once the last byte has reached the
    // kernel.
    if (m_fechando)
        encerrarDescritor();
}

void ConexaoTcp::registrarFalha()
{
    // Runs at most once; it drops the queue and stops both notifiers from firing.
    if (m_falhou)
        return;
    m_falhou = true;
    m_fila = QList<QByteArray>();
    m_inicioFila = 0;
    m_pendentes = 0;
    // Marking reading as ended lets the owner see fimDaLeitura when the deferred legivel arrives.
    m_fimDaLeitura = true;
    m_leitura->setEnabled(false);
    if (m_escrita)
        m_escrita->setEnabled(false);
    // Senders may be walking a room's members: the owner hears of it in a later turn.
    QTimer::singleShot(0, this, [this]() {
        if (m_fechando)
            encerrarDescritor();
        else
            Q_EMIT legivel();
    });
}

void ConexaoTcp::fechar()
{
    // Repeated calls, and calls after the descriptor closed, are ignored.
    if (m_fd < 0 || m_fechando)
        return;
    m_fechando = true;
    setLeituraAtiva(false);
    // With bytes still queued, the close is deferred to descarregar or to registrarFalha.
    if (m_fila.isEmpty())
        encerrarDescritor();
}

void ConexaoTcp::abortar()
{
    // Dropping the queue first means the close does not wait; fechada is emitted at once from
    // encerrarDescritor.
    m_fila = QList<QByteArray>();
    m_pendentes = 0;
    encerrarDescritor();
}

void ConexaoTcp::encerrarDescritor()
{
    if (m_fd < 0)
        return;
    m_leitura.reset();
    m_escrita.reset();
    char bloco[4096];
    // Reads up to 256 KiB of unread input without blocking, stopping at end of stream, on EAGAIN
    // or any error, or once the cap is passed.
    for (qint64 lidos = 0; lidos < kDescarteAoFechar;) {
        const ssize_t n = ::recv(m_fd, bloco, sizeof bloco, MSG_DONTWAIT);
        if (n <= 0)
            break;
        lidos += n;
    }
    ::close(m_fd);
    // With m_fd at -1, later calls return early, which is what keeps fechada to a single emission.
    m_fd = -1;
    m_fimDaLeitura = true;
    Q_EMIT fechada();
}

EscutaTcp::EscutaTcp(QObject *parent) : QObject(parent) {}

EscutaTcp::~EscutaTcp() = default;

bool EscutaTcp::ouvir(const QHostAddress &endereco, quint16 porta)
{
    if (!m_servidor.listen(endereco, porta))
        return false;
    // QTcpServer's own accepting is paused. A separate read notifier on its listening descriptor
    // signals pendente, and aceitar takes each connection with accept4.
    m_servidor.pauseAccepting();
    m_notificador =
        std::make_unique<QSocketNotifier>(m_servidor.socketDescriptor(), QSocketNotifier::Read);
    connect(m_notificador.get(), &QSocketNotifier::activated, this, &EscutaTcp::pendente);
    return true;
}

qintptr EscutaTcp::aceitar()
{
    if (!m_notificador)
        return -1;
    for (;;) {
        // accept4 makes the new descriptor non-blocking and close-on-exec in the same call.
        const int d = ::accept4(static_cast<int>(m_servidor.socketDescriptor()), nullptr, nullptr,
                                SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (d >= 0)
            return d;
        switch (errno) {
        case EAGAIN:
#if EWOULDBLOCK != EAGAIN
        case EWOULDBLOCK:
#endif
            return -1;
        // Running out of descriptors or memory is reported through the signal and ends this round
        // with -1 instead of retrying.
        case EMFILE:
        case ENFILE:
        case ENOBUFS:
        case ENOMEM:
            Q_EMIT falhaAoAceitar(qt_error_string(errno));
            return -1;
        default:
            // The connection failed before it was taken (reset, network errors): next one.
            continue;
        }
    }
}

void EscutaTcp::pausar()
{
    if (m_notificador)
        m_notificador->setEnabled(false);
}

void EscutaTcp::retomar()
{
    if (m_notificador)
        m_notificador->setEnabled(true);
}

void EscutaTcp::fechar()
{
    // The notifier goes first, so it never watches the closed listening descriptor.
    m_notificador.reset();
    m_servidor.close();
}

} // namespace marapa::servidor
