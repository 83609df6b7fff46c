#pragma once

#include "boardgames/regras/modelotabuleiro.h"

#include <QColor>
#include <QVector>
#include <QWidget>
#include <functional>
#include <memory>

class QSvgRenderer;

namespace marapa::boardgames {

/**
 * The board control: an 8x8 or 10x10 board that draws squares, coordinate labels, pieces,
 * marks and the last move, and lets the player move by dragging or by clicking the piece
 * and then the target. It knows no rules: its host (set with setAnfitriao) answers the
 * events Clique, Movendo, Movimento and Movimentado. All state lives in a ModeloTabuleiro.
 *
 * Pictures are given with AdicionarImagem; the first one has code 1. The pictures of this
 * program are listed by pecasXadrez() and pecasDamas().
 */
class Tabuleiro : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int Tamanho READ Tamanho WRITE setTamanho)
    Q_PROPERTY(bool Invertido READ Invertido WRITE setInvertido)
    Q_PROPERTY(QColor CorClara READ CorClara WRITE setCorClara)
    Q_PROPERTY(QColor CorEscura READ CorEscura WRITE setCorEscura)
    Q_PROPERTY(QColor ASerMovido READ ASerMovido WRITE setASerMovido)
    Q_PROPERTY(QColor CorSelecionado READ CorSelecionado WRITE setCorSelecionado)
    Q_PROPERTY(QColor CorMalSelecionado READ CorMalSelecionado WRITE setCorMalSelecionado)
    Q_PROPERTY(QColor CorMovimentado READ CorMovimentado WRITE setCorMovimentado)
    Q_PROPERTY(bool Ligado READ Ligado WRITE setLigado)
    Q_PROPERTY(int vez READ vez WRITE setVez)

public:
    explicit Tabuleiro(QWidget *parent = nullptr);
    ~Tabuleiro() override;

    /// The model behind the board: rooms give it to their rule logic.
    regras::ModeloTabuleiro *modelo() { return &m_modelo; }
    void setAnfitriao(regras::EventosTabuleiro *anfitriao) { m_modelo.setAnfitriao(anfitriao); }

    int Tamanho() const { return m_modelo.Tamanho(); }
    void setTamanho(int tamanho);
    bool Invertido() const { return m_modelo.Invertido(); }
    void setInvertido(bool invertido) { m_modelo.setInvertido(invertido); }
    QColor CorClara() const { return m_corClara; }
    void setCorClara(const QColor &cor);
    QColor CorEscura() const { return m_corEscura; }
    void setCorEscura(const QColor &cor);
    QColor ASerMovido() const { return m_aSerMovido; }
    void setASerMovido(const QColor &cor) { m_aSerMovido = cor; }
    QColor CorSelecionado() const { return m_corSelecionado; }
    void setCorSelecionado(const QColor &cor) { m_corSelecionado = cor; }
    QColor CorMalSelecionado() const { return m_corMalSelecionado; }
    void setCorMalSelecionado(const QColor &cor) { m_corMalSelecionado = cor; }
    QColor CorMovimentado() const { return m_corMovimentado; }
    void setCorMovimentado(const QColor &cor);
    bool Ligado() const { return m_modelo.Ligado(); }
    void setLigado(bool ligado) { m_modelo.setLigado(ligado); }
    int vez() const { return m_modelo.vez(); }
    void setVez(int vez) { m_modelo.setVez(vez); }

    /// Appends a picture (a raster image, drawn scaled to the square).
    void AdicionarImagem(const QImage &imagem);
    /// Appends a picture from an SVG file or resource (drawn sharp at any size).
    void AdicionarImagem(const QString &svg);
    void ZerarImagens();
    static QStringList pecasXadrez(); ///< codes 1..12: light pawn..king, dark pawn..king
    static QStringList pecasDamas();  ///< codes 1..4: light man, light king, dark man, king

    void ColocarPeca(int nimg, int coluna, int linha, const QString &tag = QString())
    {
        m_modelo.ColocarPeca(nimg, coluna, linha, tag);
    }
    void ColocarNaCasa(int casa, int nimg, const QString &tag = QString())
    {
        m_modelo.ColocarNaCasa(casa, nimg, tag);
    }
    QString PecaTag(int casa) const { return m_modelo.PecaTag(casa); }
    int PecaImg(int casa) const { return m_modelo.PecaImg(casa); }
    /// The picture of the square's piece; a null image for an empty square.
    QImage PecaImagem(int casa) const;
    void AlterarTag(int pos, const QString &desc) { m_modelo.AlterarTag(pos, desc); }
    void SelecionarPeca(int casa) { m_modelo.SelecionarPeca(casa); }
    void Simular(int origem, int destino, bool realizarEvento)
    {
        m_modelo.Simular(origem, destino, realizarEvento);
    }
    void MarcarPeca(int casa, int fStyle) { m_modelo.MarcarPeca(casa, fStyle); }
    void DesmarcarPeca(int casa) { m_modelo.DesmarcarPeca(casa); }
    void Zerar() { m_modelo.Zerar(); }

    /// Where the piece on a square may go: while a piece is lifted these squares are marked.
    void setAlvosDe(std::function<QVector<int>(int casa)> alvosDe)
    {
        m_alvosDe = std::move(alvosDe);
    }
    /// The squares marked now as targets of the lifted piece.
    QVector<int> alvosMarcados() const;

    /// What each piece code is called ("peão branco", "dama preta"), in code order.
    void setNomesPecas(const QStringList &nomes) { m_nomesPecas = nomes; }
    /// The name of a piece code; empty for none.
    QString nomeDaPeca(int nimg) const;
    /// A square as it is spoken: "e4" (8x8), the display number of a dark 10x10 square
    /// ("32"), otherwise its column letter and row.
    QString nomeDaCasa(int casa) const;
    /// A square and what stands on it: "e4, peão branco", "32, vazia".
    QString casaLegivel(int casa) const;
    /// The square drawn at a screen row and column, both from 0 at the top left; -1 outside.
    int casaNaTela(int linha, int coluna) const;
    /// The square under the keyboard cursor.
    int cursor() const { return m_cursor; }
    /// Where the board's announcements go (a lift, a drop, a refusal); none when unset.
    void setAnunciar(std::function<void(const QString &)> anunciar)
    {
        m_anunciar = std::move(anunciar);
    }

    /// The square index under a point of the widget, or -1.
    int casaEm(const QPoint &ponto) const;
    /// The rectangle a square index occupies on the widget.
    QRectF retanguloDaCasa(int casa) const;
    /// The coordinate label drawn on a square (empty when none).
    QString rotulo(int casa) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int largura) const override { return largura; }
    QSize sizeHint() const override { return {400, 400}; }

protected:
    void paintEvent(QPaintEvent *evento) override;
    void mousePressEvent(QMouseEvent *evento) override;
    void mouseMoveEvent(QMouseEvent *evento) override;
    void mouseReleaseEvent(QMouseEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;
    void focusInEvent(QFocusEvent *evento) override;
    void focusOutEvent(QFocusEvent *evento) override;

private:
    struct Imagem;

    double lado() const;
    QPointF origemTabuleiro() const;
    void desenharCasa(QPainter &p, int casa);
    void desenharPeca(QPainter &p, int nimg, const QRectF &r, qreal opacidade = 1.0) const;
    void atualizarCasa(int casa);
    void atualizarAcessibilidade();
    // tabuleiroteclado.cpp: the keyboard cursor
    /// Moves the cursor by rows and columns of the screen, staying on the board.
    void moverCursor(int linhas, int colunas);
    /// Enter on the cursor's square: lifts the piece there, puts the lifted piece back, or
    /// drops it there.
    void acionarCursor();
    void levantarNoCursor();
    void soltarNoCursor();
    void anunciar(const QString &texto) const;
    /// "Pode ir para e3, e4." for the lifted piece; empty when the host gives no targets.
    QString destinosLegiveis() const;
    /// Tells assistive technology that the cursor's cell has the focus.
    void avisarFocoNoCursor();
    void desenharCursor(QPainter &p);

    regras::ModeloTabuleiro m_modelo;
    QVector<std::shared_ptr<Imagem>> m_imagens;
    QColor m_corClara{255, 255, 255};
    QColor m_corEscura{128, 128, 128};
    QColor m_aSerMovido{0, 0, 255};
    QColor m_corSelecionado{0xFF, 0xFF, 0xC0};
    QColor m_corMalSelecionado{255, 0, 0};
    QColor m_corMovimentado{255, 0, 0};
    QPointF m_ponteiro{-1, -1}; ///< the dragged piece follows it; negative when hidden
    bool m_arrastando = false;
    bool m_pressionouSelecionada = false; ///< the press fell on the piece already selected
    std::function<QVector<int>(int)> m_alvosDe;
    QStringList m_nomesPecas;
    std::function<void(const QString &)> m_anunciar;
    int m_cursor = 0;
    /// The cursor is drawn only once the keyboard moved it, while the board has the focus.
    bool m_cursorVisivel = false;
};

} // namespace marapa::boardgames
