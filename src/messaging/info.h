#pragma once

#include "messaging/tempos.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QTimer;
class QTreeWidget;

namespace marapa::core {
class Cliente;
}

namespace marapa::mensagens {

/// "Informações", the connection status: how long the player has been connected and the
/// round trip of the lag probe; for operators, the operators with the check mark the server
/// set ("Operadores (somente visível p/ op)").
class Info : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kMaximoOperadores = 500;

    explicit Info(core::Cliente &cliente, QWidget *parent = nullptr);

    /// One second of the timer (also run once when the window shows).
    void tique();
    /// The probe's answer (written by the session commands).
    void mostrarAtraso(const QString &texto);
    /// "LiO": one operator; the frame of the operators shows.
    void adicionarOperador(const QString &apelido, bool marcado);

    QLabel *lbl_Conectado() const { return m_conectado; }
    QLabel *lbl_Espera() const { return m_espera; }
    QTreeWidget *lst_Operadores() const { return m_operadores; }
    QGroupBox *frameOperadores() const { return m_frameOperadores; }
    QTimer *tmr() const { return m_tmr; }

Q_SIGNALS:
    void escreverPara(const QString &apelido);
    void menuPedido(const QString &apelido, const QPoint &global);

protected:
    void showEvent(QShowEvent *evento) override;

private:
    core::Cliente &m_cliente;
    ContadorSonda m_contador;
    QLabel *m_conectado = nullptr;
    QLabel *m_espera = nullptr;
    QGroupBox *m_frameOperadores = nullptr;
    QTreeWidget *m_operadores = nullptr;
    QTimer *m_tmr = nullptr;
};

} // namespace marapa::mensagens
