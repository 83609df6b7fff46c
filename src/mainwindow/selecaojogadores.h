#pragma once

#include <QObject>
#include <QPoint>
#include <QString>

class QTreeWidget;

namespace marapa::janelas {

/**
 * The selection bar `Seleção` of a room's players list. It follows the row under the pointer
 * and hides over the list's empty parts and when the pointer leaves; its Tag is the nickname
 * of that row. A double click on a row and the right button released over one name the
 * player, for the private message and the main window's nickname menu.
 */
class SelecaoJogadores : public QObject
{
    Q_OBJECT

public:
    /// `papelApelido`: the item data role of column 0 that holds the row's nickname.
    SelecaoJogadores(QTreeWidget *lista, int papelApelido);

    /// The nickname under the bar; empty while the bar is hidden.
    const QString &Tag() const { return m_tag; }

Q_SIGNALS:
    void menuApelido(const QString &apelido, const QPoint &global);
    void duploClique(const QString &apelido);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void seguir(const QPoint &ponto);

    QTreeWidget *m_lista;
    int m_papelApelido;
    QString m_tag;
};

} // namespace marapa::janelas
