/*
 * Drives ModeloTabuleiro through pressionar, apontar and soltar exactly as the room does and
 * collects every move the logic lets through. Moves are reduced to comparable tuple keys, so both
 * the accepted and the generated moves go into std::set and are compared as wholes per position.
 * Chess tries every origin and target pair and replays promotions once per piece; checkers
 * explores step sequences depth-first from a stack, replaying each prefix from the position. After
 * each accepted move, tabuleiroIgual compares the board squares and the logic's own position with
 * the generator's result.
 */
#include "apoio/reducao.h"
#include "boardgames/regras/logicadamas.h"
#include "boardgames/regras/logicaxadrez.h"

#include <QtTest>
#include <algorithm>
#include <set>
#include <tuple>

using namespace marapa::regras;

/**
 * On every position of the first two plies from a set of starts, the moves the room logic
 * accepts through the board's events (press, pointer move, release, jump after jump) are
 * exactly the generator's, and carrying each one out leaves the board as the generator's
 * position after that move. Under MARAPA_REDUCAO_TESTES a sample of each tree is checked.
 */
class TstCruzado : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void xadrez_data();
    void xadrez();
    void damas_data();
    void damas();
};

namespace {

// Every position reachable in at most `profundidade` plies. When the run asks for less work,
// every N-th of them, but never fewer than about kMinimoAmostra (small trees stay whole); the
// order is breadth-first, so the deepest positions stay in the sample.
template <typename Posicao, typename Gerar>
QVector<Posicao> arvore(const Posicao &raiz, int profundidade, Gerar gerar)
{
    // r gathers the root and each level in generation order, while nivel is the frontier;
    // positions reached by different move orders are kept as repeats.
    QVector<Posicao> r{raiz};
    QVector<Posicao> nivel{raiz};
    for (int d = 0; d < profundidade; ++d) {
        QVector<Posicao> proximo;
        for (const Posicao &p : nivel)
            for (const auto &l : gerar(p)) {
                Posicao q = p;
                q.fazer(l);
                proximo.append(q);
            }
        r += proximo;
        nivel = proximo;
    }
    constexpr int kMinimoAmostra = 24;
    // The step is the requested reduction, capped so about 24 positions remain: 600 positions with
    // reduction 10 gives min(10, 25) = 10 and 60 kept, while 100 positions gives min(10, 4) = 4
    // and 25 kept.
    const int passo =
        std::min(marapa::teste::reducaoTestes(), std::max(1, int(r.size()) / kMinimoAmostra));
    if (passo == 1)
        return r;
    QVector<Posicao> amostra;
    // Sampling starts at index 0, so the root position is always checked.
    for (int i = 0; i < r.size(); i += passo)
        amostra.append(r.at(i));
    return amostra;
}

// Chess squares must match both in image and in tag on all 64 squares.
bool tabuleiroIgual(const ModeloTabuleiro &t, const PosicaoXadrez &p)
{
    for (int c = 0; c < 64; ++c)
        if (t.PecaImg(c) != p.peca(c) || t.PecaTag(c) != pecaxadrez::tag(p.peca(c)))
            return false;
    return true;
}

// A checkers square that still carries a mark (marca 0 or above) fails the comparison, so crosses
// left behind by a capture count as a wrong board.
bool tabuleiroIgual(const ModeloTabuleiro &t, const PosicaoDamas &p)
{
    for (int c = 0; c < p.tamanho() * p.tamanho(); ++c)
        if (t.PecaImg(c) != p.peca(c) || t.marca(c) >= 0)
            return false;
    return true;
}

} // namespace

void TstCruzado::xadrez_data()
{
    QTest::addColumn<QString>("fen");
    QTest::newRow("inicial") << PosicaoXadrez::FenInicial;
    QTest::newRow("kiwipete") << "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -";
    QTest::newRow("posicao3") << "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - -";
    QTest::newRow("posicao4") << "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1";
    QTest::newRow("posicao5") << "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8";
}

void TstCruzado::xadrez()
{
    QFETCH(QString, fen);
    PosicaoXadrez raiz;
    QVERIFY(raiz.definirFen(fen));
    ModeloTabuleiro tabuleiro;
    LogicaXadrez logica(&tabuleiro);
    // These counters make the test fail if sampling or setup left nothing to check.
    int posicoes = 0, lances = 0;
    for (const PosicaoXadrez &p :
         arvore(raiz, 2, [](const PosicaoXadrez &q) { return q.lancesLegais(); })) {
        ++posicoes;
        // Each move is keyed by origin, target and promotion piece as an int, Nenhum when there is
        // none.
        std::set<std::tuple<int, int, int>> esperados, aceitos;
        for (const LanceXadrez &l : p.lancesLegais())
            esperados.insert({l.origem, l.destino, int(l.promocao)});

        // The logic plays the side to move, so that side's pieces can be picked up.
        logica.setJogador(p.vez());
        logica.definirPosicao(p);
        for (int o = 0; o < 64; ++o) {
            for (int d = 0; d < 64; ++d) {
                if (d == o)
                    continue;
                tabuleiro.pressionar(o);
                if (tabuleiro.selecionada() != o)
                    break; // pick-up refused: no target from here either
                tabuleiro.apontar(d);
                tabuleiro.soltar();
                if (tabuleiro.PecaImg(o) != 0)
                    continue; // refused: nothing moved
                // A promotion waits for a choice, so the same drag is repeated four times,
                // restoring the position each time, once for each entry of tipos.
                const bool promove = logica.promocaoPendente();
                for (int k = 0; k < (promove ? 4 : 1); ++k) {
                    if (k > 0) {
                        logica.definirPosicao(p);
                        tabuleiro.pressionar(o);
                        tabuleiro.apontar(d);
                        tabuleiro.soltar();
                    }
                    TipoPeca tipo = TipoPeca::Nenhum;
                    if (promove) {
                        static const TipoPeca tipos[] = {TipoPeca::Cavalo, TipoPeca::Bispo,
                                                         TipoPeca::Torre, TipoPeca::Dama};
                        tipo = tipos[k];
                        logica.EscolherPromocao(k);
                    }
                    aceitos.insert({o, d, int(tipo)});
                    PosicaoXadrez depois = p;
                    // procurar gives the generator's move with the same origin, target and
                    // promotion, which is then applied to a copy of p.
                    depois.fazer(p.procurar(o, d, tipo));
                    ++lances;
                    if (!tabuleiroIgual(tabuleiro, depois) || !(logica.posicao() == depois))
                        QFAIL(qPrintable(QStringLiteral("%1: %2 deixou o tabuleiro errado")
                                             .arg(p.fen(), depois.fen())));
                }
                // Each target starts again from p, whether or not the previous drag moved
                // anything.
                logica.definirPosicao(p);
            }
        }
        // Set equality catches both legal moves the board refused and moves it accepted that the
        // generator does not list.
        if (aceitos != esperados)
            QFAIL(qPrintable(QStringLiteral("lances aceitos diferem em %1").arg(p.fen())));
    }
    // Even with sampling, arvore keeps about 24 positions or more when the tree is that big, so
    // more than 20 must have been visited.
    QVERIFY(posicoes > 20);
    QVERIFY(lances > 0);
}

void TstCruzado::damas_data()
{
    QTest::addColumn<int>("tamanho");
    QTest::addColumn<QString>("fen");
    // An empty FEN keeps the standard start from PosicaoDamas::inicial.
    QTest::newRow("10x10") << 10 << QString();
    QTest::newRow("8x8") << 8 << QString();
    // Kings and men with long captures, loops and the majority rule.
    QTest::newRow("10x10-damas") << 10 << "W:WK46,K1,28,33,39:B12,13,14,22,23,24,31,32,42,43";
    QTest::newRow("8x8-damas") << 8 << "W:WKa1,c3,e3,g3:Bb4,d4,f4,d6,f6,b6,Kh8";
}

void TstCruzado::damas()
{
    QFETCH(int, tamanho);
    QFETCH(QString, fen);
    PosicaoDamas raiz = PosicaoDamas::inicial(tamanho);
    if (!fen.isEmpty())
        QVERIFY(raiz.definirFen(fen));
    ModeloTabuleiro tabuleiro;
    tabuleiro.setTamanho(tamanho);
    LogicaDamas logica(&tabuleiro);
    const int casas = tamanho * tamanho;
    int posicoes = 0;
    for (const PosicaoDamas &p :
         arvore(raiz, 2, [](const PosicaoDamas &q) { return q.lancesLegais(true); })) {
        ++posicoes;
        using Chave = std::tuple<int, int, quint64, quint64>;
        std::set<Chave> esperados, aceitos;
        for (const LanceDamas &l : p.lancesLegais(true)) {
            const auto c = l.conjuntoCapturadas();
            esperados.insert({l.origem, l.destino, c[0], c[1]});
        }
        logica.setJogador(p.vez());

        // Depth-first over step sequences; each prefix is replayed from the start.
        QVector<QVector<int>> pilha;
        // The stack is seeded with each square as a one-step sequence; an origin that cannot be
        // selected is dropped on replay.
        for (int o = 0; o < casas; ++o)
            pilha.append(QVector<int>{o});
        while (!pilha.isEmpty()) {
            const QVector<int> passos = pilha.takeLast();
            logica.definirPosicao(p);
            // A completed move passes the turn and switches the board off, so it is switched back
            // on before each replay.
            tabuleiro.setLigado(true);
            tabuleiro.pressionar(passos[0]);
            if (tabuleiro.selecionada() != passos[0])
                continue;
            bool ok = true;
            for (int i = 1; i < passos.size() && ok; ++i) {
                tabuleiro.apontar(passos[i]);
                tabuleiro.soltar();
                // A step counts only when the piece left the previous square and now stands on the
                // new one.
                ok = tabuleiro.PecaImg(passos[i - 1]) == 0 && tabuleiro.PecaImg(passos[i]) > 0;
            }
            if (!ok)
                continue;
            // A cleared selection after at least one step means the move finished; a piece still
            // selected is mid-capture.
            if (passos.size() > 1 && tabuleiro.selecionada() < 0) {
                // The move is complete: compare with the generator's move.
                QVector<int> capt;
                const LanceDamas *feito = nullptr;
                // This call lists each capture path separately, so the exact path can be matched:
                // for c3, e5, c7, a5, c3 the move needs nCapturas 4 and caminho e5, c7, a5, c3.
                const QVector<LanceDamas> todos = p.lancesLegais(false);
                for (const LanceDamas &l : todos) {
                    if (l.origem != passos[0] || l.destino != passos.last())
                        continue;
                    bool igual =
                        l.captura() ? l.nCapturas == passos.size() - 1 : passos.size() == 2;
                    for (int i = 0; igual && i < l.nCapturas; ++i)
                        igual = l.caminho[i] == passos[i + 1];
                    if (igual)
                        feito = &l;
                }
                if (!feito)
                    QFAIL(
                        qPrintable(QStringLiteral("passos aceitos sem lance em %1").arg(p.fen())));
                const auto c = feito->conjuntoCapturadas();
                aceitos.insert({feito->origem, feito->destino, c[0], c[1]});
                PosicaoDamas depois = p;
                depois.fazer(*feito);
                QVERIFY(tabuleiroIgual(tabuleiro, depois));
                QCOMPARE(logica.posicao(), depois);
                continue;
            }
            // Still selected: try every next target.
            for (int d = 0; d < casas; ++d)
                if (d != passos.last())
                    pilha.append(passos + QVector<int>{d});
        }
        if (aceitos != esperados)
            QFAIL(qPrintable(QStringLiteral("lances aceitos diferem em %1").arg(p.fen())));
    }
    // Custom start positions may have small trees, so only more than the root is required.
    QVERIFY(posicoes > 1);
}

QTEST_GUILESS_MAIN(TstCruzado)
#include "tst_cruzado.moc"
