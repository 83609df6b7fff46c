/*
 * The tip-of-the-day dialog reads its tips through Dicas::ler from a file that cliente.pastas()
 * locates. It shows a random tip when built and another on "Próxima dica". The start-up checkbox
 * writes `Opcoes`/`DDD` as soon as it is toggled. mostrarDica takes the random number as an
 * argument, so a caller can pick a tip deterministically, while proxima feeds it from the global
 * generator.
 */
#include "config/frmtip.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QVBoxLayout>

namespace marapa::config {

namespace {
const QString kOpcoes = QStringLiteral("Opcoes");
const QString kDDD = QStringLiteral("DDD");
} // namespace

FrmTip::FrmTip(core::Cliente &cliente, QWidget *parent) : QDialog(parent), m_cliente(cliente)
{
    setObjectName(QStringLiteral("frmTip"));
    setWindowTitle(QStringLiteral("Dica do Dia"));
    setAttribute(Qt::WA_DeleteOnClose);
    m_dicas = Dicas::ler(cliente.pastas().localizar(Dicas::nomeArquivo()));

    auto *titulo = new QLabel(QStringLiteral("Você sabia..."), this);
    QFont negrito = titulo->font();
    negrito.setBold(true);
    negrito.setPointSizeF(negrito.pointSizeF() * 1.3);
    titulo->setFont(negrito);
    m_lblTipText = new QLabel(this);
    m_lblTipText->setObjectName(QStringLiteral("lblTipText"));
    // Plain text, so tip file contents are never read as rich text.
    m_lblTipText->setTextFormat(Qt::PlainText);
    m_lblTipText->setWordWrap(true);
    m_lblTipText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_lblTipText->setMinimumSize(360, 120);
    m_lblTipText->setFrameShape(QFrame::StyledPanel);
    m_lblTipText->setMargin(8);

    m_chkLoadTipsAtStartup = new QCheckBox(QStringLiteral("&Mostrar dica do dia ao iniciar"), this);
    m_chkLoadTipsAtStartup->setObjectName(QStringLiteral("chkLoadTipsAtStartup"));
    // A missing key reads as "1" and leaves the box checked. Any value whose toInt is not 1, such
    // as "0" or "sim", unchecks it.
    m_chkLoadTipsAtStartup->setChecked(
        cliente.config().ler(kOpcoes, kDDD, QStringLiteral("1")).toInt() == 1);
    // Saved at each toggle rather than on OK, so closing the dialog any other way keeps the
    // change.
    connect(m_chkLoadTipsAtStartup, &QCheckBox::toggled, this,
            [this](bool marcado) { m_cliente.config().gravarBooleano(kOpcoes, kDDD, marcado); });

    auto *botoes = new QDialogButtonBox(this);
    QPushButton *proximaDica =
        botoes->addButton(QStringLiteral("&Próxima dica"), QDialogButtonBox::ActionRole);
    proximaDica->setObjectName(QStringLiteral("cmdNextTip"));
    QPushButton *ok = botoes->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    connect(proximaDica, &QPushButton::clicked, this, &FrmTip::proxima);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(titulo);
    layout->addWidget(m_lblTipText, 1);
    auto *rodape = new QHBoxLayout;
    rodape->addWidget(m_chkLoadTipsAtStartup);
    rodape->addStretch();
    rodape->addWidget(botoes);
    layout->addLayout(rodape);
    // Called last, once the label exists, so the dialog opens with a tip already shown.
    proxima();
}

void FrmTip::proxima()
{
    // generateDouble yields [0, 1), the range mostrarDica expects.
    mostrarDica(QRandomGenerator::global()->generateDouble());
}

void FrmTip::mostrarDica(double aleatorio)
{
    m_lblTipText->setText(m_dicas.escolher(aleatorio));
}

QString FrmTip::dicaAtual() const
{
    // Reads back the label, so this is exactly the tip shown.
    return m_lblTipText->text();
}

} // namespace marapa::config
