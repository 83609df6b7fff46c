#pragma once

#include <QWidget>

class QLabel;

namespace marapa::janelas {

class Imagem;
class Legenda;

/// One entry of the room list: the background `ch_fundo` (143 × 42) with the room's icon
/// `ch_pic`, its name `ch_nome` and its players text `ch_pessoas` on it. The entry only shows;
/// the room list handles the pointer over it and keeps what the entry holds.
class EntradaCanal : public QWidget
{
    Q_OBJECT

public:
    /// The narrowest entry; a longer name widens every entry up to kLarguraMaxima.
    static constexpr int kLargura = 143;
    static constexpr int kLarguraMaxima = 320;
    static constexpr int kAltura = 42;
    /// Offsets from the background's top left (the room list's layout when scrolling).
    static constexpr QPoint kIcone{2, 4};
    static constexpr QPoint kNome{42, 12};
    static constexpr QPoint kPessoas{44, 24};

    explicit EntradaCanal(QWidget *parent = nullptr);

    Imagem *icone() const { return m_icone; }
    Legenda *nome() const { return m_nome; }
    QLabel *pessoas() const { return m_pessoas; }

    void setNome(const QString &nome);
    void setPessoas(const QString &texto);
    /// The width that shows the whole name.
    int larguraNecessaria() const;
    /// All entries of the list share one width (between kLargura and kLarguraMaxima).
    void setLargura(int largura);

    void setDestaque(bool destaque);
    bool destaque() const { return m_destaque; }

Q_SIGNALS:
    /// Asked by assistive technology: choose the room, or show its menu.
    void acionada();
    void menuPedido();

protected:
    void paintEvent(QPaintEvent *evento) override;
    void changeEvent(QEvent *evento) override;

private:
    void ajustarRotulos();
    void aplicarCores();
    void atualizarDescricao();

    Imagem *m_icone = nullptr;
    Legenda *m_nome = nullptr;
    QLabel *m_pessoas = nullptr;
    bool m_destaque = false;
};

} // namespace marapa::janelas
