#pragma once

#include <QString>

namespace marapa::core {

/// What the client does with an error reply "E code [detail]" from the server.
struct AvisoDeErro
{
    enum class Acao
    {
        Nenhuma,
        /// The running transfer failed: close its file and free the target.
        FalhaTransferencia,
        /// The requested file does not exist on the server.
        ArquivoInexistente,
        /// The stored profile has a bad field: open the settings dialog.
        Configuracoes,
        /// The server accepted the team name: open the team creation dialog.
        CriarEquipe,
        /// The team could not be created: close its dialog.
        FecharCriacaoEquipe,
        /// The password change was refused: the previous password stays.
        SenhaRecusada,
    };

    /// Empty when nothing is shown.
    QString texto;
    int flags = 0;
    QString titulo;
    Acao acao = Acao::Nenhuma;
};

/// The reply table: text, icon, title and follow-up of each error code.
AvisoDeErro avisoDeErro(const QString &codigo, const QString &detalhe);

} // namespace marapa::core
