// Construction, layout, toolbars and the tables of a board room.
#include "boardgames/salatabuleiro.h"

#include "boardgames/painelresultado.h"
#include "boardgames/tabuleiro.h"
#include "boardgames/xcalculadora.h"
#include "boardgames/xiniciar.h"
#include "boardgames/xpropor.h"
#include "core/cliente.h"
#include "core/protocolo/numeros.h"
#include "core/transferencias/transferencias.h"
#include "mainwindow/anunciador.h"
#include "platform/temporizador.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace marapa::boardgames {

namespace {

// The same background is set on the tables area, the card column and the scroll area, so no strip
// of another colour shows between them.
const QColor kFundoMesas(215, 220, 238);
// The right bar's fixed width; aplicarLimites subtracts it from the window width to find room for
// the board.
constexpr int kLarguraBarra = 212;
// Width of the side panel beside the board; aplicarLimites hides the panel when less than this is
// left next to the board.
constexpr int kLarguraCapturadas = 70;
// Board side in pixels while the window is tall and wide enough.
constexpr int kLadoTabuleiro = 385;

/// A colour as the settings keep it: the number 0xBBGGRR.
QColor corDoNumero(qint64 valor)
{
    // Red is the low byte: 255 gives pure red and 16777215 white, as in the defaults lerCores
    // reads.
    return QColor(int(valor & 0xFF), int((valor >> 8) & 0xFF), int((valor >> 16) & 0xFF));
}

QString somDe(const core::Cliente &cliente, const QString &arquivo)
{
    // The constructor and the download timer both check sounds at this same path under the
    // application folder.
    return cliente.pastas().naAplicacao(QStringLiteral("Sons/") + arquivo);
}

} // namespace

SalaTabuleiro::SalaTabuleiro(core::Cliente &cliente, const Tipo &tipo, QWidget *parent)
    : janelas::SalaLista(cliente, parent), m_tipo(tipo)
{
    resize(SalaTabuleiro::tamanhoProjetado());
    // Below this the board, its clocks and the right-hand bar no longer fit side by side.
    setMinimumSize(620, 440);
    // Adding these two widgets to the new column layouts moves them out of the splitter, which
    // then holds only the two columns added further down.
    QWidget *conversa = divisor()->widget(0);
    QWidget *barra = divisor()->widget(1);
    m_batepapo = conversa;
    m_batepapo->setObjectName(QStringLiteral("batepapo"));

    // These calls must come first because the column below adds m_areaMesas and m_areaTabuleiro,
    // which they create.
    criarMesas();
    criarAreaTabuleiro();
    criarResultado();
    m_esquerda = new QWidget(this);
    auto *colunaEsquerda = new QVBoxLayout(m_esquerda);
    colunaEsquerda->setContentsMargins(0, 0, 0, 0);
    // Stretch 3 to 1 gives the tables three quarters of the spare height and the chat one quarter;
    // the board area takes only its own size.
    colunaEsquerda->addWidget(m_areaMesas, 3);
    colunaEsquerda->addWidget(m_areaTabuleiro, 0);
    colunaEsquerda->addWidget(m_batepapo, 1);

    m_barraDireita = new QWidget(this);
    m_barraDireita->setFixedWidth(kLarguraBarra);
    auto *colunaDireita = new QVBoxLayout(m_barraDireita);
    colunaDireita->setContentsMargins(0, 0, 0, 0);
    colunaDireita->setSpacing(2);
    colunaDireita->addWidget(barra, 1);
    // criarBarra must run before the next lines because it creates m_seta, m_cmds and
    // m_movimentos.
    criarPainelJogo(colunaDireita);
    criarBarra();
    colunaDireita->addWidget(m_seta, 0, Qt::AlignHCenter);
    colunaDireita->addWidget(m_cmds);
    colunaDireita->addWidget(m_movimentos, 1);

    divisor()->addWidget(m_esquerda);
    divisor()->addWidget(m_barraDireita);
    // Only the left column grows when the window widens; the right bar keeps kLarguraBarra.
    divisor()->setStretchFactor(0, 1);
    divisor()->setStretchFactor(1, 0);

    // 100 ms is one tenth of a second, the unit in which game times are kept.
    m_tmr = new plataforma::Temporizador(100, this);
    m_tmr->setObjectName(QStringLiteral("tmr"));
    connect(m_tmr, &plataforma::Temporizador::Timer, this, &SalaTabuleiro::aoTique);
    // Polls for missing sound files; the timer is enabled only when one of them is absent.
    m_tmrDownload = new plataforma::Temporizador(250, this);
    m_tmrDownload->setObjectName(QStringLiteral("tmr_Download"));
    connect(m_tmrDownload, &plataforma::Temporizador::Timer, this, &SalaTabuleiro::aoTiqueDownload);

    lerCores();
    // Only the stored value "1" shows the move list; any other value or a missing key hides it.
    const bool notacao = cliente.config().ler(QStringLiteral("Opções"),
                                              QStringLiteral("Notação")) == QLatin1String("1");
    botao(QStringLiteral("Notação"))->setChecked(notacao);
    // Needed because setChecked(false) on an unchecked action emits no toggled signal, so the
    // lambda in criarBarra would not hide the list.
    m_movimentos->setVisible(notacao);
    // Without both files the Som button stays disabled until aoTiqueDownload finishes with them.
    if (!QFile::exists(somDe(cliente, QStringLiteral("xmov.wav"))) ||
        !QFile::exists(somDe(cliente, QStringLiteral("xcheque.wav")))) {
        botao(QStringLiteral("Som"))->setEnabled(false);
        m_tmrDownload->setEnabled(true);
    }
    prepararEntrada();
    // Starts on the tables view, which also sets the Mesas and Tabuleiro buttons' checked states.
    mostrarMesas();
}

SalaTabuleiro::~SalaTabuleiro()
{
    // Saved as "1" or "0", the same values the constructor reads back.
    cliente().config().gravar(QStringLiteral("Opções"), QStringLiteral("Notação"),
                              botao(QStringLiteral("Notação"))->isChecked() ? QStringLiteral("1")
                                                                            : QStringLiteral("0"));
    if (m_iniciar)
        delete m_iniciar;
}

void SalaTabuleiro::criarMesas()
{
    m_areaMesas = new QWidget(this);
    m_areaMesas->setObjectName(QStringLiteral("mesas"));
    m_areaMesas->setAutoFillBackground(true);
    QPalette fundo = m_areaMesas->palette();
    fundo.setColor(QPalette::Window, kFundoMesas);
    m_areaMesas->setPalette(fundo);

    // Created without a parent; the scroll area takes ownership when setWidget is called below.
    m_cartoes = new QWidget;
    m_cartoes->setObjectName(QStringLiteral("cartoes"));
    m_cartoes->setAccessibleName(QStringLiteral("Mesas"));
    m_cartoes->setPalette(fundo);
    m_colunaCartoes = new QVBoxLayout(m_cartoes);
    m_colunaCartoes->setContentsMargins(8, 8, 8, 8);
    m_colunaCartoes->setSpacing(8);
    // A hidden card named pic(0) sits in the column but not in m_mesas; NovaMesa names real cards
    // pic(n).
    auto *modelo = new Mesa(m_tipo.jogo, m_cartoes);
    modelo->setObjectName(QStringLiteral("pic(0)"));
    modelo->hide();
    // The trailing stretch keeps the cards at the top; NovaMesa inserts each new card just before
    // it.
    m_colunaCartoes->addStretch();
    m_rolagemMesas = new QScrollArea(m_areaMesas);
    m_rolagemMesas->setWidget(m_cartoes);
    m_rolagemMesas->setWidgetResizable(true);
    m_rolagemMesas->setFrameShape(QFrame::NoFrame);
    m_rolagemMesas->setPalette(fundo);
    m_rolagemMesas->verticalScrollBar()->setObjectName(QStringLiteral("vs"));

    m_info = new QLabel(m_tipo.info, m_areaMesas);
    m_info->setObjectName(QStringLiteral("info"));
    m_info->setWordWrap(true);
    m_tmrMudarcor = new plataforma::Temporizador(350, this);
    m_tmrMudarcor->setObjectName(QStringLiteral("tmr_mudarcor"));
    // Tag holds the fade step as text, starting at 0.
    m_tmrMudarcor->Tag = QStringLiteral("0");
    connect(m_tmrMudarcor, &plataforma::Temporizador::Timer, this, [this] {
        // The help text fades from red to black in about 18 s.
        const int passo = int(protocolo::Val(m_tmrMudarcor->Tag));
        QPalette p = m_info->palette();
        p.setColor(QPalette::WindowText, QColor(qMax(0, 255 - passo), 0, 0));
        m_info->setPalette(p);
        m_tmrMudarcor->Tag = QString::number(passo + 5);
        // Steps of 5 every 350 ms reach 255 after 51 ticks; the check follows the repaint, so the
        // last tick paints pure black.
        if (passo >= 255)
            m_tmrMudarcor->setEnabled(false);
    });
    m_tmrMudarcor->setEnabled(true);

    auto *barraMesa = new QWidget(m_areaMesas);
    barraMesa->setObjectName(QStringLiteral("barra_mesa"));
    auto *propor = new QPushButton(QStringLiteral("Propor um jogo"), barraMesa);
    propor->setObjectName(QStringLiteral("cmd_Propor"));
    connect(propor, &QPushButton::clicked, this, &SalaTabuleiro::propor);
    auto *cmdsMesa = new QToolBar(barraMesa);
    cmdsMesa->setObjectName(QStringLiteral("cmds_mesa"));
    cmdsMesa->setToolButtonStyle(Qt::ToolButtonTextOnly);
    QAction *calculadora = cmdsMesa->addAction(QStringLiteral("Calculadora"));
    calculadora->setObjectName(QStringLiteral("Calculadora"));
    connect(calculadora, &QAction::triggered, this, &SalaTabuleiro::abrirCalculadora);
    m_botoes.insert(QStringLiteral("Calculadora"), calculadora);
    QAction *arquivo = cmdsMesa->addAction(QStringLiteral("Arquivo"));
    arquivo->setObjectName(QStringLiteral("Arquivo"));
    // The game-archive tool is not part of this program.
    arquivo->setEnabled(false);
    m_botoes.insert(QStringLiteral("Arquivo"), arquivo);
    m_chkDesafios = new QCheckBox(QStringLiteral("Aceitar desafios"), barraMesa);
    m_chkDesafios->setObjectName(QStringLiteral("chk_Desafios"));
    // Challenges start accepted; while this is unchecked NovaMesa marks a new challenge to the
    // player, and a sent proposal checks it again.
    m_chkDesafios->setChecked(true);
    auto *linhaBarra = new QHBoxLayout(barraMesa);
    linhaBarra->setContentsMargins(4, 2, 4, 2);
    linhaBarra->addWidget(propor);
    linhaBarra->addWidget(cmdsMesa);
    linhaBarra->addStretch();
    linhaBarra->addWidget(m_chkDesafios);

    auto *coluna = new QVBoxLayout(m_areaMesas);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(4);
    coluna->addWidget(m_rolagemMesas, 1);
    coluna->addWidget(m_info);
    coluna->addWidget(barraMesa);
}

void SalaTabuleiro::criarAreaTabuleiro()
{
    m_areaTabuleiro = new QWidget(this);
    m_areaTabuleiro->setObjectName(QStringLiteral("areaTabuleiro"));
    m_tabuleiro = new Tabuleiro(m_areaTabuleiro);
    m_tabuleiro->setObjectName(QStringLiteral("Tabuleiro"));
    m_tabuleiro->setAccessibleName(QStringLiteral("Tabuleiro"));
    // The board ignores input until it is switched on.
    m_tabuleiro->setLigado(false);
    m_anunciador = new janelas::Anunciador(this->cliente().AnunciosLeitor, this);
    // Texts the board wants announced go to the room's Anunciador.
    m_tabuleiro->setAnunciar([this](const QString &texto) { m_anunciador->anunciar(texto); });
    for (int i = 0; i < 2; ++i) {
        m_lTempo[i] = new QLabel(QStringLiteral("00:00"), m_areaTabuleiro);
        m_lTempo[i]->setObjectName(QStringLiteral("l_Tempo(%1)").arg(i));
        m_lTempo[i]->setAlignment(Qt::AlignCenter);
        m_lTempo[i]->setFrameShape(QFrame::Box);
        m_lTempo[i]->setTextFormat(Qt::PlainText);
        m_lTempo[i]->setAutoFillBackground(true);
        m_lTempo[i]->setMinimumWidth(230);
        QFont f = m_lTempo[i]->font();
        f.setBold(true);
        f.setPointSize(12);
        m_lTempo[i]->setFont(f);
    }
    // Created without a parent; it gets one when the row below adds it.
    m_colunaTabuleiro = new QVBoxLayout;
    m_colunaTabuleiro->setSpacing(4);
    // Clock 1 goes above the board and clock 0 below it.
    m_colunaTabuleiro->addWidget(m_lTempo[1], 0, Qt::AlignHCenter);
    m_colunaTabuleiro->addWidget(m_tabuleiro, 0, Qt::AlignCenter);
    m_colunaTabuleiro->addWidget(m_lTempo[0], 0, Qt::AlignHCenter);
    auto *linha = new QHBoxLayout(m_areaTabuleiro);
    linha->setContentsMargins(0, 4, 0, 4);
    // Stretches on both sides keep the board column centred.
    linha->addStretch();
    linha->addLayout(m_colunaTabuleiro);
    linha->addStretch();
}

void SalaTabuleiro::setPainelLateral(QWidget *painel)
{
    m_painelLateral = painel;
    // Inserting at index 1 of the row puts the panel after the left stretch and before the board
    // column.
    painel->setParent(m_areaTabuleiro);
    painel->setFixedWidth(kLarguraCapturadas);
    // The cast relies on criarAreaTabuleiro having run, since it sets this QHBoxLayout on the
    // area.
    auto *linha = static_cast<QHBoxLayout *>(m_areaTabuleiro->layout());
    linha->insertWidget(1, painel, 0, Qt::AlignVCenter);
}

void SalaTabuleiro::criarBarra()
{
    m_cmds = new QToolBar(m_barraDireita);
    m_cmds->setObjectName(QStringLiteral("cmds"));
    m_cmds->setIconSize(QSize(22, 22));
    // Each action is registered in m_botoes under its name for botao(); a repeated name would
    // replace the earlier entry.
    const auto acao = [this](const QString &nome, const QIcon &icone, bool marcavel) {
        QAction *a = m_cmds->addAction(icone, nome);
        a->setObjectName(nome);
        a->setCheckable(marcavel);
        m_botoes.insert(nome, a);
        return a;
    };
    QAction *ranking =
        acao(QStringLiteral("Ranking"), QIcon(QStringLiteral(":/icones/ranking.svg")), false);
    // Stays disabled until setAbrirRanking supplies a callback, which receives the room's canal().
    ranking->setEnabled(false);
    connect(ranking, &QAction::triggered, this, [this] {
        if (m_abrirRanking)
            m_abrirRanking(canal());
    });
    const QString iconeJogo = m_tipo.jogo == Mesa::Jogo::Xadrez
                                  ? QStringLiteral(":/icones/xadrez.svg")
                                  : QStringLiteral(":/icones/damas.svg");
    QAction *tabuleiro = acao(QStringLiteral("Tabuleiro"), QIcon(iconeJogo), true);
    QAction *mesas =
        acao(QStringLiteral("Mesas"), QIcon(QStringLiteral(":/icones/lista.svg")), true);
    connect(tabuleiro, &QAction::triggered, this, &SalaTabuleiro::mostrarTabuleiro);
    connect(mesas, &QAction::triggered, this, &SalaTabuleiro::mostrarMesas);
    // Som and Notação are checkable; somLigado and the destructor read their checked state.
    QAction *som = acao(QStringLiteral("Som"), style()->standardIcon(QStyle::SP_MediaVolume), true);
    som->setToolTip(QStringLiteral("Ouvir aos sons do jogo"));
    QAction *notacao = acao(QStringLiteral("Notação"),
                            style()->standardIcon(QStyle::SP_FileDialogDetailedView), true);
    notacao->setToolTip(QStringLiteral("Visualizar Notação da Partida"));
    connect(notacao, &QAction::toggled, this, [this](bool ligado) {
        m_movimentos->setVisible(ligado);
        aplicarLimites();
    });

    m_movimentos = new QListWidget(m_barraDireita);
    m_movimentos->setObjectName(QStringLiteral("movimentos"));
    m_movimentos->setAccessibleName(QStringLiteral("Lances da partida"));
    m_movimentos->setFont(QFont(QStringLiteral("Courier New"), 9));
    m_movimentos->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu is rebuilt on each request and shown only when preencherMenuMovimentos added
    // entries.
    connect(m_movimentos, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        QMenu menu(this);
        preencherMenuMovimentos(menu);
        if (!menu.isEmpty())
            menu.exec(m_movimentos->viewport()->mapToGlobal(p));
    });

    // The arrow that bounces on the toolbar after a game, until "Mesas" is pressed.
    m_seta = new QLabel(m_barraDireita);
    m_seta->setObjectName(QStringLiteral("img_seta"));
    m_seta->setPixmap(style()->standardIcon(QStyle::SP_ArrowDown).pixmap(24, 24));
    m_seta->setFixedHeight(40);
    m_seta->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_seta->hide();
    // 50 ms ticks drive the bounce; mostrarMesas stops them.
    m_tmrSeta = new plataforma::Temporizador(50, this);
    m_tmrSeta->setObjectName(QStringLiteral("tmr_Seta"));
    connect(m_tmrSeta, &plataforma::Temporizador::Timer, this, &SalaTabuleiro::aoTiqueSeta);
}

void SalaTabuleiro::aoTiqueSeta()
{
    // Falls faster each tick and bounces back up losing a third of its speed.
    ++m_velocidadeSeta;
    // The arrow's height within the label is kept as the top contents margin, moved by the speed
    // each tick.
    int topo = m_seta->contentsMargins().top() + m_velocidadeSeta;
    // 24 is the pixmap height, so the floor of the 40-pixel label is a top of 16; for example
    // speed 9 becomes -(10)*2/3 = -6, and the next tick's increment makes it rise 5 pixels.
    if (topo + 24 > m_seta->height()) {
        m_velocidadeSeta = -(m_velocidadeSeta + 1) * 2 / 3;
        topo = m_seta->height() - 24;
    }
    // Negative tops are clamped to 0, so the arrow never leaves the top of the label.
    m_seta->setContentsMargins(0, qMax(0, topo), 0, 0);
}

void SalaTabuleiro::criarPainelJogo(QVBoxLayout *coluna)
{
    m_painelJogo = new QWidget(m_barraDireita);
    m_painelJogo->setObjectName(QStringLiteral("pic_tabuleiro"));
    // Without this attribute a plain QWidget does not paint the style sheet's gradient.
    m_painelJogo->setAttribute(Qt::WA_StyledBackground, true);
    m_painelJogo->setStyleSheet(
        QStringLiteral("#pic_tabuleiro { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                       "stop:0 rgb(116,134,197), stop:1 rgb(255,255,255)); }"));
    const auto rotulo = [this](const QString &nome, const QString &texto, bool negrito = false) {
        auto *l = new QLabel(texto, m_painelJogo);
        l->setObjectName(nome);
        l->setTextFormat(Qt::PlainText);
        if (negrito) {
            QFont f = l->font();
            f.setBold(true);
            l->setFont(f);
        }
        return l;
    };
    auto *grade = new QGridLayout(m_painelJogo);
    grade->setContentsMargins(6, 4, 6, 4);
    grade->setVerticalSpacing(2);
    // Captions get empty object names; only the value labels are named.
    grade->addWidget(rotulo(QString(), QStringLiteral("Oponente"), true), 0, 0, 1, 2);
    m_oponente = rotulo(QStringLiteral("l_oponente"), QString());
    auto *mensagem = new QToolButton(m_painelJogo);
    mensagem->setObjectName(QStringLiteral("img_Msg"));
    mensagem->setIcon(QIcon(QStringLiteral(":/icones/mensagem.svg")));
    mensagem->setToolTip(QStringLiteral("Enviar mensagem"));
    mensagem->setAutoRaise(true);
    connect(mensagem, &QToolButton::clicked, this, [this] {
        if (m_abrirMensagem && !m_oponente->text().isEmpty())
            m_abrirMensagem(m_oponente->text());
    });
    auto *linhaOponente = new QHBoxLayout;
    linhaOponente->addWidget(m_oponente);
    linhaOponente->addWidget(mensagem);
    linhaOponente->addStretch();
    grade->addLayout(linhaOponente, 1, 0, 1, 2);
    m_opontos = rotulo(QStringLiteral("l_opontos"), QString());
    grade->addWidget(m_opontos, 2, 0, 1, 2);
    int linha = 3;
    const QString titulos[3] = {QStringLiteral("Vencendo"), QStringLiteral("Empatando"),
                                QStringLiteral("Perdendo")};
    const QString nomes[3] = {QStringLiteral("l_vencendo"), QStringLiteral("l_empatando"),
                              QStringLiteral("l_perdendo")};
    // Pointers to the member fields let the loop create the three value labels and store each in
    // its field.
    QLabel **valores[3] = {&m_vencendo, &m_empatando, &m_perdendo};
    for (int i = 0; i < 3; ++i) {
        grade->addWidget(rotulo(QString(), titulos[i], true), linha++, 0, 1, 2);
        // Each outcome takes two rows: its bold title, then the caption and its value side by
        // side.
        grade->addWidget(rotulo(QString(), QStringLiteral("Você ficará com:")), linha, 0);
        *valores[i] = rotulo(nomes[i], QString());
        grade->addWidget(*valores[i], linha++, 1);
    }
    m_empate = new QPushButton(QStringLiteral("Propor Empate"), m_painelJogo);
    m_empate->setObjectName(QStringLiteral("cmd_Empate"));
    m_desistir = new QPushButton(QStringLiteral("Desistir"), m_painelJogo);
    m_desistir->setObjectName(QStringLiteral("cmd_Desistir"));
    connect(m_empate, &QPushButton::clicked, this, [this] {
        // The table is named by tag(), so while watching the line carries the "o" form.
        cliente().EnviarLinha(m_tipo.prefixo + QStringLiteral("E ") + m_relacao.tag());
        m_empate->setEnabled(false);
        // The offer is remembered only while playing; ExcluirMesa reads it to treat the table's
        // removal as a draw.
        m_empateOferecido = m_relacao.jogando();
    });
    connect(m_desistir, &QPushButton::clicked, this, &SalaTabuleiro::desistir);
    grade->addWidget(m_empate, linha, 0);
    grade->addWidget(m_desistir, linha++, 1);
    grade->addWidget(rotulo(QString(), QStringLiteral("Observadores"), true), linha++, 0, 1, 2);
    m_observadores = rotulo(QStringLiteral("l_observadores"),
                            QStringLiteral("Não há ninguém observando esta partida"));
    m_observadores->setWordWrap(true);
    grade->addWidget(m_observadores, linha++, 0, 1, 2);
    // The stretch row after the last label pushes the contents to the top.
    grade->setRowStretch(linha, 1);
    m_painelJogo->hide();
    coluna->addWidget(m_painelJogo, 1);
}

void SalaTabuleiro::lerCores()
{
    const plataforma::Configuracoes &cfg = cliente().config();
    const QString &secao = m_tipo.secaoCores;
    // Each key holds a decimal 0xBBGGRR number; a missing key falls back to the given default.
    const auto cor = [&](const QString &chave, const QString &padrao) {
        return corDoNumero(protocolo::Val(cfg.ler(secao, chave, padrao)));
    };
    m_tabuleiro->setCorEscura(cor(QStringLiteral("CorEscura"), m_tipo.corEscuraPadrao));
    m_tabuleiro->setCorClara(cor(QStringLiteral("CorClara"), QStringLiteral("16777215")));
    m_tabuleiro->setCorMalSelecionado(
        cor(QStringLiteral("CorMalSelecionado"), QStringLiteral("255")));
    m_tabuleiro->setCorMovimentado(cor(QStringLiteral("CorMovimentado"), QStringLiteral("255")));
    m_tabuleiro->setCorSelecionado(
        cor(QStringLiteral("CorSelecionado"), QStringLiteral("12648447")));
}

QAction *SalaTabuleiro::botao(const QString &nome) const
{
    // Null for a name that neither toolbar registered.
    return m_botoes.value(nome);
}

bool SalaTabuleiro::somLigado() const
{
    QAction *som = botao(QStringLiteral("Som"));
    // The button is disabled while sound files are missing, so being checked alone does not play
    // sounds.
    return som->isEnabled() && som->isChecked();
}

void SalaTabuleiro::setTransferencias(transferencias::Transferencias *transferencias)
{
    m_transferencias = transferencias;
    // Cards made before this call get the new source here; NovaMesa hands later cards
    // m_transferencias itself.
    const QList<Mesa *> cartoes = m_cartoes->findChildren<Mesa *>();
    for (Mesa *m : cartoes)
        m->setFonteImagens(transferencias);
}

void SalaTabuleiro::setAbrirPerfil(std::function<void(const QString &)> abrir)
{
    m_abrirPerfil = std::move(abrir);
}

void SalaTabuleiro::setAbrirMensagem(std::function<void(const QString &)> abrir)
{
    m_abrirMensagem = std::move(abrir);
}

void SalaTabuleiro::setAbrirRanking(std::function<void(int)> abrir)
{
    m_abrirRanking = std::move(abrir);
    // An empty function disables the button again.
    botao(QStringLiteral("Ranking"))->setEnabled(bool(m_abrirRanking));
}

// Views ------------------------------------------------------------------------------------

void SalaTabuleiro::mostrarTabuleiro()
{
    // aplicarLimites sizes the board only while this flag is set.
    m_vistaTabuleiro = true;
    botao(QStringLiteral("Tabuleiro"))->setChecked(true);
    botao(QStringLiteral("Mesas"))->setChecked(false);
    m_areaMesas->hide();
    m_areaTabuleiro->show();
    aplicarLimites();
}

void SalaTabuleiro::mostrarMesas()
{
    m_vistaTabuleiro = false;
    // Leaving for the tables stops the bouncing arrow, which only points at this button.
    m_tmrSeta->setEnabled(false);
    m_seta->hide();
    botao(QStringLiteral("Mesas"))->setChecked(true);
    botao(QStringLiteral("Tabuleiro"))->setChecked(false);
    m_areaTabuleiro->hide();
    m_areaMesas->show();
    // Shown again because a short board view hides the chat.
    m_batepapo->show();
    esconderResultado();
    aplicarLimites();
}

void SalaTabuleiro::resizeEvent(QResizeEvent *evento)
{
    SalaLista::resizeEvent(evento);
    // Board size follows the window size, so every resize recomputes it.
    aplicarLimites();
}

void SalaTabuleiro::aplicarLimites()
{
    auto *coluna = static_cast<QVBoxLayout *>(m_esquerda->layout());
    if (!m_vistaTabuleiro) {
        // In the tables view the chat always takes its share of height, whatever the board view
        // set.
        coluna->setStretchFactor(m_batepapo, 1);
        return;
    }
    const int altura = height();
    // Width left for the board after the fixed right bar and a 12-pixel margin.
    const int largura = width() - kLarguraBarra - 12;
    // Room for both clock labels plus 16 pixels of spacing.
    const int relogios = 2 * m_lTempo[0]->sizeHint().height() + 16;
    int lado = kLadoTabuleiro;
    // A short window shows the board alone, as big as it fits; otherwise the board keeps
    // its size and the chat takes the rest below it.
    const bool baixa = altura < 485;
    // Height 450 with 30-pixel clocks (relogios 76) and width 700 (largura 476) gives
    // min(450-15-76, 476-15) = 359.
    if (baixa)
        lado = qMin(altura - 15 - relogios, largura - 15);
    else if (largura <= 400)
        lado = largura - 15;
    // Never below 120 pixels, however small the window.
    lado = qMax(lado, 120);
    m_tabuleiro->setFixedSize(lado, lado);
    m_batepapo->setVisible(!baixa);
    coluna->setStretchFactor(m_batepapo, baixa ? 0 : 1);
    // With a 385-pixel board the panel shows only while largura exceeds 455.
    if (m_painelLateral)
        m_painelLateral->setVisible(largura > lado + kLarguraCapturadas);
}

// Tables -----------------------------------------------------------------------------------

void SalaTabuleiro::NovaMesa(int n, const QString &brancas, const QString &pretas, int brancasTempo,
                             int pretasTempo, int brancasAdicional, int pretasAdicional,
                             int movimentos, bool rating)
{
    // Only positive table numbers are handled.
    if (n <= 0)
        return;
    CH_Msg(QStringLiteral("Tabuleiro") + protocolo::Str(n),
           anuncioMesa(brancas, pretas, brancasTempo, pretasTempo, brancasAdicional,
                       pretasAdicional, movimentos, rating),
           QColor(0, 0, 255));
    // A known number refreshes its card instead of adding a second one.
    Mesa *cartao = m_mesas.value(n);
    const bool nova = !cartao;
    if (nova) {
        cartao = new Mesa(m_tipo.jogo, m_cartoes);
        cartao->setObjectName(QStringLiteral("pic(%1)").arg(n));
        cartao->setFonteImagens(m_transferencias.data());
        // n is captured by value, so each card reports its own table.
        connect(cartao, &Mesa::Entrar, this, [this, n] { aoClicarMesa(n); });
        connect(cartao, &Mesa::perfilPedido, this, [this](const QString &apelido) {
            if (m_abrirPerfil)
                m_abrirPerfil(apelido);
        });
        m_mesas.insert(n, cartao);
        m_ordem.append(n);
        // Inserting at count() - 1 keeps the trailing stretch last, so cards stack from the top in
        // arrival order.
        m_colunaCartoes->insertWidget(m_colunaCartoes->count() - 1, cartao, 0, Qt::AlignHCenter);
    }
    const auto livre = [](const QString &apelido) {
        // "?" marks an empty seat and is shown blank.
        return apelido == QLatin1String("?") ? QString() : apelido;
    };
    cartao->setApelidoLocal(cliente().jogador.Apelido);
    cartao->setNumero(n);
    cartao->setBrancas(livre(brancas));
    cartao->setPretas(livre(pretas));
    cartao->setB_Tempo(brancasTempo);
    cartao->setP_Tempo(pretasTempo);
    cartao->setB_Adicional(brancasAdicional);
    cartao->setP_Adicional(pretasAdicional);
    cartao->setMovimentos(movimentos);
    cartao->setAmistoso(!rating);
    // Points are shown only for rated games.
    if (rating) {
        cartao->Rating_Brancas(pontosDe(livre(brancas)));
        cartao->Rating_Pretas(pontosDe(livre(pretas)));
    }
    cartao->show();
    // Undoes one override cursor, such as the busy cursor aoClicarMesa sets while waiting.
    QApplication::restoreOverrideCursor();

    // A challenge while challenges are not accepted: its start will be refused.
    const QString &eu = cliente().jogador.Apelido;
    // Only new tables count, and only when the local player holds one side and the other side is
    // named; the table number is kept in m_desafioRecusado.
    if (nova && !m_chkDesafios->isChecked() && !eu.isEmpty() &&
        ((brancas == eu && !pretas.isEmpty()) || (pretas == eu && !brancas.isEmpty())))
        m_desafioRecusado = n;
}

void SalaTabuleiro::ExcluirMesa(int n)
{
    // The game ends here only for the player's own seated table; a watched or unrelated table is
    // just removed.
    if (m_relacao.da(n) && !m_relacao.observando()) {
        // While our draw offer stands, the opponent's acceptance only removes the table.
        if (m_relacao.jogando() && m_empateOferecido)
            definirEmpate();
        // Re-enables the tables button and area and drops any cursor set on the area before ending
        // the game.
        botao(QStringLiteral("Mesas"))->setEnabled(true);
        m_areaMesas->setEnabled(true);
        m_areaMesas->unsetCursor();
        TerminarJogo();
    }
    CH_Msg(QStringLiteral("Tabuleiro") + protocolo::Str(n), QStringLiteral("Mesa desfeita!"),
           QColor(0, 0, 255));
    // take removes the entry; deleteLater lets any signal the card is delivering finish first.
    if (Mesa *cartao = m_mesas.take(n))
        cartao->deleteLater();
    m_ordem.removeAll(n);
    // A pending refused challenge is forgotten along with its table.
    if (m_desafioRecusado == n)
        m_desafioRecusado = 0;
}

void SalaTabuleiro::aoClicarMesa(int n)
{
    // A seated player keeps to the own table.
    if (m_relacao.sentado()) {
        cliente().som().bipe();
        return;
    }
    // Asks to join table n; the busy cursor stays until NovaMesa restores it.
    cliente().EnviarLinha(m_tipo.prefixo + QStringLiteral("J") + protocolo::Str(n));
    QApplication::setOverrideCursor(Qt::BusyCursor);
}

QString SalaTabuleiro::tagProposta() const
{
    // Chess rooms (prefix "x") send no tag; other rooms send "d" and the channel, such as "d3" for
    // channel 3.
    return m_tipo.prefixo == QLatin1String("x") ? QString()
                                                : QStringLiteral("d") + QString::number(canal());
}

void SalaTabuleiro::propor()
{
    auto *dialogo = new XPropor(cliente(), tagProposta(), window());
    if (m_tipo.jogo == Mesa::Jogo::Damas)
        dialogo->setWindowTitle(QStringLiteral("Propor nova partida de ") +
                                windowTitle().toLower());
    // Offered opponents are the players with known points in this room, minus the local player.
    QStringList oponentes = m_pontos.keys();
    oponentes.removeAll(cliente().jogador.Apelido);
    dialogo->setOponentes(oponentes);
    dialogo->setAttribute(Qt::WA_DeleteOnClose);
    // Sending a proposal turns challenges back on; using the checkbox as context ties the
    // connection to its lifetime.
    connect(dialogo, &XPropor::propostaEnviada, m_chkDesafios,
            [this] { m_chkDesafios->setChecked(true); });
    dialogo->show();
}

void SalaTabuleiro::abrirCalculadora()
{
    auto *calculadora = new XCalculadora(window());
    calculadora->setAttribute(Qt::WA_DeleteOnClose);
    // The calculator starts from the player's points in this room's channel and the games count in
    // m_meusJogos.
    calculadora->preparar(QString::number(cliente().jogador.pontosNaSala(canal())),
                          QString::number(m_meusJogos));
    calculadora->show();
}

void SalaTabuleiro::aoTiqueDownload()
{
    // Each tick waits while a transfer is busy, then asks for at most one missing file.
    if (!m_transferencias || m_transferencias->ocupado())
        return;
    bool completo = true;
    for (const QString &arquivo : {QStringLiteral("xmov.wav"), QStringLiteral("xcheque.wav")}) {
        if (QFile::exists(somDe(cliente(), arquivo)))
            continue;
        completo = false;
        // A file the server does not have is not asked for again.
        if (!m_transferencias->faltando(arquivo)) {
            m_transferencias->pedirSom(arquivo, m_tmrDownload);
            // Returning lets a later tick check again once this transfer ends.
            return;
        }
    }
    // Reached when nothing more can be asked; Som is enabled only if both files now exist.
    m_tmrDownload->setEnabled(false);
    botao(QStringLiteral("Som"))->setEnabled(completo);
}

void SalaTabuleiro::tocarSom(const QString &arquivo, bool esperar)
{
    // Nothing plays while the button is unchecked or disabled.
    if (somLigado())
        cliente().som().tocar(somDe(cliente(), arquivo), esperar);
}

void SalaTabuleiro::closeEvent(QCloseEvent *evento)
{
    // Closing only hides the window, so a sound still on its way does not hold it open.
    if (!isEnabled()) {
        // While the window is disabled the close is refused; otherwise the base class handles it.
        evento->ignore();
        return;
    }
    SalaLista::closeEvent(evento);
}

} // namespace marapa::boardgames
