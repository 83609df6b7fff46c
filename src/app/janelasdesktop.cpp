#include "app/janelasdesktop.h"

#include "core/senhaslembradas.h"
#include "extension/extensao.h"
#include "mainwindow/identificacao.h"
#include "mainwindow/menuapelido.h"

#include <QAction>

#include <QInputDialog>

namespace marapa::app {

JanelasDesktop::JanelasDesktop(core::Cliente &cliente, core::Login &login, janelas::Mdi &mdi,
                               std::function<void()> encerrar)
    : m_cliente(cliente), m_login(login), m_mdi(mdi), m_encerrar(std::move(encerrar))
{
}

void JanelasDesktop::mostrarPrincipal()
{
    if (qEnvironmentVariableIsSet("MARAPA_JANELA_NORMAL"))
        m_mdi.show();
    else
        m_mdi.showMaximized();
}

void JanelasDesktop::iniciarExtensao()
{
    if (!m_extensao)
        return;
    const QStringList programas = extensao::Extensao::programasExtras(m_cliente.pastas());
    for (const QString &programa : programas)
        m_mdi.Compartilhar(programa);
    m_extensao->tabela().ativar();
    m_mdi.mnu_Apelido()->setExtensaoOperador([extensao = m_extensao](const QString &linha) {
        extensao->tabela().entregarOperador(linha);
    });
}

void JanelasDesktop::mostrarItemChat()
{
    if (QAction *chat = m_mdi.mnu_Apelido()->item(QStringLiteral("mnu_chat")))
        chat->setVisible(true);
}

bool JanelasDesktop::mostrarLogin(const QString &apelido, const QString &senha)
{
    janelas::Identificacao id(m_cliente, m_login);
    id.setEncerrar(m_encerrar);
    id.setSenhasLembradas(core::SenhasLembradas::doCliente(m_cliente));
    id.preencher(apelido, senha);
    id.exec();
    switch (id.saida()) {
    case janelas::Identificacao::Saida::Identificado:
        return true;
    case janelas::Identificacao::Saida::Assistente:
        mostrarAssistente();
        return m_cliente.jogador.identificado();
    case janelas::Identificacao::Saida::Cancelado:
        break;
    }
    return false;
}

void JanelasDesktop::mostrarAssistente()
{
    // Until the first-run wizard exists: ask for a nickname and password, create the account
    // and log in (an existing account just logs in).
    QString apelido;
    QString senha;
    plataforma::Dialogos &d = m_cliente.dialogos();
    if (!d.Entrada(QStringLiteral("Apelido:"), QStringLiteral("Assistente"), apelido))
        return;
    bool ok = false;
    senha = QInputDialog::getText(&m_mdi, QStringLiteral("Assistente"), QStringLiteral("Senha:"),
                                  QLineEdit::Password, QString(), &ok);
    if (!ok)
        return;
    apelido = janelas::Identificacao::semEspacos(apelido.trimmed());
    if (apelido.isEmpty() || senha.isEmpty())
        return;
    m_cliente.conexao.ConectarServidor();
    if (!m_cliente.conexao.conectado())
        return;
    if (!m_login.Cadastrar(apelido, senha))
        m_login.Identificar(apelido, senha);
}

} // namespace marapa::app
