// The installed tree (cmake --install), the Debian packages built from it and the desktop files.

#include "core/pastas.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// MARAPA_CONSTRUCAO is compiled in and names the build tree. cmake --install and cpack are pointed
// at it, and the metainfo path below is taken from it, so the tests check what that build holds.
const QString kConstrucao = QStringLiteral(MARAPA_CONSTRUCAO);
const QString kMetainfo =
    kConstrucao + QStringLiteral("/instalacao/org.marapa.Marapa.metainfo.xml");

// The source tree is read from the environment at run time. instalacaoNosLugares searches the
// installed programs for this path.
QString fonte()
{
    return qEnvironmentVariable("MARAPA_FONTE");
}

// Runs a program to its end; its standard output, or a failure naming what went wrong.
struct Execucao
{
    bool ok = false;
    QString saida;
};

// MergedChannels folds standard error into the output, so a failure message carries both streams.
// The default wait of two minutes covers cmake and cpack; lintian is given five. A timeout returns
// a message of its own instead of output. ok needs both a normal exit and code zero, so a program
// killed by a signal fails even if its code reads 0.
Execucao executar(const QString &programa, const QStringList &argumentos, int esperaMs = 120000)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(programa, argumentos);
    if (!p.waitForFinished(esperaMs))
        return {false, programa + QStringLiteral(" did not finish")};
    const QString saida = QString::fromUtf8(p.readAll());
    return {p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0, saida};
}

QString textoDe(const QString &arquivo)
{
    QFile f(arquivo);
    // An unreadable file yields an empty string, so the contains checks that follow fail and print
    // that empty text instead of stopping the test here.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Every file of the two components in its place under `prefixo`, the tree that runs from
// `instalado` (the same, or /usr for a package, whose programs are in games/); fails the
// calling test.
void verificarArvore(const QString &prefixo, const QString &instalado, bool cliente, bool servidor)
{
    const QDir raiz(prefixo);
    // Only a regular file counts, so a directory or a missing path at that place both read as
    // absent.
    const auto existe = [&raiz](const QString &caminho) {
        return QFileInfo(raiz.filePath(caminho)).isFile();
    };
    // Only a tree that runs from /usr, as a Debian package does, puts its programs in games/; any
    // other prefix uses bin/. For example, instalado "/usr" expects "games/marapa".
    const QString programas =
        instalado == QLatin1String("/usr") ? QStringLiteral("games/") : QStringLiteral("bin/");
    // Each file is checked both ways: it must be present when its component is installed and
    // absent when it is not, so a package that carries the other component's files fails too.
    const QStringList doCliente{programas + "marapa",
                                "share/marapa/ddd.txt",
                                "share/applications/marapa.desktop",
                                "share/metainfo/org.marapa.Marapa.metainfo.xml",
                                "share/icons/hicolor/scalable/apps/marapa.svg",
                                "share/icons/hicolor/48x48/apps/marapa.png",
                                "share/icons/hicolor/128x128/apps/marapa.png",
                                "share/man/man6/marapa.6.gz",
                                "share/doc/marapa/copyright",
                                "share/doc/marapa/changelog.gz"};
    const QStringList doServidor{
        programas + "marapa-servidor", "share/man/man6/marapa-servidor.6.gz",
        "share/doc/marapa-servidor/copyright", "share/doc/marapa-servidor/changelog.gz",
        "lib/systemd/user/marapa-servidor.service"};
    for (const QString &caminho : doCliente)
        QVERIFY2(existe(caminho) == cliente, qPrintable(caminho));
    for (const QString &caminho : doServidor)
        QVERIFY2(existe(caminho) == servidor, qPrintable(caminho));

    if (cliente) {
        QVERIFY(QFileInfo(raiz.filePath(programas + "marapa")).isExecutable());
        // For both PNG sizes the icon must load at exactly that size, be partly opaque at half its
        // width and a third of its height, and be fully transparent in the bottom-left corner. At
        // 48 the points are (24,16) and (0,47).
        for (const int lado : {48, 128}) {
            const QImage icone(raiz.filePath(
                QStringLiteral("share/icons/hicolor/%1x%1/apps/marapa.png").arg(lado)));
            QCOMPARE(icone.size(), QSize(lado, lado));
            QVERIFY(qAlpha(icone.pixel(lado / 2, lado / 3)) > 0); // the drawing is there
            QCOMPARE(qAlpha(icone.pixel(0, lado - 1)), 0);        // and its corner is clear
        }
    }
    if (servidor) {
        QVERIFY(QFileInfo(raiz.filePath(programas + "marapa-servidor")).isExecutable());
        // ExecStart must give the path the tree runs from, not the staging prefix. For a package
        // that is "/usr/games/marapa-servidor", and the trailing space requires more text after
        // the program name. The leading newline ties the key to the start of a line.
        const QString unidade = textoDe(raiz.filePath("lib/systemd/user/marapa-servidor.service"));
        QVERIFY2(unidade.contains(QStringLiteral("\nExecStart=") + instalado + QLatin1Char('/') +
                                  programas + QStringLiteral("marapa-servidor ")),
                 qPrintable(unidade));
        QVERIFY(unidade.contains(QLatin1String("\nWantedBy=default.target")));
    }
}

} // namespace

class TstInstalacao : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void instalacaoNosLugares();
    void pacotesDebian();
    void arquivosDoDesktopValidos();
    void capturasDoMetainfoExistem();
};

void TstInstalacao::instalacaoNosLugares()
{
    // QTemporaryDir deletes the tree when the test ends. The "usr" subfolder gives the same layout
    // that the package root has.
    QTemporaryDir destino;
    const QString prefixo = destino.filePath(QStringLiteral("usr"));
    // --strip removes symbols, so the search for build paths further down runs on the stripped
    // programs that would ship.
    const Execucao instalar = executar(QStringLiteral("cmake"),
                                       {"--install", kConstrucao, "--prefix", prefixo, "--strip"});
    QVERIFY2(instalar.ok, qPrintable(instalar.saida));
    // This tree runs from where it was installed, so the prefix is passed twice and programs are
    // expected in bin/.
    verificarArvore(prefixo, prefixo, true, true);

    // The installed client finds its shipped files from where it was installed.
    const auto dados = marapa::core::Pastas::pastasDeDados(prefixo + QStringLiteral("/bin"));
    // Given the installed bin folder, the first data folder must be share/marapa under the same
    // prefix, in cleaned form.
    QCOMPARE(dados.value(0), QDir::cleanPath(prefixo + QStringLiteral("/share/marapa")));
    // The first two folders are fresh and empty, so localizar can only find ddd.txt in the
    // installed data folder.
    const marapa::core::Pastas pastas(destino.filePath("app"), destino.filePath("tmp"), dados);
    QCOMPARE(pastas.localizar(QStringLiteral("ddd.txt")), dados.value(0) + "/ddd.txt");

    // Nothing of the machine that built them is compiled into the programs.
    for (const QString &programa : QStringList{"bin/marapa", "bin/marapa-servidor"}) {
        QFile f(QDir(prefixo).filePath(programa));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray binario = f.readAll();
        // Neither the source path nor the build path may appear as bytes in an installed program.
        QVERIFY2(!binario.contains(fonte().toUtf8()), qPrintable(programa));
        QVERIFY2(!binario.contains(kConstrucao.toUtf8()), qPrintable(programa));
    }
}

void TstInstalacao::pacotesDebian()
{
    // A missing packaging tool skips the whole test instead of failing it. lintian, looked up
    // later, fails the test when absent.
    for (const char *ferramenta : {"cpack", "dpkg-deb", "dpkg-shlibdeps"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(ferramenta)).isEmpty())
            QSKIP(qPrintable(QStringLiteral("%1 is not installed").arg(ferramenta)));
    }
    QTemporaryDir saida;
    const Execucao cpack =
        executar(QStringLiteral("cpack"),
                 {"-G", "DEB", "--config", kConstrucao + "/CPackConfig.cmake", "-B", saida.path()});
    QVERIFY2(cpack.ok, qPrintable(cpack.saida));

    // Ties each package to the component it must hold and to one dependency that proves its
    // Depends line was filled in.
    struct Pacote
    {
        QString nome;
        bool cliente;
        QString dependencia; // one that only dpkg-shlibdeps or our list can have added
    };
    // Only the first package is the client. verificarArvore gets cliente and its negation, so each
    // package must hold its own files and none of the other's.
    const Pacote pacotes[] = {{"marapa", true, "libqt6widgets6"},
                              {"marapa-servidor", false, "libqt6sql6-sqlite"}};
    for (const Pacote &pacote : pacotes) {
        // The file name is the package name, then MARAPA_VERSAO, then "_amd64.deb". When it is
        // missing, the folder listing is printed to show what cpack did produce.
        const QString deb = saida.filePath(
            QStringLiteral("%1_%2_amd64.deb").arg(pacote.nome, QStringLiteral(MARAPA_VERSAO)));
        QVERIFY2(QFileInfo::exists(deb), qPrintable(QDir(saida.path()).entryList().join(' ')));

        const Execucao campos = executar(QStringLiteral("dpkg-deb"), {"-f", deb});
        QVERIFY2(campos.ok, qPrintable(campos.saida));
        QVERIFY2(campos.saida.contains("Package: " + pacote.nome + "\n"), qPrintable(campos.saida));
        QVERIFY(campos.saida.contains(QStringLiteral("Version: " MARAPA_VERSAO "\n")));
        QVERIFY(campos.saida.contains(QLatin1String("\nMaintainer: ")));
        // Takes the text after the first "Depends: " up to the end of that line. Both the
        // package's own library and libc6 must appear in it.
        const QString depende =
            campos.saida.section(QLatin1String("Depends: "), 1).section('\n', 0, 0);
        QVERIFY2(depende.contains(pacote.dependencia) && depende.contains(QLatin1String("libc6")),
                 qPrintable(depende));

        QTemporaryDir raiz;
        const Execucao extrair = executar(QStringLiteral("dpkg-deb"), {"-x", deb, raiz.path()});
        QVERIFY2(extrair.ok, qPrintable(extrair.saida));
        // The extracted usr folder is checked as a tree running from /usr, so programs are
        // expected in games/ and ExecStart in /usr/games.
        verificarArvore(raiz.filePath(QStringLiteral("usr")), QStringLiteral("/usr"),
                        pacote.cliente, !pacote.cliente);
        // A QVERIFY inside verificarArvore returns only from that helper. The failure is checked
        // here so the test stops before the slow lintian run.
        if (QTest::currentTestFailed())
            return;

        // Debian's own checks: no error, no warning (the one accepted is overridden in the
        // package, with its reason).
        const QString lintian = QStandardPaths::findExecutable(QStringLiteral("lintian"));
        QVERIFY2(!lintian.isEmpty(), "lintian is not installed (scripts/instalar-dependencias)");
        // With --fail-on error,warning, lintian exits non-zero on warnings too. It gets five
        // minutes.
        const Execucao verificar = executar(lintian, {"--fail-on", "error,warning", deb}, 300000);
        QVERIFY2(verificar.ok, qPrintable(verificar.saida));
    }
}

void TstInstalacao::arquivosDoDesktopValidos()
{
    struct Validacao
    {
        const char *ferramenta;
        QStringList argumentos;
    };
    // The desktop file is validated from the source tree and the metainfo from the build tree.
    // --no-net keeps appstreamcli from fetching anything.
    const Validacao validacoes[] = {
        {"desktop-file-validate", {fonte() + "/instalacao/marapa.desktop"}},
        {"appstreamcli", {"validate", "--no-net", kMetainfo}},
    };
    for (const Validacao &v : validacoes) {
        const QString programa = QStandardPaths::findExecutable(QString::fromLatin1(v.ferramenta));
        // QSKIP ends the test, so a missing validator also skips the Exec and Icon checks below.
        if (programa.isEmpty())
            QSKIP(qPrintable(QStringLiteral("%1 is not installed").arg(v.ferramenta)));
        const Execucao validar = executar(programa, v.argumentos);
        QVERIFY2(validar.ok, qPrintable(validar.saida));
    }
    // The entry starts and shows what the package installs (bin/marapa, the icon "marapa").
    const QString entrada = textoDe(fonte() + "/instalacao/marapa.desktop");
    // Wrapping each line in newlines means "Exec=marapa" must be a whole line, so
    // "Exec=marapa-servidor" would not match.
    for (const char *linha : {"\nExec=marapa\n", "\nIcon=marapa\n"})
        QVERIFY2(entrada.contains(QLatin1String(linha)), linha);
}

void TstInstalacao::capturasDoMetainfoExistem()
{
    const QString metainfo = textoDe(kMetainfo);
    // [^</]+ excludes the slash, so the capture is the last path segment after "/capturas/". For
    // example "<image>.../capturas/sala.png</image>" gives "sala.png".
    const QRegularExpression imagem(QStringLiteral("<image>[^<]*/capturas/([^</]+)</image>"));
    int capturas = 0;
    // The counter rises once per match. With no image element the final check fails, so an empty
    // or unreadable metainfo cannot pass.
    for (auto it = imagem.globalMatch(metainfo); it.hasNext(); ++capturas) {
        const QString nome = it.next().captured(1);
        QVERIFY2(QFileInfo::exists(fonte() + "/docs/capturas/" + nome), qPrintable(nome));
    }
    QVERIFY2(capturas > 0, qPrintable(metainfo));
}

QTEST_GUILESS_MAIN(TstInstalacao)
#include "tst_instalacao.moc"
