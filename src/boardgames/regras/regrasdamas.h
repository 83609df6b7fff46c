/*
 * Declares the draughts adapter: a Regras subclass that owns the current PosicaoDamas and a stack
 * of earlier positions, forwarding most hooks directly to the position. The size given to the
 * constructor is kept by the position, and vJogo and vTamanho read it back from there.
 */
#pragma once

#include "boardgames/regras/posicaodamas.h"
#include "boardgames/regras/regras.h"

namespace marapa::regras {

/// International draughts on 8x8 or 10x10 behind the generic rules interface.
class RegrasDamas : public Regras
{
public:
    explicit RegrasDamas(int tamanho);

    const PosicaoDamas &posicaoAtual() const { return m_posicao; }

    static Lance paraLance(const LanceDamas &l);

protected:
    QString vJogo() const override;
    int vTamanho() const override { return m_posicao.tamanho(); }
    Lado vVez() const override { return m_posicao.vez(); }
    void vPosicaoInicial() override;
    bool vDefinirPosicao(const QString &texto) override { return m_posicao.definirFen(texto); }
    QString vPosicao() const override { return m_posicao.fen(); }
    QVector<Lance> vLancesLegais() const override;
    bool vMesmoLance(const Lance &gerado, const Lance &pedido) const override;
    void vFazerLance(const Lance &lance) override;
    void vDesfazerLance() override;
    Resultado vResultado() const override { return m_posicao.resultado(); }
    quint64 vPerft(int profundidade) const override { return m_posicao.perft(profundidade); }

private:
    PosicaoDamas m_posicao;
    // One copy per move played, pushed by vFazerLance and popped by vDesfazerLance.
    QVector<PosicaoDamas> m_anteriores;
};

} // namespace marapa::regras
