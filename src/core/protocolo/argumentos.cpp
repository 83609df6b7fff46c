#include "core/protocolo/argumentos.h"

namespace marapa::protocolo {

void Argumentos::dividir(const QString &linha)
{
    m_linha = linha;
    m_trechos.clear();
    const QChar *texto = linha.constData();
    const qsizetype tamanho = linha.size();
    const qsizetype primeiroEspaco = linha.indexOf(QLatin1Char(' '));
    qsizetype inicio = primeiroEspaco < 0 ? 0 : primeiroEspaco + 1;
    while (inicio < tamanho) {
        if (texto[inicio] == QLatin1Char(':')) {
            m_trechos.append({inicio + 1, tamanho - inicio - 1});
            break;
        }
        qsizetype fim = linha.indexOf(QLatin1Char(' '), inicio);
        if (fim < 0)
            fim = tamanho;
        m_trechos.append({inicio, fim - inicio});
        inicio = fim + 1;
    }
}

QString Argumentos::operator[](int n) const
{
    if (n < 1 || n > m_trechos.size())
        return {};
    const Trecho &t = m_trechos[n - 1];
    return m_linha.mid(t.inicio, t.tamanho);
}

QStringList Argumentos::lista() const
{
    QStringList todos;
    todos.reserve(m_trechos.size());
    for (int n = 1; n <= quantidade(); ++n)
        todos.append((*this)[n]);
    return todos;
}

QString tokenDe(const QString &linha)
{
    const qsizetype espaco = linha.indexOf(QLatin1Char(' '));
    return espaco < 0 ? linha : linha.left(espaco);
}

} // namespace marapa::protocolo
