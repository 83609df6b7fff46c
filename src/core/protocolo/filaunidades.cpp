#include "core/protocolo/filaunidades.h"

#include <limits>

namespace marapa::protocolo {

void FilaUnidades::acrescentar(const QByteArray &bloco, const Posicao &p)
{
    // The block is the same object as the last one held while the framer keeps cutting from
    // it; holding it makes the framer move on to a new block rather than change this one.
    if (m_blocos.empty() || m_blocos.back().constData() != bloco.constData())
        m_blocos.push_back(bloco);
    if (m_cabeca > 0 && m_cabeca * 2 >= m_unidades.size()) {
        m_unidades.erase(m_unidades.begin(), m_unidades.begin() + static_cast<qsizetype>(m_cabeca));
        m_cabeca = 0;
    }
    // Blocks come from socket reads of bounded size.
    Q_ASSERT(p.inicio <= std::numeric_limits<quint32>::max());
    const auto ultimo = static_cast<quint32>(m_primeiroBloco + m_blocos.size() - 1);
    m_unidades.push_back({static_cast<quint32>(p.inicio), static_cast<quint16>(p.tamanho),
                          static_cast<quint8>(p.tipo), p.prefixo, ultimo});
}

FilaUnidades::Unidade FilaUnidades::tirar()
{
    if (vazia())
        return {};
    const Entrada e = m_unidades[m_cabeca++];
    soltarAntesDe(e.bloco);
    // Unsigned difference: the distance holds across the wrap of the sequence numbers.
    const QByteArray &bloco = m_blocos[static_cast<quint32>(e.bloco - m_primeiroBloco)];
    return {static_cast<Quadro::Tipo>(e.tipo), e.prefixo,
            QByteArrayView(bloco).sliced(e.inicio, e.tamanho)};
}

void FilaUnidades::soltarBlocos()
{
    if (vazia()) {
        m_unidades.clear();
        m_cabeca = 0;
        m_primeiroBloco += static_cast<quint32>(m_blocos.size());
        m_blocos.clear();
        return;
    }
    soltarAntesDe(m_unidades[m_cabeca].bloco);
}

void FilaUnidades::soltarAntesDe(quint32 bloco)
{
    // `bloco` is held, so it is m_primeiroBloco or one after it.
    while (m_primeiroBloco != bloco) {
        m_blocos.pop_front();
        ++m_primeiroBloco;
    }
}

void FilaUnidades::limpar()
{
    m_unidades.clear();
    m_cabeca = 0;
    soltar();
}

} // namespace marapa::protocolo
