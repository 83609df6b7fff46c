/*
 * Covers the ways a chess game ends, each test function on its own server, since Qt runs init
 * before and cleanup after every function. Each case seats or admits ana and bia through
 * SalaXadrezE2e helpers and plays a few moves with jogar. It then agrees a draw, resigns, lets a
 * clock run out, adjourns and restores, or has a challenge refused. The last function hands a
 * result, rematch, ranking and profile scenario to fimRevancheRankingEFicha.
 */
#include "e2e/salaxadreze2e.h"
#include "mainwindow/capturas.h"

#include <QCheckBox>
#include <QListWidget>

using namespace marapa;
using teste::ClienteCompleto;

/// How games end between two real clients on the real server: a draw agreed, a resignation,
/// a flag fall, an adjournment and its restore, and a challenge refused.
class TstE2eXadrezFins : public QObject, private teste::SalaXadrezE2e
{
    Q_OBJECT

private Q_SLOTS:
    void init() { iniciarServidor(); }
    void cleanup() { encerrar(); }
    void empateAceito();
    void desistenciaMudaPontuacoes();
    void perdaNoTempoUmaVez();
    void adiadaERestaurada();
    void desafioRecusadoSemTravar();
    void resultadoRevancheRankingEFicha();
};

void TstE2eXadrezFins::empateAceito()
{
    PASSO(sentarAmbas());
    // jogar takes the player to move, the move, and the clients that must all see it before the
    // step passes.
    PASSO(jogar(*m_ana, "e2e4", {m_ana.get(), m_bia.get()}));
    PASSO(empatarPorAcordo("Seu oponente no xadrez sugeriu um empate. Deseja aceitar?",
                           "xadrez-empate-proposto.png"));
    // One move followed by an agreed draw leaves the PGN ending in "1. e4 1/2-1/2".
    for (ClienteCompleto *c : {m_ana.get(), m_bia.get()})
        QVERIFY2(sala(*c)->partidaPgn().contains("1. e4 1/2-1/2"),
                 qPrintable(sala(*c)->partidaPgn()));
}

void TstE2eXadrezFins::desistenciaMudaPontuacoes()
{
    PASSO(sentarAmbas());
    // Ana's points before the game are the baseline both players' changes are measured against.
    const int antes = sala(*m_ana)->pontosDe("ana").toInt();
    PASSO(jogar(*m_ana, "e2e4", {m_ana.get(), m_bia.get()}));
    PASSO(jogar(*m_bia, "f7f6", {m_ana.get(), m_bia.get()}));
    PASSO(desistir(*m_bia));
    PASSO(mostrouResultado(*m_ana, "Você venceu!", "bia desistiu. Vitória de ana."));
    PASSO(mesaDesfeita(*m_ana, *m_bia, 1));
    teste::salvarCaptura(*sala(*m_bia)->window(), "xadrez-desistencia.png");
    QVERIFY(naConversa(*m_bia, "bia desistiu. Vitória de ana."));
    for (ClienteCompleto *c : {m_ana.get(), m_bia.get()}) {
        QTRY_VERIFY(sala(*c)->pontosDe("ana").toInt() > antes);
        QTRY_VERIFY(sala(*c)->pontosDe("bia").toInt() < antes);
    }
    QVERIFY(sala(*m_ana)->partidaPgn().contains("1-0"));
    QVERIFY(sala(*m_bia)->partidaPgn().contains("1-0"));
}

void TstE2eXadrezFins::perdaNoTempoUmaVez()
{
    PASSO(sentarAmbas(QStringLiteral("1")));
    // Passing "1" to sentarAmbas makes the recorded proposal carry 1 in the two places where the
    // default game carries 15.
    QVERIFY(recebidas("ana").contains("> xC - 1 1 1 0 0 0 1"));
    const int antes = sala(*m_ana)->pontosDe("ana").toInt();
    PASSO(perderNoTempo());
    // Bia's points rising above the shared baseline show that the flag fall decided the game in
    // her favour.
    QTRY_VERIFY(sala(*m_ana)->pontosDe("bia").toInt() > antes);
}

void TstE2eXadrezFins::adiadaERestaurada()
{
    PASSO(sentarAmbas());
    PASSO(jogar(*m_ana, "e2e4", {m_ana.get(), m_bia.get()}));
    PASSO(jogar(*m_bia, "e7e5", {m_ana.get(), m_bia.get()}));

    // After the restore the game goes on from move 2, so the next pair of moves lands on the
    // list's second line.
    PASSO(adiarERestaurar(2));
    PASSO(jogar(*m_ana, "g1f3", {m_ana.get(), m_bia.get()}));
    PASSO(jogar(*m_bia, "b8c6", {m_ana.get(), m_bia.get()}));
    QCOMPARE(sala(*m_bia)->movimentos()->item(1)->text(), QString("2. Cf3       Cc6"));
}

void TstE2eXadrezFins::desafioRecusadoSemTravar()
{
    PASSO(entrarAmbas());
    QCheckBox *desafios = sala(*m_bia)->chk_Desafios();
    // Unticking the box makes bia refuse direct challenges, which the named challenge below runs
    // into.
    desafios->click();
    QVERIFY(!desafios->isChecked());

    PASSO(propor(*m_ana, QStringLiteral("15"), QStringLiteral("bia")));
    QTRY_VERIFY(recebidas("ana").contains("> xC bia 1 15 15 0 0 0 1"));
    QTRY_VERIFY(recebidas("bia").contains("> xX 1"));
    QTRY_VERIFY(sala(*m_bia)->linhas().contains(
        "Desafio negado. Para aceitar desafios, clique em \"Aceitar Desafios\"."));
    QTRY_VERIFY(mostrou(*m_ana, "Seu oponente rejeitou a partida!"));
    for (ClienteCompleto *c : {m_ana.get(), m_bia.get()}) {
        // The refused table disappears on both sides, and both players are left free.
        QTRY_VERIFY(!sala(*c)->mesa(1));
        QCOMPARE(sala(*c)->relacao().estado(), Estado::Livre);
    }
    // The box stays enabled and unticked, and no start dialog is left open for bia.
    QVERIFY(desafios->isEnabled());
    QVERIFY(!desafios->isChecked());
    QVERIFY(!sala(*m_bia)->iniciar() || !sala(*m_bia)->iniciar()->isVisible());

    // Later games start: the box is not locked and only that challenge was refused.
    PASSO(comecarPartida(*m_ana, *m_bia, 2));
}

void TstE2eXadrezFins::resultadoRevancheRankingEFicha()
{
    fimRevancheRankingEFicha("e2e4", "Xadrez Ranking Geral", "xadrez");
}

QTEST_MAIN(TstE2eXadrezFins)
#include "tst_e2e_xadrez_fins.moc"
