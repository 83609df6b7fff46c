#pragma once

#include "core/cliente.h"
#include "core/login.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace marapa::janelas {

/// The login dialog "Identificação": a remembered nickname list, the password and the
/// buttons to log in, give up or start the wizard.
class Identificacao : public QDialog
{
    Q_OBJECT

public:
    /// Tells what the dialog ended with.
    enum class Saida
    {
        Identificado,
        Cancelado,
        Assistente
    };

    Identificacao(core::Cliente &cliente, core::Login &login, QWidget *parent = nullptr);

    void preencher(const QString &apelido, const QString &senha);
    Saida saida() const { return m_saida; }
    /// The remembered password of a nickname (empty when none).
    void setSenhaLembrada(std::function<QString(const QString &)> senha)
    {
        m_senhaLembrada = std::move(senha);
    }
    /// Ends the program (the connection could not be opened).
    void setEncerrar(std::function<void()> encerrar) { m_encerrar = std::move(encerrar); }

    /// Replaces every blank by character 160, as nicknames never hold blanks.
    static QString semEspacos(QString apelido);

protected:
    void reject() override;

private:
    void conectar();
    void travar(bool travado);
    void aoEscolherApelido(int indice);

    core::Cliente &m_cliente;
    core::Login &m_login;
    QComboBox *m_cmbNick = nullptr;
    QLineEdit *m_txtSenha = nullptr;
    QCheckBox *m_chkSalvar = nullptr;
    QPushButton *m_cmdConectar = nullptr;
    QPushButton *m_cmdCancelar = nullptr;
    QPushButton *m_cmdAssistente = nullptr;
    Saida m_saida = Saida::Cancelado;
    bool m_ocupado = false;
    std::function<QString(const QString &)> m_senhaLembrada;
    std::function<void()> m_encerrar;
};

} // namespace marapa::janelas
