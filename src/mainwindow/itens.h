#pragma once

#include <QColor>
#include <QPixmap>
#include <QPointer>
#include <QVector>
#include <QWidget>

class QTimer;

namespace marapa::janelas {

class Imagem;
class Legenda;

/// The status strip "Ítens" along the bottom of the main window (24 pixels high): entry 0 is
/// the player's own (`s_img(0)`, `s_lbl(0)`, `Tag` "info"), entries 1 … `nAbertas` the rooms
/// the player is in, each a 16 × 16 picture and a label. At the right edge sit the unread
/// message icon `img_msg` and, left of it, the transfer progress bar.
class Itens : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kAltura = 24;
    /// Width of every entry's label (entry 0's, copied by the others).
    static constexpr int kLarguraLegenda = 112;

    explicit Itens(QWidget *parent = nullptr);
    ~Itens() override;

    /// The text of the player's entry ("Usuário", "Conectado", "Desconectado", the nickname).
    void setUsuario(const QString &texto);
    QString usuario() const;

    /// Adds the entry of an open room after the last one.
    void Abrir_Canal(const QPixmap &img, const QString &nome, int canal, const QString &estilo);
    /// Removes the entry of that room; the entries to its right move one place left.
    void removerCanal(int canal);
    void removerTodos();
    /// Room entries stay but cannot be used while the connection is closed.
    void setSalasAtivas(bool ativas);

    int nAbertas() const { return static_cast<int>(m_entradas.size()) - 1; }
    /// Room id of entry k (1 … nAbertas); 0 otherwise.
    int canalDaEntrada(int k) const;
    /// Label `Tag`: the room type of entry k, "info" for entry 0.
    QString estiloDaEntrada(int k) const;
    QString legendaDaEntrada(int k) const;
    QPixmap imagemDaEntrada(int k) const;
    QColor corDaEntrada(int k) const;
    /// The entry of a room id; 0 when the room has none.
    int entradaDoCanal(int canal) const;
    /// Picture and label of entry k in this widget's coordinates; empty when out of range.
    QRect retanguloImagem(int k) const;
    QRect retanguloLegenda(int k) const;

    /// Text colour of a room's label (activity of the room). Room id 0 is ignored; an id without
    /// an entry changes nothing. Black stands for the normal text colour.
    void Colorir(int canal, const QColor &cor);

    /// Index of the label last shown in bold.
    int entradaNegrito() const { return m_negrito; }
    bool negrito(int k) const;
    /// The pointer went over the main window's own area: the bold label becomes normal when its
    /// colour is the normal (black) one.
    void normalizarNegrito();

    /// Shows the blinking envelope while unread messages exist, and hides it when none are left.
    void setMensagensNaoLidas(bool existem);
    bool mensagensNaoLidas() const;
    /// The blink state of the envelope (`img_msg`'s `Tag`: 1 or -1).
    int tagMensagem() const { return m_tagMsg; }

    /// Takes the transfer progress bar into the strip, at its right (keeps it hidden or shown).
    void setPorcentagem(QWidget *barra);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    /// Entry k was clicked (0: the player's own entry).
    void entradaClicada(int k);
    void mensagemClicada();

protected:
    bool event(QEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void paintEvent(QPaintEvent *evento) override;
    void resizeEvent(QResizeEvent *evento) override;
    void mouseMoveEvent(QMouseEvent *evento) override;
    void mousePressEvent(QMouseEvent *evento) override;
    void mouseReleaseEvent(QMouseEvent *evento) override;
    void leaveEvent(QEvent *evento) override;

private:
    struct Entrada
    {
        Imagem *img = nullptr;
        Legenda *lbl = nullptr;
        int canal = 0;
        QString estilo;
        /// Invalid: the normal text colour.
        QColor cor;
    };

    Entrada criarEntrada(int k);
    void copiarEntrada(int de, int para);
    void pintarLegenda(int k);
    void colocar(int k);
    void definirNegrito(int k, bool negrito);
    void mudarNegrito(int k);
    void piscar();
    void colocarCantoDireito();
    int entradaEm(const QPoint &ponto) const;

    QVector<Entrada> m_entradas;
    int m_negrito = 0;
    int m_pressionada = -1;
    Imagem *m_imgMsg = nullptr;
    QTimer *m_tmrMsg = nullptr;
    int m_tagMsg = 1;
    QPointer<QWidget> m_porcentagem;
};

} // namespace marapa::janelas
