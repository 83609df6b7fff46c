/*
 * Builds the settings dialog from six tabs, then carregar copies the player record and the stored
 * settings into their controls. setModo chooses which tabs show and hides Cancel in the
 * first-login modes, where Tag is "1". Cancel, Escape and the close box all go through reject().
 * That asks about a missing e-mail and then calls descarregar, which runs the first-login callback
 * at most once. The hooks held in std::function fields default to real dialogs or system fonts;
 * tests can replace them through the setters.
 */
#include "config/fconfig.h"

#include "core/opcoesjogo.h"
#include "core/transferencias/transferencias.h"
#include "platform/arquivos.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace marapa::config {

namespace {
// Settings section names: "Opções" holds single options as "1"/"0" strings, and "Extra" maps each
// installed extra application's name to "1" or "0".
const QString kOpcoesAcentuado = QStringLiteral("Opções");
const QString kExtra = QStringLiteral("Extra");
} // namespace

const QStringList &FConfig::estados()
{
    static const QStringList lista = {
        QStringLiteral("AC"), QStringLiteral("AM"), QStringLiteral("AP"), QStringLiteral("AL"),
        QStringLiteral("BA"), QStringLiteral("CE"), QStringLiteral("DF"), QStringLiteral("ES"),
        QStringLiteral("GO"), QStringLiteral("MA"), QStringLiteral("MG"), QStringLiteral("MS"),
        QStringLiteral("MT"), QStringLiteral("PA"), QStringLiteral("PB"), QStringLiteral("PE"),
        QStringLiteral("PI"), QStringLiteral("PR"), QStringLiteral("RJ"), QStringLiteral("RN"),
        QStringLiteral("RS"), QStringLiteral("RO"), QStringLiteral("RR"), QStringLiteral("SC"),
        QStringLiteral("SE"), QStringLiteral("SP"), QStringLiteral("TO")};
    return lista;
}

FConfig::FConfig(core::Cliente &cliente, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_cliente(cliente)
{
    setObjectName(QStringLiteral("f_config"));
    setWindowTitle(QStringLiteral("Configuração"));
    // Default photo chooser; it returns an empty string when the file dialog is cancelled.
    // setEscolherFoto replaces it.
    m_escolherFoto = [this] {
        return QFileDialog::getOpenFileName(
            this, QStringLiteral("Configurar foto..."), QString(),
            QStringLiteral("Todas imagens suportadas (*.jpg *.gif *.bmp *.dib *.wmf *.emf *.ico "
                           "*.cur *.png);;Bitmap (*.bmp *.dib);;JPeg (*.jpg);;GIF (*.gif);;"
                           "Metafiles (*.wmf *.emf);;Ícones (*.ico *.cur);;Todos os arquivos (*)"));
    };
    m_fontesDoSistema = [] { return QFontDatabase::families(); };

    m_sstab = new QTabWidget(this);
    m_sstab->setObjectName(QStringLiteral("sstab"));
    m_sstab->addTab(criarAbaJogador(), QStringLiteral("Jogador"));
    m_sstab->addTab(criarAbaFotos(), QStringLiteral("Fotos"));
    m_sstab->addTab(criarAbaPreferencias(), QStringLiteral("Preferências"));
    m_sstab->addTab(criarAbaAparencia(), QStringLiteral("Aparência"));
    m_sstab->addTab(criarAbaExtra(), QStringLiteral("Extra"));
    m_sstab->addTab(criarAbaServidor(), QStringLiteral("Servidor"));
    // Connected only after every tab exists, so the current-tab change from adding the first tab
    // does not reach aoMudarAba during construction.
    connect(m_sstab, &QTabWidget::currentChanged, this, &FConfig::aoMudarAba);

    auto *botoes = new QDialogButtonBox(this);
    m_cmdOk = botoes->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    m_cmdOk->setObjectName(QStringLiteral("cmd_Ok"));
    m_cmdOk->setDefault(true);
    m_cmdCancelar = botoes->addButton(QStringLiteral("&Cancelar"), QDialogButtonBox::RejectRole);
    m_cmdCancelar->setObjectName(QStringLiteral("cmd_Cancelar"));
    connect(m_cmdOk, &QPushButton::clicked, this, &FConfig::ok);
    // Cancel goes through the overridden reject(), so it meets the same e-mail question and
    // unloading as Escape and closing.
    connect(m_cmdCancelar, &QPushButton::clicked, this, &FConfig::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_sstab);
    layout->addWidget(botoes);
    // SetFixedSize makes the window follow its contents' size hint and not be resizable by the
    // user.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // carregar has to come last: it writes into controls that the criarAba methods above create,
    // and those pointers are null before then.
    carregar();
}

FConfig::~FConfig() = default;

void FConfig::setTransferencias(transferencias::Transferencias *transferencias)
{
    // Held in a QPointer, so it reads as null once that object is destroyed; a null argument
    // leaves the button as it is.
    m_transferencias = transferencias;
    // A download under way leaves no room for another.
    if (m_transferencias && !m_transferencias->rec_extra().Tag.isEmpty())
        m_cmdDownload->setEnabled(false);
}

void FConfig::setModo(Modo modo)
{
    // Tabs by mode. PrimeiraVez shows tabs 0 and 1 ("Jogador", "Fotos"). SoServidor shows only the
    // last ("Servidor") and makes it current. Completo and AposAssistente show all six. Only
    // PrimeiraVez and AposAssistente set Tag "1" and hide Cancel.
    const bool primeira = modo == Modo::PrimeiraVez || modo == Modo::AposAssistente;
    Tag = primeira ? QStringLiteral("1") : QStringLiteral("0");
    m_cmdCancelar->setVisible(!primeira);
    for (int i = 0; i < m_sstab->count(); ++i) {
        bool visivel = true;
        if (modo == Modo::PrimeiraVez)
            visivel = i < 2;
        else if (modo == Modo::SoServidor)
            visivel = i == m_sstab->count() - 1;
        m_sstab->setTabVisible(i, visivel);
    }
    if (modo == Modo::SoServidor)
        m_sstab->setCurrentIndex(m_sstab->count() - 1);
}

void FConfig::mostrarAba(const QString &titulo)
{
    // Every tab is compared, so with two equal captions the later one ends current; an unknown
    // caption changes nothing.
    for (int i = 0; i < m_sstab->count(); ++i) {
        if (m_sstab->tabText(i) == titulo)
            m_sstab->setCurrentIndex(i);
    }
}

void FConfig::carregar()
{
    const core::Jogador &j = m_cliente.jogador;
    m_txtApelido->setText(j.Apelido);
    m_txtNome->setText(j.Nome);
    (j.Masculino ? m_optMasculino : m_optFeminino)->setChecked(true);
    // Invalid birth dates, and those in 1900 or earlier, leave the three date fields empty.
    if (j.Nascimento.isValid() && j.Nascimento.year() > 1900) {
        m_txtDia->setText(QString::number(j.Nascimento.day()));
        m_txtMes->setText(QString::number(j.Nascimento.month()));
        m_txtAno->setText(QString::number(j.Nascimento.year()));
    }
    // The stored city uses underscores for spaces; it is shown with spaces.
    m_txtCidade->setText(QString(j.Cidade).replace(QLatin1Char('_'), QLatin1Char(' ')));
    // setEditText shows the stored value even when it is not among the 27 listed abbreviations.
    m_txtEstado->setEditText(j.Estado);
    m_txtEMail->setText(j.EMail);
    m_txtHomepage->setText(j.Homepage);
    m_chkEMail->setChecked(j.MostrarEMail);

    m_autoTop10->setChecked(j.FotoAuto10);
    m_autoPessoal->setChecked(j.FotoPessoal);
    m_autoArmazenar->setChecked(j.ArmazenarFotos);
    m_chkArmazenarBanner->setChecked(j.ArmazenarBanners);
    m_chkPorcentagem->setChecked(j.Porcentagem);
    // A set bit means opting out, so each box is checked when its bit is clear. Example:
    // Notificacoes 64 leaves updates unchecked and news checked.
    m_chkNotAtualizacao->setChecked(!(j.Notificacoes & 64));
    m_chkNotNovidades->setChecked(!(j.Notificacoes & 128));
    // Stored as the string "1" or "0"; a missing key reads as "0", unchecked.
    m_chkAmigos->setChecked(m_cliente.config().ler(kOpcoesAcentuado,
                                                   QStringLiteral("Lista de Amigos"),
                                                   QStringLiteral("0")) == QLatin1String("1"));
    m_chkEsperarResposta->setChecked(j.EsperarResposta);
    m_chkConfirmarDesistencia->setChecked(m_cliente.config().lerBooleano(
        core::secaoConfirmarDesistencia(), core::chaveConfirmarDesistencia(), true));
    carregarExtras();
    desenharFoto(j.ArquivoFoto);
    carregarServidor();
}

void FConfig::carregarExtras()
{
    plataforma::Configuracoes &c = m_cliente.config();
    // A missing key reads as "1", so extra applications are on until turned off.
    m_chkExtra->setChecked(c.ler(kOpcoesAcentuado, QStringLiteral("Extra App"),
                                 QStringLiteral("1")) == QLatin1String("1"));
    m_apInst->setEnabled(m_chkExtra->isChecked());
    m_apDisp->setEnabled(m_chkExtra->isChecked());

    // Raised while the list is filled, because adding items and setting their check state emit
    // itemChanged to aoMarcarInstalado.
    m_preenchendoInstalados = true;
    const auto instalados = c.lerSecao(kExtra);
    for (const auto &[nome, valor] : instalados) {
        // An entry is kept only if its name is a simple path component and a file of that name,
        // matched without regard to case, exists under Extra in the application folder. Otherwise
        // it is deleted from the settings.
        const bool existe = plataforma::componenteSimples(nome) &&
                            !plataforma::localizarSemCaixa(m_cliente.pastas().aplicacao(),
                                                           QStringLiteral("Extra\\") + nome)
                                 .isEmpty();
        if (!existe) {
            c.apagar(kExtra, nome);
            continue;
        }
        auto *item = new QListWidgetItem(nome, m_apInst);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(valor == QLatin1String("1") ? Qt::Checked : Qt::Unchecked);
    }
    m_preenchendoInstalados = false;

    // An offered application is listed as available only if its name is non-empty, not already in
    // the "Extra" section, and not already in the list, so the list holds no duplicates.
    for (const QString &nome : std::as_const(m_cliente.aplicativosOferecidos)) {
        if (!nome.isEmpty() && !c.existe(kExtra, nome) &&
            m_apDisp->findItems(nome, Qt::MatchExactly).isEmpty())
            m_apDisp->addItem(nome);
    }
}

void FConfig::carregarServidor()
{
    plataforma::Configuracoes &c = m_cliente.config();
    const QString secao = QStringLiteral("Configuração");
    // A stored RemoteHost is what selects the proxy, with port 8000 when none is stored. Without
    // it, the main-server choice and the localhost:8000 defaults from the tab builder stay.
    if (c.existe(secao, QStringLiteral("RemoteHost"))) {
        m_optServProxy->setChecked(true);
        m_txtProxy->setText(c.ler(secao, QStringLiteral("RemoteHost")));
        m_txtProxyPort->setText(c.ler(secao, QStringLiteral("RemotePort"), QStringLiteral("8000")));
    }
    // Sets the frame's visibility here as well, in case the radio button's toggled signal did not
    // fire because its state did not change.
    m_frmProxy->setVisible(m_optServProxy->isChecked());
}

bool FConfig::confirmarSemEMail(const QString &email)
{
    // Only the presence of '@' is checked: any text containing it passes silently, and anything
    // else, empty included, asks the question, which passes only on Sim.
    if (email.contains(QLatin1Char('@')))
        return true;
    const int r = m_cliente.dialogos().Mensagem(
        QStringLiteral(
            "Sem o cadastro de E-Mail, você não poderá receber sua senha por E-Mail caso "
            "você esqueça. Deseja mesmo continuar?"),
        plataforma::Botoes::SimNao + plataforma::Botoes::IconePergunta, QStringLiteral("Marapa"));
    return r == plataforma::Resposta::Sim;
}

void FConfig::reject()
{
    // Cancel, Escape and closing: the same question about a missing e-mail.
    if (!m_cmdCancelar->isVisible() && Tag == QLatin1String("1"))
        return;
    if (!confirmarSemEMail(m_cliente.jogador.EMail))
        return;
    descarregar();
    QDialog::reject();
}

void FConfig::closeEvent(QCloseEvent *evento)
{
    // The event is always ignored; reject() decides, and QDialog::reject hides the dialog when it
    // gets that far.
    evento->ignore();
    reject();
}

void FConfig::descarregar()
{
    // Guarded so that whichever closing path comes first runs the first-login callback, and later
    // ones do nothing.
    if (m_descarregado)
        return;
    m_descarregado = true;
    if (Tag == QLatin1String("1")) {
        // Tag is reset before the callback so that the dialog has left first-login mode by the
        // time the callback runs.
        Tag = QStringLiteral("0");
        if (m_aoFecharPrimeiraVez)
            m_aoFecharPrimeiraVez();
    }
}

} // namespace marapa::config
