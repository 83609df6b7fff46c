#pragma once

#include <QObject>
#include <QPixmap>
#include <QString>

namespace marapa::core {

/// Where windows get players' photos and the server's images. A lookup returns an empty
/// picture when the file is not here yet; with `pedir` set and no transfer running it also asks
/// the server for it, making `alvo` the transfer's target.
class FonteImagens
{
public:
    virtual ~FonteImagens() = default;

    virtual QPixmap PedirFoto(const QString &apelido, bool pedir, QObject *alvo) = 0;
    virtual QPixmap PedirImagem(const QString &nome, bool pedir, QObject *alvo) = 0;
    /// True when the server reported the file (an image name, or nickname + ".foto") missing.
    virtual bool faltando(const QString &nomeArquivo) const = 0;
};

} // namespace marapa::core
