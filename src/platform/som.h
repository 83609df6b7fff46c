#pragma once

#include <QString>

namespace marapa::plataforma {

/// Plays wave files. Silent when the machine has no sound device.
class Som
{
public:
    virtual ~Som() = default;
    /// Plays a file; with esperar the call returns when it ends.
    virtual void tocar(const QString &arquivo, bool esperar = false) = 0;
    virtual void bipe() = 0;
};

} // namespace marapa::plataforma
