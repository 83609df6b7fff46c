/*
 * Conexao owns the one socket to the game server and wires its connect, data, close and error
 * signals to private slots, with a single-shot timer that calls reconectar. ConectarServidor runs
 * an attempt through tentarEnderecos and a wait object, then acts on the resulting socket state:
 * an error box, a retry, DesconectarServidor, or the version announcement while the phase is "2".
 * Protocol lines go out encoded through the throttle, and raw bytes go straight to the socket. The
 * phase mark is kept in the socket's Tag; reaching "0", or ending a dispatch run, schedules one
 * zero-delay dispatch. DesconectarServidor, a close by the peer and most socket errors end in
 * tratarFechamento, which drops every pending byte and emits conexaoFechada.
 */
#include "core/conexao.h"

#include "core/protocolo/codificacao.h"
#include "core/protocolo/numeros.h"

#include <QAbstractEventDispatcher>
#include <QEventLoop>
#include <QLoggingCategory>
#include <QTimer>

Q_LOGGING_CATEGORY(lcConexao, "marapa.conexao")

namespace marapa::core {

namespace Botoes = plataforma::Botoes;
namespace Resposta = plataforma::Resposta;
using plataforma::Soquete;

namespace {

// Title of every message box this file shows.
const QString kTitulo = QStringLiteral("Marapa");

// True from Resolvendo through Conectando inclusive, so it relies on those socket states being
// numbered consecutively.
bool conectando(int estado)
{
    return estado >= Soquete::Resolvendo && estado <= Soquete::Conectando;
}

/// Waits for the socket with a local event loop, giving up after a while.
class EsperaSemJanela : public EsperaConexao
{
public:
    // Returns at once unless the socket is still connecting; otherwise a nested loop runs until
    // the state leaves that range or the timer fires, whichever comes first.
    void aguardar(Soquete &soquete) override
    {
        if (!conectando(soquete.State()))
            return;
        QEventLoop laco;
        QObject::connect(&soquete, &Soquete::estadoMudou, &laco, [&laco](int estado) {
            if (!conectando(estado))
                laco.quit();
        });
        QTimer limite;
        limite.setSingleShot(true);
        QObject::connect(&limite, &QTimer::timeout, &laco, &QEventLoop::quit);
        // A 30000 ms (30 s) limit; if the socket is still connecting afterwards, aguardarSoquete
        // closes it.
        limite.start(30000);
        laco.exec();
    }
};

} // namespace

Conexao::Conexao(Jogador &jogador, plataforma::Dialogos &dialogos,
                 const plataforma::Relogio &relogio, QObject *parent)
    : QObject(parent), m_jogador(jogador), m_dialogos(dialogos), m_relogio(relogio),
      m_acelerador(
          relogio, [this](const QByteArray &bytes) { m_soquete.enviar(bytes); }, this),
      m_esperaPadrao(std::make_unique<EsperaSemJanela>())
{
    m_soquete.setObjectName(QStringLiteral("sck"));
    // The socket starts on the defaults held at construction; a later setServidorPadrao changes
    // only the stored pair, not these properties.
    m_soquete.RemoteHost = m_hostPadrao;
    m_soquete.RemotePort = m_portaPadrao;
    connect(&m_soquete, &Soquete::Conectou, this, &Conexao::aoConectar);
    connect(&m_soquete, &Soquete::DadosChegaram, this, &Conexao::aoChegarDados);
    connect(&m_soquete, &Soquete::Fechou, this, &Conexao::aoFecharPeloPar);
    connect(&m_soquete, &Soquete::Erro, this, &Conexao::aoErro);
    // aboutToBlock fires each time this thread's event loop is about to wait, so aoBloquearLaco
    // runs between batches of events; with no dispatcher yet, no connection is made.
    if (auto *eventos = QAbstractEventDispatcher::instance())
        connect(eventos, &QAbstractEventDispatcher::aboutToBlock, this, &Conexao::aoBloquearLaco);
    m_timerReconexao = new QTimer(this);
    m_timerReconexao->setSingleShot(true);
    connect(m_timerReconexao, &QTimer::timeout, this, &Conexao::reconectar);
}

Conexao::~Conexao()
{
    // Cuts every socket connection to this object first, so no socket signal raised while the
    // members are torn down reaches these slots.
    m_soquete.disconnect(this);
}

void Conexao::setServidorPadrao(const QString &host, int porta)
{
    m_hostPadrao = host;
    m_portaPadrao = porta;
}

void Conexao::setReceptorFragmentos(std::function<void(char, QByteArrayView)> receptor)
{
    m_receptorFragmentos = std::move(receptor);
}

void Conexao::setAoFragmentoInvalido(std::function<void()> aviso)
{
    m_aoFragmentoInvalido = std::move(aviso);
}

void Conexao::setDespachar(std::function<void()> despachar)
{
    m_despachar = std::move(despachar);
}

void Conexao::setIdentificar(std::function<bool(const QString &, const QString &)> identificar)
{
    m_identificar = std::move(identificar);
}

void Conexao::setReconfigurar(std::function<void()> reconfigurar)
{
    m_reconfigurar = std::move(reconfigurar);
}

bool Conexao::reconexaoAgendada() const
{
    return m_timerReconexao->isActive();
}

void Conexao::setFase(const QString &fase)
{
    // The phase lives in the socket's Tag, and faseMudou is emitted only on a real change.
    if (m_soquete.Tag == fase)
        return;
    m_soquete.Tag = fase;
    Q_EMIT faseMudou(fase);
    // Becoming identified lets units queued before identification be dispatched.
    if (fase == QLatin1String("0"))
        agendarDespacho();
}

void Conexao::setDespachando(bool despachando)
{
    m_despachando = despachando;
    // Ending a run schedules another, so units that came in while the run was busy do not wait for
    // the next arrival.
    if (!despachando)
        agendarDespacho();
}

EsperaConexao &Conexao::esperaVisivel()
{
    // m_espera is not owned and may be null; the owned local-loop wait is the fallback.
    return m_espera ? *m_espera : *m_esperaPadrao;
}

void Conexao::aguardarSoquete(EsperaConexao &espera)
{
    if (!conectando(estado()))
        return;
    espera.aguardar(m_soquete);
    if (conectando(estado())) {
        // Nobody answered in time: count it as a failed attempt.
        m_soquete.Close();
    }
}

void Conexao::ConectarServidor()
{
    // Only a retry chosen in the error box loops again; every other outcome returns.
    for (;;) {
        if (estado() == Soquete::Conectado)
            return;
        tentarEnderecos(esperaVisivel());

        switch (estado()) {
        case Soquete::Fechado:
            m_soquete.Close();
            m_dialogos.Mensagem(QStringLiteral("A conexão foi fechada inesperadamente!"),
                                Botoes::IconeErro, kTitulo);
            DesconectarServidor();
            return;
        case Soquete::EmErro: {
            m_soquete.Close();
            const int r = m_dialogos.Mensagem(textoSemServidor(),
                                              Botoes::RepetirCancelar + Botoes::IconeErro, kTitulo);
            if (r == Resposta::Repetir)
                continue;
            DesconectarServidor();
            return;
        }
        case Soquete::Fechando:
            m_soquete.Close();
            m_dialogos.Mensagem(QStringLiteral("A conexão foi fechada!"), Botoes::IconeErro,
                                kTitulo);
            DesconectarServidor();
            return;
        default:
            // Connected, or in any other state: only a connection still in phase "2" announces the
            // client version.
            if (fase() == QLatin1String("2"))
                anunciar();
            return;
        }
    }
}

void Conexao::anunciar()
{
    // Both lines bypass the throttle, so they reach the server before any throttled line.
    EnviarBruto(protocolo::codificar(QStringLiteral("#") + protocolo::Str(kVersaoMaior) +
                                     protocolo::Str(kVersaoMenor) + protocolo::Str(kVersaoRevisao) +
                                     QLatin1Char('\n')));
    EnviarBruto("P 0\n");
    // The empty phase marks the client as announced.
    setFase(QString());
}

void Conexao::EnviarLinha(const QString &texto)
{
    if (!conectado()) {
        m_dialogos.Mensagem(QStringLiteral("A conexão foi perdida!"), Botoes::IconeErro, kTitulo);
        DesconectarServidor();
        return;
    }
    // The terminator is appended after encoding, so an embedded line feed would split the text
    // into two protocol lines.
    if (texto.contains(QLatin1Char('\n'))) {
        qCWarning(lcConexao) << "line with a line feed refused";
        return;
    }
    m_acelerador.enviar(protocolo::codificar(texto) + '\n');
}

void Conexao::EnviarBruto(const QByteArray &bytes)
{
    m_soquete.enviar(bytes);
}

void Conexao::descarregar()
{
    m_acelerador.descarregar();
}

void Conexao::esperarEnvio(int limiteMs)
{
    // Polls every 20 ms until the socket has nothing left to send, the connection drops or the
    // deadline passes; 1000 ms allows about 50 polls.
    const qint64 fim = m_relogio.milissegundos() + limiteMs;
    while (conectado() && m_soquete.aEnviar() > 0 && m_relogio.milissegundos() < fim) {
        QEventLoop laco;
        QTimer::singleShot(20, &laco, &QEventLoop::quit);
        laco.exec();
    }
}

void Conexao::DesconectarServidor()
{
    // Stopped first, so a pending automatic reconnection cannot reopen the connection being
    // closed.
    m_timerReconexao->stop();
    const QString apelido = m_jogador.Apelido;
    // While the nickname is cleared, tratarFechamento records an empty apelidoAoFechar, and the
    // signals below are emitted without it; it is restored at the end.
    m_jogador.Apelido.clear();
    if (conectado()) {
        // The farewell line is flushed out of the throttle, and up to one second is allowed for it
        // to leave before the close.
        EnviarLinha(QStringLiteral(". :Cliente requisitou desconexão"));
        m_acelerador.descarregar();
        esperarEnvio(1000);
    }
    m_soquete.Close();
    tratarFechamento();
    Q_EMIT desconectadoAPedido();
    m_jogador.Apelido = apelido;
}

void Conexao::agendarDespacho()
{
    if (m_despachoAgendado)
        return;
    // Requests coalesce into one zero-delay call until it runs.
    m_despachoAgendado = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before dispatching, so a request made during despacharPendentes schedules a
        // fresh call.
        m_despachoAgendado = false;
        despacharPendentes();
    });
}

void Conexao::aoConectar()
{
    m_momentoConexao = QDateTime::currentDateTime();
    // A dispatch flag left over from the previous connection would otherwise block every dispatch
    // on this one.
    m_despachando = false;
    m_jogador.AlvoTransferencia = nullptr;
    Q_EMIT conexaoAberta();
}

void Conexao::tratarFechamento()
{
    // Whatever nickname the player has at close time is remembered, then throttled, framed, queued
    // and parsed data are all discarded, leaving buffer() empty.
    m_apelidoAoFechar = m_jogador.Apelido;
    m_acelerador.descartar();
    m_enquadrador.limpar();
    m_quadros.limpar();
    m_argumentos.limpar();
    Q_EMIT conexaoFechada();
}

void Conexao::aoFecharPeloPar()
{
    // Lines that arrived before the close are still handled.
    lerSoquete();
    // Only dispatches while identified, not already dispatching, and with a dispatcher set.
    while (!m_quadros.vazia() && fase() == QLatin1String("0") && !m_despachando && m_despachar) {
        m_despachar();
    }
    m_soquete.Close();
    tratarFechamento();
    // true tells the reconnection that the server had answered.
    if (m_jogador.identificado())
        agendarReconexao(true);
}

bool Conexao::perguntarReconfiguracao(const QString &texto)
{
    const int r = m_dialogos.Mensagem(texto, Botoes::SimNao + Botoes::IconeErro, kTitulo);
    if (r != Resposta::Sim)
        return false;
    if (m_reconfigurar)
        m_reconfigurar();
    // A fresh attempt follows the settings window; true tells aoErro not to treat the connection
    // as closed.
    ConectarServidor();
    return true;
}

void Conexao::aoErro(int numero, const QString &descricao)
{
    // Failed attempts are handled where the connection is being opened.
    if (!m_jogador.identificado() || fase() == QLatin1String("2") || m_reconectando)
        return;
    // Closed before any box is shown, so the socket is already shut while the player decides.
    m_soquete.Close();
    switch (numero) {
    // The two address errors offer reconfiguration; a refusal falls through to the same close as
    // the other codes.
    case 10049:
        if (perguntarReconfiguracao(QStringLiteral("O endereço não está disponível para a máquina "
                                                   "local! Deseja reconfigurar a conexão?")))
            return;
        break;
    case 10051:
        m_dialogos.Mensagem(QStringLiteral("A rede não pôde ser alcançada deste endereço neste "
                                           "momento. Favor tentar novamente mais tarde."),
                            Botoes::IconeErro, kTitulo);
        break;
    case 11001:
        if (perguntarReconfiguracao(
                QStringLiteral("O endereço não foi encontrado. Deseja reconfigurar a conexão?")))
            return;
        break;
    default:
        m_dialogos.Mensagem(QStringLiteral("Ocorreu o seguinte erro em sua conexão:\n") + descricao,
                            Botoes::IconeErro, kTitulo);
        break;
    }
    // Reached unless reconfiguration was accepted.
    tratarFechamento();
}

} // namespace marapa::core
