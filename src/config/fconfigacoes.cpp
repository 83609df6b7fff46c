// What the settings dialog does before OK: the photo, the fonts, the extra applications.
#include "config/fconfig.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QUrl>

namespace marapa::config {

namespace {
namespace Botoes = plataforma::Botoes;
namespace Resposta = plataforma::Resposta;
// Used as the title of every message box this dialog opens.
const QString kTitulo = QStringLiteral("Marapa");
// Above this many system fonts the user is asked before all names are loaded; the message text
// spells out 100 on its own, so it does not follow this constant.
constexpr int kMuitasFontes = 100;
// The progress bar is brought up to date after this many font names.
constexpr int kFontesPorPasso = 30;
} // namespace

// A mouse release on the photo label opens the photo choice. Returning true stops the label from
// handling that click itself; every other event goes on to QDialog's filter.
bool FConfig::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == m_foto && evento->type() == QEvent::MouseButtonRelease) {
        escolherFoto();
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

void FConfig::escolherFoto()
{
    // An empty path, from a cancelled choice or an unset m_escolherFoto, means no new photo. That
    // case is used to offer deleting the photo already on the server.
    const QString arquivo = m_escolherFoto ? m_escolherFoto() : QString();
    core::Jogador &j = m_cliente.jogador;
    if (arquivo.isEmpty()) {
        // With no photo on record there is nothing to delete, so nothing is asked.
        if (j.ArquivoFoto.isEmpty())
            return;
        const int r = m_cliente.dialogos().Mensagem(
            QStringLiteral("Deseja apagar do servidor a foto anterior?"), Botoes::SimNao, kTitulo);
        // Only "Sim" clears the label, sends "foto -" and forgets the file name; "Não" leaves all
        // three as they were.
        if (r == Resposta::Sim) {
            m_foto->clear();
            m_cliente.EnviarLinha(QStringLiteral("foto -"));
            j.ArquivoFoto.clear();
        }
        return;
    }
    // The chosen file is only remembered and previewed here; ok() uploads it, so Cancel sends
    // nothing.
    m_fotoEscolhida = arquivo;
    desenharFoto(arquivo);
}

void FConfig::desenharFoto(const QString &arquivo)
{
    if (arquivo.isEmpty())
        return;
    // A file QPixmap cannot load keeps the previous picture. A loaded one is stretched to the
    // label's inner size, ignoring its proportions.
    const QPixmap foto(arquivo);
    if (!foto.isNull())
        m_foto->setPixmap(foto.scaled(m_foto->contentsRect().size(), Qt::IgnoreAspectRatio,
                                      Qt::SmoothTransformation));
}

void FConfig::aoMudarAba(int indice)
{
    // Fonts load the first time the tab titled "Aparência" is shown. An empty m_cmbFCanais serves
    // as the "not loaded yet" flag, and gravarFontes relies on the same test. The match is on the
    // visible tab text.
    if (m_sstab->tabText(indice) == QStringLiteral("Aparência") && m_cmbFCanais->count() == 0)
        carregarFontes();
}

void FConfig::carregarFontes()
{
    QStringList fontes = m_fontesDoSistema ? m_fontesDoSistema() : QStringList();
    if (fontes.size() > kMuitasFontes) {
        const int r = m_cliente.dialogos().Mensagem(
            QStringLiteral(
                "Você possui mais de 100 fontes. Carregar o nome de cada uma delas poderá "
                "levar algum tempo. Deseja carregá-las?"),
            Botoes::SimNao, kTitulo);
        // On "Não" only these five names are offered, so a stored font outside them falls back in
        // selecionarFonte.
        if (r == Resposta::Nao)
            fontes = {QStringLiteral("Arial"), QStringLiteral("Fixedsys"),
                      QStringLiteral("Courier New"), QStringLiteral("Verdana"),
                      QStringLiteral("MS Sans Serif")};
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The progress callback is optional, and this wrapper skips it when unset.
    const auto progresso = [this](bool visivel, double fracao) {
        if (m_progressoFontes)
            m_progressoFontes(visivel, fracao);
    };
    progresso(true, 0.0);
    for (int i = 0; i < fontes.size(); ++i) {
        // Every name goes into all three combos, so they always hold the same list.
        for (QComboBox *lista : {m_cmbFCanais, m_cmbFPergunta, m_cmbFSistema})
            lista->addItem(fontes.at(i));
        // With 75 fonts, progress is reported after the 30th (0.4) and 60th (0.8). The last 15
        // report nothing before the bar is hidden below.
        if ((i + 1) % kFontesPorPasso == 0)
            progresso(true, double(i + 1) / fontes.size());
    }
    progresso(false, 0.0);
    QApplication::restoreOverrideCursor();
    // Each combo then selects its stored font from section "Fontes", or the given default.
    selecionarFonte(m_cmbFCanais, QStringLiteral("FCanais"), QStringLiteral("Verdana"));
    selecionarFonte(m_cmbFPergunta, QStringLiteral("FPergunta"), QStringLiteral("MS Sans Serif"));
    selecionarFonte(m_cmbFSistema, QStringLiteral("FSistema"), QStringLiteral("MS Sans Serif"));
}

void FConfig::selecionarFonte(QComboBox *lista, const QString &chave, const QString &padrao)
{
    const QString guardada = m_cliente.config().ler(QStringLiteral("Fontes"), chave, padrao);
    // The comparison is exact and case-sensitive, so "verdana" does not match "Verdana".
    const int indice = lista->findText(guardada, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (indice >= 0) {
        lista->setCurrentIndex(indice);
        return;
    }
    // When the stored name is not in the list, the default is put first and selected, so the combo
    // always ends with a current item.
    lista->insertItem(0, padrao);
    lista->setCurrentIndex(0);
}

void FConfig::aoMarcarInstalado(QListWidgetItem *)
{
    // m_preenchendoInstalados silences this while the list is filled by code. m_avisouReinicio
    // limits the restart notice to once per dialog.
    if (m_preenchendoInstalados || m_avisouReinicio)
        return;
    m_avisouReinicio = true;
    m_cliente.dialogos().Mensagem(
        QStringLiteral("Suas alterações só terão efeito quando reiniciar o programa."), 0, kTitulo);
}

void FConfig::pedirDownload()
{
    const QListWidgetItem *item = m_apDisp->currentItem();
    if (!item)
        return;
    // Only the item's text is recorded; ok() starts the download. Disabling the button and list
    // leaves one choice per dialog.
    m_downloadEscolhido = item->text();
    m_cmdDownload->setEnabled(false);
    m_apDisp->setEnabled(false);
    m_cliente.dialogos().Mensagem(QStringLiteral("O download iniciará quando pressionar OK!"),
                                  Botoes::IconeInformacao, kTitulo);
}

void FConfig::abrirInfo()
{
    QUrl endereco;
    endereco.setScheme(QStringLiteral("http"));
    // The page is asked of the host of the current connection.
    endereco.setHost(m_cliente.conexao.sck().RemoteHost);
    endereco.setPath(QStringLiteral("/cliente/extra.html"));
    if (endereco.isValid())
        m_cliente.lancador().abrirEndereco(endereco);
}

void FConfig::aoDesmarcarBanner(bool marcado)
{
    // Only unchecking warns. The "Cancelar" branch below re-checks the box, which re-enters here
    // with marcado true and returns at once.
    if (marcado)
        return;
    const int r = m_cliente.dialogos().Mensagem(
        QStringLiteral("Armazenando os banners atuais você irá agilizar a sua conexão. Com esta "
                       "opção desligada, você poderá ter problemas com velocidade de conexão."),
        Botoes::OKCancelar + Botoes::IconeInformacao, kTitulo);
    if (r == Resposta::Cancelar)
        m_chkArmazenarBanner->setChecked(true);
}

} // namespace marapa::config
