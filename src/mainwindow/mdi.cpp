#include "mainwindow/mdi.h"

#include "core/inicio.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMenuBar>
#include <QStatusBar>

namespace marapa::janelas {

Mdi::Mdi(core::Cliente &cliente, core::Login &login, QWidget *parent)
    : QMainWindow(parent), m_cliente(cliente), m_login(login)
{
    setObjectName(QStringLiteral("mdi"));
    setWindowTitle(QStringLiteral("Marapa :: Velmora ::"));
    resize(702, 516);
    m_area = new QMdiArea(this);
    m_area->setBackground(QColor(0x5a, 0x6e, 0x8c));
    setCentralWidget(m_area);
    m_sLbl0 = new QLabel(QStringLiteral("Desconectado"), this);
    m_sLbl0->setObjectName(QStringLiteral("s_lbl0"));
    m_sLbl0->setTextFormat(Qt::PlainText);
    m_sLbl0->setMinimumWidth(160);
    statusBar()->addWidget(m_sLbl0);
    criarMenus();
    formaDesconectada();

    connect(&cliente.conexao, &core::Conexao::conexaoAberta, this, [this] {
        formaConectada();
        m_sLbl0->setText(QStringLiteral("Conectado"));
    });
    connect(&cliente.conexao, &core::Conexao::conexaoFechada, this, [this] {
        formaDesconectada();
        m_sLbl0->setText(QStringLiteral("Desconectado"));
    });
    connect(&login, &core::Login::identificado, this,
            [this](const QString &apelido) { m_sLbl0->setText(apelido); });
}

void Mdi::criarMenus()
{
    QMenu *arquivo = menuBar()->addMenu(QStringLiteral("&Arquivo"));
    arquivo->setObjectName(QStringLiteral("mnu_Arquivo"));
    m_conectar = arquivo->addAction(QStringLiteral("&Conectar"), this, &Mdi::conectar);
    m_desconectar = arquivo->addAction(QStringLiteral("&Desconectar"), this, &Mdi::desconectar);
    arquivo->addSeparator();
    arquivo->addAction(QStringLiteral("&Sair"), this, &Mdi::sair);
}

void Mdi::formaConectada()
{
    m_conectar->setVisible(false);
    m_desconectar->setVisible(true);
}

void Mdi::formaDesconectada()
{
    m_conectar->setVisible(true);
    m_desconectar->setVisible(false);
}

void Mdi::conectar()
{
    core::Conexao &conexao = m_cliente.conexao;
    conexao.ConectarServidor();
    if (!conexao.conectado())
        return;
    if (m_login.Identificar(m_cliente.jogador.Apelido, m_cliente.jogador.Senha))
        conexao.setFase(QStringLiteral("0"));
}

void Mdi::desconectar()
{
    m_cliente.conexao.DesconectarServidor();
}

void Mdi::sair()
{
    close();
}

void Mdi::changeEvent(QEvent *evento)
{
    QMainWindow::changeEvent(evento);
    if (evento->type() != QEvent::WindowStateChange || !m_cliente.conexao.conectado() ||
        m_cliente.conexao.fase() != QLatin1String("0"))
        return;
    const auto anterior = static_cast<QWindowStateChangeEvent *>(evento)->oldState();
    if (isMinimized() && !(anterior & Qt::WindowMinimized))
        m_cliente.EnviarLinha(QStringLiteral("A -"));
    else if (!isMinimized() && (anterior & Qt::WindowMinimized))
        m_cliente.EnviarLinha(QStringLiteral("A +"));
}

void Mdi::closeEvent(QCloseEvent *evento)
{
    if (!m_salvo) {
        m_salvo = true;
        core::SalvarSessao(m_cliente);
        if (m_cliente.conexao.conectado()) {
            m_cliente.EnviarLinha(QStringLiteral(". Cliente fechado!"));
            m_cliente.conexao.descarregar();
        }
    }
    evento->accept();
    if (m_encerrar)
        m_encerrar();
}

} // namespace marapa::janelas
