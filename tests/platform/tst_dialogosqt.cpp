#include "platform/centrodialogos.h"
#include "platform/dialogosqt.h"

#include <QDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMainWindow>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <QtTest>

using namespace marapa;
using plataforma::Botoes::IconeErro;

/// The desktop's dialogs: where they open and how wide their titles let them be.
class TstDialogosQt : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void dialogoNoCentroDoPai_data();
    void dialogoNoCentroDoPai();
    void tituloInteiro_data();
    void tituloInteiro();

private:
    /// Runs `olhar` on the modal dialog as soon as it is open, then closes it.
    static void aoAbrir(std::function<void(QWidget &)> olhar)
    {
        QTimer::singleShot(0, [olhar] {
            QWidget *aberta = QApplication::activeModalWidget();
            QVERIFY(aberta);
            olhar(*aberta);
            if (auto *dialogo = qobject_cast<QDialog *>(aberta))
                dialogo->reject();
        });
    }
};

void TstDialogosQt::dialogoNoCentroDoPai_data()
{
    QTest::addColumn<bool>("paiVisivel");
    // The main window shown, and the main window not shown yet (the wizard at first start).
    QTest::newRow("pai visível") << true;
    QTest::newRow("pai oculto") << false;
}

void TstDialogosQt::dialogoNoCentroDoPai()
{
    QFETCH(bool, paiVisivel);
    plataforma::CentroDosDialogos centro;
    QMainWindow principal;
    principal.setGeometry(40, 30, 500, 400);
    if (paiVisivel) {
        principal.show();
        QVERIFY(QTest::qWaitForWindowExposed(&principal));
    }
    const QPoint esperado = paiVisivel ? principal.frameGeometry().center()
                                       : principal.screen()->availableGeometry().center();

    QDialog dialogo(&principal);
    dialogo.resize(260, 120);
    dialogo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialogo));
    QVERIFY2((dialogo.frameGeometry().center() - esperado).manhattanLength() <= 2,
             qPrintable(QStringLiteral("%1,%2").arg(dialogo.x()).arg(dialogo.y())));

    // A message box sizes itself while it is shown: it is centred at its final size.
    plataforma::DialogosQt dialogos(&principal);
    QPoint centroDaCaixa;
    aoAbrir([&](QWidget &caixa) { centroDaCaixa = caixa.frameGeometry().center(); });
    dialogos.Mensagem(QStringLiteral("Uma mensagem de várias palavras para o jogador ler."),
                      IconeErro, QStringLiteral("Marapa"));
    QVERIFY2((centroDaCaixa - esperado).manhattanLength() <= 2,
             qPrintable(QStringLiteral("%1,%2").arg(centroDaCaixa.x()).arg(centroDaCaixa.y())));

    // Moved by the player, a dialog shown again stays where it was put.
    dialogo.hide();
    dialogo.move(5, 5);
    dialogo.show();
    QCOMPARE(dialogo.pos(), QPoint(5, 5));
}

void TstDialogosQt::tituloInteiro_data()
{
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<bool>("entrada");
    QTest::newRow("curto") << "Marapa" << false;
    QTest::newRow("transferência") << "Erro na transferência" << false;
    QTest::newRow("caixa de entrada") << "Conversar em Particular" << true;
}

void TstDialogosQt::tituloInteiro()
{
    QFETCH(QString, titulo);
    QFETCH(bool, entrada);
    // A title bar's face: bold and a little larger than the program's; its buttons at a side.
    QFont fonte = QApplication::font();
    fonte.setBold(true);
    fonte.setPointSizeF(fonte.pointSizeF() * 1.2);
    const int necessaria = QFontMetrics(fonte).horizontalAdvance(titulo) + 2 * 72;

    plataforma::DialogosQt dialogos;
    int largura = 0;
    aoAbrir([&](QWidget &caixa) {
        QCOMPARE(caixa.windowTitle(), titulo);
        largura = caixa.width();
    });
    if (entrada) {
        QString resposta;
        dialogos.Entrada(QStringLiteral("Com quem?"), titulo, resposta);
    } else {
        dialogos.Mensagem(QStringLiteral("Arquivo grande demais."), IconeErro, titulo);
    }
    QVERIFY2(largura >= necessaria,
             qPrintable(QStringLiteral("%1 < %2").arg(largura).arg(necessaria)));
}

QTEST_MAIN(TstDialogosQt)
#include "tst_dialogosqt.moc"
