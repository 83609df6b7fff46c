#include "e2e/saladamase2e.h"
#include "mainwindow/capturas.h"

#include <QListWidget>

using namespace marapa;
using teste::ClienteCompleto;

namespace {
/// Square index of a square name on the 8x8 board ("e5").
int casa(const char *nome)
{
    return (nome[0] - 'a') + (nome[1] - '1') * 8;
}
} // namespace

/// How checkers games go on and end between two real clients on the real server: draw
/// offers, a flag fall, an adjournment and its restore, and a capture chain entered jump by
/// jump in front of a watcher who joined the running game, and a crowning.
class TstE2eDamasFins : public QObject, private teste::SalaDamasE2e
{
    Q_OBJECT

private Q_SLOTS:
    void init() { iniciarServidor(); }
    void cleanup() { encerrar(); }
    void empateAceito();
    void propostaDeEmpateCaducaNoLance();
    void perdaNoTempoUmaVez();
    void adiadaERestaurada();
    void capturaTriplaPassoAPasso();
    void coroacao();
    void resultadoRevancheRankingEFicha();

private:
    int peca(ClienteCompleto &c, const char *nome) const
    {
        return sala(c)->tabuleiro()->PecaImg(casa(nome));
    }
};

void TstE2eDamasFins::empateAceito()
{
    PASSO(sentarAmbas());
    PASSO(jogar(*m_ana, "c3d4", {m_ana.get(), m_bia.get()}));
    m_bia->base.dialogos.respostas.enqueue(plataforma::Resposta::Sim);
    m_bia->base.dialogos.aoMostrar = [this](const teste::DialogosFalsos::Pedido &) {
        teste::salvarCaptura(*sala(*m_bia)->window(), "damas-empate-pergunta.png");
    };
    PASSO(empatarPorAcordo("Seu oponente nas damas sugeriu um empate. Deseja aceitar?",
                           "damas-empate-proposto.png"));
    for (ClienteCompleto *c : {m_ana.get(), m_bia.get()})
        QVERIFY2(sala(*c)->partidaPdn().contains("[Result \"1-1\"]") &&
                     sala(*c)->partidaPdn().contains("1. c3-d4"),
                 qPrintable(sala(*c)->partidaPdn()));
}

void TstE2eDamasFins::propostaDeEmpateCaducaNoLance()
{
    PASSO(sentarAmbas());
    auto *empateAna = sala(*m_ana)->findChild<QPushButton *>("cmd_Empate");
    auto *empateBia = sala(*m_bia)->findChild<QPushButton *>("cmd_Empate");
    // Ana offers and plays on; bia declines.
    m_bia->base.dialogos.respostas.enqueue(plataforma::Resposta::Nao);
    empateAna->click();
    QTRY_VERIFY(mostrou(*m_bia, "Seu oponente nas damas sugeriu um empate. Deseja aceitar?"));
    PASSO(jogar(*m_ana, "c3d4", {m_ana.get(), m_bia.get()}));
    QVERIFY(!empateAna->isEnabled());
    PASSO(jogar(*m_bia, "f6e5", {m_ana.get(), m_bia.get()}));
    // Ana's turn again: she may offer again.
    QTRY_VERIFY(empateAna->isEnabled());

    // Bia's own offer after the moves is a new offer, not an acceptance of the lapsed one.
    m_ana->base.dialogos.respostas.enqueue(plataforma::Resposta::Nao);
    empateBia->click();
    QTRY_VERIFY(mostrou(*m_ana, "Seu oponente nas damas sugeriu um empate. Deseja aceitar?"));
    QCOMPARE(sala(*m_ana)->relacao().estado(), Estado::Jogando);
    PASSO(jogar(*m_ana, "d4f6", {m_ana.get(), m_bia.get()}));
    PASSO(jogar(*m_bia, "g7e5", {m_ana.get(), m_bia.get()}));
    for (ClienteCompleto *c : {m_ana.get(), m_bia.get()})
        QCOMPARE(sala(*c)->relacao().estado(), Estado::Jogando);
    QCOMPARE(recebidasDoComando("ana", "dE"), QStringList{"> dE 1"});
    QCOMPARE(recebidasDoComando("bia", "dE"), QStringList{"> dE 1"});
}

void TstE2eDamasFins::perdaNoTempoUmaVez()
{
    PASSO(sentarAmbas(QStringLiteral("1")));
    QVERIFY(recebidas("ana").contains(QString("> dC - 1 1 1 0 0 1 %1").arg(canal())));
    const int antes = sala(*m_ana)->pontosDe("ana").toInt();
    PASSO(perderNoTempo());
    QTRY_VERIFY(sala(*m_ana)->pontosDe("bia").toInt() > antes);
    QVERIFY(sala(*m_bia)->partidaPdn().contains("[Result \"0-2\"]"));
}

void TstE2eDamasFins::adiadaERestaurada()
{
    PASSO(sentarAmbas());
    PASSO(jogar(*m_ana, "c3d4", {m_ana.get(), m_bia.get()}));
    PASSO(jogar(*m_bia, "f6e5", {m_ana.get(), m_bia.get()}));

    PASSO(adiarERestaurar(2));
    // Play goes on from the restored position.
    PASSO(jogar(*m_ana, "d4f6", {m_ana.get(), m_bia.get()}));
    PASSO(jogar(*m_bia, "g7e5", {m_ana.get(), m_bia.get()}));
    for (ClienteCompleto *c : {m_ana.get(), m_bia.get()}) {
        QCOMPARE(sala(*c)->movimentos()->count(), 2);
        QCOMPARE(sala(*c)->movimentos()->item(1)->text(), QString("2. d4xf6   g7xe5"));
    }
}

void TstE2eDamasFins::capturaTriplaPassoAPasso()
{
    PASSO(sentarAmbas());
    const QStringList abertura{"g3f4", "d6c5", "f2g3", "c7d6", "f4e5"};
    for (int i = 0; i < abertura.size(); ++i)
        PASSO(jogar(i % 2 == 0 ? *m_ana : *m_bia, abertura[i], {m_ana.get(), m_bia.get()}));

    // Caio joins the running game as a watcher: the moves so far are replayed to him.
    auto caio = jogador(QStringLiteral("caio"));
    PASSO();
    PASSO(clicarMesa(*caio, 1));
    QTRY_COMPARE(sala(*caio)->relacao().tag(), QString("o1"));
    QTRY_COMPARE(lances(*caio), 5);
    QVERIFY(sala(*caio)->logica()->posicao() == sala(*m_ana)->logica()->posicao());
    QCOMPARE(sala(*caio)->movimentos()->item(2)->text(), QString("3. f4-e5"));
    QVERIFY(!sala(*caio)->tabuleiro()->Ligado());
    const std::initializer_list<ClienteCompleto *> todos{m_ana.get(), m_bia.get(), caio.get()};

    // Bia takes three men jump by jump: f6-d4 (e5), d4-f2 (e3), f2-h4 (g3).
    const char *saltos[][3] = {{"f6", "d4", "e5"}, {"d4", "f2", "e3"}, {"f2", "h4", "g3"}};
    for (int i = 0; i < 3; ++i) {
        const auto &salto = saltos[i];
        teste::arrastarPeca(*sala(*m_bia)->tabuleiro(), salto[0], salto[1]);
        for (ClienteCompleto *c : {m_ana.get(), caio.get()}) {
            QTRY_COMPARE(peca(*c, salto[1]), 3);
            QCOMPARE(peca(*c, salto[0]), 0);
            if (i < 2) {
                // The jumped men stay on the board until the chain ends.
                QCOMPARE(peca(*c, "e5"), 1);
                QCOMPARE(lances(*c), 5);
            }
        }
    }
    for (ClienteCompleto *c : todos) {
        QTRY_COMPARE(lances(*c), 6);
        for (const char *tomada : {"e5", "e3", "g3"})
            QCOMPARE(peca(*c, tomada), 0);
        QCOMPARE(sala(*c)->movimentos()->item(2)->text(), QString("3. f4-e5   f6xh4"));
        QVERIFY(sala(*c)->logica()->posicao() == sala(*m_ana)->logica()->posicao());
    }
    QCOMPARE(recebidas("bia").filter(QRegularExpression("^> d! ")).size(), 2 + 3);
    // The game goes on from the position after the chain.
    PASSO(jogar(*m_ana, "g1f2", todos));
}

void TstE2eDamasFins::coroacao()
{
    PASSO(sentarAmbas());
    const QStringList partida{"g3f4", "d6c5", "c3d4", "e7d6", "f2g3",
                              "h6g5", "f4h6", "f8e7", "h6f8"};
    for (int i = 0; i < partida.size(); ++i)
        PASSO(jogar(i % 2 == 0 ? *m_ana : *m_bia, partida[i], {m_ana.get(), m_bia.get()}));
    // The man that reached the far row is a king on both boards; the crowning sound played.
    for (ClienteCompleto *c : {m_ana.get(), m_bia.get()}) {
        QCOMPARE(peca(*c, "f8"), 2);
        QCOMPARE(sala(*c)->movimentos()->item(4)->text(), QString("5. h6xf8"));
        QVERIFY(!c->base.som.tocados.filter("xcheque.wav").isEmpty());
    }
    QVERIFY(sala(*m_ana)->logica()->posicao() == sala(*m_bia)->logica()->posicao());
    PASSO(jogar(*m_bia, "d6e5", {m_ana.get(), m_bia.get()}));
}

void TstE2eDamasFins::resultadoRevancheRankingEFicha()
{
    fimRevancheRankingEFicha("c3d4", "Damas 64 Ranking Geral", "damas");
}

QTEST_MAIN(TstE2eDamasFins)
#include "tst_e2e_damas_fins.moc"
