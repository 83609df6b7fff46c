#pragma once

#include <QString>

namespace marapa::plataforma {

/// Finds a relative path ("Extra\Chat.exe" or "Extra/Chat.exe") under a folder, matching each
/// component without regard to case. Returns the existing path, or an empty text.
QString localizarSemCaixa(const QString &pasta, const QString &relativo);

/// True when the name is one plain path component: not empty, not "." or "..", and without
/// "/", "\", NUL or other control characters.
bool componenteSimples(const QString &nome);

} // namespace marapa::plataforma
