/*
 * The about box shows the title and version, a credits panel scrolling inside a fixed 320×140
 * frame, and a button that runs a system-information program. The constructor builds the credits
 * as a column of centred labels in a child frame at the container's top. It starts a timer after a
 * delay, and each tick of that timer calls rolar to move the column up, wrapping it to the bottom.
 * abrirInfoDoSistema tries the programs in m_ferramentas in order. The dialog deletes itself on
 * close.
 */
#include "config/frmabout.h"

#include "config/versao.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>
#include <QVBoxLayout>

namespace marapa::config {

namespace {
constexpr int kEsperaMs = 3000;
// With a step of 50 ms and 1 pixel, the credits move 20 pixels per second.
constexpr int kPassoMs = 50;
/// 15 twips.
constexpr int kPassoPixels = 1;

// Each empty string becomes a blank label that separates the groups.
const char *const kCreditos[] = {
    "Marapa",
    "",
    "Programação",
    "Equipe de desenvolvimento do Marapa",
    "",
    "Servidor",
    "Equipe do servidor local",
    "",
    "Perguntas",
    "Colaboradores da comunidade",
    "",
    "Agradecimentos",
    "A todos os jogadores",
};
} // namespace

// The default tool list can be replaced with setFerramentas before the button is pressed.
FrmAbout::FrmAbout(core::Cliente &cliente, QWidget *parent)
    : QDialog(parent),
      m_cliente(cliente), m_ferramentas{QStringLiteral("hardinfo2"), QStringLiteral("hardinfo"),
                                        QStringLiteral("kinfocenter"),
                                        QStringLiteral("gnome-system-monitor")}
{
    const QString titulo = QStringLiteral("Marapa");
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("Sobre ") + titulo);
    setAttribute(Qt::WA_DeleteOnClose);

    auto *lblTitle = new QLabel(titulo, this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    QFont grande = lblTitle->font();
    grande.setPointSizeF(grande.pointSizeF() * 1.8);
    grande.setBold(true);
    lblTitle->setFont(grande);
    auto *lblVersion = new QLabel(QStringLiteral("Versão ") + versaoAtual().texto(), this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));

    m_recipiente = new QFrame(this);
    // The cast holds because m_recipiente is created as a QFrame on the line above.
    static_cast<QFrame *>(m_recipiente)->setFrameShape(QFrame::StyledPanel);
    m_recipiente->setFixedSize(320, 140);
    m_creditos = new QFrame(m_recipiente);
    m_creditos->setObjectName(QStringLiteral("creditos"));
    auto *vc = new QVBoxLayout(m_creditos);
    for (const char *linha : kCreditos) {
        auto *rotulo = new QLabel(QString::fromUtf8(linha), m_creditos);
        rotulo->setAlignment(Qt::AlignHCenter);
        vc->addWidget(rotulo);
    }
    // The credits take the container's width and their labels' height. They are not in a layout,
    // so move() positions them freely, and the container clips whatever exceeds 140 pixels.
    m_creditos->setFixedWidth(m_recipiente->width());
    m_creditos->adjustSize();
    m_creditos->move(0, 0);

    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    auto *info = new QPushButton(QStringLiteral("Info. do &Sistema"), this);
    info->setObjectName(QStringLiteral("cmdSysInfo"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(info, &QPushButton::clicked, this, &FrmAbout::abrirInfoDoSistema);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblTitle);
    layout->addWidget(lblVersion);
    layout->addWidget(m_recipiente, 0, Qt::AlignHCenter);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(ok);
    botoes->addWidget(info);
    layout->addLayout(botoes);
    // The dialog is fixed at its layout's preferred size.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    m_rolagem = new QTimer(this);
    m_rolagem->setInterval(kPassoMs);
    connect(m_rolagem, &QTimer::timeout, this, &FrmAbout::rolar);
    // With m_rolagem as the context object, the delayed start is dropped if the dialog closes
    // within the three seconds.
    QTimer::singleShot(kEsperaMs, m_rolagem, qOverload<>(&QTimer::start));
}

void FrmAbout::rolar()
{
    int y = m_creditos->y() - kPassoPixels;
    // Once it has left the top, it comes back from the bottom.
    if (y + m_creditos->height() < 0)
        y = m_recipiente->height();
    m_creditos->move(m_creditos->x(), y);
}

void FrmAbout::abrirInfoDoSistema()
{
    for (const QString &programa : std::as_const(m_ferramentas)) {
        const QString caminho = QStandardPaths::findExecutable(programa);
        // findExecutable searches PATH. A tool that is found but fails to start falls through to
        // the next one, and the message appears only when none starts.
        if (!caminho.isEmpty() && m_cliente.lancador().iniciar(caminho, {}))
            return;
    }
    m_cliente.dialogos().Mensagem(QStringLiteral("System Information Is Unavailable At This Time"),
                                  plataforma::Botoes::OK, windowTitle());
}

} // namespace marapa::config
