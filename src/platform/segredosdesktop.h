#pragma once

#include "platform/segredos.h"

#include <memory>

namespace marapa::plataforma {

/// The desktop's secret store: the keychain when the program was built with QtKeychain,
/// otherwise a store that remembers nothing (every answer Indisponivel).
std::unique_ptr<Segredos> criarSegredosDoDesktop();

} // namespace marapa::plataforma
