#pragma once

#include "ranking/textosranking.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace marapa::core {
class Cliente;
class FonteImagens;
} // namespace marapa::core
namespace marapa::janelas {
class Imagem;
}
namespace marapa::protocolo {
class Argumentos;
}

namespace marapa::ranking {

class RotuloClicavel;

/// The window `qequipe`: one team's page, with the captain's controls when the player is its
/// captain. Filled by "qeqp_I" (which shows it) and "efi".
class QEquipe : public QDialog
{
    Q_OBJECT

public:
    /// Asks for a flag file; an empty text when the player gave up.
    using EscolherArquivo = std::function<QString()>;

    QEquipe(core::Cliente &cliente, core::FonteImagens *fotos, const QList<SalaListada> &salas,
            QWidget *parent = nullptr);

    /// Starts the flag upload of a chosen file (the transfers); `parar` stops the pending one.
    void setEnviarBandeira(std::function<void(const QString &caminho)> enviar,
                           std::function<void()> parar);
    void setEscolherArquivo(EscolherArquivo escolher) { m_escolher = std::move(escolher); }

    /// Shows the team's name (caption, field, flag); the request is the caller's.
    void preparar(const QString &equipe);
    QString nomeEquipe() const;
    bool capitao() const;

    void qeqp_I(const protocolo::Argumentos &a);
    void efi(const protocolo::Argumentos &a);

    // Actions, as the buttons run them.
    void adicionar();
    void convidar();
    void desistir();
    void excluir();
    void renomearCapitao();
    void deixar();
    void alterarBandeira();
    void escolherCanal(int indice);

    QLabel *t_Equipe() const { return m_tEquipe; }
    QLineEdit *campo(const QString &nome) const;
    RotuloClicavel *t_url() const { return m_tUrl; }
    QListWidget *lst_Membros() const { return m_membros; }
    QPushButton *botao(const QString &nome) const;
    RotuloClicavel *lbl_aqui() const { return m_lblAqui; }
    QGroupBox *frm_Adicionar() const { return m_frmAdicionar; }
    QGroupBox *frm_CDeixar() const { return m_frmCDeixar; }
    QLineEdit *txt_Apelido() const { return m_txtApelido; }
    QComboBox *cmb_Canais() const { return m_canais; }
    QTabWidget *SST_Fichas() const { return m_abas; }
    janelas::Imagem *pic_Bandeira() const { return m_bandeira; }

Q_SIGNALS:
    void fichaPedida(const QString &apelido);
    /// "Alterar URL": the wizard's last page with the current address.
    void urlPedida(const QString &atual);

private:
    QWidget *criarDados();
    QWidget *criarPontuacao(const QList<SalaListada> &salas);
    void criarQuadros();
    QPushButton *novoBotao(const QString &nome, const QString &texto, QWidget *pai);
    void aoSelecionar();
    QString selecionado() const;
    void padrao(QPushButton *botao);
    void mostrarQuadro(QWidget *quadro);

    core::Cliente &m_cliente;
    EscolherArquivo m_escolher;
    std::function<void(const QString &)> m_enviarBandeira;
    std::function<void()> m_pararBandeira;
    janelas::Imagem *m_bandeira = nullptr;
    RotuloClicavel *m_lblAqui = nullptr;
    QLabel *m_tEquipe = nullptr;
    QPushButton *m_fechar = nullptr;
    QTabWidget *m_abas = nullptr;
    RotuloClicavel *m_tUrl = nullptr;
    QListWidget *m_membros = nullptr;
    QComboBox *m_canais = nullptr;
    QGroupBox *m_frmAdicionar = nullptr;
    QGroupBox *m_frmCDeixar = nullptr;
    QLineEdit *m_txtApelido = nullptr;
    QPushButton *m_convidar = nullptr;
    QPushButton *m_desistir = nullptr;
};

} // namespace marapa::ranking
