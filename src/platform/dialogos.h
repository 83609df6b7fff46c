#pragma once

#include <QString>

namespace marapa::plataforma {

/// Buttons, icons and answers of the program's message box, with the classic numbers.
namespace Botoes {
enum : int
{
    OK = 0,
    OKCancelar = 1,
    AbortarRepetirIgnorar = 2,
    SimNaoCancelar = 3,
    SimNao = 4,
    RepetirCancelar = 5,
    IconeErro = 16,
    IconePergunta = 32,
    IconeAviso = 48,
    IconeInformacao = 64,
};
} // namespace Botoes

namespace Resposta {
enum : int
{
    Nenhuma = 0, ///< the box was closed by the program (fecharMensagem)
    OK = 1,
    Cancelar = 2,
    Abortar = 3,
    Repetir = 4,
    Ignorar = 5,
    Sim = 6,
    Nao = 7
};
} // namespace Resposta

/// The program's message box and one-line input box. The real one shows Qt dialogs kept above
/// every other window; tests answer through a fake.
class Dialogos
{
public:
    virtual ~Dialogos() = default;

    /// Shows text with the buttons and icon of flags (Botoes, added together) and returns the
    /// Resposta of the button pressed. Texts are shown as plain text, never as markup.
    virtual int Mensagem(const QString &texto, int flags, const QString &titulo) = 0;

    /// Asks for one line of text; returns false when the player cancels.
    virtual bool Entrada(const QString &pergunta, const QString &titulo, QString &resposta) = 0;

    /// Closes every open message box showing exactly this text; each of their Mensagem() calls
    /// returns Resposta::Nenhuma. Does nothing when none is open.
    virtual void fecharMensagem(const QString &texto) = 0;
};

} // namespace marapa::plataforma
