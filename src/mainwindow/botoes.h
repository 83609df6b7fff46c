#pragma once

#include <QIcon>
#include <QToolBar>

namespace marapa::plataforma {
class Configuracoes;
}

namespace marapa::janelas {

/// The main toolbar. Each button has a key, a picture, a tool tip and a description; a click
/// reports the description, which says what the button does.
class Botoes : public QToolBar
{
    Q_OBJECT

public:
    explicit Botoes(QWidget *parent = nullptr);

    /// Adds a button; the description decides what a click does.
    QAction *adicionar(const QString &chave, const QIcon &imagem, const QString &dica,
                       const QString &descricao);
    QAction *botao(const QString &chave) const;
    /// Button 2: "Conectar" while disconnected, "Desconectar" while connected.
    void setFormaConectada(bool conectado);
    /// Shows the pressed state of a toggle button.
    void setPressionado(const QString &chave, bool pressionado);

    /// The layout as one text: the keys in order, hidden ones marked with "-".
    QString layout() const;
    void salvar(plataforma::Configuracoes &config) const;
    /// The dialog that chooses which buttons show.
    void personalizar();

    /// The picture of a toolbar image by its name ("Conectar", "QuiZ", ...).
    static QIcon imagem(const QString &nome);
    /// Makes our own pictures (":/icones/...") available.
    static void registrarIcones();

Q_SIGNALS:
    void acionado(const QString &descricao);
};

} // namespace marapa::janelas
