#pragma once

#include <QDialog>

class QComboBox;
class QGroupBox;
class QPlainTextEdit;
class QPushButton;

namespace marapa::core {
class Cliente;
}

namespace marapa::mensagens {

/// The send dialog "Mensagem Privada": an addressee, a text of at most 512 characters, and
/// "&Enviar", which sends "m !" + addressee + " :" + text. The ten players addressed last are
/// offered in `Destino`; a new addressee joins them.
class Pvt : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kMaxTexto = 512;
    static const QString kOperador;

    explicit Pvt(core::Cliente &cliente, QWidget *parent = nullptr);

    /// Shows the dialog for an addressee (which may be empty), the text empty; the focus goes
    /// to the text, or to the addressee when there is none.
    void abrir(const QString &destino, bool focoNoTexto = false);
    /// The dialog for writing to the operators: the addressee locked to "Operador", a prompt
    /// selected in the text so the first key replaces it.
    void prepararOperador();

    QComboBox *Destino() const { return m_destino; }
    QPlainTextEdit *txt() const { return m_txt; }
    QPushButton *cmd_Enviar() const { return m_enviar; }
    QPushButton *cmd_Cancelar() const { return m_cancelar; }

    /// The text as it goes on the wire: each line break becomes a carriage return alone.
    static QString textoParaEnviar(QString texto);

Q_SIGNALS:
    /// The dialog sent its message to this addressee.
    void enviada(const QString &destino);

protected:
    void closeEvent(QCloseEvent *evento) override;

private:
    void atualizarEnviar();
    void aoMudarTexto();
    void aoEnviar();

    core::Cliente &m_cliente;
    QComboBox *m_destino = nullptr;
    QGroupBox *m_frame = nullptr;
    QPlainTextEdit *m_txt = nullptr;
    QPushButton *m_enviar = nullptr;
    QPushButton *m_cancelar = nullptr;
    bool m_prompt = false;
};

} // namespace marapa::mensagens
