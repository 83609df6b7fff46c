#pragma once

#include <QHash>
#include <QMenu>
#include <functional>

namespace marapa::core {
class Cliente;
}

namespace marapa::janelas {

/// The player popup menu `mnu_Apelido`. The window that shows it first stores the nickname,
/// or the nickname, a colon and the room id, in its Tag; every item acts on the nickname.
/// Items whose window is not there yet stay disabled until a handler is given.
class MenuApelido : public QMenu
{
    Q_OBJECT

public:
    explicit MenuApelido(core::Cliente &cliente, QWidget *parent = nullptr);

    QString Tag;
    QString apelido() const { return Tag.section(QLatin1Char(':'), 0, 0); }
    /// The room id after the colon, or 0.
    int sala() const;

    QAction *item(const QString &nome) const { return m_itens.value(nome); }
    /// Gives an item its action (by the item's name, e.g. "mnu_Pvt") and enables it.
    void definirAcao(const QString &nome, std::function<void(const QString &apelido)> acao);
    /// After the operator login: the operator commands and their separator show.
    void mostrarOperador();
    /// Hands a line to the extension registered as "Operador".
    void setExtensaoOperador(std::function<void(const QString &linha)> enviar);

private:
    QAction *criar(QMenu *menu, const QString &nome, const QString &texto);
    void desconectarJogador();
    void expulsarDaSala();
    void banir();

    core::Cliente &m_cliente;
    QHash<QString, QAction *> m_itens;
    QMenu *m_operador = nullptr;
    std::function<void(const QString &)> m_extensaoOperador;
};

} // namespace marapa::janelas
