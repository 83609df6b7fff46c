#include "platform/arquivos.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace marapa::plataforma {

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

bool componenteSimples(const QString &nome)
{
    if (nome.isEmpty() || nome == QLatin1String(".") || nome == QLatin1String(".."))
        return false;
    for (QChar c : nome) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 32 ||
            c.unicode() == 127)
            return false;
    }
    return true;
}

} // namespace marapa::plataforma
