#pragma once

#include <QString>
#include <optional>

namespace marapa::core {
class Cliente;
}
namespace marapa::janelas {
class RegistroSalas;
}

namespace marapa::quiz {

class AmbienteQuiz;

/// The sound files of the quiz, in the order they are looked for.
extern const char *const kSonsQuiz[5];

/// The question of "p": the text as received with key "-", else decoded with the key.
/// Nothing when it does not decode.
std::optional<QString> perguntaDe(const QString &chave, const QString &texto);
/// The question of "pA": its key is the key number times the protocol's factor.
std::optional<QString> perguntaEmAndamentoDe(const QString &numeroChave, const QString &texto);

/// Asks the server for the first sound file missing from Sons, when no transfer runs.
/// Returns the name asked for, or nothing.
std::optional<QString> VerificarSons(core::Cliente &cliente, AmbienteQuiz &ambiente);

/// Registers the quiz and arena commands ("p", "pA", "f", "qa", "qap", "qaf") with the client's
/// dispatcher; the windows are found through the room registry.
void registrarComandosQuiz(core::Cliente &cliente, janelas::RegistroSalas &salas,
                           AmbienteQuiz &ambiente);

} // namespace marapa::quiz
