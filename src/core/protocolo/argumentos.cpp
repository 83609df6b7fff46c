#include "core/protocolo/argumentos.h"

namespace marapa::protocolo {

Argumentos::Argumentos(const QString &linha)
{
    const qsizetype primeiroEspaco = linha.indexOf(QLatin1Char(' '));
    qsizetype inicio = primeiroEspaco < 0 ? 0 : primeiroEspaco + 1;
    while (inicio < linha.size()) {
        if (linha[inicio] == QLatin1Char(':')) {
            m_lista.append(linha.mid(inicio + 1));
            break;
        }
        qsizetype fim = linha.indexOf(QLatin1Char(' '), inicio);
        if (fim < 0)
            fim = linha.size();
        m_lista.append(linha.mid(inicio, fim - inicio));
        inicio = fim + 1;
    }
}

QString Argumentos::operator[](int n) const
{
    return (n >= 1 && n <= m_lista.size()) ? m_lista[n - 1] : QString();
}

QString tokenDe(const QString &linha)
{
    const qsizetype espaco = linha.indexOf(QLatin1Char(' '));
    return espaco < 0 ? linha : linha.left(espaco);
}

} // namespace marapa::protocolo
