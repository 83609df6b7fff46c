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

    /// `primeiroBloco` numbers the first block held; blocks are numbered on from it, wrapping
    /// around after 2^32 blocks.
    explicit FilaUnidades(quint32 primeiroBloco = 0) : m_primeiroBloco(primeiroBloco) {}

    /// Queues the unit at `p` of `bloco` (the framer's current block).
    void acrescentar(const QByteArray &bloco, const Posicao &p);
    /// Takes the oldest unit; the one taken before it is done with.
    Unidade tirar();
    bool vazia() const { return m_cabeca == m_unidades.size(); }
    /// Lets go of every block no queued unit lies in (the last unit taken is done with).
    void soltar()
    {
        // Called for every unit taken while nothing is queued: that case costs nothing.
        if (!m_blocos.empty())
            soltarBlocos();
    }
    void limpar();

private:
    // A burst of short lines queues tens of thousands of entries before the first is taken:
    // kept small, they cost fewer cache lines to write and read back.
    struct Entrada
    {
        quint32 inicio;
        quint16 tamanho; ///< a unit is shorter than the framer's limit
        quint8 tipo;     ///< a Quadro::Tipo
        char prefixo;
        quint32 bloco; ///< sequence number of the block it lies in
    };
    static_assert(sizeof(Entrada) == 12);
    static_assert(Enquadrador::kLimite <= 0xFFFF);

    void soltarBlocos();
    void soltarAntesDe(quint32 bloco);

    // Taken entries stay before m_cabeca until the vector is emptied or compacted: no
    // allocation per unit once the vector has grown to a burst's size.
    std::vector<Entrada> m_unidades;
    size_t m_cabeca = 0;
    std::deque<QByteArray> m_blocos;
    quint32 m_primeiroBloco; ///< sequence number of m_blocos.front()
};

} // namespace marapa::protocolo
