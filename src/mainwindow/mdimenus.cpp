// The main window's menus and toolbar.
#include "core/transferencias/transferencias.h"
#include "mainwindow/botoes.h"
#include "mainwindow/canais.h"
#include "mainwindow/identificacao.h"
#include "mainwindow/mdi.h"
#include "mainwindow/menuapelido.h"

#include <QAction>
#include <QActionGroup>
#include <QDockWidget>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>

namespace marapa::janelas {

namespace {

// The settings group that holds every view option in kOpcoesExibir.
const QString kOpcoes = QStringLiteral("Opcoes");

/// The view options of the quiz rooms: menu item, settings key, default.
struct OpcaoExibir
{
    const char *item;
    const char *chave;
    bool padrao;
};

// lerOpcoesDeExibicao and gravarOpcoesDeExibicao walk this same table, so an entry added here is
// both read at start and written on exit; its item must be registered in criarMenuExibir, since
// item() is used without a null check. mnu_Baixo has no entry: its state follows from mnu_Cima.
const OpcaoExibir kOpcoesExibir[] = {
    {"mnu_Cima", "Perguntar", false},
    {"mnu_FotosMsg", "VisualizarFotos", false},
    {"mnu_Cronômetro", "Cronômetro", false},
    {"mnu_CRegressiva", "CRegressiva", true},
    {"mnu_AutoAjuste", "AutoAjuste", true},
    {"mnu_Fixar", "Fixar", true},
    {"mnu_AnunciosLeitor", "AnunciosLeitor", true},
};

/// Toolbar buttons and the internal action that carries out each one.
const std::pair<const char *, const char *> kBotoesInternos[] = {
    {"Ficha", "abrirFicha"},      {"Chat", "proporChat"},   {"Lista", "listarConectados"},
    {"Pvt", "botao_pvt"},         {"NL", "botao_amigos"},   {"Ranking", "botao_ranking"},
    {"Arquivo", "botao_arquivo"}, {"Ajuda", "botao_ajuda"},
};

} // namespace

// Every menu item and internal action passes here: its object name is also its key in m_acoes, so
// item(nome) finds it. A repeated name replaces the earlier entry in the hash, and the older
// action can no longer be found by name.
QAction *Mdi::registrarItem(QAction *acao, const QString &nome, bool ativo)
{
    acao->setObjectName(nome);
    acao->setEnabled(ativo);
    m_acoes.insert(nome, acao);
    return acao;
}

// A registered name is enabled and connected, and the action receives the QAction's data as its
// argument, which pedirApelido sets to the typed reply just before triggering. A name not
// registered here goes to the nickname popup menu. Each call adds one more connection, so defining
// the same name twice runs both actions.
void Mdi::definirAcao(const QString &nome, std::function<void(const QString &)> acao)
{
    if (QAction *alvo = item(nome)) {
        alvo->setEnabled(true);
        connect(alvo, &QAction::triggered, this,
                [alvo, acao = std::move(acao)] { acao(alvo->data().toString()); });
    } else {
        m_mnuApelido->definirAcao(nome, std::move(acao));
    }
    // Buttons copy the enabled state of their internal actions, so they are refreshed after every
    // definition.
    atualizarBotoes();
}

void Mdi::atualizarBotoes()
{
    // A button is usable when the window it opens exists.
    for (const auto &[chave, interna] : kBotoesInternos) {
        QAction *botao = m_botoes->botao(QString::fromLatin1(chave));
        QAction *acao = item(QString::fromLatin1(interna));
        // Example: once definirAcao("abrirFicha", …) enables that action, the "Ficha" button is
        // enabled too; when either the button or the action is missing, the pair is left as it is.
        if (botao && acao)
            botao->setEnabled(acao->isEnabled());
    }
    // The Ficha item of the Exibir menu also goes through pedirApelido with "abrirFicha", so it
    // follows the same action.
    item(QStringLiteral("mnu_ExibirFicha"))
        ->setEnabled(item(QStringLiteral("abrirFicha"))->isEnabled());
}

void Mdi::criarMenus()
{
    // criarMenuJogador places m_mnuApelido in the menu bar, and criarMenuCanal creates m_mnuCanal,
    // which the constructor's lambdas use afterwards.
    criarMenuArquivo();
    criarMenuExibir();
    criarMenuJogador();
    criarMenuJanelas();
    criarMenuAjuda();
    criarMenuCanal();
}

void Mdi::criarMenuArquivo()
{
    QMenu *m = menuBar()->addMenu(QStringLiteral("&Arquivo"));
    m->setObjectName(QStringLiteral("mnu_Arquivo"));
    // Both Desconectar and Conectar are registered enabled; formaConectada and formaDesconectada
    // show one at a time.
    registrarItem(m->addAction(QStringLiteral("&Desconectar"), this, &Mdi::desconectar),
                  QStringLiteral("mnu_Desconectar"));
    registrarItem(m->addAction(QStringLiteral("&Conectar"), this, &Mdi::conectar),
                  QStringLiteral("mnu_Conectar"));
    m->addSeparator();
    // Items registered with false and no slot stay disabled until definirAcao gives them an
    // action.
    registrarItem(m->addAction(QStringLiteral("&Configurar...")), QStringLiteral("mnu_Configurar"),
                  false);
    registrarItem(m->addAction(QStringLiteral("&Personalizar barra de ferramentas..."), this,
                               [this] { m_botoes->personalizar(); }),
                  QStringLiteral("mnu_Personalizar"));
    registrarItem(m->addAction(QStringLiteral("Lista de ignorar")),
                  QStringLiteral("mnu_ListaIgnorar"), false);
    m->addSeparator();
    registrarItem(m->addAction(QStringLiteral("&Mensagem do dia")),
                  QStringLiteral("mnu_MensagemDoDia"), false);
    registrarItem(m->addAction(QStringLiteral("&Dica do dia")), QStringLiteral("mnu_DicaDoDia"),
                  false);
    m->addSeparator();
    QAction *sair = registrarItem(m->addAction(QStringLiteral("Sair\tAlt+F4"), this, &Mdi::sair),
                                  QStringLiteral("mnu_Sair"));
    // With QuitRole, Qt may move the item into the application menu on platforms that have one.
    sair->setMenuRole(QAction::QuitRole);
}

void Mdi::criarMenuExibir()
{
    QMenu *m = menuBar()->addMenu(QStringLiteral("&Exibir"));
    m->setObjectName(QStringLiteral("mnu_Exibir"));
    QMenu *perguntar = m->addMenu(QStringLiteral("&Perguntar..."));
    perguntar->setObjectName(QStringLiteral("mnu_perg"));
    // Registers an enabled, checkable item under the given name and returns it.
    auto marcavel = [this](QMenu *menu, const QString &texto, const QString &nome) {
        QAction *a = registrarItem(menu->addAction(texto), nome);
        a->setCheckable(true);
        return a;
    };
    QAction *emCima = marcavel(perguntar, QStringLiteral("Em &cima"), QStringLiteral("mnu_Cima"));
    QAction *emBaixo =
        marcavel(perguntar, QStringLiteral("Em &baixo"), QStringLiteral("mnu_Baixo"));
    // The group makes Em cima and Em baixo exclusive; only mnu_Cima is stored, and
    // lerOpcoesDeExibicao sets mnu_Baixo to its opposite.
    auto *posicao = new QActionGroup(this);
    posicao->addAction(emCima);
    posicao->addAction(emBaixo);
    perguntar->addSeparator();
    QAction *autoAjuste = marcavel(perguntar, QStringLiteral("Auto-ajuste de pergunta"),
                                   QStringLiteral("mnu_AutoAjuste"));
    QAction *fixar =
        marcavel(perguntar, QStringLiteral("Fixar área de perguntas"), QStringLiteral("mnu_Fixar"));
    // Fixar can be changed only while auto-adjust is off; lerOpcoesDeExibicao applies the same
    // rule once more after reading the settings.
    connect(autoAjuste, &QAction::toggled, fixar,
            [fixar](bool ligado) { fixar->setEnabled(!ligado); });

    marcavel(m, QStringLiteral("Fotos nas mensagens"), QStringLiteral("mnu_FotosMsg"));
    QAction *cronometro =
        marcavel(m, QStringLiteral("Cronômetro"), QStringLiteral("mnu_Cronômetro"));
    // Ctrl+C and Ctrl+R toggle the stopwatch and the countdown while the main window is active.
    cronometro->setShortcut(QKeySequence(QStringLiteral("Ctrl+C")));
    cronometro->setShortcutContext(Qt::WindowShortcut);
    QAction *regressiva =
        marcavel(m, QStringLiteral("Contagem &regressiva"), QStringLiteral("mnu_CRegressiva"));
    regressiva->setShortcut(QKeySequence(QStringLiteral("Ctrl+R")));
    QAction *anuncios = marcavel(m, QStringLiteral("Anúncios para leitor de tela"),
                                 QStringLiteral("mnu_AnunciosLeitor"));
    // This connection exists before the options are read, so a stored true checks the item, emits
    // toggled and sets AnunciosLeitor; a stored false emits nothing, because the item already
    // starts unchecked, and AnunciosLeitor keeps its value.
    connect(anuncios, &QAction::toggled, this,
            [this](bool ligado) { m_cliente.AnunciosLeitor = ligado; });
    m->addSeparator();
    QMenu *ranking = m->addMenu(QStringLiteral("Ran&king"));
    ranking->setObjectName(QStringLiteral("mnu_Ranking"));
    registrarItem(ranking->addAction(QStringLiteral("Janela atual")),
                  QStringLiteral("mnu_RankingAtual"), false);
    QAction *ficha = registrarItem(
        m->addAction(
            QStringLiteral("&Ficha"), this,
            [this] {
                // Runs only while abrirFicha is enabled; pedirApelido returns at once otherwise.
                pedirApelido(
                    QStringLiteral(
                        "Por favor, digite o apelido de quem você deseja verificar a ficha"),
                    QStringLiteral("Verificar Ficha"), QStringLiteral("abrirFicha"));
            }),
        QStringLiteral("mnu_ExibirFicha"), false);
    ficha->setShortcut(QKeySequence(QStringLiteral("Ctrl+F")));
    registrarItem(m->addAction(QStringLiteral("Status de Conexão")),
                  QStringLiteral("mnu_StatusConexao"), false);
}

void Mdi::criarMenuJogador()
{
    QMenu *m = menuBar()->addMenu(QStringLiteral("&Jogador"));
    m->setObjectName(QStringLiteral("mnu_Jogador"));
    registrarItem(m->addAction(QStringLiteral("Configurar &foto")),
                  QStringLiteral("mnu_ConfigurarFoto"), false);
    registrarItem(m->addAction(QStringLiteral("Mostrar &equipe"), this,
                               [this] { acionarBotao(QStringLiteral("equipe")); }),
                  QStringLiteral("mnu_MostrarEquipe"));
    registrarItem(m->addAction(QStringLiteral("&Ignorar jogador(es)")),
                  QStringLiteral("mnu_IgnorarJogadores"), false);
    // The player popup lives in the menu bar, hidden, as the other windows show it.
    m_mnuApelido->menuAction()->setVisible(false);
    // Added hidden: the menu bar owns the popup, but it shows no entry for it.
    menuBar()->addMenu(m_mnuApelido);
}

void Mdi::criarMenuJanelas()
{
    m_mnuJanelas = menuBar()->addMenu(QStringLiteral("&Janelas"));
    m_mnuJanelas->setObjectName(QStringLiteral("mnu_Janelas"));
    // The window list is rebuilt each time the menu opens. Actions tagged with the "janela"
    // property are the previous list and are deleted; the fixed items added below stay. Only
    // visible frames are listed, because a closed room is only hidden until the server confirms
    // the leave.
    connect(m_mnuJanelas, &QMenu::aboutToShow, this, [this] {
        // The window list follows the fixed items.
        const auto acoes = m_mnuJanelas->actions();
        for (QAction *a : acoes) {
            if (a->property("janela").isValid())
                delete a;
        }
        const auto janelas = m_area->subWindowList();
        for (QMdiSubWindow *janela : janelas) {
            if (!janela->isVisible())
                continue;
            QString titulo = janela->windowTitle();
            // A lone & would mark a mnemonic; doubling it shows the character, so "P&R" is written
            // as "P&&R".
            titulo.replace(QLatin1Char('&'), QStringLiteral("&&"));
            // The window may go while the menu is open (the server confirmed a leave).
            QAction *a = m_mnuJanelas->addAction(titulo, janela, [this, janela] {
                if (janela->isMinimized())
                    janela->showNormal();
                m_area->setActiveSubWindow(janela);
            });
            a->setProperty("janela", true);
            a->setCheckable(true);
            // The check mark shows which frame is active.
            a->setChecked(janela == m_area->activeSubWindow());
        }
    });
    QAction *cascata = m_mnuJanelas->addAction(QStringLiteral("Janelas em &cascata"), this,
                                               [this] { m_area->cascadeSubWindows(); });
    cascata->setShortcut(QKeySequence(QStringLiteral("Shift+F7")));
    // "Horizontally" passes Qt::Vertical because the windows end up stacked one above another;
    // ladoALado maps Qt::Horizontal to columns.
    QAction *horizontal =
        m_mnuJanelas->addAction(QStringLiteral("Janelas lado a lado &horizontalmente"), this,
                                [this] { ladoALado(Qt::Vertical); });
    horizontal->setShortcut(QKeySequence(QStringLiteral("Shift+F8")));
    registrarItem(horizontal, QStringLiteral("mnu_Horizontal"));
    QAction *vertical =
        m_mnuJanelas->addAction(QStringLiteral("Janelas lado a lado &verticalmente"), this,
                                [this] { ladoALado(Qt::Horizontal); });
    vertical->setShortcut(QKeySequence(QStringLiteral("Shift+F9")));
    registrarItem(vertical, QStringLiteral("mnu_Vertical"));
    m_mnuJanelas->addSeparator();
    QAction *canais = registrarItem(m_mnuJanelas->addAction(QStringLiteral("Canais")),
                                    QStringLiteral("mnu_Canais"));
    canais->setCheckable(true);
    canais->setShortcut(QKeySequence(Qt::Key_F3));
    // triggered carries the new check state, so F3 flips the panel, and mostrarCanais keeps the
    // toolbar button in step.
    connect(canais, &QAction::triggered, this, [this](bool marcado) { mostrarCanais(marcado); });
    QAction *amigos = registrarItem(m_mnuJanelas->addAction(QStringLiteral("Amigos")),
                                    QStringLiteral("mnu_Amigos"), false);
    amigos->setCheckable(true);
    amigos->setShortcut(QKeySequence(Qt::Key_F2));
    m_mnuJanelas->addSeparator();
}

void Mdi::criarMenuAjuda()
{
    QMenu *m = menuBar()->addMenu(QStringLiteral("&Ajuda"));
    m->setObjectName(QStringLiteral("mnu_Ajuda"));
    QAction *conteudo = registrarItem(m->addAction(QStringLiteral("Conteúdo")),
                                      QStringLiteral("mnu_Conteudo"), false);
    conteudo->setShortcut(QKeySequence(Qt::Key_F1));
    registrarItem(m->addAction(QStringLiteral("Velmora")), QStringLiteral("mnu_Velmora"));
    m->addSeparator();
    registrarItem(m->addAction(QStringLiteral("Falar com operador")),
                  QStringLiteral("mnu_FalarOperador"), false);
    registrarItem(m->addAction(QStringLiteral("&Sobre")), QStringLiteral("mnu_Sobre"), false);
}

void Mdi::criarMenuCanal()
{
    m_mnuCanal = new QMenu(this);
    m_mnuCanal->setObjectName(QStringLiteral("mnu_Canal"));
    // The row is read when an item is triggered, not when the menu is built, so each popup uses
    // the row it was opened on.
    const auto posicao = [this] { return m_mnuCanal->property("Tag").toInt(); };
    registrarItem(m_mnuCanal->addAction(QStringLiteral("&Informações"), this,
                                        [this, posicao] {
                                            const int canal = m_canais->canalNaPosicao(posicao());
                                            // Only a positive id is sent; for example, room 7
                                            // sends "I 7".
                                            if (canal > 0)
                                                m_cliente.EnviarLinha(QStringLiteral("I ") +
                                                                      QString::number(canal));
                                        }),
                  QStringLiteral("mnu_CInformacoes"));
    registrarItem(m_mnuCanal->addAction(QStringLiteral("&Ranking Mensal")),
                  QStringLiteral("mnu_CRanking"), false);
    QAction *entrar =
        registrarItem(m_mnuCanal->addAction(QStringLiteral("&Entrar"), this,
                                            [this, posicao] { Canal_Escolhido(posicao()); }),
                      QStringLiteral("mnu_CEntrar"));
    // The default action is the one popup() highlights first.
    m_mnuCanal->setDefaultAction(entrar);
}

void Mdi::criarBotoes()
{
    m_botoes = new Botoes(this);
    addToolBar(Qt::TopToolBarArea, m_botoes);
    // The key and image names are read as Latin-1; the tip and description are read as UTF-8.
    const auto botao = [this](const char *chave, const char *imagem, const char *dica,
                              const char *descricao) {
        return m_botoes->adicionar(QString::fromLatin1(chave),
                                   Botoes::imagem(QString::fromLatin1(imagem)),
                                   QString::fromUtf8(dica), QString::fromUtf8(descricao));
    };
    // The last argument is the description that acionarBotao compares in lower case; for example,
    // "Lista de amigos" becomes "lista de amigos", which acaoDoBotao maps to botao_amigos.
    botao("Canais", "Canais", "Salas", "Canais");
    botao("Conexao", "Conectar", "Conectar", "Conectar");
    m_botoes->addSeparator();
    botao("Ficha", "Ficha", "Ficha de jogador", "Ficha");
    botao("Pvt", "Pvt", "Mensagem particular", "Pvt");
    botao("Chat", "Chat", "Conversar em particular", "Chat");
    botao("NL", "Amigo", "Lista de amigos", "Lista de amigos");
    botao("Lista", "Lista", "Jogadores conectados", "Lista de conectados");
    m_botoes->addSeparator();
    botao("Ranking", "Ranking", "Ranking", "Ranking");
    botao("Arquivo", "Arquivo", "Arquivo de rankings", "Arquivo");
    botao("Equipe", "Equipe", "Equipe", "Equipe");
    connect(m_botoes, &Botoes::acionado, this, &Mdi::acionarBotao);
    // Each internal action starts hidden and disabled; definirAcao enables it later, and
    // atualizarBotoes copies its state onto the matching button.
    for (const auto &[chave, interna] : kBotoesInternos)
        registrarItem(new QAction(this), QString::fromLatin1(interna), false);
}

void Mdi::adicionarBotaoAjuda()
{
    m_botoes->addSeparator();
    m_botoes->adicionar(QStringLiteral("Ajuda"), Botoes::imagem(QStringLiteral("Ajuda")),
                        QStringLiteral("Falar com operador"), QStringLiteral("Ajuda"));
    // The Ajuda button exists only from here on, so it picks up botao_ajuda's state now.
    atualizarBotoes();
}

void Mdi::acionarBotao(const QString &descricao)
{
    // Descriptions match case-insensitively; the untouched text is still used as the path in the
    // last branch.
    const QString d = descricao.toLower();
    if (d == QLatin1String("conectar")) {
        setProperty("Tag", m_cliente.jogador.Apelido);
        conectar();
    } else if (d == QLatin1String("desconectar")) {
        // The toolbar's Desconectar drops the link without the farewell line that the menu's
        // desconectar sends.
        m_cliente.conexao.DesconectarServidor();
    } else if (d == QLatin1String("canais")) {
        mostrarCanais(!m_painelCanais->isVisible());
    } else if (d == QLatin1String("equipe")) {
        // restaurarPonteiro, reached through the session commands, clears this cursor.
        setCursor(Qt::BusyCursor);
        m_cliente.EnviarLinha(QStringLiteral("$E i"));
    } else if (d == QLatin1String("ficha")) {
        pedirApelido(
            QStringLiteral("Por favor, digite o apelido de quem você deseja visualizar a ficha."),
            QStringLiteral("Verificar Ficha"), QStringLiteral("abrirFicha"));
    } else if (d == QLatin1String("chat")) {
        pedirApelido(
            QStringLiteral(
                "Por favor, digite o apelido de quem você deseja conversar em particular."),
            QStringLiteral("Conversar em Particular"), QStringLiteral("proporChat"));
    } else if (d == QLatin1String("lista de conectados")) {
        pedirApelido(
            QStringLiteral(
                "Por quem você deseja procurar?\n(Ex.: 'Lui?a', '*ana' ou '*' para todos)"),
            QStringLiteral("Jogadores Conectados"), QStringLiteral("listarConectados"));
    } else if (QAction *a = item(acaoDoBotao(d))) {
        // A mapped button whose action is still disabled does nothing.
        if (a->isEnabled())
            a->trigger();
    } else {
        // Buttons added for extra applications carry the program's path; a program that came
        // over the network runs only once the player agreed to it.
        const QString pasta = QFileInfo(descricao).absolutePath();
        // With transfers set, the program starts through their confianca(); otherwise through the
        // client's launcher. Its folder goes along as the third argument.
        if (m_transferencias)
            m_transferencias->confianca().iniciar(descricao, {}, pasta);
        else
            m_cliente.lancador().iniciar(descricao, {}, pasta);
    }
}

QString Mdi::acaoDoBotao(const QString &descricao)
{
    // A description not in this table gives an empty name, for which item() finds nothing, so
    // acionarBotao treats it as a program path.
    static const QHash<QString, QString> acoes = {
        {QStringLiteral("pvt"), QStringLiteral("botao_pvt")},
        {QStringLiteral("lista de amigos"), QStringLiteral("botao_amigos")},
        {QStringLiteral("ranking"), QStringLiteral("botao_ranking")},
        {QStringLiteral("arquivo"), QStringLiteral("botao_arquivo")},
        {QStringLiteral("ajuda"), QStringLiteral("botao_ajuda")},
    };
    return acoes.value(descricao);
}

void Mdi::pedirApelido(const QString &pergunta, const QString &titulo, const QString &acao)
{
    QAction *destino = item(acao);
    // Before definirAcao enables the target action, the menu items and buttons that ask for a
    // nickname do nothing.
    if (!destino || !destino->isEnabled())
        return;
    // The connected-players search starts from "*" (everyone) and always uses the program's input
    // box, never m_perguntaApelido.
    const bool padrao = acao == QLatin1String("listarConectados");
    QString resposta = padrao ? QStringLiteral("*") : QString();
    const bool respondida = m_perguntaApelido && !padrao
                                ? m_perguntaApelido(acao, pergunta, titulo, resposta)
                                : m_cliente.dialogos().Entrada(pergunta, titulo, resposta);
    if (!respondida)
        return;
    // Only blanks are trimmed: character 160 belongs to nicknames, and a blank inside a
    // nickname is one.
    while (resposta.startsWith(QLatin1Char(' ')))
        resposta.remove(0, 1);
    while (resposta.endsWith(QLatin1Char(' ')))
        resposta.chop(1);
    // A reply made only of spaces ends here.
    if (resposta.isEmpty())
        return;
    // Only nickname replies pass through Identificacao::semEspacos; the search pattern goes on as
    // typed.
    if (!padrao)
        resposta = Identificacao::semEspacos(resposta);
    // The data becomes the argument given to the action that definirAcao connected.
    destino->setData(resposta);
    destino->trigger();
}

void Mdi::mostrarCanais(bool mostrar)
{
    // The panel, the menu check mark and the pressed state of the toolbar button are kept in step.
    m_painelCanais->setVisible(mostrar);
    item(QStringLiteral("mnu_Canais"))->setChecked(mostrar);
    m_botoes->setPressionado(QStringLiteral("Canais"), mostrar);
}

// Example: a 1000-pixel-wide area with 3 windows and Qt::Horizontal gives columns 333 wide at x 0
// and 333, and the last, at x 666, takes 1000 − 666 = 334 so the columns fill the whole width.
void Mdi::ladoALado(Qt::Orientation direcao)
{
    // Side by side horizontally stacks the windows one above the other, each as wide as the
    // area; vertically puts them in columns, each as tall as the area.
    QList<QMdiSubWindow *> janelas;
    // StackingOrder lists frames from the back to the front, so the bottom window takes the first
    // slot; hidden and minimized frames are left where they are.
    for (QMdiSubWindow *janela : m_area->subWindowList(QMdiArea::StackingOrder)) {
        if (janela->isVisible() && !janela->isMinimized())
            janelas << janela;
    }
    if (janelas.isEmpty())
        return;
    const QRect area = m_area->viewport()->rect();
    const int n = static_cast<int>(janelas.size());
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow *janela = janelas.at(i);
        // A maximized frame is restored first so that it takes the new geometry.
        if (janela->isMaximized())
            janela->showNormal();
        if (direcao == Qt::Horizontal) {
            const int largura = area.width() / n;
            janela->setGeometry(i * largura, 0, i == n - 1 ? area.width() - i * largura : largura,
                                area.height());
        } else {
            const int altura = area.height() / n;
            janela->setGeometry(0, i * altura, area.width(),
                                i == n - 1 ? area.height() - i * altura : altura);
        }
    }
}

void Mdi::lerOpcoesDeExibicao()
{
    auto &config = m_cliente.config();
    for (const OpcaoExibir &o : kOpcoesExibir)
        item(QString::fromUtf8(o.item))
            ->setChecked(config.lerBooleano(kOpcoes, QString::fromUtf8(o.chave), o.padrao));
    // Example: with "Perguntar" stored false, mnu_Cima is unchecked and mnu_Baixo is checked.
    item(QStringLiteral("mnu_Baixo"))->setChecked(!item(QStringLiteral("mnu_Cima"))->isChecked());
    // The countdown wins over the stopwatch: when both are stored true, the stopwatch is unchecked
    // here and is written back that way on exit.
    if (item(QStringLiteral("mnu_CRegressiva"))->isChecked())
        item(QStringLiteral("mnu_Cronômetro"))->setChecked(false);
    // Sets the Fixar state directly, whether or not reading the settings emitted toggled.
    item(QStringLiteral("mnu_Fixar"))
        ->setEnabled(!item(QStringLiteral("mnu_AutoAjuste"))->isChecked());
}

void Mdi::gravarOpcoesDeExibicao()
{
    auto &config = m_cliente.config();
    // mnu_Baixo is not written; the state of mnu_Cima carries that choice.
    for (const OpcaoExibir &o : kOpcoesExibir)
        config.gravarBooleano(kOpcoes, QString::fromUtf8(o.chave),
                              item(QString::fromUtf8(o.item))->isChecked());
}

} // namespace marapa::janelas
