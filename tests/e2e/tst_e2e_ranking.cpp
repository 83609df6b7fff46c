/*
 * Runs a ranking, profile and team scenario with two clients. The server is configured with quiz
 * channel 2; both players join it and answer three questions asked through the control channel,
 * leaving bia with 10 points and ana with 20. Ana then opens the room's monthly ranking, clicks
 * bia's name to reach her profile, creates a team through the wizard, sends a flag image and
 * invites bia. Bia's client shows the invitation and then the team page with the flag.
 * ClienteRanking adds a Rankings object to each full client, plus helpers to reach a room and type
 * answers into it.
 */
#include "apoio/clientecompleto.h"
#include "apoio/servidor_local.h"
#include "mainwindow/canais.h"
#include "mainwindow/capturas.h"
#include "mainwindow/imagem.h"
#include "quiz/caixaentrada.h"
#include "quiz/canal01.h"
#include "ranking/criarequipe.h"
#include "ranking/ficha.h"
#include "ranking/qequipe.h"
#include "ranking/ranking.h"
#include "ranking/rankings.h"
#include "ranking/rotuloclicavel.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace marapa;

namespace {

/// The whole client with its rankings, profiles and teams.
struct ClienteRanking
{
    teste::ClienteCompleto c;
    // Declared after c so it is built after it, since it takes references to c's client, main
    // window and transfers.
    ranking::Rankings r{c.cliente, c.mdi, &c.transferencias};

    explicit ClienteRanking(quint16 porta) : c(porta) {}

    quiz::Canal01 *sala(int canal)
    {
        // Null until the channel's window has opened, so callers can wait on it with QTRY_VERIFY.
        return qobject_cast<quiz::Canal01 *>(c.mdi.salas().janela(canal));
    }
    /// Types an answer in the room's input box and sends it.
    void responder(int canal, const QString &texto)
    {
        quiz::CaixaEntrada *caixa = sala(canal)->caixa();
        for (const QChar ch : texto) {
            // Characters are sent as raw key events carrying only their text, then Return submits
            // what the box holds.
            QKeyEvent tecla(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QCoreApplication::sendEvent(caixa, &tecla);
        }
        QTest::keyClick(caixa, Qt::Key_Return);
    }
};

} // namespace

/// Two real clients against the real local server: a ranking read after both scored, a
/// profile, a team created by one and joined by the other, its flag.
class TstE2eRanking : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void rankingFichaEEquipe();

private:
    QTemporaryDir m_dados;
    std::unique_ptr<teste::ServidorLocal> m_servidor;
};

void TstE2eRanking::initTestCase()
{
    QFile conf(QDir(m_dados.path()).filePath("servidor.conf"));
    QVERIFY(conf.open(QIODevice::WriteOnly));
    conf.write("sala 0 :Bate-papo\n"
               "sala 1 :Quiz Geral\n"
               "quiz 2 30 10 geral.txt :Conhecimentos gerais\n");
    conf.close();
    m_servidor = std::make_unique<teste::ServidorLocal>(QStringList{"--pausa-quiz", "600000"});
    m_servidor->setPastaDados(m_dados.path());
    QVERIFY(m_servidor->iniciar());
}

void TstE2eRanking::cleanupTestCase()
{
    QVERIFY(m_servidor->parar());
}

void TstE2eRanking::rankingFichaEEquipe()
{
    ClienteRanking ana(m_servidor->porta());
    QVERIFY(ana.c.cadastrar("ana", "segredo1"));
    ClienteRanking bia(m_servidor->porta());
    QVERIFY(bia.c.cadastrar("bia", "segredo2"));
    // Raw protocol lines set bia's profile. The profile later shows them as the name "Beatriz
    // Souza" and the city "Rio de Janeiro - RJ", with the underscores turned into spaces and the
    // state appended.
    bia.c.cliente.EnviarLinha("@ :Beatriz Souza");
    bia.c.cliente.EnviarLinha("] Rio_de_Janeiro");
    bia.c.cliente.EnviarLinha("< RJ");
    for (ClienteRanking *j : {&ana, &bia}) {
        QTRY_COMPARE(j->c.mdi.canais()->nSalas(), 2);
        j->c.mdi.Canal_Escolhido(j->c.mdi.canais()->posicaoDoCanal(2));
    }
    QTRY_VERIFY(ana.sala(2) && bia.sala(2));
    QTRY_COMPARE(ana.sala(2)->jogadores().nJogadores(), 2);

    // Bia answers the first question, Ana the next two.
    const std::pair<int, ClienteRanking *> rodadas[] = {{1, &bia}, {2, &ana}, {3, &ana}};
    for (const auto &[numero, quem] : rodadas) {
        const QStringList r = m_servidor->controlar("perguntar 2 " + QString::number(numero));
        QVERIFY(r.value(0).startsWith("ok :"));
        const QString pergunta = r.first().mid(4).section('|', 0, 0);
        // The last chat line must be this question before the answer is typed, so no answer goes
        // out ahead of its question.
        QTRY_VERIFY(quem->sala(2)->linhas().last().startsWith("pergunta: " + pergunta));
        quem->responder(2, r.first().mid(4).section('|', 1, 1));
        // Each right answer is worth 10, so after round n the two totals together equal n * 10:
        // 10, 20, then 30.
        QTRY_COMPARE(ana.c.cliente.jogador.pontosNaSala(2) + bia.c.cliente.jogador.pontosNaSala(2),
                     numero * 10);
    }

    // The room's monthly ranking from the room's "Ranking" popup.
    ana.r.mnu_lcRanking()->setProperty("Tag", 2);
    // With Tag set to 2, the popup's first action opens the monthly ranking of that room.
    ana.r.mnu_lcRanking()->actions().first()->trigger();
    ranking::Ranking *ranking = ana.r.ranking();
    QVERIFY(ranking);
    QCOMPARE(ranking->windowTitle(), QString("Quiz Geral Ranking Mensal"));
    // Rows follow points: ana with 20 at row 0, bia with 10 at row 1, and only row 0's name is
    // asserted underlined.
    QTRY_COMPARE(ranking->Apelido(1)->text(), QString("bia"));
    QCOMPARE(ranking->Apelido(0)->text(), QString("ana"));
    QCOMPARE(ranking->Info(0)->text(), QString("1ª posição no ranking, com 20 pontos"));
    QCOMPARE(ranking->Info(1)->text(), QString("2ª posição no ranking, com 10 pontos"));
    QVERIFY(ranking->Apelido(0)->font().underline());
    teste::salvarCaptura(*ranking, "ranking.png");

    // Bia's profile from her name in the ranking.
    QTest::mouseClick(ranking->Apelido(1), Qt::LeftButton);
    ranking::Ficha *ficha = ana.r.ficha("bia");
    QVERIFY(ficha);
    QTRY_VERIFY(ficha->isVisible());
    QCOMPARE(ficha->Nome()->text(), QString("Beatriz Souza"));
    QCOMPARE(ficha->campo("Cidade")->text(), QString("Rio de Janeiro - RJ"));
    QTRY_COMPARE(ficha->canais()->toPlainText(), QString("Quiz Geral"));
    // escolherSalaPorId selects channel 2 in the profile's room choice and returns false when it
    // is not offered; points and position then load for that room.
    QVERIFY(ficha->escolherSalaPorId(2));
    QTRY_COMPARE(ficha->campo("pontos")->text(), QString("10 pontos"));
    QCOMPARE(ficha->campo("pos")->text(), QString("2ª colocação"));
    // escolherSala takes a position in the choice rather than a channel id; only a non-empty
    // position is required afterwards.
    ficha->escolherSala(1);
    QTRY_VERIFY(!ficha->campo("pos")->text().isEmpty());
    teste::salvarCaptura(*ficha, "ficha.png");

    // Ana has no team: "Mostrar equipe" opens the wizard, which registers "Meu Time".
    ana.c.mdi.item("mnu_MostrarEquipe")->trigger();
    QTRY_VERIFY(ana.r.criacao());
    ranking::CriarEquipe *assistente = ana.r.criacao();
    QTest::keyClicks(assistente->txt_Equipe(), "Meu Time");
    QTest::mouseClick(assistente->cmd_Proximo(), Qt::LeftButton);
    QTRY_COMPARE(assistente->pagina(), 3);
    // The typed name comes back with a non-breaking space, and the team is looked up in that form
    // from here on.
    QCOMPARE(assistente->Equipe()->text(), QString("Meu\u00a0Time"));
    // One Next reached page 3, and two more finish the wizard and register the team.
    QTest::mouseClick(assistente->cmd_Proximo(), Qt::LeftButton);
    QTest::mouseClick(assistente->cmd_Proximo(), Qt::LeftButton);
    QTRY_VERIFY(ana.r.equipe("Meu\u00a0Time"));
    ranking::QEquipe *timeAna = ana.r.equipe("Meu\u00a0Time");
    QTRY_VERIFY(timeAna->isVisible());
    // As creator ana is the captain, which is what shows the add-member button.
    QVERIFY(timeAna->capitao());
    QVERIFY(timeAna->botao("cmd_Adicionar")->isVisible());

    // The captain sends the team's flag.
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath("bandeira.jpg");
    // A 120 by 75 solid-colour JPEG in a temporary folder serves as the flag file.
    QImage bandeira(120, 75, QImage::Format_RGB32);
    bandeira.fill(QColor(0, 120, 60));
    QVERIFY(bandeira.save(arquivo, "JPG"));
    // The callback supplies the path that the click on lbl_aqui uses as the chosen file.
    timeAna->setEscolherArquivo([&arquivo] { return arquivo; });
    QTest::mouseClick(timeAna->lbl_aqui(), Qt::LeftButton);
    // The upload counts as finished once the flag-sending control is disabled and transfers are no
    // longer busy, with ten seconds allowed.
    QTRY_VERIFY_WITH_TIMEOUT(
        !ana.c.transferencias.env_bandeira().isEnabled() && !ana.c.transferencias.ocupado(), 10000);

    // The captain invites Bia, who is told and sees the member's page.
    QTest::mouseClick(timeAna->botao("cmd_Adicionar"), Qt::LeftButton);
    QTest::keyClicks(timeAna->txt_Apelido(), "bia");
    QTest::mouseClick(timeAna->botao("cmd_Convidar"), Qt::LeftButton);
    QTRY_VERIFY(bia.c.base.dialogos.textos().contains(
        "Você foi convidado a participar da equipe Meu\u00a0Time. Para rejeitar o convite, basta "
        "pressionar 'Deixar' na próxima tela."));
    QTRY_VERIFY(bia.r.equipe("Meu\u00a0Time"));
    ranking::QEquipe *timeBia = bia.r.equipe("Meu\u00a0Time");
    QTRY_VERIFY(timeBia->isVisible());
    // Bia, a member but not the captain, sees the leave button, while the add button and the flag
    // label stay hidden.
    QTRY_COMPARE(timeBia->lst_Membros()->count(), 2);
    QVERIFY(timeBia->botao("cmd_Deixar")->isVisible());
    QVERIFY(!timeBia->botao("cmd_Adicionar")->isVisible());
    QVERIFY(!timeBia->lbl_aqui()->isVisible());
    QTRY_COMPARE(timeAna->lst_Membros()->count(), 2);
    // The member's page shows the captain's flag.
    QTRY_VERIFY_WITH_TIMEOUT(!timeBia->pic_Bandeira()->imagem().isNull(), 10000);

    teste::salvarCaptura(*timeBia, "qequipe.png");
}

QTEST_MAIN(TstE2eRanking)
#include "tst_e2e_ranking.moc"
