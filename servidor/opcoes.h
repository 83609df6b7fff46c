#pragma once

#include <QHostAddress>
#include <QString>
#include <QStringList>
#include <optional>

namespace marapa::servidor {

/// What the command line (and the environment) chose for one run of the server.
struct Opcoes
{
    QHostAddress endereco = QHostAddress::LocalHost;
    quint16 porta = 8000;
    QString dados;                   ///< data folder (configuration, files served, database)
    QString banco;                   ///< database file; empty = dados + "/marapa.db"
    std::optional<quint16> controle; ///< test control port (always on loopback); none = off
    int intervaloPing = 30000;       ///< milliseconds between keep-alives
    int toleranciaPing = 4;          ///< keep-alive ticks without an answer before a drop
    int esperaLogin = 300000;        ///< milliseconds a connection may stay without logging in
    QString redirecionar;            ///< when set, every login is answered "---> " + this host
    bool senhaRapida = false;        ///< cheapest password hashing (tests only)
    int maxConexoes = 1024;
    int tamanhoFoto = 65536; ///< largest photo accepted, in bytes
    int pausaQuiz = 5000;    ///< milliseconds between a quiz question's end and the next

    QString arquivoBanco() const;
};

/// Reads the options from the arguments (program name first). Returns nothing and fills
/// `erro` when an option is unknown or its value is invalid.
std::optional<Opcoes> lerOpcoes(const QStringList &argumentos, QString *erro);

} // namespace marapa::servidor
