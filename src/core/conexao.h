#pragma once

#include "core/acelerador.h"
#include "core/jogador.h"
#include "core/protocolo/argumentos.h"
#include "core/protocolo/enquadrador.h"
#include "core/protocolo/filaunidades.h"
#include "platform/dialogos.h"
#include "platform/relogio.h"
#include "platform/soquete.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <deque>
#include <functional>

namespace marapa::core {

/// The box shown when no server could be reached.
inline QString textoSemServidor()
{
    return QStringLiteral("Não foi possível conectar ao servidor principal!");
}

/// Waits while the socket resolves and connects. The desktop shows the "Conectando" window;
/// without one, a local event loop waits for the socket (with a time limit).
class EsperaConexao
{
public:
    virtual ~EsperaConexao() = default;
    /// Returns when the socket's state has left 4..6.
    virtual void aguardar(plataforma::Soquete &soquete) = 0;
};

/// The one connection to the game server: opening it with port stepping, the throttled and
/// raw sends, cutting the incoming bytes into lines and chunks, the connection phase, and the
/// socket's events (arrival, connect, close, error) with automatic reconnection.
class Conexao : public QObject
{
    Q_OBJECT

public:
    static constexpr int kVersaoMaior = 1;
    static constexpr int kVersaoMenor = 4;
    static constexpr int kVersaoRevisao = 2;
    static constexpr int kPortaPadrao = 8000;
    static constexpr int kUltimaPorta = 8004;
    static constexpr int kMaximoPortas = 5;

    Conexao(Jogador &jogador, plataforma::Dialogos &dialogos, const plataforma::Relogio &relogio,
            QObject *parent = nullptr);
    ~Conexao() override;

    plataforma::Soquete &sck() { return m_soquete; }
    const plataforma::Soquete &sck() const { return m_soquete; }
    int estado() const { return m_soquete.State(); }
    bool conectado() const { return estado() == plataforma::Soquete::Conectado; }

    /// The built-in server host and port: the last resort after the port stepping.
    void setServidorPadrao(const QString &host, int porta);
    QString hostPadrao() const { return m_hostPadrao; }
    void setEspera(EsperaConexao *espera) { m_espera = espera; }
    /// Pause before an automatic reconnection. It doubles with each failed attempt in a row:
    /// up to kPausaMaximaSemServidor while nothing answers at all (a refused connection costs
    /// the server nothing, and the player is back soon after it returns), up to
    /// kPausaMaximaReconexao once the server answered and the session still failed.
    void setPausaReconexao(int ms) { m_pausaReconexao = ms; }
    static constexpr int kPausaReconexaoPadrao = 2000;
    static constexpr int kPausaMaximaSemServidor = 4000;
    static constexpr int kPausaMaximaReconexao = 30000;

    void ConectarServidor();
    /// Sends one protocol line through the throttle. A line feed inside the text is refused.
    void EnviarLinha(const QString &texto);
    /// Writes bytes straight to the socket (they carry their own terminator).
    void EnviarBruto(const QByteArray &bytes);
    /// Takes at most one line or chunk; returns the line, or empty for nothing or a chunk.
    QString ReceberLinha();
    /// What ReceberLinha() does, leaving the line in buffer() and argumentos() only; false
    /// when nothing was waiting (a chunk or a discarded stretch taken leaves buffer() empty).
    bool receber();
    /// Frames bytes as if they had just come from the socket: keep-alives are answered at once,
    /// everything else waits, in order, for ReceberLinha().
    void entregar(const QByteArray &bytes);
    /// Waits (without spinning) until ReceberLinha() gives a line or the connection is lost;
    /// returns the line, or empty when the connection is gone.
    QString AguardarLinha();
    void DesconectarServidor();
    /// Writes every throttled line now (before the program ends).
    void descarregar();

    /// The receive buffer: the line just taken, or empty.
    const QString &buffer() const { return m_argumentos.linha(); }
    const protocolo::Argumentos &argumentos() const { return m_argumentos; }

    /// The connection phase mark: "2" connecting, "" announced, "1" exclusive, "0" identified.
    QString fase() const { return m_soquete.Tag; }
    void setFase(const QString &fase);

    bool despachando() const { return m_despachando; }
    void setDespachando(bool despachando);

    /// Receives transfer chunks ('X' or 'Z' and the payload).
    void setReceptorFragmentos(std::function<void(char, QByteArrayView)> receptor);
    /// Told when a chunk's terminator did not come within the limit (the transfer ends).
    void setAoFragmentoInvalido(std::function<void()> aviso);
    /// Runs the dispatcher when data arrives while identified.
    void setDespachar(std::function<void()> despachar);
    /// Logs in again after an unexpected close.
    void setIdentificar(std::function<bool(const QString &, const QString &)> identificar);
    /// Shows the connection settings after an address error; returns when it closes.
    void setReconfigurar(std::function<void()> reconfigurar);

    QDateTime momentoDaConexao() const { return m_momentoConexao; }
    /// The nickname remembered when the connection closed.
    QString apelidoAoFechar() const { return m_apelidoAoFechar; }
    bool reconexaoAgendada() const;
    /// True while an automatic reconnection (connecting and logging in again) runs.
    bool reconectando() const { return m_reconectando; }
    /// The endpoint every new connection starts from: the last one set on the socket from
    /// outside (start-up, settings, a redirect), never one the port stepping moved on to.
    QString hostConfigurado() const { return m_configurado.host; }
    int portaConfigurada() const { return m_configurado.porta; }

Q_SIGNALS:
    /// The connection opened: the windows switch to their connected form.
    void conexaoAberta();
    /// The connection closed: the windows switch to their disconnected form.
    void conexaoFechada();
    /// DesconectarServidor() ended: windows tied to the connection close.
    void desconectadoAPedido();
    void faseMudou(const QString &fase);
    /// An attempt to connect to host:porta begins.
    void tentando(const QString &host, int porta);

private:
    struct Endereco
    {
        QString host;
        int porta = 0;
        bool operator==(const Endereco &o) const { return host == o.host && porta == o.porta; }
    };

    void tentarEnderecos(EsperaConexao &espera);
    void tentar(EsperaConexao &espera);
    void adotarEnderecoConfigurado();
    void anunciar();
    void avisarFalhaDeReconexao();
    void aoConectar();
    void aoFecharPeloPar();
    void aoErro(int numero, const QString &descricao);
    void tratarFechamento();
    void agendarDespacho();
    void agendarReconexao(bool servidorRespondeu);
    void reconectar();
    void aguardarSoquete(EsperaConexao &espera);
    EsperaConexao &esperaVisivel();
    void esperarEnvio(int limiteMs);

    // Receiving (recepcao.cpp).
    void aoChegarDados();
    void despacharPendentes();
    enum class Enquadramento
    {
        PrimeiraUnidade, ///< stop after queuing one unit
        Tudo
    };
    /// Frames the framer's bytes, handling keep-alives (and chunks, while nothing waits) at
    /// once and queuing the rest; true when it stopped after queuing a unit.
    bool enquadrar(Enquadramento ate);
    /// The framer's next unit, discarded stretches skipped; Tipo::Nenhum when none is complete.
    protocolo::Posicao proximaEnquadrada();
    QByteArrayView dadosDe(const protocolo::Posicao &p) const;
    /// Answers the unit when it is a keep-alive; false when it is not one.
    bool responderKeepAlive(const protocolo::Posicao &p);
    /// Hands the framer the next piece of the socket's bytes; false when none is waiting.
    bool lerPedaco();
    /// Frames everything received, queuing what waits for the dispatcher.
    void lerSoquete();
    /// The oldest unit not handled yet (queued, or framed now); Tipo::Nenhum when none.
    protocolo::FilaUnidades::Unidade proximaUnidade();
    /// True when a unit (or a discard step) is waiting, framed or not.
    bool temUnidades() const;
    bool despachoLivre() const;
    bool podeTratarFragmentoJa() const;
    void aoBloquearLaco();

    bool perguntarReconfiguracao(const QString &texto);

    Jogador &m_jogador;
    plataforma::Dialogos &m_dialogos;
    const plataforma::Relogio &m_relogio;
    plataforma::Soquete m_soquete;
    Acelerador m_acelerador;
    protocolo::Enquadrador m_enquadrador;
    protocolo::FilaUnidades m_quadros;
    protocolo::Argumentos m_argumentos;
    EsperaConexao *m_espera = nullptr;
    std::unique_ptr<EsperaConexao> m_esperaPadrao;

    QString m_hostPadrao = QStringLiteral("localhost");
    int m_portaPadrao = kPortaPadrao;
    bool m_despachando = false;
    bool m_chegadaOcupada = false;
    bool m_despachoAgendado = false;
    bool m_reconectando = false;
    int m_pausaReconexao = kPausaReconexaoPadrao;
    int m_falhasSeguidas = 0;
    bool m_avisoAberto = false;
    Endereco m_configurado;
    Endereco m_emUso;
    QTimer *m_timerReconexao = nullptr;
    QDateTime m_momentoConexao;
    QString m_apelidoAoFechar;

    std::function<void(char, QByteArrayView)> m_receptorFragmentos;
    std::function<void()> m_aoFragmentoInvalido;
    std::function<void()> m_despachar;
    std::function<bool(const QString &, const QString &)> m_identificar;
    std::function<void()> m_reconfigurar;
};

} // namespace marapa::core
