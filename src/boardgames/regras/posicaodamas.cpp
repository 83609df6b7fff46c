/*
 * Generates and plays draughts moves on boards of 8x8 or 10x10. Neighbour tables are built once
 * per board size and shared. Captures come from a depth-first search kept in Busca, which works on
 * a copy of the board and keeps only the sequences with the largest capture count across every
 * piece searched. When that search finds nothing, gerarLances lists simple moves instead. fazer
 * applies a move and passes the turn; resultado and perft are built on gerarLances.
 */
#include "boardgames/regras/posicaodamas.h"

#include "boardgames/regras/casa.h"

#include <QStringList>

namespace marapa::regras {

namespace {

// Diagonal directions as (column, row) steps: up-left, up-right, down-right, down-left.
constexpr int DirColuna[4] = {-1, 1, 1, -1};
// Rows grow upward, so directions 0 and 1 lead toward higher rows (light's forward) and 2 and 3
// toward lower rows (dark's forward). gerarLances relies on this split through frente0.
constexpr int DirLinha[4] = {1, 1, -1, -1};

// The diagonal neighbour of each square in each direction, indexed as column + row * n, or -1 when
// the step leaves the board.
struct Vizinhos
{
    qint8 v[100][4];

    explicit Vizinhos(int n)
    {
        for (int c = 0; c < 100; ++c)
            for (int d = 0; d < 4; ++d) {
                // Example on 10x10: square 0 (column 0, row 0) in direction 1 reaches x = 1, y =
                // 1, which is square 11. Direction 0 gives x = -1, which is -1. Indices from n * n
                // to 99 get -1 in every direction, so a lookup on them finds no neighbour.
                const int x = c % n + DirColuna[d], y = c / n + DirLinha[d];
                v[c][d] = (c < n * n && x >= 0 && x < n && y >= 0 && y < n) ? qint8(x + y * n)
                                                                            : qint8(-1);
            }
    }
};

// Both tables are built on the first call. Any size other than 8 receives the 10x10 table, which
// matches the constructor's normalisation.
const Vizinhos &vizinhos(int n)
{
    static const Vizinhos oito(8), dez(10);
    return n == 8 ? oito : dez;
}

} // namespace

// State of one capture search. It holds the board copy with the moving piece lifted, flags for
// pieces already jumped, the sequence being built, the best capture count recorded so far and the
// output list.
struct PosicaoDamas::Busca
{
    std::array<quint8, 100> casas{};
    std::array<bool, 100> capturada{};
    const Vizinhos *viz = nullptr;
    Lado lado = Lado::Claro;
    bool dama = false;
    LanceDamas atual;
    QVector<LanceDamas> *saida = nullptr; // null: count only
    // Shared by every origin searched with this Busca. A longer sequence found from a later piece
    // therefore discards the shorter ones recorded from earlier pieces.
    int melhor = 0;

    // A jumped piece stops counting as an enemy, so it cannot be jumped twice. It stays non-empty
    // in casas, so it still blocks landings and king slides.
    bool inimiga(int c) const { return c >= 0 && doLado(casas[c], oposto(lado)) && !capturada[c]; }

    // Sequences without captures are ignored and shorter ones are dropped. A longer one resets the
    // list; an equal one is appended. Example: recording counts 2, 3, 3 leaves only the two
    // 3-capture sequences, with melhor = 3.
    void registrar()
    {
        const int n = atual.nCapturas;
        if (n == 0 || n < melhor)
            return;
        if (n > melhor) {
            melhor = n;
            if (saida)
                saida->clear();
        }
        if (saida)
            saida->append(atual);
    }

    // Pushes one jump, recurses from the landing square, then undoes the jump in reverse order.
    // This returns atual and capturada to their state before the jump, ready for the next branch.
    // The destination falls back to the previous landing square, or to the origin.
    void saltar(int de, int capturada_, int para)
    {
        const int k = atual.nCapturas;
        atual.capturadas[k] = quint8(capturada_);
        atual.caminho[k] = quint8(para);
        atual.destino = quint8(para);
        atual.nCapturas = quint8(k + 1);
        capturada[capturada_] = true;
        continuar(para);
        capturada[capturada_] = false;
        atual.nCapturas = quint8(k);
        atual.destino = k ? atual.caminho[k - 1] : atual.origem;
        Q_UNUSED(de);
    }

    // A sequence is recorded only when it cannot be extended. This means partial sequences never
    // reach the list, except when the cap of MaxCapturas stops the search early.
    void continuar(int casa)
    {
        bool seguiu = false;
        if (atual.nCapturas >= LanceDamas::MaxCapturas) {
            registrar();
            return;
        }
        for (int d = 0; d < 4; ++d) {
            // A man needs an adjacent enemy and an empty square just beyond it. It tries all four
            // directions, so backward captures are included.
            if (!dama) {
                const int m = viz->v[casa][d];
                if (!inimiga(m))
                    continue;
                const int l = viz->v[m][d];
                if (l < 0 || casas[l] != Vazia)
                    continue;
                saltar(casa, m, l);
                seguiu = true;
            } else {
                // A king slides over empty squares to the first occupied one. If that piece is an
                // enemy not yet jumped, each empty landing beyond it starts its own branch, up to
                // the next occupied square.
                int t = viz->v[casa][d];
                while (t >= 0 && casas[t] == Vazia)
                    t = viz->v[t][d];
                if (!inimiga(t))
                    continue;
                for (int l = viz->v[t][d]; l >= 0 && casas[l] == Vazia; l = viz->v[l][d]) {
                    saltar(casa, t, l);
                    seguiu = true;
                }
            }
        }
        if (!seguiu)
            registrar();
    }
};

// Any size other than 8 becomes 10, which matches the neighbour tables.
PosicaoDamas::PosicaoDamas(int tamanho) : m_tamanho(tamanho == 8 ? 8 : 10) {}

PosicaoDamas PosicaoDamas::inicial(int tamanho)
{
    PosicaoDamas p(tamanho);
    const int n = p.m_tamanho;
    // Example on 10x10: fileiras = 4, so light fills rows 1-4 and dark fills rows 7-10 (linha >
    // 6), with rows 5 and 6 left empty.
    const int fileiras = n == 8 ? 3 : 4;
    for (int c = 0; c < n * n; ++c) {
        if (!p.casaJogavel(c))
            continue;
        const int linha = c / n + 1;
        if (linha <= fileiras)
            p.m_casas[c] = PedraClara;
        else if (linha > n - fileiras)
            p.m_casas[c] = PedraEscura;
    }
    return p;
}

bool PosicaoDamas::casaJogavel(int casa) const
{
    return Casa::deIndice(casa, m_tamanho).escura();
}

// Indices outside the board read as Vazia instead of reaching past the used squares.
quint8 PosicaoDamas::peca(int casa) const
{
    return casa >= 0 && casa < m_tamanho * m_tamanho ? m_casas[casa] : quint8(Vazia);
}

void PosicaoDamas::colocar(int casa, quint8 peca)
{
    // Codes above DamaEscura and out-of-range squares are ignored silently.
    if (casa >= 0 && casa < m_tamanho * m_tamanho && peca <= DamaEscura)
        m_casas[casa] = peca;
}

bool PosicaoDamas::definirFen(const QString &fen)
{
    // Spaces are removed before splitting, so "W: W32" reads like "W:W32". The board size is taken
    // from this position, not from the text.
    const QStringList partes = QString(fen).remove(QLatin1Char(' ')).split(QLatin1Char(':'));
    if (partes.isEmpty())
        return false;
    // The result is built on a fresh position and assigned only at the end, so any early false
    // leaves *this unchanged.
    PosicaoDamas p(m_tamanho);
    if (partes[0] == QLatin1String("W"))
        p.m_vez = Lado::Claro;
    else if (partes[0] == QLatin1String("B"))
        p.m_vez = Lado::Escuro;
    else
        return false;
    for (int i = 1; i < partes.size(); ++i) {
        const QString &lista = partes[i];
        // An empty section, as in "W::B5", is rejected. A trailing comma inside a list is
        // tolerated by SkipEmptyParts.
        if (lista.isEmpty())
            return false;
        const bool claras = lista[0] == QLatin1Char('W');
        if (!claras && lista[0] != QLatin1Char('B'))
            return false;
        const QStringList itens = lista.mid(1).split(QLatin1Char(','), Qt::SkipEmptyParts);
        for (QString item : itens) {
            const bool ehDama = item.startsWith(QLatin1Char('K'));
            if (ehDama)
                item.remove(0, 1);
            const Casa c = Casa::deNome(item, m_tamanho);
            // Rejects names Casa::deNome cannot place, light squares, and squares already filled
            // by an earlier item.
            if (!c.valida() || !c.escura() || p.m_casas[c.indice()] != Vazia)
                return false;
            const Peca peca =
                claras ? (ehDama ? DamaClara : PedraClara) : (ehDama ? DamaEscura : PedraEscura);
            p.m_casas[c.indice()] = peca;
        }
    }
    *this = p;
    return true;
}

QString PosicaoDamas::fen() const
{
    // The light list is written before the dark one, each in increasing square index. 10x10 uses
    // display numbers and 8x8 uses square names, mirroring what definirFen reads.
    QString s = m_vez == Lado::Claro ? QStringLiteral("W") : QStringLiteral("B");
    for (Lado l : {Lado::Claro, Lado::Escuro}) {
        QStringList itens;
        for (int c = 0; c < m_tamanho * m_tamanho; ++c)
            if (doLado(m_casas[c], l)) {
                const Casa casa = Casa::deIndice(c, m_tamanho);
                const QString nome =
                    m_tamanho == 10 ? QString::number(casa.numeroDamas()) : casa.nomeXadrez();
                itens << (dama(m_casas[c]) ? QStringLiteral("K") : QString()) + nome;
            }
        s += (l == Lado::Claro ? QStringLiteral(":W") : QStringLiteral(":B")) +
             itens.join(QLatin1Char(','));
    }
    return s;
}

// Resets only the current sequence for this origin. melhor and the output list carry over, so the
// longest-capture rule applies across every piece of the side.
void PosicaoDamas::capturasDe(int casa, Busca &busca) const
{
    const quint8 p = m_casas[casa];
    busca.lado = clara(p) ? Lado::Claro : Lado::Escuro;
    busca.dama = dama(p);
    busca.atual = LanceDamas();
    busca.atual.origem = quint8(casa);
    busca.atual.destino = quint8(casa);
    busca.casas[casa] = Vazia; // the moving piece is lifted and may pass its own square
    busca.continuar(casa);
    busca.casas[casa] = p;
}

// Uses a search without an output list, which only counts. It does not check whose turn it is.
int PosicaoDamas::maximoCapturas(int casa) const
{
    if (peca(casa) == Vazia)
        return 0;
    Busca busca;
    busca.casas = m_casas;
    busca.viz = &vizinhos(m_tamanho);
    capturasDe(casa, busca);
    return busca.melhor;
}

void PosicaoDamas::gerarLances(QVector<LanceDamas> &lista, bool unicos) const
{
    lista.clear();
    const int total = m_tamanho * m_tamanho;
    const Vizinhos &viz = vizinhos(m_tamanho);
    Busca busca;
    busca.casas = m_casas;
    busca.viz = &viz;
    busca.saida = &lista;
    for (int c = 0; c < total; ++c)
        if (doLado(m_casas[c], m_vez))
            capturasDe(c, busca);
    // Captures are compulsory. Once any capture exists, simple moves are never generated, and
    // lista already holds only the sequences of maximal length. Deduplication compares each move
    // with those kept, through mesmoLance.
    if (busca.melhor > 0) {
        if (unicos) {
            QVector<LanceDamas> distintos;
            distintos.reserve(lista.size());
            for (const LanceDamas &l : qAsConst(lista)) {
                bool repetido = false;
                for (const LanceDamas &j : qAsConst(distintos))
                    if (j.mesmoLance(l)) {
                        repetido = true;
                        break;
                    }
                if (!repetido)
                    distintos.append(l);
            }
            lista.swap(distintos);
        }
        return;
    }
    // Selects the forward direction pair: 0 and 1 for light, 2 and 3 for dark.
    const int frente0 = m_vez == Lado::Claro ? 0 : 2;
    for (int c = 0; c < total; ++c) {
        const quint8 p = m_casas[c];
        if (!doLado(p, m_vez))
            continue;
        for (int d = 0; d < 4; ++d) {
            if (!dama(p) && d != frente0 && d != frente0 + 1)
                continue;
            for (int t = viz.v[c][d]; t >= 0 && m_casas[t] == Vazia; t = viz.v[t][d]) {
                LanceDamas l;
                l.origem = quint8(c);
                l.destino = quint8(t);
                lista.append(l);
                // A man takes one step; a king continues along the diagonal until a piece blocks
                // it.
                if (!dama(p))
                    break;
            }
        }
    }
}

QVector<LanceDamas> PosicaoDamas::lancesLegais(bool unicos) const
{
    QVector<LanceDamas> lista;
    gerarLances(lista, unicos);
    return lista;
}

void PosicaoDamas::fazer(const LanceDamas &lance)
{
    // The origin is cleared before the destination is written. A king sequence that ends on its
    // own starting square therefore keeps its piece.
    quint8 p = m_casas[lance.origem];
    for (int i = 0; i < lance.nCapturas; ++i)
        m_casas[lance.capturadas[i]] = Vazia;
    m_casas[lance.origem] = Vazia;
    const int linha = lance.destino / m_tamanho + 1;
    if ((p == PedraClara && linha == m_tamanho) || (p == PedraEscura && linha == 1))
        ++p;
    m_casas[lance.destino] = p;
    m_vez = oposto(m_vez);
}

Resultado PosicaoDamas::resultado() const
{
    // Uses the full list because only emptiness matters, and deduplication would not change it.
    if (lancesLegais(false).isEmpty())
        return Resultado::vitoria(oposto(m_vez), Resultado::Razao::SemLances);
    return {};
}

quint64 PosicaoDamas::perft(int profundidade) const
{
    if (profundidade <= 0)
        return 1;
    QVector<LanceDamas> lista;
    // Counts unique moves, so different jump paths with the same origin, destination and captured
    // set count once.
    gerarLances(lista, true);
    if (profundidade == 1)
        return quint64(lista.size());
    quint64 total = 0;
    for (const LanceDamas &l : qAsConst(lista)) {
        PosicaoDamas copia = *this;
        copia.fazer(l);
        total += copia.perft(profundidade - 1);
    }
    return total;
}

} // namespace marapa::regras
