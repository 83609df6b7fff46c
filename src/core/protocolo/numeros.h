#pragma once

#include <QString>

namespace marapa::protocolo {

/// A number as the protocol writes it: a leading blank for a non-negative value, the minus
/// sign otherwise ("M" + Str(id) + " :" relies on that blank).
QString Str(qint64 numero);

/// Lenient reading of a number: leading blanks are skipped, an optional sign and the leading
/// digits count, anything after them is ignored; a text without digits reads 0.
qint64 Val(QStringView texto);

} // namespace marapa::protocolo
