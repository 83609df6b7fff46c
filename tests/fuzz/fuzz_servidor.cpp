// Fuzz target: the server's side of the protocol. Each input gets a fresh server (its database
// in memory, its data folder written once) and is sent as it is, over loopback, on two
// connections: one that has not logged in, and one logged in as "fuzz" while "fuzz2" sits in
// the chat, chess and checkers rooms (a player to write to, invite or challenge). Each connection
// then sends a probe the server answers whatever state the input left it in, and the run ends with
// its answer, with the connection's close, or after a short wait.
#include "servidor/clientebruto.h"
#include "servidor/servidor.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdint>
#include <memory>

using namespace marapa;

namespace {

/// How long a connection may take to answer its probe (a transfer the input started, say).
constexpr int kEsperaSondaMs = 1000;

struct Ambiente
{
    Ambiente()
    {
        // Quiet unless asked otherwise (QT_LOGGING_RULES=marapa.*=true shows the server's log).
        if (!qEnvironmentVariableIsSet("QT_LOGGING_RULES"))
            qputenv("QT_LOGGING_RULES", "*.debug=false;*.info=false;*.warning=false");
        aplicacao = std::make_unique<QCoreApplication>(argc, argv);
    }

    servidor::Opcoes opcoes() const
    {
        servidor::Opcoes o;
        o.porta = 0;
        o.dados = dados.path();
        o.banco = QStringLiteral(":memory:");
        o.senhaRapida = true;
        // Nothing of one run may slow the next down or hold the lines of this one.
        o.atrasoLogin = 0;
        o.semLoginPorEndereco = 100000;
        o.pausaQuiz = 3600000;
        o.orcamento = {servidor::Taxa{1e6, 1000000}, servidor::Taxa{1e6, 1000000}, 3600000};
        return o;
    }

    int argc = 1;
    char nome[8] = "fuzz";
    char *argv[2] = {nome, nullptr};
    std::unique_ptr<QCoreApplication> aplicacao;
    QTemporaryDir dados;
};

Ambiente &ambiente()
{
    // Never destroyed: the application object must not outlive Qt's own globals at exit.
    static Ambiente *a = new Ambiente;
    return *a;
}

/// Sends the input and the probe, and waits for the probe's answer or the close.
void enviarComSonda(teste::ClienteBruto &c, const QByteArray &entrada)
{
    c.enviarBytes(entrada);
    // Ends a line the input left open; an identified connection answers the unknown token, one
    // that is not logged in the login of nobody.
    c.enviarBytes("\nzzsonda\n$ :sonda\n");
    c.esperarAte(
        [&c]() {
            return !c.conectado() ||
                   std::any_of(c.linhas().cbegin(), c.linhas().cend(), [](const QString &l) {
                       return l == QLatin1String("E comando zzsonda") ||
                              l == QLatin1String("E nickinexistente");
                   });
        },
        kEsperaSondaMs);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    Ambiente &a = ambiente();
    const QByteArray entrada(reinterpret_cast<const char *>(dados), qsizetype(tamanho));
    {
        servidor::Servidor s(a.opcoes());
        QString erro;
        if (!s.iniciar(&erro))
            qFatal("the server did not start: %s", qPrintable(erro));

        teste::ClienteBruto outro;
        teste::ClienteBruto logado;
        if (outro.entrar(s.porta(), QStringLiteral("fuzz2"), QStringLiteral("senha"), true) !=
                QLatin1String("$ fuzz2") ||
            logado.entrar(s.porta(), QStringLiteral("fuzz"), QStringLiteral("senha"), true) !=
                QLatin1String("$ fuzz"))
            qFatal("the fuzz players could not log in");
        for (const char *linha : {"C 1", "C 6", "C 7"})
            outro.enviar(QString::fromLatin1(linha));

        teste::ClienteBruto anonimo;
        if (!anonimo.conectar(s.porta()))
            qFatal("could not connect to the server");
        enviarComSonda(anonimo, entrada);
        enviarComSonda(logado, entrada);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
