/*
 * Tests a quiz room's input box and notice panel by sending synthetic key events to a SalaQuiz
 * fixture. digitar scripts whole editing sessions from one string, with QChar(8) for Backspace and
 * '\r' for Return. Lines sent to the server are awaited with s.par.aguardarLinha and beeps are
 * counted in s.som.bipes. Dialog answers are queued in s.dialogos.entradas, and opened addresses
 * and program starts are recorded by s.lancador. Fake keyboard replays are recorded in
 * s.teclado.digitados and can be rewritten through s.teclado.alterar.
 */
#include "mainwindow/navegadorbanner.h"
#include "platform/temporizador.h"
#include "quiz/areamensagens.h"
#include "quiz/caixaentrada.h"
#include "quiz/painelaviso.h"
#include "quiz/ztmsg.h"
#include "salaquiz.h"

#include <QLabel>
#include <QScrollBar>
#include <QUrlQuery>

using namespace marapa;
using teste::SalaQuiz;

/// The input box and the notices of a quiz room: sending, history, completion, the colour
/// shortcut, slash commands, the line cap, the paste guard and the shortcut check.
class TstEntradaQuiz : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void enviaEMostra();
    void historico();
    void teclaSoltaSemPressionar();
    void completarApelido_data();
    void completarApelido();
    void comandos_data();
    void comandos();
    void limiteDeLinhas_data();
    void limiteDeLinhas();
    void guardaDeColagem();
    void verificacaoDeAtalho_data();
    void verificacaoDeAtalho();
    void pontosDeOutroJogador();
    void cliqueNoBannerAbreUmEndereco();

private:
    /// One typed character, any character (QTest::keyClicks takes Latin-1 only).
    static void teclar(QWidget *caixa, QChar c)
    {
        // The key code is Key_unknown, so the box receives the character through the event text
        // alone, press and then release.
        QKeyEvent pressionar(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(caixa, &pressionar);
        QKeyEvent soltar(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(caixa, &soltar);
    }
    static void digitar(QWidget *caixa, const QString &teclas)
    {
        for (const QChar c : teclas) {
            // Only Backspace and Return become real key codes, and every other character goes
            // through teclar.
            if (c == QChar(8))
                QTest::keyClick(caixa, Qt::Key_Backspace);
            else if (c == QLatin1Char('\r'))
                QTest::keyClick(caixa, Qt::Key_Return);
            else
                teclar(caixa, c);
        }
    }
};

void TstEntradaQuiz::enviaEMostra()
{
    SalaQuiz s;
    // The typed "~4" goes out as QChar(3) followed by "4", while the shown line drops the code and
    // reads "oi 4gente".
    digitar(s.sala->caixa(), "oi ~4gente\r");
    QVERIFY(s.par.aguardarLinha("M 1 :oi " + QString(QChar(3)) + "4gente"));
    QCOMPARE(s.sala->linhas().last(), QString("eu: oi 4gente"));
    QVERIFY(s.sala->caixa()->text().isEmpty());
    // An empty line beeps and sends nothing.
    digitar(s.sala->caixa(), "   \r");
    QCOMPARE(s.som.bipes, 1);
}

void TstEntradaQuiz::historico()
{
    SalaQuiz s;
    // A line from ana sits after each own line, so the history must recall only what this player
    // sent.
    for (const char *texto : {"primeira", "segunda"}) {
        digitar(s.sala->caixa(), QString::fromLatin1(texto) + "\r");
        s.sala->CH_Msg("ana", "oi");
    }
    quiz::CaixaEntrada *caixa = s.sala->caixa();
    // Two Ups go back from "segunda" to "primeira". The first Down keeps "primeira" and the second
    // brings back "segunda".
    QTest::keyClick(caixa, Qt::Key_Up);
    QCOMPARE(caixa->text(), QString("segunda"));
    QTest::keyClick(caixa, Qt::Key_Up);
    QCOMPARE(caixa->text(), QString("primeira"));
    QTest::keyClick(caixa, Qt::Key_Down);
    QCOMPARE(caixa->text(), QString("primeira"));
    QTest::keyClick(caixa, Qt::Key_Down);
    QCOMPARE(caixa->text(), QString("segunda"));
    // Down after the last own line clears the box.
    QTest::keyClick(caixa, Qt::Key_Down);
    QCOMPARE(caixa->text(), QString());
}

void TstEntradaQuiz::teclaSoltaSemPressionar()
{
    // Keys pressed elsewhere (the Escape that closed a dialog over the room) go up here.
    SalaQuiz s;
    s.sala->show();
    digitar(s.sala->caixa(), "minha\r");
    // A release with no press, for either Up or Escape, must do nothing: no recall and no
    // minimize.
    for (const Qt::Key tecla : {Qt::Key_Up, Qt::Key_Escape}) {
        QTest::keyRelease(s.sala->caixa(), tecla);
        QVERIFY(s.sala->caixa()->text().isEmpty());
        QVERIFY(!s.sala->isMinimized());
    }
    // Full clicks then work as usual: Up recalls the last line and Escape minimizes the room.
    QTest::keyClick(s.sala->caixa(), Qt::Key_Up);
    QCOMPARE(s.sala->caixa()->text(), QString("minha"));
    QTest::keyClick(s.sala->caixa(), Qt::Key_Escape);
    QTRY_VERIFY(s.sala->isMinimized());
}

void TstEntradaQuiz::completarApelido_data()
{
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("resultado");

    // Typing ':' after a prefix completes to the nickname plus ": ", ignoring case.
    QTest::newRow("prefix, any case") << "mar:"
                                      << "Marcelo: ";
    // Both nicknames start with "ma", and Marcelo wins because his 30 points put him on the first
    // row.
    QTest::newRow("first row wins") << "ma:"
                                    << "Marcelo: ";
    // '?' matches any single character, so "m?ri" picks maria.
    QTest::newRow("a wildcard counts") << "m?ri:"
                                       << "maria: ";
    QTest::newRow("no match types the colon") << "zé:"
                                              << "zé:";
    // Once a blank has been typed, the colon is inserted as typed.
    QTest::newRow("a blank typed: plain colon") << "oi mar:"
                                                << "oi mar:";
}

void TstEntradaQuiz::completarApelido()
{
    QFETCH(QString, digitado);
    QFETCH(QString, resultado);
    SalaQuiz s;
    s.sala->MaisJogador("Marcelo", 30);
    s.sala->MaisJogador("maria", 10);
    digitar(s.sala->caixa(), digitado);
    QCOMPARE(s.sala->caixa()->text(), resultado);
}

void TstEntradaQuiz::comandos_data()
{
    QTest::addColumn<QString>("comando");
    QTest::addColumn<int>("linhas");
    QTest::addColumn<QString>("enviada");

    // The room holds three lines before the command: the entry notice and two from ana. /clear and
    // /CLS empty it, an unknown command keeps all three, and /part sends "s 1". Every case beeps
    // once.
    QTest::newRow("clear") << "/clear" << 0 << QString();
    QTest::newRow("cls in capitals") << "/CLS" << 0 << QString();
    QTest::newRow("unknown only beeps") << "/xyz" << 3 << QString();
    QTest::newRow("part leaves") << "/part" << 3 << "s 1";
}

void TstEntradaQuiz::comandos()
{
    QFETCH(QString, comando);
    QFETCH(int, linhas);
    QFETCH(QString, enviada);
    SalaQuiz s;
    s.sala->CH_Msg("ana", "um");
    s.sala->CH_Msg("ana", "dois");
    digitar(s.sala->caixa(), comando + "\r");
    QCOMPARE(s.sala->linhas().size(), linhas);
    QCOMPARE(s.som.bipes, 1);
    // The box keeps its text, red while it starts with "/".
    QCOMPARE(s.sala->caixa()->text(), comando);
    QCOMPARE(s.sala->caixa()->palette().color(QPalette::Text), QColor(128, 0, 0));
    if (!enviada.isEmpty())
        QVERIFY(s.par.aguardarLinha(enviada));
    // The command text itself never goes out as a chat line.
    QVERIFY(!s.par.linhas.contains("M 1 :" + comando));
}

void TstEntradaQuiz::limiteDeLinhas_data()
{
    QTest::addColumn<int>("limite");
    QTest::addColumn<int>("antes");
    QTest::addColumn<bool>("limpar");
    QTest::addColumn<int>("novoLimite");
    QTest::addColumn<QStringList>("esperado");
    QTest::addColumn<int>("minimo");

    QTest::newRow("the cap drops the oldest line")
        << 3 << 3 << false << 3 << QStringList{"a: 2", "a: 3", "a: novo"} << 2;
    // Six lines under a cap of 3 leave 4 to 6. After /clear only the new line shows and minimo is
    // back to 0.
    QTest::newRow("clear after lines were dropped shows the next line")
        << 3 << 6 << true << 3 << QStringList{"a: novo"} << 0;
    QTest::newRow("a lowered cap drops everything below the new minimum")
        << 5 << 4 << false << 2 << QStringList{"a: 4", "a: novo"} << 4;
}

void TstEntradaQuiz::limiteDeLinhas()
{
    QFETCH(int, limite);
    QFETCH(int, antes);
    QFETCH(bool, limpar);
    QFETCH(int, novoLimite);
    QFETCH(QStringList, esperado);
    QFETCH(int, minimo);
    SalaQuiz s;
    s.cliente.MSGS_MAX = limite;
    s.sala->area()->limpar(); // without the entry notice
    for (int i = 1; i <= antes; ++i)
        s.sala->CH_Msg("a", QString::number(i));
    if (limpar)
        digitar(s.sala->caixa(), "/clear\r");
    // The cap is changed before the new line, so the drop happens when that line arrives.
    s.cliente.MSGS_MAX = novoLimite;
    s.sala->CH_Msg("a", "novo");
    QCOMPARE(s.sala->linhas(), esperado);
    QCOMPARE(s.sala->area()->minimo(), minimo);
    // The view follows the new line.
    QCOMPARE(s.sala->area()->vs()->value(), s.sala->nMensagens());
    QVERIFY(s.sala->area()->linha(s.sala->nMensagens()));
}

void TstEntradaQuiz::guardaDeColagem()
{
    SalaQuiz s;
    // No question: a paste stays.
    s.sala->caixa()->setText("colado");
    QCOMPARE(s.sala->caixa()->text(), QString("colado"));
    s.sala->caixa()->clear();

    // While a question runs, text set without typing (a paste) is wiped and the "Mensagens
    // automáticas" notice appears.
    s.tratar("p 1 - :Quanto é 2+2?");
    s.sala->caixa()->setText("quatro");
    QCOMPARE(s.sala->caixa()->text(), QString());
    QVERIFY(s.sala->stat()->isVisible());
    QCOMPARE(s.sala->stat()->l_titulo()->text(), QString("Mensagens automáticas"));
    QCOMPARE(s.sala->stat()->l_desc()->text(),
             QString("Favor digitar manualmente suas respostas durante os jogos."));
    // Typed keys stay; the history recalls too.
    digitar(s.sala->caixa(), "quatro");
    QCOMPARE(s.sala->caixa()->text(), QString("quatro"));
    digitar(s.sala->caixa(), "\r");
    QVERIFY(s.par.aguardarLinha("M 1 :quatro"));
    QTest::keyClick(s.sala->caixa(), Qt::Key_Up);
    QCOMPARE(s.sala->caixa()->text(), QString("quatro"));
    // A new notice while one is held only changes the texts.
    QTRY_VERIFY_WITH_TIMEOUT(s.sala->stat()->segurando(), 3000);
    s.sala->Msg("Outro", "texto", QPixmap());
    QCOMPARE(s.sala->stat()->l_titulo()->text(), QString("Outro"));
    QVERIFY(s.sala->stat()->segurando());
    QVERIFY(!s.sala->stat()->tmr_Msg1()->isEnabled());
}

void TstEntradaQuiz::verificacaoDeAtalho_data()
{
    QTest::addColumn<QString>("teclas");
    QTest::addColumn<bool>("alterar");
    QTest::addColumn<QString>("enviada");
    QTest::addColumn<QString>("roteiro");

    const QString c3(QChar(3));
    // roteiro is the first replay the fake keyboard got, empty when none happened. "abd",
    // Backspace, "c" replays "d" with a Backspace.
    QTest::newRow("no erasing: no replay") << "abc\r" << false << "abc" << QString();
    QTest::newRow("an erased letter comes back") << "abd\x08"
                                                    "c\r"
                                                 << false << "abc" << QString("d") + QChar(8);
    // The tilde had already become QChar(3) in the box, so that character is what gets replayed
    // before the Backspace.
    QTest::newRow("tilde then Backspace does not lock") << "ab~\x08"
                                                           "c\r"
                                                        << false << "abc" << c3 + QChar(8);
    // With alterar set, the replay comes back changed, and the box must lock instead of sending.
    QTest::newRow("an expander changes the text: locked")
        << "brb\x08"
           "b\r"
        << true << QString() << QString("b") + QChar(8);
}

void TstEntradaQuiz::verificacaoDeAtalho()
{
    QFETCH(QString, teclas);
    QFETCH(bool, alterar);
    QFETCH(QString, enviada);
    QFETCH(QString, roteiro);
    SalaQuiz s;
    if (alterar)
        s.teclado.alterar = [](const QString &t) { return QString(" volto já") + t; };
    digitar(s.sala->caixa(), teclas);
    QCOMPARE(s.teclado.digitados.isEmpty() ? QString() : s.teclado.digitados.first(), roteiro);
    if (!enviada.isEmpty()) {
        QVERIFY(s.par.aguardarLinha("M 1 :" + enviada));
        QVERIFY(s.sala->caixa()->isEnabled());
        QVERIFY(s.sala->caixa()->text().isEmpty());
        // The next line goes out at once: the check starts afresh.
        digitar(s.sala->caixa(), "de novo\r");
        QVERIFY(s.par.aguardarLinha("M 1 :de novo"));
        return;
    }
    QCOMPARE(s.sala->caixa()->text(), quiz::CaixaEntrada::kTextoBloqueio);
    QVERIFY(!s.sala->caixa()->isEnabled());
    // Waiting 100 ms lets any delayed send show up before checking that no "M 1" line left.
    QTest::qWait(100);
    QVERIFY(!std::any_of(s.par.linhas.begin(), s.par.linhas.end(),
                         [](const QString &l) { return l.startsWith("M 1"); }));
}

void TstEntradaQuiz::pontosDeOutroJogador()
{
    SalaQuiz s;
    // Two dialog answers are queued, one for each trigger of the Pontos button.
    s.dialogos.entradas << "bia da silva"
                        << "eu";
    s.sala->botao("Pontos")->trigger();
    // The blanks in the asked nickname go out as QChar(160), so the name stays one token after
    // QChar(1) and "p".
    QVERIFY(s.par.aguardarLinha("M 1 :" + QString(QChar(1)) + "pbia" + QChar(160) + "da" +
                                QChar(160) + "silva"));
    QVERIFY(!s.cliente.conexao.despachando());
    // Asking for oneself leaves the nickname out.
    s.sala->botao("Pontos")->trigger();
    QVERIFY(s.par.aguardarLinha("M 1 :" + QString(QChar(1)) + "p"));
}

void TstEntradaQuiz::cliqueNoBannerAbreUmEndereco()
{
    SalaQuiz s;
    // A local page is written for the banner view to load.
    const QString pagina = s.dir.filePath("tmp/banner.html");
    QFile arquivo(pagina);
    QVERIFY(arquivo.open(QIODevice::WriteOnly));
    arquivo.write("<p>banner</p>");
    arquivo.close();
    // A name from the server with blanks and shell characters stays one query value.
    const QString nome = "promo \"x\" & y;rm.png";
    QVERIFY(s.sala->mostrarBanner(nome, QUrl::fromLocalFile(pagina)));
    QVERIFY(s.sala->ie()->isVisible());
    // A click on the view opens exactly one address and starts no program.
    QTest::mouseClick(s.sala->ie()->viewport(), Qt::LeftButton);
    QCOMPARE(s.lancador.enderecos.size(), 1);
    QCOMPARE(s.lancador.inicios.size(), 0);
    const QUrl endereco = s.lancador.enderecos.first();
    QCOMPARE(endereco.scheme(), QString("http"));
    QCOMPARE(endereco.host(), QString("127.0.0.1"));
    QCOMPARE(endereco.path(), QString("/cgi-bin/tq-banner.cgi"));
    // Decoding the "banner" query value gives back the exact name. Its quotes, '&', ';' and blanks
    // are encoded into that one value.
    QCOMPARE(QUrlQuery(endereco).queryItemValue("banner", QUrl::FullyDecoded), nome);
}

QTEST_MAIN(TstEntradaQuiz)
#include "tst_entradaquiz.moc"
