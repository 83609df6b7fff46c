#include "mainwindow/anunciador.h"
#include "quiz/areamensagens.h"
#include "quiz/barrajogadores.h"
#include "quiz/desenhozt.h"
#include "quiz/ztmsg.h"
#include "salaquiz.h"

#include <QAccessible>
#include <QLabel>
#include <QScrollBar>
#include <QSignalSpy>

using namespace marapa;
using teste::SalaQuiz;

/// A quiz room read through the accessibility interfaces a screen reader gets over AT-SPI: the
/// chat as text, the players bar as a table, the question strip as a label. (Qt hands out
/// accessibility events only while a screen reader's bridge is on, which the offscreen platform
/// never has: what is told is read from the room's announcer, listened to as a screen reader
/// would.)
class TstAcessibilidadeQuiz : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void textoLegivel_data();
    void textoLegivel();
    void rajadaNoChat();
    void anunciosDesligados();
    void linhasAntigasSaemDoTexto();
    void barraDepoisDoPonto();
    void faixaDuranteAPergunta();

private:
    /// Listens to the room's announcements (nobody listening, none are made).
    static std::unique_ptr<QSignalSpy> ouvir(SalaQuiz &s)
    {
        return std::make_unique<QSignalSpy>(s.sala->anunciador(), &janelas::Anunciador::anunciado);
    }
    static QAccessibleInterface *interface(QObject *objeto)
    {
        return QAccessible::queryAccessibleInterface(objeto);
    }
    static QString textoDoChat(SalaQuiz &s)
    {
        QAccessibleTextInterface *texto = interface(s.sala->area())->textInterface();
        return texto ? texto->text(0, texto->characterCount()) : QString("<sem texto>");
    }
    /// What line n says after its origin, with its time.
    static QString comHora(SalaQuiz &s, int n, const QString &texto)
    {
        const quiz::LinhaChat *linha = s.sala->area()->linha(n);
        return texto + " (" + (linha ? linha->quando : QString("<sem linha %1>").arg(n)) + ")";
    }
};

void TstAcessibilidadeQuiz::textoLegivel_data()
{
    QTest::addColumn<QString>("codificado");
    QTest::addColumn<QString>("lido");
    const QChar cor(3), negrito(2), italico(9), sublinhado(21);
    QTest::newRow("cor de um dígito") << QString(cor) + "4vermelho"
                                      << "vermelho";
    QTest::newRow("cor de dois dígitos") << QString(cor) + "12ab"
                                         << "ab";
    QTest::newRow("zero à esquerda fica o 5") << QString(cor) + "05x"
                                              << "5x";
    QTest::newRow("letra após a cor some") << QString(cor) + "xab"
                                           << "ab";
    QTest::newRow("estilos") << QString(QChar(1)) + "a" + negrito + "b" + italico + "c" +
                                    sublinhado + "d"
                             << "abcd";
    QTest::newRow("sorriso") << "oi :) tudo"
                             << "oi sorriso tudo";
    QTest::newRow("neutro e triste") << ":| e :("
                                     << "neutro e triste";
    QTest::newRow("colado às palavras") << "legal:)demais"
                                        << "legal sorriso demais";
    QTest::newRow("dois-pontos no fim") << "fim:"
                                        << "fim:";
    QTest::newRow("dois-pontos sem face") << "hora: 10"
                                          << "hora: 10";
}

void TstAcessibilidadeQuiz::textoLegivel()
{
    QFETCH(QString, codificado);
    QFETCH(QString, lido);
    QCOMPARE(quiz::DesenhoZt::textoLegivel(codificado), lido);
}

void TstAcessibilidadeQuiz::rajadaNoChat()
{
    SalaQuiz s;
    QAccessibleInterface *chat = interface(s.sala->area());
    QVERIFY(chat);
    QCOMPARE(chat->role(), QAccessible::EditableText);
    QCOMPARE(chat->text(QAccessible::Name), QString("Mensagens da sala"));
    QVERIFY(chat->state().readOnly);
    QVERIFY(chat->state().multiLine);
    QAccessibleTextInterface *texto = chat->textInterface();
    QVERIFY(texto);
    QCOMPARE(textoDoChat(s), QString("Você entrou no canal"));

    const auto ouvinte = ouvir(s);
    const QChar cor(3);
    s.sala->CH_Msg("bia", QString(cor) + "4Alguém sabe? :) " + QChar(2) + "eu não");
    const QString bia = comHora(s, 2, "bia: Alguém sabe? sorriso eu não");
    QCOMPARE(s.sala->anunciador()->ultimo(), bia);
    s.sala->CH_Msg("caio", QString(cor) + "12Paris:(");
    const QString caio = comHora(s, 3, "caio: Paris triste");
    QCOMPARE(s.sala->anunciador()->ultimo(), caio);
    // The player's own line is not told back.
    s.sala->CH_Msg("eu", "acho que é Paris :|");
    QCOMPARE(s.sala->anunciador()->ultimo(), caio);
    const QString eu = comHora(s, 4, "eu: acho que é Paris neutro");
    const QString esperado = QStringList{"Você entrou no canal", bia, caio, eu}.join('\n');
    QCOMPARE(textoDoChat(s), esperado);
    QCOMPARE(texto->characterCount(), esperado.size());
    QCOMPARE(chat->text(QAccessible::Value), esperado);

    // A screen reader reads one line at a time: the line around an offset.
    int inicio = -1, termino = -1;
    QCOMPARE(texto
                 ->textAtOffset(esperado.indexOf("Paris triste"), QAccessible::LineBoundary,
                                &inicio, &termino)
                 .trimmed(),
             caio);
    QCOMPARE(inicio, esperado.indexOf("caio:"));
}

void TstAcessibilidadeQuiz::anunciosDesligados()
{
    SalaQuiz s;
    const auto ouvinte = ouvir(s);
    s.cliente.AnunciosLeitor = false;
    s.sala->CH_Msg("bia", "oi :)");
    QCOMPARE(ouvinte->count(), 0);
    // The text still has the line for whoever reads it.
    QVERIFY(textoDoChat(s).endsWith(comHora(s, 2, "bia: oi sorriso")));
    s.cliente.AnunciosLeitor = true;
    s.sala->CH_Msg("bia", "de novo");
    QCOMPARE(ouvinte->count(), 1);
    QCOMPARE(ouvinte->first().first().toString(), comHora(s, 3, "bia: de novo"));
}

void TstAcessibilidadeQuiz::linhasAntigasSaemDoTexto()
{
    SalaQuiz s;
    s.cliente.MSGS_MAX = 3;
    for (int i = 1; i <= 4; ++i)
        s.sala->CH_Msg("bia", QString("linha %1").arg(i));
    // "Você entrou no canal" and "linha 1" went with the cap of three lines.
    const QStringList esperadas{comHora(s, 3, "bia: linha 2"), comHora(s, 4, "bia: linha 3"),
                                comHora(s, 5, "bia: linha 4")};
    QCOMPARE(textoDoChat(s), esperadas.join('\n'));
    QAccessibleTextInterface *texto = interface(s.sala->area())->textInterface();
    QCOMPARE(texto->characterCount(), esperadas.join('\n').size());
    // Reading a line scrolls the chat to it.
    texto->scrollToSubstring(esperadas[0].size() + 3, esperadas[0].size() + 5);
    QCOMPARE(s.sala->area()->vs()->value(), 4);
    // "/clear" empties it all.
    s.sala->area()->limpar();
    QCOMPARE(textoDoChat(s), QString());
    s.sala->CH_Msg("bia", "nova");
    QCOMPARE(textoDoChat(s), comHora(s, 1, "bia: nova"));
}

void TstAcessibilidadeQuiz::barraDepoisDoPonto()
{
    SalaQuiz s;
    s.sala->MaisJogador("ana", 20);
    s.sala->MaisJogador("bia", 10);
    s.sala->MaisJogador("eu", 5);
    s.sala->MaisJogador("zé", -1);
    QAccessibleInterface *barra = interface(s.sala->barra());
    QVERIFY(barra);
    QCOMPARE(barra->role(), QAccessible::Table);
    QCOMPARE(barra->text(QAccessible::Name), QString("Jogadores"));
    QAccessibleTableInterface *tabela = barra->tableInterface();
    QVERIFY(tabela);
    const auto linhas = [tabela] {
        QStringList lidas;
        for (int l = 0; l < tabela->rowCount(); ++l)
            lidas << tabela->cellAt(l, 0)->text(QAccessible::Name) + " | " +
                         tabela->cellAt(l, 1)->text(QAccessible::Name);
        return lidas;
    };
    QCOMPARE(tabela->columnCount(), 2);
    QCOMPARE(tabela->columnDescription(0), QString("Jogador"));
    QCOMPARE(tabela->columnDescription(1), QString("Pontos"));
    QCOMPARE(linhas(),
             (QStringList{"ana, líder | 20", "bia | 10", "eu, você | 5", "zé, sem pontos | "}));

    // Two right answers of the player's: 15 passes bia, 25 takes the lead.
    s.tratar("p 1 - :x");
    s.tratar("f 1 eu :y");
    QCOMPARE(linhas(),
             (QStringList{"ana, líder | 20", "eu, você | 15", "bia | 10", "zé, sem pontos | "}));
    s.tratar("p 1 - :x");
    s.tratar("f 1 eu :y");
    QCOMPARE(linhas(),
             (QStringList{"eu, líder, você | 25", "ana | 20", "bia | 10", "zé, sem pontos | "}));

    // The cells are the first children; the bar's toolbar stays reachable after them.
    QCOMPARE(barra->child(2)->text(QAccessible::Name), QString("ana"));
    QCOMPARE(barra->indexOfChild(tabela->cellAt(1, 1)), 3);
    bool barraDeFerramentas = false;
    for (int i = 8; i < barra->childCount(); ++i)
        barraDeFerramentas |= barra->child(i)->role() == QAccessible::ToolBar;
    QVERIFY(barraDeFerramentas);
    // The cell of a row stands where the row is drawn.
    const QRect celula = tabela->cellAt(0, 0)->rect();
    QCOMPARE(celula.top(),
             s.sala->barra()->mapToGlobal(QPoint(0, s.sala->barra()->topoDaLinha(1))).y());
}

void TstAcessibilidadeQuiz::faixaDuranteAPergunta()
{
    SalaQuiz s;
    QAccessibleInterface *pergunta = interface(s.sala->l_perg());
    QVERIFY(pergunta);
    QCOMPARE(pergunta->role(), QAccessible::StaticText);
    QCOMPARE(pergunta->text(QAccessible::Name), QString());

    const auto ouvinte = ouvir(s);
    s.tratar("p 1 - :Qual é a capital da França? :)");
    QCOMPARE(pergunta->text(QAccessible::Name), QString("Qual é a capital da França? sorriso"));
    QCOMPARE(pergunta->text(QAccessible::Description), QString("Restam 30 segundos"));
    QCOMPARE(interface(s.sala->f_prg())->text(QAccessible::Name), QString("Pergunta"));
    // The question was announced as a chat line.
    const QString anuncio = s.sala->anunciador()->ultimo();
    QVERIFY2(anuncio.startsWith("pergunta: Qual é a capital da França? sorriso ("),
             qPrintable(anuncio));

    // The clock ticks: its time is read on demand, never told. The tick label has a name of
    // its own, so its changing text is no change of name for a screen reader.
    for (int i = 0; i < 25; ++i) {
        s.avancar(500);
        s.sala->tiqueRelogio();
    }
    QCOMPARE(ouvinte->count(), 1);
    QCOMPARE(s.sala->l_Tmp_Prg()->accessibleName(), QString("Tempo da pergunta"));
    QCOMPARE(pergunta->text(QAccessible::Description), QString("Restam 18 segundos"));
    QCOMPARE(interface(s.sala->l_Tmp_Prg())->text(QAccessible::Name), QString("Tempo da pergunta"));
    s.avancar(19000);
    QCOMPARE(pergunta->text(QAccessible::Description), QString("Tempo esgotado"));

    s.tratar("f 1 * :x");
    QCOMPARE(pergunta->text(QAccessible::Name), QString());
    QCOMPARE(pergunta->text(QAccessible::Description), QString());
}

QTEST_MAIN(TstAcessibilidadeQuiz)
#include "tst_acessibilidadequiz.moc"
