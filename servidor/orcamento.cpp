/*
 * Rate-limits each connection's lines with token buckets. Taxa::ler parses "RATE[:BURST]" texts.
 * Each Balde refills lazily from the time passed on each call. Orcamento charges every counted
 * line to one bucket, and lines repeated to others also to a tighter one. It also remembers when
 * the current streak over budget began, so excedeu can tell a flood from a burst.
 */
#include "orcamento.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace marapa::servidor {

std::optional<Taxa> Taxa::ler(const QString &texto)
{
    const QStringList partes = texto.split(QLatin1Char(':'));
    // Only one ':' is allowed; "1:2:3" is refused.
    if (partes.size() > 2)
        return std::nullopt;
    bool ok = false;
    Taxa t;
    t.porSegundo = partes[0].toDouble(&ok);
    // The negated comparison also refuses NaN, which fails every comparison.
    if (!ok || !(t.porSegundo > 0) || t.porSegundo > 1e6)
        return std::nullopt;
    // The default burst is the rate rounded up, with a minimum of one. For example "2.5" gives a
    // burst of 3 and "0.2" gives 1.
    t.rajada = std::max(1, static_cast<int>(std::ceil(t.porSegundo)));
    if (partes.size() == 2) {
        t.rajada = partes[1].toInt(&ok);
        if (!ok || t.rajada < 1 || t.rajada > 1000000)
            return std::nullopt;
    }
    return t;
}

Balde::Balde(Taxa taxa) : m_taxa(taxa), m_fichas(taxa.rajada) {}

qint64 Balde::espera(qint64 agora)
{
    // The first call only records the time, and the bucket starts full. A time earlier than the
    // last one adds nothing. Refill is capped at the burst: at 30 a second, 100 ms adds 3 tokens.
    if (m_ultimo >= 0 && agora > m_ultimo) {
        m_fichas = std::min<double>(m_taxa.rajada,
                                    m_fichas + (agora - m_ultimo) * m_taxa.porSegundo / 1000.0);
    }
    m_ultimo = std::max(m_ultimo, agora);
    if (m_fichas >= 1)
        return 0;
    // The wait is the time the missing part of a token takes, rounded up and at least 1 ms. For
    // example 0.4 tokens at 4 a second gives 0.6 × 250 = 150 ms.
    return std::max<qint64>(
        1, static_cast<qint64>(std::ceil((1 - m_fichas) * 1000.0 / m_taxa.porSegundo)));
}

Orcamento::Orcamento() : Orcamento(Regras{}) {}

Orcamento::Orcamento(const Regras &regras)
    : m_regras(regras), m_linhas(regras.linhas), m_difusao(regras.difusao)
{
}

Orcamento::Tipo Orcamento::tipoDe(const QString &token, bool baixando)
{
    static const QStringList difusao{
        QStringLiteral("C"), QStringLiteral("s"),  QStringLiteral("M"),  QStringLiteral("m"),
        QStringLiteral("A"), QStringLiteral("xC"), QStringLiteral("dC"), QStringLiteral("e+"),
    };
    if (baixando && token == QLatin1String("aR"))
        return Tipo::Livre;
    return difusao.contains(token) ? Tipo::Difusao : Tipo::Comum;
}

qint64 Orcamento::espera(Tipo tipo, qint64 agora, bool retida)
{
    if (tipo == Tipo::Livre)
        return 0;
    // Both buckets are checked before either is charged, so a refused broadcast line spends no
    // token from either.
    qint64 falta = m_linhas.espera(agora);
    if (tipo == Tipo::Difusao)
        falta = std::max(falta, m_difusao.espera(agora));
    if (falta > 0) {
        // Only the first refusal sets the start, so the streak is measured from its beginning.
        if (m_excessoDesde < 0)
            m_excessoDesde = agora;
        return falta;
    }
    m_linhas.gastar();
    if (tipo == Tipo::Difusao)
        m_difusao.gastar();
    // A held line that finally passes keeps the streak open. Only a line passing at its first try
    // clears it.
    if (!retida)
        m_excessoDesde = -1;
    return 0;
}

bool Orcamento::excedeu(qint64 agora) const
{
    // The check is strictly greater: with 10000 ms the flood shows at 10001 ms.
    return m_excessoDesde >= 0 && agora - m_excessoDesde > m_regras.toleranciaMs;
}

} // namespace marapa::servidor
