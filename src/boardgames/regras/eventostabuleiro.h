#pragma once

#include <QtGlobal>

namespace marapa::regras {

/**
 * What a board asks its host (the room) while a piece is moved, in the order of the board
 * control's events. All calls are synchronous; the answers are the reference arguments.
 * The default implementations accept everything.
 */
class EventosTabuleiro
{
public:
    virtual ~EventosTabuleiro() = default;

    /// After a move was carried out; `nimg` is the piece code now on `destino`.
    virtual void Movimentado(int origem, int destino, int &nimg) {}
    /// The player released a piece on an accepted target (or a server move is being
    /// carried out). `selecionarPeca` is -1 on entry: below -1 cancels the move, a square
    /// index selects that square's piece again after the move (a capture that continues).
    virtual void Movimento(int origem, int destino, int &nimg, int &selecionarPeca) {}
    /// The pointer, carrying the piece from `origem`, reached `destino`; false refuses it.
    virtual void Movendo(int origem, int destino, int &nimg, bool &selecionar) {}
    /// The player pressed an occupied square with nothing selected; false refuses it.
    virtual void Clique(int origem, int nimg, bool &aprovar) {}
    /// The player let the piece go on a target Movendo refused: nothing moved.
    virtual void MovimentoRecusado(int origem, int destino) {}
};

} // namespace marapa::regras
