/*
 * Runs the first-use wizard, whose pages sit in m_pic and are shown one at a time by ir, with
 * Avançar and Voltar moving through proximaPagina and paginaAnterior. A new player goes from the
 * choice page to NovaConta and creates an account through Cadastrar. A registered player jumps to
 * ContaExistente and signs in through Identificar. Both end on Fim, with the button renamed
 * Terminar. Finishing or cancelling sets the connection phase to "0", and Escape or the close
 * button asks before cancelling.
 */
#include "config/assistente.h"

#include "mainwindow/identificacao.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace marapa::config {

namespace {

namespace Botoes = plataforma::Botoes;

// Length limits used: 12 for nicknames, 15 for new passwords and 30 for the sign-in password;
// senha masks the input.
QLineEdit *caixa(QWidget *pai, const char *nome, int maximo, bool senha)
{
    auto *c = new QLineEdit(pai);
    c->setObjectName(QString::fromUtf8(nome));
    c->setMaxLength(maximo);
    if (senha)
        c->setEchoMode(QLineEdit::Password);
    return c;
}

/// Nicknames never hold blanks: each one typed becomes character 160.
void semEspacosAoDigitar(QLineEdit *caixa)
{
    // textEdited fires only for user edits, not for setText, so the replacement below does not
    // re-enter this handler.
    QObject::connect(caixa, &QLineEdit::textEdited, caixa, [caixa](const QString &texto) {
        const QString limpo = janelas::Identificacao::semEspacos(texto);
        if (limpo != texto) {
            const int cursor = caixa->cursorPosition();
            caixa->setText(limpo);
            // setText moves the cursor to the end, so it is put back to keep typing in the middle
            // of a nickname where it was.
            caixa->setCursorPosition(cursor);
        }
    });
}

} // namespace

Assistente::Assistente(core::Cliente &cliente, core::Login &login, QWidget *parent)
    : QDialog(parent), m_cliente(cliente), m_login(login)
{
    setObjectName(QStringLiteral("Assistente"));
    setWindowTitle(QStringLiteral("Marapa"));
    auto *titulo = new QLabel(QStringLiteral("Bem-vindo(a) ao Marapa!"), this);
    QFont grande = titulo->font();
    grande.setPointSizeF(grande.pointSizeF() * 1.5);
    grande.setBold(true);
    titulo->setFont(grande);

    m_pic = new QStackedWidget(this);
    m_pic->setObjectName(QStringLiteral("pic"));
    criarPaginas();

    m_voltar = new QPushButton(QStringLiteral("< &Voltar"), this);
    m_voltar->setObjectName(QStringLiteral("Voltar"));
    m_voltar->setEnabled(false);
    m_cancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    m_cancelar->setObjectName(QStringLiteral("Cancelar"));
    m_avancar = new QPushButton(QStringLiteral("&Avançar >"), this);
    m_avancar->setObjectName(QStringLiteral("Avançar"));
    m_avancar->setDefault(true);
    // Enter always means "&Avançar >", wherever the focus is: never a quiet "&Cancelar".
    m_voltar->setAutoDefault(false);
    m_cancelar->setAutoDefault(false);
    connect(m_voltar, &QPushButton::clicked, this, &Assistente::voltar);
    connect(m_cancelar, &QPushButton::clicked, this, &Assistente::cancelar);
    connect(m_avancar, &QPushButton::clicked, this, &Assistente::avancar);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(m_voltar);
    botoes->addWidget(m_avancar);
    botoes->addSpacing(12);
    botoes->addWidget(m_cancelar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(titulo);
    layout->addWidget(m_pic, 1);
    layout->addLayout(botoes);
    setMinimumSize(520, 320);
    ir(Boas_vindas);
}

QWidget *Assistente::criarPagina(const QString &texto)
{
    auto *pagina = new QWidget(m_pic);
    auto *v = new QVBoxLayout(pagina);
    auto *rotulo = new QLabel(texto, pagina);
    rotulo->setWordWrap(true);
    v->addWidget(rotulo);
    return pagina;
}

void Assistente::criarPaginas()
{
    QWidget *p0 = criarPagina(QStringLiteral(
        "Seja bem-vindo(a) ao assistente de configuração do Marapa. Este assistente irá "
        "introduzi-lo à nossa rede e ajudá-lo a usar pela primeira vez o sistema."));
    auto *iniciar = new QLabel(QStringLiteral("Para iniciar o uso, clique em Avançar."), p0);
    // criarPagina gives each page a QVBoxLayout, and casting its layout back to that type is what
    // lets stretches and form layouts be added.
    static_cast<QVBoxLayout *>(p0->layout())->addStretch();
    p0->layout()->addWidget(iniciar);

    QWidget *p1 = criarPagina(QStringLiteral(
        "Estamos inicializando a configuração do jogador. Por favor, escolha uma das opções "
        "abaixo, de acordo com a sua situação:"));
    m_vez0 = new QRadioButton(
        QStringLiteral("É a primeira vez que eu uso o programa e, portanto, desejo me cadastrar"),
        p1);
    m_vez0->setObjectName(QStringLiteral("vez(0)"));
    m_vez0->setChecked(true);
    m_vez1 = new QRadioButton(QStringLiteral("Eu já sou um usuário cadastrado"), p1);
    m_vez1->setObjectName(QStringLiteral("vez(1)"));
    p1->layout()->addWidget(m_vez0);
    p1->layout()->addWidget(m_vez1);
    static_cast<QVBoxLayout *>(p1->layout())->addStretch();

    QWidget *p2 = criarPagina(QStringLiteral(
        "Vamos cadastrá-lo gratuitamente ao servidor. Por favor, preencha os seus dados abaixo:"));
    auto *f2 = new QFormLayout;
    m_txtApelido = caixa(p2, "txtApelido", 12, false);
    m_txtSenha = caixa(p2, "txtSenha", 15, true);
    m_txtConfirmacao = caixa(p2, "txtConfirmação", 15, true);
    f2->addRow(QStringLiteral("Apelido para o usuário:"), m_txtApelido);
    f2->addRow(QStringLiteral("Senha a criar:"), m_txtSenha);
    f2->addRow(QStringLiteral("Confirmação da senha:"), m_txtConfirmacao);
    static_cast<QVBoxLayout *>(p2->layout())->addLayout(f2);
    static_cast<QVBoxLayout *>(p2->layout())->addStretch();
    semEspacosAoDigitar(m_txtApelido);
    connect(m_txtApelido, &QLineEdit::textChanged, this, &Assistente::validarNovaConta);
    connect(m_txtSenha, &QLineEdit::textChanged, this, &Assistente::validarNovaConta);
    connect(m_txtConfirmacao, &QLineEdit::textChanged, this, [this] {
        const QString apelido = m_txtApelido->text();
        // Editing the confirmation also clears a nickname that holds a blank or '!', then checks
        // the page again.
        if (apelido.contains(QLatin1Char(' ')) || apelido.contains(QLatin1Char('!')))
            m_txtApelido->clear();
        validarNovaConta();
    });

    QWidget *p3 = criarPagina(QStringLiteral(
        "Chegamos ao final de nosso assistente de configuração. Pressione Terminar para seguir à "
        "configuração do seu personagem."));
    auto *f3 = new QFormLayout;
    m_txtUsr = caixa(p3, "txtUsr", 12, false);
    m_txtUsr->setReadOnly(true);
    f3->addRow(QStringLiteral("Jogador:"), m_txtUsr);
    static_cast<QVBoxLayout *>(p3->layout())->addLayout(f3);
    static_cast<QVBoxLayout *>(p3->layout())->addStretch();

    // p4 is an empty page; it holds a place in the stack so that p5 keeps the next index.
    auto *p4 = new QWidget(m_pic);

    QWidget *p5 = criarPagina(
        QStringLiteral("Certo! Favor digitar seu apelido de jogaor seguido de sua senha."));
    auto *f5 = new QFormLayout;
    m_txtAp2 = caixa(p5, "txtAp2", 12, false);
    m_txtSn2 = caixa(p5, "txtSn2", 30, true);
    f5->addRow(QStringLiteral("Jogador:"), m_txtAp2);
    f5->addRow(QStringLiteral("Senha:"), m_txtSn2);
    static_cast<QVBoxLayout *>(p5->layout())->addLayout(f5);
    static_cast<QVBoxLayout *>(p5->layout())->addStretch();
    semEspacosAoDigitar(m_txtAp2);

    // Stack position equals page index: ir passes the page constant straight to setCurrentIndex,
    // so the constants must follow the order p0 … p5.
    for (QWidget *p : {p0, p1, p2, p3, p4, p5})
        m_pic->addWidget(p);
}

int Assistente::proximaPagina(int p, bool jaCadastrado)
{
    // Only the choice page branches: a registered player skips to ContaExistente, and every other
    // page moves one on.
    return p == Escolha && jaCadastrado ? ContaExistente : p + 1;
}

int Assistente::paginaAnterior(int p)
{
    // Voltar from ContaExistente returns to the choice page rather than to the page before it in
    // the stack.
    return p == ContaExistente ? Escolha : p - 1;
}

bool Assistente::novaContaValida(const QString &apelido, const QString &senha,
                                 const QString &confirmacao)
{
    // For example, nickname "ab" with password and confirmation "x" passes, while a one-letter
    // nickname or an empty password does not.
    return apelido.size() >= 2 && !senha.isEmpty() && confirmacao == senha;
}

void Assistente::ir(int pagina)
{
    m_pagina = pagina;
    m_pic->setCurrentIndex(pagina);
    if (pagina == NovaConta)
        m_txtApelido->setFocus();
    else if (pagina == ContaExistente)
        m_txtAp2->setFocus();
    else
        m_avancar->setFocus();
}

bool Assistente::conectar()
{
    // Tries to connect only when not already connected and reports the state afterwards, so a
    // failed attempt gives false.
    if (!m_cliente.conexao.conectado())
        m_cliente.conexao.ConectarServidor();
    return m_cliente.conexao.conectado();
}

void Assistente::validarNovaConta()
{
    // Acts only on NovaConta, so field changes made elsewhere, as in entrarNaConta, leave Avançar
    // alone.
    if (m_pagina == NovaConta)
        m_avancar->setEnabled(
            novaContaValida(m_txtApelido->text(), m_txtSenha->text(), m_txtConfirmacao->text()));
}

void Assistente::avancar()
{
    const int alvo = proximaPagina(m_pagina, m_vez1->isChecked());
    switch (alvo) {
    // Moving to the choice page tries to connect; the result is ignored here and checked again
    // before creating an account or signing in.
    case Escolha:
        conectar();
        break;
    // Leaving NovaConta creates the account instead of just moving on; criarConta moves to Fim
    // itself, and only on success.
    case Fim:
        criarConta();
        return;
    // Advancing from ContaExistente signs in; its target is one past that page and is never shown.
    case ContaExistente + 1:
        entrarNaConta();
        return;
    // Advancing from the page before Vazia finishes the wizard.
    case Vazia:
        terminar();
        return;
    default:
        break;
    }
    m_voltar->setEnabled(true);
    ir(alvo);
    if (alvo == NovaConta)
        validarNovaConta();
}

void Assistente::criarConta()
{
    // The dialog itself is disabled as well, so no input reaches it during the Cadastrar call.
    for (QWidget *w : {static_cast<QWidget *>(m_voltar), static_cast<QWidget *>(m_cancelar),
                       static_cast<QWidget *>(m_avancar), static_cast<QWidget *>(this)})
        w->setEnabled(false);
    const QString apelido = m_txtApelido->text();
    const bool criada = conectar() && m_login.Cadastrar(apelido, m_txtSenha->text());
    // Re-enabling the dialog does not re-enable buttons that were disabled one by one, so only
    // Cancelar comes back here. After a failure, Avançar stays off until a field change runs
    // validarNovaConta again.
    setEnabled(true);
    m_cancelar->setEnabled(true);
    if (!criada) {
        m_voltar->setEnabled(true);
        return;
    }
    // The account exists now: going back would only try to create it again.
    m_txtUsr->setText(apelido);
    m_avancar->setText(QStringLiteral("&Terminar"));
    m_avancar->setEnabled(true);
    ir(Fim);
}

void Assistente::entrarNaConta()
{
    for (QPushButton *b : {m_voltar, m_cancelar, m_avancar})
        b->setEnabled(false);
    const bool entrou = conectar() && m_login.Identificar(m_txtAp2->text(), m_txtSn2->text());
    if (!entrou) {
        for (QPushButton *b : {m_voltar, m_cancelar, m_avancar})
            b->setEnabled(true);
        return;
    }
    // Copies the signed-in credentials into the new-account fields. Setting the confirmation fires
    // its handler, which clears the nickname field if it holds a blank or '!', while
    // validarNovaConta does nothing off NovaConta.
    m_txtApelido->setText(m_txtAp2->text());
    m_txtSenha->setText(m_txtSn2->text());
    m_txtConfirmacao->setText(m_txtSn2->text());
    m_txtUsr->setText(m_txtAp2->text());
    // On success only Avançar, now Terminar, is enabled; Voltar and Cancelar stay off.
    m_avancar->setText(QStringLiteral("&Terminar"));
    m_avancar->setEnabled(true);
    ir(Fim);
}

void Assistente::voltar()
{
    const int alvo = paginaAnterior(m_pagina);
    if (alvo < Boas_vindas)
        return;
    ir(alvo);
    m_voltar->setEnabled(alvo != Boas_vindas);
    // Avançar may have been turned off by validarNovaConta, and any page reached going back can be
    // left forward again.
    m_avancar->setEnabled(true);
}

void Assistente::terminar()
{
    m_cliente.conexao.setFase(QStringLiteral("0"));
    accept();
}

void Assistente::cancelar()
{
    m_cliente.conexao.setFase(QStringLiteral("0"));
    done(QDialog::Rejected);
    if (m_encerrar)
        m_encerrar();
}

void Assistente::reject()
{
    // Escape asks like the window's close button.
    close();
}

void Assistente::closeEvent(QCloseEvent *evento)
{
    // The event is always ignored; the window closes only through cancelar's done(), after a Sim
    // answer.
    evento->ignore();
    const int r = m_cliente.dialogos().Mensagem(
        QStringLiteral("Deseja cancelar o assitente de conexão à Marapa?"),
        Botoes::SimNao + Botoes::IconePergunta, QStringLiteral("Marapa"));
    if (r == plataforma::Resposta::Sim)
        cancelar();
}

} // namespace marapa::config
