#pragma once

#include <QString>

namespace marapa::servidor {

/// Longest nickname accepted at account creation.
inline constexpr int kTamanhoApelido = 30;

/// True when the text may be a new account's nickname: 1 to kTamanhoApelido characters, no
/// control characters, no blank (character 160 is allowed), none of the characters a file
/// name or a protocol argument cannot hold (/ \ : * ? " < > |), not starting with a sign or
/// "!" (those prefix nicknames in "NL", "aw" and private messages), and not a reserved name.
bool apelidoValido(const QString &apelido);

/// Longest team name.
inline constexpr int kTamanhoNomeEquipe = 50;

/// True when the text may be a new team's name: the rules of a nickname, 3 to
/// kTamanhoNomeEquipe characters. Teams and nicknames share one namespace.
bool nomeEquipeValido(const QString &nome);

/// The key under which a nickname is stored and compared: nicknames are equal when their
/// keys are equal, whatever the case of their letters.
QString chaveDe(const QString &apelido);

/// True when the text is one plain path component: not empty, not "." or "..", without a
/// separator, a drive colon or a control character.
bool componenteSimples(const QString &nome);

/// The nickname to which private messages for the network's operators are addressed.
QString apelidoOperador();

} // namespace marapa::servidor
