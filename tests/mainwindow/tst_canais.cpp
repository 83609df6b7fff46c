/*
 * Tests the Canais room panel. Rooms are fed in through Criar_Canal from "id|type|name" strings,
 * and the tests read back their order, hidden placeholders, player counts, highlighting, choice by
 * mouse, keyboard and accessibility, scrolling, icons and clearing. Positions are 1-based. The
 * helpers find an EntradaCanal child by matching its geometry to the panel's rectangle for a
 * position. Tests that hover, click or look at the scroll bar show the panel and wait for it to be
 * exposed. FonteImagensFalsa records which icons are requested and delivers them later.
 */
#include "mainwindow/canais.h"
#include "mainwindow/capturas.h"
#include "mainwindow/entradacanal.h"
#include "mainwindow/figuras.h"
#include "mainwindow/fonteimagensfalsa.h"
#include "mainwindow/imagem.h"
#include "mainwindow/legenda.h"

#include <QAccessible>
#include <QLabel>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

using namespace marapa;
using janelas::Canais;
using janelas::EntradaCanal;

namespace {

/// "id|type|name" per room, in the order the server lists them.
void criar(Canais &painel, const QStringList &salas)
{
    for (const QString &sala : salas) {
        const QStringList partes = sala.split(QLatin1Char('|'));
        // Criar_Canal takes the name, the id, the type and a picture name, which here is always
        // empty. A non-numeric id would become 0.
        painel.Criar_Canal(partes.at(2), partes.at(0).toInt(), partes.at(1), QString());
    }
}

QList<int> ordem(const Canais &painel)
{
    // Covers every position from 1 to nSalas, hidden placeholders included.
    QList<int> ids;
    for (int p = 1; p <= painel.nSalas(); ++p)
        ids << painel.canalNaPosicao(p);
    return ids;
}

EntradaCanal *entradaNa(const Canais &painel, int posicao)
{
    const QRect alvo = painel.retanguloNaPosicao(posicao);
    for (EntradaCanal *e : painel.findChildren<EntradaCanal *>()) {
        // Entry geometry is relative to its parent, so it is shifted by the parent's position to
        // compare in panel coordinates. An empty rectangle, as hidden positions have, never
        // matches, so the helper returns nullptr.
        if (!alvo.isEmpty() && e->geometry().translated(e->parentWidget()->pos()) == alvo)
            return e;
    }
    return nullptr;
}

QScrollBar *barra(const Canais &painel)
{
    return painel.findChild<QScrollBar *>(QStringLiteral("canais_vs"));
}

QImage quiz()
{
    return janelas::figura(QStringLiteral("QuiZ")).toImage();
}

void verificarTabelaDePosicoes(const Canais &painel)
{
    // Position to id and id to position must stay inverse mappings after every change.
    for (int p = 1; p <= painel.nSalas(); ++p)
        QCOMPARE(painel.posicaoDoCanal(painel.canalNaPosicao(p)), p);
}

// Rooms of type -1 become hidden placeholders, and type 0 is treated as a chat room in the rows
// below.
const QStringList kSeis{"1|0|Fofoca", "2|1|Esportes", "3|1|Deserto",
                        "4|1|Cinema", "5|1|Brasil",   "6|-1|Avulsa"};

} // namespace

class TesteCanais : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void ordenacao_data();
    void ordenacao();
    void salaFixa35();
    void jogadores_data();
    void jogadores();
    void destaqueSoConectado();
    void escolha();
    void rolagem();
    void icones();
    void limpar();
    void nomeLongoNaDicaComoTexto();
    void nomesInteirosComDica();
    void batePapoComFiguraPropria();
};

void TesteCanais::ordenacao_data()
{
    QTest::addColumn<QStringList>("salas");
    QTest::addColumn<QList<int>>("esperada");
    QTest::addColumn<QList<int>>("ocultas");

    // The first three rooms keep their arrival order. The rest sort by name, so Brasil (5) comes
    // before Cinema (4), and the placeholder 6 goes last, hidden.
    QTest::newRow("seis salas, nomes em ordem inversa")
        << kSeis << QList<int>{1, 2, 3, 5, 4, 6} << QList<int>{6};
    // A chat room arriving late jumps to position 1 and pushes everything down, so the hidden
    // placeholder is now at position 7.
    QTest::newRow("bate-papo posterior vai ao topo")
        << (QStringList(kSeis) << "7|0|Zoeira") << QList<int>{7, 1, 2, 3, 5, 4, 6} << QList<int>{7};
    QTest::newRow("bate-papo entre as tres primeiras")
        << QStringList{"1|1|Musica", "2|1|Letras", "3|0|Papo"} << QList<int>{3, 1, 2}
        << QList<int>{};
    // A room listed again by the same id is not added twice.
    QTest::newRow("sala listada de novo fica uma vez")
        << QStringList{"1|1|Z", "2|1|Y", "1|1|Z", "3|1|X", "2|1|Y"} << QList<int>{1, 2, 3}
        << QList<int>{};
    // From the fourth position on, names decide: Alfa (5), Bravo (7), Charlie (6), Delta (4).
    QTest::newRow("a partir da quarta, por nome")
        << QStringList{"1|1|Z",    "2|1|Y",       "3|1|X",    "4|1|Delta",
                       "5|1|Alfa", "6|1|Charlie", "7|1|Bravo"}
        << QList<int>{1, 2, 3, 5, 7, 6, 4} << QList<int>{};
    // Both placeholders land after every normal room, at positions 6 and 7, even though they
    // arrived fourth and sixth.
    QTest::newRow("reserva empurrada para o fim")
        << QStringList{"1|1|Z",    "2|1|Y",      "3|1|X",   "4|-1|Avulsa",
                       "5|1|Beta", "6|-1|Outra", "7|1|Gama"}
        << QList<int>{1, 2, 3, 5, 7, 4, 6} << QList<int>{6, 7};
}

void TesteCanais::ordenacao()
{
    QFETCH(QStringList, salas);
    QFETCH(QList<int>, esperada);
    QFETCH(QList<int>, ocultas);

    Canais painel;
    // Sizing to the hint gives the entries real rectangles to compare.
    painel.resize(painel.sizeHint());
    criar(painel, salas);

    QCOMPARE(painel.nSalas(), esperada.size());
    QCOMPARE(ordem(painel), esperada);
    verificarTabelaDePosicoes(painel);
    int visiveis = 0;
    for (int p = 1; p <= painel.nSalas(); ++p) {
        // A hidden position reports no visibility and an empty rectangle. It also carries style
        // "-1" and the single character 0xFF as its name.
        const bool oculta = ocultas.contains(p);
        QCOMPARE(painel.visivelNaPosicao(p), !oculta);
        QCOMPARE(painel.retanguloNaPosicao(p).isEmpty(), oculta);
        visiveis += oculta ? 0 : 1;
        if (oculta) {
            QCOMPARE(painel.estiloNaPosicao(p), QStringLiteral("-1"));
            QCOMPARE(painel.nomeNaPosicao(p), QString(QChar(0xFF)));
        }
    }
    // Hidden placeholders are not counted in the scroll range and their widgets are hidden.
    QCOMPARE(barra(painel)->minimum(), 1);
    // The scroll range runs from 1 to the count of visible positions. For kSeis that is 5.
    QCOMPARE(barra(painel)->maximum(), visiveis);
    int widgetsVisiveis = 0;
    for (EntradaCanal *e : painel.findChildren<EntradaCanal *>())
        widgetsVisiveis += e->isVisibleTo(&painel) ? 1 : 0;
    QCOMPARE(widgetsVisiveis, visiveis);
}

void TesteCanais::salaFixa35()
{
    Canais painel;
    QStringList salas;
    // Names in descending order so that each new room sorts before the ones already listed.
    for (int id = 1; id <= 34; ++id)
        salas << QStringLiteral("%1|1|Sala %2").arg(id).arg(200 - id);
    salas << QStringLiteral("35|1|Zona");
    criar(painel, salas);
    // "Zona" sorts after every "Sala" name, yet room 35 takes position 4 and the QuiZ picture.
    QCOMPARE(painel.canalNaPosicao(4), 35);
    QCOMPARE(painel.nomeNaPosicao(4), QStringLiteral("Zona"));
    QCOMPARE(painel.imagemDoCanal(35).toImage(), quiz());

    // Later rooms, even with smaller names, never go above it.
    painel.Criar_Canal(QStringLiteral("Aaa"), 36, QStringLiteral("1"), QString());
    painel.Criar_Canal(QStringLiteral("Sala 100"), 37, QStringLiteral("1"), QString());
    QCOMPARE(painel.canalNaPosicao(4), 35);
    QCOMPARE(painel.canalNaPosicao(5), 36);
    QVERIFY(painel.posicaoDoCanal(37) > 5);
    QCOMPARE(painel.imagemDoCanal(35).toImage(), quiz());
    // The first three keep the "QuiZ" picture they got on arrival; sorted rooms do not.
    for (int id = 1; id <= 3; ++id)
        QCOMPARE(painel.imagemDoCanal(id).toImage(), quiz());
    QVERIFY(painel.imagemDoCanal(36).toImage() != quiz());
    // From position 6 onward the names must be in non-decreasing order.
    for (int p = 6; p < painel.nSalas(); ++p)
        QVERIFY2(painel.nomeNaPosicao(p) <= painel.nomeNaPosicao(p + 1),
                 qPrintable(QString::number(p)));
    verificarTabelaDePosicoes(painel);
}

void TesteCanais::jogadores_data()
{
    QTest::addColumn<int>("canal");
    QTest::addColumn<int>("contagem");
    QTest::addColumn<QString>("texto");
    QTest::newRow("doze") << 5 << 12 << "Jogadores: 12";
    QTest::newRow("nenhum") << 5 << 0 << "Jogadores: 0";
    // A negative count is shown without a space after the colon: -3 gives "Jogadores:-3".
    QTest::newRow("negativo sem espaco") << 5 << -3 << "Jogadores:-3";
    // Id 99 names no room, so nothing changes and room 5's text stays empty.
    QTest::newRow("sala desconhecida") << 99 << 4 << "";
}

void TesteCanais::jogadores()
{
    QFETCH(int, canal);
    QFETCH(int, contagem);
    QFETCH(QString, texto);

    Canais painel;
    criar(painel, kSeis);
    painel.definirJogadores(canal, contagem);
    // Every row inspects room 5. The others must stay empty, so a count never lands on the wrong
    // entry.
    const int p = painel.posicaoDoCanal(5);
    QCOMPARE(painel.jogadoresNaPosicao(p), texto);
    EntradaCanal *entrada = entradaNa(painel, p);
    QVERIFY(entrada);
    QCOMPARE(entrada->pessoas()->text(), texto);
    for (int outra = 1; outra <= painel.nSalas(); ++outra) {
        if (outra != p)
            QVERIFY(painel.jogadoresNaPosicao(outra).isEmpty());
    }
}

void TesteCanais::destaqueSoConectado()
{
    Canais painel;
    painel.resize(painel.sizeHint());
    criar(painel, kSeis);
    painel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&painel));
    const QPalette paleta = painel.palette();

    // While not connected, hovering highlights nothing, and destaque() stays at -1.
    QTest::mouseMove(&painel, painel.retanguloNaPosicao(2).center());
    QCOMPARE(painel.destaque(), -1);
    QVERIFY(!entradaNa(painel, 2)->destaque());

    painel.setConectado(true);
    QTest::mouseMove(&painel, painel.retanguloNaPosicao(3).center());
    QCOMPARE(painel.destaque(), 3);
    EntradaCanal *terceira = entradaNa(painel, 3);
    QVERIFY(terceira->destaque());
    QCOMPARE(terceira->nome()->palette().color(QPalette::WindowText),
             paleta.color(QPalette::HighlightedText));
    QCOMPARE(terceira->icone()->fundo(), paleta.color(QPalette::Highlight));
    QCOMPARE(painel.cursor().shape(), Qt::PointingHandCursor);

    // Moving to another entry gives the previous one its normal colours back.
    QTest::mouseMove(&painel, painel.retanguloNaPosicao(4).topLeft() + QPoint(10, 20));
    QCOMPARE(painel.destaque(), 4);
    QVERIFY(!terceira->destaque());
    QCOMPARE(terceira->nome()->palette().color(QPalette::WindowText), paleta.color(QPalette::Text));
    QCOMPARE(terceira->icone()->fundo(), paleta.color(QPalette::Base));

    // The title row is outside every entry.
    QTest::mouseMove(&painel, QPoint(20, 6));
    QCOMPARE(painel.destaque(), -1);
    QCOMPARE(painel.cursor().shape(), Qt::ArrowCursor);

    QTest::mouseMove(&painel, painel.retanguloNaPosicao(1).center());
    QCOMPARE(painel.destaque(), 1);
    // Disconnecting clears the highlight at once, without a mouse move.
    painel.setConectado(false);
    QCOMPARE(painel.destaque(), -1);
    QVERIFY(!entradaNa(painel, 1)->destaque());
}

void TesteCanais::escolha()
{
    Canais painel;
    painel.resize(painel.sizeHint());
    criar(painel, kSeis);
    painel.definirJogadores(4, 7);
    painel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&painel));
    QSignalSpy escolhido(&painel, &Canais::escolhido);
    QSignalSpy menu(&painel, &Canais::menuPedido);
    QSignalSpy ocultar(&painel, &Canais::ocultar);

    // escolhido carries the position, not the room id. In kSeis, position 5 holds room 4, Cinema.
    QTest::mouseClick(&painel, Qt::LeftButton, {}, painel.retanguloNaPosicao(5).center());
    QCOMPARE(escolhido.count(), 1);
    QCOMPARE(escolhido.takeFirst().at(0).toInt(), 5);

    // The right button asks for the menu where it was released.
    const QPoint ponto = painel.retanguloNaPosicao(2).topLeft() + QPoint(8, 8);
    // The right button emits menuPedido with the position and the global point of release, and
    // emits no escolhido.
    QTest::mouseClick(&painel, Qt::RightButton, {}, ponto);
    QCOMPARE(escolhido.count(), 0);
    QCOMPARE(menu.count(), 1);
    QCOMPARE(menu.at(0).at(0).toInt(), 2);
    QCOMPARE(menu.at(0).at(1).toPoint(), painel.mapToGlobal(ponto));

    // Outside every entry nothing is chosen.
    QTest::mouseClick(&painel, Qt::LeftButton, {}, QPoint(20, 6));
    QTest::mouseClick(&painel, Qt::LeftButton, {}, QPoint(20, painel.height() - 3));
    QCOMPARE(escolhido.count(), 0);

    // The keyboard and assistive technology choose too.
    painel.setConectado(true);
    painel.setFocus();
    // Starting from no highlight, two Down presses reach position 2, and Return chooses it.
    QTest::keyClick(&painel, Qt::Key_Down);
    QTest::keyClick(&painel, Qt::Key_Down);
    QTest::keyClick(&painel, Qt::Key_Return);
    QCOMPARE(escolhido.count(), 1);
    QCOMPARE(escolhido.takeFirst().at(0).toInt(), 2);

    const int p = painel.posicaoDoCanal(4);
    // The entry found by geometry for room 4 exposes the room name, the player text set by
    // definirJogadores(4, 7), and a press action that emits its position.
    QAccessibleInterface *item = QAccessible::queryAccessibleInterface(entradaNa(painel, p));
    QVERIFY(item);
    QCOMPARE(item->role(), QAccessible::ListItem);
    QCOMPARE(item->text(QAccessible::Name), QStringLiteral("Cinema"));
    QCOMPARE(item->text(QAccessible::Description), QStringLiteral("Jogadores: 7"));
    QVERIFY(item->actionInterface());
    item->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(escolhido.count(), 1);
    QCOMPARE(escolhido.takeFirst().at(0).toInt(), p);

    // The button is looked up by its object name as it stands, "fechar_Cnais".
    QToolButton *fechar = painel.findChild<QToolButton *>(QStringLiteral("fechar_Cnais"));
    QVERIFY(fechar);
    QCOMPARE(fechar->text(), QStringLiteral("X"));
    QCOMPARE(fechar->toolTip(), QStringLiteral("Ocultar"));
    fechar->click();
    QCOMPARE(ocultar.count(), 1);
}

void TesteCanais::rolagem()
{
    Canais painel;
    // 200 pixels cannot hold twelve entries, so the bar appears. The reserve room 13 is hidden, so
    // the range maximum is 12.
    painel.resize(painel.minimumSizeHint().width(), 200);
    criar(painel, {"1|0|Bate-papo", "2|1|Conhecimentos Gerais", "3|1|Iniciantes", "4|1|Cinema e TV",
                   "5|1|Música", "6|2|Xadrez Livre", "7|5|Damas 64", "8|5|Damas Internacionais",
                   "9|1|Esportes", "10|4|Geografia", "11|1|História do Brasil", "12|1|Vestibular",
                   "13|-1|Reserva"});
    for (int id = 1; id <= 12; ++id)
        painel.definirJogadores(id, (id * 7) % 23);
    painel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&painel));
    QScrollBar *vs = barra(painel);

    // The first entry sits at the layout's template offsets; the next ones 40 pixels apart,
    // all as wide as the longest name needs.
    const int largura = painel.retanguloNaPosicao(1).width();
    QVERIFY(largura >= EntradaCanal::kLargura);
    // Entries are 42 tall but their tops are 40 apart (16 then 56), so neighbours overlap by 2
    // pixels.
    QCOMPARE(painel.retanguloNaPosicao(1), QRect(4, 16, largura, 42));
    QCOMPARE(painel.retanguloNaPosicao(2), QRect(4, 56, largura, 42));
    EntradaCanal *primeira = entradaNa(painel, 1);
    QCOMPARE(primeira->icone()->mapTo(&painel, QPoint()), QPoint(6, 20));
    QCOMPARE(primeira->nome()->mapTo(&painel, QPoint()), QPoint(46, 28));
    QCOMPARE(primeira->pessoas()->mapTo(&painel, QPoint()), QPoint(48, 40));

    QVERIFY(vs->isVisible());
    QCOMPARE(vs->maximum(), 12);
    // The page step is the number of whole 42-pixel entries below the top offset: (200 - 16) / 42
    // = 4.
    QCOMPARE(vs->pageStep(), (200 - 16) / 42);
    QCOMPARE(vs->geometry().top(), 16);
    QCOMPARE(vs->height(), 200 - 16);

    painel.setConectado(true);
    QTest::mouseMove(&painel, painel.retanguloNaPosicao(3).center());
    QCOMPARE(painel.destaque(), 3);

    // At value 3, position 3 moves up to the top offset of 16, and the two entries before it lie
    // entirely above it.
    vs->setValue(3);
    QCOMPARE(painel.retanguloNaPosicao(3).top(), 16);
    QVERIFY(painel.retanguloNaPosicao(2).bottom() < 16);
    QVERIFY(painel.retanguloNaPosicao(1).bottom() < 16);

    // Room enough for every entry: the bar stays while scrolled, goes once back at the top.
    painel.resize(painel.width(), 700);
    QVERIFY(vs->isVisible());
    vs->setValue(1);
    QVERIFY(!vs->isVisible());
    QCOMPARE(painel.retanguloNaPosicao(1).top(), 16);
    marapa::teste::salvarCaptura(painel, QStringLiteral("canais.png"));
}

void TesteCanais::icones()
{
    teste::FonteImagensFalsa fonte;
    Canais painel;
    painel.setFonteImagens(&fonte);
    criar(painel, {"1|1|A", "2|1|B", "3|1|C"});
    // The first three show "QuiZ" and fetch nothing.
    QVERIFY(fonte.pedidos.isEmpty());

    painel.Criar_Canal(QStringLiteral("D"), 4, QStringLiteral("1"), QString());
    painel.Criar_Canal(QStringLiteral("E"), 5, QStringLiteral("2"), QStringLiteral("xadrez.ico"));
    painel.Criar_Canal(QStringLiteral("F"), 6, QStringLiteral("-1"), QString());
    // A type 1 room without a picture name asks for "sala.icone.1", and one with a picture name
    // asks for that name. A placeholder asks for nothing.
    QVERIFY(fonte.pedidosDe(QStringLiteral("sala.icone.1")) >= 1);
    QVERIFY(fonte.pedidosDe(QStringLiteral("xadrez.ico")) >= 1);
    QCOMPARE(fonte.pedidosDe(QStringLiteral("sala.icone.-1")), 0);
    // Requests ask for later delivery, with an Imagem widget as the target.
    QVERIFY(fonte.pedidos.first().pedir);
    QVERIFY(qobject_cast<janelas::Imagem *>(fonte.pedidos.first().alvo));

    // Until the picture arrives the entry shows the stand-in of its type, then the picture.
    QCOMPARE(painel.imagemDoCanal(5).toImage(),
             janelas::figuraDoTipo(QStringLiteral("2")).toImage());
    const QPixmap chegada = teste::pixmapDeCor(Qt::darkCyan);
    fonte.imagens.insert(QStringLiteral("xadrez.ico"), chegada);
    // The picture shows up only after the table holds it, so the check is retried until then.
    QTRY_COMPARE(painel.imagemDoCanal(5).toImage(), chegada.toImage());

    // A room sorted in before them pushes them down; each icon goes along with its room.
    const QPixmap estoque = teste::pixmapDeCor(Qt::darkYellow);
    fonte.imagens.insert(QStringLiteral("sala.icone.1"), estoque);
    QTRY_COMPARE(painel.imagemDoCanal(4).toImage(), estoque.toImage());
    painel.Criar_Canal(QStringLiteral("Aaa"), 7, QStringLiteral("5"), QString());
    QCOMPARE(ordem(painel), (QList<int>{1, 2, 3, 7, 4, 5, 6}));
    QCOMPARE(painel.imagemDoCanal(4).toImage(), estoque.toImage());
    QCOMPARE(painel.imagemDoCanal(5).toImage(), chegada.toImage());
    QCOMPARE(painel.imagemDoCanal(7).toImage(),
             janelas::figuraDoTipo(QStringLiteral("5")).toImage());
    QVERIFY(fonte.pedidosDe(QStringLiteral("sala.icone.5")) >= 1);
}

void TesteCanais::limpar()
{
    Canais painel;
    // 120 pixels is too short for the five visible rooms, so the bar is showing before the list is
    // cleared.
    painel.resize(painel.minimumSizeHint().width(), 120);
    criar(painel, kSeis);
    painel.setConectado(true);
    painel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&painel));
    QVERIFY(barra(painel)->isVisible());

    painel.limpar();
    QCOMPARE(painel.nSalas(), 0);
    // After limpar, both lookups answer 0 for an unknown id or position.
    QCOMPARE(painel.posicaoDoCanal(1), 0);
    QCOMPARE(painel.canalNaPosicao(1), 0);
    // The entry widgets may go away only after control returns to the event loop, so the check is
    // retried.
    QTRY_VERIFY(painel.findChildren<EntradaCanal *>().isEmpty());
    QVERIFY(!barra(painel)->isVisible());

    // A new list starts over at position 1.
    painel.Criar_Canal(QStringLiteral("Nova"), 9, QStringLiteral("1"), QString());
    QCOMPARE(painel.posicaoDoCanal(9), 1);
    QCOMPARE(painel.imagemDoCanal(9).toImage(), quiz());
}

void TesteCanais::nomeLongoNaDicaComoTexto()
{
    janelas::Legenda legenda;
    // 60 pixels is too narrow for the text, so it is elided with an ellipsis. The tooltip keeps
    // the markup escaped, so it reads as text.
    legenda.resize(60, 20);
    legenda.setTextoCompleto(QStringLiteral("<b>Sala</b> com um nome comprido demais"));
    QVERIFY(legenda.text().endsWith(QChar(0x2026)));
    QVERIFY(legenda.toolTip().contains(QStringLiteral("&lt;b&gt;Sala&lt;/b&gt;")));
    QVERIFY(!legenda.toolTip().contains(QStringLiteral("<b>")));
}

void TesteCanais::nomesInteirosComDica()
{
    // The local server's twelve rooms, as it lists them.
    Canais painel;
    criar(painel, {"1|0|Bate-papo", "2|1|Quiz Geral", "3|1|Quiz de Ciências",
                   "4|1|Quiz de História", "5|4|Quiz Relâmpago", "6|2|Xadrez",
                   "7|5|Damas (64 casas)", "8|5|Damas (100 casas)", "9|1|Quiz de Geografia",
                   "10|1|Quiz de Música", "11|1|Quiz de Cinema", "12|1|Quiz de Esportes"});
    painel.definirJogadores(8, 12);
    // At the minimum width hint, every full name must fit inside its entry and every entry inside
    // the panel. Each tip holds the escaped name.
    painel.resize(painel.minimumSizeHint().width(), 520);
    painel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&painel));
    for (int p = 1; p <= painel.nSalas(); ++p) {
        const EntradaCanal *e = entradaNa(painel, p);
        QVERIFY(e);
        QCOMPARE(e->nome()->text(), painel.nomeNaPosicao(p));
        QVERIFY2(e->nome()->geometry().right() < e->width(), qPrintable(painel.nomeNaPosicao(p)));
        QVERIFY(e->geometry().right() < painel.width());
        QVERIFY(painel.dicaNaPosicao(p).contains(painel.nomeNaPosicao(p).toHtmlEscaped()));
    }
    QVERIFY(painel.dicaNaPosicao(painel.posicaoDoCanal(8)).contains("Jogadores: 12"));
    marapa::teste::salvarCaptura(painel, QStringLiteral("canais-nomes.png"));

    // A name beyond the widest entry is shortened; the tip still has all of it, as text.
    const QString longo = QStringLiteral("Quiz <i>de</i> ") + QString(60, QLatin1Char('x'));
    painel.Criar_Canal(longo, 13, QStringLiteral("1"), QString());
    const int p = painel.posicaoDoCanal(13);
    QCOMPARE(entradaNa(painel, p)->width(), int(EntradaCanal::kLarguraMaxima));
    QVERIFY(entradaNa(painel, p)->nome()->text().endsWith(QChar(0x2026)));
    QVERIFY(painel.dicaNaPosicao(p).contains(longo.toHtmlEscaped()));
    QVERIFY(!painel.dicaNaPosicao(p).contains(QStringLiteral("<i>")));
}

void TesteCanais::batePapoComFiguraPropria()
{
    // Among the first three rooms, which show the "QuiZ" picture, a chat room keeps its own.
    Canais painel;
    criar(painel, kSeis);
    QCOMPARE(painel.canalNaPosicao(1), 1);
    // Room 1 is the chat room. At position 1 it shows imagemModelo, while positions 2 and 3 show
    // QuiZ.
    QCOMPARE(painel.imagemDoCanal(1).toImage(), janelas::Canais::imagemModelo().toImage());
    QVERIFY(painel.imagemDoCanal(1).toImage() != quiz());
    QCOMPARE(painel.imagemDoCanal(2).toImage(), quiz());
    QCOMPARE(painel.imagemDoCanal(3).toImage(), quiz());
}

QTEST_MAIN(TesteCanais)
#include "tst_canais.moc"
