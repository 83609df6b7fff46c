// --help, --version and refused options of both programs: streams and exit statuses.

#include <QProcess>
#include <QtTest>

class TstLinhaDeComando : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void convencoes_data();
    void convencoes();
};

// Each row gives a program, its arguments, the expected exit code and what each stream must hold.
// Help and version exit with 0, and refused input exits with 2.
void TstLinhaDeComando::convencoes_data()
{
    QTest::addColumn<QString>("programa");
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<int>("codigo");
    QTest::addColumn<QString>("saida"); // expected in standard output; empty: nothing there
    QTest::addColumn<QString>("erro");  // expected in the one line of standard error; empty: none

    // The paths and the version are compile definitions, so the rows run the executables of this
    // build.
    const QString cliente = QStringLiteral(MARAPA_CLIENTE_EXE);
    const QString servidor = QStringLiteral(MARAPA_SERVIDOR_EXE);
    const QString versao = QStringLiteral(MARAPA_VERSAO);

    QTest::newRow("client --help") << cliente << QStringList{"--help"} << 0 << "--version"
                                   << "";
    QTest::newRow("client -h") << cliente << QStringList{"-h"} << 0 << "Uso: marapa"
                               << "";
    QTest::newRow("client --version")
        << cliente << QStringList{"--version"} << 0 << "marapa " + versao + "\n"
        << "";
    // -platform offscreen is consumed as a Qt option, which leaves -v. -v must print exactly the
    // version line, as --version does.
    QTest::newRow("client Qt option passes")
        << cliente << QStringList{"-platform", "offscreen", "-v"} << 0 << "marapa " + versao + "\n"
        << "";
    QTest::newRow("client unknown option") << cliente << QStringList{"--nao-existe"} << 2 << ""
                                           << "'--nao-existe'";
    // Nothing may reach standard output and the error must name -x, so a --help after an unknown
    // option is not honoured.
    QTest::newRow("client unknown before --help")
        << cliente << QStringList{"-x", "--help"} << 2 << ""
        << "'-x'";
    QTest::newRow("client stray argument") << cliente << QStringList{"sala"} << 2 << ""
                                           << "'sala'";

    QTest::newRow("server --help")
        << servidor << QStringList{"--help"} << 0 << "  --endereco ENDEREÇO"
        << "";
    QTest::newRow("server -h") << servidor << QStringList{"-h"} << 0 << "Uso: marapa-servidor"
                               << "";
    QTest::newRow("server --version")
        << servidor << QStringList{"--version"} << 0 << "marapa-servidor " + versao + "\n"
        << "";
    QTest::newRow("server unknown option") << servidor << QStringList{"--nao-existe"} << 2 << ""
                                           << "opção desconhecida '--nao-existe'";
    QTest::newRow("server unknown short option") << servidor << QStringList{"-x"} << 2 << ""
                                                 << "opção desconhecida '-x'";
    QTest::newRow("server value missing") << servidor << QStringList{"--porta"} << 2 << ""
                                          << "falta o valor da opção '--porta'";
    // 70000 is above the largest TCP port number, 65535, so it is refused as an invalid value, not
    // as a missing one.
    QTest::newRow("server bad port") << servidor << QStringList{"--porta", "70000"} << 2 << ""
                                     << "valor inválido '70000' da opção '--porta'";
    QTest::newRow("server bad budget")
        << servidor << QStringList{"--orcamento-linhas", "muito"} << 2 << ""
        << "valor inválido 'muito' da opção '--orcamento-linhas'";
    QTest::newRow("server bad address") << servidor << QStringList{"--endereco", "casa"} << 2 << ""
                                        << "endereço inválido 'casa'";
    QTest::newRow("server stray argument") << servidor << QStringList{"sala"} << 2 << ""
                                           << "argumento inesperado 'sala'";
}

void TstLinhaDeComando::convencoes()
{
    QFETCH(QString, programa);
    QFETCH(QStringList, argumentos);
    QFETCH(int, codigo);
    QFETCH(QString, saida);
    QFETCH(QString, erro);

    QProcess p;
    p.start(programa, argumentos);
    // An executable that hangs fails within 20 seconds, with its path in the message.
    QVERIFY2(p.waitForFinished(20000), qPrintable(programa));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    const QString err = QString::fromUtf8(p.readAllStandardError());
    QCOMPARE(p.exitCode(), codigo);

    // Standard output is matched one of three ways. An empty expectation demands no output at all.
    // One ending in a newline, like the version rows, must equal the whole output. Anything else
    // only has to appear somewhere in it.
    if (saida.isEmpty())
        QVERIFY2(out.isEmpty(), qPrintable(out));
    else if (saida.endsWith(QLatin1Char('\n')))
        QCOMPARE(out, saida);
    else
        QVERIFY2(out.contains(saida), qPrintable(out));

    if (erro.isEmpty()) {
        QVERIFY2(err.isEmpty(), qPrintable(err));
    } else {
        // A refusal must be exactly one line ending in a newline. It must hold the expected text
        // and point the user to --help.
        QVERIFY2(err.endsWith(QLatin1Char('\n')) && err.count(QLatin1Char('\n')) == 1,
                 qPrintable(err));
        QVERIFY2(err.contains(erro), qPrintable(err));
        QVERIFY2(err.contains(QLatin1String("--help")), qPrintable(err));
    }
}

QTEST_GUILESS_MAIN(TstLinhaDeComando)
#include "tst_linhadecomando.moc"
