#pragma once

#include <QDialog>

class QGridLayout;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace marapa::mensagens {

/// A list of nicknames kept in the settings, edited one at a time: "&Novo" puts "<Novo>" at
/// the top and a prompt in "&Jogador", "&Atualizar" stores the typed name (a blank becomes
/// character 160; an empty name is refused), "&Excluir" removes the selected one. Subclasses
/// say where the names are kept and what else each entry carries.
class EditorNomes : public QDialog
{
    Q_OBJECT

public:
    static const QString kNovo;

    QListWidget *lista() const { return m_lista; }
    QLineEdit *txt_Jogador() const { return m_jogador; }
    QPushButton *cmd_Novo() const { return m_novo; }
    QPushButton *cmd_Alterar() const { return m_alterar; }
    QPushButton *cmd_Excluir() const { return m_excluir; }
    QPushButton *cmd_Fechar() const { return m_fechar; }

protected:
    EditorNomes(const QString &nomeLista, QWidget *parent);
    /// Fills the list; call once the subclass is built.
    void carregar(const QStringList &nomes);
    QGridLayout *grade() const { return m_grade; }
    /// The next free row of the grade for a subclass's own fields.
    static constexpr int kLinhaExtra = 2;

    /// An entry was clicked: show what it carries.
    virtual void mostrarEntrada(const QString &nome) {}
    /// "&Novo": empty the subclass's fields.
    virtual void limparExtras() {}
    /// The entry is being edited (true) or no longer (false): the subclass's fields follow.
    virtual void habilitarExtras(bool habilitar) {}
    /// Store `novo`; `antigo` is the name it replaces (empty for a new entry).
    virtual void gravarEntrada(const QString &antigo, const QString &novo) = 0;
    virtual void apagarEntrada(const QString &nome) = 0;
    /// Whether a click on an entry enables the name box.
    virtual bool clicarHabilitaNome() const { return false; }
    void permitirAtualizar() const;

private:
    void aoClicarEntrada();
    void aoNovo();
    void aoAlterar();
    void aoExcluir();

    QListWidget *m_lista = nullptr;
    QLineEdit *m_jogador = nullptr;
    QPushButton *m_novo = nullptr;
    QPushButton *m_alterar = nullptr;
    QPushButton *m_excluir = nullptr;
    QPushButton *m_fechar = nullptr;
    QGridLayout *m_grade = nullptr;
};

} // namespace marapa::mensagens
