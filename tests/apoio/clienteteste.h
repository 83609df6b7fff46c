#pragma once

#include "apoio/falsos.h"
#include "core/cliente.h"
#include "platform/configuracoes.h"

#include <QTemporaryDir>
#include <memory>

namespace marapa::teste {

/// A client with fake desktop services, a settings file and folders of its own.
struct ClienteTeste
{
    QTemporaryDir dir;
    plataforma::Configuracoes config{dir.filePath(QStringLiteral("marapa.ini"))};
    DialogosFalsos dialogos;
    RelogioAjustavel relogio;
    LancadorFalso lancador;
    SomFalso som;
    core::Cliente cliente{
        core::Servicos{config, dialogos, relogio, lancador, som},
        core::Pastas(dir.filePath(QStringLiteral("app")), dir.filePath(QStringLiteral("tmp")))};

    ClienteTeste()
    {
        QDir(dir.path()).mkpath(QStringLiteral("app"));
        QDir(dir.path()).mkpath(QStringLiteral("tmp"));
        cliente.conexao.setPausaReconexao(50);
    }
    /// Points the connection at a local port, with the built-in fallback there too.
    void apontar(quint16 porta, quint16 portaPadrao = 0)
    {
        cliente.conexao.sck().RemoteHost = QStringLiteral("127.0.0.1");
        cliente.conexao.sck().RemotePort = porta;
        cliente.conexao.setServidorPadrao(QStringLiteral("127.0.0.1"),
                                          portaPadrao ? portaPadrao : porta);
    }
};

} // namespace marapa::teste
