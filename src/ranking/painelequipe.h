#pragma once

#include <QFrame>

class QLabel;

namespace marapa::plataforma {
class Temporizador;
}

namespace marapa::ranking {

/// A quiz room's team panel `frm_equipe`: the standing of a team that just scored in the room,
/// shown for 12 seconds.
class PainelEquipe : public QFrame
{
    Q_OBJECT

public:
    explicit PainelEquipe(QWidget *parent = nullptr);

    /// "eP": the team, its place and points in the room and in the month.
    void mostrar(const QString &equipe, const QString &posicaoSala, const QString &pontosSala,
                 const QString &posicaoMes, const QString &pontosMes);

    QLabel *eqp() const { return m_eqp; }
    QLabel *eqp_sala() const { return m_sala; }
    QLabel *eqp_mensal() const { return m_mensal; }
    plataforma::Temporizador *tmr_fechar_equipe() const { return m_fechar; }

private:
    QLabel *m_eqp = nullptr;
    QLabel *m_sala = nullptr;
    QLabel *m_mensal = nullptr;
    plataforma::Temporizador *m_fechar = nullptr;
};

} // namespace marapa::ranking
