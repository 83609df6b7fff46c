#pragma once

#include <QDialog>

class QListView;
class QStackedWidget;
class QStandardItem;
class QStandardItemModel;
class QStatusBar;
class QToolButton;
class QTreeView;

namespace marapa::core {
class FonteImagens;
}

namespace marapa::mensagens {

/// "Usuários Conectados": the players the server listed for a search, with name and time
/// connected, in one of four views (large icons, small icons, list, details). It cannot be
/// closed while a list is arriving.
class Lista : public QDialog
{
    Q_OBJECT

public:
    /// Rows the list holds at most, whatever the server sends.
    static constexpr int kMaximoUsuarios = 5000;

    enum Coluna
    {
        Jogador = 0,
        Nome = 1,
        Tempo = 2
    };

    explicit Lista(core::FonteImagens *imagens, QWidget *parent = nullptr);

    /// "l +": a new list starts; the view is emptied and disabled.
    void iniciar();
    /// One user line: nickname, kind ("1" or another value picks the stock picture), seconds
    /// connected and name.
    void adicionar(const QString &apelido, const QString &tipo, qint64 segundos,
                   const QString &nome);
    /// "l -": the list is complete.
    void terminar();
    /// The connection closed: a list that was arriving never will; the window can close.
    void liberar();
    bool recebendo() const { return m_recebendo; }

    /// Views 0 (large icons) … 3 (details).
    void setVisao(int visao);
    int visao() const;
    /// A click on a column header of the details view.
    void ordenarPor(int coluna);

    QStandardItemModel *modelo() const { return m_modelo; }
    QTreeView *detalhes() const { return m_detalhes; }
    QStatusBar *stat() const { return m_stat; }
    /// The nickname of the last clicked item.
    QString Tag;

Q_SIGNALS:
    void fichaPedida(const QString &apelido);
    void menuPedido(const QString &apelido, const QPoint &global);

protected:
    void closeEvent(QCloseEvent *evento) override;
    void reject() override;

private:
    void aoClicar(const QModelIndex &indice);
    QStandardItem *itemDe(const QString &apelido) const;

    core::FonteImagens *m_imagens = nullptr;
    QStandardItemModel *m_modelo = nullptr;
    QStackedWidget *m_pilha = nullptr;
    QListView *m_icones = nullptr;
    QTreeView *m_detalhes = nullptr;
    QToolButton *m_opt[4] = {};
    QStatusBar *m_stat = nullptr;
    int m_colunaOrdem = Jogador;
    Qt::SortOrder m_ordem = Qt::AscendingOrder;
    bool m_recebendo = false;
};

} // namespace marapa::mensagens
