#pragma once

#include "contexto.h"
#include "modulo.h"

#include <QHash>
#include <QSet>

namespace marapa::servidor {

class Salas;

/// Friends' watch lists ("NL +x", "NL -x" -> "NL +x" / "NL -x" when x logs in or out) and
/// away marks ("A -", "A +" -> "aw -nick" / "aw +nick" to watchers and room mates).
class Amigos : public Modulo
{
public:
    Amigos(Contexto &contexto, const Salas &salas);

    void registrar(Despachante &despachante) override;
    void jogadorEntrou(Sessao &sessao) override;
    void jogadorSaiu(Sessao &sessao) override;

    /// Most nicknames one connection may watch.
    static constexpr int kMaxObservados = 500;

private:
    void observar(Sessao &sessao, const QString &apelido);
    void esquecer(Sessao &sessao, const QString &apelido);
    void ausencia(Sessao &sessao, bool ausente);
    /// Tells every watcher of the session that it came (sinal '+') or went ('-').
    void avisarObservadores(const Sessao &sessao, QChar sinal);

    Contexto &m_ctx;
    const Salas &m_salas;
    QHash<QString, QSet<Sessao *>> m_observadores; ///< watched key -> watching connections
};

} // namespace marapa::servidor
