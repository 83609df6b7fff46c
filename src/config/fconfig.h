#pragma once

#include "core/cliente.h"

#include <QDialog>
#include <QPointer>
#include <functional>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace marapa::transferencias {
class Transferencias;
}

namespace marapa::config {

/// The settings dialog "Configuração": the public profile, sent to the server on OK, and the
/// client's local options, stored in the settings or the player record. Nothing takes effect
/// before OK; "&Cancelar" discards every change.
class FConfig : public QDialog
{
    Q_OBJECT

public:
    /// Which tabs are shown and whether it can be cancelled.
    enum class Modo
    {
        /// Every tab (the menus, the server's profile errors).
        Completo,
        /// The first run: only "Jogador" and "Fotos", no "&Cancelar", Tag "1".
        PrimeiraVez,
        /// After the wizard started from the login dialog: every tab, no "&Cancelar", Tag "1".
        AposAssistente,
        /// An address error of the connection: only "Servidor".
        SoServidor,
    };

    FConfig(core::Cliente &cliente, QWidget *parent = nullptr);
    ~FConfig() override;

    void setModo(Modo modo);
    /// "1" while in first-login mode; unloading then shows the notices of the day.
    QString Tag;

    /// Photo uploads and extra-application downloads.
    void setTransferencias(transferencias::Transferencias *transferencias);
    /// Calls AlterarFonte on the open chat and quiz rooms.
    void setAlterarFontes(std::function<void()> alterar) { m_alterarFontes = std::move(alterar); }
    /// Shows the message and tip of the day (after a first-login close).
    void setAoFecharPrimeiraVez(std::function<void()> mostrar)
    {
        m_aoFecharPrimeiraVez = std::move(mostrar);
    }
    /// Opens the password change dialog.
    void setAlterarSenha(std::function<void()> abrir) { m_alterarSenha = std::move(abrir); }
    /// The file dialog of the photo (tests answer it); empty when nothing was chosen.
    void setEscolherFoto(std::function<QString()> escolher)
    {
        m_escolherFoto = std::move(escolher);
    }
    /// The system's font families (tests give a short list).
    /// Told while the font names load: shown or not, and the share done (0 to 1).
    void setProgressoFontes(std::function<void(bool visivel, double fracao)> mostrar)
    {
        m_progressoFontes = std::move(mostrar);
    }
    void setFontesDoSistema(std::function<QStringList()> fontes)
    {
        m_fontesDoSistema = std::move(fontes);
    }

    /// Brings a tab to the front by its caption ("Fotos").
    void mostrarAba(const QString &titulo);
    QTabWidget *sstab() const { return m_sstab; }

    /// The proxy fields: a host name or address, and a port from 1 to 65535.
    static bool proxyValido(const QString &host, const QString &porta);
    /// The 27 state abbreviations, in the list's order.
    static const QStringList &estados();

protected:
    void reject() override;
    void closeEvent(QCloseEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    // fconfigabas.cpp
    QWidget *criarAbaJogador();
    QWidget *criarAbaFotos();
    QWidget *criarAbaPreferencias();
    QWidget *criarAbaAparencia();
    QWidget *criarAbaExtra();
    QWidget *criarAbaServidor();

    // fconfig.cpp
    void carregar();
    void carregarExtras();
    void carregarServidor();
    bool confirmarSemEMail(const QString &email);
    void descarregar();

    // fconfigacoes.cpp
    void escolherFoto();
    void desenharFoto(const QString &arquivo);
    void aoMudarAba(int indice);
    void carregarFontes();
    void selecionarFonte(QComboBox *lista, const QString &chave, const QString &padrao);
    void aoMarcarInstalado(QListWidgetItem *item);
    void pedirDownload();
    void abrirInfo();
    void aoDesmarcarBanner(bool marcado);

    // fconfigok.cpp
    void ok();
    void enviarPerfil();
    void gravarFontes();
    void gravarExtras();
    bool gravarProxy();

    core::Cliente &m_cliente;
    QPointer<transferencias::Transferencias> m_transferencias;
    std::function<void()> m_alterarFontes;
    std::function<void()> m_aoFecharPrimeiraVez;
    std::function<void()> m_alterarSenha;
    std::function<QString()> m_escolherFoto;
    std::function<QStringList()> m_fontesDoSistema;
    std::function<void(bool, double)> m_progressoFontes;

    QTabWidget *m_sstab = nullptr;
    // Jogador
    QLineEdit *m_txtApelido = nullptr;
    QLineEdit *m_txtNome = nullptr;
    QRadioButton *m_optMasculino = nullptr;
    QRadioButton *m_optFeminino = nullptr;
    QLineEdit *m_txtDia = nullptr;
    QLineEdit *m_txtMes = nullptr;
    QLineEdit *m_txtAno = nullptr;
    QLineEdit *m_txtCidade = nullptr;
    QComboBox *m_txtEstado = nullptr;
    QLineEdit *m_txtEMail = nullptr;
    QLineEdit *m_txtHomepage = nullptr;
    QCheckBox *m_chkEMail = nullptr;
    // Fotos
    QLabel *m_foto = nullptr;
    QCheckBox *m_autoTop10 = nullptr;
    QCheckBox *m_autoPessoal = nullptr;
    QCheckBox *m_autoArmazenar = nullptr;
    // Preferências
    QCheckBox *m_chkArmazenarBanner = nullptr;
    QCheckBox *m_chkPorcentagem = nullptr;
    QCheckBox *m_chkNotAtualizacao = nullptr;
    QCheckBox *m_chkNotNovidades = nullptr;
    // Aparência
    QComboBox *m_cmbFCanais = nullptr;
    QComboBox *m_cmbFPergunta = nullptr;
    QComboBox *m_cmbFSistema = nullptr;
    QCheckBox *m_chkAmigos = nullptr;
    QCheckBox *m_chkConfirmarDesistencia = nullptr;
    // Extra
    QCheckBox *m_chkExtra = nullptr;
    QListWidget *m_apInst = nullptr;
    QListWidget *m_apDisp = nullptr;
    QPushButton *m_cmdInfo = nullptr;
    QPushButton *m_cmdDownload = nullptr;
    // Servidor
    QCheckBox *m_chkEsperarResposta = nullptr;
    QRadioButton *m_optServPrin = nullptr;
    QRadioButton *m_optServProxy = nullptr;
    QGroupBox *m_frmProxy = nullptr;
    QLineEdit *m_txtProxy = nullptr;
    QLineEdit *m_txtProxyPort = nullptr;

    QPushButton *m_cmdOk = nullptr;
    QPushButton *m_cmdCancelar = nullptr;

    /// The photo chosen in this opening, or empty.
    QString m_fotoEscolhida;
    /// The extra application chosen for download (cmd_Download's Tag).
    QString m_downloadEscolhido;
    bool m_preenchendoInstalados = false;
    bool m_avisouReinicio = false;
    bool m_descarregado = false;
};

} // namespace marapa::config
