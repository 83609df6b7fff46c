#pragma once

#include "messaging/filamensagens.h"

#include <QDialog>

class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace marapa::mensagens {

/// The received-message dialog "Mensagem Privada": who sent the message, when, and its text;
/// "&Responder", "&Próxima" while more wait, "&Fechar". A direct-chat proposal shows the frame
/// "Conversação Direta" with "&Aceitar" instead of its text.
class PvtRec : public QDialog
{
    Q_OBJECT

public:
    explicit PvtRec(QWidget *parent = nullptr);

    /// Shows a message; `haMais` keeps "&Próxima" visible (it is hidden once none is left).
    void mostrar(const MensagemRecebida &mensagem, bool haMais);

    QLineEdit *Origem() const { return m_origem; }
    QLineEdit *Quando() const { return m_quando; }
    QPlainTextEdit *txt() const { return m_txt; }
    QPushButton *cmd_Responder() const { return m_responder; }
    QPushButton *cmd_Proxima() const { return m_proxima; }
    QPushButton *cmd_Cancelar() const { return m_fechar; }
    QGroupBox *frmChat() const { return m_frmChat; }
    QPushButton *cmdChat() const { return m_aceitar; }
    /// The text of the message shown, as received.
    QString textoRecebido() const { return m_recebido; }

Q_SIGNALS:
    void responder(const QString &origem);
    void proximaPedida();
    void aceitar(const QString &origem, const QString &texto);

protected:
    void closeEvent(QCloseEvent *evento) override;

private:
    QLineEdit *m_origem = nullptr;
    QLineEdit *m_quando = nullptr;
    QGroupBox *m_frmMensagem = nullptr;
    QPlainTextEdit *m_txt = nullptr;
    QGroupBox *m_frmChat = nullptr;
    QPushButton *m_aceitar = nullptr;
    QPushButton *m_responder = nullptr;
    QPushButton *m_proxima = nullptr;
    QPushButton *m_fechar = nullptr;
    QString m_recebido;
};

} // namespace marapa::mensagens
