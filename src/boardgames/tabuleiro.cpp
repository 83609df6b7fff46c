/*
 * Draws an n×n board widget over the ModeloTabuleiro it owns and turns mouse input into the
 * model's pressionar, apontar and soltar calls. Square indices run row by row, with index = column
 * + row·n; row 0 is the bottom screen row and column 0 the left one, and inversion turns the board
 * half a turn. The model reports changes through aoAlterar, which repaints one square or the whole
 * widget. Painting goes square by square through desenharCasa, then adds the frame, the target
 * markers, the keyboard cursor and the dragged piece on top. Picture code k is m_imagens[k - 1].
 */
#include "boardgames/tabuleiro.h"

#include "boardgames/acessibilidadetabuleiro.h"
#include "boardgames/regras/casa.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>

// The piece pictures live in this static library; their resources must be registered.
static void iniciarRecursos()
{
    Q_INIT_RESOURCE(pecas);
}

namespace marapa::boardgames {

using regras::Casa;

struct Tabuleiro::Imagem
{
    QImage raster;
    std::shared_ptr<QSvgRenderer> svg;
};

Tabuleiro::Tabuleiro(QWidget *parent) : QWidget(parent)
{
    iniciarRecursos();
    instalarAcessibilidadeTabuleiro();
    setObjectName(QStringLiteral("Tabuleiro"));
    setMouseTracking(true);
    // Qt does not erase the background first, so paintEvent fills all of rect() itself, including
    // the margin around the board.
    setAttribute(Qt::WA_OpaquePaintEvent);
    QSizePolicy politica(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Together with heightForWidth returning the width, this keeps the widget square in layouts,
    // so the board fills it without a margin.
    politica.setHeightForWidth(true);
    setSizePolicy(politica);
    // A negative square means the whole board changed; otherwise only that square's rectangle is
    // repainted.
    m_modelo.aoAlterar = [this](int casa) {
        if (casa < 0) {
            // The widget itself stays enabled while the board takes no moves, so that the
            // keyboard stays on it through the opponent's turn.
            update();
        } else {
            atualizarCasa(casa);
        }
    };
    m_modelo.aoBipe = [] { QApplication::beep(); };
    // Reached with Tab only: a click leaves the keyboard where it was (the chat input).
    setFocusPolicy(Qt::TabFocus);
    atualizarAcessibilidade();
}

Tabuleiro::~Tabuleiro() = default;

QStringList Tabuleiro::pecasXadrez()
{
    QStringList r;
    // Lists every white picture, then every black one, each from pawn to king, so list position +
    // 1 is the picture code. For example, ":/pecas/cavalo-preto.svg" is code 9, which is 6 white
    // pictures plus 3.
    for (const char *cor : {"branco", "preto"})
        for (const char *peca : {"peao", "torre", "cavalo", "bispo", "rainha", "rei"})
            r << QStringLiteral(":/pecas/%1-%2.svg").arg(QLatin1String(peca), QLatin1String(cor));
    return r;
}

QStringList Tabuleiro::pecasDamas()
{
    return {QStringLiteral(":/pecas/pedra-claro.svg"), QStringLiteral(":/pecas/dama-claro.svg"),
            QStringLiteral(":/pecas/pedra-escuro.svg"), QStringLiteral(":/pecas/dama-escuro.svg")};
}

void Tabuleiro::setTamanho(int tamanho)
{
    m_modelo.setTamanho(tamanho);
    // Index 0 exists on a board of any size. A cursor left at 99 from a 10x10 board would lie
    // outside an 8x8 one.
    m_cursor = 0;
    // The accessible description depends on the size.
    atualizarAcessibilidade();
    update();
}

void Tabuleiro::setCorClara(const QColor &cor)
{
    m_corClara = cor;
    update();
}

void Tabuleiro::setCorEscura(const QColor &cor)
{
    m_corEscura = cor;
    update();
}

void Tabuleiro::setCorMovimentado(const QColor &cor)
{
    m_corMovimentado = cor;
    update();
}

void Tabuleiro::AdicionarImagem(const QImage &imagem)
{
    // After the append, the new picture's code equals m_imagens.size().
    auto i = std::make_shared<Imagem>();
    i->raster = imagem;
    m_imagens.append(i);
    update();
}

void Tabuleiro::AdicionarImagem(const QString &svg)
{
    auto i = std::make_shared<Imagem>();
    i->svg = std::make_shared<QSvgRenderer>(svg);
    m_imagens.append(i);
    update();
}

void Tabuleiro::ZerarImagens()
{
    m_imagens.clear();
    update();
}

QImage Tabuleiro::PecaImagem(int casa) const
{
    // Codes out of range, including 0 on an empty square, give a null image.
    const int k = PecaImg(casa);
    if (k < 1 || k > m_imagens.size())
        return {};
    const Imagem &i = *m_imagens[k - 1];
    if (!i.raster.isNull())
        return i.raster;
    // An SVG picture is rendered into a fixed 64x64 transparent image, filling all of it.
    QImage r(64, 64, QImage::Format_ARGB32_Premultiplied);
    r.fill(Qt::transparent);
    QPainter p(&r);
    i.svg->render(&p);
    return r;
}

double Tabuleiro::lado() const
{
    // The side of one square is the shorter widget side divided by n. A 500x400 widget with n = 8
    // gives 50 px.
    return qMin(width(), height()) / double(Tamanho());
}

QPointF Tabuleiro::origemTabuleiro() const
{
    const double total = lado() * Tamanho();
    // The board is centred. In the 500x400 example the board is 400 px wide, so the origin is (50,
    // 0).
    return {(width() - total) / 2, (height() - total) / 2};
}

// Maps an index to screen cells. For n = 8 without inversion, square 10 (column 2, row 1) is drawn
// at screen column 2, screen row 6. Inverted, square 0 goes to the top right.
QRectF Tabuleiro::retanguloDaCasa(int casa) const
{
    const int n = Tamanho();
    const int col = casa % n, lin = casa / n; // from 0
    const int x = Invertido() ? n - 1 - col : col;
    const int y = Invertido() ? lin : n - 1 - lin;
    const double l = lado();
    return QRectF(origemTabuleiro() + QPointF(x * l, y * l), QSizeF(l, l));
}

int Tabuleiro::casaEm(const QPoint &ponto) const
{
    const int n = Tamanho();
    // This is the inverse of retanguloDaCasa. In the 500x400 example, point (175, 330) becomes
    // (2.5, 6.6), giving x = 2, y = 6 and square 2 + 1·8 = 10.
    const QPointF p = (QPointF(ponto) - origemTabuleiro()) / lado();
    // The test runs on the real values before truncation. int() rounds toward zero, so -0.5 would
    // otherwise become column 0.
    if (p.x() < 0 || p.y() < 0 || p.x() >= n || p.y() >= n)
        return -1;
    const int x = int(p.x()), y = int(p.y());
    return Invertido() ? (n - 1 - x) + y * n : x + (n - 1 - y) * n;
}

QString Tabuleiro::rotulo(int casa) const
{
    const int n = Tamanho();
    const QRectF r = retanguloDaCasa(casa);
    const double l = lado();
    const QPointF o = origemTabuleiro();
    // Recovers the screen column and row from the rectangle, so labels sit on the screen's edges
    // and follow inversion.
    const int x = qRound((r.left() - o.x()) / l), y = qRound((r.top() - o.y()) / l);
    const Casa c = Casa::deIndice(casa, n);
    // On a 10x10 board, only dark squares on an edge get a label, their Casa::numeroDamas number.
    if (n == 10) {
        const bool borda = x == 0 || y == 0 || x == n - 1 || y == n - 1;
        return borda && c.escura() ? QString::number(c.numeroDamas()) : QString();
    }
    QString s;
    // The letter, 'A' plus coluna() minus one, goes on the top and bottom screen rows. The row
    // number goes on the leftmost and rightmost columns, so a corner square gets both, as in "A1".
    if (y == n - 1 || y == 0)
        s += QChar(QLatin1Char(char('A' + c.coluna() - 1)));
    if (x == 0 || x == n - 1)
        s += QString::number(c.linha());
    return s;
}

void Tabuleiro::atualizarCasa(int casa)
{
    // Out-of-range indices, including -1, repaint nothing. The 2-pixel margin also repaints
    // antialiased edges that spill past the square.
    if (casa >= 0 && casa < Tamanho() * Tamanho())
        update(retanguloDaCasa(casa).toAlignedRect().adjusted(-2, -2, 2, 2));
}

void Tabuleiro::atualizarAcessibilidade()
{
    const int n = Tamanho();
    setAccessibleName(QStringLiteral("Tabuleiro"));
    QString descricao;
    // Any size other than 10 gets the 64-square description.
    if (n == 10)
        descricao = QStringLiteral("Tabuleiro de 100 casas; casas escuras numeradas de 1 a 50, "
                                   "de 1 a 5 na fileira de cima e de 46 a 50 na de baixo.");
    else
        descricao = QStringLiteral("Tabuleiro de 64 casas; colunas A a H, fileiras 1 a 8.");
    setAccessibleDescription(descricao);
}

void Tabuleiro::desenharPeca(QPainter &p, int nimg, const QRectF &r, qreal opacidade) const
{
    // An unknown code draws nothing. save/restore keeps the opacity from reaching later drawing.
    if (nimg < 1 || nimg > m_imagens.size())
        return;
    const Imagem &i = *m_imagens[nimg - 1];
    p.save();
    p.setOpacity(opacidade);
    // The picture is inset 6% on each side, so a 50 px square draws it into 44 px.
    const QRectF alvo =
        r.adjusted(r.width() * 0.06, r.height() * 0.06, -r.width() * 0.06, -r.height() * 0.06);
    if (!i.raster.isNull())
        p.drawImage(alvo, i.raster);
    else if (i.svg)
        i.svg->render(&p, alvo);
    p.restore();
}

void Tabuleiro::desenharCasa(QPainter &p, int casa)
{
    const QRectF r = retanguloDaCasa(casa);
    const QPointF o = origemTabuleiro();
    const int x = qRound((r.left() - o.x()) / lado()), y = qRound((r.top() - o.y()) / lado());
    // Colour comes from screen parity. For even n, inversion maps (x, y) to (n-1-x, n-1-y), which
    // keeps the parity, so each square keeps its colour. For example, square 0 on 8x8 is dark both
    // at (0, 7) and at (7, 0).
    const QColor base = (x + y) % 2 ? m_corEscura : m_corClara;
    QLinearGradient fundo(r.topLeft(), r.bottomRight());
    fundo.setColorAt(0, base.lighter(106));
    fundo.setColorAt(1, base.darker(106));
    p.fillRect(r, fundo);

    // State fills: selection, accepted or refused target.
    QColor estado;
    // Only one state fill is drawn per square: selection wins over target, and target wins over
    // refusal.
    if (casa == m_modelo.selecionada())
        estado = m_aSerMovido;
    else if (casa == m_modelo.alvo())
        estado = m_modelo.alvoPermitido() ? m_corSelecionado : m_corMalSelecionado;
    else if (casa == m_modelo.recusada())
        estado = m_corMalSelecionado;
    if (estado.isValid()) {
        QColor borda = estado;
        // The fill is translucent so the square colour shows through, while the outline is nearly
        // opaque. The rectangle is inset by half the pen width so the stroke stays inside the
        // square.
        estado.setAlpha(110);
        p.fillRect(r, estado);
        borda.setAlpha(220);
        const double w = qMax(2.0, r.width() * 0.05);
        p.setPen(QPen(borda, w));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r.adjusted(w / 2, w / 2, -w / 2, -w / 2));
    }

    // Marks in the moved colour.
    for (const regras::ModeloTabuleiro::Marca &m : m_modelo.marcas()) {
        if (m.casa != casa)
            continue;
        QColor cor = m_corMovimentado;
        // Style 0 is a radial glow, fading from alpha 200 at the centre to 40 at the edge.
        if (m.estilo == 0) {
            QRadialGradient g(r.center(), r.width() * 0.7);
            cor.setAlpha(200);
            g.setColorAt(0, cor);
            cor.setAlpha(40);
            g.setColorAt(1, cor);
            p.fillRect(r, g);
        } else if (m.estilo == 1) {
            p.setPen(QPen(cor, qMax(2.0, r.width() * 0.06)));
            p.setBrush(Qt::NoBrush);
            p.drawRect(r.adjusted(2, 2, -2, -2));
        } else if (m.estilo == 7 || m.estilo == 6) {
            // A bold lattice the piece is painted over.
            p.save();
            // The lines start and end outside the square, so the clip keeps them inside. restore()
            // drops the clip again.
            p.setClipRect(r);
            cor.setAlpha(170);
            p.setPen(QPen(cor, qMax(1.5, r.width() * 0.035)));
            const double passo = r.width() / 5;
            // Lines are spaced a fifth of the side apart. Style 7 draws both diagonals; style 6
            // draws vertical and horizontal lines shifted by half a side.
            for (double t = -r.width(); t <= r.width(); t += passo) {
                if (m.estilo == 7) {
                    p.drawLine(QPointF(r.left() + t, r.top()), QPointF(r.right() + t, r.bottom()));
                    p.drawLine(QPointF(r.left() + t, r.bottom()), QPointF(r.right() + t, r.top()));
                } else {
                    p.drawLine(QPointF(r.left() + t + r.width() / 2, r.top()),
                               QPointF(r.left() + t + r.width() / 2, r.bottom()));
                    p.drawLine(QPointF(r.left(), r.top() + t + r.height() / 2),
                               QPointF(r.right(), r.top() + t + r.height() / 2));
                }
            }
            p.restore();
        } else {
            static const Qt::BrushStyle estilos[] = {
                Qt::SolidPattern, Qt::NoBrush,      Qt::HorPattern,   Qt::VerPattern,
                Qt::BDiagPattern, Qt::FDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
            // Only styles 2 to 5 and out-of-range values reach this table. Negatives clamp to
            // SolidPattern and values above 7 clamp to DiagCrossPattern.
            QBrush pincel(cor, estilos[qBound(0, m.estilo, 7)]);
            p.setPen(Qt::NoPen);
            p.fillRect(r, pincel);
        }
    }

    // Last move: a soft tint on both squares, an outline on the destination.
    if (casa == m_modelo.ultimaOrigem() || casa == m_modelo.ultimoDestino()) {
        QColor cor = m_corMovimentado;
        cor.setAlpha(55);
        p.fillRect(r, cor);
        if (casa == m_modelo.ultimoDestino()) {
            cor.setAlpha(200);
            p.setPen(QPen(cor, qMax(2.0, r.width() * 0.05)));
            p.setBrush(Qt::NoBrush);
            p.drawRect(r.adjusted(1.5, 1.5, -1.5, -1.5));
        }
    }

    // Coordinate labels in the corner the edge gives them.
    const QString texto = rotulo(casa);
    if (!texto.isEmpty()) {
        QFont fonte = font();
        fonte.setPixelSize(qMax(7, int(r.height() * 0.17)));
        fonte.setBold(true);
        p.setFont(fonte);
        // The label is only drawn when the font, 17% of the square and at least 7 px, takes no
        // more than half the square's height, so small boards show no labels.
        if (QFontMetricsF(fonte).height() <= r.height() / 2) {
            // The label uses the other square colour, for contrast.
            const QColor outra = (x + y) % 2 ? m_corClara : m_corEscura;
            p.setPen(outra);
            const double m = r.width() * 0.04;
            const QRectF dentro = r.adjusted(m, m * 0.5, -m, -m * 0.5);
            const int n = Tamanho();
            if (n == 10) {
                // Left edge top-left, right edge bottom-right, then bottom and top edges.
                Qt::Alignment a = Qt::AlignRight | Qt::AlignTop;
                if (x == 0)
                    a = Qt::AlignLeft | Qt::AlignTop;
                else if (x == n - 1)
                    a = Qt::AlignRight | Qt::AlignBottom;
                else if (y == n - 1)
                    a = Qt::AlignLeft | Qt::AlignBottom;
                p.drawText(dentro, a, texto);
            } else {
                // Splits a label such as "A1". The letter goes bottom-left on the bottom row and
                // top-right on the top row. The number goes top-left on the left column and
                // bottom-right on the right column.
                const QString letra = texto.at(0).isLetter() ? texto.left(1) : QString();
                const QString numero = texto.at(0).isLetter() ? texto.mid(1) : texto;
                if (!letra.isEmpty())
                    p.drawText(dentro,
                               (y == n - 1 ? Qt::AlignLeft | Qt::AlignBottom
                                           : Qt::AlignRight | Qt::AlignTop),
                               letra);
                if (!numero.isEmpty())
                    p.drawText(
                        dentro,
                        (x == 0 ? Qt::AlignLeft | Qt::AlignTop : Qt::AlignRight | Qt::AlignBottom),
                        numero);
            }
        }
    }

    // The piece, with a soft shadow; faded while it is being dragged.
    const int nimg = m_modelo.PecaImg(casa);
    if (nimg > 0) {
        // While the piece is dragged, its square keeps a faint shadow and a 35%-opaque copy, and a
        // full copy follows the pointer.
        const bool arrastada = m_arrastando && casa == m_modelo.selecionada();
        QRadialGradient sombra(r.center() + QPointF(0, r.height() * 0.30), r.width() * 0.38);
        sombra.setColorAt(0, QColor(0, 0, 0, arrastada ? 20 : 70));
        sombra.setColorAt(1, QColor(0, 0, 0, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(sombra);
        p.drawEllipse(QRectF(r.left() + r.width() * 0.15, r.top() + r.height() * 0.70,
                             r.width() * 0.70, r.height() * 0.22));
        desenharPeca(p, nimg, r, arrastada ? 0.35 : 1.0);
    }
}

void Tabuleiro::paintEvent(QPaintEvent *evento)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), palette().window());
    const int n = Tamanho();
    // Only squares meeting the repainted area are drawn, so the small rectangles from
    // atualizarCasa cost about one square each.
    for (int casa = 0; casa < n * n; ++casa)
        if (evento->rect().intersects(retanguloDaCasa(casa).toAlignedRect()))
            desenharCasa(p, casa);
    // A thin frame around the board.
    const QRectF borda(origemTabuleiro(), QSizeF(lado() * n, lado() * n));
    p.setPen(QPen(QColor(40, 32, 24, 180), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawRect(borda.adjusted(0.75, 0.75, -0.75, -0.75));
    // While the board takes no moves, a faint white veil covers it.
    if (!Ligado()) {
        p.fillRect(borda, QColor(255, 255, 255, 30));
    }
    // The legal targets of the lifted piece: a dot on an empty square, a ring around a piece.
    // Both are drawn in two tones, a bright core in a dark outline, so that they stand out on
    // light and dark squares of any colour.
    const QColor contorno(25, 25, 25, 235);
    const QColor brilho(255, 214, 0, 245);
    // Markers, cursor and dragged piece come after all squares so that they lie over neighbouring
    // squares' drawing.
    for (int casa : alvosMarcados()) {
        const QRectF r = retanguloDaCasa(casa);
        const double w = r.width();
        // An occupied target gets a two-tone ring; an empty one gets a dot.
        if (m_modelo.PecaImg(casa) > 0) {
            const QRectF anel = r.adjusted(w * 0.07, w * 0.07, -w * 0.07, -w * 0.07);
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(contorno, w * 0.11));
            p.drawEllipse(anel);
            p.setPen(QPen(brilho, w * 0.06));
            p.drawEllipse(anel);
        } else {
            p.setPen(QPen(contorno, qMax(1.5, w * 0.035)));
            p.setBrush(brilho);
            p.drawEllipse(r.center(), w * 0.17, w * 0.17);
        }
    }
    desenharCursor(p);
    // The dragged piece follows the pointer, centred on it.
    if (m_arrastando && m_modelo.selecionada() >= 0 && m_ponteiro.x() >= 0) {
        // The dragged picture is 8% larger than a square.
        const double l = lado() * 1.08;
        const QRectF r(m_ponteiro - QPointF(l / 2, l / 2), QSizeF(l, l));
        desenharPeca(p, m_modelo.PecaImg(m_modelo.selecionada()), r);
    }
}

QVector<int> Tabuleiro::alvosMarcados() const
{
    // Returns no targets unless a callback is set, the board is on and a piece is selected. The
    // callback receives the selected index.
    if (!m_alvosDe || !Ligado() || m_modelo.selecionada() < 0)
        return {};
    return m_alvosDe(m_modelo.selecionada());
}

void Tabuleiro::mousePressEvent(QMouseEvent *evento)
{
    // Any mouse press hides the keyboard cursor, even on a board that is off. std::exchange
    // returns the old value, so the square is repainted only if the cursor was shown.
    if (std::exchange(m_cursorVisivel, false))
        atualizarCasa(m_cursor);
    if (!Ligado() || m_modelo.ocupado())
        return;
    const int casa = casaEm(evento->position().toPoint());
    // The selected piece is lifted again (a capture going on): a drag moves it on, a plain
    // click puts it down when the button is released.
    m_pressionouSelecionada = casa >= 0 && casa == m_modelo.selecionada();
    // A press elsewhere, including -1 outside the board, goes straight to the model. A press on
    // the selected square is handled at release.
    if (!m_pressionouSelecionada)
        m_modelo.pressionar(casa);
    // Dragging starts only if a piece is selected after the press and a button is held.
    m_arrastando = m_modelo.selecionada() >= 0 && evento->buttons() != Qt::NoButton;
    m_ponteiro = evento->position();
    update();
}

void Tabuleiro::mouseMoveEvent(QMouseEvent *evento)
{
    // Mouse tracking sends moves without a button too. These are ignored unless a piece is
    // selected and the left button is held or a drag is running.
    if (!Ligado() || m_modelo.ocupado() || m_modelo.selecionada() < 0)
        return;
    if (!(evento->buttons() & Qt::LeftButton) && !m_arrastando)
        return;
    // The dragged picture is 1.08 squares wide and centred on the pointer, so a 2-square box
    // around the old and new pointer positions covers it. With a 50 px square, the picture reaches
    // 27 px from the pointer.
    const QRectF antes(m_ponteiro - QPointF(lado(), lado()), QSizeF(2 * lado(), 2 * lado()));
    m_ponteiro = evento->position();
    const int casa = casaEm(evento->position().toPoint());
    // Outside the board, the model keeps its last target.
    if (casa >= 0)
        m_modelo.apontar(casa);
    update(antes.toAlignedRect());
    update(QRectF(m_ponteiro - QPointF(lado(), lado()), QSizeF(2 * lado(), 2 * lado()))
               .toAlignedRect());
}

void Tabuleiro::mouseReleaseEvent(QMouseEvent *evento)
{
    // Drag state is cleared before the Ligado check, so a drag cannot stay active when the board
    // is turned off mid-drag.
    const bool arrastava = m_arrastando;
    m_arrastando = false;
    m_ponteiro = QPointF(-1, -1);
    if (!Ligado() || m_modelo.ocupado())
        return;
    const int casa = casaEm(evento->position().toPoint());
    // Released over the piece's own square: it stays selected for a click on the target.
    if (arrastava && casa >= 0 && casa != m_modelo.selecionada())
        m_modelo.apontar(casa);
    else if (m_pressionouSelecionada && casa == m_modelo.selecionada())
        m_modelo.pressionar(casa);
    m_pressionouSelecionada = false;
    // soltar is called on every release that gets past the check above.
    m_modelo.soltar();
    update();
}

} // namespace marapa::boardgames
