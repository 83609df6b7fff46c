#pragma once

#include "apoio/clienteteste.h"
#include "apoio/parroteirizado.h"

#include <QtTest>

namespace marapa::teste {

/// A client logged in as "ana" to a scripted peer: lines it sends are recorded by the peer,
/// lines the peer sends are dispatched.
struct ClienteConectado
{
    ParRoteirizado par;
    ClienteTeste t;
    core::Cliente &cliente = t.cliente;

    ClienteConectado()
    {
        t.apontar(par.porta());
        cliente.conexao.setDespachar([this] { cliente.ProcessarComandos(); });
        cliente.conexao.ConectarServidor();
        par.aguardarConexoes(1);
        cliente.conexao.setFase(QStringLiteral("0"));
        cliente.jogador.Apelido = QStringLiteral("ana");
    }
    /// Handles one line as if the server had sent it.
    void tratar(const QString &linha) { cliente.despachante.tratar(linha); }
    /// Waits for the line to reach the peer.
    bool enviou(const QString &linha) { return par.aguardarLinha(linha); }
    /// Lines the peer received that start with `inicio`, after letting the queue drain.
    QStringList enviadas(const QString &inicio, int esperaMs = 700)
    {
        QTest::qWait(esperaMs);
        return par.linhas.filter(
            QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(inicio)));
    }
};

} // namespace marapa::teste
