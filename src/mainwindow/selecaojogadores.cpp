/*
 * Filters the players tree's viewport events, so that the current item follows the pointer and
 * m_tag holds that row's nickname, or is empty when the pointer is off every row. A right-button
 * release or a double click on a named row emits a signal and consumes the event; the tree still
 * receives every other event.
 */
#include "mainwindow/selecaojogadores.h"

#include <QMouseEvent>
#include <QTreeWidget>

namespace marapa::janelas {

SelecaoJogadores::SelecaoJogadores(QTreeWidget *lista, int papelApelido)
    : QObject(lista), m_lista(lista), m_papelApelido(papelApelido)
{
    m_lista->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lista->setMouseTracking(true);
    m_lista->viewport()->setMouseTracking(true);
    // The filter sits on the viewport, which receives the tree's mouse input, so the positions are
    // in viewport coordinates, as itemAt expects.
    m_lista->viewport()->installEventFilter(this);
}

void SelecaoJogadores::seguir(const QPoint &ponto)
{
    QTreeWidgetItem *item = m_lista->itemAt(ponto);
    m_tag = item ? item->data(0, m_papelApelido).toString() : QString();
    if (item) {
        m_lista->setCurrentItem(item);
    } else {
        m_lista->clearSelection();
        m_lista->setCurrentItem(nullptr);
    }
}

bool SelecaoJogadores::eventFilter(QObject *objeto, QEvent *evento)
{
    switch (evento->type()) {
    case QEvent::MouseMove:
        seguir(static_cast<QMouseEvent *>(evento)->position().toPoint());
        break;
    case QEvent::Leave:
        // (-1, -1) lies outside every row, so the selection and the Tag are cleared.
        seguir(QPoint(-1, -1));
        break;
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(evento);
        seguir(mouse->position().toPoint());
        if (mouse->button() == Qt::RightButton && !m_tag.isEmpty()) {
            Q_EMIT menuApelido(m_tag, mouse->globalPosition().toPoint());
            return true;
        }
        break;
    }
    case QEvent::MouseButtonDblClick: {
        seguir(static_cast<QMouseEvent *>(evento)->position().toPoint());
        if (!m_tag.isEmpty()) {
            Q_EMIT duploClique(m_tag);
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(objeto, evento);
}

} // namespace marapa::janelas
