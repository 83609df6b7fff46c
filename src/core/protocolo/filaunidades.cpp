#include "core/protocolo/filaunidades.h"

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
    m_unidades.push_back({p, m_primeiroBloco + m_blocos.size() - 1});
}

FilaUnidades::Unidade FilaUnidades::tirar()
{
    if (vazia())
        return {};
    const Entrada e = m_unidades[m_cabeca++];
    soltarAntesDe(e.bloco);
    const QByteArray &bloco = m_blocos[static_cast<size_t>(e.bloco - m_primeiroBloco)];
    return {e.posicao.tipo, e.posicao.prefixo,
            QByteArrayView(bloco).sliced(e.posicao.inicio, e.posicao.tamanho)};
}

void FilaUnidades::soltar()
{
    if (vazia()) {
        m_unidades.clear();
        m_cabeca = 0;
        m_primeiroBloco += m_blocos.size();
        m_blocos.clear();
        return;
    }
    soltarAntesDe(m_unidades[m_cabeca].bloco);
}

void FilaUnidades::soltarAntesDe(quint64 bloco)
{
    while (m_primeiroBloco < bloco) {
        m_blocos.pop_front();
        ++m_primeiroBloco;
    }
}

void FilaUnidades::limpar()
{
    m_cabeca = m_unidades.size();
    soltar();
}

} // namespace marapa::protocolo
