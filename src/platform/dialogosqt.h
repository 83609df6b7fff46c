#pragma once

#include "platform/dialogos.h"

#include <QList>
#include <QPointer>

class QMessageBox;
class QWidget;

namespace marapa::plataforma {

/// The message box and input box as Qt dialogs, always above the other windows.
class DialogosQt : public Dialogos
{
public:
    explicit DialogosQt(QWidget *pai = nullptr) : m_pai(pai) {}
    void setPai(QWidget *pai) { m_pai = pai; }

    int Mensagem(const QString &texto, int flags, const QString &titulo) override;
    bool Entrada(const QString &pergunta, const QString &titulo, QString &resposta) override;
    void fecharMensagem(const QString &texto) override;

    /// The width a box needs to show this title whole in the desktop's title bar.
    static int larguraParaTitulo(const QString &titulo);

private:
    QPointer<QWidget> m_pai;
    QList<QPointer<QMessageBox>> m_abertas;
};

} // namespace marapa::plataforma
