/*
 * Runs the team creation wizard over five stacked pages. Page 0 asks for the name, 1 explains how
 * to join an existing team, 2 waits for the server, 3 confirms the name and offers the flag
 * upload, and 4 asks for the team's site. The Tag string carries the step between avancar() calls.
 * The name is sent and the dialog disabled until registrada() reports the server's answer; the
 * last page then sends the address and closes. File choice and flag upload go through replaceable
 * callbacks, and alterarUrl() enters the wizard directly at its last step.
 */
#include "ranking/criarequipe.h"

#include "core/cliente.h"
#include "platform/dialogos.h"
#include "ranking/rotuloclicavel.h"
#include "ranking/textosranking.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>

namespace marapa::ranking {

namespace {
// Used as the maximum length of both the team name and the URL fields.
constexpr int kMaximoNome = 50;
constexpr int kMinimoNome = 3;

QLabel *texto(const QString &t, QWidget *pai)
{
    auto *l = new QLabel(t, pai);
    l->setWordWrap(true);
    return l;
}
} // namespace

CriarEquipe::CriarEquipe(core::Cliente &cliente, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), m_cliente(cliente)
{
    setObjectName(QStringLiteral("criar_equipe"));
    setWindowTitle(QStringLiteral("Assistente de criação de equipe"));
    // Default file picker; setEscolherArquivo replaces it, and a cancelled dialog returns an empty
    // text.
    m_escolher = [this] {
        return QFileDialog::getOpenFileName(this, QStringLiteral("Enviar bandeira"), QString(),
                                            QStringLiteral("Arquivos suportados (*.jpg *.gif)"));
    };

    m_paginas = new QStackedWidget(this);
    m_paginas->addWidget(pagina0());
    m_paginas->addWidget(paginaDeTexto(QStringLiteral(
        "Para entrar em uma equipe já existente, você precisa ser convidado por algum capitão de "
        "uma equipe. Feito o convite, surgirá uma mensagem para você convocando-o(a). Caberá "
        "então, a você, aceitar ou rejeitar a proposta.")));
    m_paginas->addWidget(
        paginaDeTexto(QStringLiteral("Aguarde enquanto sua equipe é cadastrada...")));
    m_paginas->addWidget(pagina3());
    m_paginas->addWidget(pagina4());
    // Pages are named frm(0) to frm(4) after their position in the stack.
    for (int i = 0; i < m_paginas->count(); ++i)
        m_paginas->widget(i)->setObjectName(QStringLiteral("frm(%1)").arg(i));

    m_cancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    m_cancelar->setObjectName(QStringLiteral("cmd_Cancelar"));
    // Only Avançar reacts to Enter, never Cancelar.
    m_cancelar->setAutoDefault(false);
    connect(m_cancelar, &QPushButton::clicked, this, &QDialog::close);
    m_proximo = new QPushButton(QStringLiteral("&Avançar"), this);
    m_proximo->setObjectName(QStringLiteral("cmd_Próximo"));
    m_proximo->setDefault(true);
    // Stays off until the player edits the name field; see pagina0.
    m_proximo->setEnabled(false);
    connect(m_proximo, &QPushButton::clicked, this, &CriarEquipe::avancar);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(m_cancelar);
    botoes->addWidget(m_proximo);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_paginas);
    layout->addLayout(botoes);
    setFixedWidth(460);
    // The field starts with a prompt text; selecting it lets the first keystroke replace it.
    m_txtEquipe->setFocus();
    m_txtEquipe->selectAll();
}

QWidget *CriarEquipe::paginaDeTexto(const QString &t)
{
    auto *p = new QWidget;
    auto *v = new QVBoxLayout(p);
    v->addWidget(texto(t, p));
    v->addStretch();
    return p;
}

QWidget *CriarEquipe::pagina0()
{
    auto *p = new QWidget;
    auto *v = new QVBoxLayout(p);
    v->addWidget(texto(QStringLiteral("Você não possui uma equipe. Você pode tanto como entrar "
                                      "para uma já existente ou criar uma nova equipe onde você "
                                      "será o capitão."),
                       p));
    auto *como = new RotuloClicavel(QStringLiteral("(Como entrar para uma equipe?)"), p);
    como->setObjectName(QStringLiteral("lbl_Como"));
    como->comoLink(QColor(0, 0, 255));
    connect(como, &RotuloClicavel::clicado, this, &CriarEquipe::comoEntrar);
    v->addWidget(como);
    v->addWidget(texto(QStringLiteral("Caso você prefira criar uma nova equipe, digite um nome "
                                      "para ela abaixo:"),
                       p));
    auto *quadro = new QGroupBox(QStringLiteral("Registrar Equipe"), p);
    m_txtEquipe = new QLineEdit(QStringLiteral("<digite o nome de sua equipe aqui>"), quadro);
    m_txtEquipe->setObjectName(QStringLiteral("txt_Equipe"));
    m_txtEquipe->setMaxLength(kMaximoNome);
    // textEdited fires only on the player's edits, so the prompt text set in code does not enable
    // the button.
    connect(m_txtEquipe, &QLineEdit::textEdited, this, [this] { m_proximo->setEnabled(true); });
    (new QVBoxLayout(quadro))->addWidget(m_txtEquipe);
    v->addWidget(quadro);
    v->addStretch();
    return p;
}

QWidget *CriarEquipe::pagina3()
{
    auto *p = new QWidget;
    auto *v = new QVBoxLayout(p);
    v->addWidget(
        texto(QStringLiteral("Sua equipe foi cadastrada com sucesso. O nome registrado foi:"), p));
    m_equipe = new QLineEdit(p);
    m_equipe->setObjectName(QStringLiteral("Equipe"));
    m_equipe->setReadOnly(true);
    v->addWidget(m_equipe);
    m_lblBandeira = texto(
        QStringLiteral("Você agora pode enviar a bandeira de sua equipe. Poderá ser um arquivo JPG "
                       "ou GIF e deverá conter no máximo 10 KB, obedecendo ainda às dimensões "
                       "120x75 pixels."),
        p);
    m_lblBandeira->setObjectName(QStringLiteral("lbl_Bandeira"));
    v->addWidget(m_lblBandeira);
    m_bandeira = new QPushButton(QStringLiteral("Escolher Bandeira"), p);
    m_bandeira->setObjectName(QStringLiteral("cmd_Bandeira"));
    m_bandeira->setAutoDefault(false);
    connect(m_bandeira, &QPushButton::clicked, this, &CriarEquipe::escolherBandeira);
    v->addWidget(m_bandeira, 0, Qt::AlignLeft);
    v->addStretch();
    return p;
}

QWidget *CriarEquipe::pagina4()
{
    auto *p = new QWidget;
    auto *v = new QVBoxLayout(p);
    m_lblSite =
        texto(QStringLiteral("Caso sua equipe possua algum site, você poderá divulgá-lo."), p);
    m_lblSite->setObjectName(QStringLiteral("lbl_Site"));
    v->addWidget(m_lblSite);
    auto *quadro = new QGroupBox(QStringLiteral("URL"), p);
    m_txtUrl = new QLineEdit(quadro);
    m_txtUrl->setObjectName(QStringLiteral("txt_URL"));
    m_txtUrl->setMaxLength(kMaximoNome);
    (new QVBoxLayout(quadro))->addWidget(m_txtUrl);
    v->addWidget(quadro);
    v->addStretch();
    return p;
}

int CriarEquipe::pagina() const
{
    return m_paginas->currentIndex();
}

void CriarEquipe::comoEntrar()
{
    m_paginas->setCurrentIndex(1);
    // With Avançar hidden, closing is the only way out of the explanation page.
    m_cancelar->setText(QStringLiteral("Fechar"));
    m_proximo->hide();
}

void CriarEquipe::avancar()
{
    // An empty Tag is the first step: name validation and registration.
    if (Tag.isEmpty()) {
        const QString nome = m_txtEquipe->text();
        if (nome.isEmpty())
            return;
        // Length is checked on the typed text: "ab" fails the 3-character minimum, and a text of
        // more than 50 characters fails the maximum.
        const QString erro =
            nome.size() < kMinimoNome
                ? QStringLiteral("O nome deve conter pelo menos 3 caracteres!")
            : nome.size() > kMaximoNome
                ? QStringLiteral("O nome só pode conter até no máximo 50 caracteres!")
                : QString();
        if (!erro.isEmpty()) {
            m_cliente.dialogos().Mensagem(erro, plataforma::Botoes::IconeErro,
                                          QStringLiteral("Marapa"));
            return;
        }
        // The name sent and shown on the confirmation page is the semEspacos result, not the typed
        // text.
        const QString registrado = semEspacos(nome);
        m_paginas->setCurrentIndex(2);
        m_cliente.EnviarLinha(QStringLiteral("$E ") + registrado);
        // From here the wizard waits: Cancelar is hidden and the whole dialog disabled, so nothing
        // can be clicked until registrada() enables it again.
        Tag = QStringLiteral("E");
        m_cancelar->hide();
        m_proximo->setEnabled(false);
        setEnabled(false);
        m_equipe->setText(registrado);
    } else if (Tag == QLatin1String("E")) {
        m_paginas->setCurrentIndex(4);
        m_proximo->setText(QStringLiteral("Pronto"));
        Tag = QStringLiteral("F");
    } else if (Tag == QLatin1String("F")) {
        // An empty address sends nothing, but "$E i" still goes out before the dialog closes.
        const QString endereco = m_txtUrl->text().trimmed();
        if (!endereco.isEmpty())
            m_cliente.EnviarLinha(QStringLiteral("e* ") + endereco);
        // The busy pointer is set before the "$E i" request for the team page is sent.
        if (m_ocupar)
            m_ocupar();
        m_cliente.EnviarLinha(QStringLiteral("$E i"));
        close();
    }
}

void CriarEquipe::registrada()
{
    // A registration answer counts only while the name is waiting; at any other step it is
    // ignored.
    if (Tag != QLatin1String("E"))
        return;
    m_paginas->setCurrentIndex(3);
    setEnabled(true);
    m_proximo->setEnabled(true);
}

void CriarEquipe::alterarUrl(const QString &atual)
{
    // Jumps straight to the last page with Tag "F", so the next click sends the address and
    // closes; show() undoes a hide done by comoEntrar.
    m_paginas->setCurrentIndex(4);
    m_proximo->setText(QStringLiteral("Alterar"));
    m_proximo->setEnabled(true);
    m_proximo->show();
    Tag = QStringLiteral("F");
    m_lblSite->setText(QStringLiteral("Digite a URL para a sua equipe no espaço abaixo"));
    m_txtUrl->setText(atual);
    m_txtUrl->setFocus();
    m_txtUrl->selectAll();
}

void CriarEquipe::escolherBandeira()
{
    const QString arquivo = m_escolher ? m_escolher() : QString();
    // A cancelled choice, or a path that does not exist, leaves everything as it was.
    if (arquivo.isEmpty() || !QFileInfo::exists(arquivo))
        return;
    if (m_enviarBandeira)
        m_enviarBandeira(arquivo);
    // Disabled after one choice, so the wizard sends a single flag.
    m_bandeira->setEnabled(false);
    m_lblBandeira->setText(
        QStringLiteral("Sua bandeira será enviada assim que possível automaticamente. Você pode "
                       "prosseguir com a configuração de sua equipe."));
}

} // namespace marapa::ranking
