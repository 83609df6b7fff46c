// The room list, the open rooms and the room commands of the main window.
#include "core/protocolo/numeros.h"
#include "core/transferencias/transferencias.h"
#include "mainwindow/botoes.h"
#include "mainwindow/canais.h"
#include "mainwindow/figuras.h"
#include "mainwindow/itens.h"
#include "mainwindow/mdi.h"
#include "mainwindow/relatorio.h"
#include "mainwindow/tamanhosalas.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QUrl>

namespace marapa::janelas {

namespace {

using plataforma::Botoes::IconeAviso;
using plataforma::Botoes::IconeErro;
using plataforma::Botoes::IconePergunta;
using plataforma::Botoes::SimNao;
using protocolo::Val;

// Caption of the warning and error boxes in this file; the outdated-client question in recusarSala
// uses its own caption instead.
const QString kTitulo = QStringLiteral("Marapa");

// Turns a protocol argument into an int by truncating what Val returns. Every room id and room
// type in this file is read through it.
int numero(const QString &texto)
{
    return static_cast<int>(Val(texto));
}

/// Types 0, 1 and 4 are all drawn by the quiz room window.
bool ehSalaDeConversa(int tipo)
{
    // Type 0 is counted as well, so callers that mean only the quiz types also test tipo != 0, as
    // the observer notice in abrirSala does.
    return tipo == 0 || tipo == 1 || tipo == 4;
}

} // namespace

// Ties each server command prefix to its handler in the client's dispatcher. The lambdas capture
// this, so the dispatcher must not run them after this Mdi is gone.
void Mdi::registrarComandosSalas()
{
    core::Despachante &d = m_cliente.despachante;
    d.registrar(QStringLiteral("c"), [this](const core::Comando &c) { aoListarSala(c); });
    d.registrar(QStringLiteral("C"), [this](const core::Comando &c) { aoEntrarNaSala(c); });
    // "=" lists a player who is already in the room and "+" announces one who just arrived. Only
    // "+" prints the green arrival line, and only "=" stores the player's own points.
    d.registrar(QStringLiteral("="), [this](const core::Comando &c) { aoEntrarJogador(c, false); });
    d.registrar(QStringLiteral("+"), [this](const core::Comando &c) { aoEntrarJogador(c, true); });
    d.registrar(QStringLiteral("s"), [this](const core::Comando &c) { aoSairJogador(c); });
    d.registrar(QStringLiteral("n"), [this](const core::Comando &c) {
        m_canais->definirJogadores(numero(c.args[1]), numero(c.args[2]));
    });
    d.registrar(QStringLiteral("cM"), [this](const core::Comando &c) { aoMensagemComFoto(c); });
    d.registrar(QStringLiteral("m"), [this](const core::Comando &c) { aoMensagemDaSala(c); });
    d.registrar(QStringLiteral("ms"), [this](const core::Comando &c) { aoAvisoDaSala(c); });
    d.registrar(QStringLiteral("aw"), [this](const core::Comando &c) { aoAusencia(c); });
    // The mark is one sign followed by a nickname. A leading '+' reports true and any other sign
    // reports false. A mark of one character or less is dropped.
    d.registrar(QStringLiteral("NL"), [this](const core::Comando &c) {
        const QString marca = c.args[1];
        if (marca.size() > 1)
            Q_EMIT amigoMudou(marca.mid(1), marca.startsWith(QLatin1Char('+')));
    });
}

void Mdi::Criar_Canal(const QString &nome, int canal, const QString &estilo, const QString &arq_img)
{
    m_canais->Criar_Canal(nome, canal, estilo, arq_img);
}

void Mdi::Abrir_Canal(const QPixmap &img, const QString &nome, int canal, const QString &estilo)
{
    m_itens->Abrir_Canal(img, nome, canal, estilo);
}

void Mdi::Colorir(int canal, const QColor &cor)
{
    m_itens->Colorir(canal, cor);
}

// Adds one room to the list. With five or more arguments, arg 4 is passed as the image and arg 5
// is the name. With fewer, arg 4 is the name and no image is passed.
void Mdi::aoListarSala(const core::Comando &c)
{
    mostrarCanais(true);
    const bool comImagem = c.args.quantidade() >= 5;
    const QString nome = comImagem ? c.args[5] : c.args[4];
    const int canal = numero(c.args[1]);
    Criar_Canal(nome, canal, c.args[2], comImagem ? c.args[4] : QString());
    const int tipo = numero(c.args[2]);
    m_salas.adicionar(tipo);
    // Rooms whose type is above 0 also go to the report's position table. This happens only while
    // no account has been created and a report exists.
    if (tipo > 0 && !m_login.contaCriada() && m_relatorio)
        m_relatorio->AdicionarPosicao(canal, nome, c.args[3]);
}

// Reacts to a click on list position indice. A room that already has an item bar entry is just
// brought forward. Otherwise an entry request is sent, and the busy cursor stays until
// aoEntrarNaSala clears it.
void Mdi::Canal_Escolhido(int indice)
{
    const int canal = m_canais->canalNaPosicao(indice);
    // Positions that have no room id (0 or below) are ignored.
    if (canal <= 0)
        return;
    // A nonzero entry index means the room already has an open window.
    if (const int k = m_itens->entradaDoCanal(canal); k > 0) {
        ativarEntrada(k);
        return;
    }
    // One chess room at a time: the one the player is in is left first.
    if (m_salas.tipo(canal) == RegistroSalas::kXadrez && m_salas.canal02() &&
        m_salas.canal02()->canal() != canal && m_salas.canal02()->canal() != 0)
        m_cliente.EnviarLinha(QStringLiteral("s ") + QString::number(m_salas.canal02()->canal()));
    m_cliente.EnviarLinha(QStringLiteral("C") + protocolo::Str(canal));
    setCursor(Qt::BusyCursor);
}

// Handles the server's entry confirmation, where arg 1 is the room id and arg 2 the type. The wait
// cursor overrides every widget while the window is built. Afterwards both that cursor and the
// busy cursor set by Canal_Escolhido are cleared.
void Mdi::aoEntrarNaSala(const core::Comando &c)
{
    const int canal = numero(c.args[1]);
    const int tipo = numero(c.args[2]);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    abrirSala(canal, tipo, c);
    QApplication::restoreOverrideCursor();
    unsetCursor();
}

// Accepts types 0, 1, 4, 5 and kXadrez. Any other type leads to recusarSala. A room the list never
// recorded fails with error 9.
void Mdi::abrirSala(int canal, int tipo, const core::Comando &c)
{
    const QString nomeNaLista = m_canais->nomeDoCanal(canal);
    if (tipo != 0 && !ehSalaDeConversa(tipo) && tipo != RegistroSalas::kXadrez && tipo != 5) {
        recusarSala(canal);
        return;
    }
    // A room the list never had cannot be found again by its id: leave it at once.
    const auto tipoNaLista = m_salas.tipo(canal);
    if (!tipoNaLista) {
        falhaAoEntrar(canal, nomeNaLista, 9, QStringLiteral("Sala desconhecida"));
        return;
    }
    // When the type the server sends differs from the one in the list, the server's type is
    // stored.
    if (*tipoNaLista != tipo)
        m_salas.definirTipo(canal, tipo);
    JanelaSala *janela = m_salas.criar(canal, tipo, nomeNaLista);
    // The banner callback holds a QPointer. If the transfer object has been destroyed, the
    // callback returns false instead of calling it.
    if (janela && m_transferencias) {
        janela->setTransferencias(m_transferencias);
        janela->setPedirBanner(
            [t = QPointer<transferencias::Transferencias>(m_transferencias)](
                const QString &nome, QObject *alvo) { return t && t->pedirBanner(nome, alvo); });
    }
    // Without a window the entry fails with error 0, and the room is left on the server as in the
    // error 9 case.
    if (!janela) {
        falhaAoEntrar(canal, nomeNaLista, 0, QStringLiteral("Janela da sala indisponível"));
        return;
    }
    QString legenda = nomeNaLista;
    QPixmap icone;
    // Chat and chess get fixed captions, while the quiz types keep the list name. The default
    // case, reached here only by type 5, keeps the list name and uses the "damasico" figure.
    switch (tipo) {
    case 0:
        legenda = QStringLiteral("Bate-papo");
        icone = figura(QStringLiteral("batepapo"));
        break;
    case 1:
    case 4:
        icone = figura(QStringLiteral("QuiZ"));
        break;
    case RegistroSalas::kXadrez:
        legenda = QStringLiteral("Xadrez");
        icone = figura(QStringLiteral("Xadrez"));
        break;
    default:
        icone = figura(QStringLiteral("damasico"));
        break;
    }
    janela->setWindowTitle(legenda);
    janela->setWindowIcon(QIcon(icone));
    janela->aoEntrar(numero(c.args[4]), numero(c.args[5]));
    // A window that has no frame yet gets one from m_tamanhos. The code below uses moldura without
    // a null check, so abrir has to return a frame.
    QMdiSubWindow *moldura = janela->moldura();
    if (!moldura)
        moldura = m_tamanhos->abrir(*janela);
    moldura->setWindowTitle(legenda);
    moldura->setWindowIcon(QIcon(icone));
    moldura->show();
    janela->show();
    m_area->setActiveSubWindow(moldura);
    janela->setFocus();
    // The item bar entry is added only when the room has none, so entering the same room again
    // does not duplicate it.
    if (m_itens->entradaDoCanal(canal) == 0)
        Abrir_Canal(icone, legenda, canal, QString::number(tipo));
    // Arg 3 equal to "1" marks the player as an observer. The notice is shown in quiz rooms (types
    // 1 and 4) only, not in chat.
    if (ehSalaDeConversa(tipo) && tipo != 0 && c.args[3] == QLatin1String("1"))
        janela->Msg(
            QStringLiteral("Observador"),
            QStringLiteral(
                "Você está neste canal como observador. Favor verificar informações do canal a "
                "respeito das regras."),
            QPixmap());
}

// Reports the failure, e.g. numero 9 with "Sala desconhecida" reads "[9] Sala desconhecida (mdi)".
// It then sends "s <id>" so the player leaves the room on the server too.
void Mdi::falhaAoEntrar(int canal, const QString &nome, int numero, const QString &descricao)
{
    m_cliente.dialogos().Mensagem(QStringLiteral("Não foi possível entrar na sala ") + nome +
                                      QStringLiteral(", pois ocorreu o seguinte erro interno:\n[") +
                                      QString::number(numero) + QStringLiteral("] ") + descricao +
                                      QStringLiteral(" (mdi)"),
                                  IconeErro, kTitulo);
    m_cliente.EnviarLinha(QStringLiteral("s ") + QString::number(canal));
}

// Handles a room type this client cannot draw. On Sim, it opens the update page over http on the
// same host the socket is connected to. The room is left whatever the answer.
void Mdi::recusarSala(int canal)
{
    const int r = m_cliente.dialogos().Mensagem(
        QStringLiteral(
            "Este cliente não suporta este canal. Deseja visitar o site de atualização?"),
        SimNao + IconePergunta, QStringLiteral("Versão desatualizada"));
    if (r == plataforma::Resposta::Sim) {
        QUrl endereco;
        endereco.setScheme(QStringLiteral("http"));
        endereco.setHost(m_cliente.conexao.sck().RemoteHost);
        endereco.setPath(QStringLiteral("/cliente/atualiz.html"));
        m_cliente.lancador().abrirEndereco(endereco);
    }
    m_cliente.EnviarLinha(QStringLiteral("s ") + QString::number(canal));
}

// The arguments are arg 1 room, arg 2 nickname and arg 3 points. Chess and type 5 also carry an
// arg 4, read as qint16 for chess and qint32 for type 5. That width picks a different MaisJogador
// overload.
void Mdi::aoEntrarJogador(const core::Comando &c, bool chegou)
{
    const int canal = numero(c.args[1]);
    const auto tipo = m_salas.tipo(canal);
    // Players of rooms the list does not know are dropped without a message.
    if (!tipo)
        return;
    const QString apelido = c.args[2];
    const qint32 pontos = static_cast<qint32>(Val(c.args[3]));
    // The player's own points are stored before the supported-type check, so they are updated even
    // for a type that is then rejected.
    if (!chegou && apelido == m_cliente.jogador.Apelido)
        m_cliente.jogador.definirPontos(canal, pontos);
    if (!ehSalaDeConversa(*tipo) && *tipo != RegistroSalas::kXadrez && *tipo != 5) {
        m_cliente.dialogos().Mensagem(
            QStringLiteral("Recebido informações de canal não suportado. Ignorado."), IconeAviso,
            kTitulo);
        return;
    }
    JanelaSala *janela = m_salas.janela(canal);
    if (!janela)
        return;
    if (ehSalaDeConversa(*tipo))
        janela->MaisJogador(apelido, pontos);
    else if (*tipo == RegistroSalas::kXadrez)
        janela->MaisJogador(apelido, pontos, static_cast<qint16>(Val(c.args[4])));
    else
        janela->MaisJogador(apelido, pontos, static_cast<qint32>(Val(c.args[4])));
    if (chegou) {
        janela->CH_Msg(QString(), apelido + QStringLiteral(" entrou nesta sala"));
        // The arrival line has just been added, so the message at index nMensagens() is coloured
        // green.
        janela->colorirMensagem(janela->nMensagens(), QColor(0, 128, 0));
    }
}

// When the player leaving is this client's own player, the room's bar entry and window are removed
// and the busy cursor is cleared. For anyone else a leave line is printed, e.g. "ana deixou esta
// sala (tempo)" when arg 3 is "tempo".
void Mdi::aoSairJogador(const core::Comando &c)
{
    const int canal = numero(c.args[1]);
    const auto tipo = m_salas.tipo(canal);
    if (!tipo || (!ehSalaDeConversa(*tipo) && *tipo != RegistroSalas::kXadrez && *tipo != 5))
        return;
    const QString apelido = c.args[2];
    JanelaSala *janela = m_salas.janela(canal);
    if (janela)
        janela->MenosJogador(apelido);
    if (apelido == m_cliente.jogador.Apelido) {
        m_itens->removerCanal(canal);
        // janela is not used again after destruir; the method returns straight away.
        m_salas.destruir(canal);
        unsetCursor();
        return;
    }
    if (!janela)
        return;
    const QString motivo = c.args[3];
    janela->CH_Msg(QString(), motivo.isEmpty() ? apelido + QStringLiteral(" deixou esta sala")
                                               : apelido + QStringLiteral(" deixou esta sala (") +
                                                     motivo + QLatin1Char(')'));
}

// When arg 1 starts with '!', the message is private: the rest of arg 1 is the sender and arg 2
// the text. Otherwise arg 2 is the room and arg 3 the text.
void Mdi::aoMensagemDaSala(const core::Comando &c)
{
    const QString origem = c.args[1];
    if (origem.startsWith(QLatin1Char('!'))) {
        Q_EMIT mensagemPrivada(origem.mid(1), c.args[2]);
        return;
    }
    const int canal = numero(c.args[2]);
    const QString texto = c.args[3];
    const QString apelido = m_cliente.jogador.Apelido;
    // Qt's contains() is true for an empty string, so without the isEmpty check an empty nickname
    // would beep on every message.
    if (!apelido.isEmpty() && texto.toLower().contains(apelido.toLower()))
        m_cliente.som().bipe();
    if (JanelaSala *janela = m_salas.janela(canal)) {
        if (m_salas.tipo(canal) == RegistroSalas::kXadrez)
            janela->CH_Msg(origem, texto, QColor(0, 0, 0));
        else
            janela->CH_Msg(origem, texto);
    }
    // This runs even when the room has no window, so a flood of messages for a closed room still
    // lets the screen keep up.
    deixarATelaAcompanhar();
}

void Mdi::deixarATelaAcompanhar()
{
    // A flood of messages is handled in one go; the windows are drawn and the player's input
    // taken in between often enough to stay smooth, not after every line (drawing a whole
    // chat per line would cost more than everything else together).
    constexpr qint64 kIntervaloMs = 40;
    // An invalid timer, one never started, lets the first call through. For example, with messages
    // at 0, 10 and 45 ms, events are processed at 0, skipped at 10 (10 < 40) and processed again
    // at 45.
    if (m_desdeEventos.isValid() && m_desdeEventos.elapsed() < kIntervaloMs)
        return;
    QCoreApplication::processEvents();
    m_desdeEventos.start();
}

// Chat and quiz rooms show arg 2 as a line with no sender. Chess and type 5 read arg 2 as the
// board and arg 3 as the text, shown in blue, e.g. "Tabuleiro 3". Other types show nothing.
void Mdi::aoAvisoDaSala(const core::Comando &c)
{
    const int canal = numero(c.args[1]);
    const auto tipo = m_salas.tipo(canal);
    JanelaSala *janela = m_salas.janela(canal);
    if (!tipo || !janela)
        return;
    if (ehSalaDeConversa(*tipo))
        janela->CH_Msg(QString(), c.args[2]);
    else if (*tipo == RegistroSalas::kXadrez || *tipo == 5)
        janela->CH_Msg(QStringLiteral("Tabuleiro ") + c.args[2], c.args[3], QColor(0, 0, 255));
}

// A mark "+nick" means the player is back and any other first sign means away. The signal is
// emitted once. Then the open entries 1..nAbertas of types 0, 1 and kXadrez, but not type 4, are
// searched, stopping at the first window whose marcarAusente returns true.
void Mdi::aoAusencia(const core::Comando &c)
{
    const QString marca = c.args[1];
    if (marca.isEmpty())
        return;
    const QString apelido = marca.mid(1);
    const bool ausente = !marca.startsWith(QLatin1Char('+'));
    Q_EMIT ausenciaMudou(apelido, ausente);
    for (int k = 1; k <= m_itens->nAbertas(); ++k) {
        const int canal = m_itens->canalDaEntrada(k);
        const auto tipo = m_salas.tipo(canal);
        if (!tipo || (*tipo != 0 && *tipo != 1 && *tipo != RegistroSalas::kXadrez))
            continue;
        JanelaSala *janela = m_salas.janela(canal);
        if (janela && janela->marcarAusente(apelido, ausente))
            return;
    }
}

// Only quiz types 1 and 4 show a message with a photo. The photo is requested with the window as
// its target, and an empty pixmap is used when there is no transfer object.
void Mdi::aoMensagemComFoto(const core::Comando &c)
{
    const int canal = numero(c.args[1]);
    const auto tipo = m_salas.tipo(canal);
    JanelaSala *janela = m_salas.janela(canal);
    if (!tipo || (*tipo != 1 && *tipo != 4) || !janela)
        return;
    const QString apelido = c.args[2];
    const QPixmap foto =
        m_transferencias ? m_transferencias->PedirFoto(apelido, true, janela) : QPixmap();
    janela->Msg(apelido, c.args[3], foto);
}

// Entry 0 stands for the connection status item, which is triggered only if enabled. For other
// entries, style "2" maps to the canal02 window instead of looking the room up by id.
void Mdi::ativarEntrada(int k)
{
    if (k == 0) {
        if (QAction *status = item(QStringLiteral("mnu_StatusConexao"));
            status && status->isEnabled())
            status->trigger();
        return;
    }
    const int canal = m_itens->canalDaEntrada(k);
    JanelaSala *janela = m_itens->estiloDaEntrada(k) == QLatin1String("2") ? m_salas.canal02()
                                                                           : m_salas.janela(canal);
    if (!janela)
        return;
    QMdiSubWindow *moldura = janela->moldura();
    // The minimized state comes from the frame when there is one, otherwise from the window
    // itself.
    const bool minimizada = moldura ? moldura->isMinimized() : janela->isMinimized();
    // Clicking the room that is active and visible minimizes it. A minimized or hidden room is
    // brought back with Retornar and then activated.
    if (salaAtiva() == canal && moldura && !minimizada) {
        moldura->showMinimized();
        return;
    }
    if (minimizada || (moldura && moldura->isHidden())) {
        janela->Retornar();
    }
    if (moldura)
        m_area->setActiveSubWindow(moldura);
}

int Mdi::salaAtiva() const
{
    QMdiSubWindow *ativa = m_area->activeSubWindow();
    // Returns 0 when no subwindow is active or the active one does not hold a JanelaSala.
    auto *janela = ativa ? qobject_cast<JanelaSala *>(ativa->widget()) : nullptr;
    return janela ? janela->canal() : 0;
}

void Mdi::fecharSalas()
{
    // The bar entries are removed before the windows are destroyed.
    m_itens->removerTodos();
    m_salas.destruirTodas();
}

} // namespace marapa::janelas
