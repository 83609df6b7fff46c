// Teams: the team windows, the creation wizard, invitations and the rooms' team panel.
#include "core/cliente.h"
#include "core/protocolo/numeros.h"
#include "core/transferencias/transferencias.h"
#include "mainwindow/mdi.h"
#include "platform/dialogos.h"
#include "quiz/canal01.h"
#include "quiz/quadroarena.h"
#include "ranking/criarequipe.h"
#include "ranking/ficha.h"
#include "ranking/painelequipe.h"
#include "ranking/qequipe.h"
#include "ranking/rankings.h"

#include <QCoreApplication>

namespace marapa::ranking {

namespace {
// Number of star places in a quiz room; eS and edS lines must carry a place from 1 to 10.
constexpr int kEstrelas = 10;
}

void Rankings::registrarEquipes()
{
    // The main window's signals open the wizard or close an open one.
    connect(&m_mdi, &janelas::Mdi::criacaoEquipePedida, this, [this] { abrirCriacao(); });
    connect(&m_mdi, &janelas::Mdi::criacaoEquipeRecusada, this, [this] {
        if (m_criacao)
            m_criacao->close();
    });
    core::Despachante &d = m_cliente.despachante;
    d.registrar(QStringLiteral("$E"), [this](const core::Comando &) {
        // A $E line is passed to an open wizard; with no wizard it is ignored.
        if (m_criacao)
            m_criacao->registrada();
    });
    d.registrar(QStringLiteral("e+"), [this](const core::Comando &c) { aoConvite(c.args[1]); });
    d.registrar(QStringLiteral("qeqp_I"), [this](const core::Comando &c) { aoEquipe(c); });
    d.registrar(QStringLiteral("efi"), [this](const core::Comando &c) {
        // efi is applied only to an open window of that team. The main window's pointer is then
        // restored, after the busy cursor set by PedirEquipe.
        QEquipe *e = m_equipes.achar(c.args[1]);
        if (!e)
            return;
        e->efi(c.args);
        m_mdi.restaurarPonteiro();
    });
    d.registrar(QStringLiteral("eP"), [this](const core::Comando &c) { aoPontosDaEquipe(c); });
    d.registrar(QStringLiteral("eS"), [this](const core::Comando &c) { estrelar(c, false); });
    d.registrar(QStringLiteral("edS"), [this](const core::Comando &c) { estrelar(c, true); });
}

QEquipe *Rankings::equipe(const QString &nome) const
{
    return m_equipes.achar(nome);
}

CriarEquipe *Rankings::criacao() const
{
    return m_criacao;
}

CriarEquipe *Rankings::abrirCriacao()
{
    // The wizard is built once and deletes itself on close, which clears the QPointer so the next
    // call builds a new one.
    if (!m_criacao) {
        m_criacao = new CriarEquipe(m_cliente, &m_mdi);
        m_criacao->setAttribute(Qt::WA_DeleteOnClose);
        // The upload goes to the transfers only while that object is still alive, which its
        // QPointer tells.
        m_criacao->setEnviarBandeira([this](const QString &caminho) {
            if (m_transferencias)
                m_transferencias->enviarBandeira(caminho);
        });
        m_criacao->setOcupar([this] { m_mdi.setCursor(Qt::BusyCursor); });
    }
    m_criacao->show();
    m_criacao->raise();
    return m_criacao;
}

QEquipe *Rankings::PedirEquipe(const QString &nome, bool pedir)
{
    // An empty name opens no window and returns null.
    if (nome.isEmpty())
        return nullptr;
    // obter reuses the window already kept under this name, or builds one with this factory.
    QEquipe *e = m_equipes.obter(nome, [this] {
        auto *nova = new QEquipe(m_cliente, m_transferencias, salas(), &m_mdi);
        nova->setAttribute(Qt::WA_DeleteOnClose);
        nova->setEnviarBandeira(
            [this](const QString &caminho) {
                if (m_transferencias)
                    m_transferencias->enviarBandeira(caminho);
            },
            [this] {
                // Stopping a pending flag upload disables the transfers' env_bandeira.
                if (m_transferencias)
                    m_transferencias->env_bandeira().setEnabled(false);
            });
        connect(nova, &QEquipe::fichaPedida, this, &Rankings::PedirFicha);
        connect(nova, &QEquipe::urlPedida, this,
                [this](const QString &atual) { abrirCriacao()->alterarUrl(atual); });
        connect(nova, &QDialog::finished, &m_mdi, [this] { m_mdi.activateWindow(); });
        return nova;
    });
    e->preparar(nome);
    // With pedir the server is asked for the team, and qeqp_I fills the window later. The busy
    // cursor is set in either case.
    if (pedir)
        m_cliente.EnviarLinha(QStringLiteral("$E i ") + nome);
    m_mdi.setCursor(Qt::BusyCursor);
    return e;
}

void Rankings::aoEquipe(const core::Comando &c)
{
    QEquipe *e = m_equipes.achar(c.args[1]);
    if (!e)
        e = PedirEquipe(c.args[1], false);
    if (!e)
        return;
    e->qeqp_I(c.args);
    m_mdi.restaurarPonteiro();
}

void Rankings::aoConvite(const QString &equipe)
{
    // Sends "$E i" before the message. processEvents lets pending events run before the message is
    // shown.
    m_cliente.EnviarLinha(QStringLiteral("$E i"));
    QCoreApplication::processEvents();
    m_cliente.dialogos().Mensagem(QStringLiteral("Você foi convidado a participar da equipe ") +
                                      equipe +
                                      QStringLiteral(". Para rejeitar o convite, basta pressionar "
                                                     "'Deixar' na próxima tela."),
                                  plataforma::Botoes::IconeInformacao, QStringLiteral("Marapa"));
}

void Rankings::aoPontosDaEquipe(const core::Comando &c)
{
    // args[1] is the room id; only rooms whose window is a Canal01 get the panel.
    auto *sala = qobject_cast<quiz::Canal01 *>(
        m_mdi.salas().janela(static_cast<int>(protocolo::Val(c.args[1]))));
    if (!sala)
        return;
    QWidget *area = sala->area();
    auto *painel = area->findChild<PainelEquipe *>(QStringLiteral("frm_equipe"));
    // The panel is made once per room and found again under the name frm_equipe.
    if (!painel)
        painel = new PainelEquipe(area);
    // The panel takes the arena frame's x, at the top of the chat.
    painel->move(sala->frm_Arena()->x(), 4);
    painel->mostrar(c.args[2], c.args[3], c.args[4], c.args[5], c.args[6]);
}

void Rankings::estrelar(const core::Comando &c, bool dourada)
{
    const int canal = static_cast<int>(protocolo::Val(c.args[1]));
    const auto tipo = m_mdi.salas().tipo(canal);
    // Stars go only to rooms of type 1 or 4 that the registry knows.
    if (!tipo || (*tipo != 1 && *tipo != 4))
        return;
    auto *sala = qobject_cast<quiz::Canal01 *>(m_mdi.salas().janela(canal));
    const qint64 posicao = protocolo::Val(c.args[3]);
    // A place from the wire is an index into the ten stars: anything else is dropped.
    if (!sala || c.args[2].size() < 2 || posicao < 1 || posicao > kEstrelas)
        return;
    // edS lines give the golden star and eS lines the plain one.
    if (dourada)
        sala->EstrelarDourada(c.args[2], static_cast<int>(posicao));
    else
        sala->Estrelar(c.args[2], static_cast<int>(posicao));
}

} // namespace marapa::ranking
