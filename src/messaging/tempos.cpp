/*
 * Duration text formats and the tick logic that paces the lag probe.
 */
#include "messaging/tempos.h"

namespace marapa::mensagens {

// Negative values count as zero. For example, 3725 seconds gives "1h 2m 5s"; minutes and seconds
// are not zero-padded.
QString tempoConectado(qint64 segundos)
{
    if (segundos < 0)
        segundos = 0;
    return QString::number(segundos / 3600) + QStringLiteral("h ") +
           QString::number(segundos % 3600 / 60) + QStringLiteral("m ") +
           QString::number(segundos % 60) + QLatin1Char('s');
}

// For example, 90061 seconds gives "25:01:01".
QString duracao(qint64 segundos)
{
    if (segundos < 0)
        segundos = 0;
    const auto doisDigitos = [](qint64 n) { return QString::number(n).rightJustified(2, u'0'); };
    return doisDigitos(segundos / 3600) + QLatin1Char(':') + doisDigitos(segundos % 3600 / 60) +
           QLatin1Char(':') + doisDigitos(segundos % 60);
}

// From 4, the first tick only raises the counter to 5. The second tick finds 5, requests a send
// unless a probe is pending, and resets the counter to 0.
ContadorSonda::Acao ContadorSonda::tique(bool sondaPendente, bool esperaVazia)
{
    Acao acao;
    if (m_tag != 5) {
        ++m_tag;
        acao.limparEspera = sondaPendente && !esperaVazia;
        return acao;
    }
    acao.enviar = !sondaPendente;
    m_tag = 0;
    return acao;
}

} // namespace marapa::mensagens
