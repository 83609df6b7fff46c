/*
 * Drives the two checkers rooms of a connected test client by feeding server lines through tratar,
 * then checks what the client sends, what the board and move list show and which dialogs are
 * asked. init builds an 8-size room on channel 5 and a 10-size room on channel 6. It registers
 * both with the checkers command handler and seats ana and bia in each. cleanup deletes both rooms
 * before the client they were built on. Most tests open a game with comecarComoBrancas, move
 * pieces with arrastar, and read the move lines that went out with lancesEnviados.
 */
#include "boardgames/canal03.h"
#include "boardgames/clienteconectado.h"
#include "boardgames/comandosdamas.h"
#include "boardgames/painelresultado.h"
#include "boardgames/regras/casa.h"
#include "boardgames/regras/logicadamas.h"
#include "boardgames/regras/pdn.h"
#include "boardgames/tabuleiro.h"
#include "boardgames/xiniciar.h"
#include "core/protocolo/verificacao.h"
#include "mainwindow/capturas.h"
#include "platform/temporizador.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>

using namespace marapa;
using boardgames::Canal03;
using regras::Casa;
using Estado = boardgames::RelacaoMesa::Estado;

/// The checkers rooms and their commands, driven line by line as the server would. Room 5 is
/// the 8x8 room, room 6 the 10x10 one.
class TstCanal03 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void partidaComCapturaObrigatoria();
    void capturaMultiplaPassoAPasso();
    void comandosPelaSala();
    void observarCemCasas();
    void recusasLiberamNaHora();
    void empateAceito();
    void tempoEsgotadoEnviaUmaVez();
    void restauroNaoPrendeODespachante();

private:
    std::unique_ptr<teste::ClienteConectado> m_c;
    // QPointer goes null if the widget is destroyed, so the registered lambda hands out null
    // rather than a dangling room.
    QPointer<Canal03> m_sala;
    QPointer<Canal03> m_sala100;

    void tratar(const QString &linha) { m_c->tratar(linha); }
    /// A game at table 1 of room 5 between ana (light) and bia, started and running.
    void comecarComoBrancas(int minutos = 15);
    /// Drags a piece of the room's board between two squares named as in the move list.
    static void arrastar(Canal03 &sala, const QString &de, const QString &para);
    static int casa(const Canal03 &sala, const QString &nome)
    {
        return Casa::deNome(nome, sala.tabuleiro()->Tamanho()).indice();
    }
    /// The move lines sent so far, split at the blanks: "d!", table, token, time, from, to.
    QList<QStringList> lancesEnviados(int quantos);
};

void TstCanal03::init()
{
    m_c = std::make_unique<teste::ClienteConectado>();
    // Size 8 gives the 64-square board that the loops below index from 0 to 63.
    m_sala = new Canal03(m_c->cliente, 8);
    m_sala->setCanal(5);
    m_sala->setWindowTitle("Damas (64 casas)");
    m_sala->resize(820, 620);
    m_sala->show();
    m_sala100 = new Canal03(m_c->cliente, 10);
    m_sala100->setCanal(6);
    m_sala100->setWindowTitle("Damas (100 casas)");
    m_sala100->resize(820, 620);
    // The lambda reads the two pointers at each call, so commands reach the rooms built for the
    // current test.
    boardgames::registrarComandosDamas(m_c->cliente, [this] {
        return QList<Canal03 *>{m_sala.data(), m_sala100.data()};
    });
    for (Canal03 *s : {m_sala.data(), m_sala100.data()}) {
        s->MaisJogador("ana", 1500, 30);
        s->MaisJogador("bia", 1500, 30);
    }
    m_c->cliente.jogador.definirPontos(5, 1500);
}

void TstCanal03::cleanup()
{
    // The rooms are deleted first, while the client they were built on still exists.
    delete m_sala;
    delete m_sala100;
    m_c.reset();
}

void TstCanal03::arrastar(Canal03 &sala, const QString &de, const QString &para)
{
    boardgames::Tabuleiro &t = *sala.tabuleiro();
    // Centres of the square rectangles keep the press and release inside the intended squares
    // whatever size the widget ends up with.
    const QPoint inicio = t.retanguloDaCasa(casa(sala, de)).center().toPoint();
    const QPoint alvo = t.retanguloDaCasa(casa(sala, para)).center().toPoint();
    QTest::mousePress(&t, Qt::LeftButton, {}, inicio);
    // The move event is built by hand with the left button held, so the board sees a drag between
    // press and release.
    QMouseEvent mover(QEvent::MouseMove, alvo, t.mapToGlobal(alvo), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&t, &mover);
    QTest::mouseRelease(&t, Qt::LeftButton, {}, alvo);
}

QList<QStringList> TstCanal03::lancesEnviados(int quantos)
{
    QList<QStringList> r;
    // QTRY_COMPARE returns from its enclosing function on failure, so it is wrapped in a void
    // lambda to be usable here. It waits up to 10 s for exactly quantos lines containing "d! ".
    [&] { QTRY_COMPARE_WITH_TIMEOUT(m_c->par.linhas.filter("d! ").size(), quantos, 10000); }();
    for (const QString &l : m_c->par.linhas.filter("d! "))
        r.append(l.split(' '));
    return r;
}

void TstCanal03::comecarComoBrancas(int minutos)
{
    const QString m = QString::number(minutos);
    // Ana named first takes the light side. The client answers the start with dCU for the table.
    tratar("dJ 5 1 0 ana bia " + m + " " + m + " 0 0 0");
    QVERIFY(m_c->enviou("dCU 1"));
    // These three values match the win, draw and loss ratings the calculator gives two 1500
    // players with 30 games each.
    tratar("dNR 5 1516 1500 1484");
    QCOMPARE(m_sala->iniciar()->windowTitle(), QString("Iniciar partida de Damas (64 casas)"));
    m_sala->iniciar()->cmd_Pronto()->click();
    QVERIFY(m_c->enviou("dP 1"));
    // The server's dP starts play; only after it does the room reach Jogando.
    tratar("dP 5");
    QCOMPARE(m_sala->relacao().estado(), Estado::Jogando);
    QCOMPARE(m_sala->windowTitle(), QString("Damas"));
}

void TstCanal03::partidaComCapturaObrigatoria()
{
    comecarComoBrancas();
    boardgames::Tabuleiro *t = m_sala->tabuleiro();
    QCOMPARE(t->CorEscura(), QColor(0, 128, 0));
    // Squares are counted by piece image, clamped to 0..4 so an unexpected value cannot overrun
    // the array. The start holds 12 of image 1 (light) and 12 of image 3.
    int pecas[5] = {};
    for (int i = 0; i < 64; ++i)
        ++pecas[qBound(0, t->PecaImg(i), 4)];
    QCOMPARE(pecas[1], 12);
    QCOMPARE(pecas[3], 12);
    QVERIFY(t->Ligado());

    arrastar(*m_sala, "c3", "d4");
    // After its own move the board stays off until the opponent's reply arrives.
    QVERIFY(!t->Ligado());
    // A step of a game in another table changes nothing.
    tratar("d! 5 2 45 36 9000 9000");
    QCOMPARE(m_sala->movimentos()->count(), 1);
    // 45 to 36 is f6-e5. It joins the first move-list row and turns the board back on.
    tratar("d! 5 1 45 36 9000 9000");
    QCOMPARE(m_sala->movimentos()->item(0)->text(), QString("1. c3-d4   f6-e5"));
    QVERIFY(t->Ligado());
    teste::salvarCaptura(*m_sala, "damas-64-partida.png");

    // While the capture is due a plain move is refused and nothing goes out; the player is
    // told why and which piece must capture, for another piece and for the capturing one.
    QVERIFY(!m_sala->lbl_Aviso()->isVisible());
    // With d4 able to jump e5, a plain move snaps back: a3 still holds its man.
    arrastar(*m_sala, "a3", "b4");
    QCOMPARE(t->PecaImg(casa(*m_sala, "a3")), 1);
    QVERIFY(m_sala->lbl_Aviso()->isVisible());
    QCOMPARE(m_sala->lbl_Aviso()->text(), QString("Captura obrigatória: d4 pode capturar."));
    m_sala->lbl_Aviso()->hide();
    arrastar(*m_sala, "d4", "c5");
    QCOMPARE(t->PecaImg(casa(*m_sala, "d4")), 1);
    QVERIFY(m_sala->lbl_Aviso()->isVisible());
    QCOMPARE(m_sala->lbl_Aviso()->text(), QString("Captura obrigatória: d4 pode capturar."));
    // Offering a draw sends dE for the table and disables the button until the offer lapses.
    m_sala->findChild<QPushButton *>("cmd_Empate")->click();
    QVERIFY(m_c->enviou("dE 1"));
    QVERIFY(!m_sala->findChild<QPushButton *>("cmd_Empate")->isEnabled());
    arrastar(*m_sala, "d4", "f6");
    // The reply 54 to 36 is g7xe5, which empties f6 again.
    tratar("d! 5 1 54 36 8800 8900");
    QCOMPARE(m_sala->movimentos()->item(1)->text(), QString("2. d4xf6   g7xe5"));
    QCOMPARE(t->PecaImg(casa(*m_sala, "f6")), 0);
    // The offer lapsed with the moves; it may be made again at the own turn.
    QVERIFY(m_sala->findChild<QPushButton *>("cmd_Empate")->isEnabled());

    // Only two move lines exist, so the two refused drags sent nothing.
    const QList<QStringList> enviados = lancesEnviados(2);
    QCOMPARE(enviados[0].mid(0, 2), (QStringList{"d!", "1"}));
    // Fields from index 4 are from and to: c3-d4 goes out as 18 27.
    QCOMPARE(enviados[0].mid(4), (QStringList{"18", "27"}));
    QCOMPARE(enviados[1].mid(4), (QStringList{"27", "45"}));
    const QStringList &l = enviados[1];
    // The token in field 2 must match the check value built from table 1, the time in field 3 and
    // the squares 27 and 45.
    QVERIFY(protocolo::ConferirVerificacao(
        l[2], protocolo::ValorVerificacao(1, l[3].toInt(), 27, 45, 0, 0)));

    // An opponent's resignation shows its title over the board and switches the board off. The
    // later d- frees the table.
    tratar("dD+ 5");
    QCOMPARE(m_sala->pic_resultado()->lbl_Titulo()->text(),
             QString("Seu oponente nas damas desistiu da partida!"));
    QVERIFY(!t->Ligado());
    tratar("d- 5 1");
    QCOMPARE(m_sala->relacao().estado(), Estado::Livre);

    // The game read back by the rules: every move legal, the same final position.
    const auto partida = regras::pdn::importar(m_sala->partidaPdn());
    QVERIFY(partida.has_value());
    QCOMPARE(partida->tags.value("Result"), QString("2-0"));
    QCOMPARE(partida->tags.value("White"), QString("ana"));
    QCOMPARE(partida->lances, m_sala->logica()->historico());
    QCOMPARE(partida->lances.size(), 4);
    QVERIFY(partida->final == m_sala->logica()->posicao());

    // Saved to a file as shown; a folder that does not exist writes nothing.
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath("ana-bia.pdn");
    QVERIFY(m_sala->salvarPartida(arquivo));
    QFile lido(arquivo);
    QVERIFY(lido.open(QIODevice::ReadOnly | QIODevice::Text));
    QCOMPARE(QString::fromUtf8(lido.readAll()), m_sala->partidaPdn());
    // A path inside a subfolder that does not exist makes salvarPartida return false.
    QVERIFY(!m_sala->salvarPartida(pasta.filePath("falta/ana-bia.pdn")));
}

void TstCanal03::capturaMultiplaPassoAPasso()
{
    comecarComoBrancas();
    regras::PosicaoDamas p(8);
    // Light to move with men on c3 and g5. c3 can jump d4 to land on e5, then f6 to land on g7.
    QVERIFY(p.definirFen("W:Wc3,g5:Bd4,f6,h8,a7"));
    m_sala->logica()->definirPosicao(p);
    boardgames::Tabuleiro *t = m_sala->tabuleiro();
    // The position was replaced directly, so the board is switched on by hand.
    t->setLigado(true);

    // Lifting the man marks every landing square of its capture.
    QTest::mousePress(t, Qt::LeftButton, {}, t->retanguloDaCasa(18).center().toPoint());
    // Squares 36 and 54 are e5 and g7, both landings of the chain. Releasing and clicking on c3
    // leaves the man in place and sends nothing, so only the two jumps are counted below.
    QCOMPARE(t->alvosMarcados(), (QVector<int>{36, 54}));
    QTest::mouseRelease(t, Qt::LeftButton, {}, t->retanguloDaCasa(18).center().toPoint());
    QTest::mouseClick(t, Qt::LeftButton, {}, t->retanguloDaCasa(18).center().toPoint());

    // Mid-chain the turn stays with light (0) and the board stays on. The jumped man on d4 remains
    // until the chain ends.
    arrastar(*m_sala, "c3", "e5");
    QCOMPARE(t->vez(), 0);
    QVERIFY(t->Ligado());
    QCOMPARE(t->PecaImg(casa(*m_sala, "d4")), 3); // still there, crossed
    teste::salvarCaptura(*m_sala, "damas-64-captura.png");
    arrastar(*m_sala, "e5", "g7");
    QCOMPARE(t->PecaImg(casa(*m_sala, "d4")), 0);
    QCOMPARE(t->PecaImg(casa(*m_sala, "f6")), 0);
    QCOMPARE(m_sala->movimentos()->item(0)->text(), QString("1. c3xg7"));
    // Each jump goes out as its own line, although the move list shows one entry c3xg7.
    const QList<QStringList> enviados = lancesEnviados(2);
    QCOMPARE(enviados[0].mid(4), (QStringList{"18", "36"}));
    QCOMPARE(enviados[1].mid(4), (QStringList{"36", "54"}));

    // The opponent's chain h8xf6xh4 arrives jump by jump and is applied once, at its end.
    tratar("d! 5 1 63 45 9000 8900");
    QCOMPARE(t->PecaImg(casa(*m_sala, "g7")), 1);
    QCOMPARE(t->vez(), 1);
    QVERIFY(!t->Ligado());
    // 45 to 31 ends the chain at h4 over g5. Both captures are applied together, and the history
    // counts the chain as one entry.
    tratar("d! 5 1 45 31 9000 8800");
    QCOMPARE(t->PecaImg(casa(*m_sala, "g7")), 0);
    QCOMPARE(t->PecaImg(casa(*m_sala, "g5")), 0);
    QCOMPARE(t->PecaImg(casa(*m_sala, "h4")), 3);
    QCOMPARE(m_sala->movimentos()->item(0)->text(), QString("1. c3xg7   h8xh4"));
    QCOMPARE(m_sala->logica()->historico().size(), 2);
    QCOMPARE(t->vez(), 0);
}

void TstCanal03::comandosPelaSala()
{
    // A challenge for channel 6 creates table 2 only in the 100-square room.
    tratar("dC 6 2 bia - 1 10 10 5 5 1");
    QVERIFY(!m_sala->mesa(2));
    QVERIFY(m_sala100->mesa(2));
    QCOMPARE(m_sala100->linhas().last(),
             QString("Tabuleiro 2: bia (T:10 A:5) X ? (T:10 A:5)  R: +"));
    // Entering the table from its widget sends dJ with the table number.
    Q_EMIT m_sala100->mesa(2)->Entrar();
    QVERIFY(m_c->enviou("dJ 2"));

    // The end of a game names only its table: the window at that table takes it.
    tratar("dJ 6 2 1 bia ana 10 10 5 5 1");
    QCOMPARE(m_sala100->relacao().mesa(), 2);
    QCOMPARE(m_sala->relacao().estado(), Estado::Livre);
    QCOMPARE(m_sala100->iniciar()->windowTitle(), QString("Iniciar partida de Damas (100 casas)"));
    // Dashes in place of the three ratings are accepted, and the game still starts.
    tratar("dNR 6 - - -");
    m_sala100->iniciar()->cmd_Pronto()->click();
    tratar("dP 6");
    QVERIFY(m_sala100->tabuleiro()->Invertido());
    QVERIFY(!m_sala100->tabuleiro()->Ligado());
    // The dialog count is kept so the end of game can be shown to open no new box.
    const int caixas = m_c->t.dialogos.pedidos.size();
    // dcmd names only table 2. Room 6, whose relation sits at that table, takes the result 0-2.
    tratar("dcmd 2 fp");
    // The end shows over the board of the room at that table, not in a box.
    QCOMPARE(m_c->t.dialogos.pedidos.size(), caixas);
    QVERIFY(m_sala100->pic_resultado()->isVisible());
    QVERIFY(!m_sala->pic_resultado()->isVisible());
    QCOMPARE(m_sala100->pic_resultado()->lbl_Titulo()->text(),
             QString("Fim de jogo! Vitória das pretas!"));
    QCOMPARE(m_sala100->relacao().estado(), Estado::Encerrado);
    QVERIFY(m_sala100->partidaPdn().contains("[Result \"0-2\"]"));
    tratar("d- 6 2");
    QCOMPARE(m_sala100->relacao().estado(), Estado::Livre);
}

void TstCanal03::observarCemCasas()
{
    m_sala100->show();
    // Observing table 3 sets the relation tag to o3 and retitles the window.
    tratar("dO 6 3 bia caio");
    QCOMPARE(m_sala100->relacao().tag(), QString("o3"));
    QCOMPARE(m_sala100->windowTitle(),
             QString("Damas - Observando tabuleiro 3, partida entre bia e caio"));
    boardgames::Tabuleiro *t = m_sala100->tabuleiro();
    // The 10x10 start has 20 men per side, with square 0 holding a light man.
    QCOMPARE(t->PecaImg(0), 1);
    int claras = 0, escuras = 0;
    for (int i = 0; i < 100; ++i) {
        claras += t->PecaImg(i) == 1;
        escuras += t->PecaImg(i) == 3;
    }
    QCOMPARE(claras, 20);
    QCOMPARE(escuras, 20);
    // Only the table-3 step is listed. The 10x10 list names squares by number, and the board stays
    // off while observing.
    tratar("dO! 6 3 33 44 9000");
    tratar("dO! 6 4 66 55 9000"); // another table
    QCOMPARE(m_sala100->movimentos()->count(), 1);
    QCOMPARE(m_sala100->movimentos()->item(0)->text(), QString("1. 32-28"));
    QVERIFY(!t->Ligado());
    teste::salvarCaptura(*m_sala100, "damas-100-observando.png");
    // Ending observation frees the room, restores the title and disables the timer named tmr.
    tratar("dOF 6 3");
    QCOMPARE(m_sala100->relacao().estado(), Estado::Livre);
    QCOMPARE(m_sala100->windowTitle(), QString("Damas (100 casas)"));
    QVERIFY(!m_sala100->findChild<plataforma::Temporizador *>("tmr")->isEnabled());
}

void TstCanal03::recusasLiberamNaHora()
{
    // Busy at one table: the start of another is refused, naming the room.
    comecarComoBrancas();
    // A start at table 2 while playing at table 1 is refused with dX naming room and table, and
    // the relation stays at table 1.
    tratar("dJ 5 2 0 ana caio 15 15 0 0 0");
    QVERIFY(m_c->enviou("dX 5 2"));
    QCOMPARE(m_sala->relacao().mesa(), 1);
    tratar("dD+ 5");
    tratar("d- 5 1");

    // Cancel frees at once.
    tratar("dJ 5 3 0 ana bia 15 15 0 0 0");
    tratar("dNR 5 1516 1500 1484");
    // Cancelling the start dialog sends dX and frees the room without waiting for the server.
    m_sala->iniciar()->cmd_Cancelar()->click();
    QVERIFY(m_c->enviou("dX 5 3"));
    QCOMPARE(m_sala->relacao().estado(), Estado::Livre);

    // A challenge that came while challenges were refused: only its start is refused.
    m_sala->chk_Desafios()->setChecked(false);
    tratar("dC 5 4 bia ana 0 15 15 0 0 1");
    tratar("dJ 5 4 0 ana bia 15 15 0 0 0");
    QVERIFY(m_c->enviou("dX 5 4"));
    QCOMPARE(m_sala->linhas().last(), QString("Desafio negado. Para aceitar desafios, clique em "
                                              "\"Aceitar Desafios\"."));
    QVERIFY(m_sala->chk_Desafios()->isEnabled());
    tratar("dJ 5 5 0 ana caio 15 15 0 0 0");
    QVERIFY(m_c->enviou("dCU 5"));

    // The opponent's refusal closes the dialog.
    tratar("dX 5 5");
    QCOMPARE(m_sala->relacao().estado(), Estado::Livre);
    QCOMPARE(m_c->t.dialogos.pedidos.last().titulo, QString("Damas - Marapa"));
    QCOMPARE(m_c->t.dialogos.textos().last(), QString("Seu oponente rejeitou a partida!"));
}

void TstCanal03::empateAceito()
{
    comecarComoBrancas();
    // An offer for a room the player is not in changes nothing.
    tratar("dE? 6");
    QVERIFY(m_c->t.dialogos.pedidos.isEmpty());
    // The answer is queued before the offer, so the dialog returns Sim at once.
    m_c->t.dialogos.respostas.enqueue(plataforma::Resposta::Sim);
    tratar("dE? 5");
    QCOMPARE(m_c->t.dialogos.pedidos.last().titulo, QString("Damas - Marapa"));
    QCOMPARE(m_c->t.dialogos.textos().last(),
             QString("Seu oponente nas damas sugeriu um empate. Deseja aceitar?"));
    QVERIFY(m_c->enviou("dE 1"));
    QCOMPARE(m_sala->relacao().estado(), Estado::Encerrado);
    QVERIFY(!m_sala->tabuleiro()->Ligado());
    QVERIFY(m_sala->partidaPdn().contains("[Result \"1-1\"]"));
}

void TstCanal03::tempoEsgotadoEnviaUmaVez()
{
    // The clock is frozen before the start, so only esgotarMinuto moves time.
    m_c->congelarRelogio();
    comecarComoBrancas(1);
    QCOMPARE(m_c->esgotarMinuto(), 1);
    QCOMPARE(m_c->t.dialogos.pedidos.first().titulo, QString("Damas - Marapa"));
    QCOMPARE(m_c->t.dialogos.textos(), QStringList{"Seu tempo acabou!"});
    // Exactly one dT- goes out for the table, together with a single timeout dialog.
    QCOMPARE(m_c->par.linhas.filter("dT-"), QStringList{"dT- 1"});
    QVERIFY(!m_sala->tabuleiro()->Ligado());
}

void TstCanal03::restauroNaoPrendeODespachante()
{
    // The whole restore arrives in one write. QTRY waits until both restored moves are in the
    // history.
    m_c->par.enviar("dRe 5 2 - bia\ndReI 5\ndReT 5 2 15 15\ndReM 5 2 :c3d4 f6e5\n"
                    "dReNR 5 2 1516 1500 1484\ndRe! 5 2 18 27 8800\ndRe! 5 2 45 36 8700\n"
                    "dReX 5\n");
    QTRY_COMPARE(m_sala->logica()->historico().size(), 2);
    // After the batch the connection phase reads "0" again, and the room waits in Restaurando with
    // the board off.
    QCOMPARE(m_c->cliente.conexao.fase(), QString("0"));
    QCOMPARE(m_sala->relacao().estado(), Estado::Restaurando);
    QCOMPARE(m_sala->iniciar()->windowTitle(), QString("Restaurando jogo de damas"));
    QVERIFY(m_sala->iniciar()->texto().startsWith("Sua partida de damas, que havia sido"));
    QCOMPARE(m_sala->movimentos()->item(0)->text(), QString("1. c3-d4   f6-e5"));
    QVERIFY(!m_sala->tabuleiro()->Ligado());
    // Pronto resumes play, and the restored position still makes d4xf6 compulsory.
    m_sala->iniciar()->cmd_Pronto()->click();
    QCOMPARE(m_sala->relacao().estado(), Estado::Jogando);
    QVERIFY(m_sala->tabuleiro()->Ligado());
    // Play goes on: the capture is due.
    arrastar(*m_sala, "d4", "f6");
    QCOMPARE(lancesEnviados(1)[0].mid(4), (QStringList{"27", "45"}));
}

QTEST_MAIN(TstCanal03)
#include "tst_canal03.moc"
