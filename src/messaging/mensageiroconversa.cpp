// Direct chats: proposing, accepting, and the invitation to the extra chat application.
#include "core/cliente.h"
#include "core/transferencias/transferencias.h"
#include "mainwindow/mdi.h"
#include "messaging/chat.h"
#include "messaging/conversadireta.h"
#include "messaging/mensageiro.h"
#include "platform/arquivos.h"

namespace marapa::mensagens {

namespace {
using plataforma::Botoes::IconeErro;
using plataforma::Botoes::IconeInformacao;
using plataforma::Botoes::IconePergunta;
using plataforma::Botoes::SimNao;
} // namespace

void Mensageiro::registrarConversa()
{
    // Every "Ex" command from the server goes to aoConviteExtra.
    m_cliente.despachante.registrar(QStringLiteral("Ex"),
                                    [this](const core::Comando &c) { aoConviteExtra(c); });
}

QList<Chat *> Mensageiro::chats() const
{
    QList<Chat *> abertos;
    // Entries become null when their Chat is deleted; only live windows are returned.
    for (const QPointer<Chat> &c : m_chats) {
        if (c)
            abertos << c;
    }
    return abertos;
}

Chat *Mensageiro::proporChat(const QString &apelido)
{
    // Spaces are taken out of the nickname; an empty result or no server connection gives nullptr
    // and no window.
    const QString destino = Contatos::semEspacos(apelido);
    if (destino.isEmpty() || !m_cliente.conexao.conectado())
        return nullptr;
    auto *chat = new Chat(m_cliente, m_transferencias);
    // Dead pointers are pruned on each new chat so the list does not grow.
    m_chats.removeAll(nullptr);
    m_chats << chat;
    // Only the address the server connection uses is offered, so only it listens.
    const QHostAddress local = m_cliente.conexao.sck().LocalIP();
    // Port 0 means listening could not start: the window is closed and the failure shown.
    const quint16 porta = chat->EsperarPor(destino, local);
    if (porta == 0) {
        chat->close();
        falhaNaProposta(destino);
        return nullptr;
    }
    // The proposal goes as a private message, "m !", the addressee, a space, then the text built
    // by textoProposta with address and port; aceitarProposta parses such text with lerProposta.
    m_cliente.EnviarLinha(QStringLiteral("m !") + destino + QLatin1Char(' ') +
                          textoProposta(local, porta));
    return chat;
}

Chat *Mensageiro::aceitarProposta(const QString &origem, const QString &texto)
{
    const auto proposta = lerProposta(texto);
    // Text that does not parse as a proposal shows the failure and opens no window.
    if (!proposta) {
        falhaNaProposta(origem);
        return nullptr;
    }
    auto *chat = new Chat(m_cliente, m_transferencias);
    m_chats.removeAll(nullptr);
    m_chats << chat;
    // This side connects out to the address and port in the proposal.
    chat->ConectarEm(proposta->endereco, proposta->porta, origem);
    return chat;
}

void Mensageiro::falhaNaProposta(const QString &apelido)
{
    m_cliente.dialogos().Mensagem(
        QStringLiteral("Não foi possível comunicar-se com ") + apelido + QLatin1Char('.'),
        IconeInformacao, QStringLiteral("Erro comunicando-se com outro jogador"));
}

void Mensageiro::aoConviteExtra(const core::Comando &c)
{
    // args[1] is the proposer and args[2] the application; only "chat", in any case, from a player
    // not ignored goes on.
    const QString proponente = c.args[1];
    if (c.args[2].toLower() != QLatin1String("chat") || m_contatos.ignorado(proponente))
        return;
    // When Extra/chat.exe is found, nothing is asked.
    if (!plataforma::localizarSemCaixa(m_cliente.pastas().aplicacao(),
                                       QStringLiteral("Extra/chat.exe"))
             .isEmpty())
        return;
    plataforma::Dialogos &d = m_cliente.dialogos();
    if (d.Mensagem(
            QStringLiteral("Você recebeu uma proposta de bate papo direto de ") + proponente +
                QStringLiteral(". Entretanto, você não possui o aplicativo extra de chat "
                               "(bate papo). Deseja baixá-lo automaticamente do servidor?"),
            SimNao + IconePergunta, QStringLiteral("Bate Papo")) != plataforma::Resposta::Sim)
        return;
    // Without a transfer manager, a Yes answer ends here silently.
    if (!m_transferencias)
        return;
    // An enabled rec_extra is taken as another download under way; only one extra download runs at
    // a time.
    if (m_transferencias->rec_extra().isEnabled()) {
        d.Mensagem(QStringLiteral("O download não poderá ser feito agora pois seu cliente está "
                                  "baixando outro aplicativo extra no momento."),
                   IconeErro, QStringLiteral("Marapa"));
        return;
    }
    m_transferencias->receberExtra(QStringLiteral("chat.exe"));
}

} // namespace marapa::mensagens
