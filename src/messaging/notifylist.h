#pragma once

#include "messaging/listaamigos.h"

#include <QHash>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

class QPushButton;
class QScrollArea;
class QToolButton;

namespace marapa::core {
class Cliente;
}
namespace marapa::transferencias {
class Transferencias;
}

namespace marapa::mensagens {

class PainelNL;

/// The friends panel "Lista de amigos", docked at the left of the main window: the friends on
/// line, sorted by nickname, each with photo and name, and a marker while away. A click on an
/// entry asks for the player popup menu; "Editar Lista" opens the editor, "X" hides the panel.
class NotifyList : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kAlturaEntrada = 34;

    NotifyList(core::Cliente &cliente, transferencias::Transferencias *imagens,
               QWidget *parent = nullptr);

    /// A friend came on line. A nickname already shown is left as it is.
    void CriarNL(const QString &apelido);
    void ExcluirNL(const QString &apelido);
    /// Empties the panel.
    void DestruirNL();
    void marcarAusente(const QString &apelido, bool ausente);

    const ListaAmigos &lista() const { return m_lista; }
    QPixmap foto(const QString &apelido) const { return m_fotos.value(apelido); }
    /// The entry under the mouse, or -1.
    int destacada() const { return m_destacada; }
    void destacar(int posicao);
    /// The entry at a point of the entries' area, or -1.
    int entradaEm(const QPoint &ponto) const;
    QWidget *pic_nl() const;
    QPushButton *cmd_Editar() const { return m_editar; }
    QToolButton *cmd_FecharNL() const { return m_fechar; }

Q_SIGNALS:
    /// A mouse button was released over a friend's entry.
    void menuPedido(const QString &apelido, const QPoint &global);
    void editarPedido();
    void ocultarPedido();

private:
    friend class PainelNL;
    void aoFotoChegar(const QString &apelido, const QString &caminho);
    void atualizar();

    core::Cliente &m_cliente;
    QPointer<transferencias::Transferencias> m_imagens;
    ListaAmigos m_lista;
    QHash<QString, QPixmap> m_fotos;
    int m_destacada = -1;
    PainelNL *m_painel = nullptr;
    QScrollArea *m_rolagem = nullptr;
    QPushButton *m_editar = nullptr;
    QToolButton *m_fechar = nullptr;
};

} // namespace marapa::mensagens
