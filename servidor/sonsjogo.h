#pragma once

#include <QByteArray>
#include <QString>

namespace marapa::servidor {

/// The board rooms' sounds, synthesised here (a move, a check, a restored game) as 16-bit
/// mono PCM wave files.
QByteArray somLance();
QByteArray somXeque();
QByteArray somRestauracao();

/// Writes "xmov.wav", "xcheque.wav" and "xre.wav" into the folder of served sounds when they
/// are missing (a sound put there by the operator is kept). False when one cannot be written.
bool gerarSonsJogo(const QString &pastaSons);

} // namespace marapa::servidor
