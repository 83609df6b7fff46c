/*
 * Tests the game-proposal dialog XPropor and the rating calculator XCalculadora, each on a fresh
 * connected client. Proposal tests fill the edits, click cmd_Ok and check the xC or dC line sent,
 * the warning shown for bad values and the settings kept under x_propor. oponenteNoFio is checked
 * on its own as a function from typed text to the wire name. Calculator tests type the second
 * player's points and games and read the first player's win, draw and loss ratings.
 */
#include "boardgames/clienteconectado.h"
#include "boardgames/xcalculadora.h"
#include "boardgames/xpropor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace marapa;
using boardgames::XCalculadora;
using boardgames::XPropor;

/// The proposal dialog and the rating calculator.
class TstDialogosJogo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A new client per test keeps sent lines, dialogs and settings from carrying over; the
    // previous one is released when the pointer is reassigned.
    void init() { m_c = std::make_unique<teste::ClienteConectado>(); }
    void propostaPadrao();
    void propostaValores_data();
    void propostaValores();
    void oponenteNoFio_data();
    void oponenteNoFio();
    void propostaDeDamasLevaASala();
    void calculadora_data();
    void calculadora();
    void calculadoraNaoQuebra();

private:
    std::unique_ptr<teste::ClienteConectado> m_c;
};

void TstDialogosJogo::propostaPadrao()
{
    // An empty second argument gives the general proposal, sent as xC with "-" for any opponent.
    XPropor d(m_c->cliente, QString());
    // The dark side follows the light side's values as they are typed.
    QCOMPARE(d.pretas_tempo()->text(), QString("15"));
    d.brancas_Tempo()->setText("10");
    d.brancas_adicional()->setText("5");
    QCOMPARE(d.pretas_tempo()->text(), QString("10"));
    QCOMPARE(d.pretas_adicional()->text(), QString("5"));
    d.brancas_Tempo()->setText("15");
    // "nenhum" for the added seconds goes out as 0. The move limit left at its default is stored
    // as infinito.
    d.brancas_adicional()->setText("nenhum");
    QSignalSpy enviada(&d, &XPropor::propostaEnviada);
    d.findChild<QPushButton *>("cmd_Ok")->click();
    QVERIFY(m_c->enviou("xC - 1 15 15 0 0 0 1"));
    QCOMPARE(enviada.count(), 1);
    QCOMPARE(m_c->t.config.ler("x_propor", "BTI"), QString("15"));
    QCOMPARE(m_c->t.config.ler("x_propor", "LM"), QString("infinito"));

    // The next dialog starts from what was chosen.
    m_c->t.config.gravar("x_propor", "Brancas", "0");
    XPropor outro(m_c->cliente, QString());
    QVERIFY(outro.opt_Pretas()->isChecked());
}

void TstDialogosJogo::propostaValores_data()
{
    QTest::addColumn<QString>("minutos");
    QTest::addColumn<QString>("segundosPretas");
    QTest::addColumn<QString>("limite");
    QTest::addColumn<QString>("linha"); // empty: refused
    // The accepted bounds are 99 minutes, 99 seconds and a 500-move limit. 120 seconds or a 501
    // limit is refused, and the typed minutes are copied to the dark side, as in the "um minuto"
    // row.
    QTest::newRow("limites aceitos") << "99"
                                     << "99"
                                     << "500"
                                     << "xC - 1 99 99 0 99 500 1";
    QTest::newRow("um minuto") << "1"
                               << "0"
                               << "0"
                               << "xC - 1 1 1 0 0 0 1";
    QTest::newRow("zero minuto") << "0"
                                 << "0"
                                 << "0"
                                 << "";
    QTest::newRow("minutos em branco") << ""
                                       << "0"
                                       << "0"
                                       << "";
    QTest::newRow("minutos negativos") << "-5"
                                       << "0"
                                       << "0"
                                       << "";
    QTest::newRow("segundos negativos") << "15"
                                        << "-5"
                                        << "0"
                                        << "";
    QTest::newRow("segundos demais") << "15"
                                     << "120"
                                     << "0"
                                     << "";
    QTest::newRow("limite demais") << "15"
                                   << "0"
                                   << "501"
                                   << "";
}

void TstDialogosJogo::propostaValores()
{
    QFETCH(QString, minutos);
    QFETCH(QString, segundosPretas);
    QFETCH(QString, limite);
    QFETCH(QString, linha);
    XPropor d(m_c->cliente, QString());
    d.brancas_Tempo()->setText(minutos);
    d.pretas_adicional()->setText(segundosPretas);
    d.movimentos()->setText(limite);
    d.findChild<QPushButton *>("cmd_Ok")->click();
    // An accepted proposal sends its line and opens no dialog.
    if (!linha.isEmpty()) {
        QVERIFY(m_c->enviou(linha));
        QVERIFY(m_c->t.dialogos.pedidos.isEmpty());
        return;
    }
    // A refused one warns once, sends no xC and resets the bad fields to nenhum and infinito.
    QCOMPARE(m_c->t.dialogos.textos(), QStringList{"Valores incorretos para novo jogo."});
    QCOMPARE(m_c->t.dialogos.pedidos.first().flags, int(plataforma::Botoes::IconeAviso));
    QCOMPARE(m_c->enviadas("xC"), QStringList());
    QCOMPARE(d.pretas_adicional()->text(), QString("nenhum"));
    QCOMPARE(d.movimentos()->text(), QString("infinito"));
}

void TstDialogosJogo::oponenteNoFio_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("fio");
    // The placeholder and blank text map to "-", and a space becomes character 160. A leading
    // colon or plus, a control character, or 31 characters also map to "-".
    QTest::newRow("qualquer um") << "<qualquer um>"
                                 << "-";
    QTest::newRow("vazio") << "   "
                           << "-";
    QTest::newRow("apelido") << "bia"
                             << "bia";
    QTest::newRow("com espaço") << "bia silva" << QString("bia") + QChar(160) + "silva";
    QTest::newRow("dois-pontos") << ":bia"
                                 << "-";
    QTest::newRow("sinal") << "+bia"
                           << "-";
    QTest::newRow("controle") << QString("bi") + QChar(9) + "a"
                              << "-";
    QTest::newRow("longo demais") << QString(31, 'a') << "-";
}

void TstDialogosJogo::oponenteNoFio()
{
    QFETCH(QString, texto);
    QFETCH(QString, fio);
    QCOMPARE(XPropor::oponenteNoFio(texto), fio);
}

void TstDialogosJogo::propostaDeDamasLevaASala()
{
    // With "d7" the proposal goes out as dC naming bia, with 0 for the dark side and 7 closing the
    // line. The move-limit field is hidden.
    XPropor d(m_c->cliente, "d7");
    d.opt_Pretas()->setChecked(true);
    d.chk_Rating()->setChecked(false);
    QVERIFY(d.movimentos()->isHidden());
    d.cmb_Contra()->setEditText("bia");
    d.findChild<QPushButton *>("cmd_Ok")->click();
    QVERIFY(m_c->enviou("dC bia 0 15 15 0 0 0 7"));
}

void TstDialogosJogo::calculadora_data()
{
    QTest::addColumn<QString>("p1");
    QTest::addColumn<QString>("j1");
    QTest::addColumn<QString>("p2");
    QTest::addColumn<QString>("j2");
    QTest::addColumn<QStringList>("jogador1");
    // Rows traced: two 1500 players with 30 games move by 16. A player with no games against 1600
    // gets 1950, 1550 or 1150. Against an opponent with 10 games the 1500 stays unchanged.
    QTest::newRow("estabelecidos") << "1500"
                                   << "30"
                                   << "1500"
                                   << "30" << QStringList{"1516", "1500", "1484"};
    QTest::newRow("provisório") << "1500"
                                << "0"
                                << "1600"
                                << "30" << QStringList{"1950", "1550", "1150"};
    QTest::newRow("adversário provisório") << "1500"
                                           << "30"
                                           << "1500"
                                           << "10" << QStringList{"1500", "1500", "1500"};
}

void TstDialogosJogo::calculadora()
{
    QFETCH(QString, p1);
    QFETCH(QString, j1);
    QFETCH(QString, p2);
    QFETCH(QString, j2);
    QFETCH(QStringList, jogador1);
    XCalculadora c;
    // preparar fills player 0. Player 1's points box starts with its placeholder selected, so
    // typing replaces it, and results follow each setText.
    c.preparar(p1, j1);
    QCOMPARE(c.txt_Pontos(1)->text(), QString("<altere aqui>"));
    QCOMPARE(c.txt_Pontos(1)->selectedText(), QString("<altere aqui>"));
    c.txt_Jogos(1)->setText(j2);
    c.txt_Pontos(1)->setText(p2);
    QCOMPARE((QStringList{c.txt_Vencendo(0)->text(), c.txt_Empatando(0)->text(),
                          c.txt_Perdendo(0)->text()}),
             jogador1);
}

void TstDialogosJogo::calculadoraNaoQuebra()
{
    XCalculadora c;
    c.preparar("1500", "30");
    c.txt_Jogos(1)->setText("30");
    c.txt_Pontos(1)->setText("1500");
    QCOMPARE(c.txt_Vencendo(0)->text(), QString("1516"));
    // Negative games read as none: a provisional player, no division by zero.
    c.txt_Jogos(1)->setText("-1");
    c.txt_Jogos(0)->setText("-1");
    QCOMPARE(c.txt_Vencendo(0)->text(), QString("1700"));
    // A result that does not fit leaves the boxes as they were.
    c.txt_Pontos(1)->setText("1e30");
    QCOMPARE(c.txt_Vencendo(0)->text(), QString("1700"));
    c.txt_Jogos(0)->setText("99999999999999999999");
    QCOMPARE(c.txt_Vencendo(0)->text(), QString("1700"));
}

QTEST_MAIN(TstDialogosJogo)
#include "tst_dialogosjogo.moc"
