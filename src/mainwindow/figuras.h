#pragma once

#include <QPixmap>
#include <QString>

namespace marapa::janelas {

/// The pictures the client carries itself, drawn in code so they stay sharp at any size:
/// "QuiZ" (the quiz room icon of the main window's image list), the panel's icons "Xadrez",
/// "damasico", "quizico" and "i_msg" (the unread-message envelope), and the stand-ins
/// "batepapo" (chat room), "sala" (any other room) and "usuario" (the player's own entry).
/// An unknown name gives an empty picture.
QPixmap figura(const QString &nome, int lado = 32);

/// The stand-in picture for a room of this type (the type as the room list carries it).
QPixmap figuraDoTipo(const QString &estilo, int lado = 32);

} // namespace marapa::janelas
