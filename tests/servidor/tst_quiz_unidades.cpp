/*
 * Checks the quiz server's building blocks one at a time: reading question files, matching typed
 * answers, letter-coding every shipped question both ways, reading the quiz configuration, adding
 * points and ranking players and teams, running an arena heat, managing teams, formatting profile
 * arguments and writing the synthesized sounds. Each case that needs a database builds a fresh
 * BancoTemporario. Its Contas opens the file and lends its connection to Pontuacao and Equipes, so
 * nothing carries over between cases or data rows. Each data-driven case pairs a _data slot that
 * fills rows with a slot that fetches and runs one row at a time.
 */
#include "ciphers/chaveletras.h"
#include "ciphers/letras.h"
#include "servidor/arena.h"
#include "servidor/configuracao.h"
#include "servidor/contas.h"
#include "servidor/equipes.h"
#include "servidor/fichas.h"
#include "servidor/perguntas.h"
#include "servidor/pontuacao.h"
#include "servidor/sonsquiz.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

using namespace marapa::servidor;

namespace {

/// A scratch database with the stores the quiz keeps.
struct BancoTemporario
{
    // Declared first, so it is built before the stores and destroyed after them, since members are
    // destroyed in reverse order; t.db stays in place while the stores use it.
    QTemporaryDir dir;
    Contas contas;
    Pontuacao pontos;
    Equipes equipes;

    // Contas must open t.db first, because Pontuacao and Equipes open on its connection. The &&
    // chain stops at the first failure, and the message in erro is dropped, so a caller only
    // learns true or false.
    bool abrir()
    {
        QString erro;
        return contas.abrir(dir.filePath(QStringLiteral("t.db")), &erro) &&
               pontos.abrir(contas.conexao(), &erro) && equipes.abrir(contas.conexao(), &erro);
    }
};

} // namespace

class TstQuizUnidades : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void arquivoDePerguntas();
    void respostas_data();
    void respostas();
    void perguntasDistribuidasVoltamDaCodificacao();
    void configuracaoDoQuiz_data();
    void configuracaoDoQuiz();
    void pontosPorSalaMesEDia();
    void classificacoesETitulos();
    void arena_data();
    void arena();
    void criacaoDeEquipe_data();
    void criacaoDeEquipe();
    void capitaoQueSaiPassaAEquipe();
    void argumentoDeFicha_data();
    void argumentoDeFicha();
    void sonsSintetizados();
};

void TstQuizUnidades::arquivoDePerguntas()
{
    QStringList avisos;
    const QList<Pergunta> p =
        lerPerguntas(QStringLiteral("# comentário\n"
                                    "Qual é a capital?| Brasília |Brasilia\r\n"
                                    "\n"
                                    "sem resposta\n"
                                    "Quanto é  2+2? |4||quatro\n"
                                    "|só resposta\n"),
                     &avisos);
    QCOMPARE(p.size(), 2);
    QCOMPARE(p[0].texto, QStringLiteral("Qual é a capital?"));
    // Answers are trimmed, and the CRLF ending leaves no stray carriage return on the last one.
    QCOMPARE(p[0].respostas, (QStringList{QStringLiteral("Brasília"), QStringLiteral("Brasilia")}));
    // The double blank inside the question collapses to one.
    QCOMPARE(p[1].texto, QStringLiteral("Quanto é 2+2?"));
    // The empty field between || yields no answer.
    QCOMPARE(p[1].respostas, (QStringList{QStringLiteral("4"), QStringLiteral("quatro")}));
    QCOMPARE(avisos.size(), 2);
    // Warnings count lines from 1, with comment and blank lines included.
    QVERIFY(avisos[0].contains(QLatin1String("linha 4")));
    QVERIFY(avisos[1].contains(QLatin1String("linha 6")));
}

// Every row is matched against the answers São João del-Rei and SJDR. Case, accents and runs of
// ordinary or no-break blanks are ignored, and a match must cover a whole answer. An empty or
// blank attempt is not accepted.
void TstQuizUnidades::respostas_data()
{
    QTest::addColumn<QString>("tentativa");
    QTest::addColumn<bool>("certa");
    QTest::newRow("as written") << QStringLiteral("São João del-Rei") << true;
    QTest::newRow("letter case") << QStringLiteral("SÃO JOÃO DEL-REI") << true;
    QTest::newRow("no accents") << QStringLiteral("sao joao del-rei") << true;
    QTest::newRow("extra and no-break blanks")
        << QStringLiteral("  são\u00A0 joão   del-rei ") << true;
    QTest::newRow("alternative answer") << QStringLiteral("sjdr") << true;
    QTest::newRow("part of the answer") << QStringLiteral("são joão") << false;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("only blanks") << QStringLiteral("   ") << false;
}

void TstQuizUnidades::respostas()
{
    QFETCH(QString, tentativa);
    QFETCH(bool, certa);
    // Pergunta is built from its text and its list of accepted answers.
    const Pergunta p{QStringLiteral("Que cidade?"),
                     {QStringLiteral("São João del-Rei"), QStringLiteral("SJDR")}};
    QCOMPARE(respostaCerta(p, tentativa), certa);
}

void TstQuizUnidades::perguntasDistribuidasVoltamDaCodificacao()
{
    // Every shipped question goes out letter-coded with the key the server picks, and must
    // come back exactly, whether the client reads the key of "p" or the number of "pA".
    const QStringList arquivos = perguntasEmbutidas();
    // perguntasEmbutidas yields one path per shipped file, and eight are expected.
    QCOMPARE(arquivos.size(), 8);
    // A fixed seed makes the key chosen for each question the same on every run.
    QRandomGenerator gerador(11);
    for (const QString &arquivo : arquivos) {
        QString erro;
        const QList<Pergunta> perguntas = carregarPerguntas(arquivo, &erro);
        // Each file must hold at least 30 questions; the file path is printed on failure.
        QVERIFY2(perguntas.size() >= 30, qPrintable(arquivo));
        for (const Pergunta &p : perguntas) {
            // An empty optional would mean no key could be chosen for this text.
            const auto numero = marapa::cifras::EscolherNumeroChave(p.texto, gerador);
            QVERIFY2(numero, qPrintable(p.texto));
            const QString chave = marapa::cifras::ChaveDoNumero(*numero);
            const auto letras = marapa::cifras::CodificarLetras(p.texto, chave);
            QVERIFY(letras);
            auto volta = marapa::cifras::DecodificarLetras(*letras, chave);
            QVERIFY(volta);
            // Decoded text comes back padded to an even length. A 7-character question returns 8
            // characters ending in a space, while an even-length one returns its own length.
            if (p.texto.size() % 2 == 1)
                QVERIFY(volta->endsWith(QLatin1Char(' ')));
            QCOMPARE(volta->left(p.texto.size()), p.texto);
            QCOMPARE(volta->size(), p.texto.size() + p.texto.size() % 2);
        }
    }
    // The default configuration names exactly the shipped files.
    QString erro;
    // textoPadrao is the configuration used by default. Its quiz entries must name the shipped
    // files by base name, and both lists are sorted so that order does not matter.
    const auto padrao = Configuracao::ler(Configuracao::textoPadrao(), &erro);
    QVERIFY2(padrao, qPrintable(erro));
    QStringList nomes, configurados;
    for (const QString &a : arquivos)
        nomes << QFileInfo(a).fileName();
    for (const DefinicaoQuiz &q : padrao->quizzes)
        configurados << q.arquivo;
    nomes.sort();
    configurados.sort();
    QCOMPARE(configurados, nomes);
}

// Quiz lines read as quiz, room, time limit, value, question file and :theme, checked against the
// rooms declared above. Rooms 2 and 3 are accepted, room 1 is refused as a chat room and room 9 as
// unknown. A room may hold one quiz, the limit and value must be above zero, the file may not
// climb out of its folder, and the theme is required.
void TstQuizUnidades::configuracaoDoQuiz_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("valida");
    const QString salas = QStringLiteral("sala 0 :Chat\nsala 1 :Quiz\nsala 4 :Rápido\n");
    QTest::newRow("quiz room") << salas + "quiz 2 3 10 teste.txt :Tema longo" << true;
    QTest::newRow("second kind") << salas + "quiz 3 15 5 r.txt :R" << true;
    QTest::newRow("chat room") << salas + "quiz 1 30 10 a.txt :A" << false;
    QTest::newRow("no such room") << salas + "quiz 9 30 10 a.txt :A" << false;
    QTest::newRow("twice") << salas + "quiz 2 30 10 a.txt :A\nquiz 2 30 10 b.txt :B" << false;
    QTest::newRow("zero limit") << salas + "quiz 2 0 10 a.txt :A" << false;
    QTest::newRow("zero value") << salas + "quiz 2 30 0 a.txt :A" << false;
    QTest::newRow("path outside") << salas + "quiz 2 30 10 ../a.txt :A" << false;
    QTest::newRow("no theme") << salas + "quiz 2 30 10 a.txt" << false;
    // Arena lines take a room, a number of heats and two more numbers, the last a prize. The room
    // must already hold a quiz, and zero heats is refused.
    const QString quiz = salas + "quiz 2 30 10 a.txt :A\n";
    QTest::newRow("arena") << quiz + "arena 2 3 15 30" << true;
    QTest::newRow("arena without quiz") << quiz + "arena 3 3 15 30" << false;
    QTest::newRow("arena without heats") << quiz + "arena 2 0 15 30" << false;
    QTest::newRow("arena missing prize") << quiz + "arena 2 3 15" << false;
}

void TstQuizUnidades::configuracaoDoQuiz()
{
    QFETCH(QString, texto);
    QFETCH(bool, valida);
    QString erro;
    const auto c = Configuracao::ler(texto, &erro);
    // Every accepted text here declares exactly one quiz, the arena rows included.
    QCOMPARE(c.has_value(), valida);
    if (valida)
        QCOMPARE(c->quizzes.size(), 1);
    // Only the quiz room row also checks each parsed field; the other valid rows stop at the
    // count.
    if (QByteArray(QTest::currentDataTag()) == "quiz room") {
        const DefinicaoQuiz &q = c->quizzes.first();
        QCOMPARE(q.sala, 2);
        QCOMPARE(q.limite, 3);
        QCOMPARE(q.valor, 10);
        QCOMPARE(q.arquivo, QStringLiteral("teste.txt"));
        QCOMPARE(q.tema, QStringLiteral("Tema longo"));
    }
}

// Points add up per room, player and calendar month. ana's March total in room 2 is 10 + 10 + 5 =
// 25 whatever day of March is asked. April's 7 stays apart, February has none, room 3's 100 counts
// only for room 3, and an unknown player gets 0.
void TstQuizUnidades::pontosPorSalaMesEDia()
{
    BancoTemporario banco;
    QVERIFY(banco.abrir());
    Pontuacao &pontos = banco.pontos;
    // The last day of March, next to April 1, checks that the month edge splits totals.
    const QDate marco(2026, 3, 31);
    QVERIFY(pontos.somar(2, QStringLiteral("ana"), 10, marco));
    QVERIFY(pontos.somar(2, QStringLiteral("ana"), 10, marco));
    QVERIFY(pontos.somar(2, QStringLiteral("ana"), 5, QDate(2026, 3, 1)));
    QVERIFY(pontos.somar(2, QStringLiteral("ana"), 7, QDate(2026, 4, 1)));
    QVERIFY(pontos.somar(3, QStringLiteral("ana"), 100, marco));
    QVERIFY(pontos.somar(2, QStringLiteral("bia"), 1, marco));
    QCOMPARE(pontos.mensal(2, QStringLiteral("ana"), QDate(2026, 3, 15)), 25);
    QCOMPARE(pontos.mensal(2, QStringLiteral("ana"), QDate(2026, 4, 30)), 7);
    QCOMPARE(pontos.mensal(2, QStringLiteral("ana"), QDate(2026, 2, 28)), 0);
    QCOMPARE(pontos.mensal(3, QStringLiteral("ana"), marco), 100);
    QCOMPARE(pontos.mensal(2, QStringLiteral("caio"), marco), 0);
}

// Setup: February points in rooms 2 and 3, some under a team, then caio's March 14 and dani's
// March 15 points. somar's last argument is the team, left out for points scored without one.
void TstQuizUnidades::classificacoesETitulos()
{
    BancoTemporario banco;
    QVERIFY(banco.abrir());
    Pontuacao &pontos = banco.pontos;
    const QDate hoje(2026, 3, 15);
    const QDate fevereiro(2026, 2, 10);
    pontos.somar(2, QStringLiteral("ana"), 30, fevereiro, QStringLiteral("azul"));
    pontos.somar(2, QStringLiteral("bia"), 20, fevereiro, QStringLiteral("azul"));
    pontos.somar(3, QStringLiteral("bia"), 50, fevereiro);
    pontos.somar(3, QStringLiteral("caio"), 50, fevereiro, QStringLiteral("verde"));
    pontos.somar(2, QStringLiteral("caio"), 10, hoje.addDays(-1), QStringLiteral("verde"));
    pontos.somar(2, QStringLiteral("dani"), 5, hoje);

    using P = Pontuacao::Periodo;
    const auto J = Pontuacao::Quem::Jogadores;
    const auto E = Pontuacao::Quem::Equipes;
    const auto texto = [](const QList<Colocacao> &l) {
        QStringList r;
        for (const Colocacao &c : l)
            r << c.chave + QLatin1Char('=') + QString::number(c.pontos);
        return r.join(QLatin1Char(' '));
    };
    // All time and all rooms, highest first: bia 20 + 50 = 70, caio 50 + 10 = 60, ana 30, dani 5.
    QCOMPARE(texto(pontos.classificacao(J, std::nullopt, P::Sempre, hoje)),
             QStringLiteral("bia=70 caio=60 ana=30 dani=5"));
    // Month of hoje (March): only caio's 10 from the day before and dani's 5.
    QCOMPARE(texto(pontos.classificacao(J, std::nullopt, P::Mes, hoje)),
             QStringLiteral("caio=10 dani=5"));
    // Day of hoje: dani alone.
    QCOMPARE(texto(pontos.classificacao(J, std::nullopt, P::Dia, hoje)), QStringLiteral("dani=5"));
    // Room 3 in February: bia and caio tie at 50, and both are listed.
    QCOMPARE(texto(pontos.classificacao(J, 3, P::Mes, fevereiro)),
             QStringLiteral("bia=50 caio=50"));
    // Teams count only points scored under a team: verde 50 + 10 = 60 and azul 30 + 20 = 50. bia's
    // teamless 50 in room 3 adds nothing.
    QCOMPARE(texto(pontos.classificacao(E, std::nullopt, P::Sempre, hoje)),
             QStringLiteral("verde=60 azul=50"));
    QCOMPARE(texto(pontos.classificacao(E, 2, P::Mes, fevereiro)), QStringLiteral("azul=50"));
    // February's rooms: ana won room 2, bia and caio tied in room 3; March is not over.
    QCOMPARE(texto(pontos.titulos(J, hoje)), QStringLiteral("ana=1 bia=1 caio=1"));
    // Seen from February itself, no earlier month has ended with points, so there are no titles.
    QCOMPARE(texto(pontos.titulos(J, fevereiro)), QString());
    // Both teams made 50 in February: a tie shares the title.
    QCOMPARE(texto(pontos.titulos(E, hoje)), QStringLiteral("azul=1 verde=1"));
    // Both of caio's scores, 50 and 10, went to verde: 60.
    QCOMPARE(pontos.pontosPelaEquipe(QStringLiteral("verde"), QStringLiteral("caio")), 60);
    // Only bia's 20 in room 2 were scored under azul.
    QCOMPARE(pontos.pontosPelaEquipe(QStringLiteral("azul"), QStringLiteral("bia")), 20);

    // Runs of right answers in a row: another scorer or a question nobody answered ends one.
    QCOMPARE(pontos.sequencia(2, QStringLiteral("ana")), 1);
    QCOMPARE(pontos.sequencia(2, QStringLiteral("ana")), 2);
    // Runs are kept per room. bia's hit in room 3 does not break ana's run in room 2, which
    // reaches 3. bia's hit in room 2 then restarts ana at 1.
    QCOMPARE(pontos.sequencia(3, QStringLiteral("bia")), 1);
    QCOMPARE(pontos.sequencia(2, QStringLiteral("ana")), 3);
    QCOMPARE(pontos.sequencia(2, QStringLiteral("bia")), 1);
    QCOMPARE(pontos.sequencia(2, QStringLiteral("ana")), 1);
    // interromperSequencia ends the room's current run, so ana's next hit counts 1 again.
    pontos.interromperSequencia(2);
    QCOMPARE(pontos.sequencia(2, QStringLiteral("ana")), 1);
    // The best run, 3, survives the breaks.
    QCOMPARE(pontos.melhorSequencia(2, QStringLiteral("ana")), 3);
    QCOMPARE(pontos.recordeSequencia(2)->chave, QStringLiteral("ana"));
    QCOMPARE(pontos.recordeSequencia(2)->pontos, 3);
    // A room with no recorded run yields an empty result.
    QVERIFY(!pontos.recordeSequencia(9));
}

// Expected lines come from a 2-question, 1-heat arena in room 2. qa opens the first question. Each
// right answer sends the whole standings as qap room place nick points, best first and at most
// five. fim names the winner, or - when nobody scored. In the first row: ana 1; then bia 1 behind
// ana; then bia 2 ahead of ana 1.
void TstQuizUnidades::arena_data()
{
    // Each event: a right answer by a player ("+ana"), or the end of a question ("|").
    QTest::addColumn<QStringList>("eventos");
    QTest::addColumn<QStringList>("linhas");
    QTest::newRow("one heat of two")
        << QStringList{"+ana", "|", "+bia", "+bia", "|"}
        << QStringList{"qa 2 1 1 30",   "qap 2 1 ana 1", "qap 2 1 ana 1", "qap 2 2 bia 1",
                       "qap 2 1 bia 2", "qap 2 2 ana 1", "fim bia"};
    // Ties keep the earlier scorer ahead: ana scored before bia.
    QTest::newRow("equal points: the first to get there leads")
        << QStringList{"+ana", "+bia", "|", "|"}
        << QStringList{"qa 2 1 1 30", "qap 2 1 ana 1", "qap 2 1 ana 1", "qap 2 2 bia 1", "fim ana"};
    QTest::newRow("nobody scored") << QStringList{"|", "|"} << QStringList{"qa 2 1 1 30", "fim -"};
    // f's first hit ties at 1 behind a to e and falls off the five shown. Its second hit puts f
    // first with 2 and pushes e out.
    QTest::newRow("five places at most")
        << QStringList{"+a", "+b", "+c", "+d", "+e", "+f", "+f", "|", "|"}
        << QStringList{"qa 2 1 1 30", "qap 2 1 a 1", "qap 2 1 a 1", "qap 2 2 b 1", "qap 2 1 a 1",
                       "qap 2 2 b 1", "qap 2 3 c 1", "qap 2 1 a 1", "qap 2 2 b 1", "qap 2 3 c 1",
                       "qap 2 4 d 1", "qap 2 1 a 1", "qap 2 2 b 1", "qap 2 3 c 1", "qap 2 4 d 1",
                       "qap 2 5 e 1", "qap 2 1 a 1", "qap 2 2 b 1", "qap 2 3 c 1", "qap 2 4 d 1",
                       "qap 2 5 e 1", "qap 2 1 f 2", "qap 2 2 a 1", "qap 2 3 b 1", "qap 2 4 c 1",
                       "qap 2 5 d 1", "fim f"};
}

void TstQuizUnidades::arena()
{
    QFETCH(QStringList, eventos);
    QFETCH(QStringList, linhas);
    // One heat of two questions; a question starts before each group of events.
    Arena a(2, 1, 2, 30);
    QStringList obtidas;
    // Reset after each |, so the next event first starts a question. Only the heat's first start
    // adds a line, qa; the start of question 2 adds nothing.
    bool perguntando = false;
    for (const QString &e : eventos) {
        if (!perguntando) {
            obtidas += a.perguntaVaiComecar();
            perguntando = true;
        }
        if (e.startsWith(QLatin1Char('+'))) {
            // The name after + is passed as both arguments.
            obtidas += a.acertou(e.mid(1), e.mid(1));
            continue;
        }
        perguntando = false;
        const Arena::Fim fim = a.perguntaTerminou();
        // Only the end of the heat's last question sets acabou; vencedor is then set, or empty
        // when nobody scored.
        if (fim.acabou)
            obtidas << QStringLiteral("fim ") + (fim.vencedor ? fim.vencedor->apelido : "-");
    }
    QCOMPARE(obtidas, linhas);
    // A new arena starts empty from heat 1.
    QCOMPARE(a.perguntaVaiComecar(), QStringList{"qa 2 1 1 30"});
    QCOMPARE(a.situacao(), QStringList{"qa 2 1 1 30"});
}

// Rows run against a database that already has account caio and team Azul founded by ana. Names
// need 3 to 50 characters, so ab and 51 x's fail. An ordinary space fails, while the no-break
// space is accepted. A team matches whatever its case, a player's nickname cannot be taken, and a
// founder who already has a team cannot found another.
void TstQuizUnidades::criacaoDeEquipe_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("fundador");
    QTest::addColumn<int>("resultado");
    // The column holds int, so each expected Criacao is cast for the comparison.
    const auto r = [](Equipes::Criacao c) { return static_cast<int>(c); };
    QTest::newRow("created") << QStringLiteral("Os\u00A0Sábios") << "bia"
                             << r(Equipes::Criacao::Criada);
    QTest::newRow("two characters") << "ab"
                                    << "bia" << r(Equipes::Criacao::NomeInvalido);
    QTest::newRow("fifty-one characters")
        << QString(51, QLatin1Char('x')) << "bia" << r(Equipes::Criacao::NomeInvalido);
    QTest::newRow("blank") << "Os Sábios"
                           << "bia" << r(Equipes::Criacao::NomeInvalido);
    QTest::newRow("existing team, other case") << "AZUL"
                                               << "bia" << r(Equipes::Criacao::Existente);
    QTest::newRow("a player's nickname") << "Caio"
                                         << "bia" << r(Equipes::Criacao::Apelido);
    QTest::newRow("founder already in a team") << "Verde"
                                               << "ana" << r(Equipes::Criacao::JaTem);
}

void TstQuizUnidades::criacaoDeEquipe()
{
    QFETCH(QString, nome);
    QFETCH(QString, fundador);
    QFETCH(int, resultado);
    BancoTemporario banco;
    QVERIFY(banco.abrir());
    Contas &contas = banco.contas;
    Equipes &equipes = banco.equipes;
    // Account caio is what makes the Caio row collide with a nickname.
    QVERIFY(contas.criar(QStringLiteral("caio"), QStringLiteral("Caio"), "h"));
    const QDateTime quando(QDate(2026, 1, 2), QTime(3, 4, 5));
    // Azul founded by ana sets up the existing-team and already-in-a-team rows.
    QCOMPARE(equipes.criar(QStringLiteral("Azul"), QStringLiteral("ana"), quando),
             Equipes::Criacao::Criada);
    QCOMPARE(static_cast<int>(equipes.criar(nome, fundador, quando)), resultado);
    if (resultado == static_cast<int>(Equipes::Criacao::Criada)) {
        // Teams are looked up by a lowercased key, while nome keeps the spelling given.
        const auto e = equipes.equipe(QStringLiteral("os\u00A0sábios"));
        QVERIFY(e);
        QCOMPARE(e->nome, nome);
        QCOMPARE(e->capitao, fundador);
        QCOMPARE(e->fundada, quando);
        // The founder is captain and sole member.
        QCOMPARE(equipes.membros(e->chave), QStringList{fundador});
    }
    // And no account may take a team's name.
    QVERIFY(!contas.criar(QStringLiteral("azul"), QStringLiteral("AZUL"), "h"));
}

// Walks a team through its life. An invite stays pending until it is read. When the captain
// leaves, the team passes to the remaining member with the flag intact, and the last member's
// leaving removes the team.
void TstQuizUnidades::capitaoQueSaiPassaAEquipe()
{
    BancoTemporario banco;
    QVERIFY(banco.abrir());
    Contas &contas = banco.contas;
    Equipes &equipes = banco.equipes;
    QCOMPARE(
        equipes.criar(QStringLiteral("Azul"), QStringLiteral("ana"), QDateTime::currentDateTime()),
        Equipes::Criacao::Criada);
    QVERIFY(equipes.adicionar(QStringLiteral("azul"), QStringLiteral("bia")));
    // Adding the same member twice fails.
    QVERIFY(!equipes.adicionar(QStringLiteral("azul"), QStringLiteral("bia")));
    QCOMPARE(equipes.convitesPendentes(QStringLiteral("bia")), QStringList{"azul"});
    // Pending invitations are handed out once: the second read is empty.
    QCOMPARE(equipes.convitesPendentes(QStringLiteral("bia")), QStringList());
    QVERIFY(equipes.setBandeira(QStringLiteral("azul"), "GIF89a"));
    // remover takes a player out of his team.
    QVERIFY(equipes.remover(QStringLiteral("ana")));
    QCOMPARE(equipes.equipe(QStringLiteral("azul"))->capitao, QStringLiteral("bia"));
    QCOMPARE(equipes.membros(QStringLiteral("azul")), QStringList{"bia"});
    QCOMPARE(equipes.bandeira(QStringLiteral("azul")), QByteArray("GIF89a"));
    // The last member's leaving dissolves the team and frees its name.
    QVERIFY(equipes.remover(QStringLiteral("bia")));
    QVERIFY(!equipes.equipe(QStringLiteral("azul")));
    QVERIFY(!equipes.equipeDe(QStringLiteral("bia")));
    // With the team gone, an account may now use its name, unlike in criacaoDeEquipe.
    QVERIFY(contas.criar(QStringLiteral("azul"), QStringLiteral("Azul"), "h"));
}

// argumento turns blanks into underscores, and an empty or blank value into -, so in these rows a
// field becomes one non-empty word.
void TstQuizUnidades::argumentoDeFicha_data()
{
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("argumento");
    QTest::newRow("blanks") << "Rio de Janeiro"
                            << "Rio_de_Janeiro";
    QTest::newRow("empty") << ""
                           << "-";
    QTest::newRow("only blanks") << "   "
                                 << "-";
    QTest::newRow("plain") << "RJ"
                           << "RJ";
}

void TstQuizUnidades::argumentoDeFicha()
{
    QFETCH(QString, valor);
    QFETCH(QString, argumento);
    QCOMPARE(Fichas::argumento(valor), argumento);
}

// instalarSonsQuiz writes five WAV files into the folder. Each must have a 44-byte header in which
// the RIFF size is the file size less 8 and the data size, at offset 40, is the file size less 44.
// More than 2000 bytes of samples must follow.
void TstQuizUnidades::sonsSintetizados()
{
    QTemporaryDir dir;
    QString erro;
    QVERIFY2(instalarSonsQuiz(dir.path(), &erro), qPrintable(erro));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 5);
    for (const QString &nome : nomesSonsQuiz()) {
        QFile f(QDir(dir.path()).filePath(nome));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray wav = f.readAll();
        QVERIFY2(wav.size() > 44 + 2000, qPrintable(nome));
        QCOMPARE(wav.left(4), QByteArray("RIFF"));
        QCOMPARE(wav.mid(8, 8), QByteArray("WAVEfmt "));
        // Reads the little-endian 32-bit field at byte i.
        const auto le32 = [&wav](int i) {
            return qFromLittleEndian<quint32>(reinterpret_cast<const uchar *>(wav.constData() + i));
        };
        QCOMPARE(le32(4), quint32(wav.size() - 8));
        QCOMPARE(le32(40), quint32(wav.size() - 44));
        // Not silence: some sample reaches a fair level.
        qint16 pico = 0;
        // Samples are 16-bit little-endian after the header; the i + 1 < size test keeps a
        // trailing odd byte out.
        for (int i = 44; i + 1 < wav.size(); i += 2)
            pico =
                std::max<qint16>(pico, static_cast<qint16>(std::abs(qFromLittleEndian<qint16>(
                                           reinterpret_cast<const uchar *>(wav.constData() + i)))));
        QVERIFY2(pico > 8000, qPrintable(nome));
    }
    // A sound a maintainer replaced is kept.
    QFile proprio(QDir(dir.path()).filePath(QStringLiteral("tempo.wav")));
    QVERIFY(proprio.open(QIODevice::WriteOnly));
    proprio.write("meu");
    proprio.close();
    // Installing again must leave the 3-byte file as it is rather than rewrite it.
    QVERIFY(instalarSonsQuiz(dir.path(), &erro));
    QCOMPARE(QFileInfo(proprio.fileName()).size(), 3);
}

// QTEST_GUILESS_MAIN builds main on QCoreApplication, so no GUI is needed.
QTEST_GUILESS_MAIN(TstQuizUnidades)
#include "tst_quiz_unidades.moc"
