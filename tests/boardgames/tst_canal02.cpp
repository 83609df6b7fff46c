/*
 * Tests the chess room by feeding it server lines through the connected test client, then checking
 * what it shows, what it sends back and which boxes it raises. init builds a shown room at channel
 * 3 with ana and bia listed and gives the local player 1500 points on that channel.
 * comecarComoBrancas plays the usual start sequence for table 1 and also checks that the room
 * answers the join with xCU 1 and the ready click with xP 1. Sent lines are read from the client's
 * peer through enviou and enviadas, dialog answers are queued ahead on the test platform, and the
 * clock can be frozen and moved by hand. Data-driven tests cover layout heights, result panels and
 * the resignation question.
 */
#include "apoio/maonotabuleiro.h"
#include "boardgames/canal02.h"
#include "boardgames/clienteconectado.h"
#include "boardgames/comandosxadrez.h"
#include "boardgames/painelresultado.h"
#include "boardgames/regras/logicaxadrez.h"
#include "boardgames/regras/pgn.h"
#include "boardgames/tabuleiro.h"
#include "boardgames/xiniciar.h"
#include "core/protocolo/verificacao.h"
#include "mainwindow/capturas.h"
#include "mainwindow/selecaojogadores.h"
#include "platform/temporizador.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTreeWidget>

using namespace marapa;
using boardgames::Canal02;
using Estado = boardgames::RelacaoMesa::Estado;

/// The chess room and its commands, driven line by line as the server would.
class TstCanal02 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void novaMesaEClique();
    void inicioAteOPrimeiroLance();
    void pontuacoesDaMesaErrada();
    void cancelarLiberaNaHora();
    void desafioRecusadoNaoTravaACaixa();
    void fimDaObservacaoLibera();
    void tempoEsgotadoEnviaUmaVez();
    void restauroNaoPrendeODespachante();
    void observadoresPorNome();
    void limitesDoLayout_data();
    void limitesDoLayout();
    void relogioMostraTempoRestante();
    void alvosDaPecaLevantada();
    void mateSalvoEmPgn();
    void painelDoResultado_data();
    void painelDoResultado();
    void revancheTrocaAsCores();
    void desistirPergunta_data();
    void desistirPergunta();
    void barraDeSelecaoDosJogadores();
    void teclasDaEntrada();

private:
    // Recreated for each test; everything the room sends or asks passes through it.
    std::unique_ptr<teste::ClienteConectado> m_c;
    QPointer<Canal02> m_sala;

    void tratar(const QString &linha) { m_c->tratar(linha); }
    /// A game at table 1 between ana (light) and bia, started and running.
    void comecarComoBrancas(int minutos = 15);
    void arrastar(const QString &de, const QString &para)
    {
        teste::arrastarPeca(*m_sala->tabuleiro(), de, para);
    }
    QPoint centro(const QString &casa) const
    {
        return teste::centroDaCasa(*m_sala->tabuleiro(), casa);
    }
};

void TstCanal02::init()
{
    m_c = std::make_unique<teste::ClienteConectado>();
    m_sala = new Canal02(m_c->cliente);
    m_sala->setCanal(3);
    m_sala->resize(820, 620);
    m_sala->show();
    boardgames::registrarComandosXadrez(m_c->cliente, [this] { return m_sala.data(); });
    m_sala->MaisJogador("ana", 1500, 30);
    m_sala->MaisJogador("bia", 1500, 30);
    // Channel 3 matches the room's channel set above; the start dialog and the resignation
    // question quote scores against this 1500.
    m_c->cliente.jogador.definirPontos(3, 1500);
}

void TstCanal02::cleanup()
{
    // The room was built on the client, so it is deleted first; the QPointer then reads null in
    // the command lookup.
    delete m_sala;
    m_c.reset();
}

void TstCanal02::comecarComoBrancas(int minutos)
{
    const QString m = QString::number(minutos);
    tratar("xJ 1 0 ana bia " + m + " " + m + " 0 0 0 0");
    // The room confirms the join by sending xCU for the same table.
    QVERIFY(m_c->enviou("xCU 1"));
    tratar("xNR 1 1516 1500 1484");
    m_sala->iniciar()->cmd_Pronto()->click();
    QVERIFY(m_c->enviou("xP 1"));
    tratar("xP");
    QCOMPARE(m_sala->relacao().estado(), Estado::Jogando);
}

void TstCanal02::novaMesaEClique()
{
    // Bia proposes table 1 with the light seat free, shown as "?" in the announcement line.
    tratar("xC 1 bia - 0 10 15 5 0 0 1");
    boardgames::Mesa *mesa = m_sala->mesa(1);
    QVERIFY(mesa);
    // The proposer plays dark; the free light seat invites.
    QCOMPARE(mesa->brancas(), QString());
    QCOMPARE(mesa->pretas(), QString("bia"));
    QCOMPARE(m_sala->linhas().last(),
             QString("Tabuleiro 1: ? (T:10 A:5) X bia (T:15 A:0) M:0 R: +"));
    // The whole announcement is blue, its origin "Tabuleiro 1" too.
    QCOMPARE(m_sala->corDaMensagem(m_sala->nMensagens()), QColor(0, 0, 255));
    QCOMPARE(m_sala->corDaOrigem(m_sala->nMensagens()), QColor(0, 0, 255));
    // A second announcement reuses the card.
    tratar("xC 1 bia - 0 10 15 5 0 0 1");
    QCOMPARE(m_sala->listaMesas(), QList<int>{1});
    tratar("xC 2 ana bia 1 5 5 2 2 40 0");
    QCOMPARE(m_sala->listaMesas(), (QList<int>{1, 2}));
    teste::salvarCaptura(*m_sala, "xadrez-mesas.png");

    // Emitting the card's Entrar signal stands for a click on it and sends the join for table 1.
    Q_EMIT mesa->Entrar();
    QVERIFY(m_c->enviou("xJ 1"));
    // Removing the table drops its card and posts a blue notice.
    tratar("x- 1");
    QVERIFY(!m_sala->mesa(1));
    QCOMPARE(m_sala->linhas().last(), QString("Tabuleiro 1: Mesa desfeita!"));
    QCOMPARE(m_sala->corDaOrigem(m_sala->nMensagens()), QColor(0, 0, 255));
    // Colour 0 leaves the line as drawn: the nickname navy, the text in the text colour.
    m_sala->CH_Msg("ana", "oi", QColor(0, 0, 0));
    QCOMPARE(m_sala->corDaOrigem(m_sala->nMensagens()), QColor(0, 0, 128));
    QCOMPARE(m_sala->corDaMensagem(m_sala->nMensagens()), m_sala->palette().color(QPalette::Text));
}

void TstCanal02::inicioAteOPrimeiroLance()
{
    // Ana is named second in this join, so she plays dark and the board is turned.
    tratar("xJ 1 1 bia ana 15 15 0 0 0 0");
    QVERIFY(m_c->enviou("xCU 1"));
    boardgames::XIniciar *dialogo = m_sala->iniciar();
    QVERIFY(dialogo);
    QVERIFY(!dialogo->cmd_Pronto()->isEnabled());
    // Winning would still cost points: the player is asked and goes on.
    m_c->t.dialogos.respostas.enqueue(plataforma::Resposta::Sim);
    tratar("xNR 1 1490 1480 1470");
    QVERIFY(dialogo->isVisible());
    QVERIFY(dialogo->cmd_Pronto()->isEnabled());
    QCOMPARE(dialogo->texto(), QString("Ganhando você ficará com 1490 (-10)\r\nEmpatando, 1480 "
                                       "(-20)\r\nPerdendo, 1470 (-30)"));
    QCOMPARE(m_c->t.dialogos.textos().size(), 1);
    QVERIFY(m_c->t.dialogos.textos().first().startsWith("Observe que a pontuação"));

    dialogo->cmd_Pronto()->click();
    QVERIFY(m_c->enviou("xP 1"));
    // Not playable before the server says both are ready.
    QVERIFY(!m_sala->tabuleiro()->Ligado());
    // Both ready: the dialog closes and the board is turned for dark.
    tratar("xP");
    QVERIFY(!dialogo->isVisible());
    QVERIFY(m_sala->tabuleiro()->Invertido());
    QVERIFY(!m_sala->tabuleiro()->Ligado()); // light moves first
    // Light's move arrives from the server for table 1, so it is ana's turn and the board comes
    // on.
    tratar("x! 1 15 35 0 9000 9000");
    QVERIFY(m_sala->tabuleiro()->Ligado());
    QCOMPARE(m_sala->movimentos()->item(0)->text(), QString("1. e4"));
    // A move for another table changes nothing.
    tratar("x! 2 65 45 0 9000 9000");
    QCOMPARE(m_sala->movimentos()->count(), 1);
    QCOMPARE(m_sala->logica()->historico().size(), 1);

    // After xD+ the board is off and the state Encerrado; x- 1 then frees the room.
    tratar("xD+");
    QVERIFY(!m_sala->tabuleiro()->Ligado());
    QCOMPARE(m_sala->relacao().estado(), Estado::Encerrado);
    tratar("x- 1");
    QCOMPARE(m_sala->relacao().estado(), Estado::Livre);
}

void TstCanal02::pontuacoesDaMesaErrada()
{
    tratar("xJ 1 0 ana bia 15 15 0 0 0 0");
    // Ratings for table 7 are ignored while the game is at table 1, so both buttons stay off.
    tratar("xNR 7 1516 1500 1484");
    QVERIFY(!m_sala->iniciar()->cmd_Pronto()->isEnabled());
    QVERIFY(!m_sala->iniciar()->cmd_Cancelar()->isEnabled());
    // Dashes instead of scores mark a friendly game: Pronto comes on and both texts say so.
    tratar("xNR 1 - - -");
    QVERIFY(m_sala->iniciar()->cmd_Pronto()->isEnabled());
    QCOMPARE(m_sala->iniciar()->texto(), QString("Partida amistosa"));
    QCOMPARE(m_sala->findChild<QLabel *>("l_vencendo")->text(), QString("<amistoso>"));
}

void TstCanal02::cancelarLiberaNaHora()
{
    tratar("xJ 1 0 ana bia 15 15 0 0 0 0");
    tratar("xNR 1 1516 1500 1484");
    // Cancelling sends xX for the table and frees the room without waiting for the server.
    m_sala->iniciar()->cmd_Cancelar()->click();
    QVERIFY(m_c->enviou("xX 1"));
    QCOMPARE(m_sala->relacao().estado(), Estado::Livre);
    // Another game may start before the server removes the table.
    tratar("xJ 2 0 ana caio 15 15 0 0 0 0");
    QVERIFY(m_c->enviou("xCU 2"));
    // No cancel goes out for the new table: the earlier cancel does not carry over.
    QCOMPARE(m_c->enviadas("xX 2"), QStringList());
}

void TstCanal02::desafioRecusadoNaoTravaACaixa()
{
    QCheckBox *desafios = m_sala->chk_Desafios();
    // With challenges refused, a join to a challenge table is answered by cancelling it and a red
    // notice.
    desafios->setChecked(false);
    tratar("xC 3 bia ana 0 15 15 0 0 0 1");
    QVERIFY(desafios->isEnabled());
    tratar("xJ 3 0 ana bia 15 15 0 0 0 0");
    QVERIFY(m_c->enviou("xX 3"));
    QCOMPARE(m_sala->linhas().last(), QString("Desafio negado. Para aceitar desafios, clique em "
                                              "\"Aceitar Desafios\"."));
    QCOMPARE(m_sala->corDaMensagem(m_sala->nMensagens()), QColor(255, 0, 0));
    QCOMPARE(m_sala->relacao().estado(), Estado::Livre);
    // Later games start as usual.
    tratar("xJ 4 0 ana caio 15 15 0 0 0 0");
    // A later join is accepted as normal with xCU, and the box stays usable.
    QVERIFY(m_c->enviou("xCU 4"));
    QVERIFY(desafios->isEnabled());
}

void TstCanal02::fimDaObservacaoLibera()
{
    // Watching table 5 gives the relation tag o5 and a title naming both players.
    tratar("xO 5 bia caio");
    QCOMPARE(m_sala->relacao().tag(), QString("o5"));
    QVERIFY(m_sala->windowTitle().contains("Observando tabuleiro 5, partida entre bia e caio"));
    // Watched moves arrive as xO! lines; the board stays off, and a line for table 4 is ignored.
    tratar("xO! 5 15 35 0 9000");
    QVERIFY(!m_sala->tabuleiro()->Ligado());
    QCOMPARE(m_sala->movimentos()->item(0)->text(), QString("1. e4"));
    tratar("xO! 4 65 45 0 9000");
    QCOMPARE(m_sala->logica()->historico().size(), 1);
    // The room's timer, found by object name, runs during observation and stops when it ends.
    auto *tmr = m_sala->findChild<plataforma::Temporizador *>("tmr");
    QVERIFY(tmr->isEnabled());

    tratar("xOF 5");
    QCOMPARE(m_sala->relacao().estado(), Estado::Livre);
    QVERIFY(!tmr->isEnabled());
    QVERIFY(!m_sala->tabuleiro()->Ligado());
    QCOMPARE(m_sala->windowTitle(), QString("Xadrez"));
    // A game right after sends xCU and no cancel, so nothing of the observation lingers.
    tratar("xJ 6 0 ana bia 15 15 0 0 0 0");
    QVERIFY(m_c->enviou("xCU 6"));
    QCOMPARE(m_c->enviadas("xX"), QStringList());
}

void TstCanal02::tempoEsgotadoEnviaUmaVez()
{
    // esgotarMinuto runs the frozen one-minute clock out; the test expects it to return 1.
    m_c->congelarRelogio();
    comecarComoBrancas(1);
    QVERIFY(m_sala->tabuleiro()->Ligado());
    // The box stays open a while: the clock must not tick on under it.
    QCOMPARE(m_c->esgotarMinuto(), 1);
    // Exactly one box and exactly one xT- 1 line: the timeout is told and sent once.
    QCOMPARE(m_c->t.dialogos.textos(), QStringList{"Seu tempo acabou!"});
    QCOMPARE(m_c->t.dialogos.pedidos.first().titulo, QString("Xadrez - Marapa"));
    QCOMPARE(m_c->par.linhas.filter("xT-"), QStringList{"xT- 1"});
    QVERIFY(!m_sala->tabuleiro()->Ligado());
}

void TstCanal02::restauroNaoPrendeODespachante()
{
    // Through the connection, as the server sends it.
    m_c->par.enviar("xRe 2 - bia\nxReI\nxReT 2 15 15\nxReNR 2 1516 1500 1484\n"
                    "xRe! 2 15 35 0 8800\nxRe! 2 65 45 0 8700\nxReX\n");
    // The lines come in through the connection, not directly, so the test waits until both
    // replayed moves are in the history.
    QTRY_COMPARE(m_sala->logica()->historico().size(), 2);
    QCOMPARE(m_c->cliente.conexao.fase(), QString("0"));
    QCOMPARE(m_sala->relacao().estado(), Estado::Restaurando);
    // The start dialog comes back with no cancel button and the opponent named, and the winning
    // score from xReNR is shown.
    QVERIFY(m_sala->iniciar()->isVisible());
    QVERIFY(m_sala->iniciar()->cmd_Cancelar()->isHidden());
    QVERIFY(m_sala->iniciar()->texto().contains("contra bia será reiniciada agora!"));
    QCOMPARE(m_sala->findChild<QLabel *>("l_vencendo")->text(), QString("1516"));
    QVERIFY(!m_sala->tabuleiro()->Ligado());
    // Ready alone resumes the game: no server xP is fed in before the board comes on.
    m_sala->iniciar()->cmd_Pronto()->click();
    QCOMPARE(m_sala->relacao().estado(), Estado::Jogando);
    QVERIFY(!m_sala->iniciar()->isVisible());
    QVERIFY(m_sala->tabuleiro()->Ligado());
    // Play goes on, and later lines are still handled.
    m_c->par.enviar("x+o 2 caio\n");
    // Waits for the observer line to be handled, showing that lines after the restore block still
    // reach the room.
    QTRY_COMPARE(m_sala->l_observadores()->text(), QString("caio"));
}

void TstCanal02::observadoresPorNome()
{
    comecarComoBrancas();
    // Three watchers join table 1; a watcher for table 9 is ignored.
    for (const char *nome : {"ana", "bia", "caio"})
        tratar(QString("x+o 1 ") + nome);
    tratar("x+o 9 zé");
    QLabel *l = m_sala->l_observadores();
    QCOMPARE(l->text(), QString("ana, bia, caio"));
    // Removing a name that is not watching changes nothing.
    tratar("x-o 1 zé");
    QCOMPARE(l->text(), QString("ana, bia, caio"));
    tratar("x-o 1 bia");
    QCOMPARE(l->text(), QString("ana, caio"));
    tratar("x-o 1 caio");
    QCOMPARE(l->text(), QString("ana"));
    // The last removal leaves the label's empty-list text.
    tratar("x-o 1 ana");
    QCOMPARE(l->text(), QString("Não há ninguém mais observando a esta partida"));
}

void TstCanal02::limitesDoLayout_data()
{
    QTest::addColumn<int>("altura");
    QTest::addColumn<bool>("conversa");
    QTest::addColumn<int>("lado");
    // -1 means no fixed size: at 480 high the chat hides and the board height only has to fall
    // between 300 and 480, while at 600 the chat shows and the board is exactly 385 square.
    QTest::newRow("baixa") << 480 << false << -1;
    QTest::newRow("alta") << 600 << true << 385;
}

void TstCanal02::limitesDoLayout()
{
    QFETCH(int, altura);
    QFETCH(bool, conversa);
    QFETCH(int, lado);
    m_sala->resize(820, altura);
    // Switching to the board view hides the table list; events are processed so the layout settles
    // before geometry is read.
    m_sala->botao("Tabuleiro")->trigger();
    QCoreApplication::processEvents();
    QCOMPARE(m_sala->batepapo()->isVisible(), conversa);
    QVERIFY(!m_sala->mesas()->isVisible());
    const QRect t = m_sala->tabuleiro()->geometry();
    if (lado > 0)
        QCOMPARE(t.size(), QSize(lado, lado));
    else
        QVERIFY(t.height() < 480 && t.height() > 300);
    // Back on the tables view, both the list and the chat show at either height.
    m_sala->botao("Mesas")->trigger();
    QVERIFY(m_sala->mesas()->isVisible());
    QVERIFY(m_sala->batepapo()->isVisible());
}

void TstCanal02::relogioMostraTempoRestante()
{
    // Pins the test clock to the present reading, so only the 55-second step below passes.
    m_c->t.relogio.ms = m_c->t.relogio.milissegundos();
    comecarComoBrancas();
    m_c->t.relogio.ms += 55 * 1000;
    // 15:00 less 55 seconds is 14:05 on ana's clock; the wait lets the room's timer refresh the
    // label.
    QTRY_COMPARE(m_sala->l_Tempo(0)->text(), QString("ana  -  14: 05"));
    QCOMPARE(m_sala->FTempo(1), 550);
}

void TstCanal02::alvosDaPecaLevantada()
{
    comecarComoBrancas();
    boardgames::Tabuleiro *t = m_sala->tabuleiro();
    // Pressing on e2 marks the pawn's two targets.
    QTest::mousePress(t, Qt::LeftButton, {}, centro("e2"));
    QCOMPARE(t->alvosMarcados(), (QVector<int>{20, 28}));
    teste::salvarCaptura(*m_sala, "xadrez-alvos.png");
    QTest::mouseRelease(t, Qt::LeftButton, {}, centro("e2"));
    QTest::mouseClick(t, Qt::LeftButton, {}, centro("e2"));
    // After the release and a full click on e2, no targets remain marked.
    QVERIFY(t->alvosMarcados().isEmpty());
}

void TstCanal02::mateSalvoEmPgn()
{
    comecarComoBrancas();
    // Ana's moves go by drag and bia's replies come as server lines.
    arrastar("e2", "e4");
    tratar("x! 1 65 45 0 9000 9000");
    arrastar("f1", "c4");
    tratar("x! 1 72 53 0 9000 9000");
    arrastar("d1", "h5");
    tratar("x! 1 77 56 0 9000 9000");
    tratar("x+o 1 caio");
    teste::salvarCaptura(*m_sala, "xadrez-partida.png");
    arrastar("h5", "f7");
    tratar("xcmd m");
    // The mate shows over the board at once, not in a box; the server's result completes it.
    QVERIFY(!m_c->t.dialogos.textos().contains("Xeque mate!"));
    QVERIFY(m_sala->pic_resultado()->isVisible());
    QCOMPARE(m_sala->pic_resultado()->lbl_Titulo()->text(), QString("Xeque mate!"));
    QVERIFY(!m_sala->tabuleiro()->Ligado());
    // The room's move list uses its own notation, D and ++, while the PGN below uses Q and #.
    QCOMPARE(m_sala->movimentos()->item(3)->text(), QString("4. Dxf7++"));

    // Every move went out with a token that checks.
    QTRY_COMPARE_WITH_TIMEOUT(m_c->par.linhas.filter("x! 1 ").size(), 4, 20000);
    // After the split, field 2 is the token, field 3 goes into the check, and from field 4 on come
    // the values compared below.
    const QStringList ultimo = m_c->par.linhas.filter("x! 1 ").last().split(' ');
    QCOMPARE(ultimo.mid(4), (QStringList{"48", "66", "0", "2"}));
    // The token must match the value rebuilt from the table, field 3 and the move values.
    QVERIFY(protocolo::ConferirVerificacao(
        ultimo[2], protocolo::ValorVerificacao(1, ultimo[3].toInt(), 48, 66, 2, 0)));

    // Removing the table completes the record; the PGN is imported back and compared with the
    // history and final position.
    tratar("x- 1");
    const auto partida = regras::pgn::importar(m_sala->partidaPgn());
    QVERIFY(partida.has_value());
    QCOMPARE(partida->tags.value("White"), QString("ana"));
    QCOMPARE(partida->tags.value("Result"), QString("1-0"));
    // 15 minutes with no increment gives 900 seconds plus 0.
    QCOMPARE(partida->tags.value("TimeControl"), QString("900+0"));
    QCOMPARE(partida->lances, m_sala->logica()->historico());
    QVERIFY(partida->final == m_sala->logica()->posicao());
    QVERIFY(m_sala->partidaPgn().contains("4. Qxf7# 1-0"));
}

void TstCanal02::painelDoResultado_data()
{
    QTest::addColumn<bool>("observando");
    QTest::addColumn<QString>("linha");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QString>("pontos");
    // Ana is light, so "b" in the line gives her the win with 1516 (+16), and the points text
    // lists ana then bia.
    QTest::newRow("won") << false << "xFim 1 b 1516 +16 1484 -16 :bia desistiu. Vitória de ana."
                         << "Você venceu!"
                         << "ana: 1516 pontos (+16)\nbia: 1484 pontos (-16)";
    QTest::newRow("lost") << false << "xFim 1 p 1484 -16 1516 +16 :ana perdeu no tempo."
                          << "Você perdeu."
                          << "ana: 1484 pontos (-16)\nbia: 1516 pontos (+16)";
    QTest::newRow("drawn") << false << "xFim 1 e 1500 0 1500 0 :Empate por acordo entre ana e bia."
                           << "Empate!"
                           << "ana: 1500 pontos (0)\nbia: 1500 pontos (0)";
    QTest::newRow("friendly") << false << "xFim 1 b - - - - :bia desistiu. Vitória de ana."
                              << "Você venceu!"
                              << "Partida amistosa: nenhum ponto em jogo.";
    // When watching, the players come from "xO 1 caio bia", so caio is listed first and the title
    // names the winner rather than "Você".
    QTest::newRow("watched") << true << "xFim 1 p 1484 -16 1516 +16 :ana perdeu no tempo."
                             << "Vitória de bia!"
                             << "caio: 1484 pontos (-16)\nbia: 1516 pontos (+16)";
    // A result for table 2 leaves the panel hidden; the empty title tells the test to stop early.
    QTest::newRow("another table")
        << false << "xFim 2 b 1516 +16 1484 -16 :x" << QString() << QString();
}

void TstCanal02::painelDoResultado()
{
    QFETCH(bool, observando);
    QFETCH(QString, linha);
    QFETCH(QString, titulo);
    QFETCH(QString, pontos);
    if (observando)
        tratar("xO 1 caio bia");
    else
        comecarComoBrancas();
    boardgames::PainelResultado *painel = m_sala->pic_resultado();
    tratar(linha);
    QCOMPARE(painel->isVisible(), !titulo.isEmpty());
    if (titulo.isEmpty())
        return;
    QCOMPARE(painel->lbl_Titulo()->text(), titulo);
    // The how-text is everything after the first colon of the line.
    QCOMPARE(painel->lbl_Como()->text(), linha.section(':', 1));
    QCOMPARE(painel->lbl_Pontos()->text(), pontos);
    // Over the board; only a player may ask for a rematch.
    QVERIFY(m_sala->tabuleiro()->geometry().contains(painel->geometry().center()));
    QCOMPARE(painel->cmd_Revanche()->isVisible(), !observando);
    QVERIFY(!m_sala->tabuleiro()->Ligado());
    if (!observando)
        QCOMPARE(m_sala->relacao().estado(), Estado::Encerrado);
}

void TstCanal02::revancheTrocaAsCores()
{
    // Ana had the light pieces with 10 minutes and 5 seconds a move, bia 15 and none.
    tratar("xJ 1 0 ana bia 10 15 5 0 40 0");
    tratar("xNR 1 1516 1500 1484");
    m_sala->iniciar()->cmd_Pronto()->click();
    tratar("xP");
    arrastar("e2", "e4");
    QCOMPARE(m_sala->movimentos()->count(), 1);
    tratar("xD+");
    tratar("xFim 1 b 1516 +16 1484 -16 :bia desistiu. Vitória de ana.");
    tratar("x- 1");
    // Challenges are refused before the rematch; asking for one turns acceptance back on.
    m_sala->chk_Desafios()->setChecked(false);

    boardgames::PainelResultado *painel = m_sala->pic_resultado();
    painel->cmd_Revanche()->click();
    // Bia now plays light, each keeps the own clock, the same limit, rated.
    QVERIFY(m_c->enviou("xC bia 0 15 10 0 5 40 1"));
    QVERIFY(m_sala->chk_Desafios()->isChecked());
    // The button is then off, so a second rematch request cannot be sent.
    QVERIFY(!painel->cmd_Revanche()->isEnabled());

    // The challenge starts a new game: no panel, no old moves, the board turned round.
    tratar("xC 2 ana bia 0 15 10 0 5 40 1");
    // Ana is named second in this join, so she plays dark; the panel hides as the new game starts.
    tratar("xJ 2 1 bia ana 15 10 0 5 40 0");
    QVERIFY(!painel->isVisible());
    tratar("xNR 2 1530 1516 1500");
    m_sala->iniciar()->cmd_Pronto()->click();
    tratar("xP");
    QCOMPARE(m_sala->relacao().estado(), Estado::Jogando);
    QCOMPARE(m_sala->movimentos()->count(), 0);
    QVERIFY(m_sala->tabuleiro()->Invertido());

    // "Voltar às mesas" after the next game shows the tables.
    tratar("xFim 2 e 1516 0 1484 0 :Empate por acordo entre bia e ana.");
    QVERIFY(painel->isVisible());
    // Leaving the panel returns to the tables view, with its toolbar button checked.
    painel->cmd_Voltar()->click();
    QVERIFY(!painel->isVisible());
    QVERIFY(m_sala->mesas()->isVisible());
    QVERIFY(m_sala->botao("Mesas")->isChecked());
}

void TstCanal02::desistirPergunta_data()
{
    QTest::addColumn<bool>("amistosa");
    QTest::addColumn<bool>("perguntar");
    QTest::addColumn<int>("resposta");
    QTest::addColumn<bool>("pergunta");
    QTest::addColumn<bool>("desiste");
    // A resposta of 0 means no answer is queued, used in rows where no box is expected.
    QTest::newRow("rated, no") << false << true << int(plataforma::Resposta::Nao) << true << false;
    QTest::newRow("rated, yes") << false << true << int(plataforma::Resposta::Sim) << true << true;
    QTest::newRow("rated, asking turned off") << false << false << 0 << false << true;
    QTest::newRow("friendly") << true << true << 0 << false << true;
}

void TstCanal02::desistirPergunta()
{
    QFETCH(bool, amistosa);
    QFETCH(bool, perguntar);
    QFETCH(int, resposta);
    QFETCH(bool, pergunta);
    QFETCH(bool, desiste);
    // The option is written before the game starts.
    m_c->t.config.gravarBooleano("Opções", "ConfirmarDesistencia", perguntar);
    // The last join field is 1 for a friendly table, 0 for a rated one.
    tratar(QString("xJ 1 0 ana bia 15 15 0 0 0 %1").arg(amistosa ? 1 : 0));
    tratar(amistosa ? "xNR 1 - - -" : "xNR 1 1516 1500 1484");
    m_sala->iniciar()->cmd_Pronto()->click();
    tratar("xP");
    // Boxes are counted before the click, so only one raised by the click adds to the count.
    const int caixas = m_c->t.dialogos.pedidos.size();
    if (resposta)
        m_c->t.dialogos.respostas.enqueue(resposta);
    m_sala->findChild<QPushButton *>("cmd_Desistir")->click();
    QCOMPARE(m_c->t.dialogos.pedidos.size(), caixas + (pergunta ? 1 : 0));
    if (pergunta)
        QCOMPARE(m_c->t.dialogos.textos().last(),
                 QString("Esta partida vale pontos: desistindo, você ficará com 1484 pontos. "
                         "Deseja mesmo desistir?"));
    // The send queue is paced: the lines before the click have gone out before none is seen.
    if (desiste)
        QVERIFY(m_c->enviou("xD 1"));
    else
        QVERIFY(m_c->enviou("xP 1") && m_c->enviadas("xD ", 1500).isEmpty());
    // Resigning ends the game and turns the board off; declining leaves play going.
    QCOMPARE(m_sala->relacao().estado(), desiste ? Estado::Encerrado : Estado::Jogando);
    QCOMPARE(m_sala->tabuleiro()->Ligado(), !desiste);
}

void TstCanal02::barraDeSelecaoDosJogadores()
{
    QTreeWidget *lista = m_sala->jogadores();
    janelas::SelecaoJogadores *selecao = m_sala->selecao();
    // Spies on the selection bar's nickname-menu and double-click signals.
    QSignalSpy menu(selecao, &janelas::SelecaoJogadores::menuApelido);
    QSignalSpy duplo(selecao, &janelas::SelecaoJogadores::duploClique);
    QWidget *area = lista->viewport();
    // Centre of the row showing that nickname, or a null point if none is listed.
    const auto linhaDe = [&](const QString &apelido) {
        for (int i = 0; i < lista->topLevelItemCount(); ++i)
            if (lista->topLevelItem(i)->text(0) == apelido)
                return lista->visualItemRect(lista->topLevelItem(i)).center();
        return QPoint();
    };

    // The bar follows the pointer and hides below the last row.
    QTest::mouseMove(area, linhaDe("bia"));
    QCOMPARE(selecao->Tag(), QString("bia"));
    QCOMPARE(lista->selectedItems().size(), 1);
    QCOMPARE(lista->selectedItems().first()->text(0), QString("bia"));
    // A point just above the viewport's bottom lies below the listed rows, so the bar hides and
    // nothing stays selected.
    QTest::mouseMove(area, QPoint(5, area->height() - 3));
    QCOMPARE(selecao->Tag(), QString());
    QVERIFY(lista->selectedItems().isEmpty());

    // Right button released over a row: the nickname menu; over nothing: no menu.
    QTest::mouseRelease(area, Qt::RightButton, {}, linhaDe("ana"));
    QCOMPARE(menu.size(), 1);
    QCOMPARE(menu.first().first().toString(), QString("ana"));
    // A right release over empty space adds no menu request.
    QTest::mouseRelease(area, Qt::RightButton, {}, QPoint(5, area->height() - 3));
    QCOMPARE(menu.size(), 1);
    QTest::mouseDClick(area, Qt::LeftButton, {}, linhaDe("bia"));
    QCOMPARE(duplo.size(), 1);
    QCOMPARE(duplo.first().first().toString(), QString("bia"));
}

void TstCanal02::teclasDaEntrada()
{
    // At 480 high, eight table cards overflow and the scroll bar has room to move.
    m_sala->resize(820, 480);
    for (int n = 1; n <= 8; ++n)
        tratar(QString("xC %1 bia - 0 10 15 5 0 0 1").arg(n));
    QCoreApplication::processEvents();
    QScrollBar *vs = m_sala->findChild<QScrollBar *>("vs");
    QVERIFY(vs->maximum() > vs->pageStep());
    QLineEdit *txt = m_sala->txt();
    // Page keys in the chat input scroll the room: one PageDown moves one page, two PageUp clamp
    // at the minimum, twenty PageDown reach the maximum, and the input stays empty.
    QTest::keyClick(txt, Qt::Key_PageDown);
    QCOMPARE(vs->value(), vs->pageStep());
    QTest::keyClick(txt, Qt::Key_PageUp);
    QTest::keyClick(txt, Qt::Key_PageUp);
    QCOMPARE(vs->value(), vs->minimum());
    for (int i = 0; i < 20; ++i)
        QTest::keyClick(txt, Qt::Key_PageDown);
    QCOMPARE(vs->value(), vs->maximum());
    QVERIFY(txt->text().isEmpty());

    // The Escape that closed a dialog goes up over the room: it was not pressed here.
    QTest::keyRelease(txt, Qt::Key_Escape);
    QCoreApplication::processEvents();
    QVERIFY(!m_sala->isMinimized());
    // A full press and release minimises the room; the wait allows for minimising not being
    // immediate.
    QTest::keyClick(txt, Qt::Key_Escape);
    QTRY_VERIFY(m_sala->isMinimized());
}

QTEST_MAIN(TstCanal02)
#include "tst_canal02.moc"
