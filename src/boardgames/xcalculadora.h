#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;

namespace marapa::boardgames {

/**
 * The rating calculator `x_Calculadora`: two players' points and rated games, and what each
 * would have after a win, a draw or a loss. Every change recomputes the six results; a result
 * that cannot be computed leaves its box as it was.
 */
class XCalculadora : public QDialog
{
    Q_OBJECT

public:
    explicit XCalculadora(QWidget *parent = nullptr);

    /// Player 1's values (the logged-in player); the focus goes to player 2's points, which
    /// read "<altere aqui>" selected.
    void preparar(const QString &pontos, const QString &jogos);

    QLineEdit *txt_Pontos(int i) const { return m_pontos[i]; }
    QLineEdit *txt_Jogos(int i) const { return m_jogos[i]; }
    QLineEdit *txt_Vencendo(int i) const { return m_resultado[i][0]; }
    QLineEdit *txt_Empatando(int i) const { return m_resultado[i][1]; }
    QLineEdit *txt_Perdendo(int i) const { return m_resultado[i][2]; }
    QLabel *lbl_Atencao() const { return m_atencao; }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void recalcular();

    QLineEdit *m_pontos[2] = {};
    QLineEdit *m_jogos[2] = {};
    QLineEdit *m_resultado[2][3] = {};
    QLabel *m_atencao = nullptr;
};

} // namespace marapa::boardgames
