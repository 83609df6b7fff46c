#pragma once

#include "core/cliente.h"
#include "core/login.h"

#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace marapa::config {

/// The first-run wizard: welcome, the choice between a new account and an existing one, the
/// new account's nickname and password (created on the server), the existing account's login,
/// and the end page. It ends with the player logged in, or the program ends.
class Assistente : public QDialog
{
    Q_OBJECT

public:
    /// The pages by number; 4 is an empty placeholder never shown.
    enum Pagina
    {
        Boas_vindas = 0,
        Escolha = 1,
        NovaConta = 2,
        Fim = 3,
        Vazia = 4,
        ContaExistente = 5,
    };

    Assistente(core::Cliente &cliente, core::Login &login, QWidget *parent = nullptr);

    /// Ends the program (Cancel, or Yes to closing it).
    void setEncerrar(std::function<void()> encerrar) { m_encerrar = std::move(encerrar); }

    int pagina() const { return m_pagina; }

    /// Where "&Avançar >" leads from page p.
    static int proximaPagina(int p, bool jaCadastrado);
    /// Where "< &Voltar" leads from page p.
    static int paginaAnterior(int p);
    /// Page 2 may go on: a nickname of two characters or more, a password, and the same
    /// password again.
    static bool novaContaValida(const QString &apelido, const QString &senha,
                                const QString &confirmacao);

protected:
    void closeEvent(QCloseEvent *evento) override;
    void reject() override;

private:
    QWidget *criarPagina(const QString &texto);
    void criarPaginas();
    void ir(int pagina);
    void avancar();
    void voltar();
    void cancelar();
    void validarNovaConta();
    void criarConta();
    void entrarNaConta();
    void terminar();
    bool conectar();

    core::Cliente &m_cliente;
    core::Login &m_login;
    std::function<void()> m_encerrar;
    int m_pagina = Boas_vindas;

    QStackedWidget *m_pic = nullptr;
    QRadioButton *m_vez0 = nullptr;
    QRadioButton *m_vez1 = nullptr;
    QLineEdit *m_txtApelido = nullptr;
    QLineEdit *m_txtSenha = nullptr;
    QLineEdit *m_txtConfirmacao = nullptr;
    QLineEdit *m_txtAp2 = nullptr;
    QLineEdit *m_txtSn2 = nullptr;
    QLineEdit *m_txtUsr = nullptr;
    QPushButton *m_voltar = nullptr;
    QPushButton *m_cancelar = nullptr;
    QPushButton *m_avancar = nullptr;
};

} // namespace marapa::config
