/*
 * Checks that each plain file in the application's Extra folder becomes one toolbar button, and
 * that pressing a button starts its program only after a Yes. The test writes three files and a
 * subfolder, lists them through Extensao::programasExtras, shares each path through the main
 * window, and then emits the button signal twice against scripted No and Yes answers, inspecting
 * the fake dialog and launcher records.
 */
#include "apoio/clientecompleto.h"
#include "extension/extensao.h"
#include "mainwindow/botoes.h"
#include "mainwindow/capturas.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QtTest>

using namespace marapa;

/// The toolbar buttons of the programs in the Extra folder.
class TstBotoesExtras : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void umBotaoPorProgramaQueSoIniciaComConsentimento();
};

void TstBotoesExtras::umBotaoPorProgramaQueSoIniciaComConsentimento()
{
    teste::ClienteCompleto c(0);
    const QDir extra(c.cliente.pastas().naAplicacao(QStringLiteral("Extra")));
    QVERIFY(extra.mkpath(QStringLiteral(".")));
    // Mixed-case, lowercase and extensionless names all count as programs; each file just holds
    // its own name.
    for (const char *nome : {"zoruzu.EXE", "Chat.exe", "placar"}) {
        QFile arquivo(extra.filePath(nome));
        QVERIFY(arquivo.open(QIODevice::WriteOnly));
        arquivo.write(nome);
    }
    // The subfolder must stay out of the listing, which has exactly three entries.
    QVERIFY(extra.mkpath(QStringLiteral("subpasta")));

    const QStringList programas = extensao::Extensao::programasExtras(c.cliente.pastas());
    // The expected order is Chat, placar, zoruzu, not the order the files were created in.
    QCOMPARE(programas, (QStringList{extra.filePath("Chat.exe"), extra.filePath("placar"),
                                     extra.filePath("zoruzu.EXE")}));
    for (const QString &programa : programas)
        c.mdi.Compartilhar(programa);
    c.mdi.adicionarBotaoAjuda();
    c.mdi.resize(900, 300);
    teste::salvarCaptura(*c.mdi.botoes(), QStringLiteral("botoes-extras.png"));

    QAction *chat = c.mdi.botoes()->botao(programas[0]);
    QVERIFY(chat);
    // The tooltip comes from the file: Chat.exe loses its suffix, placar keeps its name, and
    // zoruzu.EXE gets a fixed caption.
    QCOMPARE(chat->toolTip(), QString("Chat"));
    QVERIFY(!chat->icon().isNull());
    QCOMPARE(c.mdi.botoes()->botao(programas[1])->toolTip(), QString("placar"));
    QCOMPARE(c.mdi.botoes()->botao(programas[2])->toolTip(), QString("Desenvolvimento diário"));

    // A click asks first; No starts nothing, Yes starts the program.
    c.base.dialogos.respostas << plataforma::Resposta::Nao << plataforma::Resposta::Sim;
    Q_EMIT c.mdi.botoes()->acionado(programas[0]);
    // After the No, exactly one question was asked, it named the program, and nothing was
    // launched.
    QCOMPARE(c.base.dialogos.pedidos.size(), 1);
    QVERIFY(c.base.dialogos.pedidos[0].texto.contains("Chat.exe"));
    QVERIFY(c.base.lancador.inicios.isEmpty());
    Q_EMIT c.mdi.botoes()->acionado(programas[0]);
    QCOMPARE(c.base.lancador.inicios.size(), 1);
    // Canonical paths are compared so two spellings of the same file still match.
    QCOMPARE(QFileInfo(c.base.lancador.inicios[0].programa).canonicalFilePath(),
             QFileInfo(programas[0]).canonicalFilePath());
}

QTEST_MAIN(TstBotoesExtras)
#include "tst_botoesextras.moc"
