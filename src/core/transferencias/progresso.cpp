/*
 * Pure helpers that turn transfer byte counts into the bar's fraction and its text.
 */
#include "core/transferencias/progresso.h"

#include <algorithm>

namespace marapa::transferencias {

double Progresso::fracaoDe(qint64 feitos, qint64 total)
{
    if (total <= 0 || feitos <= 0)
        return 0.0;
    return std::min(1.0, static_cast<double>(feitos) / static_cast<double>(total));
}

QString Progresso::textoDe(const QString &tag, qint64 recebidos, qint64 esperado)
{
    // Integer division truncates: 3500 of 10240 bytes reads as "3 de 10 KB".
    return tag + QStringLiteral("   ") + QString::number(recebidos / 1024) +
           QStringLiteral(" de ") + QString::number(esperado / 1024) + QStringLiteral(" KB");
}

} // namespace marapa::transferencias
