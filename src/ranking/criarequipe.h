#pragma once

#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace marapa::core {
class Cliente;
}

namespace marapa::ranking {

/// The wizard `criar_equipe` "Assistente de criação de equipe": names and registers a new team,
/// then offers the flag upload and the team's home page. Its Tag holds the step: empty, "E"
/// (name sent) or "F" (last page).
class CriarEquipe : public QDialog
{
    Q_OBJECT

public:
    explicit CriarEquipe(core::Cliente &cliente, QWidget *parent = nullptr);

    /// Starts the flag upload of a chosen file (the transfers).
    void setEnviarBandeira(std::function<void(const QString &caminho)> enviar)
    {
        m_enviarBandeira = std::move(enviar);
    }
    /// Asks for a flag file; an empty text when the player gave up.
    void setEscolherArquivo(std::function<QString()> escolher) { m_escolher = std::move(escolher); }
    /// The main window's busy pointer while the team page is asked for.
    void setOcupar(std::function<void()> ocupar) { m_ocupar = std::move(ocupar); }

    QString Tag;

    /// "$E": the server registered the team.
    void registrada();
    /// "Alterar URL" of a team window: the last page alone, with the current address.
    void alterarUrl(const QString &atual);

    /// "&Avançar" (or "Pronto", "Alterar"), as the button runs it.
    void avancar();
    /// "(Como entrar para uma equipe?)".
    void comoEntrar();
    void escolherBandeira();

    int pagina() const;
    QLineEdit *txt_Equipe() const { return m_txtEquipe; }
    QLineEdit *txt_URL() const { return m_txtUrl; }
    QLineEdit *Equipe() const { return m_equipe; }
    QLabel *lbl_Bandeira() const { return m_lblBandeira; }
    QLabel *lbl_Site() const { return m_lblSite; }
    QPushButton *cmd_Proximo() const { return m_proximo; }
    QPushButton *cmd_Cancelar() const { return m_cancelar; }
    QPushButton *cmd_Bandeira() const { return m_bandeira; }

private:
    QWidget *pagina0();
    QWidget *pagina3();
    QWidget *pagina4();
    QWidget *paginaDeTexto(const QString &texto);

    core::Cliente &m_cliente;
    std::function<void(const QString &)> m_enviarBandeira;
    std::function<QString()> m_escolher;
    std::function<void()> m_ocupar;
    QStackedWidget *m_paginas = nullptr;
    QLineEdit *m_txtEquipe = nullptr;
    QLineEdit *m_equipe = nullptr;
    QLabel *m_lblBandeira = nullptr;
    QPushButton *m_bandeira = nullptr;
    QLabel *m_lblSite = nullptr;
    QLineEdit *m_txtUrl = nullptr;
    QPushButton *m_proximo = nullptr;
    QPushButton *m_cancelar = nullptr;
};

} // namespace marapa::ranking
