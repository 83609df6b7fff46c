/*
 * Builds and drives the room window: the constructor creates the widgets and timers, then carregar
 * sets their first state and writes the first chat line. Chat lines enter through CH_Msg, which
 * sets a line's type, font, time and colour by its origin, hands it to AreaMensagens, then either
 * records the player's own line for history or announces it, and colours the room in the room
 * list. Player changes go to BarraJogadores, with the new player count passed on to AmbienteQuiz.
 * Short timers defer work: a lone click on a nickname, the first layout and banner retries.
 */
#include "quiz/canal01.h"
#include "quiz/chavessom.h"

#include "core/cliente.h"
#include "core/protocolo/numeros.h"
#include "mainwindow/anunciador.h"
#include "mainwindow/navegadorbanner.h"
#include "platform/temporizador.h"
#include "quiz/ambientequiz.h"
#include "quiz/barrajogadores.h"
#include "quiz/caixaentrada.h"
#include "quiz/mostradorrelogio.h"
#include "quiz/painelaviso.h"
#include "quiz/quadroarena.h"
#include "quiz/ztmsg.h"

#include <QAction>
#include <QCloseEvent>
#include <QCursor>
#include <QDateTime>
#include <QIcon>
#include <QLabel>
#include <QLocale>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTime>
#include <QTimer>
#include <QToolBar>
#include <QUrlQuery>

namespace marapa::quiz {

namespace {

// One toolbar button: chave is the action's object name and data and is passed to acionarBotao;
// icone is a resource path; dica is a UTF-8 tooltip.
struct BotaoCmds
{
    const char *chave;
    const char *icone;
    const char *dica;
};

// Array order is toolbar order; botao() finds the actions by chave, so "Info" and "Som" must stay
// here.
const BotaoCmds kBotoes[] = {
    {"Ranking", ":/icones/ranking.svg", "Ranking"},
    {"Info", ":/icones/info.svg", "Informações sobre o canal"},
    {"Pontos", ":/icones/pontos.svg", "Pontos conquistados no canal"},
    {"Som", ":/icones/som.svg", "Efeitos Sonoros"},
};

// Empty origin gives a system notice, "pergunta" and "resposta" a question line, and any other
// origin a player line.
TipoLinha tipoDe(const QString &origem)
{
    if (origem.isEmpty())
        return TipoLinha::Sistema;
    if (origem == QLatin1String("pergunta") || origem == QLatin1String("resposta"))
        return TipoLinha::Pergunta;
    return TipoLinha::Jogador;
}

// Every character below 32 is dropped, such as the leading character 1 that CH_Msg puts on
// question and system lines.
QString semCodigos(const QString &texto)
{
    QString limpo;
    for (const QChar c : texto) {
        if (c.unicode() >= 32)
            limpo += c;
    }
    return limpo;
}

/// The time shown next to a message. Formatting goes through the locale's patterns and the
/// local time through the time zone, which cost more than the rest of a line's handling: lines
/// within one second of the clock get the time formatted once.
QString horaDaMensagem()
{
    // Shared by every call and every window; -1 forces formatting on the first call. Calls at 5
    // 000 100 ms and 5 000 900 ms both give second 5000 and share one string.
    static qint64 segundoGuardado = -1;
    static QString guardada;
    const qint64 agora = QDateTime::currentMSecsSinceEpoch();
    const qint64 segundo = agora / 1000;
    if (segundo != segundoGuardado) {
        guardada = QLocale::system().toString(QDateTime::fromMSecsSinceEpoch(agora).time(),
                                              QLocale::ShortFormat);
        segundoGuardado = segundo;
    }
    return guardada;
}

} // namespace

Canal01::Canal01(core::Cliente &cliente, AmbienteQuiz &ambiente, plataforma::Teclado &teclado,
                 QWidget *parent)
    : JanelaSala(cliente, parent), m_ambiente(ambiente), m_teclado(teclado),
      m_cronometro(cliente.relogio())
{
    setObjectName(QStringLiteral("canal_01"));
    resize(Canal01::tamanhoProjetado());
    // Controls come first: conectarEntrada and carregar use them.
    criarControles();
    conectarEntrada();
    carregar();
    connect(&m_ambiente, &AmbienteQuiz::opcaoMudou, this, &Canal01::aoMudarOpcao);
}

Canal01::~Canal01() = default;

void Canal01::criarControles()
{
    // MSGS_MAX bounds the lines the area keeps.
    m_area = new AreaMensagens(cliente().MSGS_MAX, cliente().relogio(), this);
    m_anunciador = new janelas::Anunciador(cliente().AnunciosLeitor, this);
    connect(m_area, &AreaMensagens::apelidoClicado, this,
            [this](const QString &apelido) { m_ambiente.abrirFicha(apelido); });
    connect(m_area, &AreaMensagens::menuPedido, this,
            [this](const QPoint &onde) { m_ambiente.menuExibir(onde); });
    connect(m_area, &AreaMensagens::capPedido, this, [this] {
        cliente().dialogos().Mensagem(
            QStringLiteral("MSGS_MAX =") + protocolo::Str(cliente().MSGS_MAX),
            plataforma::Botoes::IconeInformacao, QStringLiteral("Marapa"));
    });
    // Photos are fetched only while the banner timer is off.
    m_area->setFonteFotos([this](const QString &apelido) {
        // A missing photo is asked for only while the banner is not being fetched.
        return m_ambiente.foto(apelido, !m_bannerTmr->isEnabled(), this);
    });
    criarBarra();
    criarFaixaPergunta();
    // A child of the chat area, drawn over it.
    m_arena = new QuadroArena(m_area);
    m_stat = new PainelAviso(this);
    m_txt = new CaixaEntrada(m_teclado, this);

    m_tmrNormalizar = new plataforma::Temporizador(300, this);
    m_tmrNormalizar->setObjectName(QStringLiteral("tmr_normalizar"));
    // Fires once: it turns itself off, then lays the window out again; carregar turns it on.
    connect(m_tmrNormalizar, &plataforma::Temporizador::Timer, this, [this] {
        m_tmrNormalizar->setEnabled(false);
        Form_Resize();
    });
    // A single click sets Tag and starts this; a double click or menu turns it off first, so only
    // a lone click asks for points after a second.
    m_tmrInf = new plataforma::Temporizador(1000, this);
    m_tmrInf->setObjectName(QStringLiteral("tmr_Inf"));
    connect(m_tmrInf, &plataforma::Temporizador::Timer, this, [this] {
        m_tmrInf->setEnabled(false);
        if (!m_tmrInf->Tag.isEmpty())
            consultarPontos(m_tmrInf->Tag);
    });
    // The 50 ms timer runs deslizarTempo and the 500 ms timer tiqueRelogio.
    m_tmrPrg1 = new plataforma::Temporizador(50, this);
    m_tmrPrg1->setObjectName(QStringLiteral("tmr_Prg1"));
    connect(m_tmrPrg1, &plataforma::Temporizador::Timer, this, &Canal01::deslizarTempo);
    m_tmrPrg2 = new plataforma::Temporizador(500, this);
    m_tmrPrg2->setObjectName(QStringLiteral("tmr_Prg2"));
    connect(m_tmrPrg2, &plataforma::Temporizador::Timer, this, &Canal01::tiqueRelogio);

    // The chat, the bar and the notices pass the keyboard on to the input box.
    m_area->setFocusProxy(m_txt);
    m_barra->setFocusProxy(m_txt);
    m_stat->setFocusProxy(m_txt);
    // The window itself also hands focus to the input box.
    setFocusProxy(m_txt);
}

void Canal01::criarBarra()
{
    m_barra = new BarraJogadores(this);
    // The nickname is read at each call, so a later change is seen.
    m_barra->setApelidoLocal([this] { return cliente().jogador.Apelido; });
    m_logoBanner = new QLabel(m_barra->banner());
    m_logoBanner->setObjectName(QStringLiteral("logoBanner"));
    m_ie = new janelas::NavegadorBanner(m_barra->banner());
    m_ie->hide();
    m_ie->viewport()->installEventFilter(this);
    connect(m_ie, &QTextBrowser::anchorClicked, this, [this] { abrirEnderecoDoBanner(); });
    // Retries every 200 ms with the banner name in Tag until pedirBanner succeeds.
    m_bannerTmr = new plataforma::Temporizador(200, this);
    m_bannerTmr->setObjectName(QStringLiteral("banner_tmr"));
    connect(m_bannerTmr, &plataforma::Temporizador::Timer, this, [this] {
        if (pedirBanner(m_bannerTmr->Tag, m_ie))
            m_bannerTmr->setEnabled(false);
    });

    m_cmds = new QToolBar(m_barra);
    m_cmds->setObjectName(QStringLiteral("cmds"));
    m_cmds->setIconSize(QSize(16, 16));
    m_cmds->setToolButtonStyle(Qt::ToolButtonIconOnly);
    for (const BotaoCmds &b : kBotoes) {
        const QString chave = QString::fromLatin1(b.chave);
        QAction *a = m_cmds->addAction(QIcon(QString::fromLatin1(b.icone)), QString());
        a->setObjectName(chave);
        a->setToolTip(QString::fromUtf8(b.dica));
        a->setData(chave);
        // Each button's key is captured by value, so every action calls acionarBotao with its own
        // key.
        connect(a, &QAction::triggered, this, [this, chave] { acionarBotao(chave); });
    }
    botao(QStringLiteral("Info"))->setStatusTip(QStringLiteral("Informações"));
    QAction *som = botao(QStringLiteral("Som"));
    // Checkable: its state is what somLigado reads and carregar loads from the settings.
    som->setCheckable(true);
    m_barra->setCmds(m_cmds);

    connect(m_barra, &BarraJogadores::apelidoClicado, this, [this](const QString &apelido) {
        m_tmrInf->Tag = apelido;
        m_tmrInf->setEnabled(true);
    });
    connect(m_barra, &BarraJogadores::apelidoDuploClique, this, [this](const QString &apelido) {
        m_tmrInf->setEnabled(false);
        m_ambiente.mensagemPrivada(apelido);
    });
    connect(m_barra, &BarraJogadores::menuApelido, this,
            [this](const QString &apelido, const QPoint &onde) {
                m_tmrInf->setEnabled(false);
                m_ambiente.menuApelido(apelido, canal(), onde);
            });
}

void Canal01::criarFaixaPergunta()
{
    m_fPrg = new QWidget(this);
    m_fPrg->setObjectName(QStringLiteral("f_prg"));
    m_fPrg->setAutoFillBackground(true);
    QPalette cinza = m_fPrg->palette();
    cinza.setColor(QPalette::Window, QColor(224, 224, 224));
    m_fPrg->setPalette(cinza);
    // The strip's grey matches the background carregar gives the question text.
    m_fPrg->setGeometry(0, 0, 361, 61);
    m_fPrg->setAccessibleName(QStringLiteral("Pergunta"));
    m_iPerg = new QLabel(m_fPrg);
    m_iPerg->setObjectName(QStringLiteral("i_perg"));
    m_iPerg->setPixmap(QIcon(QStringLiteral(":/icones/pergunta.svg")).pixmap(64, 42));
    m_iPerg->setGeometry(6, 10, 64, 42);
    m_lPerg = new ZtMsg(m_fPrg);
    m_lPerg->setObjectName(QStringLiteral("l_perg"));
    m_lPerg->setGeometry(74, 8, 281, 13);
    m_lPerg->setDescricaoAcessivel([this] { return tempoLegivel(); });
    m_vsPrg = new QScrollBar(Qt::Vertical, m_fPrg);
    m_vsPrg->setObjectName(QStringLiteral("vs_prg"));
    m_vsPrg->setSingleStep(12);
    m_vsPrg->setPageStep(12);
    m_vsPrg->setGeometry(202, 2, 15, 59);
    m_vsPrg->hide();
    // Scrolling moves the text up instead of the strip: a value of 12 puts the label at y -4.
    connect(m_vsPrg, &QScrollBar::valueChanged, this,
            [this](int valor) { m_lPerg->move(m_lPerg->x(), 8 - valor); });
    for (QObject *o : {static_cast<QObject *>(m_fPrg), static_cast<QObject *>(m_iPerg),
                       static_cast<QObject *>(m_lPerg)})
        o->installEventFilter(this);

    m_iTmpPrg = new QLabel(this);
    m_iTmpPrg->setObjectName(QStringLiteral("i_Tmp_Prg"));
    m_iTmpPrg->setScaledContents(true);
    m_iTmpPrg->setPixmap(QIcon(QStringLiteral(":/icones/tempo.svg")).pixmap(108, 19));
    m_iTmpPrg->resize(108, 19);
    m_lTmpPrg = new QLabel(this);
    m_lTmpPrg->setObjectName(QStringLiteral("l_Tmp_Prg"));
    QFont negrito(QStringLiteral("MS Sans Serif"));
    negrito.setPointSizeF(8.25);
    negrito.setBold(true);
    m_lTmpPrg->setFont(negrito);
    // Named, so that the ticks are not told to a screen reader as changes of its text; the
    // question reads its time on demand instead.
    m_lTmpPrg->setAccessibleName(QStringLiteral("Tempo da pergunta"));
    m_lTmpPrg->setText(QStringLiteral("0\"000"));
    m_lTmpPrg->adjustSize();
    m_relogio = new MostradorRelogio(this);
}

void Canal01::carregar()
{
    // The strip's text on the strip's grey, black letters.
    m_lPerg->setCor_Fundo(QColor(224, 224, 224));
    m_lPerg->setCor_Letra(Qt::black);
    m_cmds->setStyleSheet(QStringLiteral("QToolBar { border: 0px; }"));
    AlterarFonte();
    m_fPrg->hide();
    m_relogio->hide();
    // The time image and label start just outside the top and left edges, out of sight.
    m_iTmpPrg->move(0, -m_iTmpPrg->height());
    m_lTmpPrg->move(-m_lTmpPrg->width(), 0);
    m_fPrg->raise();
    m_txt->raise();
    m_stat->raise();
    limparBanner();
    // An empty origin makes this a green system line without a time.
    CH_Msg(QString(), QStringLiteral("Você entrou no canal"));
    m_area->setFotos(m_ambiente.opcoes().fotos);
    m_tmrNormalizar->setEnabled(true);
    // Pressed when the setting reads "1", which is also the default when it is missing.
    botao(QStringLiteral("Som"))
        ->setChecked(cliente().config().ler(kSecaoSomQuiz, kChaveSomQuiz, QStringLiteral("1")) ==
                     QLatin1String("1"));
}

// Linear search by object name; an unknown key gives nullptr, and somLigado expects "Som" to
// exist.
QAction *Canal01::botao(const QString &chave) const
{
    const auto acoes = m_cmds->actions();
    for (QAction *a : acoes) {
        if (a->objectName() == chave)
            return a;
    }
    return nullptr;
}

bool Canal01::somLigado() const
{
    return botao(QStringLiteral("Som"))->isChecked();
}

void Canal01::aoEntrar(int limite, int valor)
{
    // Both values are narrowed to qint16; Ordem starts again at 1.
    tmp_limite = static_cast<qint16>(limite);
    Valorizacao = static_cast<qint16>(valor);
    Ordem = 1;
    m_relogio->setLimite(CronometroPergunta::anguloDe(tmp_limite));
}

void Canal01::setFormaBatePapo(bool batePapo)
{
    m_batePapo = batePapo;
    m_barra->setPontosVisiveis(!batePapo);
    m_cmds->setVisible(!batePapo);
    // Showing or hiding the points and toolbar changes the space left, so the layout runs again.
    Form_Resize();
}

// The chat ---------------------------------------------------------------------------------

void Canal01::CH_Msg(const QString &origem, const QString &mensagem)
{
    LinhaChat linha;
    linha.origem = origem;
    linha.tipo = tipoDe(origem);
    linha.fonte = fonteDaLinha(linha.tipo);
    switch (linha.tipo) {
    case TipoLinha::Jogador:
        linha.quando = horaDaMensagem();
        linha.texto = mensagem;
        linha.cor = Qt::black;
        break;
    case TipoLinha::Pergunta:
        linha.quando = horaDaMensagem();
        // Question and system lines begin with character 1; a player's text is kept as sent.
        linha.texto = QChar(1) + mensagem;
        linha.cor = QColor(100, 0, 0);
        break;
    case TipoLinha::Sistema:
        linha.texto = QChar(1) + mensagem;
        linha.cor = QColor(0, 128, 0);
        break;
    }
    const int n = m_area->adicionar(std::move(linha));
    // The player's own line sets the history position and is not announced; other lines are
    // announced only while the announcer is listened to.
    const bool propria = !origem.isEmpty() && origem == cliente().jogador.Apelido;
    if (propria)
        PosHistorico = static_cast<qint16>(n);
    else if (m_anunciador->escutado())
        m_anunciador->anunciar(m_area->linhaLegivel(n));
    destacarNaLista();
}

void Canal01::destacarNaLista()
{
    // Room 0 is never coloured.
    if (canal() == 0)
        return;
    const QWidget *ativa = m_ambiente.filhaAtiva();
    const QWidget *propria = moldura() ? static_cast<const QWidget *>(moldura()) : this;
    const bool recolhida = propria->isMinimized() || propria->isHidden();
    // Coloured when this window is the active child or none is active, but it is minimised or
    // hidden; or when another child is active and maximised. A visible window with none active
    // stays uncoloured.
    if (!ativa || ativa == propria) {
        if (recolhida)
            m_ambiente.colorir(canal(), QColor(128, 0, 0));
    } else if (ativa->isMaximized()) {
        m_ambiente.colorir(canal(), QColor(128, 0, 0));
    }
}

int Canal01::nMensagens() const
{
    return m_area->nMensagens();
}

void Canal01::colorirMensagem(int n, const QColor &cor)
{
    m_area->colorir(n, cor);
}

QColor Canal01::corDaMensagem(int n) const
{
    const LinhaChat *l = m_area->linha(n);
    return l ? l->cor : QColor();
}

QStringList Canal01::linhas() const
{
    QStringList textos;
    // From max(1, minimo) to the last line, skipping missing numbers. A line "oi" from "ana" gives
    // "ana: oi"; a notice keeps only its text.
    for (int n = qMax(1, m_area->minimo()); n <= m_area->nMensagens(); ++n) {
        const LinhaChat *l = m_area->linha(n);
        if (!l)
            continue;
        const QString texto = semCodigos(l->texto);
        textos << (l->origem.isEmpty() ? texto : l->origem + QStringLiteral(": ") + texto);
    }
    return textos;
}

void Canal01::OrganizarMensagens()
{
    m_area->OrganizarMensagens();
}

// The players bar --------------------------------------------------------------------------

const ModeloJogadores &Canal01::jogadores() const
{
    return m_barra->modelo();
}

void Canal01::MaisJogador(const QString &apelido, qint32 pontos, qint32)
{
    const bool rolagemAntes = m_barra->ni_vs()->isVisible();
    m_barra->MaisJogador(apelido, pontos);
    m_ambiente.contarJogadores(canal(), jogadores().contagem());
    // Layout runs again only when this player made the bar's scroll bar appear; the games count is
    // ignored.
    if (!rolagemAntes && m_barra->ni_vs()->isVisible())
        Form_Resize();
}

void Canal01::MenosJogador(const QString &apelido)
{
    // The count is reported only when a player was really removed.
    if (m_barra->MenosJogador(apelido))
        m_ambiente.contarJogadores(canal(), jogadores().contagem());
}

bool Canal01::marcarAusente(const QString &apelido, bool ausente)
{
    return m_barra->marcarAusente(apelido, ausente);
}

void Canal01::Estrelar(const QString &argumento, int posicao)
{
    m_barra->Estrelar(ModeloJogadores::Prata, argumento, posicao);
}

void Canal01::EstrelarDourada(const QString &argumento, int posicao)
{
    m_barra->Estrelar(ModeloJogadores::Dourada, argumento, posicao);
}

} // namespace marapa::quiz
