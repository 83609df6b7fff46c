#pragma once

#include <QVector>
#include <QWidget>

class QFrame;
class QLabel;
class QScrollBar;
class QTimer;

namespace marapa::janelas {

/// The window "Posições Individuais": the player's position in each room, one row per room
/// sorted by the room's name, on alternating stripes. It closes itself a minute after it was
/// made, and is deleted when closed.
class Relatorio : public QWidget
{
    Q_OBJECT

public:
    /// Closes the window (with its frame, inside the MDI area).
    void fechar();
    /// Pixels the rows move per step of the scroll bar.
    static constexpr int kPassoRolagem = 40;
    static constexpr int kTempoAberto = 60000;

    explicit Relatorio(QWidget *parent = nullptr);
    ~Relatorio() override;

    /// Adds the row of room `id` (its name and the player's position in it). A room that has a
    /// row already gets its row updated.
    void AdicionarPosicao(int id, const QString &sala, const QString &posicao);

    int nLinhas() const { return static_cast<int>(m_posicoes.size()); }
    /// Row i from the top (1 … nLinhas): the room's name, and the position text with "º".
    QString salaNaLinha(int i) const;
    QString posicaoNaLinha(int i) const;
    int idNaLinha(int i) const;

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *evento) override;
    void wheelEvent(QWheelEvent *evento) override;

private:
    struct Posicao
    {
        int id = 0;
        QString sala;
        QString posicao;
    };
    /// The controls of one row: `lbl_Sala`, `lbl_Posição` and, on even rows, the stripe `fundo`.
    struct Linha
    {
        QLabel *lblSala = nullptr;
        QLabel *lblPosicao = nullptr;
        QWidget *fundo = nullptr;
    };

    /// Top of row i (1-based) inside the inner frame.
    static int topoDaLinha(int i);
    void criarLinha();
    void dispor();
    void mostrarDesde(int i);
    /// Moves row i up while the name in the row above it is greater.
    void subir(int i);
    void ajustarRolagem();
    void rolar();

    QVector<Posicao> m_posicoes;
    QVector<Linha> m_linhas;
    QFrame *m_frmExterno = nullptr;
    QWidget *m_frmInterno = nullptr;
    QScrollBar *m_vs = nullptr;
    QTimer *m_tmrFechar = nullptr;
    int m_restoRoda = 0;
};

} // namespace marapa::janelas
