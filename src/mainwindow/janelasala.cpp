/*
 * Room window that sends room lines through the client, shows its own text only when no server
 * echo is awaited, and keeps showing, hiding and restoring on its QMdiSubWindow frame when it has
 * one. A filter on the frame remembers whether the room was maximized before it was minimized,
 * which Retornar uses. Closing never destroys the window: it asks to leave and hides it.
 */
#include "mainwindow/janelasala.h"

#include "core/cliente.h"
#include "core/protocolo/numeros.h"

#include <QCloseEvent>
#include <QMdiSubWindow>

namespace marapa::janelas {

JanelaSala::JanelaSala(core::Cliente &cliente, QWidget *parent)
    : QWidget(parent), m_cliente(cliente)
{
}

void JanelaSala::CH_Msg(const QString &origem, const QString &mensagem, const QColor &cor)
{
    CH_Msg(origem, mensagem);
    colorirMensagem(nMensagens(), cor);
}

// The picture is ignored.
void JanelaSala::Msg(const QString &titulo, const QString &texto, const QPixmap &)
{
    CH_Msg(titulo, texto);
}

void JanelaSala::enviarAoCanal(const QString &texto)
{
    m_cliente.EnviarLinha(QStringLiteral("M") + protocolo::Str(m_canal) + QStringLiteral(" :") +
                          texto);
    // The player's own line is written locally only when no server reply is expected.
    if (!m_cliente.jogador.EsperarResposta)
        CH_Msg(m_cliente.jogador.Apelido, texto);
}

QMdiSubWindow *JanelaSala::moldura() const
{
    return qobject_cast<QMdiSubWindow *>(parentWidget());
}

void JanelaSala::Retornar()
{
    QWidget *janela = moldura() ? static_cast<QWidget *>(moldura()) : this;
    // A room minimized while maximized comes back maximized.
    if (janela->isMinimized() && m_maximizadaAntes)
        janela->showMaximized();
    else if (janela->isMinimized())
        janela->showNormal();
    else
        janela->show();
    janela->raise();
    janela->activateWindow();
}

bool JanelaSala::event(QEvent *evento)
{
    // Each new parent that is a subwindow frame gets watched, so its state changes reach
    // eventFilter.
    if (evento->type() == QEvent::ParentChange && moldura())
        moldura()->installEventFilter(this);
    return QWidget::event(evento);
}

bool JanelaSala::eventFilter(QObject *objeto, QEvent *evento)
{
    // Minimized states are skipped, so the flag keeps the state from before minimizing.
    if (evento->type() == QEvent::WindowStateChange && objeto == moldura() &&
        !moldura()->isMinimized())
        m_maximizadaAntes = moldura()->isMaximized();
    return QWidget::eventFilter(objeto, evento);
}

void JanelaSala::closeEvent(QCloseEvent *evento)
{
    // The window stays until the server confirms the leave.
    evento->ignore();
    // The leave request is sent only for an actual room over an open connection.
    if (m_canal != 0 && m_cliente.conexao.conectado())
        m_cliente.EnviarLinha(QStringLiteral("s ") + QString::number(m_canal));
    if (QMdiSubWindow *m = moldura())
        m->hide();
    else
        hide();
}

} // namespace marapa::janelas
