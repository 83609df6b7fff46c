#pragma once

#include "boardgames/regras/lado.h"
#include "boardgames/regras/lancedamas.h"
#include "boardgames/regras/resultado.h"

#include <QString>
#include <QVector>
#include <array>

namespace marapa::regras {

/**
 * A draughts position under the rules of international draughts, on a board of 8x8 or
 * 10x10 squares (square index as the board control's; pieces on the dark squares, where
 * column + row is even). Piece codes are the checkers room's picture codes.
 *
 * Men move one square diagonally forward and capture in all four directions; kings fly.
 * Capturing is compulsory and only the sequences capturing the most pieces are legal.
 * Jumped pieces stay on the board until the sequence ends: they block, and none is jumped
 * twice. A man is crowned only when its move ends on the far row.
 */
class PosicaoDamas
{
public:
    enum Peca : quint8
    {
        Vazia = 0,
        PedraClara = 1,
        DamaClara = 2,
        PedraEscura = 3,
        DamaEscura = 4,
    };

    static bool clara(quint8 p) { return p == PedraClara || p == DamaClara; }
    static bool escura(quint8 p) { return p == PedraEscura || p == DamaEscura; }
    static bool dama(quint8 p) { return p == DamaClara || p == DamaEscura; }
    static bool doLado(quint8 p, Lado l) { return l == Lado::Claro ? clara(p) : escura(p); }

    /// An empty board of the given size (8 or 10; anything else becomes 10).
    explicit PosicaoDamas(int tamanho = 10);
    /// The start of a game: 12 men each on 8x8 (rows 1-3 and 6-8), 20 each on 10x10
    /// (rows 1-4 and 7-10); light to move.
    static PosicaoDamas inicial(int tamanho);

    /**
     * Reads a position in the PDN manner: side to move, then the light and the dark pieces,
     * each list comma separated, "K" before a king, e.g. "W:W32,K28:B18,19" on 10x10
     * (display numbers) or "B:Wc3,Ke5:Bd6" on 8x8 (square names). False on any error,
     * leaving the position unchanged.
     */
    bool definirFen(const QString &fen);
    QString fen() const;

    int tamanho() const { return m_tamanho; }
    quint8 peca(int casa) const;
    void colocar(int casa, quint8 peca);
    Lado vez() const { return m_vez; }
    void setVez(Lado lado) { m_vez = lado; }
    /// Whether a square index is a playing (dark) square of this board.
    bool casaJogavel(int casa) const;

    /**
     * The legal moves of the side to move. With `unicos`, moves with the same origin,
     * destination and captured set are listed once; without it every distinct jump path is
     * listed (what a player may follow jump by jump).
     */
    void gerarLances(QVector<LanceDamas> &lista, bool unicos = true) const;
    QVector<LanceDamas> lancesLegais(bool unicos = true) const;

    /// Most pieces the piece on `casa` can capture in one sequence from where it stands.
    int maximoCapturas(int casa) const;

    /// Plays a move without checking it: the piece moves, the captured pieces leave, a man
    /// ending on the far row is crowned, the turn passes.
    void fazer(const LanceDamas &lance);

    /// The side to move loses when it has no move.
    Resultado resultado() const;
    quint64 perft(int profundidade) const;

    bool operator==(const PosicaoDamas &o) const
    {
        return m_tamanho == o.m_tamanho && m_vez == o.m_vez && m_casas == o.m_casas;
    }

private:
    struct Busca;
    void capturasDe(int casa, Busca &busca) const;

    int m_tamanho = 10;
    Lado m_vez = Lado::Claro;
    std::array<quint8, 100> m_casas{};
};

} // namespace marapa::regras
