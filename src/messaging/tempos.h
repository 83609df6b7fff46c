#pragma once

#include <QString>

namespace marapa::mensagens {

/// The time a player has been connected as the users list shows it: "1h 2m 5s".
QString tempoConectado(qint64 segundos);

/// A duration as "hh:mm:ss"; hours go past 24 instead of wrapping.
QString duracao(qint64 segundos);

/// The one-second timer of the connection status window and its lag probe "x": the tick
/// counter starts at 4, so the first probe leaves with the second tick; after that at most
/// every sixth tick, and never while one is unanswered.
class ContadorSonda
{
public:
    struct Acao
    {
        /// Send "x" now and record the time.
        bool enviar = false;
        /// Empty the wait label (a probe is out and nothing answered it yet).
        bool limparEspera = false;
    };

    Acao tique(bool sondaPendente, bool esperaVazia);
    int tag() const { return m_tag; }

private:
    int m_tag = 4;
};

} // namespace marapa::mensagens
