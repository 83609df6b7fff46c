#pragma once

#include "boardgames/regras/posicaoxadrez.h"

#include <QMap>
#include <QString>
#include <QVector>
#include <optional>

namespace marapa::regras::pgn {

/// The tags written before the moves: the seven-tag roster and the time control.
struct Cabecalho
{
    QString evento;
    QString local;
    QString data; ///< "yyyy.MM.dd"
    QString rodada = QStringLiteral("-");
    QString brancas;
    QString pretas;
    QString resultado = QStringLiteral("*"); ///< "1-0", "0-1", "1/2-1/2" or "*"
    QString controle;                        ///< "900+5": seconds and increment, or empty
};

/// The standard algebraic notation of a legal move played from `antes` (English letters,
/// "x" for captures, "=Q" promotions, "+" check, "#" mate).
QString san(const PosicaoXadrez &antes, const LanceXadrez &lance);

/// A game in the export format: tags, a blank line, the numbered moves in lines of at
/// most 80 characters, and the result.
QString exportar(const Cabecalho &cabecalho, const PosicaoXadrez &inicio,
                 const QVector<LanceXadrez> &lances);

/// A game read back: its tags, its moves and the position they lead to.
struct Partida
{
    QMap<QString, QString> tags;
    QVector<LanceXadrez> lances;
    PosicaoXadrez final;
};

/// Reads one game; nothing when a move is not legal where it stands or cannot be read.
std::optional<Partida> importar(const QString &texto);

} // namespace marapa::regras::pgn
