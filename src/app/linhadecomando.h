#pragma once

#include <QString>
#include <QStringList>

namespace marapa::app {

/// What the command line asks of the client, read before any window opens (so `--help` and
/// `--version` work without a display).
struct LinhaDeComando
{
    bool jogar = true; ///< false: print `texto` and end with `codigo`
    int codigo = 0;    ///< 0: `texto` goes to standard output; 2: one line for standard error
    QString texto;
};

/// Reads the arguments (program name first). `--help` and `--version` ask for their text; the
/// standard options of Qt programs (-platform, -style, …) are left to Qt; anything else is
/// refused with one line naming it.
LinhaDeComando lerLinhaDeComando(const QStringList &argumentos, const QString &versao);

/// Prints the text where it belongs and returns the exit status.
int concluir(const LinhaDeComando &linha);

} // namespace marapa::app
