#pragma once

#include "boardgames/regras/regras.h"
#include "boardgames/regras/tempojogo.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <array>
#include <memory>

namespace marapa::servidor {

/// What tells the two board games apart on the wire: the token prefix, the rules and
/// whether the lines name the room. Everything else about a table is shared.
struct VarianteJogo
{
    QChar prefixo;  ///< 'x' chess, 'd' draughts
    QString jogo;   ///< the rules' name and the ratings' kind: "xadrez", "damas8", "damas10"
    bool comSala;   ///< draughts lines carry the room id after the token
    bool comPeca;   ///< chess move relays carry the promotion piece
    bool comLimite; ///< chess proposals carry a move limit
    int tipoSala;   ///< room type: 2 chess, 5 draughts

    static const VarianteJogo &xadrez();
    static const VarianteJogo &damas(int tamanho);
};

/// One table of a board room: a proposal, a game being started, played or adjourned.
/// Seats are indexed by side (0 light, 1 dark) and hold nickname keys; the sessions are
/// looked up when a line is sent, so a table outlives its players' connections.
struct Mesa
{
    enum class Estado
    {
        Proposta,  ///< announced, waiting for an opponent
        Iniciando, ///< "J" sent to both; waiting for both "CU" and "P"
        Jogando,
        Adiada, ///< a player's connection dropped; restored when both are back
    };

    /// A relayed move (a whole chess move, or one jump of a draughts capture).
    struct Passo
    {
        int origem = 0;
        int destino = 0;
        int peca = 0;
        qint64 restante = 0; ///< the mover's time after it, in tenths
    };

    int numero = 0;
    int sala = 0;
    const VarianteJogo *variante = nullptr;
    Estado estado = Estado::Proposta;

    std::array<QString, 2> chaves;   ///< seat -> nickname key; empty = free seat
    std::array<QString, 2> apelidos; ///< the spelling shown
    QString proponente;              ///< key of the player who proposed it
    QString desafiado;               ///< key of the named opponent of a challenge, or empty
    std::array<int, 2> minutos{{15, 15}};
    std::array<int, 2> segundos{{0, 0}};
    int limite = 0; ///< moves per side; 0 = none
    bool valendo = true;

    std::array<bool, 2> confirmou{{false, false}}; ///< "CU" received
    std::array<bool, 2> pronto{{false, false}};    ///< "P" received
    /// Points after a win, a draw and a loss for each side, as offered at the start.
    std::array<std::array<QString, 3>, 2> aposta;

    std::unique_ptr<regras::Regras> regras;
    regras::RelogioPartida relogio;
    qint64 inicioVez = 0; ///< monotonic milliseconds at which the side to move began
    std::array<bool, 2> ofereceuEmpate{{false, false}};
    QStringList observadores; ///< keys
    QVector<Passo> passos;    ///< everything relayed, for watchers and restores
    QVector<Passo> emCurso;   ///< jumps of a draughts capture not yet finished

    bool ocupada(int lado) const { return !chaves[lado].isEmpty(); }
    /// The side `chave` sits on, or -1.
    int lado(const QString &chave) const
    {
        return chaves[0] == chave ? 0 : chaves[1] == chave ? 1 : -1;
    }
    bool sentado(const QString &chave) const { return !chave.isEmpty() && lado(chave) >= 0; }
    /// A game being started or played keeps its players busy.
    bool emAndamento() const { return estado == Estado::Iniciando || estado == Estado::Jogando; }
    QString titulo(int lado) const
    {
        return apelidos[lado].isEmpty() ? QStringLiteral("?") : apelidos[lado];
    }
};

} // namespace marapa::servidor
