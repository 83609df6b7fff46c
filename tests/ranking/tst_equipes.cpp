/*
 * Drives the team features of the rankings module through teste::Fichario: server lines go in with
 * tratar, the resulting QEquipe, CriarEquipe and room panel widgets are clicked and inspected, and
 * outgoing protocol lines are awaited on the scripted peer with recebeu or ruled out with
 * enviouAlgo. A qeqp_I line opens or refreshes the window of the team named in its second
 * argument. Dialog answers and titles go through the test client's dialog queue, file choices
 * through injected callbacks, and screenshots are saved along the way. Each test builds its own
 * Fichario.
 */
#include "fichario.h"
#include "mainwindow/capturas.h"
#include "platform/tecladoqt.h"
#include "platform/temporizador.h"
#include "quiz/ambientequiz.h"
#include "quiz/canal01.h"
#include "quiz/modelojogadores.h"
#include "ranking/criarequipe.h"
#include "ranking/painelequipe.h"
#include "ranking/qequipe.h"
#include "ranking/rotuloclicavel.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryFile>

using namespace marapa;
using ranking::CriarEquipe;
using ranking::QEquipe;

/// Teams: the captain's and the member's team window, the creation wizard, invitations, the
/// flag and the rooms' team panel.
class TstEquipes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void formas_data();
    void formas();
    void dezMembrosSemAdicionar();
    void acoesDoCapitao();
    void deixar_data();
    void deixar();
    void bandeira();
    void pontuacao();
    void assistente();
    void assistenteRecusado();
    void convite();
    void painelEEstrelasDaSala();
};

namespace {

// The order matches the first five digits of the visiveis column in formas_data; the sixth digit
// is lbl_aqui.
const char *const kBotoes[] = {"cmd_Adicionar", "cmd_Excluir", "cmd_URL", "cmd_RenomearCapitão",
                               "cmd_Deixar"};

// Feeds a line to the dispatcher and returns the window Rankings holds for the line's second
// argument, the team name; it is null when no window exists.
QEquipe *equipe(teste::Fichario &f, const QString &linha)
{
    f.tratar(linha);
    return f.rankings.equipe(protocolo::Argumentos(linha)[1]);
}

} // namespace

void TstEquipes::formas_data()
{
    QTest::addColumn<QString>("linha");
    QTest::addColumn<QString>("visiveis"); // which of kBotoes and lbl_aqui show, as 0/1
    // With ana as captain all five buttons and the flag link show; a member sees only cmd_Deixar;
    // on a team she is not in, none show.
    QTest::newRow("captain") << "qeqp_I Leoes ana 01/01/2026 10:00 2 leoes.org :bia caio"
                             << "111111";
    QTest::newRow("member") << "qeqp_I Leoes bia 01/01/2026 10:00 2 leoes.org :ana caio"
                            << "000010";
    QTest::newRow("someone else's team") << "qeqp_I Tigres bia 01/01/2026 10:00 0 - :caio"
                                         << "000000";
}

void TstEquipes::formas()
{
    QFETCH(QString, linha);
    QFETCH(QString, visiveis);
    teste::Fichario f;
    // A captain's page seen before must not leave its controls on a member's page.
    QEquipe *e =
        equipe(f, "qeqp_I " + protocolo::Argumentos(linha)[1] + " ana 01/01/2026 10:00 2 - :bia");
    QVERIFY(e);
    QCOMPARE(equipe(f, linha), e);
    QVERIFY(e->isVisible());
    QString lidos;
    for (const char *b : kBotoes)
        lidos += e->botao(QString::fromUtf8(b))->isVisibleTo(e) ? '1' : '0';
    lidos += e->lbl_aqui()->isVisibleTo(e) ? '1' : '0';
    QCOMPARE(lidos, visiveis);
    QCOMPARE(e->windowTitle(), "Ficha de '" + protocolo::Argumentos(linha)[1] + "'");
    // Date and time are shown joined by five blanks.
    QCOMPARE(e->campo("t_fundação")->text(), QString("01/01/2026     10:00"));
    // With no member selected, the profile button starts disabled.
    QVERIFY(!e->botao("cmd_Ficha")->isEnabled());
}

void TstEquipes::dezMembrosSemAdicionar()
{
    teste::Fichario f;
    // The captain plus eight members makes nine entries, with room to invite; a ninth member makes
    // ten and disables cmd_Adicionar.
    QEquipe *e = equipe(f, "qeqp_I Leoes ana 01/01/2026 10:00 0 - :b1 b2 b3 b4 b5 b6 b7 b8");
    QCOMPARE(e->lst_Membros()->count(), 9);
    QVERIFY(e->botao("cmd_Adicionar")->isEnabled());
    equipe(f, "qeqp_I Leoes ana 01/01/2026 10:00 0 - :b1 b2 b3 b4 b5 b6 b7 b8 b9");
    QCOMPARE(e->lst_Membros()->count(), 10);
    QVERIFY(!e->botao("cmd_Adicionar")->isEnabled());
}

void TstEquipes::acoesDoCapitao()
{
    teste::Fichario f;
    // Closing deletes the window: the last check must not read it after that.
    QPointer<QEquipe> e = equipe(f, "qeqp_I Leoes ana 01/01/2026 10:00 0 - :bia caio");

    // Selecting oneself allows the profile only.
    e->lst_Membros()->setCurrentItem(e->lst_Membros()->findItems("ana", Qt::MatchExactly)[0]);
    QVERIFY(e->botao("cmd_Ficha")->isEnabled());
    QVERIFY(!e->botao("cmd_Excluir")->isEnabled());
    e->lst_Membros()->setCurrentItem(e->lst_Membros()->findItems("bia", Qt::MatchExactly)[0]);
    QVERIFY(e->botao("cmd_Excluir")->isEnabled());
    // The profile request goes out as "fi" plus the selected nickname.
    QTest::mouseClick(e->botao("cmd_Ficha"), Qt::LeftButton);
    QVERIFY(f.recebeu("fi bia"));

    // Inviting: the frame, then the line with blanks as character 160 and a fresh page.
    QTest::mouseClick(e->botao("cmd_Adicionar"), Qt::LeftButton);
    QVERIFY(e->frm_Adicionar()->isVisible());
    teste::salvarCaptura(*e, "qequipe-convidar.png");
    QVERIFY(!e->botao("cmd_Convidar")->isEnabled());
    QTest::keyClicks(e->txt_Apelido(), "ze carlos");
    QVERIFY(e->botao("cmd_Convidar")->isEnabled());
    // Return submits the invitation without a click on cmd_Convidar.
    QTest::keyClick(e->txt_Apelido(), Qt::Key_Return);
    QVERIFY(f.recebeu("e+ ze\u00a0carlos"));
    QVERIFY(f.recebeu("$E i"));
    QVERIFY(!e->frm_Adicionar()->isVisible());

    // bia is still selected, so removal sends "e- bia" and the list drops from three entries to
    // two.
    QTest::mouseClick(e->botao("cmd_Excluir"), Qt::LeftButton);
    QVERIFY(f.recebeu("e- bia"));
    QCOMPARE(e->lst_Membros()->count(), 2);

    // Passing the captaincy asks first.
    e->lst_Membros()->setCurrentItem(e->lst_Membros()->findItems("caio", Qt::MatchExactly)[0]);
    // The queue answers No first, so the window stays; the second click is answered Yes.
    f.base.dialogos.respostas.enqueue(plataforma::Resposta::Nao);
    QTest::mouseClick(e->botao("cmd_RenomearCapitão"), Qt::LeftButton);
    QVERIFY(e->isVisible());
    f.base.dialogos.respostas.enqueue(plataforma::Resposta::Sim);
    QTest::mouseClick(e->botao("cmd_RenomearCapitão"), Qt::LeftButton);
    QCOMPARE(f.base.dialogos.pedidos.last().titulo, QString("Renomeação do título capitão"));
    QCOMPARE(f.base.dialogos.pedidos.last().texto,
             QString("Deseja nomear como capitão de sua equipe o jogador caio?"));
    QVERIFY(f.recebeu("eC caio"));
    // The QPointer becomes null if the window was deleted, so this accepts a deleted window as
    // well as a hidden one.
    QVERIFY(!e || !e->isVisible());
}

void TstEquipes::deixar_data()
{
    QTest::addColumn<QString>("linha");
    QTest::addColumn<bool>("aviso");
    // Only a captain with other members gets the confirmation frame; a member, or a captain alone,
    // leaves at once.
    QTest::newRow("member") << "qeqp_I Leoes bia 01/01/2026 10:00 0 - :ana caio" << false;
    QTest::newRow("captain alone") << "qeqp_I Leoes ana 01/01/2026 10:00 0 - :" << false;
    QTest::newRow("captain of several") << "qeqp_I Leoes ana 01/01/2026 10:00 0 - :bia" << true;
}

void TstEquipes::deixar()
{
    QFETCH(QString, linha);
    QFETCH(bool, aviso);
    teste::Fichario f;
    QEquipe *e = equipe(f, linha);
    QTest::mouseClick(e->botao("cmd_Deixar"), Qt::LeftButton);
    QCOMPARE(e->frm_CDeixar()->isVisible(), aviso);
    if (aviso) {
        // Before confirming, no line starting with "e- " may have gone out.
        QVERIFY(!f.enviouAlgo("e- "));
        // Cancelling hides the frame; leaving is then tried again and confirmed with
        // cmd_DeixarMesmo.
        QTest::mouseClick(e->findChild<QPushButton *>("cmd_CancelarDeixar"), Qt::LeftButton);
        QVERIFY(!e->frm_CDeixar()->isVisible());
        QTest::mouseClick(e->botao("cmd_Deixar"), Qt::LeftButton);
        QTest::mouseClick(e->findChild<QPushButton *>("cmd_DeixarMesmo"), Qt::LeftButton);
    }
    QVERIFY(f.recebeu("e- ana"));
    // Polled until Rankings no longer holds the Leoes window.
    QTRY_VERIFY(!f.rankings.equipe("Leoes"));
}

void TstEquipes::bandeira()
{
    teste::Fichario f;
    QEquipe *e = equipe(f, "qeqp_I Leoes ana 01/01/2026 10:00 0 - :bia");
    // One entry is taken per click, in order: an empty choice, a path that does not exist, and a
    // real temporary file.
    QStringList escolhas{QString(), "/nao/existe.gif"};
    QTemporaryFile arquivo(QDir::tempPath() + "/bandeiraXXXXXX.gif");
    QVERIFY(arquivo.open());
    escolhas << arquivo.fileName();
    e->setEscolherArquivo([&escolhas] { return escolhas.takeFirst(); });

    // Given up: nothing.
    QTest::mouseClick(e->lbl_aqui(), Qt::LeftButton);
    QVERIFY(!f.enviouAlgo("foto e"));
    // A name that does not exist deletes the flag on the server.
    QTest::mouseClick(e->lbl_aqui(), Qt::LeftButton);
    QVERIFY(f.recebeu("foto e"));
    QCOMPARE(f.base.dialogos.textos().last(), QString("A bandeira fora apagada do servidor"));
    // Deleting sends "foto e" but does not start the flag upload.
    QVERIFY(!f.transferencias.env_bandeira().isEnabled());
    // A file: the upload starts and the link hides.
    QTest::mouseClick(e->lbl_aqui(), Qt::LeftButton);
    QVERIFY(f.transferencias.env_bandeira().isEnabled());
    // The upload records the chosen path in Tag.
    QCOMPARE(f.transferencias.env_bandeira().Tag, arquivo.fileName());
    QVERIFY(!e->lbl_aqui()->isVisibleTo(e));
}

void TstEquipes::pontuacao()
{
    teste::Fichario f;
    // The team name holds U+00A0, which the efi requests carry unchanged.
    QEquipe *e = equipe(f, "qeqp_I Meu\u00a0Time ana 01/01/2026 10:00 0 - :");
    QCOMPARE(e->cmb_Canais()->itemText(0), QString("*** Pontuação Geral"));
    // Entry 0 is the overall score and requests channel -1; picking Quiz Cinema sends 6, its room
    // number in Fichario's room list.
    e->escolherCanal(0);
    QVERIFY(f.recebeu("efi Meu\u00a0Time -1"));
    e->escolherCanal(e->cmb_Canais()->findText("Quiz Cinema", Qt::MatchStartsWith));
    QVERIFY(f.recebeu("efi Meu\u00a0Time 6"));
    // The reply's numbers 150, 1 and 2 fill mpontos, apontos and pos in that order, with the
    // singular "ponto" for 1 and an ordinal for the position.
    f.tratar("efi Meu\u00a0Time 150 1 2");
    QCOMPARE(e->campo("mpontos")->text(), QString("150 pontos"));
    QCOMPARE(e->campo("apontos")->text(), QString("1 ponto"));
    QCOMPARE(e->campo("pos")->text(), QString("2ª posição no ranking mensal"));
    f.tratar("efi Outra 1 1 1"); // no window: dropped
    QVERIFY(!f.rankings.equipe("Outra"));
}

void TstEquipes::assistente()
{
    teste::Fichario f;
    // "E qeqp_s" opens the creation wizard on page 0, with the next button disabled.
    f.tratar("E qeqp_s");
    CriarEquipe *w = f.rankings.criacao();
    QVERIFY(w && w->isVisible());
    QCOMPARE(w->pagina(), 0);
    QVERIFY(!w->cmd_Proximo()->isEnabled());
    teste::salvarCaptura(*w, "criar_equipe.png");

    // Two letters: refused before anything is sent.
    QTest::keyClicks(w->txt_Equipe(), "ab");
    QVERIFY(w->cmd_Proximo()->isEnabled());
    QTest::mouseClick(w->cmd_Proximo(), Qt::LeftButton);
    QCOMPARE(f.base.dialogos.textos().last(),
             QString("O nome deve conter pelo menos 3 caracteres!"));
    QCOMPARE(w->pagina(), 0);
    // The name field accepts at most 50 characters.
    QCOMPARE(w->txt_Equipe()->maxLength(), 50);

    w->txt_Equipe()->clear();
    QTest::keyClicks(w->txt_Equipe(), "Meu Time");
    QTest::mouseClick(w->cmd_Proximo(), Qt::LeftButton);
    // The accepted name goes out with U+00A0 for its blank, and the refused "ab" was never sent.
    QVERIFY(f.recebeu("$E Meu\u00a0Time"));
    QVERIFY(!f.enviouAlgo("$E ab"));
    // While waiting for the server the wizard sits on page 2, disabled and without the cancel
    // button.
    QCOMPARE(w->pagina(), 2);
    QVERIFY(!w->isEnabled());
    QVERIFY(!w->cmd_Cancelar()->isVisible());

    // A bare "$E" reply moves it to page 3 and enables it again.
    f.tratar("$E");
    QCOMPARE(w->pagina(), 3);
    QVERIFY(w->isEnabled());
    QCOMPARE(w->Equipe()->text(), QString("Meu\u00a0Time"));
    QTemporaryFile arquivo(QDir::tempPath() + "/bandeiraXXXXXX.jpg");
    QVERIFY(arquivo.open());
    w->setEscolherArquivo([&arquivo] { return arquivo.fileName(); });
    // Choosing a flag starts the upload with the chosen path and disables the flag button.
    QTest::mouseClick(w->cmd_Bandeira(), Qt::LeftButton);
    QCOMPARE(f.transferencias.env_bandeira().Tag, arquivo.fileName());
    QVERIFY(!w->cmd_Bandeira()->isEnabled());

    QTest::mouseClick(w->cmd_Proximo(), Qt::LeftButton);
    QCOMPARE(w->pagina(), 4);
    QCOMPARE(w->cmd_Proximo()->text(), QString("Pronto"));
    // The URL is trimmed before sending: "  meutime.org " goes out as "e* meutime.org", followed
    // by "$E i".
    QTest::keyClicks(w->txt_URL(), "  meutime.org ");
    QTest::mouseClick(w->cmd_Proximo(), Qt::LeftButton);
    QVERIFY(f.recebeu("e* meutime.org"));
    QVERIFY(f.recebeu("$E i"));
    // criacao() returns null once the wizard has finished.
    QTRY_VERIFY(!f.rankings.criacao());
}

void TstEquipes::assistenteRecusado()
{
    teste::Fichario f;
    f.tratar("E qeqp_s");
    CriarEquipe *w = f.rankings.criacao();
    QTest::keyClicks(w->txt_Equipe(), "Leoes");
    QTest::mouseClick(w->cmd_Proximo(), Qt::LeftButton);
    QVERIFY(f.recebeu("$E Leoes"));
    // The server's qeqp_existente refusal closes the wizard.
    f.tratar("E qeqp_existente");
    QTRY_VERIFY(!f.rankings.criacao());

    // "Alterar URL" of a captain's window opens the last page alone.
    QEquipe *e = equipe(f, "qeqp_I Leoes ana 01/01/2026 10:00 0 leoes.org :");
    QTest::mouseClick(e->botao("cmd_URL"), Qt::LeftButton);
    w = f.rankings.criacao();
    // Opened from cmd_URL it starts on page 4 with the team's current site, and the button reads
    // "Alterar" rather than "Pronto".
    QCOMPARE(w->pagina(), 4);
    QCOMPARE(w->txt_URL()->text(), QString("leoes.org"));
    QCOMPARE(w->cmd_Proximo()->text(), QString("Alterar"));
    QCOMPARE(w->lbl_Site()->text(), QString("Digite a URL para a sua equipe no espaço abaixo"));
}

void TstEquipes::convite()
{
    teste::Fichario f;
    // An invitation line makes the client send "$E i" by itself and show a notice titled "Marapa".
    f.tratar("e+ Leoes");
    QVERIFY(f.recebeu("$E i"));
    QCOMPARE(f.base.dialogos.pedidos.last().titulo, QString("Marapa"));
    QCOMPARE(f.base.dialogos.textos().last(),
             QString("Você foi convidado a participar da equipe Leoes. Para rejeitar o convite, "
                     "basta pressionar 'Deixar' na próxima tela."));
}

void TstEquipes::painelEEstrelasDaSala()
{
    teste::Fichario f;
    quiz::AmbienteQuiz ambiente;
    plataforma::TecladoQt teclado;
    // Every room window the Mdi creates here is a Canal01 sharing this environment and keyboard.
    f.mdi.setFabricaSalas([&](int, const QString &) -> janelas::JanelaSala * {
        return new quiz::Canal01(f.cliente, ambiente, teclado);
    });
    // Opens room 2, then adds bia as its only player.
    f.tratar("C 2 1 0 30 10");
    auto *sala = qobject_cast<quiz::Canal01 *>(f.mdi.salas().janela(2));
    QVERIFY(sala);
    f.tratar("= 2 bia 10");

    // eP for room 2 fills the team panel with name, room place 2 with 150 points and monthly place
    // 5 with 300 points; the panel's close timer is set to 12 seconds.
    f.tratar("eP 2 Leoes 2 150 5 300");
    auto *painel = sala->findChild<ranking::PainelEquipe *>("frm_equipe");
    QVERIFY(painel && painel->isVisibleTo(sala));
    QCOMPARE(painel->eqp()->text(), QString("Leoes"));
    QCOMPARE(painel->eqp_sala()->text(), QString("2ª pos, 150 pnts"));
    QCOMPARE(painel->eqp_mensal()->text(), QString("5ª pos, 300 pnts"));
    QCOMPARE(painel->tmr_fechar_equipe()->interval(), 12000);
    teste::salvarCaptura(*painel, "frm_equipe.png");
    // In its 189 pixels, each caption shows whole and ends before its value's text begins.
    const QList<QPair<QString, QLabel *>> linhas{{"Ranking Mensal", painel->eqp_mensal()},
                                                 {"Ranking da sala", painel->eqp_sala()}};
    for (const auto &[texto, valor] : linhas) {
        QLabel *legenda = nullptr;
        for (QLabel *l : painel->findChildren<QLabel *>())
            if (l->text() == texto)
                legenda = l;
        QVERIFY2(legenda, qPrintable(texto));
        QVERIFY2(legenda->width() >= legenda->fontMetrics().horizontalAdvance(texto),
                 qPrintable(texto));
        // The value's text is taken to end at its label's right edge, so it starts that advance to
        // the left; a right edge of 188 and an advance of 70 give 118, and the caption must end
        // before it.
        const int inicioDoValor =
            valor->geometry().right() - valor->fontMetrics().horizontalAdvance(valor->text());
        QVERIFY2(legenda->geometry().right() < inicioDoValor, qPrintable(texto));
    }
    // Emitting the timer's signal directly closes the panel without waiting 12 seconds.
    Q_EMIT painel->tmr_fechar_equipe()->Timer();
    QVERIFY(!painel->isVisibleTo(sala));

    // Stars at places outside 1 to 10 change nothing; a place inside does.
    const auto estrelas = [sala](quiz::ModeloJogadores::TipoEstrela tipo) {
        QStringList visiveis;
        for (const quiz::Estrela &e : sala->jogadores().estrelas(tipo))
            visiveis << (e.visivel ? e.Tag : QString());
        return visiveis.join(',');
    };
    QCOMPARE(sala->jogadores().nJogadores(), 1);
    // Both eS and edS lines are tried, with places below and above the range.
    for (const char *linha : {"eS 2 =bia 0", "eS 2 =bia 11", "edS 2 =bia -3", "edS 2 =bia 99"})
        f.tratar(QString::fromLatin1(linha));
    QCOMPARE(estrelas(quiz::ModeloJogadores::Prata), QString(9, ','));
    QCOMPARE(estrelas(quiz::ModeloJogadores::Dourada), QString(9, ','));
    // Place 2 shows bia's tag in the second of ten gold slots: one comma before it, eight after.
    f.tratar("edS 2 =bia 2");
    QCOMPARE(estrelas(quiz::ModeloJogadores::Dourada), ",bia" + QString(8, ','));
}

QTEST_MAIN(TstEquipes)
#include "tst_equipes.moc"
