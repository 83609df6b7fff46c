/*
 * Runs the login dialog: the nickname combo is filled from the saved players, and the dialog looks
 * up a remembered password for the chosen name. conectar connects the client and identifies the
 * player while the controls are locked, closing with Identificado on success. Cancelar and the
 * assistant button set the other two outcomes. m_pedidoSenha counts edits and lookups, so a
 * password reply that arrives after the user has typed or chosen again is dropped.
 */
#include "mainwindow/identificacao.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace marapa::janelas {

namespace {
constexpr int kMaximoSenha = 15;
const QString kUsuario = QStringLiteral("Usuário");
} // namespace

QString Identificacao::semEspacos(QString apelido)
{
    // Every plain space becomes the character of code 160 (no-break space), one for one, so the
    // length of the text is kept.
    return apelido.replace(QLatin1Char(' '), QChar(160));
}

Identificacao::Identificacao(core::Cliente &cliente, core::Login &login, QWidget *parent)
    : QDialog(parent), m_cliente(cliente), m_login(login)
{
    setObjectName(QStringLiteral("id"));
    setWindowTitle(QStringLiteral("Identificação"));
    setModal(true);

    m_cmbNick = new QComboBox(this);
    m_cmbNick->setObjectName(QStringLiteral("cmb_Nick"));
    m_cmbNick->setEditable(true);
    m_cmbNick->setInsertPolicy(QComboBox::NoInsert);
    m_cmbNick->setMinimumWidth(200);
    for (const auto &par : cliente.config().lerSecao(kUsuario)) {
        // The entry "Padrão" of that section is not offered as a nickname.
        if (par.first != QStringLiteral("Padrão"))
            m_cmbNick->addItem(par.first);
    }
    connect(m_cmbNick->lineEdit(), &QLineEdit::textEdited, this, [this](const QString &texto) {
        // Any edit outdates a pending password lookup.
        ++m_pedidoSenha;
        if (!texto.contains(QLatin1Char(' ')))
            return;
        QLineEdit *campo = m_cmbNick->lineEdit();
        const int cursor = campo->cursorPosition();
        campo->setText(semEspacos(texto));
        // setText moves the cursor to the end. Because the replacement keeps the length, restoring
        // the old position leaves the cursor where the user typed. textEdited is not raised by
        // setText, so this handler does not run again.
        campo->setCursorPosition(cursor);
    });
    connect(m_cmbNick, &QComboBox::activated, this, &Identificacao::aoEscolherApelido);

    m_txtSenha = new QLineEdit(this);
    m_txtSenha->setObjectName(QStringLiteral("txt_Senha"));
    m_txtSenha->setEchoMode(QLineEdit::Password);
    m_txtSenha->setMaxLength(kMaximoSenha);
    connect(m_txtSenha, &QLineEdit::textEdited, this, [this] { ++m_pedidoSenha; });

    m_chkSalvar = new QCheckBox(QStringLiteral("&Salvar senha"), this);
    m_chkSalvar->setObjectName(QStringLiteral("chk_Salvar"));

    auto *formulario = new QFormLayout;
    formulario->addRow(QStringLiteral("Jogador:"), m_cmbNick);
    formulario->addRow(QStringLiteral("Senha:"), m_txtSenha);
    formulario->addRow(QString(), m_chkSalvar);

    m_cmdConectar = new QPushButton(QStringLiteral("&OK"), this);
    m_cmdConectar->setObjectName(QStringLiteral("cmd_Conectar"));
    m_cmdConectar->setDefault(true);
    m_cmdCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    m_cmdCancelar->setObjectName(QStringLiteral("cmd_Cancelar"));
    m_cmdAssistente = new QPushButton(QStringLiteral("&Assistente"), this);
    m_cmdAssistente->setObjectName(QStringLiteral("cmd_Assistente"));
    connect(m_cmdConectar, &QPushButton::clicked, this, &Identificacao::conectar);
    connect(m_cmdCancelar, &QPushButton::clicked, this, &Identificacao::reject);
    connect(m_cmdAssistente, &QPushButton::clicked, this, [this] {
        m_saida = Saida::Assistente;
        // done is called directly so that the overridden reject, which would set Cancelado, is
        // bypassed.
        QDialog::done(QDialog::Rejected);
    });

    auto *botoes = new QHBoxLayout;
    botoes->addWidget(m_cmdAssistente);
    botoes->addStretch();
    botoes->addWidget(m_cmdConectar);
    botoes->addWidget(m_cmdCancelar);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(formulario);
    layout->addSpacing(8);
    layout->addLayout(botoes);
}

void Identificacao::preencher(const QString &apelido, const QString &senha)
{
    m_cmbNick->setEditText(apelido);
    mostrarSenha(senha);
    // The remembered password is looked up only when no password was given.
    if (senha.isEmpty())
        pedirSenhaLembrada(apelido);
    if (!apelido.isEmpty())
        m_txtSenha->setFocus();
}

void Identificacao::aoEscolherApelido(int indice)
{
    mostrarSenha(QString());
    pedirSenhaLembrada(m_cmbNick->itemText(indice));
}

void Identificacao::pedirSenhaLembrada(const QString &apelido)
{
    // The counter moves even when no lookup follows, which outdates any reply still on its way.
    const int pedido = ++m_pedidoSenha;
    if (!m_senhas || apelido.isEmpty())
        return;
    m_senhas->lembrar(apelido, this, [this, pedido](const QString &senha) {
        // A reply is shown only if nothing was typed or asked for since, and not during a
        // connection attempt.
        if (pedido == m_pedidoSenha && !m_ocupado)
            mostrarSenha(senha);
    });
}

void Identificacao::mostrarSenha(const QString &senha)
{
    // The password is cut to the field's 15-character limit; the save box is ticked exactly when
    // there is a password to show.
    m_txtSenha->setText(senha.left(kMaximoSenha));
    m_chkSalvar->setChecked(!senha.isEmpty());
}

void Identificacao::travar(bool travado)
{
    for (QWidget *w : std::initializer_list<QWidget *>{
             m_cmbNick, m_txtSenha, m_chkSalvar, m_cmdConectar, m_cmdCancelar, m_cmdAssistente})
        w->setEnabled(!travado);
    // Each call with true must be matched by one with false, since override cursors stack.
    if (travado)
        QApplication::setOverrideCursor(Qt::BusyCursor);
    else
        QApplication::restoreOverrideCursor();
}

void Identificacao::conectar()
{
    // m_ocupado also keeps a second click, delivered while events are processed below, from
    // starting another attempt.
    if (m_ocupado)
        return;
    m_ocupado = true;
    const QString apelido = semEspacos(m_cmbNick->currentText());
    core::Jogador &jogador = m_cliente.jogador;
    jogador.Apelido = apelido;
    jogador.ArquivoFoto = m_cliente.config().ler(QStringLiteral("Fotos"), apelido);
    travar(true);
    // Lets the disabled controls and the busy cursor show before the connection blocks.
    QCoreApplication::processEvents();
    m_cliente.conexao.ConectarServidor();
    // A socket still closed after ConectarServidor ends the attempt here: the controls are
    // unlocked and the shutdown callback, if set, runs.
    if (m_cliente.conexao.estado() == plataforma::Soquete::Fechado) {
        travar(false);
        m_ocupado = false;
        if (m_encerrar)
            m_encerrar();
        return;
    }
    const bool ok = m_login.Identificar(apelido, m_txtSenha->text());
    travar(false);
    m_ocupado = false;
    if (ok) {
        jogador.SalvarSenha = m_chkSalvar->isChecked();
        m_saida = Saida::Identificado;
        accept();
        return;
    }
    // On a failed login the dialog stays open for another try, and the player's nickname is
    // cleared.
    jogador.Apelido.clear();
}

void Identificacao::reject()
{
    // Escape and Cancelar are ignored while an attempt is running.
    if (m_ocupado)
        return;
    m_saida = Saida::Cancelado;
    QDialog::reject();
}

} // namespace marapa::janelas
