#pragma once

#include "orcamento.h"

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
    int esperaLogin = 30000;         ///< milliseconds a connection may stay without logging in
    QString redirecionar;            ///< when set, every login is answered "---> " + this host
    bool senhaRapida = false;        ///< cheapest password hashing (tests only)
    int maxConexoes = 1024;
    int tamanhoFoto = 65536;     ///< largest photo accepted, in bytes
    int pausaQuiz = 5000;        ///< milliseconds between a quiz question's end and the next
    int semLoginPorEndereco = 8; ///< connections of one address that have not logged in yet
    int atrasoLogin = 1000;      ///< first delay after repeated failed logins; 0 = none
    Orcamento::Regras orcamento; ///< line budgets of every connection

    QString arquivoBanco() const;
};

/// The outcome of reading the command line: the options to run with, or a text to print and
/// the status to exit with.
struct LinhaDeComando
{
    std::optional<Opcoes> opcoes; ///< set when the server is to run
    int codigo = 0; ///< 0: `texto` goes to standard output; 2: one line for standard error
    QString texto;
};

/// Reads the options from the arguments (program name first). `--help` and `--version` ask for
/// their text; an unknown option or an invalid value is refused with one line naming it.
LinhaDeComando lerLinhaDeComando(const QStringList &argumentos, const QString &versao);

} // namespace marapa::servidor
