/*
 * Drives the Mesa table card through its setters and the mouse, then reads back the child labels
 * it builds, found by object name, checking their text, visibility, palette colour, tooltip and
 * geometry. Signals are watched with QSignalSpy. The photo retry timer is ticked by hand, by
 * emitting its Timer signal against a fake image source, so lookups can be counted without waiting
 * on real time. The last test checks the stacking order of the card's children for both kinds of
 * game.
 */
#include "boardgames/mesa.h"
#include "mainwindow/fonteimagensfalsa.h"
#include "mainwindow/imagem.h"
#include "platform/temporizador.h"

#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

using namespace marapa;
using boardgames::Mesa;

/// The table card: what it shows for each seat, clock setting and kind of game.
class TstMesa : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void numeroNoTitulo();
    void assentoLivre_data();
    void assentoLivre();
    void tempos_data();
    void tempos();
    void limiteEAmistoso();
    void pontos();
    void cliques();
    void fotoQueNuncaChega();
    void coroasEPontosInteiros();

private:
    // findChild searches the whole subtree by object name, so each test depends on the names Mesa
    // gives its labels.
    static QLabel *rotulo(const Mesa &m, const QString &nome)
    {
        return m.findChild<QLabel *>(nome);
    }
    // The WindowText colour of the label's palette is the colour its text is drawn in; the clock
    // tests compare it with orange or white.
    static QColor cor(const Mesa &m, const QString &nome)
    {
        return rotulo(m, nome)->palette().color(QPalette::WindowText);
    }
};

void TstMesa::numeroNoTitulo()
{
    Mesa m;
    m.setNumero(5);
    QCOMPARE(rotulo(m, "Tabuleiro")->text(), QString("Tabuleiro 5"));
    QCOMPARE(m.Numero(), 5);
    m.setNumero(123);
    QCOMPARE(m.Numero(), 123);
    // The card keeps its fixed size whatever number it carries.
    QCOMPARE(m.size(), QSize(Mesa::kLargura, Mesa::kAltura));
}

// White is always "ana". The row decides whether the local nickname is that same player, which
// changes the invitation shown over the empty black seat.
void TstMesa::assentoLivre_data()
{
    QTest::addColumn<QString>("local");
    QTest::addColumn<QString>("convite");
    // The proposer sees that nobody sat yet; everybody else is invited.
    QTest::newRow("o próprio jogador") << "ana"
                                       << "Ninguém ainda";
    QTest::newRow("outro jogador") << "bia"
                                   << "Clique para jogar";
}

void TstMesa::assentoLivre()
{
    QFETCH(QString, local);
    QFETCH(QString, convite);
    Mesa m;
    m.setApelidoLocal(local);
    // An empty name for black leaves seat 1 free, so its announcement shows, while seat 0, taken
    // by white, hides its own.
    m.setPretas(QString());
    m.setBrancas("ana");
    QCOMPARE(rotulo(m, "Nick(0)")->text(), QString("ana"));
    QVERIFY(rotulo(m, "lbl_Anúncio(0)")->isHidden());
    QVERIFY(!rotulo(m, "lbl_Anúncio(1)")->isHidden());
    QCOMPARE(rotulo(m, "lbl_Anúncio(1)")->text(), convite);
    // Once someone sits in seat 1, its invitation goes away and pretas() returns the new name.
    m.setPretas("caio");
    QVERIFY(rotulo(m, "lbl_Anúncio(1)")->isHidden());
    QCOMPARE(m.pretas(), QString("caio"));
}

// Each row gives whole minutes for white and black (bt, pt) and added seconds (ba, pa). Counts of
// one use the singular, as in "1 minuto" and "1 seg". An added time of zero hides that side's
// label, so in the last row only adicional(0) shows.
void TstMesa::tempos_data()
{
    QTest::addColumn<int>("bt");
    QTest::addColumn<int>("pt");
    QTest::addColumn<int>("ba");
    QTest::addColumn<int>("pa");
    QTest::addColumn<QString>("textoBrancas");
    QTest::addColumn<QString>("adicionalBrancas");
    QTest::addColumn<bool>("brancasMenor");
    QTest::addColumn<bool>("pretasAdicionalVisivel");

    QTest::newRow("iguais") << 15 << 15 << 0 << 0 << "Tempo inicial: 15 minutos"
                            << "" << false << false;
    QTest::newRow("brancas com menos") << 10 << 15 << 0 << 0 << "Tempo inicial: 10 minutos"
                                       << "" << true << false;
    QTest::newRow("um minuto, um segundo") << 1 << 1 << 1 << 1 << "Tempo inicial: 1 minuto"
                                           << "Tempo adicional: 1 seg" << false << true;
    QTest::newRow("só brancas com adicional") << 5 << 5 << 5 << 0 << "Tempo inicial: 5 minutos"
                                              << "Tempo adicional: 5 segs" << false << false;
}

void TstMesa::tempos()
{
    QFETCH(int, bt);
    QFETCH(int, pt);
    QFETCH(int, ba);
    QFETCH(int, pa);
    QFETCH(QString, textoBrancas);
    QFETCH(QString, adicionalBrancas);
    QFETCH(bool, brancasMenor);
    QFETCH(bool, pretasAdicionalVisivel);
    Mesa m;
    m.setB_Tempo(bt);
    m.setP_Tempo(pt);
    m.setB_Adicional(ba);
    m.setP_Adicional(pa);
    QCOMPARE(rotulo(m, "tempo(0)")->text(), textoBrancas);
    QVERIFY(!rotulo(m, "tempo(0)")->isHidden());
    // The added-time label for white is visible exactly when the row expects a text for it, and
    // that text is checked only then.
    QCOMPARE(!rotulo(m, "adicional(0)")->isHidden(), !adicionalBrancas.isEmpty());
    if (!adicionalBrancas.isEmpty())
        QCOMPARE(rotulo(m, "adicional(0)")->text(), adicionalBrancas);
    QCOMPARE(!rotulo(m, "adicional(1)")->isHidden(), pretasAdicionalVisivel);
    // The side with less time is drawn in orange; the adding side stays white.
    QCOMPARE(cor(m, "tempo(0)"), brancasMenor ? QColor(255, 192, 128) : QColor(Qt::white));
    // Black's clock stays white in every row, so with bt 10 and pt 15 only tempo(0) turns orange.
    QCOMPARE(cor(m, "tempo(1)"), QColor(Qt::white));
    QCOMPARE(cor(m, "adicional(0)"), QColor(Qt::white));
}

// A move limit of zero hides the limit label, and 40 shows it with the count. The friendly flag
// starts false and, once set, shows its marker label.
void TstMesa::limiteEAmistoso()
{
    Mesa m;
    m.setMovimentos(0);
    QVERIFY(rotulo(m, "LMovimentos")->isHidden());
    m.setMovimentos(40);
    QVERIFY(!rotulo(m, "LMovimentos")->isHidden());
    QCOMPARE(rotulo(m, "LMovimentos")->text(), QString("Limite de movimentos: 40"));
    QVERIFY(!m.Amistoso());
    m.setAmistoso(true);
    QVERIFY(m.Amistoso());
    QCOMPARE(rotulo(m, "l_Amistoso")->text(), QString("AMISTOSO"));
}

void TstMesa::pontos()
{
    Mesa m;
    m.setBrancas("ana");
    // The rating is given as text. It shows in brackets beside white and in the tooltip of white's
    // nickname.
    m.Rating_Brancas("1500");
    QCOMPARE(rotulo(m, "lbl_rating(0)")->text(), QString("[1500]"));
    QCOMPARE(rotulo(m, "Nick(0)")->toolTip(), QString("Jogador com 1500 pontos"));
}

void TstMesa::cliques()
{
    Mesa m;
    m.setBrancas("ana");
    // The card is shown so that the simulated clicks reach it and its labels.
    m.show();
    QSignalSpy entrar(&m, &Mesa::Entrar);
    QSignalSpy perfil(&m, &Mesa::perfilPedido);
    // A click at (170, 70) on the card emits Entrar once.
    QTest::mouseClick(&m, Qt::LeftButton, {}, QPoint(170, 70));
    QCOMPARE(entrar.count(), 1);
    // A click on a nickname asks for the profile and does not join.
    QLabel *nick = rotulo(m, "Nick(0)");
    QTest::mouseClick(nick, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(entrar.count(), 1);
    QCOMPARE(perfil.count(), 1);
    // perfilPedido carries the clicked nickname as its first argument.
    QCOMPARE(perfil.first().first().toString(), QString("ana"));
    // The invitation over the free seat joins as well.
    QTest::mouseClick(rotulo(m, "lbl_Anúncio(1)"), Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(entrar.count(), 2);
}

void TstMesa::fotoQueNuncaChega()
{
    // The fake source starts with no photos, so every lookup for "ana" fails until one is
    // inserted. fonte is declared before m, so it is destroyed after the card that points at it.
    teste::FonteImagensFalsa fonte;
    Mesa m;
    m.setFonteImagens(&fonte);
    // The timer is taken by object name and its Timer signal is emitted directly, so each emission
    // counts as one tick with no real waiting.
    auto *lerfoto = m.findChild<plataforma::Temporizador *>("tmr_lerfoto");
    m.setBrancas("ana");
    QVERIFY(lerfoto->isEnabled());
    const auto tiques = [&](int n) {
        for (int i = 0; i < n; ++i)
            Q_EMIT lerfoto->Timer();
    };
    tiques(5);
    QVERIFY(lerfoto->isEnabled());
    // Still looked up after five ticks.
    const int antes = fonte.pedidosDe("ana");
    // The lookup may land after the tick returns, so QTRY_VERIFY polls until the request count
    // grows.
    QTRY_VERIFY(fonte.pedidosDe("ana") > antes);
    // The sixth tick ends the retries for good.
    tiques(1);
    QVERIFY(!lerfoto->isEnabled());
    const int depois = fonte.pedidosDe("ana");
    // Waiting 1.2 seconds with no new request shows that nothing restarts the lookups once the
    // timer is off.
    QTest::qWait(1200);
    QCOMPARE(fonte.pedidosDe("ana"), depois);

    // A new player in the seat starts the count again; once the photo is there the next tick
    // stops the timer.
    m.setPretas("bia");
    // Two ticks for the new player stay below the limit, so the timer is still on.
    tiques(2);
    QVERIFY(lerfoto->isEnabled());
    fonte.fotos.insert("bia", teste::pixmapDeCor(Qt::red));
    auto *foto = m.findChild<janelas::Imagem *>("foto(1)");
    // Once the photo exists, the seat's Imagem stops waiting and holds a non-null image.
    QTRY_VERIFY(!foto->aguardando());
    QVERIFY(!foto->imagem().isNull());
    tiques(1);
    QVERIFY(!lerfoto->isEnabled());
}

void TstMesa::coroasEPontosInteiros()
{
    // Nothing the card shows later is laid over a crown or over the points under it.
    for (const Mesa::Jogo jogo : {Mesa::Jogo::Xadrez, Mesa::Jogo::Damas}) {
        // The card is constructed for each kind of game, so both layouts are checked.
        Mesa m(jogo);
        m.setBrancas("ana");
        m.setPretas("bia");
        m.Rating_Brancas("1500");
        m.show();
        // Waits until the window is exposed, so that geometries and visibility are settled before
        // they are compared.
        QVERIFY(QTest::qWaitForWindowExposed(&m));
        // For each crown and rating label, every visible sibling after it in children() is checked
        // for overlap. Qt paints later siblings on top, so any of them that intersects would cover
        // it. The failure message names the covered widget and the one above it.
        for (const char *nome : {"coroa(0)", "coroa(1)", "lbl_rating(0)", "lbl_rating(1)"}) {
            auto *w = m.findChild<QWidget *>(QString::fromLatin1(nome));
            QVERIFY(w);
            const QObjectList irmaos = m.children();
            for (qsizetype i = irmaos.indexOf(w) + 1; i < irmaos.size(); ++i) {
                auto *acima = qobject_cast<QWidget *>(irmaos.at(i));
                if (!acima || !acima->isVisible())
                    continue;
                QVERIFY2(!acima->geometry().intersects(w->geometry()),
                         qPrintable(QString::fromLatin1(nome) + " sob " + acima->objectName()));
            }
        }
    }
}

QTEST_MAIN(TstMesa)
#include "tst_mesa.moc"
