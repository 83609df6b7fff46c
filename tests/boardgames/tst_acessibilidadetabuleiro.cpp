/*
 * Tests that the chess and draughts rooms can be read and played without sight. The rooms are
 * driven with server lines and key presses, then read back through Qt's accessibility interfaces.
 * Each test gets a fresh connected client and a shown chess room at channel 3 with ana and bia
 * listed, built in init and torn down in cleanup. comecarComoBrancas walks table 1 through join,
 * ratings, ready and start so that ana plays light. Announcements are caught with signal spies on
 * the room's announcer. Cells are read both by table position and by hit-testing the drawn square,
 * so the two paths must agree, and the draughts test builds its own room at channel 6 beside the
 * chess one.
 */
#include "apoio/maonotabuleiro.h"
#include "boardgames/canal02.h"
#include "boardgames/canal03.h"
#include "boardgames/clienteconectado.h"
#include "boardgames/comandosdamas.h"
#include "boardgames/comandosxadrez.h"
#include "boardgames/regras/logicaxadrez.h"
#include "boardgames/tabuleiro.h"
#include "boardgames/xiniciar.h"
#include "mainwindow/anunciador.h"

#include <QAccessible>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>

using namespace marapa;
using boardgames::Canal02;
using boardgames::Canal03;
using Estado = boardgames::RelacaoMesa::Estado;

/// The board rooms read and played through the accessibility interfaces and the keyboard: the
/// squares as cells, a move made with keys alone, the moves and clocks told, the table cards
/// and the move list as lists.
class TstAcessibilidadeTabuleiro : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void casasDepoisDeE2E4();
    void lanceSoComTeclado();
    void tecladoRecusaOQueNaoPode();
    void relogioAnunciado();
    void mesasELancesSaoListas();
    void casasDasDamas();

private:
    // Recreated for every test, so lines sent or boxes answered by one test never reach the next;
    // the tests read what the room sent from its peer (par.linhas).
    std::unique_ptr<teste::ClienteConectado> m_c;
    // Guarded pointer: after cleanup deletes the room, the command lookup lambda gets null instead
    // of a dangling pointer.
    QPointer<Canal02> m_sala;
    /// Listens to the room as a screen reader would (nobody listening, nothing is announced).
    std::unique_ptr<QSignalSpy> m_ouvinte;

    void tratar(const QString &linha) { m_c->tratar(linha); }
    void comecarComoBrancas(int minutos = 15);
    boardgames::Tabuleiro *tabuleiro() const { return m_sala->tabuleiro(); }
    // Returns null when no accessible interface is found for the board.
    QAccessibleTableInterface *tabela() const
    {
        QAccessibleInterface *i = QAccessible::queryAccessibleInterface(tabuleiro());
        return i ? i->tableInterface() : nullptr;
    }
    /// The cell drawn at the square's place, read as a screen reader reads it.
    QString celula(const QString &casa) const
    {
        // Goes through the square's drawn rectangle and a hit test at its screen centre, so a
        // mismatch between drawing and cell order shows up as a wrong or missing cell.
        const QRect r =
            tabuleiro()->retanguloDaCasa(teste::indiceDaCasa(*tabuleiro(), casa)).toRect();
        const QPoint centro = tabuleiro()->mapToGlobal(r.center());
        QAccessibleInterface *c =
            QAccessible::queryAccessibleInterface(tabuleiro())->childAt(centro.x(), centro.y());
        // "<nenhuma>" stands for no cell under the point, so the comparison fails readably rather
        // than dereferencing null.
        return c ? c->text(QAccessible::Name) : QString("<nenhuma>");
    }
    QString ultimoAnuncio() const { return m_sala->anunciador()->ultimo(); }
    /// Records what the room announces from now on.
    struct Anuncios : QSignalSpy
    {
        explicit Anuncios(janelas::Anunciador *a) : QSignalSpy(a, &janelas::Anunciador::anunciado)
        {
        }
        // Each recorded emission is one argument list whose first entry is the announced text; the
        // result keeps emission order.
        QStringList textos() const
        {
            QStringList t;
            for (const QList<QVariant> &argumentos : *this)
                t << argumentos.first().toString();
            return t;
        }
    };
};

void TstAcessibilidadeTabuleiro::init()
{
    // A fresh client per test, so nothing sent or queued in one test leaks into the next.
    m_c = std::make_unique<teste::ClienteConectado>();
    m_sala = new Canal02(m_c->cliente);
    m_sala->setCanal(3);
    m_sala->resize(820, 620);
    m_sala->show();
    // The window must be active before keyboard focus and accessibility queries act on it.
    QVERIFY(QTest::qWaitForWindowActive(m_sala));
    // The chess command handlers find the room through this lambda; QPointer makes it yield null
    // once the room is deleted.
    boardgames::registrarComandosXadrez(m_c->cliente, [this] { return m_sala.data(); });
    m_sala->MaisJogador("ana", 1500, 30);
    m_sala->MaisJogador("bia", 1500, 30);
    // Kept for the whole test so the announcer has a listener; the checks themselves read through
    // ultimoAnuncio or their own Anuncios spies.
    m_ouvinte = std::make_unique<QSignalSpy>(m_sala->anunciador(), &janelas::Anunciador::anunciado);
}

void TstAcessibilidadeTabuleiro::cleanup()
{
    // Order matters: the spy watches the room's announcer, and the room was built on the client,
    // so each goes before what it depends on.
    m_ouvinte.reset();
    delete m_sala;
    m_c.reset();
}

void TstAcessibilidadeTabuleiro::comecarComoBrancas(int minutos)
{
    const QString m = QString::number(minutos);
    // Joins table 1 with ana named first and bia second; the given minutes go into both clock
    // fields, so comecarComoBrancas(2) sends "2 2".
    tratar("xJ 1 0 ana bia " + m + " " + m + " 0 0 0 0");
    tratar("xNR 1 1516 1500 1484");
    // Ana confirms in the start dialog; the server's bare xP then starts the game, which the state
    // check confirms.
    m_sala->iniciar()->cmd_Pronto()->click();
    tratar("xP");
    QCOMPARE(m_sala->relacao().estado(), Estado::Jogando);
}

void TstAcessibilidadeTabuleiro::casasDepoisDeE2E4()
{
    comecarComoBrancas();
    QAccessibleInterface *board = QAccessible::queryAccessibleInterface(tabuleiro());
    QCOMPARE(board->role(), QAccessible::Table);
    QCOMPARE(board->text(QAccessible::Name), QString("Tabuleiro"));
    QCOMPARE(tabela()->rowCount(), 8);
    QCOMPARE(tabela()->columnCount(), 8);

    // The drag goes through the same path as a mouse user's move; the cells are read afterwards by
    // hit test.
    teste::arrastarPeca(*tabuleiro(), "e2", "e4");
    QCOMPARE(celula("e4"), QString("e4, peão branco"));
    QCOMPARE(celula("e2"), QString("e2, vazia"));
    QCOMPARE(celula("d8"), QString("d8, dama preta"));
    QCOMPARE(celula("g1"), QString("g1, cavalo branco"));
    // The player sees white at the bottom: the first row of cells is the eighth rank.
    QCOMPARE(tabela()->cellAt(0, 0)->text(QAccessible::Name), QString("a8, torre preta"));
    // Rows count down from the eighth rank and columns from a, so row 4 is the fourth rank and
    // column 4 is e: (4,4) is e4, whose description marks it as the last move.
    QCOMPARE(tabela()->cellAt(4, 4)->text(QAccessible::Name), QString("e4, peão branco"));
    QCOMPARE(tabela()->cellAt(4, 4)->text(QAccessible::Description), QString("último lance"));
    QCOMPARE(tabela()->cellAt(4, 4)->tableCellInterface()->rowIndex(), 4);

    // The opponent's moves are told in words; the player's own are not told back.
    Anuncios escuta(m_sala->anunciador());
    // Bia's reply arrives as a server move line for table 1; the board shows the pawn on e5 and
    // only that move is announced, with her name.
    tratar("x! 1 65 45 0 9000 9000");
    QCOMPARE(celula("e5"), QString("e5, peão preto"));
    QCOMPARE(escuta.textos(), QStringList{"bia jogou peão e5"});
    teste::arrastarPeca(*tabuleiro(), "f1", "c4");
    tratar("x! 1 72 53 0 9000 9000");
    teste::arrastarPeca(*tabuleiro(), "c4", "f7");
    tratar("x! 1 75 66 0 9000 9000");
    // Three opponent lines give three announcements, one each; ana's own two drags add none.
    QCOMPARE(escuta.textos(),
             (QStringList{"bia jogou peão e5", "bia jogou cavalo c6", "bia jogou rei f7"}));
    QCOMPARE(celula("f7"), QString("f7, rei preto"));
}

void TstAcessibilidadeTabuleiro::lanceSoComTeclado()
{
    comecarComoBrancas();
    // A click does not take the keyboard from the chat input: only Tab does.
    m_sala->txt()->setFocus();
    QTest::mouseClick(tabuleiro(), Qt::LeftButton, {}, teste::centroDaCasa(*tabuleiro(), "e4"));
    QVERIFY(m_sala->txt()->hasFocus());
    QCOMPARE(tabuleiro()->focusPolicy(), Qt::TabFocus);

    // Gives the board focus the way Tab would.
    tabuleiro()->setFocus(Qt::TabFocusReason);
    QVERIFY(tabuleiro()->hasFocus());
    // The cursor's cell has the focus, and moves with the arrows.
    const auto focada = [this] {
        // Counts only a focus child whose state says focused; anything else reads as "<nenhuma>".
        QAccessibleInterface *c = QAccessible::queryAccessibleInterface(tabuleiro())->focusChild();
        return c && c->state().focused ? c->text(QAccessible::Name) : QString("<nenhuma>");
    };
    // The cursor starts on a1 when the board first takes focus.
    QCOMPARE(focada(), QString("a1, torre branca"));
    teste::levarCursor(*tabuleiro(), "g1");
    QCOMPARE(focada(), QString("g1, cavalo branco"));

    QTest::keyClick(tabuleiro(), Qt::Key_Return);
    // Enter on g1 lifts the knight and lists where it may go.
    QCOMPARE(ultimoAnuncio(), QString("Levantou cavalo branco em g1. Pode ir para f3 e h3."));
    QCOMPARE(tabela()->selectedCells().size(), 1);
    QCOMPARE(tabela()->selectedCells().first()->text(QAccessible::Name),
             QString("g1, cavalo branco"));
    // Row 5 is the third rank and column 5 is f, so (5,5) is f3, marked as a possible target while
    // the knight is lifted.
    QCOMPARE(tabela()->cellAt(5, 5)->text(QAccessible::Description), QString("destino possível"));
    teste::levarCursor(*tabuleiro(), "f3");
    QCOMPARE(focada(), QString("f3, vazia"));
    QTest::keyClick(tabuleiro(), Qt::Key_Return);
    QCOMPARE(ultimoAnuncio(), QString("Cavalo branco para f3."));
    QCOMPARE(celula("f3"), QString("f3, cavalo branco"));
    QCOMPARE(celula("g1"), QString("g1, vazia"));
    QCOMPARE(m_sala->logica()->historico().size(), 1);
    // Sending is paced, so the move line may take a while; the wait allows up to 10 seconds for
    // exactly one.
    QTRY_COMPARE_WITH_TIMEOUT(m_c->par.linhas.filter("x! 1 ").size(), 1, 10000);
    // After the move the board stays off until bia answers.
    QVERIFY(!tabuleiro()->Ligado());
    // Not the player's turn: the board says so.
    QTest::keyClick(tabuleiro(), Qt::Key_Return);
    QCOMPARE(ultimoAnuncio(), QString("Aguarde: o tabuleiro não aceita lances agora."));
}

void TstAcessibilidadeTabuleiro::tecladoRecusaOQueNaoPode()
{
    comecarComoBrancas();
    tabuleiro()->setFocus(Qt::TabFocusReason);
    teste::levarCursor(*tabuleiro(), "e7");
    QTest::keyClick(tabuleiro(), Qt::Key_Return);
    // Lifting the opponent's piece is refused and told, and nothing is lifted.
    QCOMPARE(ultimoAnuncio(), QString("Não pode levantar peão preto em e7."));
    teste::levarCursor(*tabuleiro(), "e4");
    QTest::keyClick(tabuleiro(), Qt::Key_Return);
    QCOMPARE(ultimoAnuncio(), QString("e4 está vazia."));

    // Lifted and put back with Escape, or with Enter on its own square.
    teste::levarCursor(*tabuleiro(), "e2");
    QTest::keyClick(tabuleiro(), Qt::Key_Return);
    QCOMPARE(ultimoAnuncio(), QString("Levantou peão branco em e2. Pode ir para e3 e e4."));
    QTest::keyClick(tabuleiro(), Qt::Key_Escape);
    QCOMPARE(ultimoAnuncio(), QString("Devolveu peão branco a e2."));
    QCOMPARE(tabuleiro()->modelo()->selecionada(), -1);
    // Enter lifts the pawn again and a second Enter on its own square puts it back, told as with
    // Escape.
    QTest::keyClick(tabuleiro(), Qt::Key_Return);
    QTest::keyClick(tabuleiro(), Qt::Key_Return);
    QCOMPARE(ultimoAnuncio(), QString("Devolveu peão branco a e2."));

    // A target the rules refuse moves nothing.
    QTest::keyClick(tabuleiro(), Qt::Key_Return);
    teste::levarCursor(*tabuleiro(), "e5");
    QTest::keyClick(tabuleiro(), Qt::Key_Return);
    QCOMPARE(ultimoAnuncio(), QString("Lance não permitido: peão branco não vai para e5."));
    QCOMPARE(celula("e2"), QString("e2, peão branco"));
    QCOMPARE(m_sala->logica()->historico().size(), 0);
    // Waits 300 ms and finds no move line sent.
    QVERIFY(m_c->enviadas("x! ", 300).isEmpty());
}

void TstAcessibilidadeTabuleiro::relogioAnunciado()
{
    // With the clock frozen, time advances only by the steps below.
    m_c->congelarRelogio();
    comecarComoBrancas(2);
    Anuncios escuta(m_sala->anunciador());
    // 2 minutes less 61 seconds leaves 59, inside the last minute: one announcement.
    m_c->t.relogio.ms += 61 * 1000;
    QTRY_COMPARE(escuta.textos(), QStringList{"1 minuto restante"});
    // 59 less 31 leaves 28 seconds, past the 30-second mark.
    m_c->t.relogio.ms += 31 * 1000;
    QTRY_COMPARE(escuta.textos(), (QStringList{"1 minuto restante", "30 segundos restantes"}));
    // 28 less 20 leaves 8, past the 10-second mark; the size is awaited first because the room's
    // timer must fire before the text exists.
    m_c->t.relogio.ms += 20 * 1000;
    QTRY_COMPARE(escuta.textos().size(), 3);
    QCOMPARE(escuta.textos().last(), QString("10 segundos restantes"));
    // Told once, not at every tick.
    QTest::qWait(400);
    QCOMPARE(escuta.textos().size(), 3);
}

void TstAcessibilidadeTabuleiro::mesasELancesSaoListas()
{
    // Two table announcements give two cards, read through the widget found by its object name.
    tratar("xC 1 bia - 0 10 15 5 0 0 1");
    tratar("xC 2 ana bia 1 5 5 2 2 40 0");
    QWidget *cartoes = m_sala->findChild<QWidget *>("cartoes");
    QVERIFY(cartoes);
    QAccessibleInterface *lista = QAccessible::queryAccessibleInterface(cartoes);
    QCOMPARE(lista->role(), QAccessible::List);
    QCOMPARE(lista->text(QAccessible::Name), QString("Mesas"));
    QStringList itens;
    QAccessibleInterface *primeira = nullptr;
    for (int i = 0; i < lista->childCount(); ++i) {
        QAccessibleInterface *item = lista->child(i);
        // The list may hold other children or hidden cards; only visible list items count, and the
        // first one is kept for pressing.
        if (item->role() != QAccessible::ListItem || item->state().invisible)
            continue;
        itens << item->text(QAccessible::Name);
        if (!primeira)
            primeira = item;
    }
    QCOMPARE(itens,
             (QStringList{"Mesa 1: brancas lugar livre, pretas bia; brancas 10 minutos mais 5 "
                          "segundos por lance, pretas 15 minutos mais 0 segundos por lance; "
                          "valendo pontos",
                          "Mesa 2: brancas ana, pretas bia; 5 minutos mais 2 segundos por lance; "
                          "limite de 40 lances; amistosa"}));
    // Pressing the item joins the table, as a click does.
    QVERIFY(primeira->actionInterface());
    // The accessible press sends the join request for table 1, as a click would.
    primeira->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY(m_c->enviou("xJ 1"));

    // A game is then started so the move list has content.
    comecarComoBrancas();
    teste::arrastarPeca(*tabuleiro(), "e2", "e4");
    tratar("x! 1 65 45 0 9000 9000");
    QAccessibleInterface *lances = QAccessible::queryAccessibleInterface(m_sala->movimentos());
    QCOMPARE(lances->role(), QAccessible::List);
    QCOMPARE(lances->text(QAccessible::Name), QString("Lances da partida"));
    // One row holds both the light and the dark move of a turn.
    QCOMPARE(lances->child(0)->text(QAccessible::Name), QString("1. e4        e5"));
}

void TstAcessibilidadeTabuleiro::casasDasDamas()
{
    // A draughts room built beside the chess room on the same client, at channel 6; the fixture
    // does not own it, so the test deletes it at the end.
    auto *damas = new Canal03(m_c->cliente, 10);
    damas->setCanal(6);
    damas->resize(820, 620);
    damas->show();
    // Draughts commands look rooms up through a list; here it holds only this one.
    boardgames::registrarComandosDamas(m_c->cliente, [damas] { return QList<Canal03 *>{damas}; });
    // Same join, ratings, ready and start sequence as chess, with the d prefix and the channel
    // number in each line.
    tratar("dJ 6 1 0 ana bia 15 15 0 0 0");
    tratar("dNR 6 1516 1500 1484");
    damas->iniciar()->cmd_Pronto()->click();
    tratar("dP 6");
    QCOMPARE(damas->relacao().estado(), Estado::Jogando);
    QAccessibleTableInterface *casas =
        QAccessible::queryAccessibleInterface(damas->tabuleiro())->tableInterface();
    QCOMPARE(casas->rowCount(), 10);
    // Dark squares by their numbers, the light ones by column and row.
    QCOMPARE(casas->cellAt(6, 3)->text(QAccessible::Name), QString("32, pedra branca"));
    QCOMPARE(casas->cellAt(5, 4)->text(QAccessible::Name), QString("28, vazia"));
    QCOMPARE(casas->cellAt(0, 1)->text(QAccessible::Name), QString("1, pedra preta"));
    // Rows count from the top, so row 9 is the bottom rank and (9,1) is the light square b1.
    QCOMPARE(casas->cellAt(9, 1)->text(QAccessible::Name), QString("b1, vazia"));
    Anuncios ditos(damas->anunciador());
    damas->tabuleiro()->setFocus(Qt::TabFocusReason);
    // Moving d4 to e5 by keys lands on the cell at (5,4), which both the announcement and the cell
    // call 28.
    teste::jogarComTeclado(*damas->tabuleiro(), "d4", "e5");
    QCOMPARE(damas->anunciador()->ultimo(), QString("Pedra branca para 28."));
    QCOMPARE(casas->cellAt(5, 4)->text(QAccessible::Name), QString("28, pedra branca"));
    // A new spy, so only what follows is heard; the opponent's move is told by square number.
    Anuncios escuta(damas->anunciador());
    tratar("d! 6 1 64 55 9000 9000");
    QCOMPARE(escuta.textos(), QStringList{"bia jogou pedra 23"});
    delete damas;
}

QTEST_MAIN(TstAcessibilidadeTabuleiro)
#include "tst_acessibilidadetabuleiro.moc"
