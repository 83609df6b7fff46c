#pragma once

#include "platform/dialogos.h"

#include <QList>

/// Records every message box and answers with a fixed button.
class DialogosFalso : public marapa::plataforma::Dialogos
{
public:
    struct Mensagem_
    {
        QString texto;
        int flags = 0;
        QString titulo;
    };

    QList<Mensagem_> mensagens;
    int resposta = marapa::plataforma::Resposta::OK;

    int Mensagem(const QString &texto, int flags, const QString &titulo) override
    {
        mensagens.append({texto, flags, titulo});
        return resposta;
    }

    bool Entrada(const QString &, const QString &, QString &) override { return false; }
};
