/*
 * Declares the chess adapter: a Regras subclass that owns the current PosicaoXadrez and a stack of
 * positions saved before each move. Most hooks forward straight to the position, while the game
 * name and the board size are fixed.
 */
#pragma once

#include "boardgames/regras/posicaoxadrez.h"
#include "boardgames/regras/regras.h"

namespace marapa::regras {

/// Chess behind the generic rules interface.
class RegrasXadrez : public Regras
{
public:
    RegrasXadrez();

    const PosicaoXadrez &posicaoAtual() const { return m_posicao; }

    static Lance paraLance(const LanceXadrez &l);

protected:
    QString vJogo() const override { return QStringLiteral("xadrez"); }
    int vTamanho() const override { return 8; }
    Lado vVez() const override { return m_posicao.vez(); }
    void vPosicaoInicial() override;
    bool vDefinirPosicao(const QString &texto) override;
    QString vPosicao() const override { return m_posicao.fen(); }
    QVector<Lance> vLancesLegais() const override;
    bool vMesmoLance(const Lance &gerado, const Lance &pedido) const override;
    void vFazerLance(const Lance &lance) override;
    void vDesfazerLance() override;
    Resultado vResultado() const override { return m_posicao.resultado(); }
    quint64 vPerft(int profundidade) const override { return m_posicao.perft(profundidade); }

private:
    PosicaoXadrez m_posicao;
    // Popped by vDesfazerLance; cleared by a new start or by an accepted FEN.
    QVector<PosicaoXadrez> m_anteriores;
};

} // namespace marapa::regras
