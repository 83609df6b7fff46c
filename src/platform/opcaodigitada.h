#pragma once

#include <QString>
#include <QStringList>

namespace marapa::plataforma {

/// A refused option as it was typed ("--nao-existe", "-x"), found among the arguments (program
/// name first) from the name the command-line parser gives (without its dashes).
inline QString opcaoComoDigitada(const QString &nome, const QStringList &argumentos)
{
    for (const QString &arg : argumentos.mid(1)) {
        const QString semValor = arg.section(QLatin1Char('='), 0, 0);
        if (semValor == QLatin1String("--") + nome || semValor == QLatin1Char('-') + nome)
            return semValor;
    }
    return nome;
}

} // namespace marapa::plataforma
