/*
 * Runs each address's password checks one at a time through a per-address queue and holds back the
 * answers to failures. pedir queues work, proximo starts it and hands it a completion callback,
 * and concluido counts the outcome, works out the hold with reter and schedules the next start.
 * liberarRetida lets a held answer out and restarts the queue. Failure counts live in two tables,
 * one by address and one by account; each is forgotten after esquecerAposMs and pruned past
 * kMaxRegistros entries. All times come from the injected clock.
 */
#include "freiologin.h"

#include <QTimer>
#include <algorithm>
#include <memory>
#include <vector>

namespace marapa::servidor {
namespace {

/// Records kept per table before the old ones are let go.
constexpr int kMaxRegistros = 10000;

} // namespace

FreioLogin::FreioLogin(Regras regras, std::function<qint64()> relogio, QObject *parent)
    : QObject(parent), m_regras(regras), m_relogio(std::move(relogio))
{
}

QString FreioLogin::chaveEndereco(const QHostAddress &endereco)
{
    bool ipv4 = false;
    const quint32 v4 = endereco.toIPv4Address(&ipv4);
    return ipv4 ? QHostAddress(v4).toString() : endereco.toString();
}

void FreioLogin::pedir(const QHostAddress &endereco, const QString &chave, Trabalho trabalho)
{
    const QString e = chaveEndereco(endereco);
    Fila &fila = m_filas[e];
    fila.pedidos.push_back(Pedido{chave, std::move(trabalho)});
    proximo(e);
}

void FreioLogin::proximo(const QString &endereco)
{
    const auto it = m_filas.find(endereco);
    // Nothing starts while a check runs or while retidasPorEndereco answers are held;
    // liberarRetida and the deferred call in concluido come back here. An idle queue with nothing
    // held is dropped, so the table does not keep every address.
    if (it == m_filas.end() || it->ocupada || it->retidas >= m_regras.retidasPorEndereco)
        return;
    if (it->pedidos.empty()) {
        if (it->retidas == 0)
            m_filas.erase(it);
        return;
    }
    it->ocupada = true;
    Pedido pedido = std::move(it->pedidos.front());
    it->pedidos.pop_front();
    // The shared flag turns a second call of the completion into a no-op, so one check is never
    // counted or answered twice.
    auto feito = std::make_shared<bool>(false);
    pedido.trabalho([this, endereco, chave = pedido.chave, feito](Resultado r,
                                                                  std::function<void()> responder) {
        if (*feito)
            return;
        *feito = true;
        concluido(endereco, chave, r, std::move(responder));
    });
}

void FreioLogin::registrar(const QHostAddress &endereco, const QString &chave, Resultado resultado)
{
    contarResultado(chaveEndereco(endereco), chave, resultado);
}

void FreioLogin::concluido(const QString &endereco, const QString &chave, Resultado resultado,
                           std::function<void()> responder)
{
    contarResultado(endereco, chave, resultado);
    // The outcome is counted before reter runs, so the delay already includes this failure.
    const qint64 espera = reter(endereco, chave, resultado);
    m_filas[endereco].ocupada = false;
    if (espera > 0) {
        ++m_filas[endereco].retidas;
        QTimer::singleShot(espera, this, [this, endereco, responder = std::move(responder)]() {
            liberarRetida(endereco);
            responder();
        });
    } else {
        responder();
    }
    // The next request starts in a later turn: a request that completes at once must not
    // recurse through a long queue.
    QTimer::singleShot(0, this, [this, endereco]() { proximo(endereco); });
}

qint64 FreioLogin::reter(const QString &endereco, const QString &chave, Resultado resultado)
{
    if (resultado != Resultado::Falha && resultado != Resultado::FalhaEndereco)
        return 0;
    // Behind the answers already held for the address, so that answers held at once on many
    // connections come out no faster than one connection's would.
    const qint64 agora = m_relogio();
    Fila &fila = m_filas[endereco];
    // Example with defaults: a fourth failure at time 0 gets 1000 ms and releases at 1000. A fifth
    // at 100 costs 2000 and queues behind it, releasing at 3000, so it waits 2900.
    fila.liberacao = std::max(agora, fila.liberacao) + atrasoDe(endereco, chave);
    return fila.liberacao - agora;
}

void FreioLogin::liberarRetida(const QString &endereco)
{
    const auto it = m_filas.find(endereco);
    if (it == m_filas.end())
        return;
    --it->retidas;
    proximo(endereco);
}

void FreioLogin::contarResultado(const QString &endereco, const QString &chave, Resultado resultado)
{
    switch (resultado) {
    case Resultado::Acerto:
        // A right password clears the account's count only; the address's failures stay.
        m_porConta.remove(chave);
        break;
    case Resultado::Falha:
        contar(m_porEndereco, endereco);
        // A failure with no account key counts for the address alone.
        if (!chave.isEmpty())
            contar(m_porConta, chave);
        break;
    case Resultado::FalhaEndereco:
        contar(m_porEndereco, endereco);
        break;
    case Resultado::Nenhum:
        break;
    }
}

qint64 FreioLogin::atraso(const QHostAddress &endereco, const QString &chave) const
{
    return atrasoDe(chaveEndereco(endereco), chave);
}

qint64 FreioLogin::atrasoDe(const QString &endereco, const QString &chave) const
{
    const int doEndereco = falhas(m_porEndereco, endereco);
    // The account's count weighs only once the address itself has recent failures, and the larger
    // delay wins.
    return std::max(atrasoPara(doEndereco),
                    doEndereco > 0 ? atrasoPara(falhas(m_porConta, chave)) : 0);
}

int FreioLogin::falhas(const QHash<QString, Falhas> &tabela, const QString &chave) const
{
    const auto it = tabela.constFind(chave);
    // Stale counts read as zero but stay in the table until contar or podar replaces them.
    if (it == tabela.cend() || m_relogio() - it->ultima > m_regras.esquecerAposMs)
        return 0;
    return it->quantidade;
}

qint64 FreioLogin::atrasoPara(int falhas) const
{
    if (m_regras.atrasoBaseMs <= 0 || falhas <= m_regras.falhasLivres)
        return 0;
    // Example with defaults: 4 failures give 1000 ms, 5 give 2000 and 9 give 32000. 10 would give
    // 64000 and are capped at 60000. Capping the shift at 30 keeps it from overflowing.
    const int dobras = std::min(falhas - m_regras.falhasLivres - 1, 30);
    return std::min<qint64>(m_regras.atrasoMaximoMs, qint64(m_regras.atrasoBaseMs) << dobras);
}

void FreioLogin::contar(QHash<QString, Falhas> &tabela, const QString &chave)
{
    const qint64 agora = m_relogio();
    Falhas &f = tabela[chave];
    if (agora - f.ultima > m_regras.esquecerAposMs)
        f.quantidade = 0;
    ++f.quantidade;
    f.ultima = agora;
    if (tabela.size() > kMaxRegistros)
        podar(tabela);
}

void FreioLogin::podar(QHash<QString, Falhas> &tabela)
{
    const qint64 agora = m_relogio();
    for (auto it = tabela.begin(); it != tabela.end();)
        it = agora - it->ultima > m_regras.esquecerAposMs ? tabela.erase(it) : std::next(it);
    if (tabela.size() <= kMaxRegistros)
        return;
    // Still full of recent records: keep the newer half.
    std::vector<qint64> tempos;
    tempos.reserve(static_cast<size_t>(tabela.size()));
    for (const Falhas &f : std::as_const(tabela))
        tempos.push_back(f.ultima);
    const auto meio = tempos.begin() + static_cast<std::ptrdiff_t>(tempos.size() / 2);
    std::nth_element(tempos.begin(), meio, tempos.end());
    // Entries whose time equals the median are kept, so ties can leave more than half.
    const qint64 corte = *meio;
    for (auto it = tabela.begin(); it != tabela.end();)
        it = it->ultima < corte ? tabela.erase(it) : std::next(it);
}

} // namespace marapa::servidor
