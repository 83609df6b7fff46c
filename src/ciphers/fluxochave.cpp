/*
 * Produces the key stream by walking the working key up and down, changing that key at each turn.
 */
#include "ciphers/fluxochave.h"

#include "ciphers/chave.h"

namespace marapa::cifras {

FluxoChave::FluxoChave(const QByteArray &chave, bool evoluir) : m_chave(chave), m_evoluir(evoluir)
{
    Q_ASSERT(chave.size() >= 2);
}

quint8 FluxoChave::Proximo()
{
    // With K = 3 the indices run 1, 2, 3, 2, 1, 2, 3, so no byte is repeated at a turn.
    if (m_direcao == 1 && m_indice == m_chave.size()) {
        m_direcao = -1;
        if (m_evoluir)
            m_chave = EvoluirChave(m_chave);
    } else if (m_direcao == -1 && m_indice == 1) {
        m_direcao = 1;
        m_chave = Embaralhar(m_chave);
    }
    m_indice += m_direcao;
    return static_cast<quint8>(m_chave[m_indice - 1]);
}

} // namespace marapa::cifras
