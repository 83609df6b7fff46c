#pragma once

#include <QWidget>

namespace marapa::janelas {

/// What a room tells a screen reader without taking the keyboard away: a control with no size
/// (nothing of it shows) whose accessible name is the last announcement and which assistive
/// technology sees as a notification that shows again at every announcement, so that it is
/// spoken in turn after what is being said. Quiet while `ligado` is false (the view option
/// "Anúncios para leitor de tela").
class Anunciador : public QWidget
{
    Q_OBJECT

public:
    Anunciador(const bool &ligado, QWidget *parent);

    /// Someone hears the announcements: they are on, and a screen reader's bridge is active
    /// or a receiver is connected to anunciado. Announcing costs nothing otherwise.
    bool escutado() const;
    void anunciar(const QString &texto);
    /// The last announcement made.
    const QString &ultimo() const { return m_ultimo; }

Q_SIGNALS:
    /// An announcement was made (not while they are off).
    void anunciado(const QString &texto);

private:
    const bool &m_ligado;
    QString m_ultimo;
};

} // namespace marapa::janelas
