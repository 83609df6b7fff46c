/*
 * Installs one Qt accessibility factory that gives the custom-painted controls a role:
 * EntradaCanal becomes a list item, Imagem a graphic, Canais a list, Anunciador a notification and
 * Itens a status bar. EntradaAcessivel adds selection state and press/menu actions to list items
 * and turns those actions into EntradaCanal signals, so a screen reader can choose rooms as a
 * click does.
 */
#include "mainwindow/acessibilidade.h"

#include "mainwindow/anunciador.h"
#include "mainwindow/canais.h"
#include "mainwindow/entradacanal.h"
#include "mainwindow/imagem.h"
#include "mainwindow/itens.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace marapa::janelas {

namespace {

/// A room-list entry: its name and players text, selected while highlighted.
class EntradaAcessivel : public QAccessibleWidget
{
public:
    explicit EntradaAcessivel(EntradaCanal *entrada)
        : QAccessibleWidget(entrada, QAccessible::ListItem)
    {
    }

    QAccessible::State state() const override
    {
        // The base state keeps focus and visibility flags; the entry is marked selectable, and it
        // counts as selected while it is highlighted.
        QAccessible::State estado = QAccessibleWidget::state();
        estado.selectable = true;
        estado.selected = entrada()->destaque();
        return estado;
    }

    QStringList actionNames() const override
    {
        return QAccessibleWidget::actionNames() << pressAction() << showMenuAction();
    }

    // "Press" emits acionada and "show menu" emits menuPedido, the same signals Canais connects
    // for mouse clicks; any other action goes to the base class.
    void doAction(const QString &acao) override
    {
        if (acao == pressAction())
            Q_EMIT entrada()->acionada();
        else if (acao == showMenuAction())
            Q_EMIT entrada()->menuPedido();
        else
            QAccessibleWidget::doAction(acao);
    }

private:
    // The static_cast holds because fabrica creates this interface only for objects that
    // qobject_cast confirmed are EntradaCanal.
    EntradaCanal *entrada() const { return static_cast<EntradaCanal *>(widget()); }
};

QAccessibleInterface *fabrica(const QString &, QObject *objeto)
{
    // The class name Qt passes in is not used; the type is tested with qobject_cast. Returning
    // nullptr for other classes leaves them to Qt's own interfaces.
    if (auto *entrada = qobject_cast<EntradaCanal *>(objeto))
        return new EntradaAcessivel(entrada);
    if (auto *imagem = qobject_cast<Imagem *>(objeto))
        return new QAccessibleWidget(imagem, QAccessible::Graphic);
    if (auto *canais = qobject_cast<Canais *>(objeto))
        return new QAccessibleWidget(canais, QAccessible::List);
    if (auto *anunciador = qobject_cast<Anunciador *>(objeto))
        return new QAccessibleWidget(anunciador, QAccessible::Notification);
    if (auto *itens = qobject_cast<Itens *>(objeto))
        return new QAccessibleWidget(itens, QAccessible::StatusBar);
    return nullptr;
}

} // namespace

void instalarAcessibilidade()
{
    // A function-local static runs its initializer once, so the factory is installed on the first
    // call only, however many controls call this.
    static const bool instalada = [] {
        QAccessible::installFactory(fabrica);
        return true;
    }();
    Q_UNUSED(instalada);
}

} // namespace marapa::janelas
