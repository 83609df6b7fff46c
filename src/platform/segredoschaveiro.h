#pragma once

#include "platform/segredos.h"

namespace marapa::plataforma {

/// The secret store of the desktop session through QtKeychain (the Secret Service on Linux).
/// It never falls back to a plain file: without a keychain every answer is Indisponivel.
class SegredosChaveiro : public Segredos
{
    Q_OBJECT

public:
    using Segredos::Segredos;

    void ler(const QString &apelido, QObject *contexto, AoLer resposta) override;
    void gravar(const QString &apelido, const QString &senha, QObject *contexto,
                AoConcluir resposta) override;
    void apagar(const QString &apelido, QObject *contexto, AoConcluir resposta) override;
};

} // namespace marapa::plataforma
