/*
 * Adapts PosicaoDamas to the generic rules interface by converting between its fixed-size
 * LanceDamas and the generic Lance. Legal moves come from the position and are converted one by
 * one. A request matches a generated move by origin and destination and, when it lists captures,
 * by the same captured squares in any order. Each played move pushes a copy of the whole position
 * onto m_anteriores, and taking a move back restores the last copy instead of reversing the move.
 */
#include "boardgames/regras/regrasdamas.h"

#include <algorithm>

namespace marapa::regras {

RegrasDamas::RegrasDamas(int tamanho) : m_posicao(PosicaoDamas::inicial(tamanho)) {}

// Copies the first nCapturas entries of both arrays, giving one path square per captured square; a
// simple move gives empty lists.
Lance RegrasDamas::paraLance(const LanceDamas &l)
{
    Lance r;
    r.origem = l.origem;
    r.destino = l.destino;
    for (int i = 0; i < l.nCapturas; ++i) {
        r.caminho.append(l.caminho[i]);
        r.capturadas.append(l.capturadas[i]);
    }
    return r;
}

QString RegrasDamas::vJogo() const
{
    return m_posicao.tamanho() == 8 ? QStringLiteral("damas8") : QStringLiteral("damas10");
}

void RegrasDamas::vPosicaoInicial()
{
    m_posicao = PosicaoDamas::inicial(m_posicao.tamanho());
    m_anteriores.clear();
}

QVector<Lance> RegrasDamas::vLancesLegais() const
{
    QVector<Lance> r;
    for (const LanceDamas &l : m_posicao.lancesLegais(true))
        r.append(paraLance(l));
    return r;
}

bool RegrasDamas::vMesmoLance(const Lance &gerado, const Lance &pedido) const
{
    if (gerado.origem != pedido.origem || gerado.destino != pedido.destino)
        return false;
    if (pedido.capturadas.isEmpty())
        return true;
    // Sorting both copies makes the order irrelevant: a generated {12, 7} matches a requested {7,
    // 12}.
    QVector<int> a = gerado.capturadas, b = pedido.capturadas;
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    return a == b;
}

void RegrasDamas::vFazerLance(const Lance &lance)
{
    // The copy is taken before fazer changes the position, so vDesfazerLance can restore it.
    m_anteriores.append(m_posicao);
    LanceDamas l;
    l.origem = quint8(lance.origem);
    l.destino = quint8(lance.destino);
    l.nCapturas = quint8(lance.capturadas.size());
    // At most MaxCapturas entries are copied; caminho.value(i) yields 0 when the path is shorter
    // than the captured list.
    for (int i = 0; i < lance.capturadas.size() && i < LanceDamas::MaxCapturas; ++i) {
        l.capturadas[i] = quint8(lance.capturadas[i]);
        l.caminho[i] = quint8(lance.caminho.value(i));
    }
    m_posicao.fazer(l);
}

void RegrasDamas::vDesfazerLance()
{
    if (!m_anteriores.isEmpty())
        m_posicao = m_anteriores.takeLast();
}

} // namespace marapa::regras
