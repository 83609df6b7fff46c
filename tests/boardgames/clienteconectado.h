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
    /// Freezes the client's clock at the present time; the game clocks then move only when
    /// the test moves it.
    void congelarRelogio() { t.relogio.ms = t.relogio.milissegundos(); }
    /// With the clock frozen: the local player's minute runs out, each box then stays open a
    /// while (time goes on under it) and a little more time passes. The boxes shown.
    int esgotarMinuto()
    {
        int caixas = 0;
        t.dialogos.aoMostrar = [this, &caixas](const DialogosFalsos::Pedido &) {
            ++caixas;
            t.relogio.ms += 1000;
            QTest::qWait(350);
        };
        t.relogio.ms += 61 * 1000;
        // Callers check the count: a wait that runs out leaves it at 0.
        (void)QTest::qWaitFor([&caixas] { return caixas > 0; });
        for (int i = 0; i < 5; ++i) {
            t.relogio.ms += 400;
            QTest::qWait(120);
        }
        t.dialogos.aoMostrar = nullptr;
        return caixas;
    }
    /// Lines the peer received that start with `inicio`, after letting the queue drain.
    QStringList enviadas(const QString &inicio, int esperaMs = 700)
    {
        QTest::qWait(esperaMs);
        return par.linhas.filter(
            QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(inicio)));
    }
};

} // namespace marapa::teste
