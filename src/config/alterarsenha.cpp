/*
 * Builds the password change dialog, checks the typed passwords with verificar and hands an
 * accepted new password to TrocaSenha. atualizarOk sets the OK button from the connection state;
 * it runs at construction and on every open or close signal. ok reports the first refusal in a
 * message box and keeps the dialog open; the dialog closes only when sending succeeds.
 */
#include "config/alterarsenha.h"

#include "core/trocasenha.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace marapa::config {

namespace {
namespace Botoes = plataforma::Botoes;
// Password fields accept at most 15 characters, and a new password needs at least 3, as the
// refusal message says.
constexpr int kTamanhoSenha = 15;
constexpr int kMinimo = 3;
} // namespace

AlterarSenha::AlterarSenha(core::Cliente &cliente, QWidget *parent)
    : QDialog(parent), m_cliente(cliente)
{
    setObjectName(QStringLiteral("AlterarSenha"));
    setWindowTitle(QStringLiteral("Alterar Senha"));
    // The dialog deletes itself when closed, so a pointer to it must not be used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *form = new QFormLayout;
    const auto senha = [this](const char *nome) {
        auto *c = new QLineEdit(this);
        c->setObjectName(QString::fromUtf8(nome));
        c->setMaxLength(kTamanhoSenha);
        c->setEchoMode(QLineEdit::Password);
        return c;
    };
    m_txtApelido = new QLineEdit(cliente.jogador.Apelido, this);
    m_txtApelido->setObjectName(QStringLiteral("txtApelido"));
    // Shows the nickname without letting it be edited; verificar compares against the client's own
    // copy, not this field.
    m_txtApelido->setReadOnly(true);
    m_txtSenha = senha("txtSenha");
    m_txtNSenha = senha("txtNSenha");
    m_txtConfirmacao = senha("txtConfirmação");
    form->addRow(QStringLiteral("Jogador:"), m_txtApelido);
    form->addRow(QStringLiteral("Senha antiga:"), m_txtSenha);
    form->addRow(QStringLiteral("Nova senha:"), m_txtNSenha);
    form->addRow(QStringLiteral("Confirmação da senha:"), m_txtConfirmacao);

    auto *botoes = new QDialogButtonBox(this);
    m_cmdOk = botoes->addButton(QStringLiteral("&Ok"), QDialogButtonBox::AcceptRole);
    m_cmdOk->setObjectName(QStringLiteral("cmd_Ok"));
    m_cmdOk->setDefault(true);
    QPushButton *cancelar =
        botoes->addButton(QStringLiteral("&Cancelar"), QDialogButtonBox::RejectRole);
    cancelar->setObjectName(QStringLiteral("cmd_Cancelar"));
    connect(m_cmdOk, &QPushButton::clicked, this, &AlterarSenha::ok);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(botoes);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // A change can only go out on a live connection.
    connect(&cliente.conexao, &core::Conexao::conexaoAberta, this, &AlterarSenha::atualizarOk);
    connect(&cliente.conexao, &core::Conexao::conexaoFechada, this, &AlterarSenha::atualizarOk);
    atualizarOk();
}

void AlterarSenha::atualizarOk()
{
    // OK needs both a live connection and an identified player; a connection alone leaves it
    // disabled.
    m_cmdOk->setEnabled(m_cliente.conexao.conectado() && m_cliente.jogador.identificado());
}

AlterarSenha::Recusa AlterarSenha::verificar(const QString &atual, const QString &antiga,
                                             const QString &nova, const QString &confirmacao,
                                             const QString &apelido)
{
    // The old password is checked against the one the client holds, with no server round trip. The
    // first failing check wins, so a wrong old password with a mismatched confirmation reports
    // only SenhaIncorreta.
    if (antiga != atual)
        return Recusa::SenhaIncorreta;
    if (confirmacao != nova)
        return Recusa::NaoConfirmada;
    if (nova.size() < kMinimo)
        return Recusa::Curta;
    // A new password equal to the nickname is refused, but one that merely contains it passes.
    if (nova == apelido)
        return Recusa::IgualAoApelido;
    return Recusa::Nenhuma;
}

void AlterarSenha::ok()
{
    const QString titulo = QStringLiteral("Marapa");
    plataforma::Dialogos &d = m_cliente.dialogos();
    const QString nova = m_txtNSenha->text();
    switch (verificar(m_cliente.jogador.Senha, m_txtSenha->text(), nova, m_txtConfirmacao->text(),
                      m_cliente.jogador.Apelido)) {
    case Recusa::SenhaIncorreta:
        d.Mensagem(QStringLiteral("Senha incorreta!"), Botoes::IconeErro, titulo);
        return;
    case Recusa::NaoConfirmada:
        d.Mensagem(QStringLiteral("Sua nova senha não foi confirmada. Favor tentar novamente!"),
                   Botoes::IconeErro, titulo);
        m_txtConfirmacao->setFocus();
        m_txtConfirmacao->selectAll();
        return;
    case Recusa::Curta:
        d.Mensagem(QStringLiteral("A nova senha deverá conter 3 ou mais letras!"),
                   Botoes::IconeErro, titulo);
        return;
    // This case uses an information icon, yet the change is still refused.
    case Recusa::IgualAoApelido:
        d.Mensagem(QStringLiteral("Não use senhas que contenham exatamente o seu apelido!"),
                   Botoes::IconeInformacao, titulo);
        return;
    case Recusa::Nenhuma:
        break;
    }
    // When sending fails, the dialog stays open with the fields as typed.
    if (core::TrocaSenha::doCliente(m_cliente).enviar(nova))
        accept();
}

} // namespace marapa::config
