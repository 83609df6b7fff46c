#pragma once

#include "mainwindow/janelasala.h"

#include <QHash>
#include <QPointer>
#include <QVector>
#include <functional>
#include <optional>

namespace marapa::janelas {

/// Every room by its id: its type, filed as the room list arrives, and the window of each
/// room the player is in. All chess rooms share one window.
class RegistroSalas
{
public:
    /// Creates the window for a room of this type and name.
    using Fabrica = std::function<JanelaSala *(int tipo, const QString &nome)>;

    static constexpr int kXadrez = 2;

    void setFabrica(Fabrica fabrica) { m_fabrica = std::move(fabrica); }

    /// Rooms received so far; ids 1..nSalas() have a type.
    int nSalas() const { return static_cast<int>(m_tipos.size()); }
    /// Files the type of the next room of the list.
    void adicionar(int tipo) { m_tipos.append(static_cast<qint16>(tipo)); }
    /// Corrects the type of a listed room (the entry confirmation names it again).
    void definirTipo(int canal, int tipo)
    {
        if (canal >= 1 && canal <= nSalas())
            m_tipos[canal - 1] = static_cast<qint16>(tipo);
    }
    /// The type of a room; nothing for an id the list did not have.
    std::optional<int> tipo(int canal) const;

    /// The open window of a room (the chess window for chess rooms), or null.
    JanelaSala *janela(int canal) const;
    /// Creates and files the window of a room; the chess window is created once.
    JanelaSala *criar(int canal, int tipo, const QString &nome);
    JanelaSala *canal02() const { return m_canal02; }
    /// Destroys a room's window (the chess window for a chess room).
    void destruir(int canal);
    /// Destroys every room window.
    void destruirTodas();
    /// Forgets the room list (the windows stay until destroyed).
    void esquecerLista() { m_tipos.clear(); }

private:
    Fabrica m_fabrica;
    QVector<qint16> m_tipos;
    QHash<int, QPointer<JanelaSala>> m_janelas;
    QPointer<JanelaSala> m_canal02;
};

} // namespace marapa::janelas
