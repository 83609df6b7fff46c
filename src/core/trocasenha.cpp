/*
 * Sends a password change and adopts the new password at once, keeping the previous one so a
 * refusal can restore it. Both directions update the remembered password when the player saves
 * passwords.
 */
#include "core/trocasenha.h"

#include "core/senhaslembradas.h"

namespace marapa::core {

TrocaSenha::TrocaSenha(Cliente &cliente) : QObject(&cliente), m_cliente(cliente)
{
    setObjectName(QStringLiteral("TrocaSenha"));
}

TrocaSenha &TrocaSenha::doCliente(Cliente &cliente)
{
    // Looked up among the client's direct children, so there is a single instance per client and
    // the client owns it.
    if (auto *existente = cliente.findChild<TrocaSenha *>(QString(), Qt::FindDirectChildrenOnly))
        return *existente;
    return *new TrocaSenha(cliente);
}

bool TrocaSenha::enviar(const QString &nova)
{
    if (!m_cliente.jogador.identificado() || !m_cliente.conexao.conectado())
        return false;
    // A second change before any refusal overwrites this with the first change's password, so a
    // refusal then restores that one.
    m_anterior = m_cliente.jogador.Senha;
    m_pendente = true;
    m_cliente.EnviarLinha(QStringLiteral("! ") + nova);
    adotar(nova);
    return true;
}

void TrocaSenha::recusada()
{
    // Without a pending change a refusal is ignored, so each change is undone at most once.
    if (!m_pendente)
        return;
    m_pendente = false;
    adotar(m_anterior);
}

void TrocaSenha::adotar(const QString &senha)
{
    Jogador &j = m_cliente.jogador;
    j.Senha = senha;
    if (j.SalvarSenha) {
        if (SenhasLembradas *senhas = SenhasLembradas::doCliente(m_cliente))
            senhas->guardar(j.Apelido, senha, true);
    }
}

} // namespace marapa::core
