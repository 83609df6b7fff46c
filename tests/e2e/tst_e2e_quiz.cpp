/*
 * Checks a quiz room end to end. initTestCase writes a server configuration with a chat room, a
 * general room and quiz channel 2, then starts the local server with that data folder and a
 * --pausa-quiz argument. The test logs in two clients and sends both into channel 2. It lets one
 * question asked through the control channel expire unanswered, then asks another, types the right
 * answer taken from the server's reply into Ana's input box, and checks chat lines, points and
 * player order on both sides. The static helpers find the room window and read its lines and
 * scores.
 */
#include "apoio/clientecompleto.h"
#include "apoio/servidor_local.h"
#include "mainwindow/canais.h"
#include "mainwindow/capturas.h"
#include "quiz/caixaentrada.h"
#include "quiz/canal01.h"
#include "quiz/ztmsg.h"

#include <QDir>
#include <QFile>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QtTest>

using namespace marapa;
using teste::ClienteCompleto;

/// Two real clients in a quiz room of the real local server with three seconds per question.
class TstE2eQuiz : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void perguntaRespostaEPontos();

private:
    // The temporary folder becomes the server's data folder and lives as long as the test object,
    // so the configuration written into it stays in place for the whole run.
    QTemporaryDir m_dados;
    std::unique_ptr<teste::ServidorLocal> m_servidor;

    static quiz::Canal01 *sala(ClienteCompleto &c, int canal)
    {
        // qobject_cast yields null while the channel's window is not open yet, which lets
        // QTRY_VERIFY wait on this helper.
        return qobject_cast<quiz::Canal01 *>(c.mdi.salas().janela(canal));
    }
    static qint64 pontos(quiz::Canal01 *s, const QString &apelido)
    {
        const int n = s->jogadores().indice(apelido);
        // indice returns 0 for a nickname not in the list, so rows count from 1 and -1 marks an
        // absent player.
        return n ? s->jogadores().linha(n).pontos : -1;
    }
    static bool temLinha(quiz::Canal01 *s, const QString &inicio)
    {
        const QStringList linhas = s->linhas();
        return std::any_of(linhas.begin(), linhas.end(),
                           [&](const QString &l) { return l.startsWith(inicio); });
    }
};

void TstE2eQuiz::initTestCase()
{
    QFile conf(QDir(m_dados.path()).filePath("servidor.conf"));
    QVERIFY(conf.open(QIODevice::WriteOnly));
    // The quiz line's two numbers after the channel reach the room as its time limit, 3, and its
    // points per question, 10, both asserted once the players have joined.
    conf.write("sala 0 :Bate-papo\n"
               "sala 1 :Quiz Geral\n"
               "quiz 2 3 10 geral.txt :Conhecimentos gerais\n");
    conf.close();
    m_servidor = std::make_unique<teste::ServidorLocal>(QStringList{"--pausa-quiz", "60000"});
    m_servidor->setPastaDados(m_dados.path());
    QVERIFY(m_servidor->iniciar());
}

void TstE2eQuiz::cleanupTestCase()
{
    QVERIFY(m_servidor->parar());
}

void TstE2eQuiz::perguntaRespostaEPontos()
{
    ClienteCompleto ana(m_servidor->porta());
    QVERIFY(ana.cadastrar("ana", "segredo1"));
    QTRY_COMPARE(ana.mdi.canais()->nSalas(), 2);
    ClienteCompleto bia(m_servidor->porta());
    QVERIFY(bia.cadastrar("bia", "segredo2"));
    QTRY_COMPARE(bia.mdi.canais()->nSalas(), 2);

    for (ClienteCompleto *c : {&ana, &bia})
        c->mdi.Canal_Escolhido(c->mdi.canais()->posicaoDoCanal(2));
    QTRY_VERIFY(sala(ana, 2) && sala(bia, 2));
    for (ClienteCompleto *c : {&ana, &bia}) {
        c->mdi.resize(1000, 700);
        sala(*c, 2)->moldura()->showMaximized();
    }
    QTRY_COMPARE(sala(ana, 2)->jogadores().nJogadores(), 2);
    QTRY_COMPARE(sala(bia, 2)->jogadores().nJogadores(), 2);
    QCOMPARE(int(sala(ana, 2)->tmp_limite), 3);
    QCOMPARE(int(sala(ana, 2)->Valorizacao), 10);
    QCOMPARE(sala(ana, 2)->linhas().first(), QString("Você entrou no canal"));
    // A fresh folder asks for the first quiz sound and keeps it.
    const QString som = ana.cliente.pastas().naAplicacao("Sons/pergunta.wav");

    // A question nobody answers within three seconds.
    QVERIFY(m_servidor->controlar("perguntar 2 2").value(0).startsWith("ok :"));
    // With a three-second limit, the question line and then the timeout line appear well within
    // the eight-second wait.
    QTRY_VERIFY_WITH_TIMEOUT(temLinha(sala(ana, 2), "pergunta: "), 8000);
    QTRY_VERIFY_WITH_TIMEOUT(temLinha(sala(bia, 2), "resposta: O tempo acabou."), 8000);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(som), 8000);

    // The next question now: both see it, Ana answers first.
    const QStringList resposta = m_servidor->controlar("perguntar 2 1");
    QCOMPARE(resposta.size(), 1);
    QVERIFY(resposta.first().startsWith("ok :"));
    // After the four characters of "ok :" the reply is question|answer, so for "ok :Q|A" mid(4)
    // gives "Q|A", section 0 gives "Q" and section 1 gives "A".
    const QString pergunta = resposta.first().mid(4).section('|', 0, 0);
    const QString certa = resposta.first().mid(4).section('|', 1, 1);
    for (ClienteCompleto *c : {&ana, &bia}) {
        QTRY_VERIFY2(sala(*c, 2)->linhas().contains("pergunta: " + pergunta),
                     qPrintable(sala(*c, 2)->linhas().join('|')));
        QCOMPARE(sala(*c, 2)->l_perg()->texto(), QString(QChar(1)) + pergunta);
    }
    teste::salvarCaptura(*sala(bia, 2)->window(), "quiz-pergunta.png");
    quiz::CaixaEntrada *caixa = sala(ana, 2)->caixa();
    // Each upper-cased character goes in as a raw key event carrying only its text, and the Return
    // below submits the box.
    for (const QChar c : certa.toUpper()) {
        QKeyEvent tecla(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(caixa, &tecla);
    }
    QTest::keyClick(caixa, Qt::Key_Return);
    const QString acerto = "ana! ";
    for (ClienteCompleto *c : {&ana, &bia}) {
        const auto parabens = [&] {
            const QStringList linhas = sala(*c, 2)->linhas();
            return std::any_of(linhas.begin(), linhas.end(), [&](const QString &l) {
                // The congratulation line starts with "resposta: ", names ana followed by "! " and
                // ends with a space, the right answer and a period.
                return l.startsWith("resposta: ") && l.contains(acerto) &&
                       l.endsWith(' ' + certa + '.');
            });
        };
        QTRY_VERIFY(parabens());
        // One right answer is worth the room's 10 points; bia stays at 0 and ana moves to row 1 of
        // the player list.
        QTRY_COMPARE(pontos(sala(*c, 2), "ana"), 10);
        QCOMPARE(pontos(sala(*c, 2), "bia"), 0);
        QCOMPARE(sala(*c, 2)->jogadores().linha(1).apelido, QString("ana"));
        // The question label is emptied once the question has been answered.
        QVERIFY(sala(*c, 2)->l_perg()->Caption().isEmpty());
    }
    // The player record kept in each client agrees with what the room window shows.
    QCOMPARE(ana.cliente.jogador.pontosNaSala(2), 10);
    QCOMPARE(bia.cliente.jogador.pontosNaSala(2), 0);
    // Bia's room shows ana's answer as she typed it, in upper case.
    QVERIFY(sala(bia, 2)->linhas().contains("ana: " + certa.toUpper()));
    teste::salvarCaptura(*sala(ana, 2)->window(), "quiz-acerto.png");
}

QTEST_MAIN(TstE2eQuiz)
#include "tst_e2e_quiz.moc"
