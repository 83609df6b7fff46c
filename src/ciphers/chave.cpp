/*
 * Byte reorderings and a key update: Embaralhar and Desembaralhar move bytes by one position map
 * in opposite directions, and EvoluirChave rebuilds each key byte with exact integer rounding.
 */
#include "ciphers/chave.h"

namespace marapa::cifras {

namespace {

// 0-based source index of 0-based output position i for a string of length n.
int Origem(int i, int n)
{
    const int posicao = i + 1;
    // Odd output positions count back from the end, even ones forward from the start: for n = 5, i
    // = 0 gives 4, i = 1 gives 0 and i = 2 gives 3.
    return (posicao % 2 == 1) ? n - posicao / 2 - 1 : posicao / 2 - 1;
}

// round(inteiro + k / j) with halves to even, exactly, for non-negative values.
qint64 ArredondarPar(qint64 inteiro, qint64 k, qint64 j)
{
    const qint64 numerador = inteiro * j + k;
    qint64 quociente = numerador / j;
    const qint64 resto2 = 2 * (numerador % j);
    // Rounds up past half, or at exactly half when the quotient is odd: 10 + 3/2 gives 23/2,
    // quotient 11 odd, so 12; 9 + 3/2 gives quotient 10, which stays.
    if (resto2 > j || (resto2 == j && quociente % 2 == 1))
        ++quociente;
    return quociente;
}

} // namespace

QByteArray Embaralhar(QByteArray s, int vezes)
{
    const int n = s.size();
    QByteArray saida(n, Qt::Uninitialized);
    for (int v = 0; v < vezes; ++v) {
        for (int i = 0; i < n; ++i)
            saida[i] = s[Origem(i, n)];
        // The swap makes each pass read the previous pass's result; a vezes of 0 or less returns s
        // unchanged.
        s.swap(saida);
    }
    return s;
}

QByteArray Desembaralhar(QByteArray s, int vezes)
{
    const int n = s.size();
    QByteArray saida(n, Qt::Uninitialized);
    for (int v = 0; v < vezes; ++v) {
        for (int i = 0; i < n; ++i)
            saida[Origem(i, n)] = s[i];
        s.swap(saida);
    }
    return s;
}

QByteArray EvoluirChave(const QByteArray &chave)
{
    const qint64 k = chave.size();
    qint64 soma = 0;
    for (const char c : chave)
        soma += static_cast<quint8>(c);
    QByteArray saida(chave.size(), Qt::Uninitialized);
    for (qint64 j = 1; j <= k; ++j) {
        const qint64 codigo = static_cast<quint8>(chave[j - 1]);
        saida[j - 1] = static_cast<char>(ArredondarPar(codigo + soma, k, j) % 256);
    }
    return saida;
}

} // namespace marapa::cifras
