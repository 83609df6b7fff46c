/*
 * Converts between qint64 and the protocol's number text: Str() writes numbers and Val() reads
 * them leniently.
 */
#include "core/protocolo/numeros.h"

#include <limits>

namespace marapa::protocolo {

QString Str(qint64 numero)
{
    return numero < 0 ? QString::number(numero) : QLatin1Char(' ') + QString::number(numero);
}

qint64 Val(QStringView texto)
{
    qsizetype i = 0;
    while (i < texto.size() && (texto[i] == QLatin1Char(' ') || texto[i] == QLatin1Char('\t')))
        ++i;
    bool negativo = false;
    if (i < texto.size() && (texto[i] == QLatin1Char('-') || texto[i] == QLatin1Char('+'))) {
        negativo = texto[i] == QLatin1Char('-');
        ++i;
    }
    qint64 valor = 0;
    // Digits stop counting once valor reaches this bound, so valor * 10 + 9 never overflows. A
    // longer run of digits keeps the value it had reached: twenty nines read as eighteen nines.
    constexpr qint64 kLimite = std::numeric_limits<qint64>::max() / 10 - 9;
    for (; i < texto.size(); ++i) {
        const char16_t c = texto[i].unicode();
        if (c < u'0' || c > u'9')
            break;
        if (valor < kLimite)
            valor = valor * 10 + (c - u'0');
    }
    return negativo ? -valor : valor;
}

} // namespace marapa::protocolo
