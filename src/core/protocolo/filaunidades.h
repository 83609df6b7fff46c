#pragma once

#include "core/protocolo/enquadrador.h"

#include <QByteArray>
#include <QByteArrayView>
#include <deque>
#include <vector>

namespace marapa::protocolo {

/// Units framed but not yet handled, in arrival order, without a copy of their bytes.
///
/// Each block the units were cut from is held once (not once per unit), so queuing a line
/// costs no reference counting; a block is let go when no queued or current unit lies in it.
class FilaUnidades
{
public:
    struct Unidade
    {
        Quadro::Tipo tipo = Quadro::Tipo::Nenhum;
        char prefixo = 0;
        QByteArrayView dados; ///< valid until the next tirar() or limpar()
    };

    /// Queues the unit at `p` of `bloco` (the framer's current block).
    void acrescentar(const QByteArray &bloco, const Posicao &p);
    /// Takes the oldest unit; the one taken before it is done with.
    Unidade tirar();
    bool vazia() const { return m_cabeca == m_unidades.size(); }
    /// Lets go of every block no queued unit lies in (the last unit taken is done with).
    void soltar();
    void limpar();

private:
    struct Entrada
    {
        Posicao posicao;
        quint64 bloco; ///< sequence number of the block it lies in
    };

    void soltarAntesDe(quint64 bloco);

    // Taken entries stay before m_cabeca until the vector is emptied or compacted: no
    // allocation per unit once the vector has grown to a burst's size.
    std::vector<Entrada> m_unidades;
    size_t m_cabeca = 0;
    std::deque<QByteArray> m_blocos;
    quint64 m_primeiroBloco = 0; ///< sequence number of m_blocos.front()
};

} // namespace marapa::protocolo
