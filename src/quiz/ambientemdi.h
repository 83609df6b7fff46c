/*
 * Declares the AmbienteQuiz that the main window supplies to quiz rooms; it keeps references to
 * the client and the MDI window and a guarded pointer to the transfers object.
 */
#pragma once

#include "quiz/ambientequiz.h"

#include <QPointer>

namespace marapa::core {
class Cliente;
}
namespace marapa::janelas {
class Mdi;
}
namespace marapa::transferencias {
class Transferencias;
}

namespace marapa::quiz {

/// The quiz rooms' view of the main window: its view options and menus, the room list, the
/// file transfers.
class AmbienteMdi : public AmbienteQuiz
{
    Q_OBJECT

public:
    AmbienteMdi(core::Cliente &cliente, janelas::Mdi &mdi,
                transferencias::Transferencias *transferencias);

    OpcoesExibicao opcoes() const override;
    void colorir(int canal, const QColor &cor) override;
    void contarJogadores(int canal, int contagem) override;
    QWidget *filhaAtiva() const override;
    void menuExibir(const QPoint &global) override;
    void menuPergunta(const QPoint &global) override;
    void menuApelido(const QString &apelido, int canal, const QPoint &global) override;
    void menuRanking(int canal, const QPoint &global) override;
    void abrirFicha(const QString &apelido) override;
    void abrirRanking(int canal) override;
    void mensagemPrivada(const QString &apelido) override;
    void mostrarInfoConexao() override;
    QPixmap foto(const QString &apelido, bool pedir, QObject *alvo) override;
    void esquecerSala(int canal) override;
    bool pedirSom(const QString &nome) override;

private:
    bool marcado(const char *item) const;
    void popup(const char *menu, const QPoint &global) const;

    // References: the client and the MDI window must outlive this object.
    core::Cliente &m_cliente;
    janelas::Mdi &m_mdi;
    // Guarded, so foto() and pedirSom() see null after the transfers object is destroyed.
    QPointer<transferencias::Transferencias> m_transferencias;
};

} // namespace marapa::quiz
