// The board from the keyboard and for screen readers: the cursor over the squares, lifting and
// dropping pieces with Enter, and the names the squares are read by.
#include "boardgames/regras/casa.h"
#include "boardgames/tabuleiro.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QPainter>
#include <algorithm>

namespace marapa::boardgames {

using regras::Casa;

namespace {

/// "a, b e c".
QString emLista(const QStringList &itens)
{
    // No items give an empty string and one item gives itself. Three items give "a, b e c".
    if (itens.size() < 2)
        return itens.join(QString());
    return QStringList(itens.mid(0, itens.size() - 1)).join(QStringLiteral(", ")) +
           QStringLiteral(" e ") + itens.constLast();
}

} // namespace

QString Tabuleiro::nomeDaPeca(int nimg) const
{
    // Code k names m_nomesPecas[k - 1]. Code 0 and codes past the list give an empty string.
    return nimg >= 1 && nimg <= m_nomesPecas.size() ? m_nomesPecas.at(nimg - 1) : QString();
}

QString Tabuleiro::nomeDaCasa(int casa) const
{
    const Casa c = Casa::deIndice(casa, Tamanho());
    if (!c.valida())
        return {};
    // Dark 10x10 squares are read by their number. All other squares, light 10x10 ones included,
    // read as a lowercase letter plus the row.
    if (Tamanho() == 10 && c.escura())
        return QString::number(c.numeroDamas());
    return QChar(QLatin1Char(char('a' + c.coluna() - 1))) + QString::number(c.linha());
}

QString Tabuleiro::casaLegivel(int casa) const
{
    const QString peca = nomeDaPeca(PecaImg(casa));
    return nomeDaCasa(casa) + QStringLiteral(", ") +
           (peca.isEmpty() ? QStringLiteral("vazia") : peca);
}

int Tabuleiro::casaNaTela(int linha, int coluna) const
{
    const int n = Tamanho();
    if (linha < 0 || coluna < 0 || linha >= n || coluna >= n)
        return -1;
    // Uses the same mapping as casaEm. For n = 8 without inversion, screen row 0, column 0 is
    // square 0 + 7·8 = 56.
    return Invertido() ? (n - 1 - coluna) + linha * n : coluna + (n - 1 - linha) * n;
}

void Tabuleiro::moverCursor(int linhas, int colunas)
{
    const int n = Tamanho();
    // The move is done in screen coordinates and clamped, so arrows follow the screen even when
    // inverted, and at an edge the cursor stays put. For example, Up from square 0 on 8x8 goes
    // from screen row 7 to row 6, which is square 8.
    const int col = m_cursor % n, lin = m_cursor / n;
    const int telaColuna = Invertido() ? n - 1 - col : col;
    const int telaLinha = Invertido() ? lin : n - 1 - lin;
    const int destino =
        casaNaTela(qBound(0, telaLinha + linhas, n - 1), qBound(0, telaColuna + colunas, n - 1));
    if (destino < 0)
        return;
    atualizarCasa(m_cursor);
    m_cursor = destino;
    atualizarCasa(m_cursor);
    avisarFocoNoCursor();
}

void Tabuleiro::keyPressEvent(QKeyEvent *evento)
{
    switch (evento->key()) {
    case Qt::Key_Up:
        moverCursor(-1, 0);
        break;
    case Qt::Key_Down:
        moverCursor(1, 0);
        break;
    case Qt::Key_Left:
        moverCursor(0, -1);
        break;
    case Qt::Key_Right:
        moverCursor(0, 1);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        acionarCursor();
        break;
    case Qt::Key_Escape:
        // With nothing selected, Escape goes on to QWidget's handling. Otherwise the selected
        // square is pressed again, the same call a click on it makes.
        if (m_modelo.selecionada() < 0) {
            QWidget::keyPressEvent(evento);
            return;
        }
        {
            const int casa = m_modelo.selecionada();
            m_modelo.pressionar(casa);
            anunciar(QStringLiteral("Devolveu %1 a %2.")
                         .arg(nomeDaPeca(PecaImg(casa)), nomeDaCasa(casa)));
        }
        break;
    default:
        QWidget::keyPressEvent(evento);
        return;
    }
    // Only handled keys reach this point. Any of them makes the cursor visible.
    m_cursorVisivel = true;
    atualizarCasa(m_cursor);
    update();
}

void Tabuleiro::acionarCursor()
{
    if (!Ligado() || m_modelo.ocupado()) {
        anunciar(QStringLiteral("Aguarde: o tabuleiro não aceita lances agora."));
        return;
    }
    const int selecionada = m_modelo.selecionada();
    // With no piece selected, Enter lifts. On the selected square it sends the same press a click
    // makes there. Anywhere else it drops.
    if (selecionada < 0) {
        levantarNoCursor();
    } else if (selecionada == m_cursor) {
        m_modelo.pressionar(m_cursor);
        anunciar(QStringLiteral("Devolveu %1 a %2.")
                     .arg(nomeDaPeca(PecaImg(m_cursor)), nomeDaCasa(m_cursor)));
    } else {
        soltarNoCursor();
    }
}

void Tabuleiro::levantarNoCursor()
{
    const int nimg = PecaImg(m_cursor);
    if (nimg <= 0) {
        anunciar(nomeDaCasa(m_cursor) + QStringLiteral(" está vazia."));
        return;
    }
    m_modelo.pressionar(m_cursor);
    const QString peca = nomeDaPeca(nimg);
    // The model may refuse the press. If the selection did not move to the cursor, the lift was
    // refused.
    if (m_modelo.selecionada() != m_cursor) {
        anunciar(QStringLiteral("Não pode levantar %1 em %2.").arg(peca, nomeDaCasa(m_cursor)));
        return;
    }
    anunciar(QStringLiteral("Levantou %1 em %2. ").arg(peca, nomeDaCasa(m_cursor)) +
             destinosLegiveis());
}

void Tabuleiro::soltarNoCursor()
{
    const int origem = m_modelo.selecionada();
    const QString peca = nomeDaPeca(PecaImg(origem));
    m_modelo.apontar(m_cursor);
    // The permission is read between apontar and soltar, while the cursor square is the model's
    // target.
    const bool permitido = m_modelo.alvoPermitido();
    m_modelo.soltar();
    if (!permitido) {
        anunciar(QStringLiteral("Lance não permitido: %1 não vai para %2.")
                     .arg(peca, nomeDaCasa(m_cursor)));
        return;
    }
    QString texto = QStringLiteral("%1 para %2.").arg(peca, nomeDaCasa(m_cursor));
    // Capitalises the piece name at the start of the sentence.
    texto[0] = texto[0].toUpper();
    // A capture that goes on keeps the piece lifted.
    if (m_modelo.selecionada() >= 0)
        texto += QStringLiteral(" Continue a captura. ") + destinosLegiveis();
    anunciar(texto);
}

QString Tabuleiro::destinosLegiveis() const
{
    if (!m_alvosDe)
        return {};
    // In board order, from a1 on: the same targets always read the same way.
    QVector<int> alvos = alvosMarcados();
    // Sorts by index, which is board order from a1.
    std::sort(alvos.begin(), alvos.end());
    QStringList nomes;
    for (const int casa : std::as_const(alvos))
        nomes << nomeDaCasa(casa);
    if (nomes.isEmpty())
        return QStringLiteral("Não tem lances.");
    return QStringLiteral("Pode ir para ") + emLista(nomes) + QLatin1Char('.');
}

void Tabuleiro::anunciar(const QString &texto) const
{
    if (m_anunciar)
        m_anunciar(texto);
}

void Tabuleiro::avisarFocoNoCursor()
{
    if (!hasFocus())
        return;
    QAccessibleInterface *tabela = QAccessible::queryAccessibleInterface(this);
    if (!tabela || !tabela->tableInterface())
        return;
    const int n = Tamanho();
    const int col = m_cursor % n, lin = m_cursor / n;
    // Accessible table rows count from the top, so this mirrors the mapping in retanguloDaCasa.
    QAccessibleInterface *celula = tabela->tableInterface()->cellAt(
        Invertido() ? lin : n - 1 - lin, Invertido() ? n - 1 - col : col);
    if (!celula)
        return;
    QAccessibleEvent foco(celula, QAccessible::Focus);
    QAccessible::updateAccessibility(&foco);
}

void Tabuleiro::focusInEvent(QFocusEvent *evento)
{
    QWidget::focusInEvent(evento);
    // The cursor's square is repainted on focus changes because desenharCursor only draws while
    // the widget has the focus.
    avisarFocoNoCursor();
    atualizarCasa(m_cursor);
}

void Tabuleiro::focusOutEvent(QFocusEvent *evento)
{
    QWidget::focusOutEvent(evento);
    atualizarCasa(m_cursor);
}

void Tabuleiro::desenharCursor(QPainter &p)
{
    if (!m_cursorVisivel || !hasFocus())
        return;
    const QRectF r = retanguloDaCasa(m_cursor);
    const double w = qMax(3.0, r.width() * 0.07);
    p.save();
    p.setBrush(Qt::NoBrush);
    // An orange outer line and a black inner line keep the cursor visible on light and dark
    // squares.
    p.setPen(QPen(QColor(255, 140, 0), w));
    p.drawRect(r.adjusted(w / 2, w / 2, -w / 2, -w / 2));
    p.setPen(QPen(Qt::black, 1));
    p.drawRect(r.adjusted(w, w, -w, -w));
    p.restore();
}

} // namespace marapa::boardgames
