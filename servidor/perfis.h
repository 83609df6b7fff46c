#pragma once

#include "contexto.h"
#include "modulo.h"

#include <QString>
#include <optional>

namespace marapa::servidor {

/// The player's profile lines ("@ :name", "% e-mail", "- d m y", "\ home page", "] city",
/// "< state", "[ sex", "conf flags", "| signs"): checked, stored and sent back after every
/// login in the form the client reads.
class Perfis : public Modulo
{
public:
    explicit Perfis(Contexto &contexto);
    void registrar(Despachante &despachante) override;
    void jogadorEntrou(Sessao &sessao) override;

    /// The line stored (and sent back) for a profile line from the client; an empty text
    /// removes the field; nothing means the value is refused, with `erro` holding the
    /// error line to answer ("E email", "E data") or empty when it is dropped silently.
    static std::optional<QString> normalizar(const QString &linha, QString *erro);

private:
    Contexto &m_ctx;
};

} // namespace marapa::servidor
