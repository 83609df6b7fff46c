/*
 * Delivers SIGINT and SIGTERM to the Qt event loop. The handler writes the signal number as one
 * byte into one end of a socket pair. A socket notifier on the other end reads that byte and emits
 * recebido. When the pair cannot be made, no handler is installed and the notifier stays null.
 */
#include "sinaistermino.h"

#include <QSocketNotifier>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace marapa::servidor {
namespace {

int g_par[2] = {-1, -1};

extern "C" void aoSinal(int sinal)
{
    const unsigned char byte = static_cast<unsigned char>(sinal);
    // Only async-signal-safe calls here; a full pipe just loses a duplicate.
    [[maybe_unused]] const ssize_t n = ::write(g_par[0], &byte, 1);
}

} // namespace

SinaisTermino::SinaisTermino(QObject *parent) : QObject(parent)
{
    // Ignored so that writing to a peer that has gone away fails with an error instead of ending
    // the process.
    std::signal(SIGPIPE, SIG_IGN);
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_par) != 0)
        return;
    m_notificador = new QSocketNotifier(g_par[1], QSocketNotifier::Read, this);
    connect(m_notificador, &QSocketNotifier::activated, this, [this]() {
        unsigned char byte = 0;
        if (::read(g_par[1], &byte, 1) == 1)
            Q_EMIT recebido(byte);
    });
    struct sigaction acao = {};
    acao.sa_handler = aoSinal;
    sigemptyset(&acao.sa_mask);
    acao.sa_flags = SA_RESTART;
    ::sigaction(SIGINT, &acao, nullptr);
    ::sigaction(SIGTERM, &acao, nullptr);
}

SinaisTermino::~SinaisTermino()
{
    // The default handlers come back before the pair is closed, so no later signal reaches aoSinal
    // with a closed descriptor.
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    delete m_notificador;
    m_notificador = nullptr;
    for (int &fd : g_par) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
}

} // namespace marapa::servidor
