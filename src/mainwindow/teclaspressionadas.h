#pragma once

#include <QKeyEvent>
#include <QSet>

namespace marapa::janelas {

/// The keys pressed in one widget and not yet released there. A key-up rule acts only on a
/// key whose key-down the same widget received: the release of a key pressed elsewhere (the
/// Escape that closed a dialog over a room) is no keystroke for the widget under it.
class TeclasPressionadas
{
public:
    void pressionada(const QKeyEvent &evento) { m_teclas.insert(evento.key()); }
    /// True when the key went down in this widget; the key is forgotten either way.
    bool soltada(const QKeyEvent &evento) { return m_teclas.remove(evento.key()); }
    /// The widget lost the keyboard: its keys go up somewhere else.
    void esquecer() { m_teclas.clear(); }

private:
    QSet<int> m_teclas;
};

} // namespace marapa::janelas
