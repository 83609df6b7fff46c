#pragma once

#include "boardgames/regras/eventostabuleiro.h"
#include "boardgames/regras/listalances.h"
#include "boardgames/regras/modelotabuleiro.h"
#include "boardgames/regras/posicaodamas.h"

#include <QObject>

namespace marapa::regras {

/**
 * The checkers room's rules on its board (8x8 or 10x10, international draughts). A move is
 * taken jump by jump through the board's events: each step is accepted exactly when some
 * legal whole move of the generator begins with the steps taken so far and this one. While
 * a capture goes on, the piece stays selected and the jumped pieces stay on the board with
 * a diagonal cross; when the move ends they leave together and a man on the far row is
 * crowned. Steps from the server (Movimentar) are always carried out.
 *
 * The board's `vez` follows the side to move (0 light, 1 dark).
 */
class LogicaDamas : public QObject, public EventosTabuleiro
{
    Q_OBJECT

public:
    /// `tabuleiro` is not owned; its size (8 or 10) chooses the game.
    explicit LogicaDamas(ModeloTabuleiro *tabuleiro, QObject *parent = nullptr);

    /// The start of a game on the board's size.
    void IniciarTabuleiro();
    /// Sets up any position of the board's size; the move list and state are cleared.
    void definirPosicao(const PosicaoDamas &posicao);

    Lado jogador() const { return m_jogador; }
    void setJogador(Lado jogador) { m_jogador = jogador; }
    bool observando() const { return m_observando; }
    void setObservando(bool observando) { m_observando = observando; }

    Lado vez() const { return m_posicao.vez(); }
    /// The position at the start of the move in progress.
    const PosicaoDamas &posicao() const { return m_posicao; }
    const ListaLances &lista() const { return m_lista; }
    /// The side to move must capture.
    bool capturaObrigatoria() const;
    /// The squares of the pieces jumped so far in the move in progress.
    const QVector<int> &sequencia() const { return m_capturadas; }
    /// The square the moving piece stands on during a capture, else -1.
    int casaAtual() const { return m_capturadas.isEmpty() ? -1 : m_atual; }
    /// Where the piece on `casa` may land from here on: every landing square of each legal
    /// path it can still follow (all the jumps of a capture). Empty when the local player
    /// may not move it.
    QVector<int> alvosDe(int casa) const;
    /// The whole moves played since the position was set, as they were jumped.
    const QVector<LanceDamas> &historico() const { return m_historico; }
    /// The position the moves of historico() start from.
    const PosicaoDamas &posicaoDeInicio() const { return m_inicio; }

    /// One step that came from the server (square indexes); always carried out.
    void Movimentar(int origem, int destino);

    void Movimentado(int origem, int destino, int &nimg) override;
    void Movimento(int origem, int destino, int &nimg, int &selecionarPeca) override;
    void Movendo(int origem, int destino, int &nimg, bool &selecionar) override;
    void Clique(int origem, int nimg, bool &aprovar) override;
    void MovimentoRecusado(int origem, int destino) override;

Q_SIGNALS:
    /// The local player tried a piece or a move that does not capture the most while a
    /// capture is due: the squares of the pieces that must capture.
    void capturaExigida(const QVector<int> &pecas);
    /// The local player made a step: send it ("d!" line); every jump is a step of its own.
    void lanceLocal(int origem, int destino);
    void listaAlterada();
    /// A man was crowned (the crowning sound plays whatever the sound button says).
    void coroacao();
    void vezAlterada(Lado vez);

private:
    bool podeJogar() const;
    /// Tells the player which pieces must capture, when a capture is due.
    void exigirCaptura();
    void novoLance();
    /// The legal paths that begin with the steps taken and go on from `origem` to `destino`.
    QVector<LanceDamas> seguintes(int origem, int destino) const;
    int capturaEntre(int origem, int destino) const;
    void terminar(const LanceDamas *lance, int destino);

    ModeloTabuleiro *m_tabuleiro;
    PosicaoDamas m_posicao;
    PosicaoDamas m_inicio;
    QVector<LanceDamas> m_historico;
    QVector<LanceDamas> m_legais; ///< every legal path of the side to move
    ListaLances m_lista{ListaLances::Jogo::Damas};
    Lado m_jogador = Lado::Claro;
    bool m_observando = false;
    bool m_daServidor = false;
    bool m_forcado = false;    ///< a server step left the generator's moves
    int m_origem = -1;         ///< first square of the move in progress
    int m_atual = -1;          ///< where the moving piece stands
    QVector<int> m_caminho;    ///< landing squares so far
    QVector<int> m_capturadas; ///< jumped squares so far
    bool m_terminou = false;   ///< set by Movimento when the move is complete
    bool m_local = false;
};

} // namespace marapa::regras
