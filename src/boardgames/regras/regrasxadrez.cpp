/*
 * Adapts PosicaoXadrez to the generic rules interface. Moves are generated into a fixed-capacity
 * list and converted to a Lance carrying only origin, destination and promotion. Playing a move
 * saves a copy of the position, then looks the move up again in the position so it carries its
 * kind (castling, en passant) before fazer applies it.
 */
#include "boardgames/regras/regrasxadrez.h"

namespace marapa::regras {

RegrasXadrez::RegrasXadrez() : m_posicao(PosicaoXadrez::inicial()) {}

Lance RegrasXadrez::paraLance(const LanceXadrez &l)
{
    Lance r;
    r.origem = l.origem;
    r.destino = l.destino;
    r.promocao = l.promocao;
    return r;
}

void RegrasXadrez::vPosicaoInicial()
{
    m_posicao = PosicaoXadrez::inicial();
    m_anteriores.clear();
}

bool RegrasXadrez::vDefinirPosicao(const QString &texto)
{
    if (!m_posicao.definirFen(texto))
        return false;
    m_anteriores.clear();
    return true;
}

QVector<Lance> RegrasXadrez::vLancesLegais() const
{
    QVector<Lance> r;
    ListaLancesXadrez lista;
    m_posicao.gerarLances(lista);
    for (const LanceXadrez &l : lista)
        r.append(paraLance(l));
    return r;
}

bool RegrasXadrez::vMesmoLance(const Lance &gerado, const Lance &pedido) const
{
    if (gerado.origem != pedido.origem || gerado.destino != pedido.destino)
        return false;
    // A pawn reaching the last row has four moves with the same squares; a request with Nenhum
    // picks the queen, and any other promotion must match exactly.
    return gerado.promocao == pedido.promocao ||
           (pedido.promocao == TipoPeca::Nenhum && gerado.promocao == TipoPeca::Dama);
}

void RegrasXadrez::vFazerLance(const Lance &lance)
{
    m_anteriores.append(m_posicao);
    m_posicao.fazer(m_posicao.procurar(lance.origem, lance.destino, lance.promocao));
}

void RegrasXadrez::vDesfazerLance()
{
    if (!m_anteriores.isEmpty())
        m_posicao = m_anteriores.takeLast();
}

} // namespace marapa::regras
