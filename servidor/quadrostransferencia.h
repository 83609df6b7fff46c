#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace marapa::servidor {

/// Most payload bytes the server puts in one download chunk.
inline constexpr qsizetype kCargaFragmento = 4000;

/// One download chunk ready for the wire and how many payload bytes it carries.
struct FragmentoMontado
{
    QByteArray quadro;
    qsizetype consumidos = 0;
};

/// Frames the start of `dados` (at most kCargaFragmento bytes are taken) as one chunk the
/// client's framer cuts back exactly: "aX" + payload + three line feeds when the payload
/// neither holds three line feeds in a row nor ends in a line feed; otherwise "aZ" + payload
/// + three line feeds + three characters 26, with the payload cut short, when needed, so that
/// it never holds that terminator. Always consumes at least one byte of non-empty data.
FragmentoMontado montarFragmento(QByteArrayView dados);

} // namespace marapa::servidor
