#pragma once

#include <QtGlobal>

namespace marapa::teste {

/// By how much tests that repeat work many times (exhaustive cross-checks, soaks) cut it down.
/// Instrumented builds run many times slower; their test run sets MARAPA_REDUCAO_TESTES to N
/// and those tests then do about one N-th of their repetitions, spread over the whole range.
/// 1 (everything) when unset.
inline int reducaoTestes()
{
    const int n = qEnvironmentVariableIntValue("MARAPA_REDUCAO_TESTES");
    return n > 1 ? n : 1;
}

} // namespace marapa::teste
