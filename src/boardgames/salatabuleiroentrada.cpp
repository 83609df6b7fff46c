// The room's keys in the chat input, and the minimized room window.
#include "boardgames/salatabuleiro.h"

#include "boardgames/tabuleiro.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

namespace marapa::boardgames {

void SalaTabuleiro::prepararEntrada()
{
    txt()->installEventFilter(this);
}

void SalaTabuleiro::rolarMesas(int paginas)
{
    // The bar counts pixels, so a last partial page is reached by stopping at the end.
    QScrollBar *vs = m_rolagemMesas->verticalScrollBar();
    vs->setValue(qBound(vs->minimum(), vs->value() + paginas * vs->pageStep(), vs->maximum()));
}

void SalaTabuleiro::minimizar()
{
    if (QMdiSubWindow *m = moldura())
        m->showMinimized();
    else
        showMinimized();
}

void SalaTabuleiro::showEvent(QShowEvent *evento)
{
    SalaLista::showEvent(evento);
    if (moldura() && m_molduraVigiada != moldura()) {
        m_molduraVigiada = moldura();
        m_molduraVigiada->installEventFilter(this);
    }
}

bool SalaTabuleiro::eventFilter(QObject *objeto, QEvent *evento)
{
    const bool teclado = evento->type() == QEvent::KeyPress || evento->type() == QEvent::KeyRelease;
    if (objeto == txt() && evento->type() == QEvent::FocusOut) {
        m_pressionadas.esquecer();
    } else if (objeto == txt() && teclado) {
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        if (evento->type() == QEvent::KeyPress) {
            m_pressionadas.pressionada(*tecla);
            if (tecla->key() == Qt::Key_PageUp || tecla->key() == Qt::Key_PageDown) {
                rolarMesas(tecla->key() == Qt::Key_PageUp ? -1 : 1);
                return true;
            }
        } else if (m_pressionadas.soltada(*tecla) && tecla->key() == Qt::Key_Escape) {
            // Only an Escape pressed here: the one that closed a dialog is let go.
            minimizar();
            return true;
        }
    } else if (objeto == m_tabuleiro &&
               (evento->type() == QEvent::Resize || evento->type() == QEvent::Move)) {
        centrarResultado();
    } else if (evento->type() == QEvent::WindowStateChange && objeto == m_molduraVigiada &&
               m_molduraVigiada->isMinimized() && canal() != 0) {
        // A joined room is not left when minimized: it hides; the room list brings it back.
        QTimer::singleShot(0, m_molduraVigiada, [m = m_molduraVigiada] {
            if (m)
                m->hide();
        });
    }
    return SalaLista::eventFilter(objeto, evento);
}

} // namespace marapa::boardgames
