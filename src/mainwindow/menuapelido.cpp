/*
 * Builds the player popup menu. It has an operator submenu whose first three commands confirm or
 * prompt and then send a server line, and whose fourth forwards a line to the operator extension.
 * Below it are seven player items that stay disabled until definirAcao gives them a handler. Every
 * action is stored in m_itens by its object name, so item() can find it. Actions read the nickname
 * and room from Tag when they fire, so Tag has to be set before the menu is shown.
 */
#include "mainwindow/menuapelido.h"

#include "core/cliente.h"
#include "core/protocolo/numeros.h"

namespace marapa::janelas {

namespace {
using plataforma::Botoes::IconePergunta;
using plataforma::Botoes::SimNao;
// Caption of the operator confirmation boxes.
const QString kTituloOperador = QStringLiteral("Operador - Marapa");
} // namespace

MenuApelido::MenuApelido(core::Cliente &cliente, QWidget *parent)
    : QMenu(parent), m_cliente(cliente)
{
    setObjectName(QStringLiteral("mnu_Apelido"));
    m_operador = addMenu(QStringLiteral("Comandos de &Operador"));
    m_operador->setObjectName(QStringLiteral("mnu_Operador"));
    // The submenu's own action is stored like any other item, so it can be looked up and shown
    // later.
    m_itens.insert(QStringLiteral("mnu_Operador"), m_operador->menuAction());
    connect(criar(m_operador, QStringLiteral("OP_Desconectar"), QStringLiteral("Desconectar")),
            &QAction::triggered, this, &MenuApelido::desconectarJogador);
    connect(criar(m_operador, QStringLiteral("OP_ExpSala"), QStringLiteral("Expulsar da sala")),
            &QAction::triggered, this, &MenuApelido::expulsarDaSala);
    connect(criar(m_operador, QStringLiteral("OP_Banir"), QStringLiteral("Banir jogador")),
            &QAction::triggered, this, &MenuApelido::banir);
    QAction *banirExtensao =
        criar(m_operador, QStringLiteral("OP_Banir_"), QStringLiteral("Banir..."));
    // It stays disabled until setExtensaoOperador stores a non-empty function. The lambda checks
    // the function again anyway.
    banirExtensao->setEnabled(false);
    connect(banirExtensao, &QAction::triggered, this, [this] {
        if (m_extensaoOperador)
            m_extensaoOperador(QStringLiteral("_ban ") + apelido());
    });
    QAction *divisor = addSeparator();
    divisor->setObjectName(QStringLiteral("mnu_ODiv"));
    m_itens.insert(QStringLiteral("mnu_ODiv"), divisor);
    // The operator part and its separator stay hidden until mostrarOperador.
    m_operador->menuAction()->setVisible(false);
    divisor->setVisible(false);

    // The names are read as Latin-1 and the texts as UTF-8, because some texts contain accented
    // letters.
    const std::pair<const char *, const char *> itens[] = {
        {"mnu_Pvt", "&Enviar mensagem..."},
        {"mnu_chat", "&Conversar diretamente (chat)"},
        {"mnu_Ficha", "Verificar &ficha"},
        {"mnu_aAmigos", "Adicionar à lista de amigos"},
        {"mnu_rAmigos", "Remover da lista de amigos"},
        {"mnu_Ignorar", "Ignorar jogador"},
        {"mnu_Desempenho", "&Gráfico de desempenho no Quiz"},
    };
    for (const auto &[nome, texto] : itens) {
        QAction *acao = criar(this, QString::fromLatin1(nome), QString::fromUtf8(texto));
        acao->setEnabled(false);
    }
    setDefaultAction(item(QStringLiteral("mnu_Pvt")));
    item(QStringLiteral("mnu_Ignorar"))->setCheckable(true);
    item(QStringLiteral("mnu_chat"))->setVisible(false);
}

QAction *MenuApelido::criar(QMenu *menu, const QString &nome, const QString &texto)
{
    QAction *acao = menu->addAction(texto);
    acao->setObjectName(nome);
    m_itens.insert(nome, acao);
    return acao;
}

// For example, Tag "ana:12" gives 12 and "ana" gives 0. section() takes everything after the first
// colon, so "ana:12:x" passes "12:x" to Val.
int MenuApelido::sala() const
{
    return Tag.contains(QLatin1Char(':'))
               ? static_cast<int>(protocolo::Val(Tag.section(QLatin1Char(':'), 1)))
               : 0;
}

// Unknown names are ignored. Each call adds one more connection, so giving an item two handlers
// makes both run.
void MenuApelido::definirAcao(const QString &nome, std::function<void(const QString &)> acao)
{
    QAction *alvo = item(nome);
    if (!alvo)
        return;
    alvo->setEnabled(true);
    connect(alvo, &QAction::triggered, this, [this, acao = std::move(acao)] { acao(apelido()); });
}

void MenuApelido::mostrarOperador()
{
    m_operador->menuAction()->setVisible(true);
    item(QStringLiteral("mnu_ODiv"))->setVisible(true);
}

void MenuApelido::setExtensaoOperador(std::function<void(const QString &)> enviar)
{
    m_extensaoOperador = std::move(enviar);
    // Whether the item is enabled follows whether a function is stored, so an empty function
    // disables it again.
    item(QStringLiteral("OP_Banir_"))->setEnabled(static_cast<bool>(m_extensaoOperador));
}

// After the confirmation, cancelling the message prompt does not abort. It sends "oE nick :" with
// an empty message.
void MenuApelido::desconectarJogador()
{
    const QString nick = apelido();
    auto &d = m_cliente.dialogos();
    if (d.Mensagem(QStringLiteral("Deseja mesmo desconectar '") + nick + QStringLiteral("'?"),
                   SimNao + IconePergunta, kTituloOperador) != plataforma::Resposta::Sim)
        return;
    QString texto = QStringLiteral("Expulso por requisição do operador");
    if (!d.Entrada(QStringLiteral("Digite a mensagem para expulsar o jogador ") + nick +
                       QLatin1Char('.'),
                   QStringLiteral("Expulsar jogador"), texto))
        texto.clear();
    m_cliente.EnviarLinha(QStringLiteral("oE ") + nick + QStringLiteral(" :") + texto);
}

void MenuApelido::expulsarDaSala()
{
    // Nothing happens unless Tag carries a room id after the colon.
    const int canal = sala();
    if (canal == 0)
        return;
    QString texto;
    if (!m_cliente.dialogos().Entrada(QStringLiteral("Digite a mensagem para punição do jogador"),
                                      QStringLiteral("Marapa"), texto))
        texto.clear();
    // Sends "oES nick canal :texto", with an empty texto when the prompt was cancelled.
    m_cliente.EnviarLinha(QStringLiteral("oES ") + apelido() + QLatin1Char(' ') +
                          QString::number(canal) + QStringLiteral(" :") + texto);
}

// Sends "oB +nick" only after the operator answers Sim.
void MenuApelido::banir()
{
    const QString nick = apelido();
    if (m_cliente.dialogos().Mensagem(
            QStringLiteral("Deseja mesmo banir '") + nick + QStringLiteral("'?"),
            SimNao + IconePergunta, kTituloOperador) == plataforma::Resposta::Sim)
        m_cliente.EnviarLinha(QStringLiteral("oB +") + nick);
}

} // namespace marapa::janelas
