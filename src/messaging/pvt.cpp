/*
 * The send dialog: an editable combo of recent addressees, a text box capped at kMaxTexto
 * characters, "&Enviar" and "&Cancelar". atualizarEnviar alone decides whether "&Enviar" is
 * enabled. It runs on addressee edits, text changes, the operator prompt and each connection open
 * or close. aoEnviar sends "m !" + addressee + " :" + text with line breaks turned into carriage
 * returns, emits enviada, and stores an addressee that was not offered before. prepararOperador
 * locks the addressee and shows a selected prompt that blocks sending until the text differs from
 * it.
 */
#include "messaging/pvt.h"

#include "core/cliente.h"
#include "messaging/contatos.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>

namespace marapa::mensagens {

const QString Pvt::kOperador = QStringLiteral("Operador");

namespace {
const QString kPrompt =
    QStringLiteral("<Digite seu texto aqui. Ele será enviado aos operadores da Marapa para que "
                   "eles possam lhe ajudar>");
} // namespace

Pvt::Pvt(core::Cliente &cliente, QWidget *parent) : QDialog(parent), m_cliente(cliente)
{
    setObjectName(QStringLiteral("pvt"));
    setWindowTitle(QStringLiteral("Mensagem Privada"));

    m_destino = new QComboBox(this);
    m_destino->setObjectName(QStringLiteral("Destino"));
    m_destino->setEditable(true);
    m_destino->setInsertPolicy(QComboBox::NoInsert);
    // Recent addressees are read only once, at construction, and sorted alphabetically. The combo
    // starts with nothing selected and empty text. NoInsert stops typed names from becoming items.
    QStringList recentes = Contatos(cliente.config()).recentes();
    recentes.sort();
    m_destino->addItems(recentes);
    m_destino->setCurrentIndex(-1);
    m_destino->setEditText(QString());
    // Nicknames have no blanks: typed or pasted ones become character 160.
    connect(m_destino, &QComboBox::editTextChanged, this, [this](const QString &texto) {
        // setText moves the cursor to the end, so the saved position is restored to keep typing at
        // the same place. setText fires this handler again; the new text has no blank, so that
        // second pass only updates the button.
        if (texto.contains(QLatin1Char(' '))) {
            QLineEdit *campo = m_destino->lineEdit();
            const int cursor = campo->cursorPosition();
            campo->setText(Contatos::semEspacos(texto));
            campo->setCursorPosition(cursor);
        }
        atualizarEnviar();
    });

    m_txt = new QPlainTextEdit(this);
    m_txt->setObjectName(QStringLiteral("txt"));
    QFont fonte(QStringLiteral("Verdana"));
    fonte.setPointSizeF(9.75);
    m_txt->setFont(fonte);
    m_txt->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_txt->setTabChangesFocus(true);
    connect(m_txt, &QPlainTextEdit::textChanged, this, &Pvt::aoMudarTexto);

    m_frame = new QGroupBox(QStringLiteral("Mensagem"), this);
    auto *frameLayout = new QVBoxLayout(m_frame);
    frameLayout->addWidget(m_txt);

    // The button starts disabled and is enabled only through atualizarEnviar.
    m_enviar = new QPushButton(QStringLiteral("&Enviar"), this);
    m_enviar->setObjectName(QStringLiteral("cmd_Enviar"));
    m_enviar->setEnabled(false);
    m_cancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    m_cancelar->setObjectName(QStringLiteral("cmd_Cancelar"));
    auto *botoes = new QDialogButtonBox(this);
    botoes->addButton(m_enviar, QDialogButtonBox::AcceptRole);
    botoes->addButton(m_cancelar, QDialogButtonBox::RejectRole);
    connect(m_enviar, &QPushButton::clicked, this, &Pvt::aoEnviar);
    // Cancelar goes through close() rather than reject(), so closeEvent also hands activation back
    // to the parent window.
    connect(m_cancelar, &QPushButton::clicked, this, &Pvt::close);

    auto *formulario = new QFormLayout;
    formulario->addRow(QStringLiteral("Enviar para:"), m_destino);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(formulario);
    layout->addWidget(m_frame, 1);
    layout->addWidget(botoes);
    resize(380, 260);

    // "&Enviar" waits while the connection is closed; the text stays.
    connect(&cliente.conexao, &core::Conexao::conexaoAberta, this, &Pvt::atualizarEnviar);
    connect(&cliente.conexao, &core::Conexao::conexaoFechada, this, &Pvt::atualizarEnviar);
}

// The text is cleared on every call. The addressee gets the focus only when it is empty and
// focoNoTexto is false; in every other case the text does.
void Pvt::abrir(const QString &destino, bool focoNoTexto)
{
    m_destino->setEditText(Contatos::semEspacos(destino));
    m_txt->clear();
    show();
    raise();
    activateWindow();
    if (focoNoTexto || !destino.isEmpty())
        m_txt->setFocus();
    else
        m_destino->setFocus();
}

// The disabled combo's base is painted in the window colour so it reads as fixed text.
// setPlainText fires aoMudarTexto before m_prompt is set. selectAll makes the first key replace
// the prompt. The final atualizarEnviar disables sending while the prompt stands.
void Pvt::prepararOperador()
{
    m_destino->setEditText(kOperador);
    m_destino->setEnabled(false);
    QPalette paleta = m_destino->palette();
    paleta.setColor(QPalette::Base, palette().color(QPalette::Window));
    m_destino->setPalette(paleta);
    m_txt->setPlainText(kPrompt);
    m_txt->selectAll();
    m_prompt = true;
    m_txt->setFocus();
    atualizarEnviar();
}

void Pvt::closeEvent(QCloseEvent *evento)
{
    // The base handler runs first, then activation returns to the parent so the main window
    // regains the focus.
    QDialog::closeEvent(evento);
    if (QWidget *dono = parentWidget())
        dono->activateWindow();
}

void Pvt::aoMudarTexto()
{
    const QString texto = m_txt->toPlainText();
    // Over the limit, the text is cut and the cursor is restored, clamped to the new end. For
    // example, a paste that reaches 530 characters with the cursor at 520 leaves 512 characters
    // and the cursor at 512. setPlainText re-enters this method with the cut text, which takes the
    // normal path, so this pass returns at once.
    if (texto.size() > kMaxTexto) {
        QTextCursor cursor = m_txt->textCursor();
        const int posicao = cursor.position();
        m_txt->setPlainText(texto.left(kMaxTexto));
        cursor = m_txt->textCursor();
        cursor.setPosition(qMin(posicao, kMaxTexto));
        m_txt->setTextCursor(cursor);
        return;
    }
    // The prompt flag clears once the text differs from the prompt. Typing never sets it again;
    // only prepararOperador does.
    if (m_prompt && texto != kPrompt)
        m_prompt = false;
    atualizarEnviar();
}

void Pvt::atualizarEnviar()
{
    m_enviar->setEnabled(!m_prompt && !m_txt->toPlainText().isEmpty() &&
                         !m_destino->currentText().isEmpty() && m_cliente.conexao.conectado());
}

QString Pvt::textoParaEnviar(QString texto)
{
    // CR LF pairs are replaced first so each becomes one carriage return, not two. For example,
    // "a\r\nb\nc" becomes "a\rb\rc".
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    texto.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    return texto;
}

void Pvt::aoEnviar()
{
    // The checks are repeated because the connection may have closed after the button was enabled.
    // The dialog is hidden before the line is sent.
    const QString destino = m_destino->currentText();
    const QString texto = textoParaEnviar(m_txt->toPlainText());
    if (destino.isEmpty() || texto.isEmpty() || !m_cliente.conexao.conectado())
        return;
    hide();
    m_cliente.EnviarLinha(QStringLiteral("m !") + destino + QStringLiteral(" :") + texto);
    Q_EMIT enviada(destino);
    // For an addressee already in the combo, the dialog stays hidden without close(), and the
    // contacts are not touched. A new addressee is remembered and the dialog closed; the combo
    // itself only changes when a new dialog is built.
    if (m_destino->findText(destino, Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0)
        return;
    Contatos(m_cliente.config()).lembrarDestino(destino);
    close();
}

} // namespace marapa::mensagens
