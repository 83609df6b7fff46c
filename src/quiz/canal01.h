#pragma once

#include "mainwindow/janelasala.h"
#include "quiz/areamensagens.h"
#include "quiz/cronometropergunta.h"
#include "quiz/frases.h"
#include "quiz/modelojogadores.h"

#include <QPointer>

class QLabel;
class QScrollBar;
class QToolBar;
class QAction;

namespace marapa::plataforma {
class Teclado;
class Temporizador;
} // namespace marapa::plataforma

namespace marapa::janelas {
class Anunciador;
class NavegadorBanner;
} // namespace marapa::janelas

namespace marapa::quiz {

class AmbienteQuiz;
class BarraJogadores;
class CaixaEntrada;
class MostradorRelogio;
class PainelAviso;
class QuadroArena;
class ZtMsg;

/// The window of a chat room (type 0) or a quiz room (types 1 and 4): the chat, the players
/// bar with its banner and toolbar, the question strip with its clock, the input box and the
/// notification panel.
class Canal01 : public janelas::JanelaSala
{
    Q_OBJECT

public:
    Canal01(core::Cliente &cliente, AmbienteQuiz &ambiente, plataforma::Teclado &teclado,
            QWidget *parent = nullptr);
    ~Canal01() override;

    void aoEntrar(int limite, int valor) override;
    /// The chat form: no points header, no points, no toolbar.
    void setFormaBatePapo(bool batePapo);
    bool formaBatePapo() const { return m_batePapo; }

    // The chat ------------------------------------------------------------------------------
    using JanelaSala::CH_Msg;
    void CH_Msg(const QString &origem, const QString &mensagem) override;
    int nMensagens() const override;
    void colorirMensagem(int n, const QColor &cor) override;
    void OrganizarMensagens();
    /// Re-reads the font settings for every line.
    void AlterarFonte();
    /// The lines kept, oldest first, as "origin: text" (notices without origin), codes removed.
    QStringList linhas() const override;
    QColor corDaMensagem(int n) const;
    AreaMensagens *area() const { return m_area; }

    // The players bar ----------------------------------------------------------------------
    void MaisJogador(const QString &apelido, qint32 pontos, qint32 jogos = 0) override;
    void MenosJogador(const QString &apelido) override;
    bool marcarAusente(const QString &apelido, bool ausente) override;
    void Estrelar(const QString &argumento, int posicao);
    void EstrelarDourada(const QString &argumento, int posicao);
    BarraJogadores *barra() const { return m_barra; }
    const ModeloJogadores &jogadores() const;

    // The question cycle -------------------------------------------------------------------
    void Perguntar(const QString &perg);
    /// A question already running for `decorrido` seconds.
    void PerguntarEmAndamento(const QString &perg, double decorrido);
    /// The server named who answered right (or "*": the time ran out).
    void Resposta(const QString &apelido, const QString &resposta);
    void Ponto(const QString &apelido);
    /// The arena ended ("-") or named a winner with its points.
    void Finalizar_Arena(const QString &nick, const QString &pontos);
    QuadroArena *frm_Arena() const { return m_arena; }
    void AjustarPergunta();
    /// The window's "Som" button is pressed.
    bool somLigado() const;
    /// Plays a file of the Sons folder while "Som" is pressed.
    void tocar(const QString &arquivo);
    void setSorteio(Sorteio sorteio) { m_sorteio = std::move(sorteio); }
    const CronometroPergunta &cronometro() const { return m_cronometro; }
    /// One tick of the question clock (tmr_Prg2).
    void tiqueRelogio();
    /// The time left as a screen reader reads it on demand ("Restam 12 segundos"); empty
    /// while no question runs.
    QString tempoLegivel() const;
    /// What the room tells a screen reader (each new chat line but the player's own).
    janelas::Anunciador *anunciador() const { return m_anunciador; }

    // Notices and input --------------------------------------------------------------------
    void Msg(const QString &titulo, const QString &texto, const QPixmap &foto) override;
    QSize tamanhoProjetado() const override { return {512, 373}; }
    void Form_Resize();

    QLineEdit *txt() const override;
    CaixaEntrada *caixa() const { return m_txt; }
    PainelAviso *stat() const { return m_stat; }
    ZtMsg *l_perg() const { return m_lPerg; }
    QWidget *f_prg() const { return m_fPrg; }
    QLabel *l_Tmp_Prg() const { return m_lTmpPrg; }
    MostradorRelogio *Relogio() const { return m_relogio; }
    QScrollBar *vs_prg() const { return m_vsPrg; }
    QToolBar *cmds() const { return m_cmds; }
    QAction *botao(const QString &chave) const;
    janelas::NavegadorBanner *ie() const { return m_ie; }
    plataforma::Temporizador *tmr_Prg1() const { return m_tmrPrg1; }
    plataforma::Temporizador *tmr_Prg2() const { return m_tmrPrg2; }
    plataforma::Temporizador *tmr_Inf() const { return m_tmrInf; }

    void limparBanner() override;
    bool mostrarBanner(const QString &nome, const QUrl &pagina) override;
    void agendarBanner(const QString &nome) override;

    qint16 tmp_limite = 0;
    qint16 Valorizacao = 0;
    qint8 Ordem = 1;
    qint16 PosHistorico = 0;

protected:
    void closeEvent(QCloseEvent *evento) override;
    void resizeEvent(QResizeEvent *evento) override;
    void showEvent(QShowEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    // canal01.cpp
    void criarControles();
    void criarBarra();
    void criarFaixaPergunta();
    void carregar();
    void acionarBotao(const QString &chave);
    void pedirPontos();
    void consultarPontos(const QString &apelido);
    void destacarNaLista();
    void abrirEnderecoDoBanner();
    // canal01entrada.cpp
    void conectarEntrada();
    void enviarTexto(const QString &texto);
    void comandoBarra(const QString &comando);
    void lembrarHistorico(int direcao);
    QString completarApelido(const QString &digitado) const;
    // canal01pergunta.cpp
    void mostrarPergunta(const QString &perg);
    void terminarPergunta();
    void deslizarTempo();
    void aoMudarOpcao(const QString &item);
    void posicionarRelogio(int yFaixa);
    /// The font of a line of the type, from the font settings as they are now.
    const QFont &fonteDaLinha(TipoLinha tipo);

    AmbienteQuiz &m_ambiente;
    plataforma::Teclado &m_teclado;
    AreaMensagens *m_area = nullptr;
    janelas::Anunciador *m_anunciador = nullptr;
    BarraJogadores *m_barra = nullptr;
    QToolBar *m_cmds = nullptr;
    QLabel *m_logoBanner = nullptr;
    janelas::NavegadorBanner *m_ie = nullptr;
    QWidget *m_fPrg = nullptr;
    QLabel *m_iPerg = nullptr;
    ZtMsg *m_lPerg = nullptr;
    QScrollBar *m_vsPrg = nullptr;
    QLabel *m_iTmpPrg = nullptr;
    QLabel *m_lTmpPrg = nullptr;
    MostradorRelogio *m_relogio = nullptr;
    PainelAviso *m_stat = nullptr;
    QuadroArena *m_arena = nullptr;
    CaixaEntrada *m_txt = nullptr;
    plataforma::Temporizador *m_tmrNormalizar = nullptr;
    plataforma::Temporizador *m_tmrPrg1 = nullptr;
    plataforma::Temporizador *m_tmrPrg2 = nullptr;
    plataforma::Temporizador *m_tmrInf = nullptr;
    plataforma::Temporizador *m_bannerTmr = nullptr;
    CronometroPergunta m_cronometro;
    Sorteio m_sorteio = sorteioPadrao();
    int m_deslize = 0;
    bool m_batePapo = false;
    bool m_carregandoBanner = false;
    Qt::WindowStates m_estadoJanela = Qt::WindowNoState;
    QPointer<QWidget> m_molduraVigiada;
    /// The line fonts as built from the settings of `versao`: reading the store for every
    /// line costs more than the rest of the line's way in.
    struct FontesDasLinhas
    {
        bool prontas = false;
        quint64 versao = 0;
        QFont jogador;
        QFont pergunta;
        QFont sistema;
    } m_fontesLinhas;
};

} // namespace marapa::quiz
