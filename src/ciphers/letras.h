#pragma once

#include <QString>

#include <optional>

namespace marapa::cifras {

// Letter-coded encoding: pairs of Windows-1252 bytes, each byte XORed with the pair's key
// character (key characters used in turn, cycling), form x = low + 256 × high; x is raised to
// ExpoenteCodificarLetras modulo ModuloLetras (parametrosletras.h) and written as six letters
// "a"–"z", lowest base-26 digit first. A text of odd length is padded with one blank.
//
// Decoding emits the low byte, then the high byte, and stops when the rest is 0. So in every
// block, a second character equal to its key character vanishes (wherever the block stands:
// "abcd" with key "b" decodes to "acd"), and a block of two such characters vanishes whole.
// A padding blank that differs from its key character comes back as a trailing blank.
// Whoever encodes should pick a key none of whose characters occurs in the text or is a
// blank; the text then comes back exactly, plus the trailing blank for an odd length.

/// Encodes texto with chave. Returns nothing when chave is empty.
std::optional<QString> CodificarLetras(const QString &texto, const QString &chave);

/// Decodes letras with chave. Returns nothing when chave is empty, when letras holds a
/// character outside "a"–"z", or when its last group has fewer than six letters.
std::optional<QString> DecodificarLetras(const QString &letras, const QString &chave);

} // namespace marapa::cifras
