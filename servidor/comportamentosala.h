#pragma once

#include <QString>
#include <memory>

namespace marapa::servidor {

class Sala;
class Sessao;

/// What a kind of room adds to the common room (members, chat). Quiz and board-game rooms
/// get their own subclass; the base behaviour is a plain chat room.
class ComportamentoSala
{
public:
    virtual ~ComportamentoSala() = default;

    /// Arguments 3 to 5 of the entry confirmation "C": observer flag, time limit, value.
    struct Entrada
    {
        int observador = 0;
        int limite = 0;
        int valor = 0;
    };
    virtual Entrada entrada(const Sala &sala, const Sessao &sessao) const;

    /// What follows the nickname in "=" and "+": the points, then for board rooms the games.
    virtual QString dadosMembro(const Sala &sala, const Sessao &sessao) const;

    /// Called after the member lines were sent, and after a member left (the leave lines
    /// were sent).
    virtual void entrou(Sala &sala, Sessao &sessao) {}
    virtual void saiu(Sala &sala, Sessao &sessao) {}

    /// A member's chat line, before it is relayed: false keeps it from the room (the
    /// behaviour answered it itself).
    virtual bool fala(Sala &sala, Sessao &sessao, const QString &texto) { return true; }
    /// A member's chat line, after it was relayed.
    virtual void falou(Sala &sala, Sessao &sessao, const QString &texto) {}

    /// The behaviour for a room type from the configuration.
    static std::unique_ptr<ComportamentoSala> para(int tipo);
};

/// Board-game rooms list a rating and a number of games for each member.
class ComportamentoTabuleiro : public ComportamentoSala
{
public:
    QString dadosMembro(const Sala &sala, const Sessao &sessao) const override;
};

} // namespace marapa::servidor
