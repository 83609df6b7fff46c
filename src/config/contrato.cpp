/*
 * Shows the terms of use read-only and closes only through its two answer buttons. The text is
 * loaded from a resource compiled into this library. "Concordo" stores the current date and time
 * as the acceptance and accepts. "Não concordo" shows a notice and rejects. The print button sends
 * the plain text to the default printer, wrapped word by word using the printer's own font
 * metrics.
 */
#include "config/contrato.h"

#include "config/registrotermos.h"

#include <QDateTime>
#include <QFile>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

// The terms text lives in this static library; its resource must be registered.
static void iniciarRecursosConfig()
{
    // Q_INIT_RESOURCE has to be called outside any namespace, so it is wrapped in this file-scope
    // helper rather than called inside marapa::config.
    Q_INIT_RESOURCE(config);
}

namespace marapa::config {

Contrato::Contrato(core::Cliente &cliente, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_cliente(cliente)
{
    setObjectName(QStringLiteral("Contrato"));
    setWindowTitle(QStringLiteral("Termos e Condições"));
    auto *cabecalho = new QLabel(
        QStringLiteral("Leia atentamente os termos e condições de uso do Marapa:"), this);
    // If the resource cannot be opened, textoDosTermos returns an empty string, so the box opens
    // empty instead of failing.
    m_txt = new QPlainTextEdit(textoDosTermos(), this);
    m_txt->setObjectName(QStringLiteral("txt"));
    m_txt->setReadOnly(true);
    QFont fonte(QStringLiteral("Courier New"));
    fonte.setStyleHint(QFont::Monospace);
    fonte.setPointSizeF(9.75);
    m_txt->setFont(fonte);
    m_txt->setMinimumSize(560, 360);

    auto *concordo = new QPushButton(QStringLiteral("Concordo"), this);
    concordo->setObjectName(QStringLiteral("cmd_Concordo"));
    auto *discordo = new QPushButton(QStringLiteral("Não concordo"), this);
    discordo->setObjectName(QStringLiteral("cmd_Discordo"));
    m_cmdImprimir = new QPushButton(this);
    m_cmdImprimir->setObjectName(QStringLiteral("cmd_Imprimir"));
    m_cmdImprimir->setIcon(QIcon::fromTheme(QStringLiteral("document-print"),
                                            style()->standardIcon(QStyle::SP_FileIcon)));
    m_cmdImprimir->setToolTip(QStringLiteral("Imprimir"));
    m_cmdImprimir->setAccessibleName(QStringLiteral("Imprimir"));
    // The button is enabled only when the system lists at least one printer; tests call
    // setHaImpressora afterwards to force either state.
    setHaImpressora(!QPrinterInfo::availablePrinterNames().isEmpty());
    connect(concordo, &QPushButton::clicked, this, &Contrato::concordar);
    connect(discordo, &QPushButton::clicked, this, &Contrato::discordar);
    connect(m_cmdImprimir, &QPushButton::clicked, this, &Contrato::imprimirTermos);

    auto *botoes = new QHBoxLayout;
    botoes->addWidget(m_cmdImprimir);
    botoes->addStretch();
    botoes->addWidget(concordo);
    botoes->addWidget(discordo);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(cabecalho);
    layout->addWidget(m_txt, 1);
    layout->addLayout(botoes);
    concordo->setFocus();
}

QString Contrato::textoDosTermos()
{
    // The resource is registered before the path is opened, because a resource in a static library
    // is not reachable until this runs.
    iniciarRecursosConfig();
    QFile f(QStringLiteral(":/config/termos.txt"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

void Contrato::setHaImpressora(bool ha)
{
    m_cmdImprimir->setEnabled(ha);
}

void Contrato::concordar()
{
    RegistroTermos::gravar(m_cliente.config(), QDateTime::currentDateTime());
    accept();
}

void Contrato::discordar()
{
    m_cliente.dialogos().Mensagem(
        QStringLiteral("Você deve desinstalar todos os arquivos da Marapa, uma vez que você "
                       "discorda dos termos e condições propostas."),
        plataforma::Botoes::IconeInformacao, QStringLiteral("Marapa"));
    // done() is called directly because reject() is overridden to do nothing and would leave the
    // dialog open.
    done(QDialog::Rejected);
}

void Contrato::imprimirTermos()
{
    // A default QPrinter targets the default printer and no print dialog is shown; imprimir
    // returns quietly if painting on it cannot begin.
    QPrinter impressora;
    imprimir(m_txt->toPlainText(), impressora);
}

void Contrato::imprimir(const QString &texto, QPrinter &impressora)
{
    QPainter p;
    if (!p.begin(&impressora))
        return;
    p.setFont(QFont(QStringLiteral("Courier New"), 10));
    // Only the size of the printable rectangle is used; text is placed from 0,0 within it.
    const QRect pagina = impressora.pageLayout().paintRectPixels(impressora.resolution());
    const QRect area(0, 0, pagina.width(), pagina.height());
    const QFontMetrics medidas(p.font(), &impressora);
    const int altura = medidas.lineSpacing();
    int x = 0;
    // y is a baseline, so each page starts one ascent down to keep the first line's glyphs inside
    // the area.
    int y = medidas.ascent();
    // Moves to the left edge of the next line; a baseline past the bottom ejects the page.
    // Example: spacing 40 and area bottom 999, so a baseline of 1000 starts a new page at ascent.
    const auto novaLinha = [&] {
        x = 0;
        y += altura;
        if (y > area.bottom()) {
            impressora.newPage();
            y = medidas.ascent();
        }
    };
    const QStringList paragrafos = texto.split(QLatin1Char('\n'));
    for (const QString &paragrafo : paragrafos) {
        // Runs of spaces collapse to one. An empty line of text gives no words but still calls
        // novaLinha below, so it prints as a blank line.
        const QStringList palavras = paragrafo.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (const QString &palavra : palavras) {
            const int largura = medidas.horizontalAdvance(palavra + QLatin1Char(' '));
            // The fit test uses the word without its trailing space; x > 0 lets a word wider than
            // the whole line still print alone at the left. Example: right edge 1000, x 900, word
            // 150 wide, so it moves down first.
            if (x > 0 && x + medidas.horizontalAdvance(palavra) > area.right())
                novaLinha();
            p.drawText(x, y, palavra);
            x += largura;
        }
        novaLinha();
    }
    p.end();
}

} // namespace marapa::config
