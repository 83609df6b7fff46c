#pragma once

#include "core/cliente.h"

#include <QDialog>
#include <QString>
#include <functional>

class QPlainTextEdit;
class QPushButton;
class QPrinter;

namespace marapa::config {

/// The terms window "Termos e Condições": "Concordo" stores the acceptance record and closes
/// (accepted), "Não concordo" says what to do and closes refused, "Imprimir" prints the text.
class Contrato : public QDialog
{
    Q_OBJECT

public:
    explicit Contrato(core::Cliente &cliente, QWidget *parent = nullptr);

    /// The terms text shipped with the program.
    static QString textoDosTermos();
    /// Lays the text out word by word: a word that would pass the right margin starts a new
    /// line, a line that would pass the bottom a new page.
    static void imprimir(const QString &texto, QPrinter &impressora);
    /// Whether a printer exists (tests say none).
    void setHaImpressora(bool ha);

protected:
    void reject() override {}

private:
    void concordar();
    void discordar();
    void imprimirTermos();

    core::Cliente &m_cliente;
    QPlainTextEdit *m_txt = nullptr;
    QPushButton *m_cmdImprimir = nullptr;
};

} // namespace marapa::config
