/*
 * Drives the notice panel with three timers that take turns: tmr_Msg1 steps the slide in, tmr_Msg2
 * ends the hold and tmr_Msg3 steps the slide out. The enabled timer is the panel's only record of
 * its phase. m_entrada and m_saida count the pixels moved in the current slide. topoPara reads the
 * same phase to give the panel's place for any window height.
 */
#include "quiz/painelaviso.h"

#include "platform/temporizador.h"

#include <QLabel>
#include <QMouseEvent>

namespace marapa::quiz {

PainelAviso::PainelAviso(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("stat"));
    setAutoFillBackground(true);
    QPalette fundo = palette();
    fundo.setColor(QPalette::Window, QColor(116, 134, 197));
    setPalette(fundo);
    resize(279, 55);
    m_logo = new QLabel(this);
    m_logo->setObjectName(QStringLiteral("logo"));
    m_logo->setGeometry(0, 0, 43, 56);
    m_logo->setScaledContents(true);
    m_titulo = new QLabel(this);
    m_titulo->setObjectName(QStringLiteral("l_titulo"));
    m_titulo->setTextFormat(Qt::PlainText);
    QFont titulo(QStringLiteral("Arial"));
    titulo.setPointSize(12);
    titulo.setBold(true);
    m_titulo->setFont(titulo);
    m_titulo->move(56, 10);
    m_desc = new QLabel(this);
    m_desc->setObjectName(QStringLiteral("l_desc"));
    m_desc->setTextFormat(Qt::PlainText);
    m_desc->setWordWrap(true);
    QPalette branco = m_desc->palette();
    branco.setColor(QPalette::WindowText, Qt::white);
    m_desc->setPalette(branco);
    m_desc->move(56, 30);
    for (QLabel *l : {m_logo, m_titulo, m_desc})
        l->setAttribute(Qt::WA_TransparentForMouseEvents);

    m_tmrMsg1 = new plataforma::Temporizador(50, this);
    m_tmrMsg1->setObjectName(QStringLiteral("tmr_Msg1"));
    m_tmrMsg2 = new plataforma::Temporizador(7000, this);
    m_tmrMsg2->setObjectName(QStringLiteral("tmr_Msg2"));
    m_tmrMsg3 = new plataforma::Temporizador(50, this);
    m_tmrMsg3->setObjectName(QStringLiteral("tmr_Msg3"));
    connect(m_tmrMsg1, &plataforma::Temporizador::Timer, this, &PainelAviso::entrar);
    // Once the hold ends, the slide out starts from zero and the hold timer stops, so segurando
    // turns false.
    connect(m_tmrMsg2, &plataforma::Temporizador::Timer, this, [this] {
        m_saida = 0;
        m_tmrMsg3->setEnabled(true);
        m_tmrMsg2->setEnabled(false);
    });
    connect(m_tmrMsg3, &plataforma::Temporizador::Timer, this, &PainelAviso::sair);
    hide();
}

int PainelAviso::alturaDaJanela() const
{
    // Without a parent the panel measures against its own height.
    return parentWidget() ? parentWidget()->height() : height();
}

bool PainelAviso::segurando() const
{
    return m_tmrMsg2->isEnabled();
}

int PainelAviso::topoPara(int alturaInterna) const
{
    // The held check comes first, since the slide timers are off while holding.
    if (segurando())
        return alturaInterna - height();
    if (m_tmrMsg1->isEnabled())
        return alturaInterna - m_entrada;
    if (m_tmrMsg3->isEnabled())
        return alturaInterna - height() + m_saida;
    return alturaInterna;
}

void PainelAviso::Msg(const QString &titulo, const QString &texto, const QPixmap &foto,
                      const QPixmap &logoPadrao)
{
    // While a notice is held, a new one only replaces the texts and does not restart the slide;
    // otherwise the slide in restarts from zero and cancels any slide out in progress.
    if (!segurando()) {
        m_entrada = 0;
        m_tmrMsg1->setEnabled(true);
        m_tmrMsg3->setEnabled(false);
    }
    m_titulo->setText(titulo);
    m_titulo->adjustSize();
    m_desc->setText(texto);
    // Called directly so the description gets its geometry before the panel shows.
    resizeEvent(nullptr);
    show();
    raise();
    m_logo->setPixmap(foto.isNull() ? logoPadrao : foto);
}

void PainelAviso::entrar()
{
    // Each step moves a tenth of the height (integer division): at 55 pixels that is 5, so on step
    // 12 m_entrada reaches 60 > 55, the panel snaps fully up and the hold starts.
    m_entrada += height() / 10;
    if (m_entrada > height()) {
        m_tmrMsg2->setEnabled(true);
        m_tmrMsg1->setEnabled(false);
        move(x(), alturaDaJanela() - height());
    } else {
        move(x(), alturaDaJanela() - m_entrada);
    }
}

void PainelAviso::sair()
{
    // Same stepping downward; past the height the panel sits just below the window bottom and is
    // hidden.
    m_saida += height() / 10;
    if (m_saida > height()) {
        m_tmrMsg3->setEnabled(false);
        move(x(), alturaDaJanela());
        hide();
    } else {
        move(x(), alturaDaJanela() - height() + m_saida);
    }
}

void PainelAviso::dispensar()
{
    // Starts from the fully shown position even when cut off mid slide-in.
    m_saida = 0;
    m_tmrMsg1->setEnabled(false);
    m_tmrMsg2->setEnabled(false);
    m_tmrMsg3->setEnabled(true);
}

bool PainelAviso::dispensarAgora()
{
    // During the slide out or when already hidden there is nothing to cut short, so the caller
    // gets false.
    if (!m_tmrMsg1->isEnabled() && !m_tmrMsg2->isEnabled())
        return false;
    m_tmrMsg1->setEnabled(false);
    m_tmrMsg2->setEnabled(false);
    hide();
    return true;
}

void PainelAviso::mouseReleaseEvent(QMouseEvent *)
{
    dispensar();
}

void PainelAviso::resizeEvent(QResizeEvent *)
{
    // The description fills the width right of the logo less 8 pixels and keeps at least 20 pixels
    // of height: at 279 × 55 it gets 215 × 23.
    m_desc->setGeometry(56, 30, qMax(0, width() - 56 - 8), qMax(20, height() - 32));
}

} // namespace marapa::quiz
