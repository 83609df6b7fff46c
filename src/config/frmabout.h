#pragma once

#include "core/cliente.h"

#include <QDialog>
#include <QStringList>

class QFrame;
class QTimer;

namespace marapa::config {

/// The about box "Sobre Marapa": title, version, credits that scroll up after three seconds,
/// "OK" and "Info. do &Sistema".
class FrmAbout : public QDialog
{
    Q_OBJECT

public:
    FrmAbout(core::Cliente &cliente, QWidget *parent = nullptr);

    /// The system-information tools looked for, in order.
    void setFerramentas(QStringList programas) { m_ferramentas = std::move(programas); }
    /// Starts the first tool found; without one, says it is unavailable.
    void abrirInfoDoSistema();
    QFrame *creditos() const { return m_creditos; }

private:
    void rolar();

    core::Cliente &m_cliente;
    QStringList m_ferramentas;
    QWidget *m_recipiente = nullptr;
    QFrame *m_creditos = nullptr;
    QTimer *m_rolagem = nullptr;
};

} // namespace marapa::config
