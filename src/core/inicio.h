#pragma once

#include "core/cliente.h"
#include "core/janelasinicio.h"

#include <QString>
#include <QStringList>

namespace marapa::core {

/// The server endpoint named by servidor.tqd: host on line 1, port on line 2.
struct EnderecoServidor
{
    QString host;
    int porta = 8000;
};

/// The start-up procedure, from the folders to the logged-in main window.
class Inicio
{
public:
    Inicio(Cliente &cliente, JanelasInicio &janelas);

    /// Runs every step; false when the program must end (terms refused, login closed).
    bool executar();

    /// Reads servidor.tqd; a port outside 1..65535 (or missing) reads as 8000.
    static bool lerServidorTqd(const QString &arquivo, EnderecoServidor &endereco);
    /// Groups banner names into bursts: a new burst starts whenever the characters offered
    /// (name + 4 each) exceed 5120.
    static QList<QStringList> gruposDeOfertas(const QStringList &nomes);

private:
    void lerOpcoes();
    void definirServidor();
    void apagarDepuracao();
    void oferecerBanners();

    Cliente &m_cliente;
    JanelasInicio &m_janelas;
};

/// Saves the player's options and cleans the caches of the temporary folder.
void SalvarSessao(Cliente &cliente);

} // namespace marapa::core
