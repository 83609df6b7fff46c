#pragma once

#include "cofresenhas.h"
#include "conexaotcp.h"
#include "configuracao.h"
#include "contas.h"
#include "contexto.h"
#include "despachante.h"
#include "equipes.h"
#include "jogadores.h"
#include "limites.h"
#include "opcoes.h"
#include "pontuacao.h"

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QQueue>
#include <QSet>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace marapa::servidor {

class Controle;
class Modulo;
class Quiz;
class Partidas;
class Salas;
class Sessao;
class Transferencias;

/// The local game server: accepts many clients on one thread, frames and dispatches their
/// lines, keeps them alive with "P n", and shuts down with "E term" to everyone.
class Servidor : public QObject
{
    Q_OBJECT

public:
    explicit Servidor(Opcoes opcoes, QObject *parent = nullptr);
    ~Servidor() override;

    /// The monotonic milliseconds game clocks run on (tests inject one); before iniciar().
    void setRelogio(std::function<qint64()> relogio) { m_relogio = std::move(relogio); }

    /// Loads the configuration, opens the database and starts listening.
    bool iniciar(QString *erro);
    quint16 porta() const { return m_tcp.porta(); }
    std::optional<quint16> portaControle() const;

    /// Sends "E term" to every client, closes every connection and stops listening;
    /// `terminado` follows once the connections are flushed (or after a short grace time).
    void encerrar();

    /// Extension point: quiz and game handlers register their tokens here.
    Despachante &despachante() { return m_despachante; }
    Salas &salas() { return *m_salas; }
    const Jogadores &jogadores() const { return m_jogadores; }
    int conexoes() const { return static_cast<int>(m_sessoes.size()); }

Q_SIGNALS:
    void terminado();

private:
    void novaConexao();
    bool admitir(const QHostAddress &endereco);
    /// Closes the connection without login that came first; false when every one logged in.
    bool despejarSemLoginMaisAntiga();
    void erroAoAceitar(const QString &motivo);
    void liberarSemLogin(const Sessao &sessao);
    void vencerPrazosLogin();
    void conferirCapacidade();
    void linhaRecebida(Sessao *sessao, const QString &linha);
    void sessaoEncerrada(Sessao *sessao);
    void identificada(Sessao &sessao);
    void manterVivas();
    void verificarTermino();
    void registrarControleJogos();

    Opcoes m_opcoes;
    Configuracao m_configuracao;
    Contas m_contas;
    Jogadores m_jogadores;
    CofreSenhas m_cofre;
    Pontuacao m_pontuacao;
    Equipes m_equipes;
    Contexto m_ctx;
    Despachante m_despachante;
    std::vector<std::unique_ptr<Modulo>> m_modulos;
    Salas *m_salas = nullptr;
    Transferencias *m_transferencias = nullptr;
    Quiz *m_quiz = nullptr;
    Partidas *m_partidas = nullptr;
    QElapsedTimer m_monotonico;
    std::function<qint64()> m_relogio;
    EscutaTcp m_tcp;
    QTimer m_ping;
    /// When each connection must have logged in, in connection order (every connection
    /// gets the same time): one timer for all of them, set to the first.
    struct PrazoLogin
    {
        qint64 quando;
        quint64 sessao;
    };
    QQueue<PrazoLogin> m_prazosLogin;
    QTimer m_prazoLogin;
    std::unique_ptr<Controle> m_controle;
    QHash<quint64, Sessao *> m_sessoes;
    ConexoesPorEndereco m_semLogin;
    QSet<quint64> m_contadasSemLogin; ///< connections counted in m_semLogin
    QSet<quint64> m_despejadas;       ///< closed to make room, their descriptor not yet gone
    AvisoEspacado m_avisoRecusa{10000};
    AvisoEspacado m_avisoDescritores{10000};
    int m_capacidade = 0;  ///< connections the descriptor limit leaves room for
    bool m_lotado = false; ///< accepting stopped because m_capacidade is reached
    quint64 m_proximoId = 1;
    qint64 m_proximoPing = 1;
    int m_vivas = 0;
    bool m_encerrando = false;
    bool m_terminou = false;
};

} // namespace marapa::servidor
