#pragma once

#include "config/dicas.h"
#include "core/cliente.h"

#include <QDialog>

class QCheckBox;
class QLabel;

namespace marapa::config {

/// The tip of the day "Dica do Dia": a random tip of "ddd.txt" under "Você sabia...", the next
/// tip on request, and the box that says whether it shows at start (`Opcoes`/`DDD`).
class FrmTip : public QDialog
{
    Q_OBJECT

public:
    FrmTip(core::Cliente &cliente, QWidget *parent = nullptr);

    /// Shows the tip a number in [0, 1) picks.
    void mostrarDica(double aleatorio);
    QString dicaAtual() const;
    const Dicas &dicas() const { return m_dicas; }

private:
    void proxima();

    core::Cliente &m_cliente;
    Dicas m_dicas;
    QLabel *m_lblTipText = nullptr;
    QCheckBox *m_chkLoadTipsAtStartup = nullptr;
};

} // namespace marapa::config
