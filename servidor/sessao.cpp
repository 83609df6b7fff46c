#include "sessao.h"

#include "conexaotcp.h"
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
/// Bytes taken from the socket at a time, and blocks at most in one event-loop turn; the
/// framer bounds each unit to 4096 bytes.
constexpr qint64 kBlocoLeitura = 16 * 1024;
constexpr int kBlocosPorVez = 4;
/// Bytes received and not handled yet beyond which nothing more is read for now.
constexpr qsizetype kLimiteEntrada = 64 * 1024;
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

Sessao::Sessao(qintptr descritor, quint64 id, QObject *parent)
    : QObject(parent), m_conexao(new ConexaoTcp(descritor, this)), m_id(id)
{
    m_endereco = m_conexao->endereco();
    conectadaHa.start();
    connect(m_conexao, &ConexaoTcp::legivel, this, &Sessao::processar);
    connect(m_conexao, &ConexaoTcp::fechada, this,
            [this]() { encerrar(QStringLiteral("conexão fechada")); });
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
    if (m_estado == Estado::Encerrada || !m_conexao->aberta())
        return;
    if (m_conexao->pendentes() > kLimiteSaida) {
        // A client that does not read must not make the server hold its lines without
        // bound. The close is deferred: senders may be walking a room's members.
        m_estado = Estado::Encerrada;
        QTimer::singleShot(0, this, [this]() {
            m_avisouEncerramento = false;
            encerrar(QStringLiteral("não lê (fila de saída cheia)"));
            m_conexao->abortar();
        });
        return;
    }
    m_conexao->escrever(bytes);
}

void Sessao::enviarDispensavel(const QByteArray &bytes)
{
    if (m_conexao->pendentes() > kLimiteDispensavel)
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
    if (m_processando || m_estado == Estado::Encerrada)
        return;
    m_processando = true;
    // Take what arrived, a few blocks a turn (a client that sends without pause must not hold
    // the others up) and only up to a bound while lines wait: a client held back fills its
    // socket buffer and TCP slows it down.
    for (int blocos = 0; blocos < kBlocosPorVez && m_enquadrador.pendentes() < kLimiteEntrada;
         ++blocos) {
        QByteArray bytes;
        if (m_conexao->ler(bytes, kBlocoLeitura) == 0)
            break;
        m_enquadrador.adicionar(bytes);
    }
    while (!m_pausada && !m_esperandoOrcamento && m_estado != Estado::Encerrada) {
        if (m_retida) {
            const QString linha = *std::exchange(m_retida, std::nullopt);
            if (!entregar(linha, true))
                break;
            continue;
        }
        if (!m_enquadrador.temCompleto())
            break;
        const protocolo::Quadro q = m_enquadrador.proximo();
        switch (q.tipo) {
        case protocolo::Quadro::Tipo::Linha: {
            QString linha = protocolo::decodificar(q.dados);
            if (linha.endsWith(QLatin1Char('\r')))
                linha.chop(1);
            entregar(linha, false);
            break;
        }
        case protocolo::Quadro::Tipo::Fragmento:
            Q_EMIT fragmentoRecebido(this, q.dados);
            break;
        case protocolo::Quadro::Tipo::LinhaDescartada:
        case protocolo::Quadro::Tipo::FragmentoDescartado:
            encerrar(QStringLiteral("linha ou bloco maior que 4096 bytes"));
            break;
        case protocolo::Quadro::Tipo::Nenhum:
            break;
        }
    }
    // The lines that came before the end are handled first, unless the session is waiting.
    if (m_estado != Estado::Encerrada && m_conexao->fimDaLeitura() &&
        (m_pausada || m_esperandoOrcamento || !m_enquadrador.temCompleto())) {
        encerrar(m_conexao->falhou() ? QStringLiteral("erro no soquete")
                                     : QStringLiteral("conexão fechada pelo cliente"));
    }
    m_conexao->setLeituraAtiva(m_estado != Estado::Encerrada &&
                               m_enquadrador.pendentes() < kLimiteEntrada);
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
        encerrar(QStringLiteral("inundação (acima do orçamento de linhas por tempo demais)"));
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
    qCInfo(lcServidor).noquote() << "conexão" << m_id
                                 << (m_apelido.isEmpty() ? QString() : m_apelido)
                                 << "fechada:" << motivo;
    Q_EMIT encerrada(this);
    if (!m_conexao->aberta()) {
        deleteLater();
        return;
    }
    connect(m_conexao, &ConexaoTcp::fechada, this, &QObject::deleteLater);
    QTimer::singleShot(5000, m_conexao, &ConexaoTcp::abortar);
    m_conexao->fechar();
}

} // namespace marapa::servidor
