/*
 * The read-only dialog for one received message. Sender and date appear in borderless read-only
 * fields, and a stacked layout shows either the message text or the direct-chat proposal frame.
 * mostrar stores the raw text in m_recebido and then sets the displayed text. The textChanged
 * handler tests m_recebido with ehProposta to choose the page, so the raw text must be stored
 * first. The buttons only emit signals: responder and aceitar carry the sender, and aceitar also
 * carries the raw text.
 */
#include "messaging/pvtrec.h"

#include "messaging/conversadireta.h"

#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace marapa::mensagens {

namespace {

// The field is read-only and frameless, with its base painted in the parent's window colour so it
// reads like a label. The parent's palette is read, so pai must not be null.
QLineEdit *campoSemBorda(const QString &nome, QWidget *pai)
{
    auto *campo = new QLineEdit(pai);
    campo->setObjectName(nome);
    campo->setReadOnly(true);
    campo->setFrame(false);
    QPalette paleta = campo->palette();
    paleta.setColor(QPalette::Base, pai->palette().color(QPalette::Window));
    campo->setPalette(paleta);
    return campo;
}

// PlainText keeps the label from reading markup in its text; word wrap lets it fit the frame's
// width.
QLabel *rotulo(const QString &texto, QWidget *pai)
{
    auto *r = new QLabel(texto, pai);
    r->setWordWrap(true);
    r->setTextFormat(Qt::PlainText);
    return r;
}

} // namespace

PvtRec::PvtRec(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("pvtrec"));
    setWindowTitle(QStringLiteral("Mensagem Privada"));

    m_origem = campoSemBorda(QStringLiteral("Origem"), this);
    m_quando = campoSemBorda(QStringLiteral("Quando"), this);

    m_txt = new QPlainTextEdit(this);
    m_txt->setObjectName(QStringLiteral("txt"));
    m_txt->setReadOnly(true);
    QFont fonte(QStringLiteral("Verdana"));
    fonte.setPointSizeF(9.75);
    m_txt->setFont(fonte);
    m_frmMensagem = new QGroupBox(QStringLiteral("Mensagem"), this);
    (new QVBoxLayout(m_frmMensagem))->addWidget(m_txt);

    m_frmChat = new QGroupBox(QStringLiteral("Conversação Direta"), this);
    m_frmChat->setObjectName(QStringLiteral("frmChat"));
    auto *chatLayout = new QVBoxLayout(m_frmChat);
    chatLayout->addWidget(rotulo(QStringLiteral("Você recebeu uma proposta de conversação direta, "
                                                "também conhecida como DCC Chat."),
                                 m_frmChat));
    chatLayout->addWidget(rotulo(QStringLiteral("Caso deseja conversar com esta pessoa, pressione "
                                                "o botão \"Aceitar\"."),
                                 m_frmChat));
    chatLayout->addWidget(
        rotulo(QStringLiteral("Para rejeitar, basta ignorar esta mensagem."), m_frmChat));
    m_aceitar = new QPushButton(QStringLiteral("&Aceitar"), m_frmChat);
    m_aceitar->setObjectName(QStringLiteral("cmdChat"));
    chatLayout->addWidget(m_aceitar, 0, Qt::AlignRight);
    chatLayout->addStretch();

    // The proposal frame lies over the message frame.
    auto *pilha = new QStackedLayout;
    // The message frame is added first, so it is the page shown until the textChanged handler
    // chooses.
    pilha->addWidget(m_frmMensagem);
    pilha->addWidget(m_frmChat);

    m_responder = new QPushButton(QStringLiteral("&Responder"), this);
    m_responder->setObjectName(QStringLiteral("cmd_Responder"));
    m_proxima = new QPushButton(QStringLiteral("&Próxima"), this);
    m_proxima->setObjectName(QStringLiteral("cmd_Próxima"));
    m_fechar = new QPushButton(QStringLiteral("&Fechar"), this);
    m_fechar->setObjectName(QStringLiteral("cmd_Cancelar"));
    // As the default button, "&Fechar" answers Enter.
    m_fechar->setDefault(true);
    auto *botoes = new QDialogButtonBox(this);
    botoes->addButton(m_responder, QDialogButtonBox::ActionRole);
    botoes->addButton(m_proxima, QDialogButtonBox::ActionRole);
    botoes->addButton(m_fechar, QDialogButtonBox::RejectRole);

    auto *formulario = new QFormLayout;
    formulario->addRow(QStringLiteral("Recebida de:"), m_origem);
    formulario->addRow(QStringLiteral("Data:"), m_quando);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(formulario);
    layout->addLayout(pilha, 1);
    layout->addWidget(botoes);
    resize(400, 280);

    connect(m_fechar, &QPushButton::clicked, this, &PvtRec::close);
    connect(m_proxima, &QPushButton::clicked, this, &PvtRec::proximaPedida);
    connect(m_responder, &QPushButton::clicked, this,
            [this] { Q_EMIT responder(m_origem->text()); });
    // Accepting disables the button so one proposal is accepted only once. The textChanged handler
    // enables it again when a proposal is shown.
    connect(m_aceitar, &QPushButton::clicked, this, [this] {
        m_aceitar->setEnabled(false);
        Q_EMIT aceitar(m_origem->text(), m_recebido);
    });
    // The stacked layout is captured by pointer; it belongs to the dialog's layout and lives as
    // long as the dialog.
    connect(m_txt, &QPlainTextEdit::textChanged, this, [this, pilha] {
        const bool proposta = ehProposta(m_recebido);
        pilha->setCurrentWidget(proposta ? static_cast<QWidget *>(m_frmChat) : m_frmMensagem);
        if (proposta)
            m_aceitar->setEnabled(true);
    });
}

void PvtRec::mostrar(const MensagemRecebida &mensagem, bool haMais)
{
    m_origem->setText(mensagem.remetente);
    m_quando->setText(mensagem.quando);
    // The raw text is stored before setPlainText because the textChanged handler it fires reads
    // m_recebido.
    m_recebido = mensagem.texto;
    // The text box breaks lines on a line feed; the sender's lines end in carriage returns.
    QString texto = FilaMensagens::comQuebras(mensagem.texto);
    // CR LF pairs left after comQuebras collapse to a single line feed, so each break shows as one
    // line.
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_txt->setPlainText(texto);
    // "&Próxima" is only ever hidden here; nothing in this dialog shows it again once the queue
    // runs out.
    if (!haMais)
        m_proxima->hide();
}

// The parent is activated after the base close, as in the send dialog.
void PvtRec::closeEvent(QCloseEvent *evento)
{
    QDialog::closeEvent(evento);
    if (QWidget *dono = parentWidget())
        dono->activateWindow();
}

} // namespace marapa::mensagens
