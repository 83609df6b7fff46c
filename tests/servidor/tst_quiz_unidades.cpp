#include "ciphers/chaveletras.h"
#include "ciphers/letras.h"
#include "servidor/configuracao.h"
#include "servidor/contas.h"
#include "servidor/perguntas.h"
#include "servidor/pontuacao.h"
#include "servidor/sonsquiz.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

using namespace marapa::servidor;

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
    QCOMPARE(p[0].respostas, (QStringList{QStringLiteral("Brasília"), QStringLiteral("Brasilia")}));
    QCOMPARE(p[1].texto, QStringLiteral("Quanto é 2+2?"));
    QCOMPARE(p[1].respostas, (QStringList{QStringLiteral("4"), QStringLiteral("quatro")}));
    QCOMPARE(avisos.size(), 2);
    QVERIFY(avisos[0].contains(QLatin1String("line 4")));
    QVERIFY(avisos[1].contains(QLatin1String("line 6")));
}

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
    const Pergunta p{QStringLiteral("Que cidade?"),
                     {QStringLiteral("São João del-Rei"), QStringLiteral("SJDR")}};
    QCOMPARE(respostaCerta(p, tentativa), certa);
}

void TstQuizUnidades::perguntasDistribuidasVoltamDaCodificacao()
{
    // Every shipped question goes out letter-coded with the key the server picks, and must
    // come back exactly, whether the client reads the key of "p" or the number of "pA".
    const QStringList arquivos = perguntasEmbutidas();
    QCOMPARE(arquivos.size(), 8);
    QRandomGenerator gerador(11);
    for (const QString &arquivo : arquivos) {
        QString erro;
        const QList<Pergunta> perguntas = carregarPerguntas(arquivo, &erro);
        QVERIFY2(perguntas.size() >= 30, qPrintable(arquivo));
        for (const Pergunta &p : perguntas) {
            const auto numero = marapa::cifras::EscolherNumeroChave(p.texto, gerador);
            QVERIFY2(numero, qPrintable(p.texto));
            const QString chave = marapa::cifras::ChaveDoNumero(*numero);
            const auto letras = marapa::cifras::CodificarLetras(p.texto, chave);
            QVERIFY(letras);
            auto volta = marapa::cifras::DecodificarLetras(*letras, chave);
            QVERIFY(volta);
            if (p.texto.size() % 2 == 1)
                QVERIFY(volta->endsWith(QLatin1Char(' ')));
            QCOMPARE(volta->left(p.texto.size()), p.texto);
            QCOMPARE(volta->size(), p.texto.size() + p.texto.size() % 2);
        }
    }
    // The default configuration names exactly the shipped files.
    QString erro;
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
}

void TstQuizUnidades::configuracaoDoQuiz()
{
    QFETCH(QString, texto);
    QFETCH(bool, valida);
    QString erro;
    const auto c = Configuracao::ler(texto, &erro);
    QCOMPARE(c.has_value(), valida);
    if (valida)
        QCOMPARE(c->quizzes.size(), 1);
    if (QByteArray(QTest::currentDataTag()) == "quiz room") {
        const DefinicaoQuiz &q = c->quizzes.first();
        QCOMPARE(q.sala, 2);
        QCOMPARE(q.limite, 3);
        QCOMPARE(q.valor, 10);
        QCOMPARE(q.arquivo, QStringLiteral("teste.txt"));
        QCOMPARE(q.tema, QStringLiteral("Tema longo"));
    }
}

void TstQuizUnidades::pontosPorSalaMesEDia()
{
    QTemporaryDir dir;
    Contas contas;
    Pontuacao pontos;
    QString erro;
    QVERIFY2(contas.abrir(dir.filePath(QStringLiteral("t.db")), &erro), qPrintable(erro));
    QVERIFY2(pontos.abrir(contas.conexao(), &erro), qPrintable(erro));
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
        const auto le32 = [&wav](int i) {
            return qFromLittleEndian<quint32>(reinterpret_cast<const uchar *>(wav.constData() + i));
        };
        QCOMPARE(le32(4), quint32(wav.size() - 8));
        QCOMPARE(le32(40), quint32(wav.size() - 44));
        // Not silence: some sample reaches a fair level.
        qint16 pico = 0;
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
    QVERIFY(instalarSonsQuiz(dir.path(), &erro));
    QCOMPARE(QFileInfo(proprio.fileName()).size(), 3);
}

QTEST_GUILESS_MAIN(TstQuizUnidades)
#include "tst_quiz_unidades.moc"
