/*
 * Shows a ranking ten places at a time. The constructor lays out the ten fixed rows, a scroll bar
 * and a hidden default button, and starts the photo timer. MandaBala clears the rows and asks for
 * places 1 to 10 of a code, and each release of the scroll bar asks for the page that starts at
 * its value. Answers come back through aoLinha, which puts each line in the row given by its place
 * minus the bar's value, and through aoTotal, which sets the bar's range. The bar stays disabled
 * while a page is pending, and aoRolar ignores changes until aoLinha enables it again.
 */
#include "ranking/ranking.h"

#include "core/cliente.h"
#include "core/fonteimagens.h"
#include "core/protocolo/numeros.h"
#include "platform/temporizador.h"
#include "ranking/fotoranking.h"
#include "ranking/rotuloclicavel.h"
#include "ranking/textosranking.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <algorithm>

namespace marapa::ranking {

namespace {
// Each row is 44 pixels high: a name label at y+2 and an info label at y+20, each 18 high, beside
// a 30x40 photo.
constexpr int kAlturaLinha = 44;
constexpr int kLarguraNomes = 260;
// Interval given to tmr_PedirFotos between two passes of pedirFotos.
constexpr int kIntervaloFotos = 1000;
// Text colour of the row that holds the player's own nickname.
const QColor kCorProprio(125, 2, 5);
} // namespace

Ranking::Ranking(core::Cliente &cliente, core::FonteImagens *fotos,
                 std::function<SalaListada(int)> salaDe, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), m_cliente(cliente),
      m_fotos(fotos), m_salaDe(std::move(salaDe))
{
    setObjectName(QStringLiteral("Ranking"));
    setWindowTitle(QStringLiteral("Quiz Ranking"));
    // The height fits the ten rows below a 4-pixel margin: 4 + 10*44 = 444. The width adds the
    // margin, the 30-pixel photo, a 6-pixel gap, the 260-pixel names and the 18-pixel bar, for
    // 318.
    const int altura = 4 + kLinhas * kAlturaLinha;
    setFixedSize(4 + 30 + 6 + kLarguraNomes + 18, altura);
    criarLinhas();

    m_vs = new QScrollBar(Qt::Vertical, this);
    m_vs->setObjectName(QStringLiteral("vs"));
    m_vs->setGeometry(width() - 18, 0, 18, altura);
    // The range stays 1..1 until aoTotal reports the number of places; a value of 1 means the
    // first row shows place 1.
    m_vs->setRange(1, 1);
    m_vs->setValue(1);
    m_vs->setSingleStep(3);
    m_vs->setPageStep(5);
    // The value counts once the thumb is let go; while dragging only the range is shown.
    m_vs->setTracking(false);
    m_vs->setFocusPolicy(Qt::NoFocus);
    connect(m_vs, &QScrollBar::valueChanged, this, &Ranking::aoRolar);
    connect(m_vs, &QScrollBar::sliderMoved, this, &Ranking::aoArrastar);

    // A floating label at the top, in tooltip colours, that says a page is pending or which places
    // a drag would show.
    m_lblPos = new QLabel(this);
    m_lblPos->setObjectName(QStringLiteral("lblPos"));
    m_lblPos->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_lblPos->setFrameShape(QFrame::Box);
    m_lblPos->setAutoFillBackground(true);
    QPalette dica = m_lblPos->palette();
    dica.setColor(QPalette::Window, dica.color(QPalette::ToolTipBase));
    dica.setColor(QPalette::WindowText, dica.color(QPalette::ToolTipText));
    m_lblPos->setPalette(dica);
    m_lblPos->hide();

    // Enter and Escape close the window through this button, kept out of sight.
    m_cmdFocus = new QPushButton(this);
    m_cmdFocus->setObjectName(QStringLiteral("cmd_Focus"));
    m_cmdFocus->setGeometry(-200, -200, 10, 10);
    m_cmdFocus->setDefault(true);
    connect(m_cmdFocus, &QPushButton::clicked, this, &QDialog::close);

    m_tmrPedirFotos = new plataforma::Temporizador(kIntervaloFotos, this);
    m_tmrPedirFotos->setObjectName(QStringLiteral("tmr_PedirFotos"));
    connect(m_tmrPedirFotos, &plataforma::Temporizador::Timer, this, &Ranking::pedirFotos);
    m_tmrPedirFotos->setEnabled(true);
}

Ranking::~Ranking() = default;

void Ranking::criarLinhas()
{
    // Names are bold; aoLinha later adds an underline to the player's own row.
    QFont negrito = font();
    negrito.setBold(true);
    for (int i = 0; i < kLinhas; ++i) {
        const int y = 4 + i * kAlturaLinha;
        Linha l;
        l.foto = new FotoRanking(QSize(30, 40), this);
        l.foto->setObjectName(QStringLiteral("Foto(%1)").arg(i));
        l.foto->move(4, y);
        l.foto->hide();
        l.apelido = new RotuloClicavel(this);
        l.apelido->setObjectName(QStringLiteral("Apelido(%1)").arg(i));
        l.apelido->setFont(negrito);
        l.apelido->setTextFormat(Qt::PlainText);
        l.apelido->setGeometry(40, y + 2, kLarguraNomes, 18);
        // The row index is captured, and the name is read when the click happens, so an emptied
        // row ignores clicks.
        connect(l.apelido, &RotuloClicavel::clicado, this, [this, i] { aoClicarNome(i); });
        l.info = new QLabel(this);
        l.info->setObjectName(QStringLiteral("Info(%1)").arg(i));
        l.info->setTextFormat(Qt::PlainText);
        l.info->setGeometry(40, y + 20, kLarguraNomes, 18);
        m_linhas.append(l);
    }
}

// Blanks one row: both texts are cleared and the photo is unnamed and hidden, so pedirFotos skips
// it.
void Ranking::esvaziar(int i)
{
    const Linha &l = m_linhas.at(i);
    l.apelido->clear();
    l.info->clear();
    l.foto->setNome(QString());
    l.foto->hide();
}

void Ranking::MandaBala(int canal)
{
    for (int i = 0; i < kLinhas; ++i)
        esvaziar(i);
    // The bar is disabled around setValue, so the jump back to the first page does not reach
    // aoRolar as a second request.
    m_vs->setEnabled(false);
    m_cliente.EnviarLinha(pedidoDeRanking(canal, 1, 10));
    const int sala = salaDoRanking(canal);
    // A room's ranking names its room through salaDe. Other codes, or no salaDe, get an empty
    // SalaListada.
    setWindowTitle(tituloDoRanking(canal, m_salaDe && sala > 0 ? m_salaDe(sala) : SalaListada{}));
    m_vs->setValue(m_vs->minimum());
    m_vs->setEnabled(true);
    // Lines whose code differs from m_codigo are dropped by aoLinha from here on.
    m_codigo = canal;
    mostrarPosicao(QStringLiteral(" Aguarde... "));
}

void Ranking::aoRolar(int valor)
{
    if (!m_vs->isEnabled() || m_codigo < 0)
        return;
    // Asks for the page from the released value. With a value of 21 this sends
    // pedidoDeRanking(code, 21, 31); aoLinha then fills rows 0 to 9 with places 21 to 30 and drops
    // place 31 as row 10.
    m_cliente.EnviarLinha(pedidoDeRanking(m_codigo, valor, valor + 10));
    // Only row 0 is cleared here. Each later row keeps the old page until aoLinha rewrites it or
    // blanks it as the row after a new line.
    if (rankingDeEquipes(m_codigo))
        m_linhas.at(0).apelido->clear();
    m_linhas.at(0).foto->hide();
    // Disabled until the first line of the new page comes back, so further moves send nothing.
    m_vs->setEnabled(false);
    mostrarPosicao(QStringLiteral(" Aguarde... "));
}

void Ranking::aoArrastar(int valor)
{
    // Tracking is off, so a drag only updates the label with places valor to valor + 9. No request
    // goes out until the thumb is released.
    mostrarPosicao(QStringLiteral(" Ranking de") + protocolo::Str(valor) + QStringLiteral(" a") +
                   protocolo::Str(valor + 9) + QLatin1Char(' '));
}

void Ranking::mostrarPosicao(const QString &texto)
{
    m_lblPos->setText(texto);
    m_lblPos->adjustSize();
    // Places the label just left of the scroll bar, 2 pixels from it, near the top.
    m_lblPos->move(m_vs->x() - m_lblPos->width() - 2, 4);
    m_lblPos->show();
    m_lblPos->raise();
}

void Ranking::aoLinha(const QString &token, const QString &codigoServidor, const QString &posicao,
                      const QString &nome, const QString &pontos)
{
    // Stale answers from a ranking that is no longer shown map to another code and are dropped.
    if (m_codigo < 0 || codigoDaLinha(token, codigoServidor) != m_codigo)
        return;
    // The row is the place minus the bar's value: with a value of 21, place 25 goes to row 4.
    // Anything outside rows 0 to 9 is dropped.
    const qint64 linha = protocolo::Val(posicao) - m_vs->value();
    if (linha < 0 || linha >= kLinhas)
        return;
    const int i = static_cast<int>(linha);
    const Linha &l = m_linhas.at(i);
    l.apelido->setText(nome);
    // The two champions codes show titles in the info line instead of plain points.
    const bool titulos = m_codigo == Codigo::Campeoes || m_codigo == Codigo::EquipesTitulos;
    l.info->setText(linhaDoRanking(posicao, pontos, titulos));

    l.foto->setNome(nome);
    // The photo source can return an empty pixmap. Without a source the photo stays empty until it
    // is looked up again.
    l.foto->setImagem(m_fotos ? m_fotos->PedirFoto(nome, false, l.foto) : QPixmap());
    const bool proprio = nome == m_cliente.jogador.Apelido;
    // The player's own row shows its photo frame even when the frame is empty; other rows show it
    // only once a photo has come.
    l.foto->setVisible(!l.foto->vazia() || proprio);
    l.apelido->setCursor(Qt::WhatsThisCursor);
    QFont f = l.apelido->font();
    f.setUnderline(proprio);
    l.apelido->setFont(f);
    QPalette p = l.apelido->palette();
    p.setColor(QPalette::WindowText, proprio ? kCorProprio : palette().color(QPalette::ButtonText));
    l.apelido->setPalette(p);

    // Blanks the next row, so a short last page leaves nothing from the previous page below it.
    if (i + 1 < kLinhas)
        esvaziar(i + 1);
    m_lblPos->hide();
    m_vs->setEnabled(true);
}

void Ranking::aoTotal(qint64 total)
{
    // A ranking always has room for one place, so the scroll bar keeps a valid range.
    const int maximo = static_cast<int>(std::clamp<qint64>(total, 1, 32767));
    // The bar is disabled while the maximum changes, so a value that setMaximum clamps does not
    // reach aoRolar as a new request. Its earlier enabled state is restored afterwards.
    const bool habilitado = m_vs->isEnabled();
    m_vs->setEnabled(false);
    m_vs->setMaximum(maximo);
    m_vs->setEnabled(habilitado);
    // An empty ranking sends no lines, so nothing else would hide "Aguarde" or enable the bar
    // again.
    if (total < 1) {
        m_lblPos->hide();
        m_vs->setEnabled(true);
    }
}

void Ranking::pedirFotos()
{
    // Runs nothing before the first request or for team rankings.
    if (m_codigo < 0 || rankingDeEquipes(m_codigo))
        return;
    for (int i = 0; i < kLinhas; ++i) {
        const Linha &l = m_linhas.at(i);
        // An empty row blanks the one after it, so after a short page every row below the last
        // name ends up cleared.
        if (i < kLinhas - 1 && l.apelido->text().isEmpty())
            esvaziar(i + 1);
        // Skips rows with no name, rows that already have a photo, and every row when there is no
        // photo source.
        if (l.apelido->text().isEmpty() || !l.foto->vazia() || !m_fotos)
            continue;
        const QPixmap foto =
            m_fotos->PedirFoto(l.apelido->text(), m_cliente.jogador.FotoAuto10, l.foto);
        if (!foto.isNull()) {
            l.foto->setImagem(foto);
            l.foto->show();
        }
    }
}

void Ranking::aoClicarNome(int i)
{
    const QString nome = m_linhas.at(i).apelido->text();
    if (nome.isEmpty())
        return;
    // A team ranking asks for the team's window; any other ranking asks for the player's profile.
    if (rankingDeEquipes(m_codigo))
        Q_EMIT equipePedida(nome);
    else
        Q_EMIT fichaPedida(nome);
}

} // namespace marapa::ranking
