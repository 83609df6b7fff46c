#pragma once

#include "quiz/desenhozt.h"

#include <QColor>
#include <QRectF>

class QPainter;

namespace marapa::quiz {

/// Draws a face over a plain background from a copy made the first time that face, size,
/// colour, background and place within a pixel were drawn: the copy holds exactly the pixels
/// the drawing gave, and leaves the pixels the face does not touch alone. Where the painter
/// does not map logical pixels one to one onto whole device pixels, the face is drawn anew.
void desenharFaceGuardada(QPainter &p, const QRectF &caixa, Face face, const QColor &cor,
                          const QColor &fundo);

} // namespace marapa::quiz
