/*
 * Runs the game server on one thread. It builds the modules in a fixed order, registers their
 * tokens and its own with the dispatcher, listens for TCP connections and owns every Sessao. Each
 * accepted connection gets a login deadline and is counted per address until it logs in. Login
 * hands the session to every module's jogadorEntrou, and closing the account's online session
 * hands it to jogadorSaiu in the same order. Accepting pauses at the descriptor capacity once no
 * connection without login is left to evict, and resumes as sessions are destroyed. A ping timer
 * drops silent players, and encerrar emits terminado once no connection is left alive.
 */
#include "servidor.h"

#include "amigos.h"
#include "autenticacao.h"
#include "consultas.h"
#include "controle.h"
#include "core/protocolo/numeros.h"
#include "fichas.h"
#include "mensagens.h"
#include "moduloequipes.h"
#include "operadores.h"
#include "partidas.h"
#include "perfis.h"
#include "quiz.h"
#include "rankings.h"
#include "registro.h"
#include "salas.h"
#include "sessao.h"
#include "sonsjogo.h"
#include "transferencias.h"

#include <QDir>
#include <unistd.h>

namespace marapa::servidor {
namespace {

using protocolo::Argumentos;

/// Tokens the client sends for features this server does not have yet and that would only
/// annoy the player with an "unknown command" box (start-up banner offers).
const QStringList &tokensSemEfeito()
{
    // The tokens registered below as handlers that do nothing.
    static const QStringList t{QStringLiteral("b?")};
    return t;
}

/// Longest token quoted back in "E comando".
constexpr int kTokenCitado = 32;
/// How long accepting stops when the process is out of descriptors.
constexpr int kPausaAceitar = 500;

// True only for non-empty text without spaces, control characters or DEL, e.g. "abc" passes while
// "a b" and "" fail.
bool textoSimples(const QString &texto)
{
    for (QChar c : texto) {
        if (c.unicode() <= 0x20 || c.unicode() == 0x7F)
            return false;
    }
    return !texto.isEmpty();
}

} // namespace

Servidor::Servidor(Opcoes opcoes, QObject *parent)
    : QObject(parent), m_opcoes(std::move(opcoes)),
      m_cofre(m_opcoes.senhaRapida), m_ctx{m_opcoes, m_configuracao, m_contas, m_jogadores,
                                           m_cofre},
      m_semLogin(m_opcoes.semLoginPorEndereco)
{
    // Started here, so login deadlines and the default game clock both count from construction.
    m_monotonico.start();
    // The default clock; setRelogio may replace it before iniciar hands m_relogio to Partidas.
    m_relogio = [this]() { return m_monotonico.elapsed(); };
    connect(&m_tcp, &EscutaTcp::pendente, this, &Servidor::novaConexao);
    connect(&m_tcp, &EscutaTcp::falhaAoAceitar, this, &Servidor::erroAoAceitar);
    connect(&m_ping, &QTimer::timeout, this, &Servidor::manterVivas);
    // Single-shot: vencerPrazosLogin re-arms it for the next queued deadline.
    m_prazoLogin.setSingleShot(true);
    connect(&m_prazoLogin, &QTimer::timeout, this, &Servidor::vencerPrazosLogin);
}

Servidor::~Servidor()
{
    // Close the connections before the modules they point into go away.
    const auto sessoes = m_sessoes.values();
    // Each session's signals are cut before deletion, so neither the destroyed handler nor
    // sessaoEncerrada runs against a server that is being torn down.
    for (Sessao *s : sessoes) {
        disconnect(s, nullptr, this, nullptr);
        delete s;
    }
    m_cofre.esperarTodos();
}

std::optional<quint16> Servidor::portaControle() const
{
    return m_controle ? std::optional<quint16>(m_controle->porta()) : std::nullopt;
}

bool Servidor::iniciar(QString *erro)
{
    if (!m_opcoes.redirecionar.isEmpty() && !textoSimples(m_opcoes.redirecionar)) {
        *erro = QStringLiteral("host de redirecionamento inválido");
        return false;
    }
    // Each step depends on the one before: configuration and database are touched only after this
    // succeeds, and scores and teams open on the accounts' connection.
    if (!protegerDados(m_opcoes.dados, m_opcoes.arquivoBanco(), erro))
        return false;
    auto configuracao = Configuracao::carregar(m_opcoes.dados, erro);
    if (!configuracao)
        return false;
    m_configuracao = *configuracao;
    if (!m_contas.abrir(m_opcoes.arquivoBanco(), erro) ||
        !m_pontuacao.abrir(m_contas.conexao(), erro) || !m_equipes.abrir(m_contas.conexao(), erro))
        return false;

    // Salas, Transferencias and Partidas are created first and kept as raw pointers because later
    // modules take references to them; ownership moves into m_modulos below.
    auto salas = std::make_unique<Salas>(m_ctx);
    m_salas = salas.get();
    auto transferencias = std::make_unique<Transferencias>(m_ctx);
    m_transferencias = transferencias.get();
    auto partidas = std::make_unique<Partidas>(m_ctx, *m_salas, m_relogio);
    m_partidas = partidas.get();
    if (!m_partidas->abrir(erro))
        return false;
    // A failure to write the sounds only produces a warning; start-up goes on.
    if (!gerarSonsJogo(QDir(m_opcoes.dados).filePath(QStringLiteral("sons"))))
        qCWarning(lcServidor) << "não foi possível gravar os sons dos jogos";
    auto quiz = std::make_unique<Quiz>(m_ctx, *m_salas, m_pontuacao, m_equipes);
    m_quiz = quiz.get();
    auto fichas =
        std::make_unique<Fichas>(m_ctx, *m_salas, *m_quiz, m_pontuacao, m_equipes, *m_partidas);
    auto equipes = std::make_unique<ModuloEquipes>(m_ctx, m_equipes, m_pontuacao);
    // The pointer stays valid after equipes is moved into m_modulos, because moving a unique_ptr
    // does not move the object it owns.
    m_transferencias->setBandeiras(equipes.get());
    if (!m_quiz->iniciar(erro) || !fichas->abrir(erro))
        return false;
    // The order is the order of the lines after a login reply, and of the work on a logout.
    m_modulos.push_back(std::make_unique<Autenticacao>(
        m_ctx, [this](quint64 id) { return m_sessoes.value(id); },
        [this](Sessao &s) { identificada(s); }));
    m_modulos.push_back(std::make_unique<Operadores>(m_ctx, *m_salas));
    m_modulos.push_back(std::make_unique<Perfis>(m_ctx));
    // Games go before the rooms: a dropped player's game is adjourned before the rooms
    // see the player leave (which would resign it).
    m_modulos.push_back(std::move(partidas));
    m_modulos.push_back(std::move(salas));
    m_modulos.push_back(std::make_unique<Amigos>(m_ctx, *m_salas));
    m_modulos.push_back(std::make_unique<Mensagens>(m_ctx));
    m_modulos.push_back(std::make_unique<Consultas>(m_ctx));
    m_modulos.push_back(std::move(transferencias));
    m_modulos.push_back(
        std::make_unique<Rankings>(m_ctx, *m_salas, *m_quiz, m_pontuacao, m_equipes, *m_partidas));
    m_modulos.push_back(std::move(quiz));
    m_modulos.push_back(std::move(fichas));
    m_modulos.push_back(std::move(equipes));
    // Every module's tokens are registered before listening starts, so no line can arrive before
    // its handler exists.
    for (const auto &m : m_modulos)
        m->registrar(m_despachante);

    // Only a reply carrying the outstanding number clears it; after "P 7", "P 7" resets the count
    // while "P 6" changes nothing, and the ticks keep growing.
    m_despachante.registrar(QStringLiteral("P"), Despachante::Acesso::Sempre,
                            [](Sessao &s, const QString &, const Argumentos &a) {
                                if (s.pingPendente >= 0 && protocolo::Val(a[1]) == s.pingPendente) {
                                    s.pingPendente = -1;
                                    s.ticksSemResposta = 0;
                                }
                            });
    // Registered so the dispatcher does not report these tokens as unknown, which would otherwise
    // answer "E comando".
    for (const QString &token : tokensSemEfeito())
        m_despachante.registrar(token, Despachante::Acesso::Identificado,
                                [](Sessao &, const QString &, const Argumentos &) {});

    if (!m_tcp.ouvir(m_opcoes.endereco, m_opcoes.porta)) {
        *erro = QStringLiteral("não foi possível escutar em %1:%2: %3")
                    .arg(m_opcoes.endereco.toString())
                    .arg(m_opcoes.porta)
                    .arg(m_tcp.erro());
        return false;
    }
    // The control port is optional; its game commands and "perguntar" exist only when it is
    // configured.
    if (m_opcoes.controle) {
        m_controle = std::make_unique<Controle>(m_jogadores);
        registrarControleJogos();
        if (!m_controle->ouvir(*m_opcoes.controle)) {
            *erro = QStringLiteral("não foi possível escutar na porta de controle");
            return false;
        }
        m_controle->registrar(QStringLiteral("perguntar"), [this](const Argumentos &a) {
            return QStringList{m_quiz->perguntarAgora(a)};
        });
    }
    // m_capacidade is set only here; the accept loop compares live connections against it from now
    // on.
    m_ping.start(m_opcoes.intervaloPing);
    m_capacidade = conexoesQueCabem(m_opcoes.maxConexoes);
    qCInfo(lcServidor).noquote() << "escutando em" << m_opcoes.endereco.toString() << porta()
                                 << "com" << m_salas->quantidade() << "salas, dados em"
                                 << m_opcoes.dados;
    return true;
}

void Servidor::registrarControleJogos()
{
    m_controle->registrar(QStringLiteral("mesas"), [this](const Argumentos &) {
        // The table list is followed by a "fim" line that closes the reply.
        return m_partidas->listarMesas() << QStringLiteral("fim");
    });
    // "relogio TABLE SIDE TENTHS": what that side has left from now on.
    m_controle->registrar(QStringLiteral("relogio"), [this](const Argumentos &a) {
        // Exactly three arguments are required; any other count, or a false from definirRelogio,
        // answers "erro mesa".
        const bool ok = a.quantidade() == 3 &&
                        m_partidas->definirRelogio(static_cast<int>(protocolo::Val(a[1])),
                                                   static_cast<int>(protocolo::Val(a[2])),
                                                   protocolo::Val(a[3]));
        return QStringList{ok ? QStringLiteral("ok") : QStringLiteral("erro mesa")};
    });
}

void Servidor::novaConexao()
{
    // Connections are taken only while there is room; the others wait in the kernel's queue.
    while (!m_lotado) {
        const qintptr descritor = m_tcp.aceitar();
        // A negative descriptor means nothing more is waiting to be accepted, which ends this
        // round.
        if (descritor < 0)
            break;
        if (!admitir(ConexaoTcp::enderecoRemoto(descritor))) {
            ::close(static_cast<int>(descritor));
            continue;
        }
        auto *s = new Sessao(descritor, m_proximoId++, this);
        // Received lines are recorded only when a control port exists.
        s->setGravarRecebidas(m_controle != nullptr);
        s->setRegrasOrcamento(m_opcoes.orcamento);
        m_sessoes.insert(s->id(), s);
        m_contadasSemLogin.insert(s->id());
        // Every connection gets the same wait, so appending keeps the queue sorted by deadline.
        m_prazosLogin.enqueue({m_monotonico.elapsed() + m_opcoes.esperaLogin, s->id()});
        // An active timer already points at an earlier deadline, so it is left alone.
        if (!m_prazoLogin.isActive())
            m_prazoLogin.start(m_opcoes.esperaLogin);
        ++m_vivas;
        // Live connections are counted down only when the object is actually destroyed, since its
        // descriptor is held until then.
        connect(s, &QObject::destroyed, this, [this, id = s->id()]() {
            --m_vivas;
            m_despejadas.remove(id);
            conferirCapacidade();
            verificarTermino();
        });
        connect(s, &Sessao::linhaRecebida, this, &Servidor::linhaRecebida);
        connect(s, &Sessao::fragmentoRecebido, this,
                [this](Sessao *sessao, const QByteArray &dados) {
                    m_transferencias->fragmento(*sessao, dados);
                });
        connect(s, &Sessao::encerrada, this, &Servidor::sessaoEncerrada);
        qCInfo(lcServidor).noquote() << "conexão" << s->id() << "de" << s->endereco().toString();
        // Taken beyond the bound (the descriptors keep a reserve for it): the connection
        // without login that came first gives its place.
        if (m_vivas - m_despejadas.size() > m_capacidade)
            despejarSemLoginMaisAntiga();
        conferirCapacidade();
    }
}

void Servidor::conferirCapacidade()
{
    // A connection that cannot be accepted for want of descriptors stays in the listen queue
    // and keeps the socket readable: accepting on would spin. Stop before the limit instead;
    // the waiting connections are taken when others close. While some connection has not
    // logged in, accepting goes on: a newcomer takes the place of the one that waited longest.
    // (Connections closed to make room count until their descriptor is gone.)
    const bool lotado = !m_encerrando && m_vivas - m_despejadas.size() >= m_capacidade &&
                        m_contadasSemLogin.isEmpty();
    // Acts only on a change of state, so pausing, resuming and the warning each happen once per
    // transition.
    if (lotado == m_lotado)
        return;
    m_lotado = lotado;
    if (lotado) {
        m_tcp.pausar();
        // The warning is spaced out; repeats in between are counted and reported with the next
        // one.
        if (int suprimidos = 0; m_avisoDescritores.agora(&suprimidos)) {
            qCWarning(lcServidor).noquote()
                << "com" << m_vivas << "conexões, tudo o que os descritores permitem;"
                << "as novas esperam que outras fechem"
                << (suprimidos
                        ? QStringLiteral("(mais %1 vezes desde o último aviso)").arg(suprimidos)
                        : QString());
        }
    } else if (!m_encerrando) {
        m_tcp.retomar();
        // Connections accepted before the pause are still waiting.
        QTimer::singleShot(0, this, &Servidor::novaConexao);
    }
}

bool Servidor::despejarSemLoginMaisAntiga()
{
    // The login deadlines are in connection order: the first one still without login is the
    // oldest. Logged-in players are never closed to make room.
    while (!m_prazosLogin.isEmpty()) {
        // Entries for sessions that are gone, logged in or already closing are dropped as the loop
        // passes them, so each entry is tried once.
        Sessao *s = m_sessoes.value(m_prazosLogin.dequeue().sessao);
        if (s && !s->identificada() && s->estado() != Sessao::Estado::Encerrada) {
            m_despejadas.insert(s->id());
            // The session stays in m_vivas until it is destroyed; m_despejadas keeps it from
            // counting against capacity meanwhile.
            s->encerrar(QStringLiteral("a conexão sem login mais antiga, fechada para dar lugar"));
            return true;
        }
    }
    return false;
}

bool Servidor::admitir(const QHostAddress &endereco)
{
    const char *motivo = nullptr;
    if (m_encerrando) {
        motivo = "o servidor está terminando";
    } else if (!m_semLogin.admitir(endereco)) {
        motivo = "conexões sem login demais deste endereço";
    } else if (m_sessoes.size() >= m_opcoes.maxConexoes && !despejarSemLoginMaisAntiga()) {
        // The address was already counted by m_semLogin.admitir above, so a refusal here gives
        // that count back.
        m_semLogin.liberar(endereco);
        motivo = "limite de conexões atingido";
    }
    if (!motivo)
        return true;
    if (int suprimidos = 0; m_avisoRecusa.agora(&suprimidos)) {
        qCWarning(lcServidor).noquote()
            << "conexão de" << endereco.toString() << "recusada:" << motivo
            << (suprimidos
                    ? QStringLiteral("(mais %1 recusadas desde o último aviso)").arg(suprimidos)
                    : QString());
    }
    return false;
}

void Servidor::erroAoAceitar(const QString &motivo)
{
    // The listening socket stops accepting after an error it does not take as passing;
    // try again after a moment rather than going deaf for good.
    m_tcp.pausar();
    if (int suprimidos = 0; m_avisoDescritores.agora(&suprimidos)) {
        qCWarning(lcServidor).noquote()
            << "não foi possível aceitar conexões:" << motivo << "; nova tentativa em instantes"
            << (suprimidos ? QStringLiteral("(mais %1 desde o último aviso)").arg(suprimidos)
                           : QString());
    }
    QTimer::singleShot(kPausaAceitar, this, [this]() {
        if (!m_encerrando && !m_lotado)
            m_tcp.retomar();
    });
}

void Servidor::vencerPrazosLogin()
{
    const qint64 agora = m_monotonico.elapsed();
    // Deadlines are in order, so the loop stops at the first one still in the future.
    while (!m_prazosLogin.isEmpty() && m_prazosLogin.head().quando <= agora) {
        Sessao *s = m_sessoes.value(m_prazosLogin.dequeue().sessao);
        // Sessions that are gone, logged in or already closing are skipped.
        if (s && !s->identificada() && s->estado() != Sessao::Estado::Encerrada)
            s->encerrar(QStringLiteral("sem login a tempo"));
    }
    if (!m_prazosLogin.isEmpty())
        m_prazoLogin.start(static_cast<int>(m_prazosLogin.head().quando - agora));
}

void Servidor::liberarSemLogin(const Sessao &sessao)
{
    // remove is true only the first time, so the per-address count is released once even though
    // both identificada and sessaoEncerrada call this.
    if (m_contadasSemLogin.remove(sessao.id()))
        m_semLogin.liberar(sessao.endereco());
}

void Servidor::linhaRecebida(Sessao *sessao, const QString &linha)
{
    // Any result other than Desconhecida means the line was handled.
    if (m_despachante.despachar(*sessao, linha) != Despachante::Resultado::Desconhecida)
        return;
    const QString token = protocolo::tokenDe(linha);
    // Unknown tokens are answered only after login, quoted to at most 32 characters; a line with
    // an empty token gets no answer.
    if (sessao->identificada() && !token.isEmpty())
        sessao->enviar(QStringLiteral("E comando ") + token.left(kTokenCitado));
}

void Servidor::identificada(Sessao &sessao)
{
    // The set of connections without login affects the full state, so capacity is re-checked right
    // after the release.
    liberarSemLogin(sessao);
    conferirCapacidade();
    for (const auto &m : m_modulos)
        m->jogadorEntrou(sessao);
}

void Servidor::sessaoEncerrada(Sessao *sessao)
{
    // Removed at once, so admitir's count and the ping loop ignore it while the object waits for
    // deletion.
    m_sessoes.remove(sessao->id());
    liberarSemLogin(*sessao);
    // Modules are told of the logout only when this session is the one registered online for its
    // account key.
    if (!sessao->chave().isEmpty() && m_jogadores.online(sessao->chave()) == sessao) {
        for (const auto &m : m_modulos)
            m->jogadorSaiu(*sessao);
        m_jogadores.remover(sessao);
    }
    if (m_controle)
        m_controle->guardar(*sessao);
}

void Servidor::manterVivas()
{
    const auto sessoes = m_sessoes.values();
    for (Sessao *s : sessoes) {
        if (!s->identificada())
            continue;
        // One ping is outstanding at a time, numbered from a server-wide counter. With a tolerance
        // of 3, a client that stays silent after "P n" is closed on the third tick that follows.
        if (s->pingPendente < 0) {
            s->pingPendente = m_proximoPing++;
            s->ticksSemResposta = 0;
            s->enviar(QStringLiteral("P ") + QString::number(s->pingPendente));
        } else if (++s->ticksSemResposta >= m_opcoes.toleranciaPing) {
            s->enviar(QStringLiteral("E espera"));
            s->encerrar(QStringLiteral("sinal de vida sem resposta"));
        }
    }
}

void Servidor::encerrar()
{
    // Repeated calls do nothing after the first.
    if (m_encerrando)
        return;
    m_encerrando = true;
    qCInfo(lcServidor) << "terminando";
    // Listening and pinging stop before the clients are told, so no new connection or ping follows
    // "E term".
    m_tcp.fechar();
    m_ping.stop();
    const auto sessoes = m_sessoes.values();
    for (Sessao *s : sessoes) {
        s->enviar(QStringLiteral("E term"));
        s->encerrar(QStringLiteral("o servidor está terminando"));
    }
    // After 3000 ms the live count is forced to zero, so terminado goes out even if a connection
    // never finishes closing.
    QTimer::singleShot(3000, this, [this]() {
        m_vivas = 0;
        verificarTermino();
    });
    // Also checked at once, so a server with no connections finishes without waiting for the
    // timer.
    verificarTermino();
}

void Servidor::verificarTermino()
{
    // m_terminou lets terminado go out only once; the signal is emitted from the event loop, not
    // from inside this call.
    if (m_encerrando && m_vivas <= 0 && !m_terminou) {
        m_terminou = true;
        QTimer::singleShot(0, this, &Servidor::terminado);
    }
}

} // namespace marapa::servidor
