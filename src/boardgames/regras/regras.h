#pragma once

#include "boardgames/regras/lado.h"
#include "boardgames/regras/lance.h"
#include "boardgames/regras/resultado.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace marapa::regras {

/**
 * The rules of one board game behind one interface, for code that referees any game (the
 * local server). Public entry points are non-virtual and keep the move history; each calls
 * a protected hook of the game. Create one with criar().
 */
class Regras
{
public:
    virtual ~Regras() = default;

    /// "xadrez", "damas8" or "damas10"; null for any other name.
    static std::unique_ptr<Regras> criar(const QString &jogo);
    static QStringList jogos();

    QString jogo() const { return vJogo(); }
    int tamanho() const { return vTamanho(); }
    Lado vez() const { return vVez(); }

    /// The start of a game; clears the history.
    void posicaoInicial();
    /// Sets a position (FEN for chess, the PDN manner for draughts); clears the history.
    /// False, and nothing changes, when the text is not a position.
    bool definirPosicao(const QString &texto);
    QString posicao() const { return vPosicao(); }

    QVector<Lance> lancesLegais() const;
    /// The legal move that `lance` names: for chess by origin, destination and promotion
    /// (a queen when none is given); for draughts by origin, destination and, when given,
    /// the captured set. An empty Lance (origem -1) when there is none.
    Lance procurar(const Lance &lance) const;
    /// Plays the move when it is legal; false and nothing changes otherwise.
    bool fazerLance(const Lance &lance);
    /// Takes back the last move played; nothing when there is none.
    void desfazerLance();
    int lancesJogados() const { return m_historico.size(); }
    const QVector<Lance> &historico() const { return m_historico; }

    Resultado resultado() const { return vResultado(); }
    quint64 perft(int profundidade) const { return vPerft(profundidade); }

protected:
    virtual QString vJogo() const = 0;
    virtual int vTamanho() const = 0;
    virtual Lado vVez() const = 0;
    virtual void vPosicaoInicial() = 0;
    virtual bool vDefinirPosicao(const QString &texto) = 0;
    virtual QString vPosicao() const = 0;
    virtual QVector<Lance> vLancesLegais() const = 0;
    virtual bool vMesmoLance(const Lance &gerado, const Lance &pedido) const = 0;
    virtual void vFazerLance(const Lance &lance) = 0;
    virtual void vDesfazerLance() = 0;
    virtual Resultado vResultado() const = 0;
    virtual quint64 vPerft(int profundidade) const = 0;

private:
    QVector<Lance> m_historico;
};

} // namespace marapa::regras
