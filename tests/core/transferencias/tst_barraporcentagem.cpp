// The progress bar widget: size, colours, tool tip and the texts it gives assistive tools.
#include "core/transferencias/barraporcentagem.h"

#include <QImage>
#include <QtTest>

using namespace marapa;
using transferencias::BarraPorcentagem;
using transferencias::Progresso;

class TstBarraPorcentagem : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void desenhaAFracaoEmAzul_data();
    void desenhaAFracaoEmAzul();
    void dicaETextosAcessiveis();
};

void TstBarraPorcentagem::desenhaAFracaoEmAzul_data()
{
    QTest::addColumn<double>("fracao");
    QTest::addColumn<int>("azuis");
    QTest::newRow("vazia") << 0.0 << 0;
    // Half of the 135 columns shows as 68 blue columns.
    QTest::newRow("metade") << 0.5 << 68;
    QTest::newRow("cheia") << 1.0 << 135;
}

void TstBarraPorcentagem::desenhaAFracaoEmAzul()
{
    QFETCH(double, fracao);
    QFETCH(int, azuis);
    BarraPorcentagem barra;
    // The bar has a fixed 135 × 15 size before anything is shown.
    QCOMPARE(barra.size(), QSize(135, 15));
    QCOMPARE(barra.objectName(), QString("porcentagem"));
    Progresso p;
    p.visivel = true;
    p.fracao = fracao;
    barra.exibir(p);
    QVERIFY(!barra.isHidden());
    const QImage imagem = barra.grab().toImage();
    int contados = 0;
    for (int x = 0; x < imagem.width(); ++x) {
        // Only the bottom row is sampled; each of its pixels must be pure blue or pure white.
        const QColor cor = imagem.pixelColor(x, imagem.height() - 1);
        QVERIFY(cor == QColor(Qt::blue) || cor == QColor(Qt::white));
        contados += cor == QColor(Qt::blue);
    }
    QCOMPARE(contados, azuis);
}

void TstBarraPorcentagem::dicaETextosAcessiveis()
{
    BarraPorcentagem barra;
    QVERIFY(barra.isHidden());
    Progresso p;
    p.visivel = true;
    p.dica = "Foto de ana";
    p.fracao = 0.25;
    p.texto = "ana.foto   1 de 4 KB";
    barra.exibir(p);
    QVERIFY(!barra.isHidden());
    QCOMPARE(barra.toolTip(), QString("Foto de ana"));
    QCOMPARE(barra.accessibleName(), QString("Foto de ana"));
    // The description appends the fraction as a percentage: 0.25 gives "(25%)".
    QCOMPARE(barra.accessibleDescription(), QString("ana.foto   1 de 4 KB (25%)"));
    // Red text is drawn over the white part.
    const QImage imagem = barra.grab().toImage();
    bool vermelho = false;
    for (int y = 0; y < imagem.height() && !vermelho; ++y)
        for (int x = 40; x < imagem.width() && !vermelho; ++x)
            vermelho = imagem.pixelColor(x, y).red() > 150 && imagem.pixelColor(x, y).blue() < 100;
    QVERIFY(vermelho);

    // Showing a progress that is not visible hides the bar again.
    p.visivel = false;
    barra.exibir(p);
    QVERIFY(barra.isHidden());
}

QTEST_MAIN(TstBarraPorcentagem)
#include "tst_barraporcentagem.moc"
