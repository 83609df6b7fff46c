#pragma once

#include "contexto.h"
#include "modulo.h"

#include <QString>

namespace marapa::servidor {

/// The lag probe ("x" -> "x") and the list of connected players ("l pattern" -> one
/// "l nick kind seconds :name" per match, at most kMaxLista).
class Consultas : public Modulo
{
public:
    explicit Consultas(Contexto &contexto);
    void registrar(Despachante &despachante) override;

    static constexpr int kMaxLista = 100;

    /// "?" matches one character, "*" any run; compared without regard to case.
    static bool casa(const QString &padrao, const QString &texto);

private:
    Contexto &m_ctx;
};

} // namespace marapa::servidor
