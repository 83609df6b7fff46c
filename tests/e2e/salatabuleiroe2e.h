#pragma once

#include "apoio/clientecompleto.h"
#include "apoio/maonotabuleiro.h"
#include "apoio/servidor_local.h"
#include "boardgames/painelresultado.h"
#include "boardgames/salatabuleiro.h"
#include "boardgames/tabuleiro.h"
#include "boardgames/xiniciar.h"
#include "boardgames/xpropor.h"
#include "mainwindow/canais.h"
#include "mainwindow/capturas.h"
#include "ranking/ficha.h"
#include "ranking/ranking.h"
#include "ranking/rankings.h"
#include "ranking/rotuloclicavel.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMenu>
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

/// Real clients in one board-game room of a real local server, and what players do there.
/// `Sala` is the room's window class (chess or checkers); the room is found by its name in
/// the list. The steps verify as they go; wrap them in PASSO.
template <class Sala> class SalaTabuleiroE2e
{
public:
    using Estado = boardgames::RelacaoMesa::Estado;

    explicit SalaTabuleiroE2e(QString nomeSala) : m_nomeSala(std::move(nomeSala)) {}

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
    /// The players created from now on enter this room instead.
    void mudarDeSala(const QString &nomeSala)
    {
        m_nomeSala = nomeSala;
        m_canal = 0;
    }
    const QString &nomeSala() const { return m_nomeSala; }
    /// The room's id (known once a player entered it).
    int canal() const { return m_canal; }

    Sala *sala(ClienteCompleto &c) const
    {
        return qobject_cast<Sala *>(c.mdi.salas().janela(m_canal));
    }
    /// The moves the room has seen, in order.
    int lances(ClienteCompleto &c) const { return sala(c)->logica()->historico().size(); }
    /// The lines the server received from a player.
    QStringList recebidas(const QString &apelido)
    {
        return servidor().controlar(QStringLiteral("recebidas ") + apelido);
    }
    /// The lines of one command the server received from a player (matched on the token: an
    /// encoded move may hold any letters).
    QStringList recebidasDoComando(const QString &apelido, const QString &token)
    {
        return recebidas(apelido).filter(QRegularExpression(
            QStringLiteral("^> ") + QRegularExpression::escape(token) + QStringLiteral("( |$)")));
    }
    static bool mostrou(ClienteCompleto &c, const QString &texto)
    {
        return c.base.dialogos.textos().contains(texto);
    }
    bool naConversa(ClienteCompleto &c, const QString &texto) const
    {
        return !sala(c)->linhas().filter(texto).isEmpty();
    }
    /// The result panel over c's board.
    boardgames::PainelResultado *painel(ClienteCompleto &c) const
    {
        return sala(c)->pic_resultado();
    }
    /// The game ended for c as the panel over the board tells it: the outcome and how.
    void mostrouResultado(ClienteCompleto &c, const QString &titulo, const QString &como) const
    {
        QTRY_VERIFY(painel(c)->isVisible());
        QTRY_COMPARE(painel(c)->lbl_Como()->text(), como);
        QCOMPARE(painel(c)->lbl_Titulo()->text(), titulo);
    }
    /// c resigns its rated game as a player does: "Desistir", then "Sim" to the question.
    void desistir(ClienteCompleto &c) const
    {
        c.base.dialogos.respostas.enqueue(plataforma::Resposta::Sim);
        sala(c)->template findChild<QPushButton *>(QStringLiteral("cmd_Desistir"))->click();
        QVERIFY(c.base.dialogos.textos().last().startsWith(
            QStringLiteral("Esta partida vale pontos: desistindo, você ficará com ")));
        QVERIFY(!sala(c)->tabuleiro()->Ligado());
    }

    /// A client with an account (new, or existing when `novo` is false) in the room, its
    /// window maximized.
    std::unique_ptr<ClienteCompleto> jogador(const QString &apelido, bool novo = true)
    {
        auto c = std::make_unique<ClienteCompleto>(m_servidor->porta());
        const QString senha = QStringLiteral("segredo-") + apelido;
        [&] {
            QVERIFY(novo ? c->cadastrar(apelido, senha) : c->identificar(apelido, senha));
            // The room list arrives a line a room.
            QTRY_VERIFY2(salaChamada(*c, m_nomeSala) > 0, qPrintable(m_nomeSala));
            const int canal = salaChamada(*c, m_nomeSala);
            m_canal = canal;
            c->mdi.Canal_Escolhido(c->mdi.canais()->posicaoDoCanal(canal));
            QTRY_VERIFY(sala(*c));
            c->mdi.resize(1100, 760);
            sala(*c)->moldura()->showMaximized();
        }();
        return c;
    }

    /// Proposes a game through the room's dialog: minutes for both sides, and an opponent
    /// ("" for anyone).
    void propor(ClienteCompleto &c, const QString &minutos = QStringLiteral("15"),
                const QString &contra = QString()) const
    {
        sala(c)->template findChild<QPushButton *>(QStringLiteral("cmd_Propor"))->click();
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
    void clicarMesa(ClienteCompleto &c, int n) const
    {
        QTRY_VERIFY(sala(c)->mesa(n));
        QTest::mouseClick(sala(c)->mesa(n), Qt::LeftButton, {}, QPoint(175, 70));
    }

    /// Both players press "Estou pronto" once they may, and the game runs for both.
    void ficarProntos(ClienteCompleto &a, ClienteCompleto &b) const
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
    void comecarPartida(ClienteCompleto &brancas, ClienteCompleto &pretas, int n,
                        const QString &minutos = QStringLiteral("15")) const
    {
        PASSO(propor(brancas, minutos));
        PASSO(clicarMesa(pretas, n));
        ficarProntos(brancas, pretas);
    }

    /// The side to move drags a piece ("e2e4"); every client in `todos` sees the move.
    void jogar(ClienteCompleto &vez, const QString &lance,
               std::initializer_list<ClienteCompleto *> todos) const
    {
        QTRY_VERIFY(sala(vez)->tabuleiro()->Ligado());
        const int antes = lances(vez);
        arrastarPeca(*sala(vez)->tabuleiro(), lance.left(2), lance.mid(2));
        for (ClienteCompleto *c : todos)
            QTRY_COMPARE_WITH_TIMEOUT(lances(*c), antes + 1, 15000);
    }

    /// The game of table n is over for both players: free again, table gone, board off.
    void mesaDesfeita(ClienteCompleto &a, ClienteCompleto &b, int n) const
    {
        const QString linha = QStringLiteral("Tabuleiro %1: Mesa desfeita!").arg(n);
        for (ClienteCompleto *c : {&a, &b}) {
            QTRY_VERIFY(sala(*c)->linhas().contains(linha));
            QTRY_COMPARE(sala(*c)->relacao().estado(), Estado::Livre);
            QVERIFY(!sala(*c)->tabuleiro()->Ligado());
            QVERIFY(!sala(*c)->mesa(n));
        }
    }

    /// Two new players, ana and bia, in the room, each seeing the other.
    void entrarAmbas()
    {
        PASSO(m_ana = jogador(QStringLiteral("ana")));
        PASSO(m_bia = jogador(QStringLiteral("bia")));
        QTRY_VERIFY(!sala(*m_ana)->pontosDe(QStringLiteral("bia")).isEmpty());
    }
    /// Ana (light) and bia at table 1, the game running.
    void sentarAmbas(const QString &minutos = QStringLiteral("15"))
    {
        PASSO(entrarAmbas());
        comecarPartida(*m_ana, *m_bia, 1, minutos);
    }
    /// Both players leave and the server stops.
    void encerrar()
    {
        m_ana.reset();
        m_bia.reset();
        pararServidor();
    }

    // How ana's and bia's running game of table 1 ends or pauses ---------------------------

    /// Ana offers a draw (her button goes off; `captura` names a screenshot of her room with
    /// the offer standing) and bia, asked `pergunta`, accepts: the table is undone, the chat
    /// names the agreement and the two new players keep equal points.
    void empatarPorAcordo(const QString &pergunta, const QString &captura)
    {
        m_bia->base.dialogos.respostas.enqueue(plataforma::Resposta::Sim);
        auto *empate =
            sala(*m_ana)->template findChild<QPushButton *>(QStringLiteral("cmd_Empate"));
        empate->click();
        QVERIFY(!empate->isEnabled());
        PASSO(salvarCaptura(*sala(*m_ana)->window(), captura));

        QTRY_VERIFY(mostrou(*m_bia, pergunta));
        QTRY_VERIFY(recebidas(QStringLiteral("bia"))
                        .contains(QStringLiteral("> ") + prefixo() + QStringLiteral("E 1")));
        PASSO(mesaDesfeita(*m_ana, *m_bia, 1));
        QTRY_VERIFY(naConversa(*m_ana, QStringLiteral("Empate por acordo entre ana e bia.")));
        QTRY_COMPARE(sala(*m_ana)->pontosDe(QStringLiteral("ana")),
                     sala(*m_ana)->pontosDe(QStringLiteral("bia")));
    }

    /// Ana's time runs out at once, and her clock keeps running while her box is open: she
    /// gets "Seu tempo acabou!" once and sends one time-out line; bia's board tells her she
    /// won; the table is undone and the chat names the winner.
    void perderNoTempo()
    {
        auto caixas = std::make_shared<int>(0);
        m_ana->base.dialogos.aoMostrar = [caixas](const DialogosFalsos::Pedido &p) {
            if (p.texto == QLatin1String("Seu tempo acabou!")) {
                ++*caixas;
                QTest::qWait(400);
            }
        };
        m_ana->base.relogio.avanco = 61 * 1000;

        QTRY_COMPARE(*caixas, 1);
        PASSO(mostrouResultado(*m_bia, QStringLiteral("Você venceu!"),
                               QStringLiteral("ana perdeu no tempo. Vitória de bia.")));
        PASSO(mesaDesfeita(*m_ana, *m_bia, 1));
        QTest::qWait(500);
        QCOMPARE(*caixas, 1);
        const QString linha = prefixo() + QStringLiteral("T-");
        QCOMPARE(recebidasDoComando(QStringLiteral("ana"), linha),
                 QStringList{QStringLiteral("> ") + linha + QStringLiteral(" 1")});
        QVERIFY(naConversa(*m_ana, QStringLiteral("ana perdeu no tempo. Vitória de bia.")));
    }

    /// Bia's program dies: the rated game is adjourned for ana. Bia comes back; both get the
    /// game again with its `lancesFeitos` moves replayed, confirm, and the game runs again.
    void adiarERestaurar(int lancesFeitos)
    {
        const QString jogo = sala(*m_ana)->tipo().nome;
        m_bia.reset();
        QTRY_VERIFY(mostrou(*m_ana, QStringLiteral("Sua partida de ") + jogo +
                                        QStringLiteral(" foi adiada, devido à falha de leitura "
                                                       "da conexão de seu oponente")));
        QTRY_VERIFY(sala(*m_ana)->linhas().contains(QStringLiteral("Tabuleiro 1: Partida adiada")));
        QTRY_COMPARE(sala(*m_ana)->relacao().estado(), Estado::Livre);
        QVERIFY(!sala(*m_ana)->tabuleiro()->Ligado());

        PASSO(m_bia = jogador(QStringLiteral("bia"), false));
        const QString contra[2] = {QStringLiteral("contra bia será reiniciada agora!"),
                                   QStringLiteral("contra ana será reiniciada agora!")};
        int i = 0;
        for (ClienteCompleto *c : {m_ana.get(), m_bia.get()}) {
            QTRY_COMPARE(sala(*c)->relacao().estado(), Estado::Restaurando);
            QTRY_COMPARE(lances(*c), lancesFeitos);
            QVERIFY(sala(*c)->iniciar()->isVisible());
            QVERIFY2(sala(*c)->iniciar()->texto().contains(contra[i++]),
                     qPrintable(sala(*c)->iniciar()->texto()));
            QVERIFY(sala(*c)->iniciar()->cmd_Cancelar()->isHidden());
        }
        QVERIFY(sala(*m_bia)->tabuleiro()->Invertido());
        for (ClienteCompleto *c : {m_ana.get(), m_bia.get()}) {
            QTRY_VERIFY(sala(*c)->iniciar()->cmd_Pronto()->isEnabled());
            sala(*c)->iniciar()->cmd_Pronto()->click();
            QTRY_COMPARE(sala(*c)->relacao().estado(), Estado::Jogando);
        }
    }

    /// Ana (light) and bia play a rated game; ana makes the move `lance` and bia resigns
    /// (confirming). Both see the result over the board with the new ratings; both read the
    /// game's ranking (`itemRanking` of the "Ran&king" menu) and each other's profile with
    /// them and the games won, drawn and lost. Bia's "Revanche" starts the next game with the
    /// colours swapped and no move of the last one; bia, now light, plays `lance` there.
    /// Screenshots are named `capturas` + "-resultado.png", "-ranking.png", "-ficha.png".
    void fimRevancheRankingEFicha(const QString &lance, const QString &itemRanking,
                                  const QString &capturas)
    {
        PASSO(sentarAmbas());
        ranking::Rankings rankingAna(m_ana->cliente, m_ana->mdi, &m_ana->transferencias);
        ranking::Rankings rankingBia(m_bia->cliente, m_bia->mdi, &m_bia->transferencias);
        PASSO(jogar(*m_ana, lance, {m_ana.get(), m_bia.get()}));
        PASSO(desistir(*m_bia));

        const QString como = QStringLiteral("bia desistiu. Vitória de ana.");
        PASSO(mostrouResultado(*m_ana, QStringLiteral("Você venceu!"), como));
        PASSO(mostrouResultado(*m_bia, QStringLiteral("Você perdeu."), como));
        for (ClienteCompleto *c : {m_ana.get(), m_bia.get()}) {
            QCOMPARE(painel(*c)->lbl_Pontos()->text(),
                     QStringLiteral("ana: 1700 pontos (+200)\nbia: 1300 pontos (-200)"));
            QVERIFY(painel(*c)->cmd_Revanche()->isVisible());
            QVERIFY(sala(*c)->tabuleiro()->geometry().contains(painel(*c)->geometry().center()));
        }
        PASSO(mesaDesfeita(*m_ana, *m_bia, 1));
        PASSO(salvarCaptura(*sala(*m_ana)->window(), capturas + QStringLiteral("-resultado.png")));

        // The ranking of the game, from the main window's menu, for both players.
        const std::pair<ClienteCompleto *, ranking::Rankings *> jogadores[] = {
            {m_ana.get(), &rankingAna}, {m_bia.get(), &rankingBia}};
        for (const auto &[c, r] : jogadores) {
            auto *menu = c->mdi.template findChild<QMenu *>(QStringLiteral("mnu_Ranking"));
            QVERIFY(menu);
            QAction *item = nullptr;
            for (QAction *a : menu->actions())
                if (a->text() == itemRanking)
                    item = a;
            QVERIFY(item);
            item->trigger();
            ranking::Ranking *janela = r->ranking();
            QVERIFY(janela);
            QCOMPARE(janela->windowTitle(), m_nomeSala + QStringLiteral(" Ranking Geral"));
            QTRY_COMPARE(janela->Apelido(1)->text(), QStringLiteral("bia"));
            QCOMPARE(janela->Apelido(0)->text(), QStringLiteral("ana"));
            QCOMPARE(janela->Info(0)->text(),
                     QStringLiteral("1ª posição no ranking, com 1700 pontos"));
            QCOMPARE(janela->Info(1)->text(),
                     QStringLiteral("2ª posição no ranking, com 1300 pontos"));
        }
        PASSO(salvarCaptura(*rankingAna.ranking(), capturas + QStringLiteral("-ranking.png")));

        // Each one's profile as the other reads it, on the game's room.
        struct Ficha
        {
            ranking::Rankings *leitor;
            QString apelido, pontos, jogos, posicao;
        };
        const Ficha fichas[] = {
            {&rankingBia, QStringLiteral("ana"), QStringLiteral("1700 pontos [V:1 E:0 D:0]"),
             QStringLiteral("1 jogo"), QStringLiteral("1ª colocação")},
            {&rankingAna, QStringLiteral("bia"), QStringLiteral("1300 pontos [V:0 E:0 D:1]"),
             QStringLiteral("1 jogo"), QStringLiteral("2ª colocação")}};
        for (const Ficha &f : fichas) {
            ranking::Ficha *janela = f.leitor->PedirFicha(f.apelido);
            QTRY_VERIFY(janela->isVisible());
            QVERIFY(janela->escolherSalaPorId(m_canal));
            QCOMPARE(janela->cmb_Canais()->currentText(), m_nomeSala);
            QTRY_COMPARE(janela->campo(QStringLiteral("pontos"))->text(), f.pontos);
            QCOMPARE(janela->campo(QStringLiteral("cpontos"))->text(), f.jogos);
            QCOMPARE(janela->campo(QStringLiteral("pos"))->text(), f.posicao);
        }
        PASSO(salvarCaptura(*rankingBia.ficha(QStringLiteral("ana")),
                            capturas + QStringLiteral("-ficha.png")));

        // Bia asks for a rematch from the panel: she now has the light pieces.
        painel(*m_bia)->cmd_Revanche()->click();
        const QString revanche = prefixo() == QLatin1String("x")
                                     ? QStringLiteral("> xC ana 1 15 15 0 0 0 1")
                                     : QStringLiteral("> dC ana 1 15 15 0 0 1 %1").arg(m_canal);
        QTRY_VERIFY(recebidas(QStringLiteral("bia")).contains(revanche));
        PASSO(ficarProntos(*m_ana, *m_bia));
        for (ClienteCompleto *c : {m_ana.get(), m_bia.get()}) {
            QVERIFY(!painel(*c)->isVisible());
            QCOMPARE(sala(*c)->movimentos()->count(), 0);
            QCOMPARE(lances(*c), 0);
        }
        QVERIFY(!sala(*m_bia)->tabuleiro()->Invertido());
        QVERIFY(sala(*m_ana)->tabuleiro()->Invertido());
        PASSO(jogar(*m_bia, lance, {m_ana.get(), m_bia.get()}));
        QCOMPARE(sala(*m_ana)->movimentos()->count(), 1);
    }

protected:
    std::unique_ptr<ClienteCompleto> m_ana;
    std::unique_ptr<ClienteCompleto> m_bia;

private:
    /// "x" or "d": how the room's lines begin.
    QString prefixo() const { return sala(*m_ana)->tipo().prefixo; }
    /// The id of the room with this name in the list; 0 when there is none.
    static int salaChamada(ClienteCompleto &c, const QString &nome)
    {
        for (int canal = 1; canal <= c.mdi.salas().nSalas(); ++canal)
            if (c.mdi.canais()->nomeDoCanal(canal) == nome)
                return canal;
        return 0;
    }

    std::unique_ptr<ServidorLocal> m_servidor;
    QString m_nomeSala;
    int m_canal = 0;
};

} // namespace marapa::teste
