/*
 * Delivers synthetic key press and release pairs straight to a target object, one pair per
 * character, mapping 8 and 13 to Backspace and Return.
 */
#include "platform/tecladoqt.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>

namespace marapa::plataforma {

namespace {

int teclaDe(QChar c)
{
    switch (c.unicode()) {
    case 8:
        return Qt::Key_Backspace;
    case 13:
        return Qt::Key_Return;
    default:
        return Qt::Key_unknown;
    }
}

} // namespace

void TecladoQt::digitar(QObject *alvo, const QString &teclas)
{
    // A handler may destroy the target; the guard then stops typing the rest.
    QPointer<QObject> destino(alvo);
    for (const QChar c : teclas) {
        if (!destino)
            return;
        const int tecla = teclaDe(c);
        // Backspace and Return carry no text; any other character is typed as its text with an
        // unknown key code.
        const QString texto = tecla == Qt::Key_unknown ? QString(c) : QString();
        QKeyEvent pressionar(QEvent::KeyPress, tecla, Qt::NoModifier, texto);
        QCoreApplication::sendEvent(destino, &pressionar);
        if (!destino)
            return;
        QKeyEvent soltar(QEvent::KeyRelease, tecla, Qt::NoModifier, texto);
        QCoreApplication::sendEvent(destino, &soltar);
    }
}

} // namespace marapa::plataforma
