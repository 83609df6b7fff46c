// OK in the settings dialog: the questions first, then the profile lines, then the options.
#include "config/fconfig.h"

#include "core/login.h"
#include "core/opcoesjogo.h"
#include "core/transferencias/transferencias.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

namespace marapa::config {

namespace {
const QString kOpcoesAcentuado = QStringLiteral("Opções");
const QString kFontes = QStringLiteral("Fontes");
// Section holding the proxy host and port that gravarProxy writes or deletes.
const QString kServidor = QStringLiteral("Configuração");
} // namespace

// The port must be non-empty, all digits, and between 1 and 65535. "8080" passes, while "0",
// "70000" and "+80" fail; the digit test rejects the sign that toInt alone would take. The host is
// judged by core::Login::hostValido.
bool FConfig::proxyValido(const QString &host, const QString &porta)
{
    bool ok = false;
    const int numero = porta.toInt(&ok);
    const bool soDigitos = !porta.isEmpty() && std::all_of(porta.cbegin(), porta.cend(),
                                                           [](QChar c) { return c.isDigit(); });
    return soDigitos && ok && numero >= 1 && numero <= 65535 && core::Login::hostValido(host);
}

// Either early return keeps the dialog open with nothing sent or stored. Past both checks, the
// order is: profile lines, photo and download transfers, record fields, config entries and server
// lines, sync, unload, accept.
void FConfig::ok()
{
    if (!confirmarSemEMail(m_txtEMail->text()))
        return;
    // The text is trimmed here just as gravarProxy trims it, so the value checked is the value
    // stored.
    if (m_optServProxy->isChecked() &&
        !proxyValido(m_txtProxy->text().trimmed(), m_txtProxyPort->text().trimmed())) {
        m_cliente.dialogos().Mensagem(
            QStringLiteral(
                "O redirecionamento precisa de um endereço (nome de computador ou número "
                "IP) e de uma porta entre 1 e 65535."),
            plataforma::Botoes::IconeErro, QStringLiteral("Marapa"));
        // Shows the tab with the bad fields so they can be corrected.
        mostrarAba(QStringLiteral("Servidor"));
        return;
    }

    enviarPerfil();
    core::Jogador &j = m_cliente.jogador;
    // The old photo name is cleared before the upload starts. With no m_transferencias, the chosen
    // photo is dropped silently.
    if (!m_fotoEscolhida.isEmpty() && m_transferencias) {
        j.ArquivoFoto.clear();
        m_transferencias->enviarFoto(m_fotoEscolhida);
    }
    // Only now: a "No" to the e-mail question above must leave nothing started.
    if (!m_downloadEscolhido.isEmpty() && m_transferencias)
        m_transferencias->receberExtra(m_downloadEscolhido);

    // These options go only into the player record here, not into the config.
    j.FotoAuto10 = m_autoTop10->isChecked();
    j.FotoPessoal = m_autoPessoal->isChecked();
    j.ArmazenarFotos = m_autoArmazenar->isChecked();
    j.ArmazenarBanners = m_chkArmazenarBanner->isChecked();
    j.Porcentagem = m_chkPorcentagem->isChecked();

    gravarFontes();
    gravarExtras();
    gravarProxy();

    plataforma::Configuracoes &c = m_cliente.config();
    c.gravarBooleano(kOpcoesAcentuado, QStringLiteral("Lista de Amigos"), m_chkAmigos->isChecked());
    j.EsperarResposta = m_chkEsperarResposta->isChecked();
    c.gravarBooleano(kOpcoesAcentuado, QStringLiteral("EsperarResposta"), j.EsperarResposta);
    // Sent on every OK, whether the box changed or not.
    m_cliente.EnviarLinha(j.EsperarResposta ? QStringLiteral("er +") : QStringLiteral("er -"));
    c.gravarBooleano(core::secaoConfirmarDesistencia(), core::chaveConfirmarDesistencia(),
                     m_chkConfirmarDesistencia->isChecked());

    // "-" asks for the e-mail, "+" declines it; the record keeps the bits the server uses.
    const bool atualizacao = m_chkNotAtualizacao->isChecked();
    const bool novidades = m_chkNotNovidades->isChecked();
    m_cliente.EnviarLinha(QStringLiteral("| ") + QLatin1Char(atualizacao ? '-' : '+') +
                          QLatin1Char(novidades ? '-' : '+'));
    // Bits 64 and 128 are cleared, then set for each notice that was declined. From 200
    // (128+64+8), with updates checked and news unchecked: 200 & ~192 = 8, then 8 | 128 = 136, and
    // the line sent is "| -+".
    j.Notificacoes =
        (j.Notificacoes & ~(64 | 128)) | (atualizacao ? 0 : 64) | (novidades ? 0 : 128);
    // Flushes the config before the dialog is unloaded and closed.
    c.sincronizar();

    descarregar();
    accept();
}

// Each non-empty field is sent as its own prefixed line, while the e-mail visibility and sex lines
// are always sent. The record is then updated from the same values.
void FConfig::enviarPerfil()
{
    core::Jogador &j = m_cliente.jogador;
    const QString nome = m_txtNome->text();
    const QString email = m_txtEMail->text();
    const QString dia = m_txtDia->text();
    const QString mes = m_txtMes->text();
    const QString ano = m_txtAno->text();
    const QString homepage = m_txtHomepage->text();
    // Spaces become underscores in both the line and the record: "São Paulo" becomes "São_Paulo".
    const QString cidade = m_txtCidade->text().replace(QLatin1Char(' '), QLatin1Char('_'));
    const QString estado = m_txtEstado->currentText();
    const bool mostrarEMail = m_chkEMail->isChecked();
    const bool masculino = m_optMasculino->isChecked();

    const auto enviarSe = [this](bool condicao, const QString &linha) {
        if (condicao)
            m_cliente.EnviarLinha(linha);
    };
    enviarSe(!nome.isEmpty(), QStringLiteral("@ :") + nome);
    enviarSe(!email.isEmpty(), QStringLiteral("% ") + email);
    // Only the day decides whether this is sent, so empty month or year fields still go out.
    enviarSe(!dia.isEmpty(),
             QStringLiteral("- ") + dia + QLatin1Char(' ') + mes + QLatin1Char(' ') + ano);
    enviarSe(!homepage.isEmpty(), QStringLiteral("\\ ") + homepage);
    m_cliente.EnviarLinha(mostrarEMail ? QStringLiteral("conf +m") : QStringLiteral("conf -m"));
    enviarSe(!cidade.isEmpty(), QStringLiteral("] ") + cidade);
    enviarSe(!estado.isEmpty(), QStringLiteral("< ") + estado);
    m_cliente.EnviarLinha(masculino ? QStringLiteral("[ 1") : QStringLiteral("[ 0"));

    j.Nome = nome;
    j.EMail = email;
    const QDate nascimento(ano.toInt(), mes.toInt(), dia.toInt());
    // An impossible date such as 31/2/2000, or empty fields, keeps the stored birth date.
    if (nascimento.isValid())
        j.Nascimento = nascimento;
    j.Homepage = homepage;
    j.MostrarEMail = mostrarEMail;
    j.Cidade = cidade;
    j.Estado = estado;
    j.Masculino = masculino;
}

void FConfig::gravarFontes()
{
    // An empty combo means the Appearance tab was never opened. The stored fonts then stay as they
    // are, and the change callback does not run.
    if (m_cmbFCanais->count() == 0)
        return;
    plataforma::Configuracoes &c = m_cliente.config();
    c.gravar(kFontes, QStringLiteral("FCanais"), m_cmbFCanais->currentText());
    c.gravar(kFontes, QStringLiteral("FPergunta"), m_cmbFPergunta->currentText());
    c.gravar(kFontes, QStringLiteral("FSistema"), m_cmbFSistema->currentText());
    if (m_alterarFontes)
        m_alterarFontes();
}

void FConfig::gravarExtras()
{
    plataforma::Configuracoes &c = m_cliente.config();
    c.gravarBooleano(kOpcoesAcentuado, QStringLiteral("Extra App"), m_chkExtra->isChecked());
    // Each installed extra is stored as a boolean keyed by its list text. Extras not in the list
    // keep whatever was stored before.
    for (int i = 0; i < m_apInst->count(); ++i) {
        const QListWidgetItem *item = m_apInst->item(i);
        c.gravarBooleano(QStringLiteral("Extra"), item->text(), item->checkState() == Qt::Checked);
    }
}

bool FConfig::gravarProxy()
{
    plataforma::Configuracoes &c = m_cliente.config();
    // Returns true when a proxy was stored. With the proxy option off, both keys are deleted
    // rather than emptied.
    if (m_optServProxy->isChecked()) {
        c.gravar(kServidor, QStringLiteral("RemoteHost"), m_txtProxy->text().trimmed());
        c.gravar(kServidor, QStringLiteral("RemotePort"), m_txtProxyPort->text().trimmed());
        return true;
    }
    c.apagar(kServidor, QStringLiteral("RemoteHost"));
    c.apagar(kServidor, QStringLiteral("RemotePort"));
    return false;
}

} // namespace marapa::config
