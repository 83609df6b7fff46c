/*
 * Qt Test cases that drive the terms dialog, the message-of-the-day browser, the tip window and
 * the about box against a ClienteTeste, whose settings, dialog requests and process launches can
 * be read back through t.config, t.dialogos and t.lancador. Each slot builds its own ClienteTeste,
 * so what one case writes never reaches another. Widgets are reached through findChild by object
 * name, so renaming a widget in a form breaks these cases. Screenshots are saved along the way
 * with salvarCaptura.
 */
#include "apoio/clienteteste.h"
#include "config/contrato.h"
#include "config/frmabout.h"
#include "config/frmtip.h"
#include "config/msgdia.h"
#include "config/registrotermos.h"
#include "mainwindow/capturas.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QTextBrowser>
#include <QtTest>

using namespace marapa;

/// The terms window and the notices: message of the day, tip of the day, about box.
class TstAvisos : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void concordoGravaORegistro();
    void naoConcordoRecusa();
    void impressaoQuebraPaginas();
    void mensagemDoDia_data();
    void mensagemDoDia();
    void dicaDoDia();
    void sobre();
};

void TstAvisos::concordoGravaORegistro()
{
    teste::ClienteTeste t;
    config::Contrato contrato(t.cliente);
    // Turning the printer off makes the print button's state fixed whatever printers the machine
    // has; the next check expects it disabled.
    contrato.setHaImpressora(false);
    contrato.show();
    QCOMPARE(contrato.windowTitle(), QString("Termos e Condições"));
    QVERIFY(!contrato.findChild<QPushButton *>("cmd_Imprimir")->isEnabled());
    QCOMPARE(contrato.findChild<QPushButton *>("cmd_Imprimir")->toolTip(), QString("Imprimir"));
    QVERIFY(config::Contrato::textoDosTermos().contains("TERMOS E CONDIÇÕES"));
    teste::salvarCaptura(contrato, "termos.png");
    // Escape is no way around the choice.
    QTest::keyClick(&contrato, Qt::Key_Escape);
    // Escape leaves the dialog open, so only the two buttons close it.
    QVERIFY(contrato.isVisible());
    contrato.findChild<QPushButton *>("cmd_Concordo")->click();
    QCOMPARE(contrato.result(), int(QDialog::Accepted));
    // Only the length of the stored record is compared; tst_termosedicas checks that a generated
    // record is 78 characters long.
    QCOMPARE(t.config.ler("Termos", "Concordancia").size(), 78);
    QCOMPARE(t.config.ler("Termos", "Versao"), config::versaoAtual().texto());
    // aceito reads back what the dialog wrote, so this ties the dialog to the check made at
    // start-up.
    QVERIFY(config::RegistroTermos::aceito(t.config));
}

void TstAvisos::naoConcordoRecusa()
{
    teste::ClienteTeste t;
    config::Contrato contrato(t.cliente);
    contrato.show();
    contrato.findChild<QPushButton *>("cmd_Discordo")->click();
    QCOMPARE(contrato.result(), int(QDialog::Rejected));
    // Discordo both rejects and hides the dialog.
    QVERIFY(!contrato.isVisible());
    // The refusal message goes through the recorded dialogs and is the only text shown.
    QCOMPARE(t.dialogos.textos(),
             QStringList{"Você deve desinstalar todos os arquivos da Marapa, uma vez que você "
                         "discorda dos termos e condições propostas."});
    QCOMPARE(t.dialogos.pedidos[0].flags, int(plataforma::Botoes::IconeInformacao));
    // Refusing writes nothing to the Termos section.
    QVERIFY(!t.config.existe("Termos", "Concordancia"));
}

void TstAvisos::impressaoQuebraPaginas()
{
    QTemporaryDir dir;
    // Prints the text to a PDF named after the text's length, so the two calls write different
    // files, then counts pages by counting "/Type /Page\n" in the raw bytes; the trailing newline
    // keeps "/Type /Pages" out of the count.
    const auto paginas = [&dir](const QString &texto) {
        const QString arquivo = dir.filePath(QString::number(texto.size()) + ".pdf");
        QPrinter impressora;
        impressora.setOutputFormat(QPrinter::PdfFormat);
        impressora.setOutputFileName(arquivo);
        config::Contrato::imprimir(texto, impressora);
        QFile f(arquivo);
        f.open(QIODevice::ReadOnly);
        return static_cast<int>(f.readAll().count("/Type /Page\n") + 0);
    };
    // Even a short text must produce at least one page.
    const int curto = paginas("Poucas palavras.");
    // A paragraph far wider than the page wraps into many lines, and they fill pages.
    const int longo = paginas(QString("palavra ").repeated(6000));
    QVERIFY2(curto >= 1, qPrintable(QString::number(curto)));
    // Only the relation between the two counts is asserted, not an exact number, so font metrics
    // do not change the outcome.
    QVERIFY2(longo > curto, qPrintable(QString("%1 %2").arg(curto).arg(longo)));
}

void TstAvisos::mensagemDoDia_data()
{
    // paginaExiste says whether the page file is written, inicioAntes whether mostrarQuandoPronta
    // is called before loading ends, and aparece is the expected visibility; a failed page never
    // shows itself, whatever the order.
    QTest::addColumn<bool>("paginaExiste");
    QTest::addColumn<bool>("inicioAntes");
    QTest::addColumn<bool>("aparece");
    QTest::newRow("página antes do início") << true << false << true;
    QTest::newRow("início antes da página") << true << true << true;
    QTest::newRow("página com erro") << false << false << false;
    QTest::newRow("página com erro, início antes") << false << true << false;
}

void TstAvisos::mensagemDoDia()
{
    QFETCH(bool, paginaExiste);
    QFETCH(bool, inicioAntes);
    QFETCH(bool, aparece);
    QTemporaryDir dir;
    const QString pagina = dir.filePath("mensagens2.htm");
    if (paginaExiste) {
        QFile f(pagina);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("<h1>Bom dia</h1>");
    }
    config::MsgDia msg;
    // concluida carries the success flag as its first argument, compared below with whether the
    // file exists.
    QSignalSpy concluida(&msg, &config::MsgDia::concluida);
    msg.carregar(QUrl::fromLocalFile(pagina));
    if (inicioAntes)
        msg.mostrarQuandoPronta();
    // Waits for the load to end; a missing file still ends it, with false.
    QVERIFY(concluida.wait());
    QCOMPARE(concluida.first().first().toBool(), paginaExiste);
    // When showing is asked only after the load, the window stays hidden until then, and
    // mostrarQuandoPronta must show it at once if the page loaded.
    if (!inicioAntes) {
        QVERIFY(!msg.isVisible());
        msg.mostrarQuandoPronta();
    }
    QCOMPARE(msg.isVisible(), aparece);
    if (aparece)
        QVERIFY(msg.navegador()->toPlainText().contains("Bom dia"));
    // The menu item shows it whatever happened.
    msg.show();
    QVERIFY(msg.isVisible());
}

void TstAvisos::dicaDoDia()
{
    teste::ClienteTeste t;
    {
        // Built before ddd.txt exists, so it holds the no-tips text; it is deleted here so the
        // later window starts fresh.
        auto *sem = new config::FrmTip(t.cliente);
        QCOMPARE(sem->dicaAtual(), config::Dicas::textoSemDicas());
        delete sem;
    }
    // Two tips with CRLF line ends, written into the application folder where FrmTip looks for
    // them.
    QFile f(t.cliente.pastas().aplicacao() + "/ddd.txt");
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("Dica um\r\nDica dois\r\n");
    f.close();
    auto *dica = new config::FrmTip(t.cliente);
    // The QPointer clears when the window is deleted, which is how the end of the case sees that
    // OK destroyed it.
    QPointer<config::FrmTip> vigia(dica);
    dica->show();
    QCOMPARE(dica->windowTitle(), QString("Dica do Dia"));
    // The first tip is chosen at random, so either is accepted.
    QVERIFY(QStringList({"Dica um", "Dica dois"}).contains(dica->dicaAtual()));
    // With two tips, 0.75 picks the second: 0.75 × 2 = 1.5 gives index 1, matching how
    // Dicas::escolher maps fractions in tst_termosedicas.
    dica->mostrarDica(0.75);
    QCOMPARE(dica->dicaAtual(), QString("Dica dois"));
    auto *marca = dica->findChild<QCheckBox *>("chkLoadTipsAtStartup");
    QVERIFY(marca->isChecked());
    // Unticking writes DDD=0 at once, without waiting for OK.
    marca->click();
    QCOMPARE(t.config.ler("Opcoes", "DDD"), QString("0"));
    teste::salvarCaptura(*dica, "dica-do-dia.png");
    dica->findChild<QPushButton *>("cmdOK")->click();
    // Deletion may happen later in the event loop, so the check polls until the pointer clears.
    QTRY_VERIFY(!vigia);
}

void TstAvisos::sobre()
{
    teste::ClienteTeste t;
    config::FrmAbout sobre(t.cliente);
    // The dialog lives on the stack, so delete-on-close is turned off to keep closing from freeing
    // it.
    sobre.setAttribute(Qt::WA_DeleteOnClose, false);
    sobre.show();
    QCOMPARE(sobre.windowTitle(), QString("Sobre Marapa"));
    QCOMPARE(sobre.findChild<QLabel *>("lblVersion")->text(), QString("Versão 1.4.2"));
    teste::salvarCaptura(sobre, "sobre.png");
    // The credits start moving up after three seconds.
    const int inicio = sobre.creditos()->y();
    // Half a second in, the credits have not moved yet.
    QTest::qWait(500);
    QCOMPARE(sobre.creditos()->y(), inicio);
    // Within five more seconds they must have moved up.
    QTRY_VERIFY_WITH_TIMEOUT(sobre.creditos()->y() < inicio, 5000);

    // A tool list holding only a program that cannot exist makes system information unavailable:
    // the message appears and nothing is launched.
    sobre.setFerramentas({"programa-que-nao-existe-em-lugar-algum"});
    sobre.findChild<QPushButton *>("cmdSysInfo")->click();
    QCOMPARE(t.dialogos.textos(), QStringList{"System Information Is Unavailable At This Time"});
    QVERIFY(t.lancador.inicios.isEmpty());
}

QTEST_MAIN(TstAvisos)
#include "tst_avisos.moc"
