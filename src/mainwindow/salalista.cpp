/*
 * Builds the common room window: a splitter with the chat area and input line on one side, and on
 * the other a column with the logo label, the hidden banner browser and the players tree. Each
 * chat line is one text block that stores, in its block format, where its origin and its text
 * start, so later calls can recolour or read a line by its number counted from the first line ever
 * added. Player rows are found by the nickname kept in a data role and are re-sorted after every
 * change. The banner timer keeps calling pedirBanner with its Tag until a call succeeds.
 */
#include "mainwindow/salalista.h"

#include "core/cliente.h"
#include "core/transferencias/alvos.h"
#include "mainwindow/navegadorbanner.h"
#include "mainwindow/selecaojogadores.h"
#include "platform/temporizador.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTextBlock>
#include <QTime>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace marapa::janelas {

namespace {

// Item data roles on column 0: the nickname as given, and the points used for sorting.
constexpr int kPapelApelido = Qt::UserRole + 1;
constexpr int kPapelPontos = Qt::UserRole + 2;
/// Where the text of a chat line starts inside its block (after the time and the origin).
constexpr int kPropriedadeInicioTexto = QTextFormat::UserProperty + 1;
/// Where the origin of a chat line starts inside its block (after the time).
constexpr int kPropriedadeInicioOrigem = QTextFormat::UserProperty + 2;

/// Rows ordered by points, highest first, then by nickname.
class LinhaJogador : public QTreeWidgetItem
{
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    bool operator<(const QTreeWidgetItem &outra) const override
    {
        // Sorts by the points role rather than the shown text, which textoPontos may format
        // differently.
        const qint64 a = data(0, kPapelPontos).toLongLong();
        const qint64 b = outra.data(0, kPapelPontos).toLongLong();
        // Greater points come first under ascending order, so 30 sorts before 12.
        if (a != b)
            return a > b;
        return text(0).localeAwareCompare(outra.text(0)) < 0;
    }
};

QTextCharFormat formato(const QColor &cor, bool negrito = false, qreal escala = 1.0,
                        const QFont &base = {})
{
    QTextCharFormat f;
    f.setForeground(cor);
    f.setFontWeight(negrito ? QFont::Bold : QFont::Normal);
    // Scales only when the base font has a point size; a pixel-sized font reports -1, and the size
    // is left alone.
    if (escala != 1.0 && base.pointSizeF() > 0)
        f.setFontPointSize(base.pointSizeF() * escala);
    return f;
}

} // namespace

SalaLista::SalaLista(core::Cliente &cliente, QWidget *parent) : JanelaSala(cliente, parent)
{
    resize(SalaLista::tamanhoProjetado());
    m_mensagens = new QPlainTextEdit(this);
    m_mensagens->setObjectName(QStringLiteral("área"));
    m_mensagens->setAccessibleName(QStringLiteral("Mensagens da sala"));
    m_mensagens->setReadOnly(true);
    m_mensagens->setFocusPolicy(Qt::ClickFocus);
    // At least one block, since a limit of 0 would mean no limit in QPlainTextEdit.
    m_mensagens->setMaximumBlockCount(qMax(1, cliente.MSGS_MAX));
    m_mensagens->setPlaceholderText(QStringLiteral("As mensagens da sala aparecem aqui."));

    m_jogadores = new QTreeWidget(this);
    m_jogadores->setObjectName(QStringLiteral("l_apelido"));
    m_jogadores->setAccessibleName(QStringLiteral("Jogadores"));
    m_jogadores->setHeaderLabels({QStringLiteral("Jogador"), QStringLiteral("Pontos")});
    m_jogadores->setRootIsDecorated(false);
    m_jogadores->setUniformRowHeights(true);
    m_jogadores->setSortingEnabled(false);
    m_jogadores->header()->setStretchLastSection(false);
    m_jogadores->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_jogadores->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    m_jogadores->setMinimumWidth(150);
    // The selection object is parented to the tree, so it lives as long as the list.
    m_selecao = new SelecaoJogadores(m_jogadores, kPapelApelido);

    m_txt = new QLineEdit(this);
    m_txt->setObjectName(QStringLiteral("txt"));
    m_txt->setAccessibleName(QStringLiteral("Mensagem"));
    m_txt->setPlaceholderText(QStringLiteral("Digite sua mensagem e tecle Enter"));
    m_txt->setMaxLength(255);
    connect(m_txt, &QLineEdit::returnPressed, this, &SalaLista::enviarTexto);

    // The banner box above the players: the server's banner, or our logo.
    m_banner = new QLabel(this);
    m_banner->setObjectName(QStringLiteral("banner"));
    m_banner->setFixedHeight(81);
    m_banner->setAlignment(Qt::AlignCenter);
    m_banner->setAutoFillBackground(true);
    QPalette fundo = m_banner->palette();
    fundo.setColor(QPalette::Window, QColor(116, 134, 197));
    m_banner->setPalette(fundo);
    m_banner->setPixmap(QIcon(QStringLiteral(":/icones/marapa.svg")).pixmap(56, 56));
    m_ie = new NavegadorBanner(this);
    m_ie->hide();
    // Loading any page into the browser hides the logo label.
    connect(m_ie, &QTextBrowser::sourceChanged, m_banner, &QWidget::hide);
    m_bannerTmr = new plataforma::Temporizador(200, this);
    m_bannerTmr->setObjectName(QStringLiteral("banner_tmr"));
    // Each tick retries pedirBanner with the name in Tag and this browser; the first success stops
    // the timer.
    connect(m_bannerTmr, &plataforma::Temporizador::Timer, this, [this] {
        if (pedirBanner(m_bannerTmr->Tag, m_ie))
            m_bannerTmr->setEnabled(false);
    });
    auto *barra = new QWidget(this);
    barra->setObjectName(QStringLiteral("barra"));
    auto *colunaBarra = new QVBoxLayout(barra);
    colunaBarra->setContentsMargins(0, 0, 0, 0);
    colunaBarra->setSpacing(2);
    colunaBarra->addWidget(m_banner);
    colunaBarra->addWidget(m_ie);
    colunaBarra->addWidget(m_jogadores);

    m_divisor = new QSplitter(this);
    m_divisor->setChildrenCollapsible(false);
    auto *conversa = new QWidget(m_divisor);
    auto *colunaConversa = new QVBoxLayout(conversa);
    colunaConversa->setContentsMargins(0, 0, 0, 0);
    colunaConversa->setSpacing(4);
    colunaConversa->addWidget(m_mensagens);
    colunaConversa->addWidget(m_txt);
    m_divisor->addWidget(conversa);
    m_divisor->addWidget(barra);
    // The chat side takes three parts of any extra width for each part given to the side column.
    m_divisor->setStretchFactor(0, 3);
    m_divisor->setStretchFactor(1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_divisor);
    // Focusing the window puts the cursor in the input line.
    setFocusProxy(m_txt);
}

void SalaLista::CH_Msg(const QString &origem, const QString &mensagem)
{
    QTextCursor cursor(m_mensagens->document());
    // The first line reuses the document's empty first block, so the chat does not start with a
    // blank line.
    cursor.movePosition(QTextCursor::End);
    if (!m_mensagens->document()->isEmpty())
        cursor.insertBlock();
    const QFont base = m_mensagens->font();
    // The time is green at 85% of the widget's font size, for example "14:05 ", a 6-character
    // prefix.
    cursor.insertText(QTime::currentTime().toString(QStringLiteral("HH:mm ")),
                      formato(QColor(0, 128, 0), false, 0.85, base));
    QTextBlockFormat bloco;
    // The offsets live in the block format, so inserts elsewhere do not shift them. Without an
    // origin both offsets are equal (6), which corDaOrigem reads as no origin.
    bloco.setProperty(kPropriedadeInicioOrigem, cursor.positionInBlock());
    if (!origem.isEmpty())
        cursor.insertText(origem + QStringLiteral(": "), formato(QColor(0, 0, 128), true));
    bloco.setProperty(kPropriedadeInicioTexto, cursor.positionInBlock());
    cursor.mergeBlockFormat(bloco);
    // Plain text: nothing a player writes is read as markup.
    cursor.insertText(
        mensagem, formato(origem.isEmpty() ? QColor(90, 90, 90) : palette().color(QPalette::Text)));
    // Counts every line ever added, including lines the block limit later drops.
    ++m_nMensagens;
    // Read again on each line, so a changed MSGS_MAX applies from the next line on and drops the
    // oldest blocks beyond it.
    m_mensagens->setMaximumBlockCount(qMax(1, cliente().MSGS_MAX));
    m_mensagens->ensureCursorVisible();
    m_mensagens->moveCursor(QTextCursor::End);
}

int SalaLista::blocoDaMensagem(int n) const
{
    // Line n is counted back from the newest one; older lines may have been dropped.
    const int bloco = m_mensagens->document()->blockCount() - 1 - (m_nMensagens - n);
    if (n < 1 || n > m_nMensagens || m_mensagens->document()->isEmpty() || bloco < 0)
        return -1;
    return bloco;
}

void SalaLista::CH_Msg(const QString &origem, const QString &mensagem, const QColor &cor)
{
    CH_Msg(origem, mensagem);
    // Invalid colours and black (0 once alpha is masked off) keep the default colours. Any other
    // colour paints the newest line from its origin onward, while the time stays green.
    if (cor.isValid() && (cor.rgb() & RGB_MASK) != 0)
        colorirDesde(m_nMensagens, kPropriedadeInicioOrigem, cor);
}

void SalaLista::colorirMensagem(int n, const QColor &cor)
{
    // Only the text after the origin changes colour.
    colorirDesde(n, kPropriedadeInicioTexto, cor);
}

void SalaLista::colorirDesde(int n, int propriedadeInicio, const QColor &cor)
{
    const int indice = blocoDaMensagem(n);
    if (indice < 0)
        return;
    const QTextBlock bloco = m_mensagens->document()->findBlockByNumber(indice);
    QTextCursor cursor(bloco);
    // From the stored offset to the block's last character; length() counts the block separator,
    // hence the -1.
    cursor.setPosition(bloco.position() + bloco.blockFormat().intProperty(propriedadeInicio));
    cursor.setPosition(bloco.position() + bloco.length() - 1, QTextCursor::KeepAnchor);
    QTextCharFormat f;
    f.setForeground(cor);
    cursor.mergeCharFormat(f);
}

QColor SalaLista::corDaMensagem(int n) const
{
    const int indice = blocoDaMensagem(n);
    if (indice < 0)
        return {};
    const QTextBlock bloco = m_mensagens->document()->findBlockByNumber(indice);
    QTextCursor cursor(bloco);
    // The end of the block carries the format of the last character, which is the message text, or
    // the origin when the message is empty.
    cursor.setPosition(bloco.position() + bloco.length() - 1);
    return cursor.charFormat().foreground().color();
}

QColor SalaLista::corDaOrigem(int n) const
{
    const int indice = blocoDaMensagem(n);
    if (indice < 0)
        return {};
    const QTextBlock bloco = m_mensagens->document()->findBlockByNumber(indice);
    const int inicio = bloco.blockFormat().intProperty(kPropriedadeInicioOrigem);
    // Equal offsets mean nothing was inserted between them, so the line has no origin.
    if (inicio == bloco.blockFormat().intProperty(kPropriedadeInicioTexto))
        return {};
    QTextCursor cursor(bloco);
    // The format of a position is the one of the character before it.
    cursor.setPosition(bloco.position() + inicio + 1);
    return cursor.charFormat().foreground().color();
}

QStringList SalaLista::linhas() const
{
    QStringList textos;
    if (m_mensagens->document()->isEmpty())
        return textos;
    for (QTextBlock b = m_mensagens->document()->begin(); b.isValid(); b = b.next())
        textos << b.text().section(QLatin1Char(' '), 1);
    return textos;
}

void SalaLista::limparBanner()
{
    // Stops any pending request, so a later tick cannot bring a banner back after clearing.
    m_bannerTmr->setEnabled(false);
    m_ie->hide();
    m_banner->show();
}

bool SalaLista::mostrarBanner(const QString &nome, const QUrl &pagina)
{
    // The name is attached to the browser before loading. A page that is not a local file leaves
    // the logo shown and returns false.
    transferencias::definirTag(m_ie, nome);
    if (!m_ie->navegar(pagina))
        return false;
    m_banner->hide();
    return true;
}

void SalaLista::agendarBanner(const QString &nome)
{
    // The logo stays shown until the scheduled request succeeds.
    m_ie->hide();
    m_banner->show();
    m_bannerTmr->Tag = nome;
    m_bannerTmr->setEnabled(true);
}

QString SalaLista::textoPontos(qint32 pontos, qint32) const
{
    // This window shows the bare points; the game count is ignored here.
    return QString::number(pontos);
}

void SalaLista::setPontosVisiveis(bool visiveis)
{
    m_jogadores->setColumnHidden(1, !visiveis);
}

void SalaLista::MaisJogador(const QString &apelido, qint32 pontos, qint32 jogos)
{
    QTreeWidgetItem *item = linhaJogador(apelido);
    if (!item) {
        // New rows carry the nickname in kPapelApelido, which linhaJogador and SelecaoJogadores
        // match on.
        item = new LinhaJogador(m_jogadores);
        item->setData(0, kPapelApelido, apelido);
        item->setText(0, apelido);
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    }
    item->setData(0, kPapelPontos, pontos);
    item->setText(1, textoPontos(pontos, jogos));
    // Automatic sorting is off, so the order is applied here through LinhaJogador's operator<.
    m_jogadores->sortItems(0, Qt::AscendingOrder);
}

void SalaLista::MenosJogador(const QString &apelido)
{
    // Deleting the item removes it from the tree; an unknown nickname deletes null, which does
    // nothing.
    delete linhaJogador(apelido);
}

bool SalaLista::marcarAusente(const QString &apelido, bool ausente)
{
    QTreeWidgetItem *item = linhaJogador(apelido);
    if (!item)
        return false;
    QFont fonte = item->font(0);
    fonte.setItalic(ausente);
    item->setFont(0, fonte);
    item->setToolTip(0, ausente ? QStringLiteral("Ausente") : QString());
    return true;
}

QTreeWidgetItem *SalaLista::linhaJogador(const QString &apelido) const
{
    // Linear scan with an exact, case-sensitive match on the stored nickname.
    for (int i = 0; i < m_jogadores->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = m_jogadores->topLevelItem(i);
        if (item->data(0, kPapelApelido).toString() == apelido)
            return item;
    }
    return nullptr;
}

void SalaLista::enviarTexto()
{
    const QString texto = m_txt->text();
    // Nothing is sent for blank text, or while the window has no room (id 0, as RegistroSalas sets
    // on destruction).
    if (texto.trimmed().isEmpty() || canal() == 0)
        return;
    enviarAoCanal(texto);
    // Cleared only after a send, so text refused by the check above stays in the line.
    m_txt->clear();
}

} // namespace marapa::janelas
