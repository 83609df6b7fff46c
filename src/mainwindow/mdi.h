#pragma once

#include "core/cliente.h"
#include "core/login.h"

#include <QMainWindow>
#include <functional>

class QAction;
class QLabel;
class QMdiArea;

namespace marapa::janelas {

/// The main frame: the MDI area where rooms and dialogs open, the File menu with its
/// connected and disconnected forms, and the status strip.
class Mdi : public QMainWindow
{
    Q_OBJECT

public:
    Mdi(core::Cliente &cliente, core::Login &login, QWidget *parent = nullptr);

    QMdiArea *area() const { return m_area; }
    /// Ends the program at once, after telling the server.
    void setEncerrar(std::function<void()> encerrar) { m_encerrar = std::move(encerrar); }

protected:
    void closeEvent(QCloseEvent *evento) override;
    void changeEvent(QEvent *evento) override;

private:
    void criarMenus();
    void formaConectada();
    void formaDesconectada();
    void conectar();
    void desconectar();
    void sair();

    core::Cliente &m_cliente;
    core::Login &m_login;
    QMdiArea *m_area = nullptr;
    QAction *m_conectar = nullptr;
    QAction *m_desconectar = nullptr;
    QLabel *m_sLbl0 = nullptr;
    std::function<void()> m_encerrar;
    bool m_salvo = false;
};

} // namespace marapa::janelas
