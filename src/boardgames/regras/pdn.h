#pragma once

#include "boardgames/regras/posicaodamas.h"

#include <QMap>
#include <QString>
#include <QVector>
#include <optional>

namespace marapa::regras::pdn {

/// The tags written before the moves of a draughts game.
struct Cabecalho
{
    QString evento;
    QString local;
    QString data; ///< "yyyy.MM.dd"
    QString brancas;
    QString pretas;
    QString resultado = QStringLiteral("*"); ///< "2-0", "0-2", "1-1" or "*"
};

/// The draughts result of a game result written "1-0", "0-1" or "1/2-1/2"; "*" otherwise.
QString resultadoPdn(const QString &resultado);

/// A move as the file writes it: every square it lands on, "x" between the squares of a
/// capture ("c3xe5xg7" on 8x8, "32x23x14" on 10x10), "-" for a plain move ("32-28").
QString lance(const LanceDamas &lance, int tamanho);

/**
 * A game in the portable draughts notation: the tags (with the game type: international
 * draughts on 10x10, the same rules on 8x8 with square names), a FEN tag when the game did
 * not start from the usual position, a blank line, the numbered moves in lines of at most
 * 80 characters and the result.
 */
QString exportar(const Cabecalho &cabecalho, const PosicaoDamas &inicio,
                 const QVector<LanceDamas> &lances);

/// A game read back: its tags, board size, start, moves and the position they lead to.
struct Partida
{
    QMap<QString, QString> tags;
    PosicaoDamas inicio;
    QVector<LanceDamas> lances;
    PosicaoDamas final;
};

/// Reads one game; nothing when the game type is not one of ours, or a move cannot be read
/// or is not legal (or not the only one it can name) where it stands.
std::optional<Partida> importar(const QString &texto);

} // namespace marapa::regras::pdn
