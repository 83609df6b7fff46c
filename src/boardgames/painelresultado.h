#pragma once

#include <QFrame>

class QLabel;
class QPushButton;

namespace marapa::boardgames {

/**
 * The end of a game, drawn over the middle of the board where the player was looking: who
 * won and how, each side's new rating with its change, and what to do next: "Revanche" (for
 * the players: the same game again, colours swapped) and "Voltar às mesas".
 */
class PainelResultado : public QFrame
{
    Q_OBJECT

public:
    explicit PainelResultado(QWidget *parent = nullptr);

    /// The outcome as soon as it is known ("Xeque-mate!"), before the server's result.
    void avisar(const QString &titulo, bool jogador);
    /// The server's result: the outcome, how the game ended and one line per side with its
    /// rating ("ana: 1516 (+16)"); a friendly game has none.
    void mostrar(const QString &titulo, const QString &como, const QStringList &pontos,
                 bool jogador);
    /// Keeps the panel over the middle of `area` (the board's rectangle in the parent).
    void centrar(const QRect &area);
    /// The rematch went out: the button says so until the next game.
    void revanchePedida();

    QLabel *lbl_Titulo() const { return m_titulo; }
    QLabel *lbl_Como() const { return m_como; }
    QLabel *lbl_Pontos() const { return m_pontos; }
    QPushButton *cmd_Revanche() const { return m_revanche; }
    QPushButton *cmd_Voltar() const { return m_voltar; }

Q_SIGNALS:
    void revanche();
    void voltar();

private:
    void exibir(bool jogador);

    QLabel *m_titulo = nullptr;
    QLabel *m_como = nullptr;
    QLabel *m_pontos = nullptr;
    QPushButton *m_revanche = nullptr;
    QPushButton *m_voltar = nullptr;
    QRect m_area;
};

} // namespace marapa::boardgames
