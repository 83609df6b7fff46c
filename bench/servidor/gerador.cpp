/*
 * Drives many TCP clients to one loopback server from a single epoll instance, with every protocol
 * line built or recognised by a Dialeto. conectar opens sockets and logs them in while keeping
 * only a few logins pending. juntar then sends each client into a room, and conversar sends chat
 * at a fixed rate while counting the relayed lines. Incoming bytes pass from ler through line
 * splitting into linha, which updates the shared counters; outgoing bytes pass from enviar to
 * escrever, which keeps what send could not take and turns EPOLLOUT on or off. falhar keeps the
 * first error, and each waiting loop stops once one is set.
 */
#include "gerador.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace marapa::bench {
namespace {

using Relogio = std::chrono::steady_clock;

// Cap on clients that are connected but not yet logged in: with 100 logged in out of 500 wanted,
// conectar keeps at most 132 sockets open.
constexpr int kLoginsEmVoo = 32;
// Size of the stack buffer each recv fills; a read shorter than this ends ler's read loop.
constexpr size_t kLeitura = 64 * 1024;

// Zero-pads the player number to four digits: 7 gives "jog0007", 12345 gives "jog12345".
std::string apelido(int jogador)
{
    char nome[16];
    std::snprintf(nome, sizeof nome, "jog%04d", jogador);
    return nome;
}

bool comeca(std::string_view linha, std::string_view prefixo)
{
    // substr clamps to the line's length, so a line shorter than the prefix compares unequal
    // instead of throwing.
    return linha.substr(0, prefixo.size()) == prefixo;
}

/// The command of an IRC line, past its optional ":prefix".
std::string_view comandoIrc(std::string_view linha)
{
    if (comeca(linha, ":")) {
        const size_t espaco = linha.find(' ');
        // A prefix with no space after it leaves no command; the empty view matches no command or
        // numeric.
        if (espaco == std::string_view::npos)
            return {};
        linha.remove_prefix(espaco + 1);
    }
    // With no space, find returns npos and substr keeps the rest, so a command without arguments
    // comes back whole.
    return linha.substr(0, linha.find(' '));
}

int64_t milissegundosDesde(Relogio::time_point inicio)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Relogio::now() - inicio).count();
}

} // namespace

std::string DialetoMarapa::entrada(int jogador) const
{
    // The whole login is three lines in one buffer, and the last carries the player's nickname.
    return "# 1 4 2\nP 0\n$ + " + apelido(jogador) + " :carga\n";
}

bool DialetoMarapa::entrou(std::string_view linha) const
{
    return comeca(linha, "$ ");
}

bool DialetoMarapa::recusou(std::string_view linha) const
{
    // Either an "E " line or a "---> " line counts, but linha only asks before the client is
    // logged in.
    return comeca(linha, "E ") || comeca(linha, "---> ");
}

std::string DialetoMarapa::juntar(int sala) const
{
    return "C " + std::to_string(sala) + '\n';
}

bool DialetoMarapa::juntou(std::string_view linha) const
{
    return comeca(linha, "C ");
}

std::string DialetoMarapa::falar(int sala, std::string_view texto) const
{
    return "M " + std::to_string(sala) + " :" + std::string(texto) + '\n';
}

bool DialetoMarapa::conversa(std::string_view linha) const
{
    return comeca(linha, "m ");
}

std::string DialetoMarapa::responder(std::string_view linha) const
{
    // A keep-alive line starting "P " is sent back unchanged with its newline restored ("P 17"
    // gives "P 17\n"); any other line gives an empty string, which linha reads as no reply.
    return comeca(linha, "P ") ? std::string(linha) + '\n' : std::string();
}

std::string DialetoIrc::entrada(int jogador) const
{
    const std::string nome = apelido(jogador);
    return "NICK " + nome + "\r\nUSER " + nome + " 0 * :carga\r\n";
}

bool DialetoIrc::entrou(std::string_view linha) const
{
    return comandoIrc(linha) == "001";
}

bool DialetoIrc::recusou(std::string_view linha) const
{
    const std::string_view c = comandoIrc(linha);
    // ERROR, or the numerics for a nickname in use (433) or an erroneous nickname (432).
    return c == "ERROR" || c == "433" || c == "432";
}

std::string DialetoIrc::juntar(int sala) const
{
    // Room n becomes channel "#salan", so room 3 is "#sala3".
    return "JOIN #sala" + std::to_string(sala) + "\r\n";
}

bool DialetoIrc::juntou(std::string_view linha) const
{
    return comandoIrc(linha) == "366"; // end of the names list that follows one's own JOIN
}

std::string DialetoIrc::falar(int sala, std::string_view texto) const
{
    return "PRIVMSG #sala" + std::to_string(sala) + " :" + std::string(texto) + "\r\n";
}

bool DialetoIrc::conversa(std::string_view linha) const
{
    return comandoIrc(linha) == "PRIVMSG";
}

std::string DialetoIrc::responder(std::string_view linha) const
{
    // The PONG repeats whatever followed "PING ": "PING :abc" gives "PONG :abc\r\n".
    return comeca(linha, "PING ") ? "PONG " + std::string(linha.substr(5)) + "\r\n" : std::string();
}

Gerador::Gerador(const Dialeto &dialeto, uint16_t porta)
    : m_dialeto(dialeto), m_porta(porta), m_epoll(epoll_create1(EPOLL_CLOEXEC))
{
}

Gerador::~Gerador()
{
    // Clients that ler already closed have fd -1, so no descriptor is closed twice.
    for (const Cliente &c : m_clientes) {
        if (c.fd >= 0)
            ::close(c.fd);
    }
    if (m_epoll >= 0)
        ::close(m_epoll);
}

void Gerador::falhar(std::string erro)
{
    // Only the first error is kept; later failures are often consequences of it.
    if (m_erro.empty())
        m_erro = std::move(erro);
}

bool Gerador::abrir(Cliente &c, int jogador)
{
    c.fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (c.fd < 0) {
        falhar("socket: " + std::to_string(errno));
        return false;
    }
    sockaddr_in endereco{};
    endereco.sin_family = AF_INET;
    endereco.sin_port = htons(m_porta);
    endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // A blocking connect on loopback: quick, and it never outruns the server's listen queue.
    if (::connect(c.fd, reinterpret_cast<sockaddr *>(&endereco), sizeof endereco) != 0) {
        falhar("connect: " + std::to_string(errno));
        return false;
    }
    const int sim = 1;
    ::setsockopt(c.fd, IPPROTO_TCP, TCP_NODELAY, &sim, sizeof sim);
    epoll_event ev{};
    // Registered for reads only; escrever adds EPOLLOUT when bytes are left over.
    ev.events = EPOLLIN;
    // The epoll cookie is the client's index in m_clientes, which bombear uses to find the client
    // again.
    ev.data.u64 = static_cast<uint64_t>(&c - m_clientes.data());
    ::epoll_ctl(m_epoll, EPOLL_CTL_ADD, c.fd, &ev);
    // The login goes out at once, and the reply is picked up later by the epoll loop.
    enviar(c, m_dialeto.entrada(jogador));
    return true;
}

void Gerador::enviar(Cliente &c, std::string_view bytes)
{
    // A client closed by ler has fd -1, and bytes for it are dropped.
    if (c.fd < 0)
        return;
    c.saida.append(bytes);
    escrever(c);
}

void Gerador::escrever(Cliente &c)
{
    while (!c.saida.empty()) {
        // MSG_DONTWAIT keeps the blocking-connected socket from stalling the loop, and
        // MSG_NOSIGNAL turns a closed peer into an error instead of SIGPIPE.
        const ssize_t n = ::send(c.fd, c.saida.data(), c.saida.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
        if (n <= 0) {
            // A full kernel buffer stops the loop with the rest kept in saida; zero bytes or any
            // other error records a failure.
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
                break;
            falhar("send failed");
            return;
        }
        c.saida.erase(0, static_cast<size_t>(n));
    }
    // EPOLLOUT interest follows whether saida has leftovers, and epoll_ctl runs only when that
    // changes.
    const bool quer = !c.saida.empty();
    if (quer != c.querEscrever) {
        c.querEscrever = quer;
        epoll_event ev{};
        ev.events = EPOLLIN | (quer ? EPOLLOUT : 0u);
        ev.data.u64 = static_cast<uint64_t>(&c - m_clientes.data());
        ::epoll_ctl(m_epoll, EPOLL_CTL_MOD, c.fd, &ev);
    }
}

void Gerador::ler(Cliente &c)
{
    char bloco[kLeitura];
    for (;;) {
        const ssize_t n = ::recv(c.fd, bloco, sizeof bloco, MSG_DONTWAIT);
        // Zero bytes means the server closed the socket, and any error other than EAGAIN is
        // handled the same way. The socket leaves epoll before close, and fd -1 marks the client
        // closed for bombear, enviar and the destructor.
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)) {
            falhar("the server closed a connection");
            ::epoll_ctl(m_epoll, EPOLL_CTL_DEL, c.fd, nullptr);
            ::close(c.fd);
            c.fd = -1;
            return;
        }
        if (n < 0)
            break;
        c.entrada.append(bloco, static_cast<size_t>(n));
        // A short read means the kernel had no more; a full buffer loops to read again.
        if (static_cast<size_t>(n) < sizeof bloco)
            break;
    }
    size_t inicio = 0;
    for (size_t fim; (fim = c.entrada.find('\n', inicio)) != std::string::npos; inicio = fim + 1) {
        std::string_view texto(c.entrada.data() + inicio, fim - inicio);
        // Dropping a trailing CR lets LF and CRLF protocols reach linha alike.
        if (!texto.empty() && texto.back() == '\r')
            texto.remove_suffix(1);
        linha(c, texto);
    }
    // Bytes after the last newline stay in entrada until a later read completes the line.
    c.entrada.erase(0, inicio);
}

void Gerador::linha(Cliente &c, std::string_view texto)
{
    // The order matters. A chat line is counted first and never reaches the other checks, and a
    // keep-alive is answered next. Login and refusal are checked only before login, and a room
    // confirmation only after login, once juntar set m_salas and once per client.
    if (m_dialeto.conversa(texto)) {
        ++m_conversas;
    } else if (const std::string resposta = m_dialeto.responder(texto); !resposta.empty()) {
        enviar(c, resposta);
    } else if (!c.logado && m_dialeto.entrou(texto)) {
        c.logado = true;
        ++m_logados;
    } else if (!c.logado && m_dialeto.recusou(texto)) {
        falhar("login refused: " + std::string(texto));
    } else if (c.logado && !c.naSala && m_salas > 0 && m_dialeto.juntou(texto)) {
        c.naSala = true;
        ++m_naSala;
    }
}

void Gerador::bombear(int ms)
{
    epoll_event eventos[256];
    const int n = ::epoll_wait(m_epoll, eventos, 256, ms);
    for (int i = 0; i < n; ++i) {
        // Events for a client closed earlier in the same batch are skipped by the fd check.
        Cliente &c = m_clientes[eventos[i].data.u64];
        if (c.fd < 0)
            continue;
        // Pending writes go first; HUP and ERR go to ler, whose recv reports the close.
        if (eventos[i].events & EPOLLOUT)
            escrever(c);
        if (eventos[i].events & (EPOLLIN | EPOLLHUP | EPOLLERR))
            ler(c);
    }
}

void Gerador::esperar(int ms)
{
    const auto inicio = Relogio::now();
    // Each wait is given only the time left: with ms 100 and 30 gone, bombear waits at most 70.
    for (int64_t passou = 0; passou < ms; passou = milissegundosDesde(inicio))
        bombear(static_cast<int>(ms - passou));
}

bool Gerador::conectar(int n, int esperaMs)
{
    // New clients continue the numbering, so each player number equals its index in m_clientes.
    const int primeiro = clientes();
    const int total = primeiro + n;
    // Room for every client now: the epoll events carry indexes into this vector.
    m_clientes.reserve(static_cast<size_t>(total));
    const auto inicio = Relogio::now();
    while (m_logados < total && m_erro.empty()) {
        // Pending logins are clients opened minus clients logged in, so new sockets open only as
        // logins complete.
        while (clientes() < total && clientes() - m_logados < kLoginsEmVoo) {
            m_clientes.emplace_back();
            if (!abrir(m_clientes.back(), clientes() - 1))
                return false;
        }
        // The timeout is checked after each round of openings, and the error reports how many
        // logins finished.
        if (milissegundosDesde(inicio) > esperaMs) {
            falhar("logins did not finish in time (" + std::to_string(m_logados) + " of " +
                   std::to_string(total) + ")");
            break;
        }
        bombear(10);
    }
    return m_erro.empty();
}

bool Gerador::juntar(int salas, int esperaMs)
{
    // Set before the joins go out, because linha ignores room confirmations while m_salas is 0.
    m_salas = salas;
    for (size_t i = 0; i < m_clientes.size(); ++i) {
        Cliente &c = m_clientes[i];
        // Rooms go round-robin: with salas 3, clients 0 to 4 get rooms 1, 2, 3, 1, 2. salas must
        // be positive, since it is the divisor.
        c.sala = 1 + static_cast<int>(i) % salas;
        enviar(c, m_dialeto.juntar(c.sala));
    }
    const auto inicio = Relogio::now();
    while (m_naSala < clientes() && m_erro.empty()) {
        if (milissegundosDesde(inicio) > esperaMs) {
            falhar("room entries did not finish in time");
            break;
        }
        bombear(10);
    }
    return m_erro.empty();
}

Gerador::Conversa Gerador::conversar(double linhasPorSegundo, int segundos, int esperaDrenoMs)
{
    // Members per room, indexed by room number; slot 0 stays unused.
    std::vector<int64_t> membros(static_cast<size_t>(m_salas) + 1, 0);
    for (const Cliente &c : m_clientes)
        ++membros[static_cast<size_t>(c.sala)];
    const std::string texto(40, 'x');
    Conversa r;
    // Reset so that only relays from this run are counted.
    m_conversas = 0;
    size_t proximo = 0;
    const auto inicio = Relogio::now();
    for (int64_t passou = 0; passou < segundos * 1000LL && m_erro.empty();
         passou = milissegundosDesde(inicio)) {
        // Lines due by now: at 500 lines a second and 2300 ms elapsed, floor(1150) gives 1150, and
        // the inner loop sends any shortfall in one burst.
        const auto devidas = static_cast<int64_t>(std::floor(passou * linhasPorSegundo / 1000.0));
        for (; r.enviadas < devidas; ++r.enviadas) {
            Cliente &c = m_clientes[proximo];
            proximo = (proximo + 1) % m_clientes.size();
            enviar(c, m_dialeto.falar(c.sala, texto));
            // Each line owes one delivery to every room member, minus the sender when the server
            // does not echo: a room of 4 owes 4 under Marapa and 3 under IRC.
            r.esperadas += membros[static_cast<size_t>(c.sala)] - (m_dialeto.ecoa() ? 0 : 1);
        }
        // A 1 ms wait keeps the sending pace fine-grained.
        bombear(1);
    }
    const auto dreno = Relogio::now();
    // Once sending stops, the drain ends when all deliveries arrive, an error is set, or
    // esperaDrenoMs passes.
    while (m_conversas < r.esperadas && m_erro.empty() && milissegundosDesde(dreno) < esperaDrenoMs)
        bombear(10);
    r.entregues = m_conversas;
    return r;
}

} // namespace marapa::bench
