#include "platform/segredosdesktop.h"

#include <QUuid>
#include <QtTest>
#include <memory>

using namespace marapa::plataforma;

/// The desktop's secret store as built into the program (keychain or none). It is only read
/// and cleared here, under a nickname nobody uses, so a real keychain is left as it was.
class TstSegredos : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void respondeUmaVezEDepois();
    void contextoDestruidoNaoRecebe();
};

namespace {
QString apelidoQualquer()
{
    return QStringLiteral("teste-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
}
} // namespace

void TstSegredos::respondeUmaVezEDepois()
{
    const std::unique_ptr<Segredos> segredos = criarSegredosDoDesktop();
    const QString apelido = apelidoQualquer();
    QObject contexto;
    QList<Segredos::Estado> leituras;
    QList<bool> remocoes;
    segredos->ler(apelido, &contexto,
                  [&](Segredos::Estado estado, const QString &) { leituras << estado; });
    segredos->apagar(apelido, &contexto, [&](bool ok) { remocoes << ok; });
    QVERIFY(leituras.isEmpty());
    QVERIFY(remocoes.isEmpty());

    // With or without a keychain on this machine, each one answers, once.
    QTRY_COMPARE_WITH_TIMEOUT(leituras.size() + remocoes.size(), 2, 20000);
    QTest::qWait(50);
    QCOMPARE(leituras.size(), 1);
    QCOMPARE(remocoes.size(), 1);
    QVERIFY(leituras.first() != Segredos::Estado::Ok);
}

void TstSegredos::contextoDestruidoNaoRecebe()
{
    const std::unique_ptr<Segredos> segredos = criarSegredosDoDesktop();
    int respostas = 0;
    QObject vivo;
    bool respondeu = false;
    {
        QObject contexto;
        segredos->ler(apelidoQualquer(), &contexto,
                      [&](Segredos::Estado, const QString &) { ++respostas; });
    }
    segredos->ler(apelidoQualquer(), &vivo,
                  [&](Segredos::Estado, const QString &) { respondeu = true; });
    QTRY_VERIFY_WITH_TIMEOUT(respondeu, 20000);
    QTest::qWait(50);
    QCOMPARE(respostas, 0);
}

QTEST_GUILESS_MAIN(TstSegredos)
#include "tst_segredos.moc"
