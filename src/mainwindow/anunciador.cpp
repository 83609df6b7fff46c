/*
 * Announces text to screen readers by renaming an invisible widget and sending an accessibility
 * show event, and mirrors each announcement through the anunciado signal.
 */
#include "mainwindow/anunciador.h"

#include "mainwindow/acessibilidade.h"

#include <QAccessible>
#include <QMetaMethod>

namespace marapa::janelas {

Anunciador::Anunciador(const bool &ligado, QWidget *parent) : QWidget(parent), m_ligado(ligado)
{
    instalarAcessibilidade();
    setObjectName(QStringLiteral("anuncio"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    // A zero-size geometry keeps the control invisible while it stays a live accessibility object.
    setGeometry(0, 0, 0, 0);
}

bool Anunciador::escutado() const
{
    // m_ligado refers to the caller's option flag, so turning the option off silences the next
    // announcement with no other call needed.
    return m_ligado && (QAccessible::isActive() ||
                        isSignalConnected(QMetaMethod::fromSignal(&Anunciador::anunciado)));
}

void Anunciador::anunciar(const QString &texto)
{
    if (texto.isEmpty() || !escutado())
        return;
    // m_ultimo changes only when an announcement is actually made, so empty texts and unheard ones
    // leave it as it was.
    m_ultimo = texto;
    // The name change alone is not spoken away from the focus; showing a notification is.
    setAccessibleName(texto);
    QAccessibleEvent mostrar(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&mostrar);
    Q_EMIT anunciado(texto);
}

} // namespace marapa::janelas
