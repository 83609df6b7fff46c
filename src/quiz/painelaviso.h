#pragma once

#include <QPixmap>
#include <QWidget>

class QLabel;

namespace marapa::plataforma {
class Temporizador;
}

namespace marapa::quiz {

/// The notification panel "stat" of a quiz room: slides in from the bottom of its window,
/// stays seven seconds and slides out; a click or Escape dismisses it.
class PainelAviso : public QWidget
{
    Q_OBJECT

public:
    explicit PainelAviso(QWidget *parent);

    /// Shows a notice; while one is held, only the texts change.
    void Msg(const QString &titulo, const QString &texto, const QPixmap &foto,
             const QPixmap &logoPadrao);
    /// Escape: true when the panel was sliding in or held and is now hidden.
    bool dispensarAgora();
    /// Starts sliding out from the fully shown position.
    void dispensar();
    /// The vertical place the panel takes in a window of this inner height.
    int topoPara(int alturaInterna) const;

    bool segurando() const;
    QLabel *l_titulo() const { return m_titulo; }
    QLabel *l_desc() const { return m_desc; }
    plataforma::Temporizador *tmr_Msg1() const { return m_tmrMsg1; }
    plataforma::Temporizador *tmr_Msg2() const { return m_tmrMsg2; }
    plataforma::Temporizador *tmr_Msg3() const { return m_tmrMsg3; }

protected:
    void mouseReleaseEvent(QMouseEvent *evento) override;
    void resizeEvent(QResizeEvent *evento) override;

private:
    void entrar();
    void sair();
    int alturaDaJanela() const;

    QLabel *m_logo = nullptr;
    QLabel *m_titulo = nullptr;
    QLabel *m_desc = nullptr;
    plataforma::Temporizador *m_tmrMsg1 = nullptr;
    plataforma::Temporizador *m_tmrMsg2 = nullptr;
    plataforma::Temporizador *m_tmrMsg3 = nullptr;
    int m_entrada = 0;
    int m_saida = 0;
};

} // namespace marapa::quiz
