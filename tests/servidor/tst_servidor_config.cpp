#include "apoio/servidor_local.h"
#include "servidor/clientebruto.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using marapa::teste::ClienteBruto;
using marapa::teste::ServidorLocal;

/// What the server does for the settings dialog: the extra applications it offers after a
/// login and the rules of a password change.
class TstServidorConfig : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void aplicativosExtrasOferecidosAposLogin();
    void trocaDeSenha_data();
    void trocaDeSenha();

private:
    QTemporaryDir m_dados;
    std::unique_ptr<ServidorLocal> m_servidor;
};

void TstServidorConfig::initTestCase()
{
    const QDir dados(m_dados.path());
    QVERIFY(dados.mkpath(QStringLiteral("extras")));
    for (const char *nome : {"Xadrez3D.exe", "Placar.dll", "com espaco.exe"}) {
        QFile f(dados.filePath(QStringLiteral("extras/") + QString::fromLatin1(nome)));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("MZ");
    }
    m_servidor = std::make_unique<ServidorLocal>();
    m_servidor->setPastaDados(m_dados.path());
    QVERIFY(m_servidor->iniciar());
}

void TstServidorConfig::aplicativosExtrasOferecidosAposLogin()
{
    ClienteBruto c;
    QCOMPARE(
        c.entrar(m_servidor->porta(), QStringLiteral("extra_ana"), QStringLiteral("abc"), true),
        QStringLiteral("$ extra_ana"));
    QCOMPARE(c.esperar(QStringLiteral("_ ")), QStringLiteral("_ Placar.dll"));
    QCOMPARE(c.esperar(QStringLiteral("_ ")), QStringLiteral("_ Xadrez3D.exe"));
    // A name that would not come back whole in a request is not offered.
    QVERIFY(c.nenhuma(QStringLiteral("_ ")));
}

void TstServidorConfig::trocaDeSenha_data()
{
    QTest::addColumn<QString>("nova");
    QTest::addColumn<bool>("aceita");
    QTest::newRow("três letras") << "abc" << true;
    QTest::newRow("duas letras") << "ab" << false;
    QTest::newRow("vazia") << "" << false;
    QTest::newRow("o apelido") << "Senhor" << false;
    QTest::newRow("o apelido em outra caixa") << "senhor" << true;
    QTest::newRow("com espaços") << "nova senha 1" << true;
}

void TstServidorConfig::trocaDeSenha()
{
    QFETCH(QString, nova);
    QFETCH(bool, aceita);
    static int conta = 0;
    const QString apelido = QStringLiteral("Senhor");
    const QString antiga = QStringLiteral("antiga%1").arg(++conta);
    // A fresh server for each row, so every row starts from the same account.
    QTemporaryDir dados;
    ServidorLocal s;
    s.setPastaDados(dados.path());
    QVERIFY(s.iniciar());
    {
        ClienteBruto c;
        QCOMPARE(c.entrar(s.porta(), apelido, antiga, true), QStringLiteral("$ ") + apelido);
        c.enviar(QStringLiteral("! ") + nova);
        if (aceita)
            QVERIFY(c.nenhuma(QStringLiteral("E mudarsenha"), 1500));
        else
            QCOMPARE(c.esperar(QStringLiteral("E ")), QStringLiteral("E mudarsenha"));
    }
    QTest::qWait(100);
    ClienteBruto depois;
    const QString valida = aceita ? nova : antiga;
    // Logging in again this soon is a return ("$ nick +").
    QVERIFY(depois.entrar(s.porta(), apelido, valida, false).startsWith(QStringLiteral("$ ") + apelido));
    if (aceita) {
        ClienteBruto velha;
        QCOMPARE(velha.entrar(s.porta(), apelido, antiga, false), QStringLiteral("E senha"));
    }
}

QTEST_GUILESS_MAIN(TstServidorConfig)
#include "tst_servidor_config.moc"
