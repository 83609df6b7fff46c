#pragma once

#include "boardgames/mesa.h"
#include "boardgames/relacaomesa.h"
#include "boardgames/xiniciar.h"
#include "mainwindow/salalista.h"
#include "mainwindow/teclaspressionadas.h"

#include <QDate>
#include <QHash>
#include <QPointer>
#include <functional>

class QAction;
class QCheckBox;
class QLabel;
class QListWidget;
class QMdiSubWindow;
class QMenu;
class QPushButton;
class QScrollArea;
class QToolBar;
class QToolButton;
class QVBoxLayout;

namespace marapa::transferencias {
class Transferencias;
}
namespace marapa::plataforma {
class Temporizador;
}
namespace marapa::janelas {
class Anunciador;
}

namespace marapa::boardgames {

class PainelResultado;
class Tabuleiro;

/**
 * The window of a board-game room: the tables view (table cards above the chat) and the
 * board view (the board with both clocks, a side panel and the chat below), the right-hand
 * bar with the banner, the players, the game panel and the toolbar, the move list, the start
 * dialog and the game clock. The chess room and the checkers rooms build on it; they add
 * their rules, their pieces and their move lines.
 *
 * The window's relation to a table is a RelacaoMesa; the game commands of the dispatcher
 * call the public members below. Lines of the room begin with prefixo() ("x" chess, "d"
 * checkers).
 */
class SalaTabuleiro : public janelas::SalaLista
{
    Q_OBJECT

public:
    /// What tells the two games apart.
    struct Tipo
    {
        Mesa::Jogo jogo;
        QString nome;            ///< "xadrez" or "damas", as the texts name the game
        QString legenda;         ///< the window's caption while playing
        QString prefixo;         ///< "x" or "d"
        QString secaoCores;      ///< settings section of the board colours
        QString corEscuraPadrao; ///< default dark-square colour (a number, 0xBBGGRR)
        QString info;            ///< the help text above the tables
        QString tituloCaixas;    ///< "Xadrez - Marapa" or "Damas - Marapa"
    };

    SalaTabuleiro(core::Cliente &cliente, const Tipo &tipo, QWidget *parent = nullptr);
    ~SalaTabuleiro() override;

    /// The board, its clocks and the right-hand bar side by side.
    QSize tamanhoProjetado() const override { return {820, 620}; }

    /// Photos and sound files; set once by the main window when the room opens.
    void setTransferencias(transferencias::Transferencias *transferencias) override;
    /// What the room opens in other windows (each may be left unset: its control stays off).
    void setAbrirPerfil(std::function<void(const QString &apelido)> abrir);
    void setAbrirMensagem(std::function<void(const QString &apelido)> abrir);
    void setAbrirRanking(std::function<void(int sala)> abrir);

    // Tables -------------------------------------------------------------------------------
    void NovaMesa(int n, const QString &brancas, const QString &pretas, int brancasTempo,
                  int pretasTempo, int brancasAdicional, int pretasAdicional, int movimentos,
                  bool rating);
    void ExcluirMesa(int n);
    Mesa *mesa(int n) const { return m_mesas.value(n); }
    /// Table numbers in display order.
    const QList<int> &listaMesas() const { return m_ordem; }

    // Game ---------------------------------------------------------------------------------
    void Jogar(int n, int eu, const QString &brancas, const QString &pretas, int brancasTempo,
               int pretasTempo, int brancasAdicional, int pretasAdicional, int movimentos,
               bool amistoso);
    void Observar(int n, const QString &brancas, const QString &pretas);
    /// Resets the game view to the start of a game.
    void IniciarTabuleiro();
    void NovoObservador(int n, const QString &observador);
    void MenosObservador(int n, const QString &observador);
    void TerminarJogo();
    /// Times in tenths of a second, by colour 1 light, 2 dark.
    qint64 FTTotal(int cor) const;
    qint64 FTempo(int cor) const;
    void AlterarTTotal(qint64 brancas, qint64 pretas);
    void AlterarTempo(qint64 brancas, qint64 pretas);

    // Players ------------------------------------------------------------------------------
    using SalaLista::MaisJogador;
    void MaisJogador(const QString &apelido, qint32 pontos, qint32 jogos = 0) override;
    void MenosJogador(const QString &apelido) override;
    void AtualizarPontos(const QString &apelido, qint32 pontos, qint32 jogos);
    /// A listed player's points as text; empty when the player is not listed.
    QString pontosDe(const QString &apelido) const;

    // What the game commands drive ------------------------------------------------------------
    const RelacaoMesa &relacao() const { return m_relacao; }
    /// "xJ n": a game is to start. Refuses it ("X n") when the player is seated elsewhere or
    /// refused this challenge; otherwise Jogar.
    void aoIniciar(int n, int eu, const QString &brancas, const QString &pretas, int bt, int pt,
                   int ba, int pa, int movimentos, bool amistoso);
    /// "xNR": the ratings of the starting game; the player may now confirm.
    void aoPontuacoes(int n, const QString &vencendo, const QString &empatando,
                      const QString &perdendo);
    /// "xP": both players are ready.
    void aoComecar();
    /// "xX n": the start was refused.
    void aoRecusar(int n);
    /// The game shown ended (mate, resignation, time, draw, adjournment): the clock stops and
    /// the board takes no more moves.
    void aoTerminar();
    /// "xOF n": the watched game ended.
    void aoFimObservado(int n);
    /// What ended the game shown, as soon as the player is told ("Xeque-mate!"): the result
    /// panel comes up over the board with it.
    void avisarFim(const QString &texto);
    /// "xFim n": the server's result of the game shown: `vencedor` "b", "p" or "e" (a draw),
    /// each side's new rating and its change ("-" in a friendly game), and how it ended.
    void aoFim(int n, const QString &vencedor, const QStringList &pontos,
               const QStringList &variacoes, const QString &como);
    /// A short notice over the top of the board ("Captura obrigatória: ..."), gone after a few
    /// seconds.
    void avisarNoTabuleiro(const QString &texto);
    QLabel *lbl_Aviso() const { return m_aviso; }
    /// "Revanche": the same game to the same opponent, colours swapped (a proposal line).
    void proporRevanche();
    /// "Desistir": resigns the game being played, after asking when it is rated and the
    /// player wants to be asked.
    void desistir();
    /// "xRe": an adjourned game is restored.
    void aoRestaurar(int n, const QString &brancas, const QString &pretas);
    /// "xReX": the restored game's moves are all replayed.
    void aoRestaurado();
    void aoRestaurarPontuacoes(const QString &vencendo, const QString &empatando,
                               const QString &perdendo);
    /// Remaining times after a move (tenths): elapsed = total - remaining; the reference
    /// elapsed becomes the local player's.
    void aoTempos(qint64 brancasRestante, qint64 pretasRestante);
    /// Plays a move sound when the "Som" button is pressed.
    void tocarSom(const QString &arquivo, bool esperar = false);
    /// A box titled for this game ("Xadrez - Marapa").
    int caixa(const QString &texto, int flags, const QString &titulo = QString());

    int Jogador() const { return m_jogador; }
    /// How the server ended the game: won or lost by the local player, or drawn.
    void definirVitoria(bool minha);
    void definirEmpate();
    Tabuleiro *tabuleiro() const { return m_tabuleiro; }
    XIniciar *iniciar() const { return m_iniciar; }
    QCheckBox *chk_Desafios() const { return m_chkDesafios; }
    QListWidget *movimentos() const { return m_movimentos; }
    QLabel *l_observadores() const { return m_observadores; }
    QLabel *l_Tempo(int i) const { return m_lTempo[i]; }
    QWidget *mesas() const { return m_areaMesas; }
    QWidget *batepapo() const { return m_batepapo; }
    QWidget *pic_tabuleiro() const { return m_painelJogo; }
    PainelResultado *pic_resultado() const { return m_resultado; }
    QAction *botao(const QString &nome) const;
    bool somLigado() const;
    const Tipo &tipo() const { return m_tipo; }
    /// Saves the game shown there in its file format; false when nothing was written.
    bool salvarPartida(const QString &arquivo) const;

    /// The side to move: 0 light, 1 dark.
    virtual int vezAtual() const = 0;
    /// What the room tells a screen reader: the board's lifts and drops, the moves that
    /// arrive, the local player's clock running low.
    janelas::Anunciador *anunciador() const { return m_anunciador; }

protected:
    // What each game adds ----------------------------------------------------------------------
    /// Sets up the initial position (the board is cleared already).
    virtual void posicaoInicial() = 0;
    /// The chat announcement of a new table (after the origin "Tabuleiro n").
    virtual QString anuncioMesa(const QString &brancas, const QString &pretas, int bt, int pt,
                                int ba, int pa, int movimentos, bool rating) const = 0;
    /// The game shown as the text of its file, that file's format ("PGN", "PDN"), and
    /// whether the game has moves.
    virtual QString textoDaPartida() const = 0;
    virtual QString formatoDaPartida() const = 0;
    virtual bool partidaComLances() const = 0;
    /// A move from the server was carried out: side `lado` moved to square `destino`; a
    /// screen reader hears "bia jogou cavalo f3" (not while a restored game is replayed).
    void anunciarLance(int lado, int destino);
    /// The time spent on the local move (tenths): mover's elapsed minus the reference.
    qint64 tempoGasto() const;
    /// Enables the board exactly while the game runs and it is the local player's turn.
    void atualizarTabuleiroLigado();
    /// The turn changed: clocks change look, the elapsed time counts for the new side.
    void vezMudou();
    /// The panel left of the board (captured pieces), shown when it fits.
    void setPainelLateral(QWidget *painel);
    /// The nickname seated on a side (0 light, 1 dark) of the game shown.
    QString apelidoDoLado(int lado) const { return m_apelidos[lado]; }
    /// A side's seconds per move in the game shown.
    int adicional(int lado) const { return m_adicional[lado]; }
    QDate inicioDaPartida() const { return m_inicioPartida; }
    /// "1-0", "0-1", "1/2-1/2" once the server ended the game shown; empty before.
    QString resultadoDaPartida() const { return m_resultadoPartida; }
    /// A panel drawn over the board's middle (promotion choice).
    QWidget *areaTabuleiro() const { return m_areaTabuleiro; }
    void mostrarTabuleiro();
    void mostrarMesas();
    /// Hides the result panel (a new game, watching, the tables).
    void esconderResultado();

    void closeEvent(QCloseEvent *evento) override;
    void resizeEvent(QResizeEvent *evento) override;
    void showEvent(QShowEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

    Tabuleiro *m_tabuleiro = nullptr;

private:
    // salatabuleiro.cpp: construction and layout
    void criarMesas();
    void criarAreaTabuleiro();
    void criarBarra();
    void criarPainelJogo(QVBoxLayout *coluna);
    void lerCores();
    void aplicarLimites();
    void posicionarMesas();
    void aoClicarMesa(int n);
    void aoTiqueDownload();
    void aoTiqueSeta();
    void propor();
    /// The proposal dialog's tag: empty for chess, "d" + the room id for checkers.
    QString tagProposta() const;
    void abrirCalculadora();
    /// The move list's popup menu: "Salvar partida (PGN)..." once the game is over.
    void preencherMenuMovimentos(QMenu &menu);
    // salatabuleirojogo.cpp: clock and game view
    void aoTique();
    void remarcar();
    void mostrarRelogio(int lado);
    /// Tells a screen reader when the local player's time left passes 5 minutes, 1 minute,
    /// 30 and 10 seconds.
    void anunciarRelogio(qint64 restanteAntes, qint64 restante);
    void estiloRelogios();
    void abrirIniciar(int n, const QString &brancas, const QString &pretas);
    void aoPronto();
    void aoCancelar();
    void fecharIniciar();
    void limparObservadores(const QString &texto);
    QString linhaRecusa(int n) const;
    // salatabuleirofim.cpp: the result panel
    void criarResultado();
    /// Keeps the result panel and the notice over the board.
    void centrarResultado();
    // salatabuleiroentrada.cpp: keys of the chat input, the minimized window
    void prepararEntrada();
    /// Page Up/Down in the chat input move the tables by a page.
    void rolarMesas(int paginas);
    void minimizar();
    QPointer<QMdiSubWindow> m_molduraVigiada;
    /// The keys pressed in the chat input (its key-up rules need their key-down).
    janelas::TeclasPressionadas m_pressionadas;
    QString m_legendaAntes;

    Tipo m_tipo;
    RelacaoMesa m_relacao;
    QPointer<transferencias::Transferencias> m_transferencias;
    std::function<void(const QString &)> m_abrirPerfil;
    std::function<void(const QString &)> m_abrirMensagem;
    std::function<void(int)> m_abrirRanking;

    // Tables view
    QWidget *m_areaMesas = nullptr;
    QScrollArea *m_rolagemMesas = nullptr;
    QWidget *m_cartoes = nullptr;
    QVBoxLayout *m_colunaCartoes = nullptr;
    QLabel *m_info = nullptr;
    QCheckBox *m_chkDesafios = nullptr;
    QHash<int, QPointer<Mesa>> m_mesas;
    QList<int> m_ordem;
    /// A challenge that arrived while challenges were not accepted: its start is refused.
    int m_desafioRecusado = 0;

    // Board view
    QWidget *m_areaTabuleiro = nullptr;
    QWidget *m_painelLateral = nullptr;
    QLabel *m_lTempo[2] = {};
    QWidget *m_batepapo = nullptr;
    QWidget *m_esquerda = nullptr;
    bool m_vistaTabuleiro = false;

    // Right-hand bar
    QWidget *m_barraDireita = nullptr;
    QToolBar *m_cmds = nullptr;
    QHash<QString, QAction *> m_botoes;
    QWidget *m_painelJogo = nullptr;
    QLabel *m_oponente = nullptr;
    QLabel *m_opontos = nullptr;
    QLabel *m_vencendo = nullptr;
    QLabel *m_empatando = nullptr;
    QLabel *m_perdendo = nullptr;
    QPushButton *m_empate = nullptr;
    QPushButton *m_desistir = nullptr;
    QLabel *m_observadores = nullptr;
    QStringList m_nomesObservadores;
    QLabel *m_seta = nullptr;
    plataforma::Temporizador *m_tmrSeta = nullptr;
    int m_velocidadeSeta = 0;
    QListWidget *m_movimentos = nullptr;
    janelas::Anunciador *m_anunciador = nullptr;

    // Players: points and rated games by nickname
    QHash<QString, QPair<qint32, qint32>> m_pontos;
    qint32 m_meusJogos = 0;

    // Game and clock
    QPointer<XIniciar> m_iniciar;
    plataforma::Temporizador *m_tmr = nullptr;
    plataforma::Temporizador *m_tmrDownload = nullptr;
    plataforma::Temporizador *m_tmrMudarcor = nullptr;
    int m_jogador = 0;
    qint64 m_total[2] = {0, 0};
    qint64 m_decorrido[2] = {0, 0};
    qint64 m_referencia = 0;
    qint64 m_marcoMs = 0;
    qint64 m_decorridoNoMarco = 0;
    int m_ladoNoMarco = 0;
    QString m_apelidos[2];
    int m_adicional[2] = {0, 0};
    int m_limite = 0;
    bool m_amistoso = false;
    PainelResultado *m_resultado = nullptr;
    QLabel *m_aviso = nullptr;
    plataforma::Temporizador *m_tmrAviso = nullptr;
    QDate m_inicioPartida;
    QString m_resultadoPartida;
    /// The local player's draw offer stands (it lapses at the next move).
    bool m_empateOferecido = false;
    QVBoxLayout *m_colunaTabuleiro = nullptr;
};

} // namespace marapa::boardgames
