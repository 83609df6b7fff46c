#pragma once

#include "mainwindow/teclaspressionadas.h"

#include <QLineEdit>
#include <functional>

namespace marapa::plataforma {
class Teclado;
}

namespace marapa::quiz {

/// The input box "txt" of a quiz room. Typed lines go out on Enter after the shortcut check;
/// "~" types the colour code; ":" after the start of a nickname completes it; while a question
/// is showing, only typed text stays in the box (a paste is undone and reported).
///
/// Shortcut check: the characters erased with Backspace are kept as a script; on Enter the
/// script is typed again (erased characters, then as many Backspaces) and Enter pressed. A
/// plain box comes back to the same text and sends it; a program that expands abbreviations
/// changes the text and the box locks itself.
class CaixaEntrada : public QLineEdit
{
    Q_OBJECT

public:
    static const QString kTextoBloqueio;

    CaixaEntrada(plataforma::Teclado &teclado, QWidget *parent = nullptr);

    /// True while a question is showing (the paste guard is on).
    void setPerguntaAtiva(std::function<bool()> ativa) { m_perguntaAtiva = std::move(ativa); }
    /// The first nickname of the room that starts with the typed text, or empty.
    void setCompletar(std::function<QString(const QString &digitado)> completar)
    {
        m_completar = std::move(completar);
    }

    bool Digitado() const { return m_digitado; }
    /// Shows a text as if typed (history recall): the paste guard lets it stay.
    void escrever(const QString &texto);
    /// The keys the shortcut check will replay (character 1 while it waits for the replay).
    const QString &roteiro() const { return m_roteiro; }

Q_SIGNALS:
    /// Enter with a line that passed the shortcut check.
    void enviar(const QString &texto);
    /// Enter with a line starting with "/": the command in lower case, without the "/".
    void comando(const QString &comando);
    /// Enter on an empty line.
    void vazio();
    /// Up (-1) or Down (+1) was released: the window recalls the history.
    void historico(int direcao);
    /// Page Up (-1) or Page Down (+1).
    void rolar(int direcao);
    void escape();
    /// A change that did not come from typed keys while a question was showing.
    void colagemBloqueada();

protected:
    void keyPressEvent(QKeyEvent *evento) override;
    void keyReleaseEvent(QKeyEvent *evento) override;
    void focusOutEvent(QFocusEvent *evento) override;

private:
    void aoPressionarEnter();
    void reproduzir(QKeyEvent *evento);
    void aoMudar();
    void esquecerAtalho();

    plataforma::Teclado &m_teclado;
    janelas::TeclasPressionadas m_pressionadas;
    std::function<bool()> m_perguntaAtiva;
    std::function<QString(const QString &)> m_completar;
    bool m_digitado = false;
    bool m_mudando = false;
    int m_apagados = 0;
    QString m_caracteresApagados;
    QString m_roteiro;
    QString m_textoPrimeiroEnter;
};

} // namespace marapa::quiz
