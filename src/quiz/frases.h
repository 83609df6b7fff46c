#pragma once

#include <QString>
#include <functional>

namespace marapa::quiz {

/// A number drawn uniformly from [0, 1).
using Sorteio = std::function<double()>;
/// The program's generator.
Sorteio sorteioPadrao();

/// Praise for the player who answered right: a phrase, ", ", the nickname and "!".
QString FraseAcerto(const QString &apelido, const Sorteio &sorteio = sorteioPadrao());
/// The right answer: a phrase, a blank, the answer and a full stop.
QString FraseResposta(const QString &resposta, const Sorteio &sorteio = sorteioPadrao());

} // namespace marapa::quiz
