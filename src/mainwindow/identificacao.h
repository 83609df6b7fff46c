#pragma once

#include "core/cliente.h"
#include "core/login.h"
#include "core/senhaslembradas.h"

#include <QDialog>
#include <QPointer>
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

    /// Puts a nickname and its password into the boxes. Without a password, the remembered
    /// one is asked for and filled in when it arrives (unless the player typed meanwhile).
    void preencher(const QString &apelido, const QString &senha = QString());
    Saida saida() const { return m_saida; }
    /// Where remembered passwords come from; none remembers nothing.
    void setSenhasLembradas(core::SenhasLembradas *senhas) { m_senhas = senhas; }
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
    void pedirSenhaLembrada(const QString &apelido);
    void mostrarSenha(const QString &senha);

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
    QPointer<core::SenhasLembradas> m_senhas;
    /// Numbers the requests for a remembered password; only the latest one is filled in, and
    /// none once the player typed in either box.
    int m_pedidoSenha = 0;
    std::function<void()> m_encerrar;
};

} // namespace marapa::janelas
