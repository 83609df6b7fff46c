#pragma once

#include "boardgames/regras/eventostabuleiro.h"

#include <QString>
#include <QVector>
#include <functional>

namespace marapa::regras {

/**
 * The state of a board control without any drawing: what stands on each square (piece code
 * and tag), the marks, the selection, the target and the last move, and the sequence of
 * events of a move (press, pointer move, release, Simular) raised to an EventosTabuleiro
 * host. The board widget draws it and feeds it mouse input by square index; rooms and
 * tests drive it directly.
 *
 * Square indexes are the board's: (column - 1) + (row - 1) * N.
 */
class ModeloTabuleiro
{
public:
    struct Marca
    {
        int casa;
        int estilo; ///< fill style: 0 solid, 1 outline, 4 upward diagonal, 7 diagonal cross
    };

    ModeloTabuleiro() { setTamanho(8); }

    /// The host asked by the events; not owned. Null: every move is accepted.
    void setAnfitriao(EventosTabuleiro *anfitriao) { m_anfitriao = anfitriao; }

    int Tamanho() const { return m_tamanho; }
    /// 8 or 10; empties every square.
    void setTamanho(int tamanho);
    bool Invertido() const { return m_invertido; }
    void setInvertido(bool invertido);
    bool Ligado() const { return m_ligado; }
    void setLigado(bool ligado);
    int vez() const { return m_vez; }
    void setVez(int vez) { m_vez = vez; }

    /// The square at (column, row), both from 1.
    void ColocarPeca(int nimg, int coluna, int linha, const QString &tag = QString());
    void ColocarNaCasa(int casa, int nimg, const QString &tag = QString());
    /// The square's tag; empty outside the board.
    QString PecaTag(int casa) const;
    /// The square's piece code; -1 outside the board.
    int PecaImg(int casa) const;
    void AlterarTag(int pos, const QString &desc);
    void MarcarPeca(int casa, int fStyle);
    void DesmarcarPeca(int casa);
    /// Empties every square and tag, clears the selection, the marks and the last move.
    void Zerar();

    /// Selects the piece on `casa` as a press would (raising Clique).
    void SelecionarPeca(int casa);
    /// Carries out a move without the mouse; with `realizarEvento` the host sees Movendo,
    /// Movimento and Movimentado, but its answers are ignored: the move is always made.
    void Simular(int origem, int destino, bool realizarEvento);

    // Mouse input by square index (-1: outside the board). Ignored while busy.
    void pressionar(int casa);
    void apontar(int casa);
    void soltar();

    int selecionada() const { return m_selecionada; }
    int alvo() const { return m_alvo; }
    bool alvoPermitido() const { return m_permitido; }
    int recusada() const { return m_recusada; }
    int ultimaOrigem() const { return m_ultimaOrigem; }
    int ultimoDestino() const { return m_ultimoDestino; }
    bool ocupado() const { return m_ocupado; }
    const QVector<Marca> &marcas() const { return m_marcas; }
    /// The first mark's fill style on a square, or -1.
    int marca(int casa) const;

    /// Called with a square index whenever that square must be drawn again, and with -1
    /// when the whole board must.
    std::function<void(int)> aoAlterar;
    /// Called when the system beep should sound.
    std::function<void()> aoBipe;

private:
    struct Casa
    {
        quint8 img = 0;
        QString tag;
    };

    bool dentro(int casa) const { return casa >= 0 && casa < m_tamanho * m_tamanho; }
    void alterar(int casa);
    void bipe();
    void esquecerUltimoLance();
    void moverPeca(int origem, int destino);

    EventosTabuleiro *m_anfitriao = nullptr;
    int m_tamanho = 8;
    bool m_invertido = false;
    bool m_ligado = true;
    int m_vez = 0;
    QVector<Casa> m_casas;
    QVector<Marca> m_marcas;
    int m_selecionada = -1;
    int m_alvo = -1;
    int m_recusada = -1;
    bool m_permitido = false;
    bool m_ocupado = false;
    int m_ultimaOrigem = -1;
    int m_ultimoDestino = -1;
};

} // namespace marapa::regras
