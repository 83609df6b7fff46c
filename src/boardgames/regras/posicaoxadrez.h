#pragma once

#include "boardgames/regras/lancexadrez.h"
#include "boardgames/regras/resultado.h"

#include <QString>
#include <QVector>
#include <array>

namespace marapa::regras {

/// A fixed-capacity list of chess moves (no allocation while generating).
struct ListaLancesXadrez
{
    std::array<LanceXadrez, 256> lances;
    int n = 0;

    void adicionar(const LanceXadrez &l) { lances[n++] = l; }
    const LanceXadrez *begin() const { return lances.data(); }
    const LanceXadrez *end() const { return lances.data() + n; }
    int size() const { return n; }
};

/**
 * A chess position: the 64 squares (index 0 = a1, 63 = h8) holding piece codes (light 1..6,
 * dark 7..12, see pecaxadrez), the side to move, castling rights, the en-passant square and
 * the kings' squares. A plain value (about 80 bytes): copy it to try a move.
 *
 * The generator is complete: castling (never out of, through or into check, never onto an
 * occupied square), en passant (only right after the opponent's double step), promotion to
 * the four pieces, and legality against check by playing each candidate on a copy.
 */
class PosicaoXadrez
{
public:
    enum Roque : quint8
    {
        RoqueMenorClaras = 1,
        RoqueMaiorClaras = 2,
        RoqueMenorEscuras = 4,
        RoqueMaiorEscuras = 8,
        TodosRoques = 15,
    };

    static const QString FenInicial;

    /// An empty board, light to move, no rights.
    PosicaoXadrez();
    /// The initial position of a game.
    static PosicaoXadrez inicial();

    /// Reads a FEN record (the move counters are optional). On failure returns false and
    /// leaves the position unchanged. Both kings must be present exactly once.
    bool definirFen(const QString &fen);
    QString fen() const;

    quint8 peca(int casa) const { return casa >= 0 && casa < 64 ? m_casas[casa] : 0; }
    /// Puts a piece code (0 empties) on a square, keeping the king squares up to date.
    void colocar(int casa, quint8 codigo);

    Lado vez() const { return m_vez; }
    void setVez(Lado lado) { m_vez = lado; }
    quint8 roques() const { return m_roques; }
    void setRoques(quint8 roques) { m_roques = roques & TodosRoques; }
    /// The square a pawn may capture onto en passant, or -1.
    int enPassant() const { return m_enPassant; }
    int casaRei(Lado lado) const { return m_reis[numero(lado)]; }

    /// All legal moves of the side to move.
    void gerarLances(ListaLancesXadrez &lista) const;
    QVector<LanceXadrez> lancesLegais() const;
    /// The legal move from `origem` to `destino` (with that promotion piece; a queen is
    /// assumed when none is given and one is needed). A null move when there is none.
    LanceXadrez procurar(int origem, int destino, TipoPeca promocao = TipoPeca::Nenhum) const;
    bool temLance(int origem, int destino) const;
    /// A move the piece could make by its own rules that leaves its king in check.
    bool expoeRei(int origem, int destino) const;

    /// Plays a move without checking it. Side effects of castling, en passant and promotion,
    /// the rights and the en-passant square follow the move's kind.
    void fazer(const LanceXadrez &lance);
    /// Classifies a move by the pieces it moves, for moves that must be played whatever the
    /// generator says: a king moving two columns castles, a pawn moving diagonally onto an
    /// empty square captures en passant, a pawn reaching the last row promotes.
    LanceXadrez classificar(int origem, int destino, TipoPeca promocao = TipoPeca::Nenhum) const;

    bool emXeque() const { return emXeque(m_vez); }
    bool emXeque(Lado lado) const;
    /// Whether a piece of `atacante` attacks `casa`.
    bool atacada(int casa, Lado atacante) const;
    /// The squares of the pieces of `atacante` that attack `casa`.
    QVector<int> atacantes(int casa, Lado atacante) const;

    /// Neither side can mate: only kings plus at most one bishop or knight.
    bool materialInsuficiente() const;
    /// Mate, stalemate or too few pieces; in progress otherwise.
    Resultado resultado() const;

    /// Number of leaf nodes of the legal move tree of the given depth.
    quint64 perft(int profundidade) const;

    bool operator==(const PosicaoXadrez &o) const;

private:
    void gerarPseudo(ListaLancesXadrez &lista) const;
    void adicionarPeao(ListaLancesXadrez &lista, int origem, int destino) const;

    std::array<quint8, 64> m_casas{};
    Lado m_vez = Lado::Claro;
    quint8 m_roques = 0;
    qint8 m_enPassant = -1;
    std::array<qint8, 2> m_reis{{-1, -1}};
    int m_meiosLances = 0;
    int m_numeroLance = 1;
};

} // namespace marapa::regras
