/*
 * Resolves a relative path under a folder. Each component is matched exactly first, then without
 * regard to case, and any component that is empty, a dot entry or holds separators or control
 * characters is refused.
 */
#include "platform/arquivos.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace marapa::plataforma {

// The path is split on both / and \. An input made only of separators gives an empty result. For
// each part, the exact name wins; otherwise the first listed name that matches without regard to
// case is taken. Any refused or unmatched part gives an empty result.
QString localizarSemCaixa(const QString &pasta, const QString &relativo)
{
    const QStringList partes =
        relativo.split(QRegularExpression(QStringLiteral("[/\\\\]")), Qt::SkipEmptyParts);
    if (partes.isEmpty())
        return {};
    QString atual = pasta;
    for (const QString &parte : partes) {
        if (!componenteSimples(parte))
            return {};
        const QDir dir(atual);
        if (QFileInfo::exists(dir.filePath(parte))) {
            atual = dir.filePath(parte);
            continue;
        }
        const QStringList nomes =
            dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        QString achado;
        for (const QString &nome : nomes) {
            if (nome.compare(parte, Qt::CaseInsensitive) == 0) {
                achado = nome;
                break;
            }
        }
        if (achado.isEmpty())
            return {};
        atual = dir.filePath(achado);
    }
    return atual;
}

// Refuses the empty name, "." and "..", both separators, C0 controls, DEL and C1 controls.
bool componenteSimples(const QString &nome)
{
    if (nome.isEmpty() || nome == QLatin1String(".") || nome == QLatin1String(".."))
        return false;
    for (QChar c : nome) {
        // C0 and C1 controls and DEL: the bytes Windows-1252 leaves undefined (0x81, 0x8D,
        // 0x8F, 0x90, 0x9D) arrive as the C1 characters of the same code.
        const char16_t u = c.unicode();
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || u < 32 || (u >= 127 && u < 160))
            return false;
    }
    return true;
}

} // namespace marapa::plataforma
