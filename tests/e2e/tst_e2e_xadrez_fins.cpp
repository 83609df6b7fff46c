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
};

void TstE2eXadrezFins::empateAceito()
{
    PASSO(sentarAmbas());
    PASSO(jogar(*m_ana, "e2e4", {m_ana.get(), m_bia.get()}));
    m_bia->base.dialogos.respostas.enqueue(plataforma::Resposta::Sim);
    auto *empate = sala(*m_ana)->findChild<QPushButton *>("cmd_Empate");
    empate->click();
    QVERIFY(!empate->isEnabled());
    teste::salvarCaptura(*sala(*m_ana)->window(), "xadrez-empate-proposto.png");

    QTRY_VERIFY(mostrou(*m_bia, "Seu oponente no xadrez sugeriu um empate. Deseja aceitar?"));
    QTRY_VERIFY(recebidas("bia").contains("> xE 1"));
    PASSO(mesaDesfeita(*m_ana, *m_bia, 1));
    QTRY_VERIFY(naConversa(*m_ana, "Empate por acordo entre ana e bia."));
    // Two new players drawing keep their points.
    QTRY_COMPARE(sala(*m_ana)->pontosDe("ana"), sala(*m_ana)->pontosDe("bia"));
    for (ClienteCompleto *c : {m_ana.get(), m_bia.get()})
        QVERIFY2(sala(*c)->partidaPgn().contains("1. e4 1/2-1/2"),
                 qPrintable(sala(*c)->partidaPgn()));
}

void TstE2eXadrezFins::desistenciaMudaPontuacoes()
{
    PASSO(sentarAmbas());
    const int antes = sala(*m_ana)->pontosDe("ana").toInt();
    PASSO(jogar(*m_ana, "e2e4", {m_ana.get(), m_bia.get()}));
    PASSO(jogar(*m_bia, "f7f6", {m_ana.get(), m_bia.get()}));
    sala(*m_bia)->findChild<QPushButton *>("cmd_Desistir")->click();
    QVERIFY(!sala(*m_bia)->tabuleiro()->Ligado());

    QTRY_VERIFY(mostrou(*m_ana, "Seu oponente no xadrez desistiu da partida!"));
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
    QVERIFY(recebidas("ana").contains("> xC - 1 1 1 0 0 0 1"));
    const int antes = sala(*m_ana)->pontosDe("ana").toInt();
    // Ana's minute passes at once; her clock keeps running while the box is open.
    int caixas = 0;
    m_ana->base.dialogos.aoMostrar = [&](const teste::DialogosFalsos::Pedido &p) {
        if (p.texto == QLatin1String("Seu tempo acabou!")) {
            ++caixas;
            QTest::qWait(400);
        }
    };
    m_ana->base.relogio.avanco = 61 * 1000;

    QTRY_COMPARE(caixas, 1);
    QTRY_VERIFY(mostrou(*m_bia, "Seu oponente do xadrez perdeu no tempo!"));
    PASSO(mesaDesfeita(*m_ana, *m_bia, 1));
    QTest::qWait(500);
    QCOMPARE(caixas, 1);
    QCOMPARE(recebidas("ana").filter("xT-"), QStringList{"> xT- 1"});
    QVERIFY(naConversa(*m_ana, "ana perdeu no tempo. Vitória de bia."));
    QTRY_VERIFY(sala(*m_ana)->pontosDe("bia").toInt() > antes);
}

void TstE2eXadrezFins::adiadaERestaurada()
{
    PASSO(sentarAmbas());
    PASSO(jogar(*m_ana, "e2e4", {m_ana.get(), m_bia.get()}));
    PASSO(jogar(*m_bia, "e7e5", {m_ana.get(), m_bia.get()}));

    // Bia's program dies: the rated game is adjourned.
    m_bia.reset();
    QTRY_VERIFY(mostrou(*m_ana, "Sua partida de xadrez foi adiada, devido à falha de leitura da "
                                "conexão de seu oponente"));
    QTRY_VERIFY(sala(*m_ana)->linhas().contains("Tabuleiro 1: Partida adiada"));
    QTRY_COMPARE(sala(*m_ana)->relacao().estado(), Estado::Livre);
    QVERIFY(!sala(*m_ana)->tabuleiro()->Ligado());

    // She comes back; both get the game again, moves replayed, and confirm.
    m_bia = jogador(QStringLiteral("bia"), false);
    PASSO();
    const QString contra[2] = {QStringLiteral("contra bia será reiniciada agora!"),
                               QStringLiteral("contra ana será reiniciada agora!")};
    int i = 0;
    for (ClienteCompleto *c : {m_ana.get(), m_bia.get()}) {
        QTRY_COMPARE(sala(*c)->relacao().estado(), Estado::Restaurando);
        QTRY_COMPARE(lances(*c), 2);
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
    PASSO(jogar(*m_ana, "g1f3", {m_ana.get(), m_bia.get()}));
    PASSO(jogar(*m_bia, "b8c6", {m_ana.get(), m_bia.get()}));
    QCOMPARE(sala(*m_bia)->movimentos()->item(1)->text(), QString("2. Cf3       Cc6"));
}

void TstE2eXadrezFins::desafioRecusadoSemTravar()
{
    PASSO(entrarAmbas());
    QCheckBox *desafios = sala(*m_bia)->chk_Desafios();
    desafios->click();
    QVERIFY(!desafios->isChecked());

    PASSO(propor(*m_ana, QStringLiteral("15"), QStringLiteral("bia")));
    QTRY_VERIFY(recebidas("ana").contains("> xC bia 1 15 15 0 0 0 1"));
    QTRY_VERIFY(recebidas("bia").contains("> xX 1"));
    QTRY_VERIFY(sala(*m_bia)->linhas().contains(
        "Desafio negado. Para aceitar desafios, clique em \"Aceitar Desafios\"."));
    QTRY_VERIFY(mostrou(*m_ana, "Seu oponente rejeitou a partida!"));
    for (ClienteCompleto *c : {m_ana.get(), m_bia.get()}) {
        QTRY_VERIFY(!sala(*c)->mesa(1));
        QCOMPARE(sala(*c)->relacao().estado(), Estado::Livre);
    }
    QVERIFY(desafios->isEnabled());
    QVERIFY(!desafios->isChecked());
    QVERIFY(!sala(*m_bia)->iniciar() || !sala(*m_bia)->iniciar()->isVisible());

    // Later games start: the box is not locked and only that challenge was refused.
    PASSO(comecarPartida(*m_ana, *m_bia, 2));
}

QTEST_MAIN(TstE2eXadrezFins)
#include "tst_e2e_xadrez_fins.moc"
