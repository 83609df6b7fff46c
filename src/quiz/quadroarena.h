#pragma once

#include <QFrame>
#include <array>

class QLabel;

namespace marapa::plataforma {
class Temporizador;
}

namespace marapa::quiz {

/// The arena frame "frm_Arena" of a quiz room: the prize, the heat, and the five best of the
/// arena. It shows for 15 seconds whenever the server announces a heat; a click closes it.
class QuadroArena : public QFrame
{
    Q_OBJECT

public:
    static constexpr int kPosicoes = 5;

    explicit QuadroArena(QWidget *parent = nullptr);

    /// "qa": heat `rodada` of `rodadas`, worth `premio`.
    void anunciar(const QString &rodada, const QString &rodadas, const QString &premio);
    /// "qap": row `posicao` (1 to 5; anything else is ignored).
    void posicionar(const QString &posicao, const QString &apelido, const QString &pontos);
    /// The arena has ended: the next close clears the rows.
    void encerrar() { Tag = QStringLiteral("f"); }
    /// One more arena point for the first row with this nickname.
    void somarPonto(const QString &apelido);
    /// Hides the frame (the timer, a click).
    void fechar();

    QLabel *lbl_Premiacao() const { return m_premiacao; }
    QLabel *lbl_Rodada() const { return m_rodada; }
    QLabel *l_PJogador(int i) const { return m_jogador.at(static_cast<size_t>(i)); }
    QLabel *l_PPontos(int i) const { return m_pontos.at(static_cast<size_t>(i)); }
    QLabel *l_PPosicao(int i) const { return m_posicao.at(static_cast<size_t>(i)); }
    plataforma::Temporizador *tmr_Fechar_QArena() const { return m_tmrFechar; }

    /// "f" once the server ended the arena.
    QString Tag;

protected:
    void mouseReleaseEvent(QMouseEvent *evento) override;

private:
    QLabel *rotulo(const QString &texto, const QColor &cor, const QRect &onde,
                   Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignVCenter);
    QWidget *faixa(const QColor &cor, const QRect &onde);

    QLabel *m_premiacao = nullptr;
    QLabel *m_rodada = nullptr;
    std::array<QLabel *, kPosicoes> m_posicao{};
    std::array<QLabel *, kPosicoes> m_jogador{};
    std::array<QLabel *, kPosicoes> m_pontos{};
    plataforma::Temporizador *m_tmrFechar = nullptr;
};

} // namespace marapa::quiz
