#pragma once

#include "core/conexao.h"
#include "platform/dialogos.h"

#include <QDialog>
#include <QPointer>
#include <functional>

class QLabel;

namespace marapa::janelas {

/// The "Conectando" window: an animation shown while the socket connects. It closes itself
/// when the socket leaves the connecting states; closing it by hand asks whether to give up,
/// which ends the program.
class Conectando : public QDialog, public core::EsperaConexao
{
    Q_OBJECT

public:
    Conectando(plataforma::Dialogos &dialogos, std::function<void()> encerrar,
               QWidget *parent = nullptr);

    void aguardar(plataforma::Soquete &soquete) override;

    /// The frame of the animation, drawn by us (0..8).
    static QPixmap quadro(int numero, int tamanho);

protected:
    void closeEvent(QCloseEvent *evento) override;
    void reject() override;

private:
    void tique();

    plataforma::Dialogos &m_dialogos;
    std::function<void()> m_encerrar;
    QPointer<plataforma::Soquete> m_soquete;
    QLabel *m_animacao = nullptr;
    QTimer *m_tmr = nullptr;
    bool m_fechandoPeloPrograma = false;
};

} // namespace marapa::janelas
