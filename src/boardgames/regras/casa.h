#pragma once

#include <QString>

namespace marapa::regras {

/**
 * A square of a square board of size N (8 or 10), addressed by the board's square index:
 * index = (column - 1) + (row - 1) * N, columns and rows counted from 1 as seen by the
 * light side; column 1, row 1 is a dark square.
 *
 * A Casa is either valid (on its board) or invalid; every factory refuses a code or index
 * that names no square instead of mapping it to another square.
 */
class Casa
{
public:
    Casa() = default;

    /// The square with this index on a board of size `tamanho`; invalid when out of range
    /// or when the size is not 8 or 10.
    static Casa deIndice(int indice, int tamanho = 8);
    /// The square at (coluna, linha), both from 1; invalid when off the board.
    static Casa dePosicao(int coluna, int linha, int tamanho = 8);
    /// The 8x8 square with chess code 10 * (row - 1) + column; invalid unless 0 < code < 79
    /// and its last digit is 1 to 8.
    static Casa deCodigoXadrez(int codigo);
    /// The 10x10 dark square with display number 1 to 50; invalid otherwise.
    static Casa deNumeroDamas(int numero);
    /// Reads a square name: "e4" on 8x8 (letters a-h or a-j and a row number on either size),
    /// or a display number "1" to "50" on 10x10.
    static Casa deNome(QStringView nome, int tamanho = 8);

    bool valida() const { return m_tamanho != 0; }
    int indice() const { return valida() ? m_indice : -1; }
    int tamanho() const { return m_tamanho; }
    int coluna() const { return m_indice % m_tamanho + 1; }
    int linha() const { return m_indice / m_tamanho + 1; }
    /// Dark squares are those where column + row is even.
    bool escura() const { return valida() && (coluna() + linha()) % 2 == 0; }

    /// Chess square code, 1 to 78; -1 unless this is a valid 8x8 square.
    int codigoXadrez() const;
    /// International draughts number, 1 to 50; 0 unless this is a dark 10x10 square.
    int numeroDamas() const;

    /// "e4": lower-case column letter and row number.
    QString nomeXadrez() const;
    /// The move-list name of a draughts square: "c3" on 8x8, "01" to "50" on 10x10.
    QString nomeDamas() const;

    bool operator==(const Casa &outra) const
    {
        return m_indice == outra.m_indice && m_tamanho == outra.m_tamanho;
    }
    bool operator!=(const Casa &outra) const { return !(*this == outra); }

    /// Index conversions of the chess protocol: -1 for anything that is not a square.
    static int indiceDeCodigo(int codigo);
    static int codigoDeIndice(int indice);

private:
    Casa(int indice, int tamanho) : m_indice(indice), m_tamanho(tamanho) {}

    int m_indice = -1;
    int m_tamanho = 0;
};

} // namespace marapa::regras
