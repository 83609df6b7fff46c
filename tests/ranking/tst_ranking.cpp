/*
 * Tests the ranking windows through the teste::Fichario fixture. abrirRanking sends an "R" or
 * "eRank" page request, and the "nJ" count and the "R" or "eR" lines fed back through tratar fill
 * the window's rows, scroll bar and labels. A line lands only when its code and kind match the
 * open ranking and its position falls in the page the scroll bar points at. Menus are walked by
 * item text to check the request each one sends. An "I" line fills the room sheet, the archive
 * builds a CGI address from a room and a month, and the address helpers decide which texts become
 * links.
 */
#include "fichario.h"
#include "mainwindow/capturas.h"
#include "mainwindow/canais.h"
#include "mainwindow/mdi.h"
#include "platform/temporizador.h"
#include "ranking/arqranking.h"
#include "ranking/chinfo.h"
#include "ranking/ficha.h"
#include "ranking/fotoranking.h"
#include "ranking/ranking.h"
#include "ranking/rotuloclicavel.h"
#include "ranking/textosranking.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>

using namespace marapa;
using ranking::Ranking;

/// The ranking window and its menus, the room information sheet, the archive and the rule
/// that turns other players' addresses into links.
class TstRanking : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pedidoETitulo_data();
    void pedidoETitulo();
    void linhas_data();
    void linhas();
    void paginacao();
    void proprioNomeEFotos();
    void cliqueNoNome();
    void menus_data();
    void menus();
    void janelaAtualSemSalaSoBipa();
    void informacoes_data();
    void informacoes();
    void arquivo();
    void enderecos_data();
    void enderecos();
};

namespace {

// Matches the exact text, so accelerator ampersands must be part of the text, as in "&Ranking
// Mensal". Returns null when no action matches, and the callers' QVERIFY catches that.
QAction *itemDoMenu(QMenu *menu, const QString &texto)
{
    const auto acoes = menu->actions();
    for (QAction *a : acoes) {
        if (a->text() == texto)
            return a;
    }
    return nullptr;
}

} // namespace

// The code picks both the request and the title. In these rows, codes from 1000 to 1999 are team
// rankings and send "eRank" with the code minus 1000: 1006 asks for "eRank 6", 1999 for "eRank
// 999" and 1000 for "eRank 0". Every other code goes out unchanged in an "R" request, including
// board-game codes such as 2005. Each request ends with "1 10" for the first page.
void TstRanking::pedidoETitulo_data()
{
    QTest::addColumn<int>("codigo");
    QTest::addColumn<QString>("pedido");
    QTest::addColumn<QString>("titulo");
    QTest::newRow("general") << 0 << "R 0 1 10"
                             << "Quiz Ranking Geral";
    QTest::newRow("monthly") << 999 << "R 999 1 10"
                             << "Quiz Ranking Mensal";
    QTest::newRow("daily") << 998 << "R 998 1 10"
                           << "Quiz Ranking Diário";
    QTest::newRow("champions") << 997 << "R 997 1 10"
                               << "Ranking dos Campeões";
    QTest::newRow("a room") << 6 << "R 6 1 10"
                            << "Quiz Cinema Ranking Mensal";
    QTest::newRow("chess, all time") << 3 << "R 3 1 10"
                                     << "Xadrez Ranking Geral";
    QTest::newRow("checkers, this month") << 2005 << "R 2005 1 10"
                                          << "Damas (64 casas) Ranking Mensal";
    QTest::newRow("team titles") << 1999 << "eRank 999 1 10"
                                 << "Quiz Equipe Ranking de Títulos";
    QTest::newRow("team month") << 1998 << "eRank 998 1 10"
                                << "Quiz Equipe Ranking Geral Mensal";
    QTest::newRow("team general") << 1000 << "eRank 0 1 10"
                                  << "Quiz Equipe Ranking Geral";
    QTest::newRow("a room's teams") << 1006 << "eRank 6 1 10"
                                    << "Quiz Ranking";
}

// A freshly opened ranking shows the wait label while its scroll bar stays enabled; paginacao
// shows the bar is disabled only while a later page is awaited.
void TstRanking::pedidoETitulo()
{
    QFETCH(int, codigo);
    QFETCH(QString, pedido);
    QFETCH(QString, titulo);
    teste::Fichario f;
    Ranking *r = f.rankings.abrirRanking(codigo, true);
    QVERIFY(f.recebeu(pedido));
    QCOMPARE(r->windowTitle(), titulo);
    QCOMPARE(r->lblPos()->text(), QString(" Aguarde... "));
    QVERIFY(r->vs()->isEnabled());
}

// valor is the scroll bar position the page starts at, and fila is the row expected to fill, or -1
// for none. A line lands in the row given by its position minus the value: with value 21, position
// 25 goes to row 4, while positions 20 and 31 fall outside the page. The champions code 997 and
// the team titles code 1999 count titles instead of points. Lines with another code are dropped,
// and so are team lines in a player ranking and player lines in a team ranking.
void TstRanking::linhas_data()
{
    QTest::addColumn<int>("codigo");
    QTest::addColumn<int>("valor");
    QTest::addColumn<QString>("linha");
    QTest::addColumn<int>("fila");
    QTest::addColumn<QString>("info");
    QTest::newRow("first place") << 999 << 1 << "R 999 1 bia 10" << 0
                                 << "1ª posição no ranking, com 10 pontos";
    QTest::newRow("one point") << 999 << 1 << "R 999 3 bia 1" << 2
                               << "3ª posição no ranking, com 1 ponto";
    QTest::newRow("25 at value 21")
        << 999 << 21 << "R 999 25 bia 4" << 4 << "25ª posição no ranking, com 4 pontos";
    QTest::newRow("31 at value 21 ignored") << 999 << 21 << "R 999 31 bia 4" << -1 << "";
    QTest::newRow("20 at value 21 ignored") << 999 << 21 << "R 999 20 bia 4" << -1 << "";
    QTest::newRow("one title") << 997 << 1 << "R 997 1 bia 1" << 0
                               << "1ª posição no ranking, com 1 título";
    QTest::newRow("three titles") << 997 << 1 << "R 997 2 bia 3" << 1
                                  << "2ª posição no ranking, com 3 títulos";
    QTest::newRow("team titles") << 1999 << 1 << "eR 999 1 Leoes 2" << 0
                                 << "1ª posição no ranking, com 2 títulos";
    QTest::newRow("a room's teams")
        << 1006 << 1 << "eR 6 2 Leoes 20" << 1 << "2ª posição no ranking, com 20 pontos";
    QTest::newRow("a board game's month")
        << 2003 << 1 << "R 2003 2 bia 1516" << 1 << "2ª posição no ranking, com 1516 pontos";
    QTest::newRow("stale code ignored") << 999 << 1 << "R 998 1 bia 10" << -1 << "";
    QTest::newRow("team line in a player ranking") << 999 << 1 << "eR 999 1 Leoes 2" << -1 << "";
    QTest::newRow("player line in a team ranking") << 1999 << 1 << "R 999 1 bia 2" << -1 << "";
}

void TstRanking::linhas()
{
    QFETCH(int, codigo);
    QFETCH(int, valor);
    QFETCH(QString, linha);
    QFETCH(int, fila);
    QFETCH(QString, info);
    teste::Fichario f;
    Ranking *r = f.rankings.abrirRanking(codigo, true);
    // The count comes first so the scroll bar's range can hold valor; QScrollBar clamps any value
    // set outside its range.
    f.tratar("nJ 40");
    r->vs()->setValue(valor);
    f.tratar(linha);
    // Every row up to NickMax is checked, so a line that lands in the wrong row fails as well.
    for (int i = 0; i <= r->NickMax(); ++i) {
        QCOMPARE(r->Info(i)->text(), i == fila ? info : QString());
        QCOMPARE(r->Apelido(i)->text().isEmpty(), i != fila);
    }
}

// Moving the scroll bar to 21 asks for the page that starts at 21 ("R 999 21 31"), shows the wait
// label and disables the bar until that page's first line arrives.
void TstRanking::paginacao()
{
    teste::Fichario f;
    Ranking *r = f.rankings.abrirRanking(999, true);
    f.tratar("nJ 40");
    f.tratar("R 999 1 bia 10");
    f.tratar("R 999 2 caio 5");
    QCOMPARE(r->vs()->maximum(), 40);

    r->vs()->setValue(21);
    QVERIFY(f.recebeu("R 999 21 31"));
    QCOMPARE(r->lblPos()->text(), QString(" Aguarde... "));
    QVERIFY(r->lblPos()->isVisible());
    teste::salvarCaptura(*r, "ranking-aguarde.png");
    QVERIFY(!r->vs()->isEnabled());
    // The page's first line brings the scroll bar back; the next row is cleared.
    f.tratar("R 999 21 duda 2");
    QVERIFY(!r->lblPos()->isVisible());
    QVERIFY(r->vs()->isEnabled());
    QCOMPARE(r->Apelido(0)->text(), QString("duda"));
    QCOMPARE(r->Apelido(1)->text(), QString());

    // Dragging shows the range.
    Q_EMIT r->vs()->sliderMoved(11);
    // The dragged value starts a range ten positions long: 11 gives 11 to 20.
    QCOMPARE(r->lblPos()->text(), QString(" Ranking de 11 a 20 "));

    // A count below one keeps a usable scroll bar.
    f.tratar("nJ 0");
    QCOMPARE(r->vs()->maximum(), 1);
    QVERIFY(r->vs()->isEnabled());
    f.tratar("nJ -5");
    QCOMPARE(r->vs()->maximum(), 1);

    // A team ranking clears the first name while the page is asked for.
    r = f.rankings.abrirRanking(1998, false);
    f.tratar("nJ 30");
    f.tratar("eR 998 1 Leoes 9");
    r->vs()->setValue(11);
    // Team code 1998 goes out as "eRank 998", the code minus 1000, and starts at the scroll value
    // 11.
    QVERIFY(f.recebeu("eRank 998 11 21"));
    QCOMPARE(r->Apelido(0)->text(), QString());
}

// Row 0 holds the fixture player's own nickname, so only that row is underlined and drawn in the
// fixed colour; its photo shows while bia's stays hidden.
void TstRanking::proprioNomeEFotos()
{
    teste::Fichario f;
    f.cliente.jogador.FotoAuto10 = false;
    Ranking *r = f.rankings.abrirRanking(999, true);
    f.tratar("R 999 1 ana 10");
    f.tratar("R 999 2 bia 5");
    QVERIFY(r->Apelido(0)->font().underline());
    QCOMPARE(r->Apelido(0)->palette().color(QPalette::WindowText), QColor(125, 2, 5));
    QVERIFY(!r->Apelido(1)->font().underline());
    QVERIFY(r->Foto(0)->isVisibleTo(r));
    QVERIFY(!r->Foto(1)->isVisibleTo(r));

    // Without the option the photos are only looked up here...
    r->pedirFotos();
    QVERIFY(!f.enviouAlgo("aI 1 :bia"));
    // ...and with it they are fetched.
    f.cliente.jogador.FotoAuto10 = true;
    r->pedirFotos();
    QVERIFY(f.recebeu("aI 1 :bia"));

    // A photo already in the folder shows at the next tick.
    QDir().mkpath(f.cliente.pastas().naTemporaria("Fotos"));
    QPixmap foto(30, 40);
    foto.fill(Qt::red);
    // The picture is saved as PNG under "<nickname>.foto" in the temporary Fotos folder, where the
    // window finds it when caio's row arrives.
    QVERIFY(foto.save(f.cliente.pastas().naTemporaria("Fotos/caio.foto"), "PNG"));
    f.tratar("R 999 3 caio 2");
    QVERIFY(r->Foto(2)->isVisibleTo(r));
    QVERIFY(!r->Foto(2)->vazia());
}

// Clicking a player row opens that player's profile, while clicking a team row sends the same "$E
// i" team request that a profile's team label sends.
void TstRanking::cliqueNoNome()
{
    teste::Fichario f;
    Ranking *r = f.rankings.abrirRanking(999, true);
    f.tratar("R 999 1 bia 10");
    QTest::mouseClick(r->Apelido(0), Qt::LeftButton);
    QVERIFY(f.recebeu("fi bia"));
    QVERIFY(f.rankings.ficha("bia"));
    QTest::mouseClick(r->Apelido(5), Qt::LeftButton); // an empty row does nothing

    r = f.rankings.abrirRanking(1000, true);
    f.tratar("eR 0 1 Leoes 30");
    QTest::mouseClick(r->Apelido(0), Qt::LeftButton);
    QVERIFY(f.recebeu("$E i Leoes"));
}

// Each path lists menu item texts separated by slashes, walked from the MDI menu "mnu_Ranking". A
// first part "lc" starts instead from the room popup, with its Tag set to room 6. A first part
// "canalN" starts from the room list popup, with its Tag set to room N's position in the list. In
// that popup, room 3 (chess) sends code 2003 rather than 3.
void TstRanking::menus_data()
{
    QTest::addColumn<QString>("caminho");
    QTest::addColumn<QString>("pedido");
    QTest::newRow("monthly") << "Quiz Ranking Mensal"
                             << "R 999 1 10";
    QTest::newRow("chess") << "Xadrez Ranking Geral"
                           << "R 3 1 10";
    QTest::newRow("checkers 64") << "Damas 64 Ranking Geral"
                                 << "R 5 1 10";
    QTest::newRow("checkers 100") << "Damas 100 Ranking Geral"
                                  << "R 4 1 10";
    QTest::newRow("team titles") << "Ranking de Equipes/Ranking dos Campeões"
                                 << "eRank 999 1 10";
    QTest::newRow("room popup, month") << "lc/Ranking Mensal"
                                       << "R 6 1 10";
    QTest::newRow("room popup, teams") << "lc/Ranking de Equipes"
                                       << "eRank 6 1 10";
    QTest::newRow("room list popup") << "canal2/&Ranking Mensal"
                                     << "R 2 1 10";
    QTest::newRow("room list popup, chess") << "canal3/&Ranking Mensal"
                                            << "R 2003 1 10";
}

void TstRanking::menus()
{
    QFETCH(QString, caminho);
    QFETCH(QString, pedido);
    teste::Fichario f;
    QMenu *menu = f.mdi.findChild<QMenu *>("mnu_Ranking");
    QVERIFY(menu);
    QStringList partes = caminho.split('/');
    if (partes.first() == "lc") {
        menu = f.rankings.mnu_lcRanking();
        menu->setProperty("Tag", 6);
        partes.removeFirst();
    } else if (partes.first().startsWith("canal")) {
        menu = f.mdi.mnu_Canal();
        // mid(5) drops the five letters of "canal", leaving the room id to look up.
        menu->setProperty("Tag", f.mdi.canais()->posicaoDoCanal(partes.first().mid(5).toInt()));
        partes.removeFirst();
    }
    // Every part except the last must name a submenu; the last part names the action to trigger.
    while (partes.size() > 1) {
        QAction *sub = itemDoMenu(menu, partes.takeFirst());
        QVERIFY(sub && sub->menu());
        menu = sub->menu();
    }
    QAction *item = itemDoMenu(menu, partes.first());
    QVERIFY(item);
    QVERIFY(item->isEnabled());
    item->trigger();
    QVERIFY(f.recebeu(pedido));
    QVERIFY(f.rankings.ranking()->isVisible());
}

// With no room open, F5 for the current room's ranking only beeps: it opens no window and sends no
// request.
void TstRanking::janelaAtualSemSalaSoBipa()
{
    teste::Fichario f;
    QAction *atual = f.mdi.item("mnu_RankingAtual");
    QVERIFY(atual->isEnabled());
    QCOMPARE(atual->shortcut(), QKeySequence(Qt::Key_F5));
    atual->trigger();
    QCOMPARE(f.base.som.bipes, 1);
    QVERIFY(!f.rankings.ranking());
    QVERIFY(!f.enviouAlgo("R "));
}

void TstRanking::informacoes_data()
{
    QTest::addColumn<QString>("linha");
    QTest::addColumn<QStringList>("esperado"); // Canal, duração, Valorização, pm, pt
    QTest::addColumn<QString>("campeao");
    QTest::addColumn<QString>("consecutivo");
    QTest::newRow("everybody plays") << "I 2 bia 120 30 10 0 0 0 0 7 bia :Assuntos gerais"
                                     << QStringList{"Quiz Geral", "Assuntos gerais", "30 segundos",
                                                    "10 pontos",  "Todos jogam",     "Todos jogam"}
                                     << "bia (120 pontos)"
                                     << "7 (bia)";
    QTest::newRow("ranges") << "I 6 - 0 45 1 100 0 20 500 0 - :Cinema"
                            << QStringList{"Quiz Cinema",
                                           "Cinema",
                                           "45 segundos",
                                           "1 ponto",
                                           "Jogam aqueles entre 100 e infinito",
                                           "Jogam aqueles entre 20 e 500"}
                            << "- (0 pontos)"
                            << "0 (-)";
}

void TstRanking::informacoes()
{
    QFETCH(QString, linha);
    QFETCH(QStringList, esperado);
    QFETCH(QString, campeao);
    QFETCH(QString, consecutivo);
    teste::Fichario f;
    f.tratar(linha);
    ranking::ChInfo *info = f.rankings.info();
    QVERIFY(info && info->isVisible());
    QCOMPARE(info->windowTitle(), QString("Informações"));
    const QStringList campos{info->Canal()->text(),   info->Tema()->text(),
                             info->duracao()->text(), info->Valorizacao()->text(),
                             info->pm()->text(),      info->pt()->text()};
    QCOMPARE(campos, esperado);
    QCOMPARE(info->Campeao()->text(), campeao);
    QCOMPARE(info->consecutivo()->text(), consecutivo);
    teste::salvarCaptura(*info, "ch_info.png");
    // The champion's name opens his profile; "-" is nobody.
    QTest::mouseClick(info->Campeao(), Qt::LeftButton);
    // Checks both directions: a profile for bia exists exactly when the champion text starts with
    // bia.
    QCOMPARE(f.rankings.ficha("bia") != nullptr, campeao.startsWith("bia"));
}

// The archive button opens an ArqRanking child of the MDI window. Its room list starts with the
// general monthly quiz and holds 7 entries, the year starts at 2000, and the month list holds 12
// entries.
void TstRanking::arquivo()
{
    teste::Fichario f;
    f.mdi.item("botao_arquivo")->trigger();
    QVERIFY(f.navegador);
    ranking::ArqRanking *arq = f.mdi.findChild<ranking::ArqRanking *>();
    QVERIFY(arq && arq->isVisible());
    QCOMPARE(arq->cmb_Sala()->itemText(0), QString("*** Quiz [Geral Mensal]"));
    QCOMPARE(arq->cmb_Sala()->count(), 7);
    QCOMPARE(arq->cmb_Ano()->currentText(), QString("2000"));
    QCOMPARE(arq->cmb_Mes()->count(), 12);

    // Nothing happens until both a room and a month are chosen.
    arq->cmb_Sala()->setCurrentIndex(0);
    Q_EMIT arq->cmb_Sala()->activated(0);
    QVERIFY(f.navegador->enderecos.isEmpty());
    arq->cmb_Mes()->setCurrentIndex(2);
    Q_EMIT arq->cmb_Mes()->activated(2);
    QCOMPARE(f.navegador->enderecos.size(), 1);
    const QUrl pagina = f.navegador->enderecos.last();
    QCOMPARE(pagina.scheme(), QString("http"));
    QCOMPARE(pagina.host(), QString("127.0.0.1"));
    QCOMPARE(pagina.port(), 8004);
    QCOMPARE(pagina.path(), QString("/cgi-bin/ranking.cgi"));
    // The general monthly entry sends a text as its room value, while a numbered room such as the
    // cinema quiz sends its id, 6.
    QCOMPARE(QUrlQuery(pagina).queryItemValue("sala", QUrl::FullyDecoded), QString("nsal]"));
    // Month index 2 gives "-03", since the month list counts from 0.
    QCOMPARE(QUrlQuery(pagina).queryItemValue("data"), QString("2000-03"));
    QVERIFY(arq->aguarde()->isVisible());

    // A failed page leaves the wait frame up; a loaded one shows the browser.
    f.navegador->terminar(false);
    QVERIFY(arq->aguarde()->isVisible());
    const int cinema = arq->cmb_Sala()->findText("Quiz Cinema", Qt::MatchStartsWith);
    arq->cmb_Sala()->setCurrentIndex(cinema);
    Q_EMIT arq->cmb_Sala()->activated(cinema);
    // With a month already chosen, picking another room asks for a new page at once.
    QCOMPARE(QUrlQuery(f.navegador->enderecos.last()).queryItemValue("sala"), QString("6"));
    f.navegador->terminar(true);
    QVERIFY(!arq->aguarde()->isVisible());
    QVERIFY(arq->ie()->isVisible());
    teste::salvarCaptura(*arq, "arq_ranking.png");
}

// Page text without a scheme gets https. http and https are kept, with the scheme lowercased.
// Anything else gives an empty URL, including a file: URL, text that looks like a shell command
// and the "-" placeholder. An e-mail becomes mailto: only when it is a bare address; a query part
// or a leading argument gives an empty URL.
void TstRanking::enderecos_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("email");
    QTest::addColumn<QString>("endereco");
    QTest::newRow("page without scheme")
        << "www.bia.com.br/x" << false << "https://www.bia.com.br/x";
    QTest::newRow("http kept") << "http://bia.org" << false << "http://bia.org";
    QTest::newRow("HTTPS kept") << "HTTPS://bia.org" << false << "https://bia.org";
    QTest::newRow("a program is no page") << "file:///usr/bin/xterm" << false << "";
    QTest::newRow("command text") << "x & rm -rf ~" << false << "";
    QTest::newRow("dash is empty") << "-" << false << "";
    QTest::newRow("e-mail") << "bia@exemplo.com" << true << "mailto:bia@exemplo.com";
    QTest::newRow("e-mail with a header") << "bia@exemplo.com?subject=x" << true << "";
    QTest::newRow("e-mail with an argument") << "-x bia@exemplo.com" << true << "";
}

void TstRanking::enderecos()
{
    QFETCH(QString, texto);
    QFETCH(bool, email);
    QFETCH(QString, endereco);
    const QUrl url = email ? ranking::enderecoDeEmail(texto) : ranking::enderecoDePagina(texto);
    QCOMPARE(url.toString(), endereco);
    // A non-empty result must also pass plataforma::enderecoPermitido.
    if (!endereco.isEmpty())
        QVERIFY(plataforma::enderecoPermitido(url));
}

QTEST_MAIN(TstRanking)
#include "tst_ranking.moc"
