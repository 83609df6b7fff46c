/*
 * Turns SIGTERM and SIGHUP into a call on the Qt event loop through a socket pair. The handler
 * writes one byte to one end; a notifier on the other end reads it and calls aoTerminar. The pair
 * is global because the handler cannot reach the object.
 */
#include "app/sinais.h"

#include <QSocketNotifier>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace marapa::app {

namespace {

int g_par[2] = {-1, -1};

void aoSinal(int)
{
    const char c = 1;
    // Only async-signal-safe work here: the event loop does the rest.
    [[maybe_unused]] const auto escrito = ::write(g_par[0], &c, 1);
}

} // namespace

Sinais::Sinais(std::function<void()> aoTerminar, QObject *parent)
    : QObject(parent), m_aoTerminar(std::move(aoTerminar))
{
    // If the pair cannot be made, no handler is installed and the signals keep their default
    // action.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_par) != 0)
        return;
    m_notificador = new QSocketNotifier(g_par[1], QSocketNotifier::Read, this);
    connect(m_notificador, &QSocketNotifier::activated, this, [this] {
        char c = 0;
        // Reading the byte empties the socket, so the notifier does not fire again for the same
        // signal.
        [[maybe_unused]] const auto lido = ::read(g_par[1], &c, 1);
        if (m_aoTerminar)
            m_aoTerminar();
    });
    struct sigaction acao = {};
    acao.sa_handler = aoSinal;
    sigemptyset(&acao.sa_mask);
    // Interrupted system calls resume instead of failing with EINTR.
    acao.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &acao, nullptr);
    sigaction(SIGHUP, &acao, nullptr);
}

Sinais::~Sinais()
{
    // Puts back the default action, so a later signal does not reach the destroyed object's
    // callback.
    signal(SIGTERM, SIG_DFL);
    signal(SIGHUP, SIG_DFL);
}

} // namespace marapa::app
