#pragma once

#include <QString>

class QObject;

namespace marapa::plataforma {

/// Synthetic key presses. Each character of `teclas` becomes one key press delivered to `alvo`
/// before the call returns: character 8 is Backspace, character 13 is Enter, every other
/// character is typed as itself. No escaping: the text is typed literally.
class Teclado
{
public:
    virtual ~Teclado() = default;
    virtual void digitar(QObject *alvo, const QString &teclas) = 0;
};

} // namespace marapa::plataforma
