#pragma once

#include "messaging/editornomes.h"

#include <functional>

class QToolButton;

namespace marapa::core {
class Cliente;
}

namespace marapa::mensagens {

/// The friends editor "Lista de amigos": the stored friends, each with the sound played when
/// he comes on line. Storing a friend asks the server to watch him ("NL +"); removing him
/// stops the watching ("NL -").
class F_NL : public EditorNomes
{
    Q_OBJECT

public:
    explicit F_NL(core::Cliente &cliente, QWidget *parent = nullptr);

    QLineEdit *txt_som() const { return m_som; }
    QToolButton *cmd_Ouvir() const { return m_ouvir; }
    QToolButton *cmd_Abrir() const { return m_abrir; }

    /// Chooses the sound file; the real one opens the file dialog "Configurar som...".
    void setEscolherSom(std::function<QString()> escolher) { m_escolherSom = std::move(escolher); }

protected:
    void mostrarEntrada(const QString &nome) override;
    void limparExtras() override;
    void habilitarExtras(bool habilitar) override;
    void gravarEntrada(const QString &antigo, const QString &novo) override;
    void apagarEntrada(const QString &nome) override;
    bool clicarHabilitaNome() const override { return true; }

private:
    core::Cliente &m_cliente;
    QLineEdit *m_som = nullptr;
    QToolButton *m_ouvir = nullptr;
    QToolButton *m_abrir = nullptr;
    std::function<QString()> m_escolherSom;
};

} // namespace marapa::mensagens
