#pragma once

#include <QString>

#include <optional>

class QRandomGenerator;

namespace marapa::cifras {

// Keys of the letter-coded questions. The server gives every question one key number n; the
// key text is the decimal of n × FatorChaveLetras. The question's first line carries the key
// text itself, a later line for a player who arrives during the question carries n. Decoding
// drops a character equal to its key character when it closes a block (letras.h), so the
// server picks n such that no block of the question meets that case.

/// The key text of a key number: the decimal of numero × FatorChaveLetras, in 64 bits.
QString ChaveDoNumero(qint64 numero);

/// True when texto comes back from CodificarLetras and DecodificarLetras with chave exactly as
/// it was, apart from the padding blank an odd-length text gets. False for a text with a
/// character outside the code page, which never comes back.
bool ChaveServe(const QString &texto, const QString &chave);

/// A key number in 1 … NumeroChaveMaximo whose key serves texto, drawn from gerador and
/// searched for a bounded number of draws; nothing when no draw served.
std::optional<qint64> EscolherNumeroChave(const QString &texto, QRandomGenerator &gerador);

/// Largest key number EscolherNumeroChave draws; its key still fits in 32 bits.
inline constexpr qint64 NumeroChaveMaximo = 99999999;

} // namespace marapa::cifras
