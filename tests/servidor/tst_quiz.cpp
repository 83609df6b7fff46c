/*
 * Tests quiz rooms on a local server built from a temporary data folder that holds a chat room, a
 * quiz room and three questions. Questions are started through the server's control commands,
 * since a long pause between rounds keeps the server from asking on its own. The slots share that
 * one server and its month points, so each slot uses nicknames of its own. rodadasSeguemSozinhas
 * starts a second server with a short pause to check that rounds follow one another without any
 * control command.
 */
#include "apoioquiz.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using marapa::protocolo::Argumentos;
using marapa::teste::ClienteBruto;
using marapa::teste::perguntaDe;
using marapa::teste::ServidorLocal;

namespace {

constexpr int kSalaQuiz = 2;

// Each entry is the question, then its accepted answers after '|'. The first answer is the one
// announced: "quatro" is accepted for question 2, but the f line shows "4".
const QStringList kPerguntas{
    QStringLiteral("Qual é a capital do Brasil?|Brasília"),
    QStringLiteral("Quanto é 2+2?|4|quatro"),
    QStringLiteral("Quem escreveu 1984, em 1949?|George Orwell|Orwell"),
};

/// A data folder with a chat room and a quiz room of three questions.
void prepararPasta(const QString &pasta, int limite)
{
    // limite fills the quiz line. initTestCase uses 2, and that 2 reappears in the entry
    // confirmation "C 2 1 0 2 10".
    marapa::teste::prepararPastaQuiz(pasta,
                                     QStringLiteral("sala 0 :Bate-papo\nsala 1 :Quiz Teste\n"
                                                    "quiz 2 %1 10 teste.txt :Assuntos de teste\n")
                                         .arg(limite),
                                     kPerguntas);
}

std::unique_ptr<ClienteBruto> jogador(const ServidorLocal &s, const QString &apelido)
{
    return marapa::teste::jogadorLogado(s, apelido, 2);
}

/// Enters the quiz room and returns the entry confirmation.
QString entrarNoQuiz(ClienteBruto &c)
{
    c.enviar(QStringLiteral("C %1").arg(kSalaQuiz));
    return c.esperar(QStringLiteral("C %1 ").arg(kSalaQuiz));
}

QString textoDaPergunta(int numero)
{
    // numero starts at 1: textoDaPergunta(3) is "Quem escreveu 1984, em 1949?".
    return kPerguntas[numero - 1].section(QLatin1Char('|'), 0, 0);
}

} // namespace

class TstQuiz : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void entradaMostraLimiteValorEPontosDoMes();
    void primeiraRespostaCertaPontua();
    void tempoEsgotado();
    void quemChegaDuranteAPerguntaRecebePA();
    void controleRecusaSalaEPerguntaInexistentes();
    void rodadasSeguemSozinhas();

private:
    QTemporaryDir m_pasta;
    std::unique_ptr<ServidorLocal> m_servidor;
};

void TstQuiz::initTestCase()
{
    prepararPasta(m_pasta.path(), 2);
    // A long pause: only the control asks questions in these tests.
    m_servidor = std::make_unique<ServidorLocal>(
        QStringList{QStringLiteral("--pausa-quiz"), QStringLiteral("600000")});
    m_servidor->setPastaDados(m_pasta.path());
    QVERIFY(m_servidor->iniciar());
}

void TstQuiz::entradaMostraLimiteValorEPontosDoMes()
{
    auto ana = jogador(*m_servidor, QStringLiteral("entra_ana"));
    // The 2 and the 10 of the quiz line both appear in the entry confirmation.
    QCOMPARE(entrarNoQuiz(*ana), QStringLiteral("C 2 1 0 2 10"));
    QCOMPARE(ana->esperar(QStringLiteral("= ")), QStringLiteral("= 2 entra_ana 0"));

    // The control reply carries the question and only its first answer.
    QCOMPARE(m_servidor->controlar(QStringLiteral("perguntar 2 2")).value(0),
             QStringLiteral("ok :Quanto é 2+2?|4"));
    ana->esperar(QStringLiteral("p 2 "));
    ana->enviar(QStringLiteral("M 2 :quatro"));
    // A right answer is announced with the answerer and the first accepted answer.
    QCOMPARE(ana->esperar(QStringLiteral("f 2 ")), QStringLiteral("f 2 entra_ana :4"));

    // The room's points of the month are in every member line from now on.
    auto bia = jogador(*m_servidor, QStringLiteral("entra_bia"));
    entrarNoQuiz(*bia);
    // The 10 points ana scored show in the member lines bia gets, and the same 10 is the value set
    // in the quiz line.
    QCOMPARE(bia->esperar(QStringLiteral("= ")), QStringLiteral("= 2 entra_ana 10"));
    QCOMPARE(bia->esperar(QStringLiteral("= ")), QStringLiteral("= 2 entra_bia 0"));
    QCOMPARE(ana->esperar(QStringLiteral("+ ")), QStringLiteral("+ 2 entra_bia 0"));
    // The chat room is not a quiz room.
    bia->enviar(QStringLiteral("C 1"));
    // Room 1 is a chat room, so its entry line carries only zeros.
    QCOMPARE(bia->esperar(QStringLiteral("C 1 ")), QStringLiteral("C 1 0 0 0 0"));
}

void TstQuiz::primeiraRespostaCertaPontua()
{
    auto ana = jogador(*m_servidor, QStringLiteral("certa_ana"));
    auto bia = jogador(*m_servidor, QStringLiteral("certa_bia"));
    entrarNoQuiz(*ana);
    entrarNoQuiz(*bia);
    // Clears the entry lines, so the waits below see only lines from this question.
    ana->linhas().clear();
    bia->linhas().clear();

    QCOMPARE(m_servidor->controlar(QStringLiteral("perguntar 2 1")).value(0),
             QStringLiteral("ok :Qual é a capital do Brasil?|Brasília"));
    const QString p = ana->esperar(QStringLiteral("p 2 "));
    QCOMPARE(bia->esperar(QStringLiteral("p 2 ")), p);
    // Both members receive the same p line, and it decodes to the plain question text.
    QCOMPARE(perguntaDe(p, 2, false), textoDaPergunta(1));

    // A wrong answer is ordinary chat.
    bia->enviar(QStringLiteral("M 2 :Rio de Janeiro"));
    QCOMPARE(ana->esperar(QStringLiteral("m ")), QStringLiteral("m certa_bia 2 :Rio de Janeiro"));
    QVERIFY(ana->nenhuma(QStringLiteral("f "), 200));

    // Letter case, accents and blanks around do not count; the answer is chat too.
    ana->enviar(QStringLiteral("M 2 :  BRASILIA "));
    QCOMPARE(bia->esperar(QStringLiteral("m certa_ana ")),
             QStringLiteral("m certa_ana 2 :  BRASILIA "));
    QCOMPARE(bia->esperar(QStringLiteral("f 2 ")), QStringLiteral("f 2 certa_ana :Brasília"));
    QCOMPARE(ana->esperar(QStringLiteral("f 2 ")), QStringLiteral("f 2 certa_ana :Brasília"));

    // The question is over: a later right answer scores nothing, and no time-out follows.
    bia->enviar(QStringLiteral("M 2 :brasília"));
    // 2500 ms is longer than a question lasts (tempoEsgotado sees its time-out after at least 1900
    // ms), so a time-out line would have arrived by then.
    QVERIFY(bia->nenhuma(QStringLiteral("f "), 2500));

    // Points queries go to the asker alone and are never relayed, not even as an echo.
    ana->linhas().clear();
    bia->linhas().clear();
    // A message starting with \x01p asks for points. The nickname is matched without case, an
    // empty name means the asker, and an unknown name reads 0.
    bia->enviar(QStringLiteral("M 2 :\x01pCERTA_ANA"));
    QCOMPARE(bia->esperar(QStringLiteral("ms ")),
             QStringLiteral("ms 2 :certa_ana tem 10 pontos nesta sala."));
    bia->enviar(QStringLiteral("M 2 :\x01p"));
    QCOMPARE(bia->esperar(QStringLiteral("ms ")),
             QStringLiteral("ms 2 :certa_bia tem 0 pontos nesta sala."));
    bia->enviar(QStringLiteral("M 2 :\x01pninguem"));
    QCOMPARE(bia->esperar(QStringLiteral("ms ")),
             QStringLiteral("ms 2 :ninguem tem 0 pontos nesta sala."));
    // The prefix "m" also excludes ms and m lines, so ana gets neither the query nor the reply.
    QVERIFY(ana->nenhuma(QStringLiteral("m"), 300));
    // The timeout is 0 because the previous check already waited.
    QVERIFY(bia->nenhuma(QStringLiteral("m "), 0));
}

void TstQuiz::tempoEsgotado()
{
    auto ana = jogador(*m_servidor, QStringLiteral("tempo_ana"));
    entrarNoQuiz(*ana);
    ana->linhas().clear();
    QElapsedTimer relogio;
    relogio.start();
    m_servidor->controlar(QStringLiteral("perguntar 2 2"));
    QVERIFY(!ana->esperar(QStringLiteral("p 2 ")).isEmpty());
    ana->enviar(QStringLiteral("M 2 :cinco"));
    // A wrong answer does not end the question. Only the time-out does, announced as "f 2 *".
    QCOMPARE(ana->esperar(QStringLiteral("f 2 "), 5000), QStringLiteral("f 2 *"));
    QVERIFY2(relogio.elapsed() >= 1900, qPrintable(QString::number(relogio.elapsed())));
    // With the long pause nothing else is asked.
    QVERIFY(ana->nenhuma(QStringLiteral("p"), 500));
}

void TstQuiz::quemChegaDuranteAPerguntaRecebePA()
{
    auto ana = jogador(*m_servidor, QStringLiteral("atraso_ana"));
    auto bia = jogador(*m_servidor, QStringLiteral("atraso_bia"));
    entrarNoQuiz(*ana);
    m_servidor->controlar(QStringLiteral("perguntar 2 3"));
    const QString p = ana->esperar(QStringLiteral("p 2 "));
    // 1200 ms puts bia's entry inside the running question, before its time-out.
    QTest::qWait(1200);
    entrarNoQuiz(*bia);
    // A late arrival gets a pA line instead of p.
    const QString pa = bia->esperar(QStringLiteral("pA 2 "));
    QVERIFY(bia->nenhuma(QStringLiteral("p 2 "), 0));
    const Argumentos a(pa);
    QCOMPARE(a[2], QStringLiteral("1"));
    // The key number times the shared factor is the key of "p".
    QCOMPARE(marapa::cifras::ChaveDoNumero(a[3].toLongLong()), Argumentos(p)[2]);
    // The fourth field of pA matches the fourth field of the p line.
    QCOMPARE(a[4], Argumentos(p)[3]);
    // The pA line decodes to the same question text as p.
    QCOMPARE(perguntaDe(pa, 3, true), textoDaPergunta(3));
    // The late player may still answer.
    bia->enviar(QStringLiteral("M 2 :orwell"));
    QCOMPARE(ana->esperar(QStringLiteral("f 2 ")), QStringLiteral("f 2 atraso_bia :George Orwell"));
}

void TstQuiz::controleRecusaSalaEPerguntaInexistentes()
{
    // Room 1 is not a quiz room. Question numbers 4 and 0 lie outside 1..3.
    QCOMPARE(m_servidor->controlar(QStringLiteral("perguntar 1 1")).value(0),
             QStringLiteral("erro sala"));
    QCOMPARE(m_servidor->controlar(QStringLiteral("perguntar 2 4")).value(0),
             QStringLiteral("erro pergunta"));
    QCOMPARE(m_servidor->controlar(QStringLiteral("perguntar 2 0")).value(0),
             QStringLiteral("erro pergunta"));
}

void TstQuiz::rodadasSeguemSozinhas()
{
    QTemporaryDir pasta;
    // A server of its own, with limit 1 and a short pause, so the shared server's long pause does
    // not apply here.
    prepararPasta(pasta.path(), 1);
    ServidorLocal servidor({QStringLiteral("--pausa-quiz"), QStringLiteral("300")});
    servidor.setPastaDados(pasta.path());
    QVERIFY(servidor.iniciar());
    auto ana = jogador(servidor, QStringLiteral("ciclo_ana"));
    entrarNoQuiz(*ana);
    QStringList perguntas;
    for (int rodada = 0; rodada < 3; ++rodada) {
        // Nobody answers, so every round is a question followed by its time-out.
        const QString p = ana->esperar(QStringLiteral("p 2 "), 3000);
        QVERIFY2(!p.isEmpty(), qPrintable(QString::number(rodada)));
        perguntas << perguntaDe(p, 2, false);
        QCOMPARE(ana->esperar(QStringLiteral("f 2 "), 3000), QStringLiteral("f 2 *"));
    }
    // A shuffled deck: three rounds ask the three questions once each.
    perguntas.sort();
    QStringList todas{textoDaPergunta(1), textoDaPergunta(2), textoDaPergunta(3)};
    todas.sort();
    QCOMPARE(perguntas, todas);

    // The shipped sounds are served.
    ana->enviar(QStringLiteral("aI 4 pergunta.wav"));
    QVERIFY(ana->esperar(QStringLiteral("aSom ")).endsWith(QLatin1String(" :pergunta.wav")));
}

QTEST_GUILESS_MAIN(TstQuiz)
#include "tst_quiz.moc"
