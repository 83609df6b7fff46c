#pragma once

#include "core/cliente.h"

#include <QString>
#include <functional>

namespace marapa::core {

/// The two exclusive exchanges that identify the player: logging in and creating an account.
/// Both hold the dispatcher off (phase "1"), read the replies themselves and answer the
/// server's keep-alives raw while they wait.
class Login : public QObject
{
    Q_OBJECT

public:
    static constexpr int kMaximoRedirecionamentos = 3;

    explicit Login(Cliente &cliente, QObject *parent = nullptr);

    bool Identificar(const QString &apelido, const QString &senha);
    bool Cadastrar(const QString &apelido, const QString &senha);

    bool contaCriada() const { return m_contaCriada; }
    /// The port a redirect goes to (8000; tests point it elsewhere).
    void setPortaRedirecionamento(int porta) { m_portaRedirecionamento = porta; }
    /// Ends the program (the connection was lost during an exchange, or the player chose to).
    void setEncerrar(std::function<void()> encerrar) { m_encerrar = std::move(encerrar); }
    /// Starts the update download with the version the server named.
    void setAtualizar(std::function<void(const QString &)> atualizar)
    {
        m_atualizar = std::move(atualizar);
    }

    /// True for a plain host name or address that a redirect may name.
    static bool hostValido(const QString &host);

Q_SIGNALS:
    /// Logged in: the windows show the nickname, the positions report, etc.
    void identificado(const QString &apelido, bool mostrarPosicoes);
    /// A new account was created and its player is logged in.
    void cadastrado(const QString &apelido);

private:
    enum class Resultado
    {
        Esperar,
        Sucesso,
        Falha,
        Redirecionar
    };
    Resultado tratarRespostaLogin(const QString &linha, const QString &apelido, QString &destino);
    Resultado tratarRespostaCadastro(const QString &linha, const QString &apelido);
    bool respostaDesconhecida();
    bool aguardarResposta(const std::function<Resultado(const QString &)> &tratar);
    void sucessoDoLogin(const QString &apelido, const QString &senha);
    void encerrar();

    Cliente &m_cliente;
    bool m_contaCriada = false;
    int m_portaRedirecionamento = 8000;
    std::function<void()> m_encerrar;
    std::function<void(const QString &)> m_atualizar;
};

} // namespace marapa::core
