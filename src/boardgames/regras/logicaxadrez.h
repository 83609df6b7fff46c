#pragma once

#include "boardgames/regras/eventostabuleiro.h"
#include "boardgames/regras/listalances.h"
#include "boardgames/regras/modelotabuleiro.h"
#include "boardgames/regras/posicaoxadrez.h"

#include <QObject>

namespace marapa::regras {

/**
 * The chess room's rules on its board: it answers the board's events for the local
 * player's moves, carries out the side effects of castling, en passant and promotion, marks
 * checking pieces, collects taken pieces and writes the move list. A local move is accepted
 * exactly when the legal-move generator has it, and it is decided on a copy of the position
 * before anything on the board changes. Moves from the server (Movimentar) are always
 * carried out, legal or not.
 *
 * Piece codes on the board are the pictures 1..12 (light pawn, rook, knight, bishop, queen,
 * king; then dark); tags are "name:colour" ("peão:branco").
 */
class LogicaXadrez : public QObject, public EventosTabuleiro
{
    Q_OBJECT

public:
    /// `tabuleiro` is not owned; the logic becomes its host.
    explicit LogicaXadrez(ModeloTabuleiro *tabuleiro, QObject *parent = nullptr);

    /// The start of a game: empties the board and sets up the initial position.
    void IniciarTabuleiro();
    /// Sets up any position (tests, restored games); the move list and state are cleared.
    void definirPosicao(const PosicaoXadrez &posicao);

    Lado jogador() const { return m_jogador; }
    void setJogador(Lado jogador) { m_jogador = jogador; }
    /// True while the game shown is not the local player's (watching): the board is never
    /// enabled by this logic then.
    bool observando() const { return m_observando; }
    void setObservando(bool observando) { m_observando = observando; }
    /// The server's mate notice; local moves are refused from then on.
    bool mate() const { return m_mate; }
    void setMate(bool mate) { m_mate = mate; }
    /// Set when a move left a stalemate or too few pieces.
    bool empate() const { return m_empate; }

    Lado vez() const { return m_posicao.vez(); }
    const PosicaoXadrez &posicao() const { return m_posicao; }
    const ListaLances &lista() const { return m_lista; }
    /// The last move in long form: "e2-e4", "O-O", "O-O-O".
    QString ultimoLance() const { return m_ultimoLance; }
    /// The position the game started from and every move carried out since, in order.
    const PosicaoXadrez &posicaoDeInicio() const { return m_inicio; }
    const QVector<LanceXadrez> &historico() const { return m_historico; }
    /// Picture codes of the pieces taken so far, in order.
    const QVector<int> &capturadas() const { return m_capturadas; }
    /// The squares marked because their piece gives check.
    const QVector<int> &marcadas() const { return m_marcadas; }
    /// A pawn of the local player waits on the last row for its piece.
    bool promocaoPendente() const { return m_promocao.origem != m_promocao.destino; }
    /// The result flag of the move line: 0, 1 draw, 2 light mates, 3 dark mates.
    int flagResultado() const;

    /// A move that came from the server (chess square codes; `peca` 1 knight, 2 bishop,
    /// 3 rook, 4 queen for a promotion, else 0). Always carried out on the board.
    void Movimentar(int origemCodigo, int destinoCodigo, int peca);
    /// The local player's promotion choice: 0 knight, 1 bishop, 2 rook, 3 queen.
    void EscolherPromocao(int k);

    void Movimentado(int origem, int destino, int &nimg) override;
    void Movimento(int origem, int destino, int &nimg, int &selecionarPeca) override;
    void Movendo(int origem, int destino, int &nimg, bool &selecionar) override;
    void Clique(int origem, int nimg, bool &aprovar) override;

Q_SIGNALS:
    /// The local player made a move: send it ("x!" line). `peca` as in Movimentar.
    void lanceLocal(int origemCodigo, int destinoCodigo, int peca, int flag);
    void listaAlterada();
    /// A piece was taken; `nimg` is its picture code.
    void pecaCapturada(int nimg);
    /// A move gave check (the check sound plays whatever the sound button says).
    void xeque();
    /// The system beep: a move refused because it leaves the king in check.
    void bipe();
    /// The local player's pawn reached the last row: show the promotion panel.
    void promocaoPedida(Lado lado);
    void promocaoConcluida();
    void vezAlterada(Lado vez);
    /// The position is drawn (stalemate or too few pieces); `texto` is the room's message.
    void empateDetectado(const QString &texto);

private:
    bool podeJogar() const;
    void desmarcar();
    void efeitosNoTabuleiro(const LanceXadrez &lance);
    void registrar(const LanceXadrez &lance, bool local);
    static int numeroPeca(TipoPeca tipo);

    ModeloTabuleiro *m_tabuleiro;
    PosicaoXadrez m_posicao;
    PosicaoXadrez m_inicio;
    QVector<LanceXadrez> m_historico;
    ListaLances m_lista{ListaLances::Jogo::Xadrez};
    QString m_ultimoLance;
    QVector<int> m_capturadas;
    QVector<int> m_marcadas;
    Lado m_jogador = Lado::Claro;
    bool m_observando = false;
    bool m_mate = false;
    bool m_empate = false;
    bool m_daServidor = false;
    int m_pecaServidor = 0;
    LanceXadrez m_promocao; ///< origin and destination of a pending promotion
};

} // namespace marapa::regras
