/*
 * Checks the start-up and session-end code of the client. It covers which cache folders
 * SalvarSessao clears, what it writes to the settings file, and how a legacy password moves to the
 * secret store before the login dialog appears. It also covers how servidor.tqd is read, how
 * banner offers are split into groups, how the temporary, application and data folders are chosen
 * from the environment, and which argument lists Programas builds. Each slot builds its own
 * ClienteTeste or temporary directory, so no state passes between slots. Slots that set TEMP,
 * XDG_DATA_HOME or XDG_DATA_DIRS unset or restore them before returning.
 */
#include "apoio/clienteteste.h"
#include "apoio/parroteirizado.h"
#include "ciphers/crypt.h"
#include "core/inicio.h"
#include "core/programas.h"
#include "core/senhaslembradas.h"

#include <QtTest>

using namespace marapa;
using teste::ClienteTeste;

// Each _data slot fills rows for the slot of the same name, and QtTest runs that slot once per
// row, reading the columns with QFETCH.
class TstInicio : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void limpezaDaSessao_data();
    void limpezaDaSessao();
    void salvarSessaoGravaOpcoesSemSenha();
    void senhaAntigaMudaParaOCofreAntesDoLogin();
    void servidorTqd_data();
    void servidorTqd();
    void ofertasDeBannersEmRajadas();
    void pastaTemporariaNuncaERaiz_data();
    void pastaTemporariaNuncaERaiz();
    void pastaDaAplicacaoInstalada_data();
    void pastaDaAplicacaoInstalada();
    void arquivosDistribuidos_data();
    void arquivosDistribuidos();
    void programasComListasDeArgumentos();
};

namespace {
// Makes the parent folders first, because QFile cannot create a file inside a folder that does not
// exist, then writes one byte so the file exists with content.
void criar(const QString &caminho)
{
    QDir().mkpath(QFileInfo(caminho).path());
    QFile f(caminho);
    f.open(QIODevice::WriteOnly);
    f.write("x");
}
} // namespace

void TstInicio::limpezaDaSessao_data()
{
    QTest::addColumn<bool>("armazenarFotos");
    QTest::addColumn<bool>("armazenarBanners");
    // The four rows cover every combination of the two keep flags.
    QTest::newRow("keep nothing") << false << false;
    QTest::newRow("keep photos") << true << false;
    QTest::newRow("keep banners") << false << true;
    QTest::newRow("keep both") << true << true;
}

void TstInicio::limpezaDaSessao()
{
    QFETCH(bool, armazenarFotos);
    QFETCH(bool, armazenarBanners);
    ClienteTeste t;
    const core::Pastas &p = t.cliente.pastas();
    // Puts one file in each cache folder and one at the top of the temporary folder. After
    // SalvarSessao, Transf and Temp are gone entirely, and photos and gif banners survive only
    // when their flag is set.
    for (const char *arq :
         {"Fotos/ana.foto", "Transf/x.tmp", "Banner/b1.gif", "Banner/b1.html", "Temp/img"})
        criar(p.naTemporaria(arq));
    criar(p.naTemporaria("outro.txt"));
    t.cliente.jogador.ArmazenarFotos = armazenarFotos;
    t.cliente.jogador.ArmazenarBanners = armazenarBanners;

    core::SalvarSessao(t.cliente);

    QCOMPARE(QFile::exists(p.naTemporaria("Fotos/ana.foto")), armazenarFotos);
    // The Fotos folder itself disappears, not just its contents, when photos are not kept.
    QCOMPARE(QDir(p.naTemporaria("Fotos")).exists(), armazenarFotos);
    QVERIFY(!QDir(p.naTemporaria("Transf")).exists());
    QVERIFY(!QDir(p.naTemporaria("Temp")).exists());
    // The html part of a banner is removed even when banners are kept; only the gif stays.
    QVERIFY(!QFile::exists(p.naTemporaria("Banner/b1.html")));
    QCOMPARE(QFile::exists(p.naTemporaria("Banner/b1.gif")), armazenarBanners);
    QVERIFY(QFile::exists(p.naTemporaria("outro.txt"))); // nothing outside the caches
}

void TstInicio::salvarSessaoGravaOpcoesSemSenha()
{
    ClienteTeste t;
    // The slash in the nickname checks that it works both as a stored value and as a settings key.
    t.cliente.jogador.Apelido = "ana/b";
    t.cliente.jogador.Senha = "segredo";
    t.cliente.jogador.SalvarSenha = true;
    t.cliente.jogador.Porcentagem = true;
    t.cliente.jogador.ArquivoFoto = "/x/ana.jpg";
    core::SalvarSessao(t.cliente);
    QCOMPARE(t.config.ler("Usuário", "Padrão"), QString("ana/b"));
    QCOMPARE(t.config.ler("Opcoes", "Porcentagem"), QString("1"));
    // FotoAuto10 comes out as 1 although this test never sets it.
    QCOMPARE(t.config.ler("Opcoes", "FotoAuto10"), QString("1"));
    QCOMPARE(t.config.ler("Fotos", "ana/b"), QString("/x/ana.jpg"));
    // An entry for the nickname's password exists, yet the raw bytes of the file never hold the
    // password text.
    QVERIFY(t.config.existe("Usuário", "ana/b"));
    QFile ini(t.dir.filePath("marapa.ini"));
    QVERIFY(ini.open(QIODevice::ReadOnly));
    QVERIFY(!ini.readAll().contains("segredo"));
}

void TstInicio::senhaAntigaMudaParaOCofreAntesDoLogin()
{
    /// Stands in for the login dialog: asks for the last player's password, as the dialog does.
    struct JanelasFalsas : core::JanelasInicio
    {
        core::Cliente *cliente = nullptr;
        QStringList apelidos;
        QString valorAoMostrar;
        QString senhaLembrada;
        // Records the nickname and reads its settings value at the moment the dialog would show.
        // It then asks the remembered-password store for it; returning false makes executar end
        // without logging in.
        bool mostrarLogin(const QString &apelido, const QString &) override
        {
            apelidos << apelido;
            // An empty read here shows the legacy value had already been taken out of the settings
            // before the dialog was shown.
            valorAoMostrar = cliente->config().ler("Usuário", apelido);
            core::SenhasLembradas::doCliente(*cliente)->lembrar(
                apelido, cliente, [this](const QString &senha) { senhaLembrada = senha; });
            return false;
        }
    };
    teste::ParRoteirizado par;
    teste::SegredosFalsos segredos;
    ClienteTeste t;
    // Points the client at the scripted server, names ana as the default player and keeps her
    // password in the legacy enciphered form.
    t.config.gravar("Configuração", "RemoteHost", "127.0.0.1");
    t.config.gravar("Configuração", "RemotePort", QString::number(par.porta()));
    t.config.gravar("Usuário", "Padrão", "ana");
    t.config.gravar("Usuário", "ana", cifras::Crypt().Encode("s3nha", "ana", false, false, true));
    core::SenhasLembradas::anexar(t.cliente, segredos);
    JanelasFalsas janelas;
    janelas.cliente = &t.cliente;

    QVERIFY(!core::Inicio(t.cliente, janelas).executar());
    QCOMPARE(janelas.apelidos, QStringList{"ana"});
    QCOMPARE(janelas.valorAoMostrar, QString());
    // QTRY is needed because the answer to lembrar arrives after the call returns, not during it.
    QTRY_COMPARE(janelas.senhaLembrada, QString("s3nha"));
    QCOMPARE(segredos.senhas.value("ana"), QString("s3nha"));
    // The settings value is now the marker, while the password itself lives only in the fake
    // store.
    QCOMPARE(t.config.ler("Usuário", "ana"), core::SenhasLembradas::marcador());
}

void TstInicio::servidorTqd_data()
{
    // servidor.tqd holds the host on its first line and the port on the second. In these rows,
    // CRLF endings are accepted, and a missing, zero, negative, non-numeric or too large port such
    // as 70000 gives 8000. Only the empty file is reported invalid.
    QTest::addColumn<QByteArray>("conteudo");
    QTest::addColumn<bool>("valido");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("porta");
    QTest::newRow("host and port")
        << QByteArray("jogo.exemplo\n8003\n") << true << "jogo.exemplo" << 8003;
    QTest::newRow("crlf") << QByteArray("h\r\n9000\r\n") << true << "h" << 9000;
    QTest::newRow("no port") << QByteArray("h\n") << true << "h" << 8000;
    QTest::newRow("port zero") << QByteArray("h\n0\n") << true << "h" << 8000;
    QTest::newRow("port too big") << QByteArray("h\n70000\n") << true << "h" << 8000;
    QTest::newRow("negative port") << QByteArray("h\n-5\n") << true << "h" << 8000;
    QTest::newRow("garbage port") << QByteArray("h\nabc\n") << true << "h" << 8000;
    QTest::newRow("empty") << QByteArray("") << false << "" << 8000;
}

void TstInicio::servidorTqd()
{
    QFETCH(QByteArray, conteudo);
    QFETCH(bool, valido);
    QFETCH(QString, host);
    QFETCH(int, porta);
    // QTemporaryDir deletes the file and its folder when the slot returns.
    QTemporaryDir dir;
    QFile f(dir.filePath("servidor.tqd"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(conteudo);
    f.close();
    core::EnderecoServidor e;
    // Even the invalid row expects e to end with an empty host and port 8000.
    QCOMPARE(core::Inicio::lerServidorTqd(f.fileName(), e), valido);
    QCOMPARE(e.host, host);
    QCOMPARE(e.porta, porta);
}

void TstInicio::ofertasDeBannersEmRajadas()
{
    QStringList nomes;
    // arg(i, 60, 10, '0') pads each number with zeros to 60 characters, so every name has the same
    // length.
    for (int i = 0; i < 200; ++i)
        nomes << QString("%1").arg(i, 60, 10, QChar('0'));
    const QList<QStringList> grupos = core::Inicio::gruposDeOfertas(nomes);
    // Groups hold at most 81 names and keep the order: 81 + 81 + 38 = 200, so the second group
    // starts at index 81.
    QCOMPARE(grupos.size(), 3);
    QCOMPARE(grupos[0].size(), 81);
    QCOMPARE(grupos[1].size(), 81);
    QCOMPARE(grupos[2].size(), 38);
    QCOMPARE(grupos[1].first(), nomes[81]);
    // An empty list gives no groups at all, not one empty group.
    QVERIFY(core::Inicio::gruposDeOfertas({}).isEmpty());
}

void TstInicio::pastaTemporariaNuncaERaiz_data()
{
    QTest::addColumn<QByteArray>("temp");
    // TEMP is either unset, the root folder, or a folder that does not exist; none of them may be
    // used as is.
    QTest::newRow("unset") << QByteArray();
    QTest::newRow("root") << QByteArray("/");
    QTest::newRow("missing") << QByteArray("/nao/existe/marapa");
}

void TstInicio::pastaTemporariaNuncaERaiz()
{
    QFETCH(QByteArray, temp);
    QTemporaryDir casa;
    // Pointing the cache home inside casa lets the test require that the chosen folder lies under
    // it.
    qputenv("XDG_CACHE_HOME", casa.filePath("cache").toUtf8());
    // A default QByteArray() is null and means "unset"; QByteArray("/") is not null.
    if (temp.isNull())
        qunsetenv("TEMP");
    else
        qputenv("TEMP", temp);
    const core::Pastas p = core::Pastas::doAmbiente(casa.path());
    QVERIFY(p.temporaria() != "/");
    QVERIFY2(p.temporaria().startsWith(casa.path()), qPrintable(p.temporaria()));
    // The chosen folder must not be readable by group or others.
    QCOMPARE(QFileInfo(p.temporaria()).permissions() & (QFile::ReadOther | QFile::ReadGroup),
             QFile::Permissions());
    // TEMP is cleared so later rows and tests don't inherit it.
    qunsetenv("TEMP");
}

void TstInicio::pastaDaAplicacaoInstalada_data()
{
    QTest::addColumn<bool>("instalado");
    QTest::newRow("portable folder") << false;
    QTest::newRow("installed tree") << true;
}

void TstInicio::pastaDaAplicacaoInstalada()
{
    QFETCH(bool, instalado);
    QTemporaryDir casa;
    const QDir raiz(casa.path());
    qputenv("XDG_DATA_HOME", raiz.filePath("dados").toUtf8());
    // MARAPA_PASTA is cleared so a value from the environment running the tests cannot reach
    // doAmbiente.
    qunsetenv("MARAPA_PASTA");
    // usr/bin plays the program folder; creating usr/share/marapa beside it makes the tree look
    // installed.
    raiz.mkpath("usr/bin");
    if (instalado)
        raiz.mkpath("usr/share/marapa");

    // usr/bin is writable here, as it is for root on a real system.
    const core::Pastas p = core::Pastas::doAmbiente(raiz.filePath("usr/bin"));
    // Installed, the application folder is the app-data location that XDG_DATA_HOME places under
    // dados; otherwise it is the program folder itself.
    QCOMPARE(p.aplicacao(), instalado ? QDir::cleanPath(QStandardPaths::writableLocation(
                                            QStandardPaths::AppDataLocation))
                                      : raiz.filePath("usr/bin"));
    // Either way the folder lies inside the temporary home.
    QVERIFY(p.aplicacao().startsWith(casa.path()));
    qunsetenv("XDG_DATA_HOME");
}

void TstInicio::arquivosDistribuidos_data()
{
    // Where "ddd.txt" exists (relative to a home with usr/bin/ holding the program, app/ the
    // application folder and xdg/ the XDG data folder) and which copy is used.
    QTest::addColumn<QStringList>("copias");
    QTest::addColumn<QString>("usada");
    const QString instalada = QStringLiteral("usr/share/marapa/ddd.txt");
    // The rows show the lookup order: the application folder beats everything, and the installed
    // share folder beats the XDG data folder. The build tree's usr/bin/share/marapa is also found,
    // and with no copy at all the result is an empty string.
    QTest::newRow("installed") << QStringList{instalada} << instalada;
    QTest::newRow("build tree") << QStringList{"usr/bin/share/marapa/ddd.txt"}
                                << "usr/bin/share/marapa/ddd.txt";
    QTest::newRow("XDG data folder") << QStringList{"xdg/marapa/ddd.txt"} << "xdg/marapa/ddd.txt";
    QTest::newRow("installed before XDG")
        << QStringList{"xdg/marapa/ddd.txt", instalada} << instalada;
    QTest::newRow("application folder first")
        << QStringList{instalada, "app/ddd.txt"} << "app/ddd.txt";
    QTest::newRow("nowhere") << QStringList{} << QString();
}

void TstInicio::arquivosDistribuidos()
{
    QFETCH(QStringList, copias);
    QFETCH(QString, usada);
    QTemporaryDir casa;
    const QDir raiz(casa.path());
    // Saves the previous XDG_DATA_DIRS so it can be restored at the end; a null value means it was
    // unset.
    const QByteArray xdgAntes = qgetenv("XDG_DATA_DIRS");
    qputenv("XDG_DATA_DIRS", raiz.filePath("xdg").toUtf8());
    qputenv("XDG_DATA_HOME", raiz.filePath("casa").toUtf8());
    raiz.mkpath("usr/bin");
    for (const QString &copia : copias)
        criar(raiz.filePath(copia));

    // Builds Pastas directly from the application folder app, the temporary folder tmp and the
    // data folders that pastasDeDados derives from the program folder usr/bin.
    const core::Pastas pastas(raiz.filePath("app"), raiz.filePath("tmp"),
                              core::Pastas::pastasDeDados(raiz.filePath("usr/bin")));
    QCOMPARE(pastas.localizar("ddd.txt"), usada.isEmpty() ? QString() : raiz.filePath(usada));
    if (xdgAntes.isNull())
        qunsetenv("XDG_DATA_DIRS");
    else
        qputenv("XDG_DATA_DIRS", xdgAntes);
    qunsetenv("XDG_DATA_HOME");
}

void TstInicio::programasComListasDeArgumentos()
{
    ClienteTeste t;
    const core::Pastas &p = t.cliente.pastas();
    criar(p.naAplicacao("FDWND.EXE"));
    criar(p.naAplicacao("Extra/zoruzu.exe"));
    // t.lancador records each start in inicios, so the argument lists can be compared.
    core::Programas programas(p, t.lancador);

    const auto atualizador = programas.atualizador("1.5.0", "jogo.exemplo");
    QVERIFY(atualizador);
    QCOMPARE(atualizador->caminho, p.naAplicacao("FDWND.EXE"));
    // The version becomes part of one argument, marapa.win32.1.5.0. The host and the application
    // folder follow their flags as separate list items.
    QCOMPARE(atualizador->argumentos, (QStringList{"-fatualiz", "marapa.win32.1.5.0", "-remotehost",
                                                   "jogo.exemplo", "-caminho", p.aplicacao()}));
    // A version holding spaces and a semicolon yields no updater.
    QVERIFY(!programas.atualizador("1.5 ; rm -rf ~", "h"));
    QVERIFY(programas.iniciar(programas.desempenho("ana maria")));
    // A nickname with a space stays one argument instead of being split.
    QCOMPARE(t.lancador.inicios.last().argumentos, QStringList{"ana maria"});
    // A name that climbs out with .. is refused, and with no game archive present arquivoDeJogos
    // gives nothing.
    QVERIFY(!programas.extra("../fdwnd.exe"));
    QVERIFY(!programas.arquivoDeJogos());
    // A file URL is refused while an https address opens.
    QVERIFY(!programas.abrirEndereco("file:///etc/passwd"));
    QVERIFY(programas.abrirEndereco("https://exemplo.com/x"));
}

QTEST_GUILESS_MAIN(TstInicio)
#include "tst_inicio.moc"
