#pragma once

#include "core/cliente.h"
#include "core/comandossessao.h"
#include "core/login.h"
#include "mainwindow/registrosalas.h"
#include "mainwindow/relatorio.h"

#include <QElapsedTimer>
#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <functional>

class QAction;
class QDockWidget;
class QMdiArea;
class QMdiSubWindow;
class QMenu;

namespace marapa::core {
class FonteImagens;
}

namespace marapa::transferencias {
class BarraPorcentagem;
class Transferencias;
} // namespace marapa::transferencias

namespace marapa::janelas {

class Botoes;
class Canais;
class Itens;
class MenuApelido;
class TamanhoSalas;

/// The main frame `mdi`: the MDI area where rooms and dialogs open, the menus, the toolbar,
/// the rooms panel at the right, the status strip with the open rooms, and the room
/// registry through which every room window is found by its id.
class Mdi : public QMainWindow, public core::JanelasSessao
{
    Q_OBJECT

public:
    Mdi(core::Cliente &cliente, core::Login &login, QWidget *parent = nullptr);
    ~Mdi() override;

    QMdiArea *area() const { return m_area; }
    Canais *canais() const { return m_canais; }
    Itens *itens() const { return m_itens; }
    Botoes *botoes() const { return m_botoes; }
    MenuApelido *mnu_Apelido() const { return m_mnuApelido; }
    QMenu *mnu_Canal() const { return m_mnuCanal; }
    Relatorio *relatorio() const { return m_relatorio; }
    RegistroSalas &salas() { return m_salas; }

    /// Ends the program at once, after telling the server.
    void setEncerrar(std::function<void()> encerrar) { m_encerrar = std::move(encerrar); }
    void setFabricaSalas(RegistroSalas::Fabrica fabrica) { m_salas.setFabrica(std::move(fabrica)); }
    /// The file transfers: pictures for the windows, banners for the rooms, the progress bar.
    void setTransferencias(transferencias::Transferencias *transferencias);
    /// The transfer progress bar, placed in the status strip.
    void setPorcentagem(QWidget *barra);
    /// Shows a long local task (such as loading the font names) on the progress bar, painted
    /// at once: the task runs without returning to the event loop.
    void mostrarProgresso(bool visivel, double fracao);

    /// A menu item or toolbar action of a window built elsewhere (by object name, such as
    /// "mnu_Configurar" or "ficha"): it is enabled once given its action.
    void definirAcao(const QString &nome, std::function<void(const QString &argumento)> acao);
    QAction *item(const QString &nome) const { return m_acoes.value(nome); }

    /// Opens a window inside the frame.
    QMdiSubWindow *abrir(QWidget *janela);

    // The room list and the open rooms.
    void Criar_Canal(const QString &nome, int canal, const QString &estilo, const QString &arq_img);
    void Abrir_Canal(const QPixmap &img, const QString &nome, int canal, const QString &estilo);
    void Canal_Escolhido(int indice);
    void Colorir(int canal, const QColor &cor);
    /// A click on status-strip entry k: activates (or minimizes) that room.
    void ativarEntrada(int k);
    /// The room id of the active child window, or 0.
    int salaAtiva() const;

    /// Start-up adds the help button at the end of the toolbar.
    void adicionarBotaoAjuda();
    /// Adds the toolbar button of an extra program (its path is the button's key and
    /// description; a click starts it once the player agreed).
    void Compartilhar(const QString &caminho);
    /// Runs what a toolbar button's description says.
    void acionarBotao(const QString &descricao);

    // What the session commands reach.
    void restaurarPonteiro() override;
    void mostrarMenusOperador() override;
    void transferenciaFalhou(const QString &texto) override;
    void arquivoInexistente() override;
    void atualizarVersao(const QString &versao) override;
    /// A profile error of the server: the settings dialog, as "&Configurar..." opens it.
    void abrirConfiguracoes() override;
    void abrirCriacaoEquipe() override { Q_EMIT criacaoEquipePedida(); }
    void fecharCriacaoEquipe() override { Q_EMIT criacaoEquipeRecusada(); }

    /// Asks for a nickname for the action `acao` ("abrirFicha", "proporChat"); without one
    /// the program's input box asks. Returns false when the player gave up.
    using PerguntaApelido = std::function<bool(const QString &acao, const QString &pergunta,
                                               const QString &titulo, QString &resposta)>;
    void setPerguntaApelido(PerguntaApelido pergunta) { m_perguntaApelido = std::move(pergunta); }
    void mostrarAtraso(const QString &texto) override { Q_EMIT atrasoMedido(texto); }

    /// Runs when the player (or the program) closes the window, before the session ends;
    /// not when the system ends the program.
    void setAntesDeFechar(std::function<void()> antes) { m_antesDeFechar = std::move(antes); }
    /// The system ends the program (SIGTERM, SIGHUP): closes without asking anything.
    void fecharPeloSistema();

Q_SIGNALS:
    /// A player went away (or came back): the friends panel shows it.
    void ausenciaMudou(const QString &apelido, bool ausente);
    /// A private message ("m !sender :text") for the messaging windows.
    void mensagemPrivada(const QString &remetente, const QString &texto);
    /// A watched friend came on line (true) or left (false): for the friends panel.
    void amigoMudou(const QString &apelido, bool naLinha);
    /// The answer to the lag probe, for the connection status window.
    void atrasoMedido(const QString &texto);
    /// "E qeqp_s": the player has no team; the creation wizard opens.
    void criacaoEquipePedida();
    /// The server refused the new team: the creation wizard closes.
    void criacaoEquipeRecusada();

protected:
    void closeEvent(QCloseEvent *evento) override;
    void changeEvent(QEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    // mdimenus.cpp
    void criarMenus();
    void criarMenuArquivo();
    void criarMenuExibir();
    void criarMenuJogador();
    void criarMenuJanelas();
    void criarMenuAjuda();
    void criarMenuCanal();
    void criarBotoes();
    QAction *registrarItem(QAction *acao, const QString &nome, bool ativo = true);
    void lerOpcoesDeExibicao();
    void gravarOpcoesDeExibicao();
    void ladoALado(Qt::Orientation direcao);
    void mostrarCanais(bool mostrar);
    void pedirApelido(const QString &pergunta, const QString &titulo, const QString &acao);
    void atualizarBotoes();
    static QString acaoDoBotao(const QString &descricao);

    // mdisalas.cpp
    void registrarComandosSalas();
    void aoListarSala(const core::Comando &c);
    void aoEntrarNaSala(const core::Comando &c);
    void aoEntrarJogador(const core::Comando &c, bool chegou);
    void aoSairJogador(const core::Comando &c);
    void aoMensagemDaSala(const core::Comando &c);
    void aoAvisoDaSala(const core::Comando &c);
    void aoAusencia(const core::Comando &c);
    void aoMensagemComFoto(const core::Comando &c);
    void abrirSala(int canal, int tipo, const core::Comando &c);
    void recusarSala(int canal);
    void falhaAoEntrar(int canal, const QString &nome, int numero, const QString &descricao);
    void fecharSalas();
    void deixarATelaAcompanhar();

    // mdi.cpp
    void formaConectada();
    void formaDesconectada();
    void conectar();
    void desconectar();
    void sair();
    void aoIdentificar(const QString &apelido, bool mostrarPosicoes);
    void descarregar();

    core::Cliente &m_cliente;
    core::Login &m_login;
    RegistroSalas m_salas;
    QMdiArea *m_area = nullptr;
    TamanhoSalas *m_tamanhos = nullptr;
    Canais *m_canais = nullptr;
    QDockWidget *m_painelCanais = nullptr;
    Itens *m_itens = nullptr;
    Botoes *m_botoes = nullptr;
    MenuApelido *m_mnuApelido = nullptr;
    QMenu *m_mnuCanal = nullptr;
    QMenu *m_mnuJanelas = nullptr;
    QPointer<Relatorio> m_relatorio;
    transferencias::Transferencias *m_transferencias = nullptr;
    QPointer<transferencias::BarraPorcentagem> m_barra;
    QHash<QString, QAction *> m_acoes;
    std::function<void()> m_encerrar;
    std::function<void()> m_antesDeFechar;
    PerguntaApelido m_perguntaApelido;
    bool m_fechado = false;
    bool m_peloSistema = false;
    /// Since the window last handled its events during a run of room messages.
    QElapsedTimer m_desdeEventos;
};

} // namespace marapa::janelas
