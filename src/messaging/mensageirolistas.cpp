// The users list, the connection status window and the ignore list.
#include "core/cliente.h"
#include "core/protocolo/numeros.h"
#include "core/transferencias/transferencias.h"
#include "mainwindow/botoes.h"
#include "mainwindow/mdi.h"
#include "mainwindow/menuapelido.h"
#include "messaging/info.h"
#include "messaging/lista.h"
#include "messaging/lstignore.h"
#include "messaging/mensageiro.h"

#include <QAction>

namespace marapa::mensagens {

void Mensageiro::registrarListas()
{
    core::Despachante &d = m_cliente.despachante;
    d.registrar(QStringLiteral("l"), [this](const core::Comando &c) { aoLinhaUsuarios(c); });
    d.registrar(QStringLiteral("LiO"), [this](const core::Comando &c) {
        if (m_info && !c.args[1].isEmpty())
            m_info->adicionarOperador(c.args[1], c.args[2] == QLatin1String("+"));
    });
    connect(&m_mdi, &janelas::Mdi::atrasoMedido, this, [this](const QString &texto) {
        if (m_info)
            m_info->mostrarAtraso(texto);
    });
}

void Mensageiro::aoLinhaUsuarios(const core::Comando &c)
{
    const QString primeiro = c.args[1];
    const bool marca = c.args.quantidade() == 1;
    if (marca && primeiro == QLatin1String("-")) {
        if (m_lista)
            m_lista->terminar();
        return;
    }
    if (marca && primeiro == QLatin1String("+")) {
        mostrarLista()->iniciar();
        return;
    }
    if (m_lista)
        m_lista->adicionar(primeiro, c.args[2], protocolo::Val(c.args[3]), c.args[4]);
}

Lista *Mensageiro::mostrarLista()
{
    if (!m_lista) {
        m_lista = new Lista(m_transferencias, &m_mdi);
        connect(m_lista, &Lista::fichaPedida, this, [this](const QString &apelido) {
            if (QAction *ficha = m_mdi.item(QStringLiteral("abrirFicha"));
                ficha && ficha->isEnabled()) {
                ficha->setData(apelido);
                ficha->trigger();
            }
        });
        connect(m_lista, &Lista::menuPedido, this,
                [this](const QString &apelido, const QPoint &onde) {
                    mostrarMenuApelido(apelido, onde, QStringLiteral("mnu_Ficha"));
                });
        connect(m_lista, &QDialog::finished, this, [this] {
            if (QAction *botao = m_mdi.botoes()->botao(QStringLiteral("Lista")))
                botao->setEnabled(true);
        });
    }
    m_lista->show();
    m_lista->raise();
    return m_lista;
}

void Mensageiro::listarConectados(const QString &padrao)
{
    if (padrao.isEmpty())
        return;
    m_cliente.EnviarLinha(QStringLiteral("l ") + padrao);
    mostrarLista();
}

Info *Mensageiro::abrirInfo()
{
    if (!m_info) {
        m_info = new Info(m_cliente, &m_mdi);
        connect(m_info, &Info::escreverPara, this, [this](const QString &apelido) {
            m_mdi.mnu_Apelido()->Tag = apelido;
            abrirPvt(apelido);
        });
        connect(m_info, &Info::menuPedido, this,
                [this](const QString &apelido, const QPoint &onde) {
                    mostrarMenuApelido(apelido, onde, QStringLiteral("mnu_Pvt"));
                });
    }
    m_info->show();
    m_info->raise();
    m_info->activateWindow();
    return m_info;
}

LstIgnore *Mensageiro::abrirIgnorar()
{
    if (!m_ignorar)
        m_ignorar = new LstIgnore(m_cliente.config(), &m_mdi);
    m_ignorar->show();
    m_ignorar->raise();
    m_ignorar->activateWindow();
    return m_ignorar;
}

} // namespace marapa::mensagens
