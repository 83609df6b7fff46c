/*
 * Runs the test control port. novaConexao accepts pending sockets, drops any that are not
 * loopback, and gives each one its own framer. ler feeds the received bytes into that framer and
 * executes each complete line frame. executar answers the built-in requests first and then the
 * commands that modules registered. guardar keeps a bounded map from player key to the lines that
 * player's last closed connection had received.
 */
#include "controle.h"

#include "core/protocolo/argumentos.h"
#include "core/protocolo/codificacao.h"
#include "jogadores.h"
#include "nomes.h"
#include "registro.h"
#include "sessao.h"

#include <QTcpSocket>

namespace marapa::servidor {
namespace {

// Upper bound on the number of players whose closed-connection lines are kept.
constexpr int kGuardadasMax = 200;

void responder(QTcpSocket *socket, const QString &linha)
{
    // Each answer is one encoded line ending in a newline, matching how requests are framed.
    socket->write(protocolo::codificar(linha) + '\n');
}

} // namespace

Controle::Controle(const Jogadores &jogadores, QObject *parent)
    : QObject(parent), m_jogadores(jogadores)
{
    connect(&m_servidor, &QTcpServer::newConnection, this, &Controle::novaConexao);
}

bool Controle::ouvir(quint16 porta)
{
    return m_servidor.listen(QHostAddress::LocalHost, porta);
}

void Controle::guardar(const Sessao &sessao)
{
    // Connections that never logged in have no key and are not kept.
    if (sessao.chave().isEmpty())
        return;
    // When the map is full and the key is new, the first entry in hash order is evicted; that is
    // not necessarily the oldest. A known key is simply overwritten.
    if (m_guardadas.size() >= kGuardadasMax && !m_guardadas.contains(sessao.chave()))
        m_guardadas.erase(m_guardadas.begin());
    m_guardadas.insert(sessao.chave(), sessao.recebidas());
}

void Controle::registrar(const QString &token, Comando comando)
{
    m_comandos.insert(token, std::move(comando));
}

void Controle::novaConexao()
{
    while (QTcpSocket *socket = m_servidor.nextPendingConnection()) {
        // Checked again per connection, on top of listening on the loopback address.
        if (!socket->peerAddress().isLoopback()) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        m_enquadradores.insert(socket, {});
        connect(socket, &QTcpSocket::readyRead, this, [this, socket]() { ler(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket]() {
            // Dropping the framer makes any late ler call for this socket return early.
            m_enquadradores.remove(socket);
            socket->deleteLater();
        });
    }
}

void Controle::ler(QTcpSocket *socket)
{
    auto it = m_enquadradores.find(socket);
    if (it == m_enquadradores.end())
        return;
    it->adicionar(socket->readAll());
    // One read can hold several lines; drain every complete frame.
    while (it->temCompleto()) {
        const protocolo::Quadro q = it->proximo();
        // Non-line frames get "erro comando", and an empty result (Nenhum) is ignored.
        if (q.tipo == protocolo::Quadro::Tipo::Linha)
            executar(socket, protocolo::decodificar(q.dados));
        else if (q.tipo != protocolo::Quadro::Tipo::Nenhum)
            responder(socket, QStringLiteral("erro comando"));
    }
}

void Controle::executar(QTcpSocket *socket, const QString &linha)
{
    const QString token = protocolo::tokenDe(linha);
    const protocolo::Argumentos a(linha);
    if (token == QLatin1String("injetar") && a.quantidade() == 2) {
        Sessao *s = m_jogadores.online(chaveDe(a[1]));
        if (s)
            s->enviar(a[2]);
        responder(socket, s ? QStringLiteral("ok") : QStringLiteral("erro offline"));
    } else if (token == QLatin1String("difundir") && a.quantidade() == 1 &&
               linha.contains(QLatin1Char(' '))) {
        m_jogadores.difundir(a[1]);
        responder(socket, QStringLiteral("ok ") + QString::number(m_jogadores.quantidade()));
    } else if (token == QLatin1String("recebidas") && a.quantidade() == 1 &&
               linha.contains(QLatin1Char(' '))) {
        const QString chave = chaveDe(a[1]);
        const Sessao *s = m_jogadores.online(chave);
        // A live session is preferred over the stored lines; only when neither exists is the
        // player reported offline.
        if (!s && !m_guardadas.contains(chave)) {
            responder(socket, QStringLiteral("erro offline"));
            return;
        }
        for (const QString &l : s ? s->recebidas() : m_guardadas.value(chave))
            responder(socket, QStringLiteral("> ") + l);
        responder(socket, QStringLiteral("fim"));
    } else if (linha == QLatin1String("conectados")) {
        for (const Sessao *s : m_jogadores.todos())
            responder(socket, QStringLiteral("* ") + s->apelido());
        responder(socket, QStringLiteral("fim"));
    } else if (const auto c = m_comandos.constFind(token); c != m_comandos.cend()) {
        for (const QString &l : (*c)(a))
            responder(socket, l);
    } else {
        responder(socket, QStringLiteral("erro comando"));
    }
}

} // namespace marapa::servidor
