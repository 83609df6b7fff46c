/*
 * A name-list dialog whose buttons move through a fixed set of enabled states, while virtual hooks
 * let a subclass store entries and drive its own extra fields. A click on an entry shows it,
 * "&Novo" inserts the placeholder row and locks the list, "&Atualizar" hands the old and new names
 * to gravarEntrada, and "&Excluir" hands the name to apagarEntrada. Hooks called from a base
 * constructor do not reach the subclass, so the subclass calls carregar from its own constructor,
 * after its widgets exist.
 */
#include "messaging/editornomes.h"

#include "messaging/contatos.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace marapa::mensagens {

const QString EditorNomes::kNovo = QStringLiteral("<Novo>");

EditorNomes::EditorNomes(const QString &nomeLista, QWidget *parent) : QDialog(parent)
{
    // The dialog deletes itself when closed, so no pointer to it may be used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    m_lista = new QListWidget(this);
    m_lista->setObjectName(nomeLista);
    m_jogador = new QLineEdit(this);
    m_jogador->setObjectName(QStringLiteral("txt_Jogador"));
    m_jogador->setEnabled(false);
    m_novo = new QPushButton(QStringLiteral("&Novo"), this);
    m_novo->setObjectName(QStringLiteral("cmd_Novo"));
    m_alterar = new QPushButton(QStringLiteral("&Atualizar"), this);
    m_alterar->setObjectName(QStringLiteral("cmd_Alterar"));
    m_alterar->setEnabled(false);
    m_excluir = new QPushButton(QStringLiteral("&Excluir"), this);
    m_excluir->setObjectName(QStringLiteral("cmd_Excluir"));
    m_excluir->setEnabled(false);
    m_fechar = new QPushButton(QStringLiteral("&Fechar"), this);
    m_fechar->setObjectName(QStringLiteral("cmd_Fechar"));

    auto *rotulo = new QLabel(QStringLiteral("&Jogador"), this);
    rotulo->setBuddy(m_jogador);
    m_grade = new QGridLayout(this);
    // The list fills column 0 across rows 0 to 6; subclasses place their fields from kLinhaExtra,
    // row 5 takes the stretch and the buttons sit at the bottom in row 6.
    m_grade->addWidget(m_lista, 0, 0, 7, 1);
    m_grade->addWidget(rotulo, 0, 1, 1, 3);
    m_grade->addWidget(m_jogador, 1, 1, 1, 3);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(m_novo);
    botoes->addWidget(m_alterar);
    botoes->addWidget(m_excluir);
    botoes->addWidget(m_fechar);
    m_grade->addLayout(botoes, 6, 1, 1, 3);
    m_grade->setRowStretch(5, 1);
    resize(460, 220);

    connect(m_lista, &QListWidget::itemClicked, this, &EditorNomes::aoClicarEntrada);
    connect(m_novo, &QPushButton::clicked, this, &EditorNomes::aoNovo);
    connect(m_alterar, &QPushButton::clicked, this, &EditorNomes::aoAlterar);
    connect(m_excluir, &QPushButton::clicked, this, &EditorNomes::aoExcluir);
    connect(m_fechar, &QPushButton::clicked, this, &EditorNomes::close);
    // textEdited fires only on the user's typing, not on setText, so filling the box from a click
    // leaves "&Atualizar" disabled.
    connect(m_jogador, &QLineEdit::textEdited, this, &EditorNomes::permitirAtualizar);
}

void EditorNomes::carregar(const QStringList &nomes)
{
    m_lista->addItems(nomes);
    m_lista->sortItems();
    habilitarExtras(false);
}

void EditorNomes::permitirAtualizar() const
{
    m_alterar->setEnabled(true);
}

void EditorNomes::aoClicarEntrada()
{
    QListWidgetItem *item = m_lista->currentItem();
    if (!item)
        return;
    m_excluir->setEnabled(true);
    m_novo->setEnabled(true);
    // Nothing has been edited yet for the newly clicked entry.
    m_alterar->setEnabled(false);
    if (clicarHabilitaNome())
        m_jogador->setEnabled(true);
    habilitarExtras(true);
    m_jogador->setText(item->text());
    mostrarEntrada(item->text());
}

void EditorNomes::aoNovo()
{
    const auto existentes = m_lista->findItems(kNovo, Qt::MatchExactly);
    // Reselecting the existing placeholder keeps at most one "<Novo>" row.
    if (!existentes.isEmpty()) {
        m_lista->setCurrentItem(existentes.first());
        return;
    }
    m_lista->insertItem(0, kNovo);
    m_lista->setCurrentRow(0);
    // The list stays locked on the new row until "&Atualizar" or "&Excluir" unlocks it.
    m_lista->setEnabled(false);
    m_excluir->setEnabled(false);
    m_novo->setEnabled(false);
    m_alterar->setEnabled(false);
    m_jogador->setEnabled(true);
    habilitarExtras(true);
    m_jogador->setText(QStringLiteral("<Digite o nome aqui>"));
    m_jogador->setFocus();
    // The prompt is 20 characters long, so all of it is selected and the first key typed replaces
    // it.
    m_jogador->setSelection(0, 20);
    limparExtras();
}

void EditorNomes::aoAlterar()
{
    QListWidgetItem *item = m_lista->currentItem();
    const QString nome = Contatos::semEspacos(m_jogador->text());
    // An empty name would be an empty settings key.
    if (!item || nome.isEmpty())
        return;
    m_novo->setEnabled(true);
    m_lista->setEnabled(true);
    m_excluir->setEnabled(true);
    m_alterar->setEnabled(false);
    m_jogador->setText(nome);
    // The row still holds the old name here, so it is read before setText; the placeholder maps to
    // an empty old name, which gravarEntrada takes as a new entry.
    gravarEntrada(item->text() == kNovo ? QString() : item->text(), nome);
    item->setText(nome);
}

void EditorNomes::aoExcluir()
{
    QListWidgetItem *item = m_lista->currentItem();
    if (!item)
        return;
    // The placeholder was never stored, so only real names reach apagarEntrada.
    if (item->text() != kNovo)
        apagarEntrada(item->text());
    // Deleting the item also removes it from the list widget.
    delete item;
    m_excluir->setEnabled(false);
    m_alterar->setEnabled(false);
    m_jogador->setEnabled(false);
    habilitarExtras(false);
    m_lista->setEnabled(true);
    m_novo->setEnabled(true);
}

} // namespace marapa::mensagens
