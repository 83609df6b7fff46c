#pragma once

#include "boardgames/regras/lado.h"

#include <QStringList>

namespace marapa::regras {

/**
 * The text of a room's move list: one line per full move, "n. " and the light side's move,
 * then the dark side's move in a second column (chess pads the line to 13 characters,
 * draughts appends after three blanks).
 */
class ListaLances
{
public:
    enum class Jogo
    {
        Xadrez,
        Damas,
    };

    explicit ListaLances(Jogo jogo = Jogo::Xadrez) : m_jogo(jogo) {}

    /// Adds a move entry for the given side.
    void adicionar(Lado lado, const QString &entrada);
    /// Appends text to the last line ("+", "=D", a capture's landing square).
    void acrescentar(const QString &texto);
    void limpar() { m_linhas.clear(); }

    const QStringList &linhas() const { return m_linhas; }
    QString ultimaLinha() const { return m_linhas.isEmpty() ? QString() : m_linhas.last(); }

private:
    Jogo m_jogo;
    QStringList m_linhas;
};

} // namespace marapa::regras
