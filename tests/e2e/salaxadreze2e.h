#pragma once

#include "apoio/clientecompleto.h"
#include "apoio/maonotabuleiro.h"
#include "apoio/servidor_local.h"
#include "boardgames/canal02.h"
#include "boardgames/regras/logicaxadrez.h"
#include "boardgames/tabuleiro.h"
#include "boardgames/xiniciar.h"
#include "boardgames/xpropor.h"
#include "mainwindow/canais.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QtTest>
#include <memory>

/// Runs a fixture step and leaves the test when the step failed.
#define PASSO(chamada)                                                                             \
    do {                                                                                           \
        chamada;                                                                                   \
        if (QTest::currentTestFailed())                                                            \
            return;                                                                                \
    } while (false)

namespace marapa::teste {

/// Real clients in the chess room of a real local server, and what players do there. The
/// steps verify as they go; wrap them in PASSO.
class SalaXadrezE2e
{
public:
    using Estado = boardgames::RelacaoMesa::Estado;

    ServidorLocal &servidor() { return *m_servidor; }
    void iniciarServidor()
    {
        m_servidor = std::make_unique<ServidorLocal>();
        QVERIFY(m_servidor->iniciar());
    }
    void pararServidor()
    {
        QVERIFY(m_servidor->parar());
        m_servidor.reset();
    }

    static boardgames::Canal02 *sala(ClienteCompleto &c)
    {
        return qobject_cast<boardgames::Canal02 *>(c.mdi.salas().canal02());
    }
    /// The moves the room has seen, in order.
    static int lances(ClienteCompleto &c) { return sala(c)->logica()->historico().size(); }

    /// A client with an account (new, or existing when `novo` is false) in the chess room,
    /// its window maximized.
    std::unique_ptr<ClienteCompleto> jogador(const QString &apelido, bool novo = true)
    {
        auto c = std::make_unique<ClienteCompleto>(m_servidor->porta());
        const QString senha = QStringLiteral("segredo-") + apelido;
        [&] {
            QVERIFY(novo ? c->cadastrar(apelido, senha) : c->identificar(apelido, senha));
            QTRY_VERIFY(c->mdi.salas().nSalas() > 0);
            const int canal = salaDeXadrez(*c);
            QVERIFY(canal > 0);
            c->mdi.Canal_Escolhido(c->mdi.canais()->posicaoDoCanal(canal));
            QTRY_VERIFY(sala(*c));
            c->mdi.resize(1100, 760);
            sala(*c)->moldura()->showMaximized();
        }();
        return c;
    }

    /// Proposes a game through the room's dialog: minutes for both sides, and an opponent
    /// ("" for anyone).
    static void propor(ClienteCompleto &c, const QString &minutos = QStringLiteral("15"),
                       const QString &contra = QString())
    {
        sala(c)->findChild<QPushButton *>(QStringLiteral("cmd_Propor"))->click();
        boardgames::XPropor *dialogo = nullptr;
        for (auto *d : c.mdi.findChildren<boardgames::XPropor *>())
            if (d->isVisible())
                dialogo = d;
        QVERIFY(dialogo);
        dialogo->brancas_Tempo()->setText(minutos);
        if (!contra.isEmpty())
            dialogo->cmb_Contra()->setCurrentText(contra);
        dialogo->findChild<QPushButton *>(QStringLiteral("cmd_Ok"))->click();
        QVERIFY(dialogo->isHidden());
    }

    /// Clicks table card n as a player would.
    static void clicarMesa(ClienteCompleto &c, int n)
    {
        QTRY_VERIFY(sala(c)->mesa(n));
        QTest::mouseClick(sala(c)->mesa(n), Qt::LeftButton, {}, QPoint(175, 70));
    }

    /// Both players press "Estou pronto" once they may, and the game runs for both.
    static void ficarProntos(ClienteCompleto &a, ClienteCompleto &b)
    {
        // The dialog is reused: an earlier start left hidden may still have its buttons on.
        for (ClienteCompleto *c : {&a, &b})
            QTRY_VERIFY(sala(*c)->iniciar() && sala(*c)->iniciar()->isVisible() &&
                        sala(*c)->iniciar()->cmd_Pronto()->isEnabled());
        sala(a)->iniciar()->cmd_Pronto()->click();
        sala(b)->iniciar()->cmd_Pronto()->click();
        QTRY_COMPARE(sala(a)->relacao().estado(), Estado::Jogando);
        QTRY_COMPARE(sala(b)->relacao().estado(), Estado::Jogando);
    }

    /// `brancas` proposes an open game, `pretas` takes the free seat of table n, both get ready.
    static void comecarPartida(ClienteCompleto &brancas, ClienteCompleto &pretas, int n,
                               const QString &minutos = QStringLiteral("15"))
    {
        propor(brancas, minutos);
        if (QTest::currentTestFailed())
            return;
        clicarMesa(pretas, n);
        if (QTest::currentTestFailed())
            return;
        ficarProntos(brancas, pretas);
    }

    /// The side to move drags a piece ("e2e4"); every client in `todos` sees the move.
    static void jogar(ClienteCompleto &vez, const QString &lance,
                      std::initializer_list<ClienteCompleto *> todos)
    {
        QTRY_VERIFY(sala(vez)->tabuleiro()->Ligado());
        const int antes = lances(vez);
        arrastarPeca(*sala(vez)->tabuleiro(), lance.left(2), lance.mid(2));
        for (ClienteCompleto *c : todos)
            QTRY_COMPARE_WITH_TIMEOUT(lances(*c), antes + 1, 15000);
    }

    /// The game of table n is over for both players: free again, table gone, board off.
    static void mesaDesfeita(ClienteCompleto &a, ClienteCompleto &b, int n)
    {
        const QString linha = QStringLiteral("Tabuleiro %1: Mesa desfeita!").arg(n);
        for (ClienteCompleto *c : {&a, &b}) {
            QTRY_VERIFY(sala(*c)->linhas().contains(linha));
            QTRY_COMPARE(sala(*c)->relacao().estado(), Estado::Livre);
            QVERIFY(!sala(*c)->tabuleiro()->Ligado());
            QVERIFY(!sala(*c)->mesa(n));
        }
    }

private:
    /// The id of the first chess room of the list.
    static int salaDeXadrez(ClienteCompleto &c)
    {
        for (int canal = 1; canal <= c.mdi.salas().nSalas(); ++canal)
            if (c.mdi.salas().tipo(canal) == janelas::RegistroSalas::kXadrez)
                return canal;
        return 0;
    }

    std::unique_ptr<ServidorLocal> m_servidor;
};

} // namespace marapa::teste
