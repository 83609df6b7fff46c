/*
 * Chess position with 64 square codes, side to move, castling bits, en passant square, move clocks
 * and cached king squares. Pseudo-legal moves come from tables shared by all positions. A move is
 * legal when, played on a copy, it leaves the mover's king unattacked. fazer updates every field
 * of the position, including castling rights through per-square masks. FEN parsing and writing,
 * game results and perft are built on these pieces.
 */
#include "boardgames/regras/posicaoxadrez.h"

#include "boardgames/regras/casa.h"

#include <QStringList>

namespace marapa::regras {

namespace {

using namespace pecaxadrez;

// Directions as (column, row) steps: four orthogonal, then four diagonal.
constexpr int DirColuna[8] = {0, 0, 1, -1, 1, -1, 1, -1};
// Row indices grow toward dark's side. Directions 0-3 are orthogonal (rook lines) and 4-7 diagonal
// (bishop lines); atacada, atacantes and gerarPseudo split on index 4.
constexpr int DirLinha[8] = {1, -1, 0, 0, 1, 1, -1, -1};

// Per-square tables built once: ray steps, knight and king targets, and the castling bits a move
// to or from the square keeps. Knight and king lists have nine slots, up to eight targets plus the
// -1 terminator.
struct Tabelas
{
    qint8 proxima[64][8]; // next square in a direction, -1 off the board
    qint8 cavalo[64][9];  // knight targets, -1 terminated
    qint8 rei[64][9];     // king targets, -1 terminated
    quint8 mascaraRoque[64];

    Tabelas()
    {
        const int saltos[8][2] = {{1, 2},   {2, 1},   {2, -1}, {1, -2},
                                  {-1, -2}, {-2, -1}, {-2, 1}, {-1, 2}};
        for (int c = 0; c < 64; ++c) {
            const int col = c % 8, lin = c / 8;
            int nc = 0, nr = 0;
            for (int d = 0; d < 8; ++d) {
                const int x = col + DirColuna[d], y = lin + DirLinha[d];
                const bool dentro = x >= 0 && x < 8 && y >= 0 && y < 8;
                proxima[c][d] = dentro ? qint8(x + y * 8) : qint8(-1);
                if (dentro)
                    rei[c][nr++] = qint8(x + y * 8);
                const int kx = col + saltos[d][0], ky = lin + saltos[d][1];
                if (kx >= 0 && kx < 8 && ky >= 0 && ky < 8)
                    cavalo[c][nc++] = qint8(kx + ky * 8);
            }
            cavalo[c][nc] = -1;
            rei[c][nr] = -1;
            // Every square keeps every right, except corners and king squares. Example: a move
            // from or to 7 (h1) clears light's kingside right, so capturing the rook there also
            // removes it. A king move from 4 clears both of light's rights.
            mascaraRoque[c] = PosicaoXadrez::TodosRoques;
        }
        mascaraRoque[0] &= ~PosicaoXadrez::RoqueMaiorClaras;
        mascaraRoque[7] &= ~PosicaoXadrez::RoqueMenorClaras;
        mascaraRoque[4] &= ~(PosicaoXadrez::RoqueMaiorClaras | PosicaoXadrez::RoqueMenorClaras);
        mascaraRoque[56] &= ~PosicaoXadrez::RoqueMaiorEscuras;
        mascaraRoque[63] &= ~PosicaoXadrez::RoqueMenorEscuras;
        mascaraRoque[60] &= ~(PosicaoXadrez::RoqueMaiorEscuras | PosicaoXadrez::RoqueMenorEscuras);
    }
};

const Tabelas &tabelas()
{
    static const Tabelas t;
    return t;
}

bool ehDo(quint8 p, Lado lado)
{
    // Code 0 is an empty square and belongs to no side.
    return p != 0 && pecaxadrez::lado(p) == lado;
}

QChar letraFen(quint8 p)
{
    // Indexed by piece code, with code 0 as a space. The order matches deLetraFen so codes
    // round-trip: 1 reads 'P' and 7 reads 'p'.
    static const char letras[] = " PRNBQKprnbqk";
    return QLatin1Char(letras[p]);
}

quint8 deLetraFen(QChar c)
{
    static const QString letras = QStringLiteral("PRNBQKprnbqk");
    const int i = letras.indexOf(c);
    // The code is the letter's position plus one; an unknown character gives 0.
    return i < 0 ? 0 : quint8(i + 1);
}

} // namespace

const QString PosicaoXadrez::FenInicial =
    QStringLiteral("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");

PosicaoXadrez::PosicaoXadrez() = default;

PosicaoXadrez PosicaoXadrez::inicial()
{
    PosicaoXadrez p;
    p.definirFen(FenInicial);
    return p;
}

void PosicaoXadrez::colocar(int casa, quint8 codigo)
{
    if (casa < 0 || casa >= 64 || codigo > 12)
        return;
    // Overwriting a cached king square clears the cache before the new code is stored. Placing a
    // king then points its side's cache at this square. Out-of-range squares and codes above 12
    // are ignored.
    for (int l = 0; l < 2; ++l)
        if (m_reis[l] == casa)
            m_reis[l] = -1;
    m_casas[casa] = codigo;
    if (tipo(codigo) == TipoPeca::Rei)
        m_reis[numero(lado(codigo))] = qint8(casa);
}

bool PosicaoXadrez::definirFen(const QString &fen)
{
    // Runs of whitespace collapse first. Four to six fields are accepted, so the two clocks are
    // optional.
    const QStringList partes = fen.simplified().split(QLatin1Char(' '));
    if (partes.size() < 4 || partes.size() > 6)
        return false;
    PosicaoXadrez p;
    const QStringList linhas = partes[0].split(QLatin1Char('/'));
    if (linhas.size() != 8)
        return false;
    int reis[2] = {0, 0};
    for (int i = 0; i < 8; ++i) {
        // FEN lists rank 8 first, so text row i is board row 7 - i.
        const int lin = 7 - i;
        int col = 0;
        for (QChar c : linhas[i]) {
            if (c >= QLatin1Char('1') && c <= QLatin1Char('8')) {
                col += c.unicode() - '0';
            } else {
                const quint8 peca = deLetraFen(c);
                // Rejects unknown letters and a piece written after its row is already full.
                if (peca == 0 || col > 7)
                    return false;
                if (tipo(peca) == TipoPeca::Peao && (lin == 0 || lin == 7))
                    return false;
                if (tipo(peca) == TipoPeca::Rei)
                    ++reis[numero(lado(peca))];
                p.colocar(col + lin * 8, peca);
                ++col;
            }
            if (col > 8)
                return false;
        }
        // Each row has to describe exactly eight squares, neither fewer nor more.
        if (col != 8)
            return false;
    }
    if (reis[0] != 1 || reis[1] != 1)
        return false;
    if (partes[1] == QLatin1String("w"))
        p.m_vez = Lado::Claro;
    else if (partes[1] == QLatin1String("b"))
        p.m_vez = Lado::Escuro;
    else
        return false;
    if (partes[2] != QLatin1String("-")) {
        for (QChar c : partes[2]) {
            const int i = QStringLiteral("KQkq").indexOf(c);
            if (i < 0)
                return false;
            // Bit i follows the order K, Q, k, q. A repeated letter just sets the same bit again.
            p.m_roques |= quint8(1 << i);
        }
    }
    // Rights without the king and rook on their squares cannot be used; drop them.
    const quint8 exigidos[4][2] = {{4, 7}, {4, 0}, {60, 63}, {60, 56}};
    // Example: "KQkq" with light's king on e1 (4) but no rook on h1 (7) drops bit 0, K.
    for (int i = 0; i < 4; ++i) {
        const Lado l = i < 2 ? Lado::Claro : Lado::Escuro;
        if (p.m_casas[exigidos[i][0]] != codigo(TipoPeca::Rei, l) ||
            p.m_casas[exigidos[i][1]] != codigo(TipoPeca::Torre, l))
            p.m_roques &= quint8(~(1 << i));
    }
    if (partes[3] != QLatin1String("-")) {
        const Casa ep = Casa::deNome(partes[3]);
        const int linhaEp = p.m_vez == Lado::Claro ? 6 : 3;
        // With light to move the square must be on linha 6, with dark to move on linha 3. Text
        // longer than two characters is rejected.
        if (!ep.valida() || ep.linha() != linhaEp || partes[3].size() != 2)
            return false;
        p.m_enPassant = qint8(ep.indice());
    }
    // Text that is not a number reads 0 through toInt. The move number is kept at 1 or more.
    if (partes.size() > 4)
        p.m_meiosLances = partes[4].toInt();
    if (partes.size() > 5)
        p.m_numeroLance = qMax(1, partes[5].toInt());
    // The side not to move may not be in check.
    if (p.emXeque(oposto(p.m_vez)))
        return false;
    *this = p;
    return true;
}

QString PosicaoXadrez::fen() const
{
    QString s;
    for (int lin = 7; lin >= 0; --lin) {
        int vazias = 0;
        for (int col = 0; col < 8; ++col) {
            const quint8 p = m_casas[col + lin * 8];
            if (!p) {
                ++vazias;
                continue;
            }
            if (vazias)
                s += QString::number(vazias);
            vazias = 0;
            s += letraFen(p);
        }
        if (vazias)
            s += QString::number(vazias);
        if (lin)
            s += QLatin1Char('/');
    }
    // Castling letters are written in bit order, so they always come out as a subsequence of
    // "KQkq".
    s += m_vez == Lado::Claro ? QLatin1String(" w ") : QLatin1String(" b ");
    QString r;
    for (int i = 0; i < 4; ++i)
        if (m_roques & (1 << i))
            r += QStringLiteral("KQkq")[i];
    s += r.isEmpty() ? QStringLiteral("-") : r;
    s += QLatin1Char(' ');
    s += m_enPassant >= 0 ? Casa::deIndice(m_enPassant).nomeXadrez() : QStringLiteral("-");
    s += QStringLiteral(" %1 %2").arg(m_meiosLances).arg(m_numeroLance);
    return s;
}

// Scans outward from the target square: pawn squares, knight squares, king squares, then the first
// piece along each ray.
bool PosicaoXadrez::atacada(int casa, Lado atacante) const
{
    const Tabelas &t = tabelas();
    const int col = casa % 8;
    // Pawns attack from one row behind (as seen from the attacker).
    const int linhaPeao = casa + (atacante == Lado::Claro ? -8 : 8);
    if (linhaPeao >= 0 && linhaPeao < 64) {
        const quint8 peao = codigo(TipoPeca::Peao, atacante);
        if (col > 0 && m_casas[linhaPeao - 1] == peao)
            return true;
        if (col < 7 && m_casas[linhaPeao + 1] == peao)
            return true;
    }
    const quint8 cav = codigo(TipoPeca::Cavalo, atacante);
    for (const qint8 *c = t.cavalo[casa]; *c >= 0; ++c)
        if (m_casas[*c] == cav)
            return true;
    const quint8 rei = codigo(TipoPeca::Rei, atacante);
    for (const qint8 *c = t.rei[casa]; *c >= 0; ++c)
        if (m_casas[*c] == rei)
            return true;
    const quint8 dama = codigo(TipoPeca::Dama, atacante);
    for (int d = 0; d < 8; ++d) {
        const quint8 deslizante = codigo(d < 4 ? TipoPeca::Torre : TipoPeca::Bispo, atacante);
        for (int c = t.proxima[casa][d]; c >= 0; c = t.proxima[c][d]) {
            const quint8 p = m_casas[c];
            if (!p)
                continue;
            if (p == deslizante || p == dama)
                return true;
            break;
        }
    }
    return false;
}

// Same scan as atacada, but it collects every attacking square: pawns, knights, king, then sliders
// by direction. A square outside the board gives an empty list.
QVector<int> PosicaoXadrez::atacantes(int casa, Lado atacante) const
{
    QVector<int> r;
    if (casa < 0 || casa >= 64)
        return r;
    const Tabelas &t = tabelas();
    const int col = casa % 8;
    const int linhaPeao = casa + (atacante == Lado::Claro ? -8 : 8);
    if (linhaPeao >= 0 && linhaPeao < 64) {
        const quint8 peao = codigo(TipoPeca::Peao, atacante);
        if (col > 0 && m_casas[linhaPeao - 1] == peao)
            r.append(linhaPeao - 1);
        if (col < 7 && m_casas[linhaPeao + 1] == peao)
            r.append(linhaPeao + 1);
    }
    for (const qint8 *c = t.cavalo[casa]; *c >= 0; ++c)
        if (m_casas[*c] == codigo(TipoPeca::Cavalo, atacante))
            r.append(*c);
    for (const qint8 *c = t.rei[casa]; *c >= 0; ++c)
        if (m_casas[*c] == codigo(TipoPeca::Rei, atacante))
            r.append(*c);
    for (int d = 0; d < 8; ++d) {
        const quint8 deslizante = codigo(d < 4 ? TipoPeca::Torre : TipoPeca::Bispo, atacante);
        for (int c = t.proxima[casa][d]; c >= 0; c = t.proxima[c][d]) {
            const quint8 p = m_casas[c];
            if (!p)
                continue;
            if (p == deslizante || p == codigo(TipoPeca::Dama, atacante))
                r.append(c);
            break;
        }
    }
    return r;
}

bool PosicaoXadrez::emXeque(Lado lado) const
{
    const int rei = m_reis[numero(lado)];
    // Without a cached king (-1) a side is never reported in check.
    return rei >= 0 && atacada(rei, oposto(lado));
}

void PosicaoXadrez::adicionarPeao(ListaLancesXadrez &lista, int origem, int destino) const
{
    const int lin = destino / 8;
    // A move to the first or last row expands into four promotions, queen first. procurar and
    // expoeRei meet the queen version first.
    if (lin == 0 || lin == 7) {
        for (TipoPeca p : {TipoPeca::Dama, TipoPeca::Torre, TipoPeca::Bispo, TipoPeca::Cavalo})
            lista.adicionar({quint8(origem), quint8(destino), p, LanceXadrez::Normal});
    } else {
        lista.adicionar({quint8(origem), quint8(destino), TipoPeca::Nenhum, LanceXadrez::Normal});
    }
}

// Ignores whether the mover's king is left attacked, except on castling paths. gerarLances filters
// these moves afterwards.
void PosicaoXadrez::gerarPseudo(ListaLancesXadrez &lista) const
{
    const Tabelas &t = tabelas();
    const Lado eu = m_vez, ele = oposto(m_vez);
    const int frente = eu == Lado::Claro ? 8 : -8;
    for (int o = 0; o < 64; ++o) {
        const quint8 p = m_casas[o];
        if (!ehDo(p, eu))
            continue;
        switch (tipo(p)) {
        case TipoPeca::Peao: {
            const int col = o % 8, lin = o / 8;
            const int um = o + frente;
            if (um >= 0 && um < 64 && !m_casas[um]) {
                adicionarPeao(lista, o, um);
                const int linhaInicial = eu == Lado::Claro ? 1 : 6;
                // The double step needs both squares empty. From the starting row, um + frente
                // stays on the board.
                if (lin == linhaInicial && !m_casas[um + frente])
                    lista.adicionar({quint8(o), quint8(um + frente), TipoPeca::Nenhum,
                                     LanceXadrez::PassoDuplo});
            }
            for (int lado : {-1, 1}) {
                // Keeps diagonal captures from wrapping across the board edge.
                if (col + lado < 0 || col + lado > 7)
                    continue;
                const int d = um + lado;
                if (d < 0 || d >= 64)
                    continue;
                // The en passant square is always empty, so it cannot match the capture test
                // above. It is checked second.
                if (ehDo(m_casas[d], ele))
                    adicionarPeao(lista, o, d);
                else if (d == m_enPassant)
                    lista.adicionar(
                        {quint8(o), quint8(d), TipoPeca::Nenhum, LanceXadrez::EnPassant});
            }
            break;
        }
        case TipoPeca::Cavalo:
            for (const qint8 *c = t.cavalo[o]; *c >= 0; ++c)
                if (!ehDo(m_casas[*c], eu))
                    lista.adicionar({quint8(o), quint8(*c)});
            break;
        case TipoPeca::Rei: {
            for (const qint8 *c = t.rei[o]; *c >= 0; ++c)
                if (!ehDo(m_casas[*c], eu))
                    lista.adicionar({quint8(o), quint8(*c)});
            const int base = eu == Lado::Claro ? 0 : 56;
            const quint8 menor = eu == Lado::Claro ? RoqueMenorClaras : RoqueMenorEscuras;
            const quint8 maior = eu == Lado::Claro ? RoqueMaiorClaras : RoqueMaiorEscuras;
            // Castling is generated only for a king on its home square (e1 or e8), with a right
            // left, and not in check. Whether the king's destination is attacked is left to
            // gerarLances' check test.
            if (o != base + 4 || !(m_roques & (menor | maior)) || atacada(o, ele))
                break;
            const quint8 torre = codigo(TipoPeca::Torre, eu);
            // Every square between king and rook empty; the king's path not attacked.
            if ((m_roques & menor) && m_casas[base + 7] == torre && !m_casas[base + 5] &&
                !m_casas[base + 6] && !atacada(base + 5, ele) && !atacada(base + 6, ele))
                lista.adicionar(
                    {quint8(o), quint8(base + 6), TipoPeca::Nenhum, LanceXadrez::RoqueMenor});
            // Queenside needs b, c and d empty, but only d and c unattacked, since the king does
            // not cross b.
            if ((m_roques & maior) && m_casas[base] == torre && !m_casas[base + 1] &&
                !m_casas[base + 2] && !m_casas[base + 3] && !atacada(base + 3, ele) &&
                !atacada(base + 2, ele))
                lista.adicionar(
                    {quint8(o), quint8(base + 2), TipoPeca::Nenhum, LanceXadrez::RoqueMaior});
            break;
        }
        default: {
            const TipoPeca tp = tipo(p);
            // Bishops use directions 4-7, rooks 0-3, queens 0-7. A capture ends the ray.
            const int d0 = tp == TipoPeca::Bispo ? 4 : 0;
            const int d1 = tp == TipoPeca::Torre ? 4 : 8;
            for (int d = d0; d < d1; ++d) {
                for (int c = t.proxima[o][d]; c >= 0; c = t.proxima[c][d]) {
                    if (ehDo(m_casas[c], eu))
                        break;
                    lista.adicionar({quint8(o), quint8(c)});
                    if (m_casas[c])
                        break;
                }
            }
            break;
        }
        }
    }
}

void PosicaoXadrez::gerarLances(ListaLancesXadrez &lista) const
{
    ListaLancesXadrez pseudo;
    gerarPseudo(pseudo);
    // Resets the count, then keeps each pseudo-legal move that leaves the mover's own king
    // unattacked on a copy.
    lista.n = 0;
    for (const LanceXadrez &l : pseudo) {
        PosicaoXadrez copia = *this;
        copia.fazer(l);
        if (!copia.emXeque(m_vez))
            lista.adicionar(l);
    }
}

QVector<LanceXadrez> PosicaoXadrez::lancesLegais() const
{
    ListaLancesXadrez lista;
    gerarLances(lista);
    return QVector<LanceXadrez>(lista.begin(), lista.end());
}

LanceXadrez PosicaoXadrez::procurar(int origem, int destino, TipoPeca promocao) const
{
    if (origem < 0 || origem > 63 || destino < 0 || destino > 63)
        return {};
    ListaLancesXadrez lista;
    gerarLances(lista);
    for (const LanceXadrez &l : lista) {
        if (l.origem != origem || l.destino != destino)
            continue;
        // Without a promotion choice, a promotion move is found as its queen version. When nothing
        // matches, a default move is returned, which temLance reads through nulo().
        if (l.promocao == promocao ||
            (promocao == TipoPeca::Nenhum && l.promocao == TipoPeca::Dama))
            return l;
    }
    return {};
}

bool PosicaoXadrez::temLance(int origem, int destino) const
{
    return !procurar(origem, destino).nulo();
}

// Tests only the first pseudo-legal move with these squares; for promotions every version moves
// the same pieces. Returns false when no such move exists.
bool PosicaoXadrez::expoeRei(int origem, int destino) const
{
    ListaLancesXadrez pseudo;
    gerarPseudo(pseudo);
    for (const LanceXadrez &l : pseudo) {
        if (l.origem != origem || l.destino != destino)
            continue;
        PosicaoXadrez copia = *this;
        copia.fazer(l);
        return copia.emXeque(m_vez);
    }
    return false;
}

void PosicaoXadrez::fazer(const LanceXadrez &lance)
{
    const Tabelas &t = tabelas();
    const int o = lance.origem, d = lance.destino;
    const quint8 p = m_casas[o];
    const Lado eu = m_vez;
    // Whether the move captures is decided before the board changes, for the halfmove clock.
    const bool captura = m_casas[d] != 0 || lance.tipo == LanceXadrez::EnPassant;
    m_casas[d] = lance.promocao != TipoPeca::Nenhum ? codigo(lance.promocao, eu) : p;
    m_casas[o] = 0;
    switch (lance.tipo) {
    case LanceXadrez::EnPassant:
        m_casas[d + (eu == Lado::Claro ? -8 : 8)] = 0;
        break;
    // Kingside: king to g (d), rook from d + 1 (h) to d - 1 (f). Queenside: king to c (d), rook
    // from d - 2 (a) to d + 1 (d). Example: e1 to c1 (2) moves the rook from 0 to 3.
    case LanceXadrez::RoqueMenor:
        m_casas[d - 1] = m_casas[d + 1];
        m_casas[d + 1] = 0;
        break;
    case LanceXadrez::RoqueMaior:
        m_casas[d + 1] = m_casas[d - 2];
        m_casas[d - 2] = 0;
        break;
    default:
        break;
    }
    if (tipo(p) == TipoPeca::Rei)
        m_reis[numero(eu)] = qint8(d);
    // The opponent's king cache is cleared if its square was just taken.
    for (int l = 0; l < 2; ++l)
        if (m_reis[l] == d && l != numero(eu))
            m_reis[l] = -1; // a king taken by a forced move
    // Both the origin mask and the destination mask apply. Moving a rook or king, or capturing a
    // rook on its home square, removes the matching rights.
    m_roques &= t.mascaraRoque[o] & t.mascaraRoque[d];
    // The square passed over. Example: e2 (12) to e4 (28) gives 20 (e3).
    m_enPassant = lance.tipo == LanceXadrez::PassoDuplo ? qint8((o + d) / 2) : qint8(-1);
    m_meiosLances = (captura || tipo(p) == TipoPeca::Peao) ? 0 : m_meiosLances + 1;
    // The move number rises after dark moves, as in FEN.
    if (eu == Lado::Escuro)
        ++m_numeroLance;
    m_vez = oposto(eu);
}

// Builds a move from raw squares without checking legality, and infers its kind from the pieces on
// the board. A king moving two columns on its row toward a rook is a castle. A pawn moving two
// rows straight is a double step. A pawn moving diagonally onto an empty square, behind which
// stands an enemy pawn, captures en passant.
LanceXadrez PosicaoXadrez::classificar(int origem, int destino, TipoPeca promocao) const
{
    LanceXadrez l{quint8(origem), quint8(destino), TipoPeca::Nenhum, LanceXadrez::Normal};
    const quint8 p = peca(origem);
    const int dc = destino % 8 - origem % 8;
    if (tipo(p) == TipoPeca::Rei && origem / 8 == destino / 8 && (dc == 2 || dc == -2)) {
        const bool menor = dc == 2;
        const int torre = menor ? destino + 1 : destino - 2;
        if (torre / 8 == origem / 8 && torre >= 0 && tipo(peca(torre)) == TipoPeca::Torre)
            l.tipo = menor ? LanceXadrez::RoqueMenor : LanceXadrez::RoqueMaior;
    } else if (tipo(p) == TipoPeca::Peao) {
        const int dl = destino / 8 - origem / 8;
        if ((dl == 2 || dl == -2) && dc == 0)
            l.tipo = LanceXadrez::PassoDuplo;
        else if (dc != 0 && !peca(destino) && (dl == 1 || dl == -1)) {
            // The captured pawn stands one row back from the destination. Example: light e5 (36)
            // to d6 (43) gives dl = 1 and atras = 35 (d5).
            const int atras = destino - dl * 8;
            if (tipo(peca(atras)) == TipoPeca::Peao && lado(peca(atras)) != lado(p))
                l.tipo = LanceXadrez::EnPassant;
        }
        // A pawn reaching either end row promotes. Nenhum, Peao or Rei as the choice becomes a
        // queen.
        if (destino / 8 == 0 || destino / 8 == 7)
            l.promocao = promocao == TipoPeca::Nenhum || promocao == TipoPeca::Peao ||
                                 promocao == TipoPeca::Rei
                             ? TipoPeca::Dama
                             : promocao;
    }
    return l;
}

bool PosicaoXadrez::materialInsuficiente() const
{
    int menores = 0;
    for (quint8 p : m_casas) {
        switch (tipo(p)) {
        case TipoPeca::Peao:
        case TipoPeca::Torre:
        case TipoPeca::Dama:
            return false;
        case TipoPeca::Bispo:
        case TipoPeca::Cavalo:
            ++menores;
            break;
        default:
            break;
        }
    }
    // A draw by material is declared only with no pawns, rooks or queens, and at most one bishop
    // or knight on the whole board.
    return menores <= 1;
}

Resultado PosicaoXadrez::resultado() const
{
    ListaLancesXadrez lista;
    gerarLances(lista);
    // No legal moves means checkmate if in check, otherwise stalemate. The material test follows
    // only when moves exist.
    if (lista.n == 0) {
        if (emXeque())
            return Resultado::vitoria(oposto(m_vez), Resultado::Razao::XequeMate);
        return Resultado(Resultado::Tipo::Empate, Resultado::Razao::Afogamento);
    }
    if (materialInsuficiente())
        return Resultado(Resultado::Tipo::Empate, Resultado::Razao::MaterialInsuficiente);
    return {};
}

quint64 PosicaoXadrez::perft(int profundidade) const
{
    if (profundidade <= 0)
        return 1;
    ListaLancesXadrez lista;
    gerarLances(lista);
    // At depth 1 the legal moves are counted without being played.
    if (profundidade == 1)
        return quint64(lista.n);
    quint64 total = 0;
    for (const LanceXadrez &l : lista) {
        PosicaoXadrez copia = *this;
        copia.fazer(l);
        total += copia.perft(profundidade - 1);
    }
    return total;
}

bool PosicaoXadrez::operator==(const PosicaoXadrez &o) const
{
    // The clocks and cached king squares are not compared. Positions differing only in move
    // counters compare equal.
    return m_casas == o.m_casas && m_vez == o.m_vez && m_roques == o.m_roques &&
           m_enPassant == o.m_enPassant;
}

} // namespace marapa::regras
