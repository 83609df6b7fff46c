/*
 * Drives the profile windows through the teste::Fichario fixture. Each test asks the fixture's
 * rankings object for a Ficha, feeds server lines with tratar, checks what went out with recebeu
 * or enviouAlgo, and then reads the window's widgets. A profile request sends "fi" plus the
 * nickname and leaves the window hidden until an "fi" reply fills it. The "fia", "fib", "fic",
 * "fid", "fie" and "fif" replies then fill the scores, connection, rooms, team and titles of that
 * same window. Nicknames match without regard to case, and the VerFicha dialog is checked on its
 * own against the stored recent nicknames.
 */
#include "core/protocolo/argumentos.h"
#include "fichario.h"
#include "mainwindow/capturas.h"
#include "mainwindow/menuapelido.h"
#include "ranking/ficha.h"
#include "ranking/rotuloclicavel.h"
#include "ranking/verficha.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

using namespace marapa;
using ranking::Ficha;

/// Player profiles: the window table, the replies, the scores per room and the links.
class TstFicha : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void umaJanelaPorApelido();
    void dadosPessoais();
    void pontosPorSala_data();
    void pontosPorSala();
    void conexaoEquipeETitulos();
    void verificarFichaEscolheASalaPeloId();
    void links();
    void respostaSemJanelaIgnorada();
    void verFicha();
};

namespace {

// Opens a profile and answers it at once with a full "fi" reply, so the window ends up shown and
// filled. The reply gives the e-mail, the registration date and time, the birth date, the
// homepage, the city and state with underscores for blanks, and the full name after the colon; the
// other fields are not checked here.
Ficha *fichaDe(teste::Fichario &f, const QString &apelido)
{
    // The window must exist before the reply is fed, because a reply for a nickname with no window
    // is dropped (see respostaSemJanelaIgnorada).
    Ficha *ficha = f.rankings.PedirFicha(apelido);
    f.tratar("fi " + apelido +
             " bia@exemplo.com 01/02/2020 10:00 03/04/2026 21:30 05/06/1990 - www.bia.com.br "
             "Rio_de_Janeiro RJ :Beatriz Souza");
    return ficha;
}

} // namespace

// A second request that differs only in case reuses the same window but still sends a new "fi"
// request, and the title follows the latest spelling. Each window's Tag property holds its entry
// number in the table, counting from 1: "bia" is 1 and "caio" is 2. After "bia" closes, "duda"
// takes entry 1 and the count stays at 2.
void TstFicha::umaJanelaPorApelido()
{
    teste::Fichario f;
    Ficha *a = f.rankings.PedirFicha("Bia");
    QVERIFY(f.recebeu("fi Bia"));
    QVERIFY(!a->isVisible()); // hidden until the server answers
    // The MDI area shows a busy cursor while a reply is awaited; dadosPessoais checks that it goes
    // back to the arrow once the reply arrives.
    QCOMPARE(f.mdi.cursor().shape(), Qt::BusyCursor);
    Ficha *b = f.rankings.PedirFicha("bia");
    QCOMPARE(a, b);
    QVERIFY(f.recebeu("fi bia"));
    QCOMPARE(f.rankings.entradasDeFichas(), 1);
    QCOMPARE(a->windowTitle(), QString("Ficha de 'bia'"));

    Ficha *caio = f.rankings.PedirFicha("caio");
    QCOMPARE(f.rankings.entradasDeFichas(), 2);
    QCOMPARE(caio->property("Tag").toInt(), 2);
    // A closed window's entry is taken again before the table grows.
    a->close();
    // Polls, since the entry may be freed only after close() returns.
    QTRY_VERIFY(!f.rankings.ficha("bia"));
    Ficha *duda = f.rankings.PedirFicha("duda");
    QCOMPARE(f.rankings.entradasDeFichas(), 2);
    QCOMPARE(duda->property("Tag").toInt(), 1);
}

// The city and state are joined as "city - state" with underscores turned into blanks, and the
// registration date and time are separated by a run of blanks. Tabs 1 and 2 stay hidden until
// their own "fic" and "fie" replies come.
void TstFicha::dadosPessoais()
{
    teste::Fichario f;
    Ficha *ficha = fichaDe(f, "bia");
    QVERIFY(ficha->isVisible());
    QCOMPARE(f.mdi.cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(ficha->Nome()->text(), QString("Beatriz Souza"));
    QCOMPARE(ficha->campo("Cidade")->text(), QString("Rio de Janeiro - RJ"));
    QCOMPARE(ficha->campo("registro")->text(), QString("01/02/2020      10:00"));
    QCOMPARE(ficha->campo("nascimento")->text(), QString("05/06/1990"));
    QVERIFY(ficha->email()->isVisibleTo(ficha));
    QVERIFY(!ficha->SST_Fichas()->isTabVisible(1));
    QVERIFY(!ficha->SST_Fichas()->isTabVisible(2));

    // Empty fields come as "-" and hide their links.
    f.tratar("fi bia - 01/02/2020 10:00 03/04/2026 21:30 - - - Niterói RJ :B");
    QVERIFY(!ficha->email()->isVisibleTo(ficha));
    QVERIFY(!ficha->homepage()->isVisibleTo(ficha));
}

// Each row names a room in the profile's combo box, the "fia" request that choosing it must send,
// the reply and the four texts expected. The request carries the room's id: 6 for the cinema quiz,
// -1 for the total, -2 for the general monthly, 3 for chess and 5 for 64-square checkers. A count
// of 0 or 1 takes the singular word, a "-" reads "<não disponível>", and position 0 reads "<não
// colocado>".
void TstFicha::pontosPorSala_data()
{
    QTest::addColumn<QString>("entrada");
    QTest::addColumn<QString>("pedido");
    QTest::addColumn<QString>("resposta");
    QTest::addColumn<QStringList>("campos"); // pontos, apontos, cpontos, pos
    QTest::newRow("a quiz room") << "Quiz Cinema"
                                 << "fia bia 6"
                                 << "fia bia 12 1 3 4"
                                 << QStringList{"12 pontos", "1 ponto", "3 pontos", "4ª colocação"};
    QTest::newRow("not placed") << "*** Quiz [Total]"
                                << "fia bia -1"
                                << "fia bia 0 - - 0"
                                << QStringList{"0 ponto", "<não disponível>", "<não disponível>",
                                               "<não colocado>"};
    QTest::newRow("month") << "*** Quiz [Geral Mensal]"
                           << "fia bia -2"
                           << "fia bia 5 0 1 2"
                           << QStringList{"5 pontos", "0 ponto", "1 ponto", "2ª colocação"};
    QTest::newRow("games") << "Xadrez"
                           << "fia bia 3"
                           << "fia bia 1500 1400 12 9"
                           << QStringList{"1500 pontos", "1400 pontos", "12 jogos", "9ª colocação"};
    QTest::newRow("a board game not played yet")
        << "Damas (64 casas)"
        << "fia bia 5"
        << "fia bia 1500 - 0 0"
        << QStringList{"1500 pontos", "<não disponível>", "0 jogo", "<não colocado>"};
}

void TstFicha::pontosPorSala()
{
    QFETCH(QString, entrada);
    QFETCH(QString, pedido);
    QFETCH(QString, resposta);
    QFETCH(QStringList, campos);
    teste::Fichario f;
    Ficha *ficha = fichaDe(f, "bia");
    // MatchStartsWith would also accept an entry with text after the name; the comparison two
    // lines down rules that out.
    const int i = ficha->cmb_Canais()->findText(entrada, Qt::MatchStartsWith);
    QVERIFY(i > 0);
    // The player reads the room's name, and nothing more.
    QCOMPARE(ficha->cmb_Canais()->itemText(i), entrada);
    ficha->escolherSala(i);
    QVERIFY(f.recebeu(pedido));
    f.tratar(resposta);
    const QStringList lidos{ficha->campo("pontos")->text(), ficha->campo("apontos")->text(),
                            ficha->campo("cpontos")->text(), ficha->campo("pos")->text()};
    QCOMPARE(lidos, campos);
    const bool jogo = entrada == "Xadrez" || entrada.startsWith("Damas");
    // The third field's label depends on the kind of room: "Jogos:" for chess and checkers,
    // consecutive points for every other room.
    QCOMPARE(ficha->l_cpontos()->text(), QString(jogo ? "Jogos:" : "Pnts. consecutivos:"));
    // A "fib" reply appends its three counts in brackets to the points text already shown, so 10 2
    // 3 gives "[V:10 E:2 D:3]".
    f.tratar("fib bia 10 2 3");
    QCOMPARE(ficha->campo("pontos")->text(), campos.first() + " [V:10 E:2 D:3]");
}

// A "fic" reply reveals tab 1 and writes the version, adding the revision only when it is not 0.
// Each "fid" line appends one room name by id, so ids 2 and 6 give two lines. An "fie" reply
// reveals tab 2 with the team and its captain, and a "-" address keeps the team link hidden.
// Clicking the team name sends "$E i" with the team. An "fif" reply sets the titles label,
// singular for 1 and plural otherwise.
void TstFicha::conexaoEquipeETitulos()
{
    teste::Fichario f;
    Ficha *ficha = fichaDe(f, "bia");
    f.tratar("fic bia 1.4 0");
    QVERIFY(ficha->SST_Fichas()->isTabVisible(1));
    QCOMPARE(ficha->campo("versão")->text(), QString("1.4"));
    f.tratar("fic bia 1.4 2");
    QCOMPARE(ficha->campo("versão")->text(), QString("1.4      (Revisão 2)"));
    f.tratar("fid bia 2");
    f.tratar("fid bia 6");
    QCOMPARE(ficha->canais()->toPlainText(), QString("Quiz Geral\nQuiz Cinema"));

    f.tratar("fie bia Leoes ana 40 -");
    QVERIFY(ficha->SST_Fichas()->isTabVisible(2));
    QCOMPARE(ficha->QEqp()->text(), QString("Leoes"));
    QCOMPARE(ficha->campo("QEqp_Capitão")->text(), QString("ana"));
    QVERIFY(ficha->QEQP_URL()->isHidden());
    QTest::mouseClick(ficha->QEqp(), Qt::LeftButton);
    QVERIFY(f.recebeu("$E i Leoes"));

    f.tratar("fif bia 1");
    QCOMPARE(ficha->lbl_titulo()->text(), QString("1 título mensal conquistado"));
    f.tratar("fif bia 3");
    QCOMPARE(ficha->lbl_titulo()->text(), QString("3 títulos mensais conquistados"));
    ficha->escolherSala(0);
    QVERIFY(ficha->frm_titulos()->isVisibleTo(ficha));
    ficha->SST_Fichas()->setCurrentIndex(2);
    teste::salvarCaptura(*ficha, "ficha-equipe.png");
}

void TstFicha::verificarFichaEscolheASalaPeloId()
{
    // The chat room is not in the profile's list, so a position in the room list would point
    // one entry too far; the id finds the room.
    teste::Fichario f;
    // The nickname menu's Tag holds "nickname:room id". Triggering the profile item first asks for
    // the profile and then for the scores of room 2.
    f.mdi.mnu_Apelido()->Tag = "bia:2";
    f.mdi.mnu_Apelido()->item("mnu_Ficha")->trigger();
    QVERIFY(f.recebeu("fi bia"));
    QVERIFY(f.recebeu("fia bia 2"));
    Ficha *ficha = f.rankings.ficha("bia");
    QVERIFY(ficha->cmb_Canais()->currentText().startsWith("Quiz Geral"));
    QVERIFY(!f.enviouAlgo("fia bia 3"));
}

// Clicks on the e-mail, the homepage and the team address reach the launcher in click order. They
// arrive as a mailto: URL and as https: URLs, and https is added to addresses given without a
// scheme.
void TstFicha::links()
{
    teste::Fichario f;
    Ficha *ficha = fichaDe(f, "bia");
    QTest::mouseClick(ficha->email(), Qt::LeftButton);
    QTest::mouseClick(ficha->homepage(), Qt::LeftButton);
    f.tratar("fie bia Leoes ana 40 leoes.org");
    QTest::mouseClick(ficha->QEQP_URL(), Qt::LeftButton);
    QCOMPARE(f.base.lancador.enderecos,
             QList<QUrl>({QUrl("mailto:bia@exemplo.com"), QUrl("https://www.bia.com.br"),
                          QUrl("https://leoes.org")}));
    QVERIFY(f.base.lancador.inicios.isEmpty());

    // Text that is no address never reaches the launcher.
    f.tratar("fi bia x;xterm 01/02/2020 10:00 03/04/2026 21:30 - - file:///bin/sh a b :B");
    QTest::mouseClick(ficha->email(), Qt::LeftButton);
    QTest::mouseClick(ficha->homepage(), Qt::LeftButton);
    // Still three: neither click on the rejected texts added an address.
    QCOMPARE(f.base.lancador.enderecos.size(), 3);
}

// Replies for "caio", who has no window, leave bia's window untouched and create no window for
// caio.
void TstFicha::respostaSemJanelaIgnorada()
{
    teste::Fichario f;
    Ficha *ficha = fichaDe(f, "bia");
    f.tratar("fia caio 99 1 1 1");
    f.tratar("fi caio - a b c d - - - x y :Caio");
    QCOMPARE(ficha->Nome()->text(), QString("Beatriz Souza"));
    QCOMPARE(ficha->campo("pontos")->text(), QString());
    QVERIFY(!f.rankings.ficha("caio"));
}

// The combo box lists the recent nicknames stored under Pvt/UltMsg0, UltMsg1 and so on, and OK
// stays disabled until something is typed. A typed blank comes back as a non-breaking space
// (U+00A0). Accepting stores the chosen name as UltMsg0 and moves each earlier name down one key.
void TstFicha::verFicha()
{
    teste::Fichario f;
    auto &config = f.base.config;
    config.gravar("Pvt", "UltMsg0", "caio");
    config.gravar("Pvt", "UltMsg1", "duda");
    ranking::VerFicha dialogo(config, "f", "Verificar Ficha",
                              "Por favor, digite o apelido de quem você deseja verificar a ficha");
    QCOMPARE(dialogo.Jogador()->count(), 2);
    QVERIFY(!dialogo.cmd_OK()->isEnabled());
    QTest::keyClicks(dialogo.Jogador()->lineEdit(), "ze carlos");
    QCOMPARE(dialogo.escolhido(), QString("ze\u00a0carlos"));
    teste::salvarCaptura(dialogo, "verficha.png");
    QVERIFY(dialogo.cmd_OK()->isEnabled());
    QTest::mouseClick(dialogo.cmd_OK(), Qt::LeftButton);
    QCOMPARE(dialogo.result(), int(QDialog::Accepted));
    QCOMPARE(config.ler("Pvt", "UltMsg0"), QString("ze\u00a0carlos"));
    QCOMPARE(config.ler("Pvt", "UltMsg1"), QString("caio"));
    QCOMPARE(config.ler("Pvt", "UltMsg2"), QString("duda"));
}

QTEST_MAIN(TstFicha)
#include "tst_ficha.moc"
