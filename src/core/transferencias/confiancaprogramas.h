#pragma once

#include "core/programas.h"
#include "platform/configuracoes.h"
#include "platform/dialogos.h"
#include "platform/lancador.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace marapa::transferencias {

/// Starts programs that came over the network only with the player's consent.
///
/// Downloaded programs arrive without the execute bit. The first start of each one shows its
/// name, size and SHA-256 and asks the player; a "yes" records the digest under the file's
/// path in the settings (section kSecao) and makes the file executable. Later starts of the
/// same content go ahead without asking; a file whose content changed asks again. A "no"
/// leaves the file not executable and starts nothing.
class ConfiancaProgramas
{
public:
    static const QString kSecao;

    ConfiancaProgramas(plataforma::Configuracoes &config, plataforma::Dialogos &dialogos,
                       plataforma::Lancador &lancador);

    /// True when the file may run (asking the player when needed).
    bool autorizar(const QString &caminho);
    /// Starts the program after autorizar(); false when refused, missing or not started.
    bool iniciar(const QString &caminho, const QStringList &argumentos,
                 const QString &pastaDeTrabalho = {});
    bool iniciar(const std::optional<core::Programa> &programa,
                 const QString &pastaDeTrabalho = {});

    /// The file's SHA-256 in lower-case hex; empty when it cannot be read.
    static QByteArray resumoDe(const QString &caminho);

private:
    plataforma::Configuracoes &m_config;
    plataforma::Dialogos &m_dialogos;
    plataforma::Lancador &m_lancador;
};

} // namespace marapa::transferencias
