#pragma once

#include "apoio/clienteteste.h"
#include "apoio/parroteirizado.h"
#include "core/comandossessao.h"
#include "core/login.h"
#include "core/transferencias/transferencias.h"
#include "mainwindow/mdi.h"
#include "platform/navegador.h"
#include "ranking/rankings.h"

#include <QLabel>
#include <QtTest>

namespace marapa::teste {

/// A browser that records the addresses it was sent to; the test says when a page loaded.
class NavegadorFalso : public plataforma::Navegador
{
public:
    QWidget *controle() override { return &m_controle; }
    void navegar(const QUrl &endereco) override { enderecos << endereco; }
    void terminar(bool ok) { carregou(ok); }
    QList<QUrl> enderecos;

private:
    QLabel m_controle;
};

/// The main window with the rankings, profiles and teams, connected to a scripted peer, with
/// a room list of a chat room, two quiz rooms, a chess room and the two checkers rooms. The
/// player is "ana".
struct Fichario
{
    ClienteTeste base;
    core::Cliente &cliente = base.cliente;
    ParRoteirizado par;
    transferencias::Transferencias transferencias{cliente};
    core::Login login{cliente};
    janelas::Mdi mdi{cliente, login};
    ranking::Rankings rankings{cliente, mdi, &transferencias};
    NavegadorFalso *navegador = nullptr;

    Fichario()
    {
        base.apontar(par.porta());
        cliente.conexao.ConectarServidor();
        par.aguardarConexoes(1);
        cliente.conexao.setFase(QStringLiteral("0"));
        cliente.jogador.Apelido = QStringLiteral("ana");
        core::registrarComandosSessao(cliente, mdi);
        rankings.setFabricaNavegador([this] {
            auto n = std::make_unique<NavegadorFalso>();
            navegador = n.get();
            return n;
        });
        for (const char *sala :
             {"c 1 0 0 :Bate-papo", "c 2 1 0 :Quiz Geral", "c 3 2 0 :Xadrez",
              "c 4 5 0 :Damas (100 casas)", "c 5 5 0 :Damas (64 casas)", "c 6 1 0 :Quiz Cinema"})
            tratar(QString::fromUtf8(sala));
    }

    void tratar(const QString &linha) { cliente.despachante.tratar(linha); }
    /// Waits for the peer to receive that exact line.
    bool recebeu(const QString &linha) { return par.aguardarLinha(linha); }
    /// Lets the send queue drain, then tells whether a line starting so was sent.
    bool enviouAlgo(const QString &inicio)
    {
        QTest::qWait(700);
        for (const QString &l : std::as_const(par.linhas)) {
            if (l.startsWith(inicio))
                return true;
        }
        return false;
    }
};

} // namespace marapa::teste
