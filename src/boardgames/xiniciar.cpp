/*
 * A modeless start-of-game dialog with one group box per side, each holding a photo, a nickname,
 * points and clock settings, above a stakes text and two buttons. The owner fills it through
 * definirJogador, definirTempos and setTexto. It calls preparar to choose a normal start or a
 * restore, and liberar once the buttons may be used. The buttons and Escape only emit pronto or
 * cancelado and do not close the dialog in this code.
 */
#include "boardgames/xiniciar.h"

#include "mainwindow/imagem.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace marapa::boardgames {

XIniciar::XIniciar(core::FonteImagens *fotos, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("x_Iniciar"));
    setWindowTitle(QStringLiteral("Iniciar partida de xadrez"));
    // A title bar without the close button, so the dialog cannot be dismissed from its frame.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(false);

    // Index 0 is the light side and 1 the dark side; the letters build object names such as
    // lbl_BPontos and lbl_PTempo.
    const QString letras[2] = {QStringLiteral("B"), QStringLiteral("P")};
    const QString nomes[2] = {QStringLiteral("Brancas"), QStringLiteral("Pretas")};
    auto *quadros = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        auto *quadro = new QGroupBox(nomes[i], this);
        m_foto[i] = new janelas::Imagem(fotos, quadro);
        m_foto[i]->setObjectName(QStringLiteral("img_") + nomes[i]);
        m_foto[i]->setFixedSize(64, 85);
        m_foto[i]->setFundo(QColor(116, 134, 197));
        m_apelido[i] = new QLabel(quadro);
        m_apelido[i]->setObjectName(QStringLiteral("lbl_") + nomes[i]);
        // Plain text keeps a nickname from being read as rich text.
        m_apelido[i]->setTextFormat(Qt::PlainText);
        QFont negrito = m_apelido[i]->font();
        negrito.setBold(true);
        m_apelido[i]->setFont(negrito);
        m_pontos[i] = new QLabel(quadro);
        m_pontos[i]->setObjectName(QStringLiteral("lbl_%1Pontos").arg(letras[i]));
        m_tempo[i] = new QLabel(quadro);
        m_tempo[i]->setObjectName(QStringLiteral("lbl_%1Tempo").arg(letras[i]));
        m_adicional[i] = new QLabel(quadro);
        m_adicional[i]->setObjectName(QStringLiteral("lbl_%1Adicional").arg(letras[i]));
        auto *dados = new QFormLayout;
        dados->addRow(m_apelido[i]);
        dados->addRow(QStringLiteral("Pontos:"), m_pontos[i]);
        dados->addRow(QStringLiteral("Tempo:"), m_tempo[i]);
        dados->addRow(QStringLiteral("Adicional:"), m_adicional[i]);
        auto *linha = new QHBoxLayout(quadro);
        linha->addWidget(m_foto[i]);
        linha->addLayout(dados);
        quadros->addWidget(quadro);
    }

    m_vencendo = new QLabel(this);
    m_vencendo->setObjectName(QStringLiteral("lbl_Vencendo"));
    m_vencendo->setTextFormat(Qt::PlainText);
    m_vencendo->setWordWrap(true);
    m_vencendo->setMinimumHeight(48);

    m_pronto = new QPushButton(QStringLiteral("Estou pronto"), this);
    m_pronto->setObjectName(QStringLiteral("cmd_Pronto"));
    m_cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    m_cancelar->setObjectName(QStringLiteral("cmd_Cancelar"));
    connect(m_pronto, &QPushButton::clicked, this, &XIniciar::pronto);
    connect(m_cancelar, &QPushButton::clicked, this, &XIniciar::cancelado);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(m_pronto);
    botoes->addWidget(m_cancelar);

    auto *coluna = new QVBoxLayout(this);
    coluna->addLayout(quadros);
    coluna->addWidget(m_vencendo);
    coluna->addLayout(botoes);
    // The dialog takes its layout's size, and the user cannot resize it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // Starts as a normal game: both buttons disabled and Cancelar visible.
    preparar(false);
}

void XIniciar::preparar(bool restaurando)
{
    m_restaurando = restaurando;
    // Cancelar is disabled in both modes and hidden while restoring; Estou pronto is enabled here
    // only when restoring, otherwise liberar enables it.
    m_cancelar->setVisible(!restaurando);
    m_cancelar->setEnabled(false);
    m_pronto->setEnabled(restaurando);
    // Clears any stakes text left from an earlier game.
    m_vencendo->clear();
}

void XIniciar::definirJogador(int lado, const QString &apelido, const QString &pontos)
{
    // lado must be 0 or 1; the arrays are indexed without a check.
    m_apelido[lado]->setText(apelido);
    m_pontos[lado]->setText(pontos);
    m_foto[lado]->setFoto(apelido);
}

void XIniciar::definirTempos(int lado, int minutos, int segundos)
{
    m_tempo[lado]->setText(QString::number(minutos));
    m_adicional[lado]->setText(QString::number(segundos));
}

void XIniciar::setTexto(const QString &texto)
{
    m_vencendo->setText(texto);
}

QString XIniciar::texto() const
{
    return m_vencendo->text();
}

void XIniciar::liberar()
{
    // While restoring this also enables the hidden Cancelar; reject still ignores Escape then,
    // because it checks m_restaurando first.
    m_pronto->setEnabled(true);
    m_cancelar->setEnabled(true);
}

// QDialog::reject is not called, so Escape never hides the dialog; closing is up to whoever
// handles cancelado.
void XIniciar::reject()
{
    // Escape counts as "Cancelar" while that button may be used; otherwise nothing.
    if (!m_restaurando && m_cancelar->isEnabled())
        Q_EMIT cancelado();
}

} // namespace marapa::boardgames
