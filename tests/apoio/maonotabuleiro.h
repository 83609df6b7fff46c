#pragma once

#include "boardgames/tabuleiro.h"

#include <QMouseEvent>
#include <QtTest>

namespace marapa::teste {

/// The middle of a square named "e2" on the board widget.
inline QPoint centroDaCasa(const boardgames::Tabuleiro &t, const QString &casa)
{
    const int indice = (casa[0].toLatin1() - 'a') + (casa[1].toLatin1() - '1') * t.Tamanho();
    return t.retanguloDaCasa(indice).center().toPoint();
}

/// Drags the piece on `de` to `para` with the mouse, as the player would.
inline void arrastarPeca(boardgames::Tabuleiro &t, const QString &de, const QString &para)
{
    QTest::mousePress(&t, Qt::LeftButton, {}, centroDaCasa(t, de));
    const QPoint alvo = centroDaCasa(t, para);
    QMouseEvent mover(QEvent::MouseMove, alvo, t.mapToGlobal(alvo), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&t, &mover);
    QTest::mouseRelease(&t, Qt::LeftButton, {}, alvo);
}

} // namespace marapa::teste
