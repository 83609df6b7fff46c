#pragma once

// A load generator for chat servers: many plain non-blocking sockets on loopback, driven by one
// epoll loop, so that its own cost stays small and equal whatever server it talks to. What the
// clients say is given by a dialect, one for each protocol.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace marapa::bench {

/// The lines a load client sends and recognises in one protocol.
class Dialeto
{
public:
    virtual ~Dialeto() = default;
    /// Bytes sent right after connecting: the whole login of player `jogador`.
    virtual std::string entrada(int jogador) const = 0;
    /// The server accepted the login.
    virtual bool entrou(std::string_view linha) const = 0;
    /// The server refused the login (the run fails).
    virtual bool recusou(std::string_view linha) const = 0;
    virtual std::string juntar(int sala) const = 0;
    /// The server confirmed this client's own entry into a room.
    virtual bool juntou(std::string_view linha) const = 0;
    virtual std::string falar(int sala, std::string_view texto) const = 0;
    /// A chat line relayed to this client.
    virtual bool conversa(std::string_view linha) const = 0;
    /// The answer to a keep-alive, or empty when the line is none.
    virtual std::string responder(std::string_view linha) const = 0;
    /// Whether the sender gets its own chat line back.
    virtual bool ecoa() const = 0;
};

/// The line protocol of our own server.
class DialetoMarapa : public Dialeto
{
public:
    std::string entrada(int jogador) const override;
    bool entrou(std::string_view linha) const override;
    bool recusou(std::string_view linha) const override;
    std::string juntar(int sala) const override;
    bool juntou(std::string_view linha) const override;
    std::string falar(int sala, std::string_view texto) const override;
    bool conversa(std::string_view linha) const override;
    std::string responder(std::string_view linha) const override;
    bool ecoa() const override { return true; }
};

/// IRC: NICK/USER, JOIN, PRIVMSG to a channel, PING/PONG.
class DialetoIrc : public Dialeto
{
public:
    std::string entrada(int jogador) const override;
    bool entrou(std::string_view linha) const override;
    bool recusou(std::string_view linha) const override;
    std::string juntar(int sala) const override;
    bool juntou(std::string_view linha) const override;
    std::string falar(int sala, std::string_view texto) const override;
    bool conversa(std::string_view linha) const override;
    std::string responder(std::string_view linha) const override;
    bool ecoa() const override { return false; }
};

/// Many clients of one server on 127.0.0.1.
class Gerador
{
public:
    Gerador(const Dialeto &dialeto, uint16_t porta);
    ~Gerador();
    Gerador(const Gerador &) = delete;
    Gerador &operator=(const Gerador &) = delete;

    /// Connects `n` more clients and logs each in; a few logins are in flight at a time.
    /// False (and erro()) on a refusal, a closed connection or when the time is up.
    bool conectar(int n, int esperaMs);
    /// Client i enters room 1 + i % salas; waits for every confirmation.
    bool juntar(int salas, int esperaMs);

    struct Conversa
    {
        int64_t enviadas = 0;
        int64_t esperadas = 0; ///< deliveries the sent lines owe (each member of the room)
        int64_t entregues = 0; ///< chat lines the clients received
    };
    /// Sends `linhasPorSegundo` chat lines a second for `segundos`, spread over the clients in
    /// turn, then waits up to `esperaDrenoMs` for every delivery.
    Conversa conversar(double linhasPorSegundo, int segundos, int esperaDrenoMs);

    /// Runs the loop for a while (keep-alives are answered meanwhile).
    void esperar(int ms);
    int clientes() const { return static_cast<int>(m_clientes.size()); }
    const std::string &erro() const { return m_erro; }

private:
    struct Cliente
    {
        int fd = -1;
        int sala = 0;
        bool logado = false;
        bool naSala = false;
        bool querEscrever = false;
        std::string entrada;
        std::string saida;
    };

    bool abrir(Cliente &c, int jogador);
    void enviar(Cliente &c, std::string_view bytes);
    void escrever(Cliente &c);
    void ler(Cliente &c);
    void linha(Cliente &c, std::string_view texto);
    /// One wait on the sockets, at most `ms`.
    void bombear(int ms);
    void falhar(std::string erro);

    const Dialeto &m_dialeto;
    uint16_t m_porta;
    int m_epoll = -1;
    std::vector<Cliente> m_clientes;
    int m_salas = 0;
    int m_logados = 0;
    int m_naSala = 0;
    int64_t m_conversas = 0;
    std::string m_erro;
};

} // namespace marapa::bench
