#pragma once

#include "boardgames/tabuleiro.h"

#include <QMouseEvent>
#include <QtTest>

namespace marapa::teste {

/// The index of a square named "e2" (or "a10") on the board.
inline int indiceDaCasa(const boardgames::Tabuleiro &t, const QString &casa)
{
    return (casa[0].toLatin1() - 'a') + (casa.mid(1).toInt() - 1) * t.Tamanho();
}

/// The middle of a square named "e2" on the board widget.
inline QPoint centroDaCasa(const boardgames::Tabuleiro &t, const QString &casa)
{
    return t.retanguloDaCasa(indiceDaCasa(t, casa)).center().toPoint();
}

/// Takes the board's keyboard cursor to a square with the arrow keys, as the player sees the
/// board (upside down for dark).
inline void levarCursor(boardgames::Tabuleiro &t, const QString &casa)
{
    const int alvo = indiceDaCasa(t, casa);
    for (int i = 0; i < 4 * t.Tamanho() && t.cursor() != alvo; ++i) {
        const QPointF de = t.retanguloDaCasa(t.cursor()).center();
        const QPointF para = t.retanguloDaCasa(alvo).center();
        const Qt::Key tecla = para.x() < de.x() - 1   ? Qt::Key_Left
                              : para.x() > de.x() + 1 ? Qt::Key_Right
                              : para.y() < de.y()     ? Qt::Key_Up
                                                      : Qt::Key_Down;
        QTest::keyClick(&t, tecla);
    }
    QCOMPARE(t.cursor(), alvo);
}

/// Plays a move with the keyboard alone: the cursor to the piece, Enter, the cursor to the
/// target, Enter.
inline void jogarComTeclado(boardgames::Tabuleiro &t, const QString &de, const QString &para)
{
    levarCursor(t, de);
    QTest::keyClick(&t, Qt::Key_Return);
    levarCursor(t, para);
    QTest::keyClick(&t, Qt::Key_Return);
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
