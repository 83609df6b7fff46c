#pragma once

#include <QAccessibleWidget>
#include <QHash>

namespace marapa::janelas {

/**
 * A painted control seen by assistive technology as a table: its cells come first among its
 * children, then the control's own child widgets. A subclass says how many rows and columns
 * there are and what each cell reads; cells are read live, so they never go stale, and each
 * cell keeps one interface for as long as the control lives.
 */
class TabelaAcessivel : public QAccessibleWidget, public QAccessibleTableInterface
{
public:
    TabelaAcessivel(QWidget *controle, QAccessible::Role papel, const QString &nome);
    ~TabelaAcessivel() override;

    // What the control's table holds -----------------------------------------------------------
    int rowCount() const override = 0;
    int columnCount() const override = 0;
    virtual QString textoDaCelula(int linha, int coluna) const = 0;
    virtual QString descricaoDaCelula(int linha, int coluna) const;
    /// In the control's coordinates; empty when the cell is scrolled away.
    virtual QRect retanguloDaCelula(int linha, int coluna) const = 0;
    virtual bool celulaSelecionada(int linha, int coluna) const;
    /// The cell holding the keyboard cursor of the control (when it has the focus).
    virtual bool celulaComCursor(int linha, int coluna) const;
    virtual QString nomeDaColuna(int coluna) const;

    QWidget *controle() const { return widget(); }
    /// The one interface of a cell; null outside the table.
    QAccessibleInterface *celula(int linha, int coluna) const;

    // QAccessibleInterface ------------------------------------------------------------------
    void *interface_cast(QAccessible::InterfaceType tipo) override;
    QString text(QAccessible::Text tipo) const override;
    /// Focused only when the control itself has the keyboard, not through a focus proxy.
    QAccessible::State state() const override;
    int childCount() const override;
    QAccessibleInterface *child(int indice) const override;
    int indexOfChild(const QAccessibleInterface *filho) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *focusChild() const override;

    // QAccessibleTableInterface -------------------------------------------------------------
    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    QAccessibleInterface *cellAt(int linha, int coluna) const override;
    QString columnDescription(int coluna) const override { return nomeDaColuna(coluna); }
    QString rowDescription(int) const override { return {}; }
    int selectedCellCount() const override { return selectedCells().size(); }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    QList<QAccessibleInterface *> selectedCells() const override;
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent *) override {}

private:
    QString m_nome;
    mutable QHash<QPair<int, int>, QAccessible::Id> m_celulas;
};

} // namespace marapa::janelas
