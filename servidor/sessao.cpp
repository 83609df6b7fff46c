#include "sessao.h"

#include "core/protocolo/argumentos.h"
#include "core/protocolo/codificacao.h"
#include "registro.h"
#include "transferencias.h"

#include <QTimer>
#include <utility>

namespace marapa::servidor {
namespace {

/// Bytes that may wait to be written to one client before it is dropped as not reading.
constexpr qint64 kLimiteSaida = 4 * 1024 * 1024;
/// Bytes waiting beyond which what others cause is skipped for this client.
constexpr qint64 kLimiteDispensavel = 256 * 1024;
/// Bytes taken from the socket at a time; the framer bounds each unit to 4096 bytes.
constexpr qint64 kBlocoLeitura = 16 * 1024;
/// Lines kept for the test control.
constexpr int kRecebidasGuardadas = 2000;

/// The recorded form of a line: passwords are never kept.
QString semSenha(const QString &linha)
{
    const QString token = protocolo::tokenDe(linha);
    if (token == QLatin1String("$")) {
        const qsizetype dois = linha.indexOf(QLatin1String(" :"));
        return dois < 0 ? linha : linha.left(dois + 2) + QLatin1Char('*');
    }
    if (token == QLatin1String("!"))
        return QStringLiteral("! *");
    return linha;
}

} // namespace

Sessao::Sessao(QTcpSocket *socket, quint64 id, QObject *parent)
    : QObject(parent), m_socket(socket), m_id(id)
{
    socket->setParent(this);
    socket->setReadBufferSize(64 * 1024);
    m_endereco = socket->peerAddress();
    conectadaHa.start();
    connect(socket, &QTcpSocket::readyRead, this, &Sessao::ler);
    connect(socket, &QTcpSocket::disconnected, this,
            [this]() { encerrar(QStringLiteral("connection closed by the peer")); });
    connect(socket, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError) {
        if (m_socket && m_socket->state() != QAbstractSocket::ConnectedState)
            encerrar(QStringLiteral("socket error"));
    });
}

Sessao::~Sessao() = default;

void Sessao::identificar(const QString &apelido, const QString &chave)
{
    m_apelido = apelido;
    m_chave = chave;
}

void Sessao::enviar(const QString &linha)
{
    QByteArray bytes = protocolo::codificar(linha);
    bytes.append('\n');
    enviarBytes(bytes);
}

void Sessao::enviarBytes(const QByteArray &bytes)
{
    if (m_estado == Estado::Encerrada || !m_socket)
        return;
    if (m_socket->bytesToWrite() > kLimiteSaida) {
        // A client that does not read must not make the server hold its lines without
        // bound. The close is deferred: senders may be walking a room's members.
        m_estado = Estado::Encerrada;
        QTimer::singleShot(0, this, [this]() {
            m_avisouEncerramento = false;
            encerrar(QStringLiteral("not reading (output buffer full)"));
            if (m_socket)
                m_socket->abort();
        });
        return;
    }
    m_socket->write(bytes);
}

void Sessao::enviarDispensavel(const QByteArray &bytes)
{
    if (m_socket && m_socket->bytesToWrite() > kLimiteDispensavel)
        return;
    enviarBytes(bytes);
}

void Sessao::pausar()
{
    m_pausada = true;
}

void Sessao::retomar()
{
    m_pausada = false;
    QTimer::singleShot(0, this, &Sessao::processar);
}

void Sessao::ler()
{
    processar();
}

void Sessao::gravar(const QString &linha)
{
    if (!m_gravar)
        return;
    m_recebidas.append(semSenha(linha));
    if (m_recebidas.size() > kRecebidasGuardadas)
        m_recebidas.removeFirst();
}

void Sessao::processar()
{
    if (m_processando)
        return;
    m_processando = true;
    while (!m_pausada && !m_esperandoOrcamento && m_estado != Estado::Encerrada && m_socket) {
        if (m_retida) {
            const QString linha = *std::exchange(m_retida, std::nullopt);
            if (!entregar(linha, true))
                break;
            continue;
        }
        if (!m_enquadrador.temCompleto()) {
            if (m_socket->bytesAvailable() <= 0)
                break;
            m_enquadrador.adicionar(m_socket->read(kBlocoLeitura));
            continue;
        }
        const protocolo::Quadro q = m_enquadrador.proximo();
        switch (q.tipo) {
        case protocolo::Quadro::Tipo::Linha: {
            QString linha = protocolo::decodificar(q.dados);
            if (linha.endsWith(QLatin1Char('\r')))
                linha.chop(1);
            if (!entregar(linha, false)) {
                m_processando = false;
                return;
            }
            break;
        }
        case protocolo::Quadro::Tipo::Fragmento:
            Q_EMIT fragmentoRecebido(this, q.dados);
            break;
        case protocolo::Quadro::Tipo::LinhaDescartada:
        case protocolo::Quadro::Tipo::FragmentoDescartado:
            encerrar(QStringLiteral("line or chunk longer than 4096 bytes"));
            break;
        case protocolo::Quadro::Tipo::Nenhum:
            break;
        }
    }
    m_processando = false;
}

bool Sessao::entregar(const QString &linha, bool retida)
{
    const bool baixando = transferencia && transferencia->tipo == Transferencia::Tipo::Download;
    const qint64 agora = conectadaHa.elapsed();
    const qint64 espera =
        m_orcamento.espera(Orcamento::tipoDe(protocolo::tokenDe(linha), baixando), agora, retida);
    if (espera == 0) {
        gravar(linha);
        Q_EMIT linhaRecebida(this, linha);
        return true;
    }
    if (m_orcamento.excedeu(agora)) {
        enviar(QStringLiteral("E excesso"));
        encerrar(QStringLiteral("flooding (over its line budget for too long)"));
        return false;
    }
    // Nothing more is read meanwhile: the socket buffer fills and TCP slows the sender down.
    m_retida = linha;
    m_esperandoOrcamento = true;
    QTimer::singleShot(espera, this, [this]() {
        m_esperandoOrcamento = false;
        processar();
    });
    return false;
}

void Sessao::encerrar(const QString &motivo)
{
    if (m_avisouEncerramento)
        return;
    m_avisouEncerramento = true;
    m_estado = Estado::Encerrada;
    qCInfo(lcServidor).noquote() << "connection" << m_id
                                 << (m_apelido.isEmpty() ? QString() : m_apelido)
                                 << "closed:" << motivo;
    Q_EMIT encerrada(this);
    if (!m_socket || m_socket->state() == QAbstractSocket::UnconnectedState) {
        deleteLater();
        return;
    }
    connect(m_socket, &QTcpSocket::disconnected, this, &QObject::deleteLater);
    QTimer::singleShot(5000, this, [this]() {
        if (m_socket)
            m_socket->abort();
    });
    m_socket->disconnectFromHost();
}

} // namespace marapa::servidor
