/*
 * Converts between a board square's index and its other names: column and row, chess protocol
 * codes, draughts display numbers and text names. Every factory checks its input and ends in
 * deIndice, which accepts only sizes 8 and 10 and in-range indexes. Any bad input therefore yields
 * the default, invalid Casa.
 */
#include "boardgames/regras/casa.h"

namespace marapa::regras {

Casa Casa::deIndice(int indice, int tamanho)
{
    if ((tamanho != 8 && tamanho != 10) || indice < 0 || indice >= tamanho * tamanho)
        return {};
    return Casa(indice, tamanho);
}

Casa Casa::dePosicao(int coluna, int linha, int tamanho)
{
    if (coluna < 1 || linha < 1 || coluna > tamanho || linha > tamanho)
        return {};
    // Example: (5, 4) on 8x8 gives 4 + 3 * 8 = 27.
    return deIndice(coluna - 1 + (linha - 1) * tamanho, tamanho);
}

Casa Casa::deCodigoXadrez(int codigo)
{
    return deIndice(indiceDeCodigo(codigo), 8);
}

Casa Casa::deNumeroDamas(int numero)
{
    if (numero < 1 || numero > 50)
        return {};
    // Numbers run from the top row (row 10) down, five dark squares per row.
    const int linha = 10 - (numero - 1) / 5;
    const int k = (numero - 1) % 5; // 0..4 from the left
    // Row 10 (even) has dark squares on even columns, odd rows on odd columns.
    const int coluna = 2 * k + (linha % 2 == 0 ? 2 : 1);
    return dePosicao(coluna, linha, 10);
}

Casa Casa::deNome(QStringView nome, int tamanho)
{
    nome = nome.trimmed();
    if (nome.isEmpty())
        return {};
    const QChar primeira = nome.front().toLower();
    if (primeira >= QLatin1Char('a') && primeira <= QLatin1Char('j')) {
        bool ok = false;
        const int linha = nome.mid(1).toInt(&ok);
        // toInt accepts a sign, so "e+4" would read as row 4; this check refuses it.
        if (!ok || nome.mid(1).startsWith(QLatin1Char('+')) ||
            nome.mid(1).startsWith(QLatin1Char('-')))
            return {};
        // Letters up to j are read on either size; dePosicao then refuses an off-board column, so
        // "j1" is invalid on 8x8.
        return dePosicao(primeira.unicode() - 'a' + 1, linha, tamanho);
    }
    if (tamanho != 10)
        return {};
    // Only all-digit names reach deNumeroDamas, which refuses 0 and anything above 50.
    for (QChar c : nome)
        if (!c.isDigit())
            return {};
    return deNumeroDamas(nome.toInt());
}

int Casa::codigoXadrez() const
{
    return m_tamanho == 8 ? codigoDeIndice(m_indice) : -1;
}

int Casa::numeroDamas() const
{
    if (m_tamanho != 10 || !escura())
        return 0;
    // The inverse of deNumeroDamas: index 91 gives 0 - 45 + 46 = 1, and index 8 gives 4 - 0 + 46 =
    // 50.
    return (m_indice % 10) / 2 - (m_indice / 10) * 5 + 46;
}

QString Casa::nomeXadrez() const
{
    if (!valida())
        return {};
    return QChar(QLatin1Char(char('a' + coluna() - 1))) + QString::number(linha());
}

QString Casa::nomeDamas() const
{
    if (m_tamanho == 10) {
        const int n = numeroDamas();
        // Two digits with a leading zero, so 7 prints as "07"; a light square has number 0 and
        // gets an empty name.
        return n ? QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')) : QString();
    }
    return nomeXadrez();
}

int Casa::indiceDeCodigo(int codigo)
{
    // The tens digit is row - 1 and the units digit the column: code 54 gives 5 * 8 + 4 - 1 = 43,
    // row 6 column 4. A units digit of 0 or 9 names no square.
    if (codigo <= 0 || codigo >= 79)
        return -1;
    const int coluna = codigo % 10;
    if (coluna < 1 || coluna > 8)
        return -1;
    return (codigo / 10) * 8 + coluna - 1;
}

int Casa::codigoDeIndice(int indice)
{
    if (indice < 0 || indice > 63)
        return -1;
    // The inverse: index 43 gives 3 + 50 + 1 = 54.
    return (indice % 8) + (indice / 8) * 10 + 1;
}

} // namespace marapa::regras
