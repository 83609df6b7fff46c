#pragma once

#include "contexto.h"
#include "modulo.h"
#include "sala.h"

#include <QList>
#include <memory>
#include <vector>

namespace marapa::servidor {

/// The rooms: the list sent after login ("c", "n"), entering ("C" -> "C", "=", "+"),
/// leaving ("s"), room chat ("M" -> "m") and the echo switch ("er").
class Salas : public Modulo
{
public:
    explicit Salas(Contexto &contexto);

    void registrar(Despachante &despachante) override;
    void jogadorEntrou(Sessao &sessao) override;
    void jogadorSaiu(Sessao &sessao) override;

    /// The room with that id, or none.
    Sala *sala(int id) const;
    int quantidade() const { return static_cast<int>(m_salas.size()); }

    void entrar(Sessao &sessao, int id);
    /// Takes the player out of the room; "s" goes to every member, the leaver included.
    void sair(Sessao &sessao, int id, const QString &motivo = QString());
    void falar(Sessao &sessao, int id, const QString &texto);

    /// Every other player sharing at least one room with the session, each once.
    QList<Sessao *> vizinhos(const Sessao &sessao) const;

private:
    void anunciarContagem(const Sala &sala) const;

    Contexto &m_ctx;
    std::vector<std::unique_ptr<Sala>> m_salas;
};

} // namespace marapa::servidor
