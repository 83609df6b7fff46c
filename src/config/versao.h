#pragma once

#include <QString>

namespace marapa::config {

/// The running client's version: major, minor and revision.
struct Versao
{
    int maior = 0;
    int menor = 0;
    int revisao = 0;

    /// "1.4.2".
    QString texto() const { return QStringLiteral("%1.%2.%3").arg(maior).arg(menor).arg(revisao); }
};

/// The version this program was built as.
inline Versao versaoAtual()
{
    return {MARAPA_VERSAO_MAIOR, MARAPA_VERSAO_MENOR, MARAPA_VERSAO_REVISAO};
}

} // namespace marapa::config
