#pragma once

#include "core/cliente.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace marapa::config {

/// The password change dialog "Alterar Senha". A valid change goes out as "! " + the new
/// password; OK is disabled while the connection is closed.
class AlterarSenha : public QDialog
{
    Q_OBJECT

public:
    /// Why a change is refused, in the order the checks run.
    enum class Recusa
    {
        Nenhuma,
        SenhaIncorreta,
        NaoConfirmada,
        Curta,
        IgualAoApelido,
    };

    AlterarSenha(core::Cliente &cliente, QWidget *parent = nullptr);

    static Recusa verificar(const QString &atual, const QString &antiga, const QString &nova,
                            const QString &confirmacao, const QString &apelido);

private:
    void ok();
    void atualizarOk();

    core::Cliente &m_cliente;
    QLineEdit *m_txtApelido = nullptr;
    QLineEdit *m_txtSenha = nullptr;
    QLineEdit *m_txtNSenha = nullptr;
    QLineEdit *m_txtConfirmacao = nullptr;
    QPushButton *m_cmdOk = nullptr;
};

} // namespace marapa::config
