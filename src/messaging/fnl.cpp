/*
 * Specializes the name-list editor for friends: each entry carries a sound file path, read from
 * and written to the friends section, and each stored or removed name is also announced to the
 * server with an "NL" line sent through the client. The base class drives the buttons and calls
 * the hooks here. The sound box and its two buttons are enabled only while an entry is being
 * edited.
 */
#include "messaging/fnl.h"

#include "core/cliente.h"
#include "messaging/contatos.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

namespace marapa::mensagens {

F_NL::F_NL(core::Cliente &cliente, QWidget *parent)
    : EditorNomes(QStringLiteral("lst_Amigos"), parent), m_cliente(cliente)
{
    setObjectName(QStringLiteral("f_NL"));
    setWindowTitle(QStringLiteral("Lista de amigos"));

    m_som = new QLineEdit(this);
    m_som->setObjectName(QStringLiteral("txt_som"));
    m_ouvir = new QToolButton(this);
    m_ouvir->setObjectName(QStringLiteral("cmd_Ouvir"));
    m_ouvir->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
    m_ouvir->setToolTip(QStringLiteral("Ouvir"));
    m_abrir = new QToolButton(this);
    m_abrir->setObjectName(QStringLiteral("cmd_Abrir"));
    m_abrir->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    m_abrir->setToolTip(QStringLiteral("Configurar som..."));
    grade()->addWidget(new QLabel(QStringLiteral("Tocar som:"), this), kLinhaExtra, 1, 1, 3);
    grade()->addWidget(m_som, kLinhaExtra + 1, 1);
    grade()->addWidget(m_ouvir, kLinhaExtra + 1, 2);
    grade()->addWidget(m_abrir, kLinhaExtra + 1, 3);

    // The default chooser; callers may replace it through setEscolherSom.
    m_escolherSom = [this] {
        return QFileDialog::getOpenFileName(
            this, QStringLiteral("Configurar som..."), QString(),
            QStringLiteral("Arquivos de som wave (*.wav);;Todos os arquivos (*)"));
    };
    connect(m_ouvir, &QToolButton::clicked, this, [this] { m_cliente.som().tocar(m_som->text()); });
    connect(m_abrir, &QToolButton::clicked, this, [this] {
        // A cancelled dialog returns an empty name, which clears the box; permitirAtualizar is
        // called by hand because setText does not fire textEdited.
        m_som->setText(m_escolherSom ? m_escolherSom() : QString());
        permitirAtualizar();
    });
    connect(m_som, &QLineEdit::textEdited, this, &F_NL::permitirAtualizar);
    // Called last so that habilitarExtras reaches this class and disables the sound widgets.
    carregar(Contatos(cliente.config()).amigos());
}

void F_NL::mostrarEntrada(const QString &nome)
{
    m_som->setText(Contatos(m_cliente.config()).somDoAmigo(nome));
}

void F_NL::limparExtras()
{
    m_som->clear();
}

void F_NL::habilitarExtras(bool habilitar)
{
    m_som->setEnabled(habilitar);
    m_ouvir->setEnabled(habilitar);
    m_abrir->setEnabled(habilitar);
}

void F_NL::gravarEntrada(const QString &antigo, const QString &novo)
{
    Contatos contatos(m_cliente.config());
    // A rename first drops the old name from the server's watch and the settings; the same happens
    // when only the sound changed, since antigo then equals novo.
    if (!antigo.isEmpty()) {
        m_cliente.EnviarLinha(QStringLiteral("NL -") + antigo);
        contatos.apagarAmigo(antigo);
    }
    // The new entry is stored with whatever the sound box holds at this moment.
    contatos.gravarAmigo(novo, m_som->text());
    m_cliente.EnviarLinha(QStringLiteral("NL +") + novo);
}

void F_NL::apagarEntrada(const QString &nome)
{
    Contatos(m_cliente.config()).apagarAmigo(nome);
    m_cliente.EnviarLinha(QStringLiteral("NL -") + nome);
}

} // namespace marapa::mensagens
