#pragma once

#include <QColor>
#include <QObject>
#include <QPixmap>
#include <QPoint>
#include <QString>

namespace marapa::quiz {

/// The view options of the main window that shape the quiz rooms.
struct OpcoesExibicao
{
    bool emCima = false;     ///< the question strip at the top of the chat ("Em cima")
    bool autoAjuste = true;  ///< the strip follows the question's size
    bool fixar = true;       ///< the strip stays between questions
    bool cronometro = false; ///< the time label counts up
    bool regressiva = true;  ///< the time label counts down
    bool fotos = false;      ///< photos beside the chat lines

    /// Fixed: kept between questions, which only holds without auto-fit.
    bool fixa() const { return fixar && !autoAjuste; }
};

/// What a quiz room window reaches outside itself: the main window's options, menus and room
/// list, the picture and sound transfers, the other windows. The defaults do nothing, so a
/// room works on its own (tests).
class AmbienteQuiz : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual OpcoesExibicao opcoes() const { return {}; }
    /// Colours a room's entry in the strip of open rooms.
    virtual void colorir(int canal, const QColor &cor) {}
    /// The room list's player count of a room.
    virtual void contarJogadores(int canal, int contagem) {}
    /// The state of the main window's active child: none, this one, or another (maximized?).
    virtual QWidget *filhaAtiva() const { return nullptr; }
    virtual void menuExibir(const QPoint &global) {}
    virtual void menuPergunta(const QPoint &global) {}
    virtual void menuApelido(const QString &apelido, int canal, const QPoint &global) {}
    virtual void menuRanking(int canal, const QPoint &global) {}
    virtual void abrirFicha(const QString &apelido) {}
    /// A room's monthly ranking (board rooms open theirs from their own buttons).
    virtual void abrirRanking(int canal) {}
    virtual void mensagemPrivada(const QString &apelido) {}
    /// "/ping": the connection information window.
    virtual void mostrarInfoConexao() {}
    virtual QPixmap logo() const;
    /// A player's photo; asks the server for a missing one when `pedir`.
    virtual QPixmap foto(const QString &apelido, bool pedir, QObject *alvo) { return {}; }
    /// The room's window was closed while disconnected: the room is forgotten.
    virtual void esquecerSala(int canal) {}
    /// Asks the server for a sound file; false while another transfer runs.
    virtual bool pedirSom(const QString &nome) { return false; }

Q_SIGNALS:
    /// A view option changed (the menu item's object name).
    void opcaoMudou(const QString &item);
};

} // namespace marapa::quiz
