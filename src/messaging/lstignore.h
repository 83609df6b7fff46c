#pragma once

#include "messaging/editornomes.h"

namespace marapa::plataforma {
class Configuracoes;
}

namespace marapa::mensagens {

/// "Lista de ignorar": the players whose private messages (and direct-chat proposals) are
/// dropped. Kept only on this computer; nothing is sent to the server.
class LstIgnore : public EditorNomes
{
    Q_OBJECT

public:
    explicit LstIgnore(plataforma::Configuracoes &config, QWidget *parent = nullptr);

protected:
    void gravarEntrada(const QString &antigo, const QString &novo) override;
    void apagarEntrada(const QString &nome) override;

private:
    plataforma::Configuracoes &m_config;
};

} // namespace marapa::mensagens
