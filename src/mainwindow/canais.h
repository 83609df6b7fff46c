#pragma once

#include <QHash>
#include <QPixmap>
#include <QPointer>
#include <QVector>
#include <QWidget>

class QLabel;
class QScrollBar;
class QToolButton;

namespace marapa::core {
class FonteImagens;
}

namespace marapa::janelas {

class EntradaCanal;

/// The room list "Salas": one entry per room the server listed, each with its icon, its name
/// and its number of players. Positions count from 1. The first three rooms keep the order
/// they arrived in (with the "QuiZ" picture, unless they are chat rooms), chat rooms go to the
/// top, the others are sorted by name below them, room 35 sits just below the first three with
/// the "QuiZ" picture and is never passed, and the hidden placeholders (type "-1") sort last
/// and are neither shown nor scrolled to. Entries are as wide as the longest name needs.
class Canais : public QWidget
{
    Q_OBJECT

public:
    /// Room id that is kept at the first sorted position.
    static constexpr int kSalaFixa = 35;
    /// Position where sorting starts (the first three keep their arrival order).
    static constexpr int kInicioOrdenado = 4;
    /// Distance between the tops of two entries' icons (32 + 8).
    static constexpr int kPasso = 40;
    /// Top of the first entry's background, below the title.
    static constexpr int kTopo = 16;
    /// Rooms the list holds at most.
    static constexpr int kMaximoSalas = 2000;

    explicit Canais(QWidget *parent = nullptr);
    ~Canais() override;

    /// Adds the entry of room `canal` (type `estilo` as text; icon file `arq_img`, or empty for
    /// the stock icon of the type) and puts it in its place.
    void Criar_Canal(const QString &nome, int canal, const QString &estilo, const QString &arq_img);

    int nSalas() const { return static_cast<int>(m_salas.size()); }
    /// Room id at a list position; 0 when out of range.
    int canalNaPosicao(int posicao) const;
    /// List position of a room id; 0 when unknown.
    int posicaoDoCanal(int canal) const;
    QString nomeDoCanal(int canal) const;
    /// The entry's caption (the character of code 255 for a placeholder).
    QString nomeNaPosicao(int posicao) const;
    QString estiloNaPosicao(int posicao) const;
    QString jogadoresNaPosicao(int posicao) const;
    bool visivelNaPosicao(int posicao) const;
    /// The picture the room's icon shows now (its own picture or the stand-in of its type).
    QPixmap imagemDoCanal(int canal) const;
    /// The tool tip of an entry: the room's whole name and its players (rich text).
    QString dicaNaPosicao(int posicao) const;
    /// The entry's background in this widget's coordinates; empty when out of range or hidden.
    QRect retanguloNaPosicao(int posicao) const;

    /// The players text of a room's entry: "Jogadores:" and the count with its leading blank.
    void definirJogadores(int canal, int contagem);

    /// Unloads every entry (on disconnect).
    void limpar();
    /// Entries are highlighted only while connected.
    void setConectado(bool conectado);
    bool conectado() const { return m_conectado; }
    void removerDestaque();
    /// The highlighted position, or -1.
    int destaque() const { return m_destaque; }
    /// Not owned; used for the entries' icons from now on (and those waiting for theirs).
    void setFonteImagens(core::FonteImagens *fonte);

    /// The picture of the design-time entry, used for chat rooms elsewhere.
    static QPixmap imagemModelo(int lado = 32);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    /// The player chose the entry at `posicao` (left click, Enter, or assistive technology).
    void escolhido(int posicao);
    /// The popup menu of the entry at `posicao` is wanted at `global`.
    void menuPedido(int posicao, const QPoint &global);
    /// The close button "X".
    void ocultar();

protected:
    bool event(QEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void paintEvent(QPaintEvent *evento) override;
    void resizeEvent(QResizeEvent *evento) override;
    void mouseMoveEvent(QMouseEvent *evento) override;
    void mouseReleaseEvent(QMouseEvent *evento) override;
    void leaveEvent(QEvent *evento) override;
    void wheelEvent(QWheelEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;
    void focusInEvent(QFocusEvent *evento) override;

private:
    struct Sala
    {
        QString nome;
        QString estilo;
        QString pessoas;
        int canal = 0;
        /// The server image shown as the icon, unless `quiz` is set.
        QString imagem;
        bool quiz = false;
    };

    static bool oculta(const Sala &sala);
    /// First position of the sorted range the new room goes to, or 0 to stay last.
    int lugarDaNova(const Sala &nova) const;
    void mostrar(int posicao);
    EntradaCanal *entrada(int posicao) const;
    /// Positions of the entries that are shown, in order.
    QVector<int> visiveis() const;
    void dispor();
    void ajustarBarra();
    /// Widens the entries (and the panel) so that the longest name shows whole.
    void ajustarLargura();
    int posicaoEm(const QPoint &ponto) const;
    void destacar(int posicao);
    void moverDestaque(int passo);
    void garantirVisivel(int posicao);
    void pedirMenu(int posicao);

    QVector<Sala> m_salas;
    QVector<EntradaCanal *> m_entradas;
    QHash<int, int> m_posicoes;
    core::FonteImagens *m_fonte = nullptr;
    bool m_conectado = false;
    int m_larguraEntradas = 0;
    int m_destaque = -1;
    int m_restoRoda = 0;
    QLabel *m_titulo = nullptr;
    QToolButton *m_fechar = nullptr;
    QWidget *m_area = nullptr;
    QScrollBar *m_vs = nullptr;
};

} // namespace marapa::janelas
