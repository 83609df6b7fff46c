/*
 * Presents a painted control to assistive technology as a table, asking the subclass's virtual
 * functions for counts, text, rectangles, selection and cursor every time a query arrives. Cells
 * are CelulaAcessivel objects that celula creates on first request, registers with QAccessible and
 * caches by (row, column), so each position keeps one interface until the table's destructor
 * deletes them through QAccessible. Child indices list the cells first in row-major order, then
 * the widget's own children shifted by rows × columns. A cell stores only its table and
 * coordinates, so whatever it reports reflects the control as it is at that moment.
 */
#include "mainwindow/tabelaacessivel.h"

#include <QApplication>
#include <QWidget>

namespace marapa::janelas {

namespace {

/// One cell of a TabelaAcessivel, read from it whenever it is asked.
class CelulaAcessivel : public QAccessibleInterface, public QAccessibleTableCellInterface
{
public:
    // Stores no content, only the table and its position; every answer below is taken from the
    // table at call time.
    CelulaAcessivel(const TabelaAcessivel *tabela, int linha, int coluna)
        : m_tabela(tabela), m_linha(linha), m_coluna(coluna)
    {
    }

    bool isValid() const override
    {
        // A cached cell outlives a shrinking table, so validity is checked against the current
        // counts: cell (5, 0) of a table that now has 3 rows reports invalid and reads empty.
        return m_tabela->isValid() && m_linha < m_tabela->rowCount() &&
               m_coluna < m_tabela->columnCount();
    }
    // No QObject stands behind a cell; it exists only as an accessibility interface.
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_tabela->window(); }
    QAccessibleInterface *parent() const override
    {
        // parent() is const, so the const table pointer is cast back to the non-const interface
        // type the API returns.
        return const_cast<TabelaAcessivel *>(m_tabela);
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text tipo) const override
    {
        if (!isValid())
            return {};
        if (tipo == QAccessible::Name)
            return m_tabela->textoDaCelula(m_linha, m_coluna);
        if (tipo == QAccessible::Description)
            return m_tabela->descricaoDaCelula(m_linha, m_coluna);
        return {};
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override
    {
        // Invalid cells and cells scrolled out of view both give an empty rectangle, which is
        // returned as is rather than mapped.
        const QRect r = isValid() ? m_tabela->retanguloDaCelula(m_linha, m_coluna) : QRect();
        if (r.isEmpty())
            return {};
        const QWidget *controle = m_tabela->controle();
        // The table works in control coordinates while assistive technology expects screen ones,
        // so only the corner is mapped and the size is kept.
        return QRect(controle->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override
    {
        QAccessible::State estado;
        if (!isValid()) {
            estado.invalid = true;
            return estado;
        }
        estado.selectable = true;
        estado.selected = isSelected();
        estado.focusable = m_tabela->controle()->focusPolicy() != Qt::NoFocus;
        // Both conditions are needed, so a cursor left in a control that has lost the keyboard is
        // not announced as focus.
        estado.focused =
            m_tabela->controle()->hasFocus() && m_tabela->celulaComCursor(m_linha, m_coluna);
        estado.readOnly = true;
        // Matches rect(): a cell scrolled away has an empty rectangle and is flagged invisible.
        if (m_tabela->retanguloDaCelula(m_linha, m_coluna).isEmpty())
            estado.invisible = true;
        return estado;
    }
    void *interface_cast(QAccessible::InterfaceType tipo) override
    {
        // Only the table-cell interface is offered; every other type gets null.
        if (tipo == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface *>(this);
        return nullptr;
    }

    bool isSelected() const override { return m_tabela->celulaSelecionada(m_linha, m_coluna); }
    // No header cells are exposed; column names reach clients through the table's
    // columnDescription.
    QList<QAccessibleInterface *> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface *> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return m_coluna; }
    int rowIndex() const override { return m_linha; }
    // Each cell spans exactly one row and one column; merged cells are not modelled.
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface *table() const override { return parent(); }

private:
    const TabelaAcessivel *m_tabela;
    int m_linha;
    int m_coluna;
};

} // namespace

// The name given here is only a fallback for text(); the role and widget go to the base.
TabelaAcessivel::TabelaAcessivel(QWidget *controle, QAccessible::Role papel, const QString &nome)
    : QAccessibleWidget(controle, papel), m_nome(nome)
{
}

TabelaAcessivel::~TabelaAcessivel()
{
    // The cells were handed to QAccessible when registered, so they are deleted through it by Id
    // rather than directly.
    for (const QAccessible::Id id : std::as_const(m_celulas))
        QAccessible::deleteAccessibleInterface(id);
}

// Defaults for the optional queries: no description, nothing selected, no cursor cell and unnamed
// columns, until a subclass overrides them.
QString TabelaAcessivel::descricaoDaCelula(int, int) const
{
    return {};
}

bool TabelaAcessivel::celulaSelecionada(int, int) const
{
    return false;
}

bool TabelaAcessivel::celulaComCursor(int, int) const
{
    return false;
}

QString TabelaAcessivel::nomeDaColuna(int) const
{
    return {};
}

QAccessibleInterface *TabelaAcessivel::celula(int linha, int coluna) const
{
    // Out-of-range positions return null and create nothing, so the cache only holds positions
    // that existed when first asked for.
    if (linha < 0 || coluna < 0 || linha >= rowCount() || coluna >= columnCount())
        return nullptr;
    const QPair<int, int> chave(linha, coluna);
    const auto conhecida = m_celulas.constFind(chave);
    if (conhecida != m_celulas.constEnd())
        return QAccessible::accessibleInterface(*conhecida);
    auto *nova = new CelulaAcessivel(this, linha, coluna);
    // m_celulas is mutable because this lazy creation happens inside const queries.
    m_celulas.insert(chave, QAccessible::registerAccessibleInterface(nova));
    return nova;
}

void *TabelaAcessivel::interface_cast(QAccessible::InterfaceType tipo)
{
    // Only the table interface is answered here; the others are left to the widget base.
    if (tipo == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface *>(this);
    return QAccessibleWidget::interface_cast(tipo);
}

QString TabelaAcessivel::text(QAccessible::Text tipo) const
{
    // A name set on the widget itself wins; the constructor's name is used only when that is
    // empty.
    if (tipo == QAccessible::Name && widget()->accessibleName().isEmpty())
        return m_nome;
    return QAccessibleWidget::text(tipo);
}

QAccessible::State TabelaAcessivel::state() const
{
    QAccessible::State estado = QAccessibleWidget::state();
    // Compared with the application's focus widget directly, so focus held by a focus proxy does
    // not count as the control's.
    estado.focused = QApplication::focusWidget() == widget();
    return estado;
}

int TabelaAcessivel::childCount() const
{
    // For example 3 rows × 4 columns and 2 child widgets give 14 children.
    return rowCount() * columnCount() + QAccessibleWidget::childCount();
}

QAccessibleInterface *TabelaAcessivel::child(int indice) const
{
    const int colunas = columnCount();
    const int celulas = rowCount() * colunas;
    // Checked first because the cell range below starts at 0.
    if (indice < 0)
        return nullptr;
    if (indice < celulas)
        return celula(indice / colunas, indice % colunas);
    return QAccessibleWidget::child(indice - celulas);
}

int TabelaAcessivel::indexOfChild(const QAccessibleInterface *filho) const
{
    if (!filho)
        return -1;
    // Only cells of this very table use the cell formula, the inverse of child(): cell (1, 2) with
    // 4 columns gives 6.
    if (filho->role() == QAccessible::Cell && filho->parent() == this) {
        const auto *c = const_cast<QAccessibleInterface *>(filho)->tableCellInterface();
        return c ? c->rowIndex() * columnCount() + c->columnIndex() : -1;
    }
    const int proprio = QAccessibleWidget::indexOfChild(filho);
    // Widget children are shifted past the cells: base index 0 becomes 12 in a 3 × 4 table.
    return proprio < 0 ? -1 : rowCount() * columnCount() + proprio;
}

QAccessibleInterface *TabelaAcessivel::childAt(int x, int y) const
{
    // Query points are global while cell rectangles are in control coordinates.
    const QPoint ponto = widget()->mapFromGlobal(QPoint(x, y));
    // Cells are searched before child widgets, in row-major order; a scrolled-away cell has an
    // empty rectangle and never matches.
    for (int l = 0; l < rowCount(); ++l)
        for (int c = 0; c < columnCount(); ++c)
            if (retanguloDaCelula(l, c).contains(ponto))
                return celula(l, c);
    return QAccessibleWidget::childAt(x, y);
}

QAccessibleInterface *TabelaAcessivel::focusChild() const
{
    // The cursor cell is reported only while the control itself has focus; otherwise the widget
    // base decides.
    if (widget()->hasFocus())
        for (int l = 0; l < rowCount(); ++l)
            for (int c = 0; c < columnCount(); ++c)
                if (celulaComCursor(l, c))
                    return celula(l, c);
    return QAccessibleWidget::focusChild();
}

QAccessibleInterface *TabelaAcessivel::cellAt(int linha, int coluna) const
{
    return celula(linha, coluna);
}

QList<QAccessibleInterface *> TabelaAcessivel::selectedCells() const
{
    QList<QAccessibleInterface *> selecionadas;
    // Every cell is asked in turn, and selectedCellCount calls this too, so both cost rows ×
    // columns calls.
    for (int l = 0; l < rowCount(); ++l)
        for (int c = 0; c < columnCount(); ++c)
            if (celulaSelecionada(l, c))
                selecionadas << celula(l, c);
    return selecionadas;
}

} // namespace marapa::janelas
