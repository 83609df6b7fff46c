/*
 * The ignore list editor on EditorNomes: it loads the ignored nicknames from Contatos when built.
 * Each edit or deletion is written back through a fresh Contatos over the same configuration.
 */
#include "messaging/lstignore.h"

#include "messaging/contatos.h"

namespace marapa::mensagens {

LstIgnore::LstIgnore(plataforma::Configuracoes &config, QWidget *parent)
    : EditorNomes(QStringLiteral("lst_ignorar"), parent), m_config(config)
{
    setObjectName(QStringLiteral("lst_ignore"));
    setWindowTitle(QStringLiteral("Lista de ignorar"));
    carregar(Contatos(config).ignorados());
}

void LstIgnore::gravarEntrada(const QString &antigo, const QString &novo)
{
    Contatos contatos(m_config);
    // A rename first unmarks the old nickname; an empty antigo means a new entry.
    if (!antigo.isEmpty())
        contatos.ignorar(antigo, false);
    contatos.ignorar(novo, true);
}

void LstIgnore::apagarEntrada(const QString &nome)
{
    Contatos(m_config).ignorar(nome, false);
}

} // namespace marapa::mensagens
