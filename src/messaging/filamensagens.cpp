/*
 * Holds unread private messages in arrival order, refusing those from ignored senders and those
 * beyond the capacity, and formats arrival times and line breaks for display.
 */
#include "messaging/filamensagens.h"

namespace marapa::mensagens {

FilaMensagens::Chegada FilaMensagens::chegar(const QString &remetente, const QString &texto,
                                             const QDateTime &agora)
{
    // With no predicate set nobody is ignored; since this check comes before the capacity check,
    // an ignored sender reports Ignorada even when the queue is full.
    if (m_ignorado && m_ignorado(remetente))
        return Chegada::Ignorada;
    if (m_fila.size() >= kMaximo)
        return Chegada::Cheia;
    m_fila.append({remetente, texto, formatarQuando(agora)});
    return Chegada::Enfileirada;
}

std::optional<MensagemRecebida> FilaMensagens::proxima()
{
    if (m_fila.isEmpty())
        return std::nullopt;
    return m_fila.takeFirst();
}

QString FilaMensagens::formatarQuando(const QDateTime &momento)
{
    return momento.toString(QStringLiteral("hh:mm:ss     dd/MM/yyyy"));
}

QString FilaMensagens::comQuebras(const QString &texto)
{
    QString resultado;
    // Example: "a\rb" becomes "a\r\nb", one extra character per carriage return.
    resultado.reserve(texto.size() + texto.count(QLatin1Char('\r')));
    for (const QChar c : texto) {
        resultado += c;
        if (c == QLatin1Char('\r'))
            resultado += QLatin1Char('\n');
    }
    return resultado;
}

} // namespace marapa::mensagens
