#pragma once

#include "core/pastas.h"

#include <QString>
#include <optional>

namespace marapa::transferencias {

/// The kind of a download, from the token of its header.
enum class Tipo
{
    Banner,
    Extra,
    Foto,
    Imagem,
    Som
};

/// The kind announced by a header token ("aBanner", "aExtra", "aFoto", "aImagem", "aSom").
std::optional<Tipo> tipoDoCabecalho(const QString &token);

/// What a finished download becomes.
enum class Colocacao
{
    Recusado,    ///< the name is not one plain path component: nothing is stored
    Foto,        ///< Fotos, shown to whoever asked
    Banner,      ///< Banner, shown in the browser that asked
    Imagem,      ///< Temp
    Som,         ///< Sons in the application folder
    Extra,       ///< Extra in the application folder; announced, enabled in the settings
    Atualizador, ///< the application folder, then started (after the player trusts it)
};

/// Where a download is written while it arrives and where it goes when it is complete.
///
/// The place follows only from the header's kind; the name given by the server only names the
/// file, and only when it is one plain path component (a photo's file is the nickname followed
/// by ".foto"). The updater is "fdwnd.exe" of the kind Extra while an update was asked for.
struct Destino
{
    Colocacao colocacao = Colocacao::Recusado;
    QString arquivo;   ///< the file's name on disk
    QString recebendo; ///< the partial file, in Transf
    QString final;     ///< the complete file
};

Destino destinoDe(Tipo tipo, const QString &nome, const core::Pastas &pastas,
                  bool atualizacaoPedida);

/// The progress bar's tool tip while a download of this kind arrives.
QString dicaDe(Tipo tipo, const QString &nome);

/// The updater's file name.
QString nomeDoAtualizador();

} // namespace marapa::transferencias
