/*
 * Tests the question cycle of a quiz room on a fake clock. "p" lines start a question, "pA" lines
 * join one already running, and "f" lines end it. avancar moves the fake clock and tiqueRelogio
 * runs a single clock tick, so each check reads the time label, dial and blink state at a chosen
 * instant. Played sounds collect in s.som.tocados, while sound files the room asks to fetch
 * collect in s.ambiente.sons. Some slots call perguntaDe, perguntaEmAndamentoDe and
 * CronometroPergunta directly, away from any room.
 */
#include "ciphers/chaveletras.h"
#include "ciphers/letras.h"
#include "mainwindow/capturas.h"
#include "platform/temporizador.h"
#include "quiz/areamensagens.h"
#include "quiz/barrajogadores.h"
#include "quiz/comandosquiz.h"
#include "quiz/mostradorrelogio.h"
#include "quiz/ztmsg.h"
#include "salaquiz.h"

#include <QLabel>
#include <QLocale>

using namespace marapa;
using teste::SalaQuiz;

/// The question cycle on a clock the test moves: questions, the clock, the right answer, the
/// sounds, and lines from the wire that must not hurt.
class TstCicloPergunta : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void perguntaAparece();
    void textoDecodificado_data();
    void textoDecodificado();
    void fontesRelidas();
    void relogio_data();
    void relogio();
    void meiaNoiteNaoVoltaORelogio();
    void piscaNosUltimosSegundos();
    void fimDaPergunta_data();
    void fimDaPergunta();
    void pontoDoProprioJogador();
    void ordemDosSons_data();
    void ordemDosSons();
    void linhasHostis();

private:
    // Formats seconds as the time label is expected to show them: current locale, three decimals,
    // no group separator. For example, 27.5 gives "27.500" where the point is the decimal mark.
    static QString numero(double segundos)
    {
        QLocale local;
        local.setNumberOptions(QLocale::OmitGroupSeparator);
        return local.toString(segundos, 'f', 3);
    }
};

void TstCicloPergunta::perguntaAparece()
{
    SalaQuiz s;
    s.sala->MaisJogador("ana", 40);
    s.sala->MaisJogador("eu", 25);
    s.sala->MaisJogador("bia", 10);
    // The room is made busy first (an away player, a golden star, a chat line) so the question
    // arrives over a populated bar and chat.
    s.sala->marcarAusente("bia", true);
    s.sala->EstrelarDourada("=ana", 1);
    s.sala->CH_Msg("ana", "Boa sorte a todos :)");
    const auto codigo = cifras::CodificarLetras("Capital da França?", "k");
    QVERIFY(codigo);
    // The question travels encoded with the key "k" given in the line itself.
    s.tratar("p 1 k :" + *codigo);
    quiz::Canal01 *sala = s.sala;
    // The label text carries a QChar(1) ahead of the decoded question.
    QCOMPARE(sala->l_perg()->texto(), QString(QChar(1)) + "Capital da França?");
    QVERIFY(sala->f_prg()->isVisible());
    QVERIFY(sala->Relogio()->isVisible());
    QCOMPARE(sala->linhas().last(), QString("pergunta: Capital da França?"));
    QCOMPARE(sala->corDaMensagem(sala->nMensagens()), QColor(100, 0, 0));
    // Right at the start the countdown label reads the full 30 seconds.
    QCOMPARE(sala->l_Tmp_Prg()->text(), numero(30));
    QVERIFY(sala->tmr_Prg2()->isEnabled());
    QCOMPARE(s.som.tocados.size(), 1);
    QVERIFY(s.som.tocados.first().endsWith("Sons/pergunta.wav"));
    // The first question of a fresh folder asks for the first sound.
    QCOMPARE(s.ambiente.sons, QStringList{"pergunta.wav"});
    // After 4000 ms and one tick, tmr_Prg1 must stop. QTRY_VERIFY keeps the event loop running
    // until it does.
    s.avancar(4000);
    s.sala->tiqueRelogio();
    QTRY_VERIFY(!s.sala->tmr_Prg1()->isEnabled());
    teste::salvarCaptura(*s.sala, "quiz-sala.png");
}

void TstCicloPergunta::textoDecodificado_data()
{
    QTest::addColumn<QString>("texto");
    // The cases are an even-length text, an odd-length one (named for padding) and a single
    // character.
    QTest::newRow("par") << "Capital da França?";
    QTest::newRow("ímpar, com enchimento") << "Qual é a capital do Brasil?";
    QTest::newRow("um caractere") << "?";
}

// The question as both forms of the line carry it: with its key, and with the key's number.
void TstCicloPergunta::textoDecodificado()
{
    QFETCH(QString, texto);
    // The key is built from the number 7, so the string "7" in the in-progress form names that
    // same key.
    const QString chave = cifras::ChaveDoNumero(7);
    const auto letras = cifras::CodificarLetras(texto, chave);
    QVERIFY(letras);
    QCOMPARE(quiz::perguntaDe(chave, *letras), std::optional<QString>(texto));
    QCOMPARE(quiz::perguntaEmAndamentoDe("7", *letras), std::optional<QString>(texto));
    // The key "-" passes the text through undecoded.
    QCOMPARE(quiz::perguntaDe("-", texto), std::optional<QString>(texto));
}

// After the settings change, every kept line takes the font of its kind, and so does every new
// line at once (new lines of the quiz and of the server at 9 points).
void TstCicloPergunta::fontesRelidas()
{
    SalaQuiz s;
    s.sala->CH_Msg("ana", "oi");
    s.tratar("p 1 - :Capital da França?");
    const quiz::AreaMensagens *area = s.sala->area();
    // Message 1 is the room's entry notice, then comes ana's line, then the question as the newest
    // message.
    const int sistema = 1, jogador = area->nMensagens() - 1, pergunta = area->nMensagens();
    QCOMPARE(area->linha(sistema)->tipo, quiz::TipoLinha::Sistema);
    QCOMPARE(area->linha(jogador)->tipo, quiz::TipoLinha::Jogador);
    QCOMPARE(area->linha(pergunta)->tipo, quiz::TipoLinha::Pergunta);

    // All six font settings are written before AlterarFonte, so kept lines of each kind are
    // re-read in one pass.
    for (const auto &[chave, valor] : {std::pair{"FCanais", "Fonte Canais"},
                                       {"TCanais", "14"},
                                       {"FPergunta", "Fonte Pergunta"},
                                       {"TPergunta", "12"},
                                       {"FSistema", "Fonte Sistema"},
                                       {"TSistema", "11"}})
        s.config.gravar("Fontes", chave, valor);
    s.sala->AlterarFonte();
    const auto fonte = [area](int n) {
        return qMakePair(area->linha(n)->fonte.family(), area->linha(n)->fonte.pointSize());
    };
    QCOMPARE(fonte(jogador), qMakePair(QString("Fonte Canais"), 14));
    QCOMPARE(fonte(pergunta), qMakePair(QString("Fonte Pergunta"), 12));
    QCOMPARE(fonte(sistema), qMakePair(QString("Fonte Sistema"), 11));

    s.sala->CH_Msg("bia", "e agora?");
    QCOMPARE(fonte(area->nMensagens()), qMakePair(QString("Fonte Canais"), 14));
    // An empty nickname makes a system line and the nickname "resposta" makes a question line,
    // both at 9 points regardless of TSistema or TPergunta.
    s.sala->CH_Msg(QString(), "bia saiu");
    QCOMPARE(fonte(area->nMensagens()), qMakePair(QString("Fonte Sistema"), 9));
    s.sala->CH_Msg("resposta", "Paris");
    QCOMPARE(fonte(area->nMensagens()), qMakePair(QString("Fonte Pergunta"), 9));
    // Only the setting changes here, with no AlterarFonte call, yet the next player line takes
    // size 8. New lines read the settings as they are created.
    s.config.gravar("Fontes", "TCanais", "8");
    s.sala->CH_Msg("ana", "menor");
    QCOMPARE(fonte(area->nMensagens()), qMakePair(QString("Fonte Canais"), 8));
}

void TstCicloPergunta::relogio_data()
{
    QTest::addColumn<QString>("linha");
    QTest::addColumn<bool>("cronometro");
    QTest::addColumn<qint64>("passados");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("negrito");

    // In countdown mode, 2.5 s into a 30 s question shows 30 - 2.5 = 27.5. The stopwatch row shows
    // the 2.5 s elapsed instead.
    QTest::newRow("countdown") << "p 1 - :x" << false << qint64(2500) << numero(27.5) << true;
    QTest::newRow("stopwatch") << "p 1 - :x" << true << qint64(2500) << numero(2.5) << true;
    // "pA 1 12" joins 12 s in, so with no time passed the countdown shows 30 - 12 = 18.
    QTest::newRow("pA 12 of 30") << "pA 1 12 - :x" << false << qint64(0) << numero(18) << true;
    // Exactly at 30000 ms the label still shows 0 in bold. Only past the limit (30500 ms) does it
    // switch to the plain "Tempo esgotado!".
    QTest::newRow("at the limit") << "p 1 - :x" << false << qint64(30000) << numero(0) << true;
    QTest::newRow("time out") << "p 1 - :x" << false << qint64(30500) << "Tempo esgotado!" << false;
    // Joining 45 s into a 30 s question shows the time out at once, even in stopwatch mode.
    QTest::newRow("late pA") << "pA 1 45 - :x" << true << qint64(0) << "Tempo esgotado!" << false;
}

void TstCicloPergunta::relogio()
{
    QFETCH(QString, linha);
    QFETCH(bool, cronometro);
    QFETCH(qint64, passados);
    QFETCH(QString, texto);
    QFETCH(bool, negrito);
    SalaQuiz s;
    // Stopwatch and countdown are always set as opposites, so exactly one mode is on in each row.
    s.ambiente.valores.cronometro = cronometro;
    s.ambiente.valores.regressiva = !cronometro;
    s.tratar(linha);
    s.avancar(passados);
    s.sala->tiqueRelogio();
    QCOMPARE(s.sala->l_Tmp_Prg()->text(), texto);
    QCOMPARE(s.sala->l_Tmp_Prg()->font().bold(), negrito);
    // "pA" plays nothing; "p" plays the question sound.
    QCOMPARE(s.som.tocados.size(), linha.startsWith("pA") ? 0 : 1);
}

void TstCicloPergunta::meiaNoiteNaoVoltaORelogio()
{
    // The time of day wraps at midnight; the question clock does not care.
    class RelogioMeiaNoite : public teste::RelogioFalso
    {
    public:
        double segundosDesdeMeiaNoite() const override
        {
            // The time of day starts at 86398 s, two seconds before midnight, and wraps, so after
            // 5000 ms it reads 3 s.
            return std::fmod(86398.0 + ms / 1000.0, 86400.0);
        }
    };
    RelogioMeiaNoite relogio;
    quiz::CronometroPergunta c(relogio);
    c.iniciar();
    relogio.ms += 5000;
    // Across that wrap the clock must still count 5 s elapsed, leaving 30 - 5 = 25.
    QCOMPARE(c.tique(30, false).texto, numero(25));
    // The total is now 31 s, past the 30 s limit, and the elapsed time stays positive despite the
    // wrap.
    relogio.ms += 26000;
    QVERIFY(c.tique(30, false).esgotado);
    QVERIFY(c.decorrido() > 0);
}

void TstCicloPergunta::piscaNosUltimosSegundos()
{
    SalaQuiz s;
    s.tratar("p 1 - :x");
    s.avancar(15000);
    s.sala->tiqueRelogio();
    QVERIFY(s.sala->Relogio()->isVisible());
    const double angulo = s.sala->Relogio()->tempo();
    // At 15 s the dial angle equals anguloDe(15).
    QCOMPARE(angulo, quiz::CronometroPergunta::anguloDe(15));
    s.avancar(6000); // nine seconds left: the dial blinks
    s.sala->tiqueRelogio();
    QVERIFY(!s.sala->Relogio()->isVisible());
    // Half a second after vanishing, the dial is shown again: the blink toggles from tick to tick.
    s.avancar(500);
    s.sala->tiqueRelogio();
    QVERIFY(s.sala->Relogio()->isVisible());
    // Past the limit the hand stops where it was.
    s.avancar(10000);
    const double antes = s.sala->Relogio()->tempo();
    s.sala->tiqueRelogio();
    QCOMPARE(s.sala->Relogio()->tempo(), antes);
    QCOMPARE(s.sala->l_Tmp_Prg()->text(), QString("Tempo esgotado!"));
}

void TstCicloPergunta::fimDaPergunta_data()
{
    QTest::addColumn<QString>("linha");
    QTest::addColumn<bool>("som");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("arquivo");
    QTest::addColumn<QStringList>("barra");

    // A time out ("*") plays tempo.wav only when the sound button is checked. Another player's
    // right answer plays pontoadversario.wav and adds 10, so ana goes from 10 to 20 and stays
    // below eu at equal points.
    QTest::newRow("time out, sound on") << "f 1 *" << true << "resposta: O tempo acabou."
                                        << "tempo.wav" << QStringList{"eu 20", "ana 10"};
    QTest::newRow("time out, sound off") << "f 1 *" << false << "resposta: O tempo acabou."
                                         << QString() << QStringList{"eu 20", "ana 10"};
    QTest::newRow("another player answered")
        << "f 1 ana :Paris" << true << "resposta: Corretamente, ana! A resposta era Paris."
        << "pontoadversario.wav" << QStringList{"eu 20", "ana 20"};
    // An unknown nickname still gets the answer line and the sound, but the bar is left unchanged.
    QTest::newRow("unknown player: line only")
        << "f 1 zé :Paris" << true << "resposta: Corretamente, zé! A resposta era Paris."
        << "pontoadversario.wav" << QStringList{"eu 20", "ana 10"};
}

void TstCicloPergunta::fimDaPergunta()
{
    QFETCH(QString, linha);
    QFETCH(bool, som);
    QFETCH(QString, mensagem);
    QFETCH(QString, arquivo);
    QFETCH(QStringList, barra);
    SalaQuiz s;
    // With fixar off, the question strip must hide at the end. The room's draw is pinned at 0.15
    // so its outcome repeats across runs.
    s.ambiente.valores.fixar = false;
    s.sala->setSorteio([] { return 0.15; });
    s.sala->MaisJogador("eu", 20);
    s.sala->MaisJogador("ana", 10);
    s.sala->botao("Som")->setChecked(som);
    s.tratar("p 1 - :Capital da França?");
    // The question sound is cleared so only the end-of-question sound is counted.
    s.som.tocados.clear();
    s.tratar(linha);
    QCOMPARE(s.sala->linhas().last(), mensagem);
    QCOMPARE(s.som.tocados.size(), arquivo.isEmpty() ? 0 : 1);
    if (!arquivo.isEmpty())
        QVERIFY(s.som.tocados.first().endsWith("Sons/" + arquivo));
    QStringList linhas;
    for (int n = 1; n <= s.sala->jogadores().nJogadores(); ++n)
        linhas << s.sala->jogadores().linha(n).apelido + ' ' +
                      QString::number(s.sala->jogadores().linha(n).pontos);
    QCOMPARE(linhas, barra);
    // The question is over: no paste guard, no clock, no strip (not fixed).
    QCOMPARE(s.sala->l_perg()->Caption(), QString());
    QVERIFY(!s.sala->tmr_Prg2()->isEnabled());
    QVERIFY(!s.sala->f_prg()->isVisible());
    QVERIFY(!s.sala->Relogio()->isVisible());
    // Both time labels must end up outside the room's rectangle, not just hidden.
    for (const char *nome : {"i_Tmp_Prg", "l_Tmp_Prg"})
        QVERIFY2(!s.sala->rect().intersects(s.sala->findChild<QLabel *>(nome)->geometry()), nome);
}

void TstCicloPergunta::pontoDoProprioJogador()
{
    SalaQuiz s;
    s.sala->MaisJogador("ana", 20);
    s.sala->MaisJogador("eu", 15);
    // eu starts on row 2, away (italic) and holding the golden star.
    s.sala->marcarAusente("eu", true);
    s.sala->EstrelarDourada("=eu", 1);
    s.cliente.jogador.definirPontos(1, 15);
    s.tratar("p 1 - :x");
    // The right answer adds 10, so eu's 15 becomes 25, passing ana's 20. The row moves to 1 with
    // its italics, and the client's own points follow.
    s.tratar("f 1 eu :y");
    QCOMPARE(s.cliente.jogador.pontosNaSala(1), 25);
    const quiz::ModeloJogadores &m = s.sala->jogadores();
    QCOMPARE(m.linha(1).apelido, QString("eu"));
    QCOMPARE(m.linha(1).pontos, 25);
    QVERIFY(m.linha(1).italico);
    QVERIFY(!m.linha(2).italico);
    // The golden star still names the scorer, now on row 1.
    QCOMPARE(m.estrelas(quiz::ModeloJogadores::Dourada).at(0).Tag, QString("eu"));
    QVERIFY(s.som.tocados.last().endsWith("Sons/pontoseu.wav"));
}

void TstCicloPergunta::ordemDosSons_data()
{
    QTest::addColumn<QStringList>("existentes");
    QTest::addColumn<bool>("ocupado");
    QTest::addColumn<QStringList>("pedidos");

    // The listed files are created in the room's sound folder beforehand. Each row expects a
    // single fetch request, and none when all five files are present.
    QTest::newRow("none there") << QStringList{} << false << QStringList{"pergunta.wav"};
    QTest::newRow("the question sound there")
        << QStringList{"pergunta.wav"} << false << QStringList{"pontoadversario.wav"};
    QTest::newRow("only the time sound missing")
        << QStringList{"pergunta.wav", "pontoadversario.wav", "pontoseu.wav", "mensagem.wav"}
        << false << QStringList{"tempo.wav"};
    QTest::newRow("all there") << QStringList{"pergunta.wav", "pontoadversario.wav", "tempo.wav",
                                              "pontoseu.wav", "mensagem.wav"}
                               << false << QStringList{};
}

void TstCicloPergunta::ordemDosSons()
{
    QFETCH(QStringList, existentes);
    QFETCH(bool, ocupado);
    QFETCH(QStringList, pedidos);
    SalaQuiz s;
    for (const QString &nome : existentes)
        s.criarSom(nome);
    s.ambiente.ocupado = ocupado;
    s.tratar("p 1 - :x");
    QCOMPARE(s.ambiente.sons, pedidos);
    // A later "pA" line must not add another request.
    s.tratar("pA 1 3 - :x");
    QCOMPARE(s.ambiente.sons, pedidos);
}

void TstCicloPergunta::linhasHostis()
{
    SalaQuiz s;
    s.sala->MaisJogador("ana", 5);
    const int linhas = s.sala->nMensagens();
    // The lines include keys whose letters do not decode, a negative and an overflowing elapsed
    // time, a room other than 1, and truncated lines. None of them may open a dialog.
    for (const char *linha :
         {"p 1 k :ABCDEF", "p 1 k :abc", "pA 1 5 77 :xyz", "pA 1 -9 - :x", "p 99 - :x",
          "f 99 ana :x", "f 1", "p", "pA 1 99999999999999999999 9223372036854775807 :abcdef"})
        s.tratar(QString::fromLatin1(linha));
    // Colour codes out of range typed by any player.
    s.sala->CH_Msg("ana", QString(QChar(3)) + "-5vermelho" + QChar(3) + "99azul" + QChar(3));
    // Star positions -4 and 4000 are out of range, and the repaint below draws whatever state they
    // left.
    s.sala->Estrelar("=ana", -4);
    s.sala->Estrelar("+ana", 4000);
    s.sala->repaint();
    QVERIFY(s.dialogos.pedidos.isEmpty());
    // Undecodable questions show nothing; the room still answers the server.
    QVERIFY(!s.sala->linhas().contains("pergunta: ABCDEF"));
    // Some of these lines still add chat messages, so the room keeps handling input.
    QVERIFY(s.sala->nMensagens() > linhas);
    // After all of this the room must still answer the server, by echoing "P 9" back on the wire.
    s.tratar("P 9");
    QVERIFY(s.par.aguardarLinha("P 9"));
}

QTEST_MAIN(TstCicloPergunta)
#include "tst_ciclopergunta.moc"
