#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

namespace marapa::plataforma {

/// Starts other programs and opens addresses. Programs get an argument list, never a shell
/// command line; the client waits for none of them.
class Lancador
{
public:
    virtual ~Lancador() = default;
    virtual bool iniciar(const QString &programa, const QStringList &argumentos,
                         const QString &pastaDeTrabalho = {}) = 0;
    /// Opens an http, https or mailto address with the desktop's handler; refuses the rest.
    virtual bool abrirEndereco(const QUrl &endereco) = 0;
};

/// True for the address schemes the client may hand to the desktop.
bool enderecoPermitido(const QUrl &endereco);

} // namespace marapa::plataforma
