/*
 * Qt Test cases for the settings dialog FConfig, each run against a client connected to a scripted
 * peer so the lines it sends can be read back in order. Conectado points the test client at the
 * peer's port, connects and fills in the player's nickname and password before any dialog is
 * built; enviadas then waits for a closing line and slices the log from a starting line. controle
 * and clicar find widgets by object name and log a warning when one is missing. Settings the
 * dialog writes are read back through t.config, and answers queued in t.dialogos.respostas reply
 * to its yes/no questions in order.
 */
#include "apoio/clienteteste.h"
#include "apoio/parroteirizado.h"
#include "config/fconfig.h"
#include "core/transferencias/transferencias.h"
#include "mainwindow/capturas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>

using namespace marapa;
using config::FConfig;
namespace Resposta = plataforma::Resposta;

/// The settings dialog "Configuração" over a client connected to a scripted server.
class TstFConfig : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void okEnviaOPerfilEmOrdem();
    void emailSemArroba_data();
    void emailSemArroba();
    void notificacoesSobrevivemADoisOks();
    void downloadSoDepoisDasPerguntas();
    void perguntaAntesDeDesistir();
    void proxy_data();
    void proxy();
    void abasDeCadaModo();
    void aplicativosInstaladosEFontes();
    void capturas();
};

namespace {

/// A logged-in client whose lines reach a scripted peer.
struct Conectado
{
    // par is declared before t, and t before cliente, because members are built in declaration
    // order: the peer's port must exist when the constructor points t at it, and the reference
    // needs t.
    teste::ParRoteirizado par;
    teste::ClienteTeste t;
    core::Cliente &cliente = t.cliente;

    Conectado()
    {
        t.apontar(par.porta());
        cliente.conexao.ConectarServidor();
        cliente.jogador.Apelido = QStringLiteral("ana");
        cliente.jogador.Senha = QStringLiteral("segredo");
    }
    /// What the client sent after `primeira` (inclusive), once `ultima` arrived.
    QStringList enviadas(const QString &primeira, const QString &ultima)
    {
        // If the closing line never arrives, a single entry naming it is returned, so the QCOMPARE
        // failure shows which line was awaited.
        if (!par.aguardarLinha(ultima))
            return {QStringLiteral("(não chegou) ") + ultima};
        // Slices from the first occurrence of primeira to the end of the log, so lines that
        // arrived after ultima are included too; an absent primeira gives an empty list.
        const qsizetype i = par.linhas.indexOf(primeira);
        return i < 0 ? QStringList() : par.linhas.mid(i);
    }
};

template <typename T> T *controle(QWidget &janela, const char *nome)
{
    // Object names are UTF-8, which matters for names with accents such as chk_NotAtualização.
    T *c = janela.findChild<T *>(QString::fromUtf8(nome));
    if (!c)
        qWarning() << "no control" << nome;
    return c;
}

void clicar(QWidget &janela, const char *botao)
{
    controle<QPushButton>(janela, botao)->click();
}

} // namespace

void TstFConfig::okEnviaOPerfilEmOrdem()
{
    Conectado c;
    {
        // The dialog sits in its own scope, so it is destroyed before the sent lines and the
        // player are checked.
        FConfig f(c.cliente);
        controle<QLineEdit>(f, "txtNome")->setText("Ana Maria");
        controle<QRadioButton>(f, "opt_Feminino")->setChecked(true);
        controle<QLineEdit>(f, "txtDia")->setText("5");
        controle<QLineEdit>(f, "txtMes")->setText("3");
        controle<QLineEdit>(f, "txtAno")->setText("1990");
        controle<QLineEdit>(f, "txtCidade")->setText("Rio de Janeiro");
        controle<QComboBox>(f, "txtEstado")->setCurrentText("RJ");
        controle<QLineEdit>(f, "txtEMail")->setText("a@b.c");
        controle<QCheckBox>(f, "chk_EMail")->setChecked(true);
        f.show();
        clicar(f, "cmd_Ok");
        QVERIFY(!f.isVisible());
    }
    // The whole tail is compared, so a reordered, missing or extra line fails; the city goes out
    // with underscores in place of spaces.
    QCOMPARE(c.enviadas("@ :Ana Maria", "| --"),
             QStringList({"@ :Ana Maria", "% a@b.c", "- 5 3 1990", "conf +m", "] Rio_de_Janeiro",
                          "< RJ", "[ 0", "er -", "| --"}));
    const core::Jogador &j = c.cliente.jogador;
    // The player keeps the underscored form of the city as well.
    QCOMPARE(j.Cidade, QString("Rio_de_Janeiro"));
    QCOMPARE(j.Nascimento, QDate(1990, 3, 5));
    QVERIFY(!j.Masculino);
    QVERIFY(j.MostrarEMail);

    // Opened again, the city has its blanks back.
    FConfig outra(c.cliente);
    QCOMPARE(controle<QLineEdit>(outra, "txtCidade")->text(), QString("Rio de Janeiro"));
    QVERIFY(controle<QRadioButton>(outra, "opt_Feminino")->isChecked());
    QCOMPARE(controle<QLineEdit>(outra, "txtAno")->text(), QString("1990"));
}

void TstFConfig::emailSemArroba_data()
{
    QTest::addColumn<QString>("email");
    QTest::addColumn<int>("resposta");
    QTest::addColumn<bool>("enviado");
    // Both an empty address and one without '@' trigger the same question; Nao keeps the dialog
    // open and sends nothing, Sim closes it and sends the profile without an e-mail line.
    QTest::newRow("vazio, Não") << "" << int(Resposta::Nao) << false;
    QTest::newRow("sem arroba, Não") << "a.b.c" << int(Resposta::Nao) << false;
    QTest::newRow("vazio, Sim") << "" << int(Resposta::Sim) << true;
}

void TstFConfig::emailSemArroba()
{
    QFETCH(QString, email);
    QFETCH(int, resposta);
    QFETCH(bool, enviado);
    Conectado c;
    FConfig f(c.cliente);
    f.show();
    controle<QLineEdit>(f, "txtEMail")->setText(email);
    // The answer is queued before OK, so the question is answered without a user.
    c.t.dialogos.respostas.enqueue(resposta);
    clicar(f, "cmd_Ok");
    // Exactly one question is asked.
    QCOMPARE(c.t.dialogos.pedidos.size(), 1);
    QVERIFY(c.t.dialogos.pedidos[0].texto.startsWith("Sem o cadastro de E-Mail"));
    QCOMPARE(f.isVisible(), !enviado);
    if (enviado) {
        QVERIFY(c.par.aguardarLinha("| --"));
        // QStringList::contains matches whole lines, so this checks that no line consisting of
        // just "% " was sent.
        QVERIFY(!c.par.linhas.contains("% "));
    } else {
        // The pause gives any stray line time to arrive before its absence is checked.
        QTest::qWait(400);
        QVERIFY(!c.par.linhas.contains("[ 1"));
    }
}

void TstFConfig::notificacoesSobrevivemADoisOks()
{
    Conectado c;
    // With an e-mail set, OK asks no e-mail question and closes directly.
    c.cliente.jogador.EMail = "a@b.c";
    {
        FConfig f(c.cliente);
        QVERIFY(controle<QCheckBox>(f, "chk_NotAtualização")->isChecked());
        controle<QCheckBox>(f, "chk_NotAtualização")->setChecked(false);
        clicar(f, "cmd_Ok");
    }
    // After unticking the update notices, the line "| +-" is sent and the stored mask becomes 64.
    QVERIFY(c.par.aguardarLinha("| +-"));
    QCOMPARE(c.cliente.jogador.Notificacoes, 64);
    // Clearing the log keeps the next wait from matching a line left over from the first OK.
    c.par.linhas.clear();
    {
        // Reopened, the box shows the choice; OK again keeps it.
        FConfig f(c.cliente);
        QVERIFY(!controle<QCheckBox>(f, "chk_NotAtualização")->isChecked());
        QVERIFY(controle<QCheckBox>(f, "chk_NotNovidades")->isChecked());
        controle<QCheckBox>(f, "chk_NotNovidades")->setChecked(false);
        clicar(f, "cmd_Ok");
    }
    QVERIFY(c.par.aguardarLinha("| ++"));
    // The second value adds 128 to the first, so the choice made in the first dialog survived the
    // second OK.
    QCOMPARE(c.cliente.jogador.Notificacoes, 64 + 128);
}

void TstFConfig::perguntaAntesDeDesistir()
{
    Conectado c;
    c.cliente.jogador.EMail = "a@b.c";
    {
        // On by default; turned off here, it stays off (the rooms read it when asked).
        FConfig f(c.cliente);
        QCheckBox *pergunta = controle<QCheckBox>(f, "chk_ConfirmarDesistencia");
        QVERIFY(pergunta->isChecked());
        pergunta->setChecked(false);
        clicar(f, "cmd_Ok");
    }
    // The setting is written under the "Opções" section as "0".
    QCOMPARE(c.t.config.ler("Opções", "ConfirmarDesistencia"), QString("0"));
    FConfig f(c.cliente);
    QVERIFY(!controle<QCheckBox>(f, "chk_ConfirmarDesistencia")->isChecked());
}

void TstFConfig::downloadSoDepoisDasPerguntas()
{
    Conectado c;
    transferencias::Transferencias transferencias(c.cliente);
    c.cliente.aplicativosOferecidos = {"Jogo.exe"};
    FConfig f(c.cliente);
    // The dialog needs the transfer manager to queue a download at all.
    f.setTransferencias(&transferencias);
    f.show();
    auto *disponiveis = controle<QListWidget>(f, "apDisp");
    QCOMPARE(disponiveis->count(), 1);
    disponiveis->setCurrentRow(0);
    // Download only announces that it will start on OK and locks the list.
    clicar(f, "cmd_Download");
    QCOMPARE(c.t.dialogos.textos().last(), QString("O download iniciará quando pressionar OK!"));
    QVERIFY(!disponiveis->isEnabled());

    // No e-mail: "No" on OK, then "No" and "Yes" on Cancel. Nothing was downloaded.
    c.t.dialogos.respostas << Resposta::Nao << Resposta::Nao << Resposta::Sim;
    clicar(f, "cmd_Ok");
    QVERIFY(f.isVisible());
    clicar(f, "cmd_Cancelar");
    QVERIFY(f.isVisible());
    clicar(f, "cmd_Cancelar");
    QVERIFY(!f.isVisible());
    // An empty Tag shows that cancelling dropped the pending download.
    QVERIFY(transferencias.rec_extra().Tag.isEmpty());

    FConfig g(c.cliente);
    g.setTransferencias(&transferencias);
    controle<QListWidget>(g, "apDisp")->setCurrentRow(0);
    // This time the e-mail is filled in, so OK asks nothing and starts the pending download, whose
    // Tag is the application's name.
    clicar(g, "cmd_Download");
    controle<QLineEdit>(g, "txtEMail")->setText("a@b.c");
    clicar(g, "cmd_Ok");
    QCOMPARE(transferencias.rec_extra().Tag, QString("Jogo.exe"));
}

void TstFConfig::proxy_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("porta");
    QTest::addColumn<bool>("valido");
    // Rows cover port bounds (1 and 65535 accepted, 0 and 65536 refused), ports that are not plain
    // digits, and hosts that are empty or contain a space, slash or colon.
    QTest::newRow("nome e porta padrão") << "redir.exemplo.com.br"
                                         << "8000" << true;
    QTest::newRow("endereço IPv4") << "10.0.0.2"
                                   << "1" << true;
    QTest::newRow("endereço IPv6") << "::1"
                                   << "65535" << true;
    QTest::newRow("porta zero") << "redir"
                                << "0" << false;
    QTest::newRow("porta acima") << "redir"
                                 << "65536" << false;
    QTest::newRow("porta com letra") << "redir"
                                     << "80a" << false;
    QTest::newRow("porta negativa") << "redir"
                                    << "-1" << false;
    QTest::newRow("porta vazia") << "redir"
                                 << "" << false;
    QTest::newRow("host vazio") << ""
                                << "8000" << false;
    QTest::newRow("host com espaço") << "re dir"
                                     << "8000" << false;
    QTest::newRow("host com barra") << "redir/x"
                                    << "8000" << false;
    QTest::newRow("host com porta") << "redir:80"
                                    << "8000" << false;
}

void TstFConfig::proxy()
{
    QFETCH(QString, host);
    QFETCH(QString, porta);
    QFETCH(bool, valido);
    // The static check runs first, then the same values go through the dialog.
    QCOMPARE(FConfig::proxyValido(host, porta), valido);

    Conectado c;
    c.cliente.jogador.EMail = "a@b.c";
    FConfig f(c.cliente);
    f.show();
    // The proxy fields stay hidden until the proxy option is picked.
    QVERIFY(controle<QWidget>(f, "frm_proxy")->isHidden());
    controle<QRadioButton>(f, "opt_ServProxy")->setChecked(true);
    QVERIFY(!controle<QWidget>(f, "frm_proxy")->isHidden());
    controle<QLineEdit>(f, "txt_proxy")->setText(host);
    controle<QLineEdit>(f, "txt_proxy_port")->setText(porta);
    clicar(f, "cmd_Ok");
    // An invalid proxy keeps the dialog open and writes no RemoteHost.
    QCOMPARE(f.isVisible(), !valido);
    QCOMPARE(c.t.config.existe("Configuração", "RemoteHost"), valido);
    if (valido) {
        QCOMPARE(c.t.config.ler("Configuração", "RemotePort"), porta);
        // Back to the main server: both keys go.
        FConfig g(c.cliente);
        QVERIFY(controle<QRadioButton>(g, "opt_ServProxy")->isChecked());
        controle<QRadioButton>(g, "opt_ServPrin")->setChecked(true);
        clicar(g, "cmd_Ok");
        QVERIFY(!c.t.config.existe("Configuração", "RemoteHost"));
        QVERIFY(!c.t.config.existe("Configuração", "RemotePort"));
    } else {
        // It also shows one message and switches to the "Servidor" tab, where the bad fields are.
        QCOMPARE(c.t.dialogos.pedidos.size(), 1);
        QCOMPARE(f.sstab()->tabText(f.sstab()->currentIndex()), QString("Servidor"));
    }
}

void TstFConfig::abasDeCadaModo()
{
    Conectado c;
    c.cliente.jogador.EMail = "a@b.c";
    // Collects the titles of visible tabs in tab order.
    const auto visiveis = [](FConfig &f) {
        QStringList abas;
        for (int i = 0; i < f.sstab()->count(); ++i) {
            if (f.sstab()->isTabVisible(i))
                abas << f.sstab()->tabText(i);
        }
        return abas;
    };
    int notificados = 0;
    {
        FConfig f(c.cliente);
        f.setAoFecharPrimeiraVez([&notificados] { ++notificados; });
        // The first-run mode shows only two tabs, hides Cancel and keeps Tag at "1" until OK sets
        // it to "0".
        f.setModo(FConfig::Modo::PrimeiraVez);
        f.show();
        QCOMPARE(visiveis(f), QStringList({"Jogador", "Fotos"}));
        QVERIFY(!controle<QPushButton>(f, "cmd_Cancelar")->isVisible());
        QCOMPARE(f.Tag, QString("1"));
        // Escape does not get around OK.
        QTest::keyClick(&f, Qt::Key_Escape);
        QVERIFY(f.isVisible());
        clicar(f, "cmd_Ok");
        // OK in first-run mode calls the callback exactly once.
        QCOMPARE(notificados, 1);
        QCOMPARE(f.Tag, QString("0"));
    }
    FConfig completo(c.cliente);
    QCOMPARE(visiveis(completo),
             QStringList({"Jogador", "Fotos", "Preferências", "Aparência", "Extra", "Servidor"}));
    FConfig servidor(c.cliente);
    servidor.setModo(FConfig::Modo::SoServidor);
    QCOMPARE(visiveis(servidor), QStringList({"Servidor"}));
    // The other modes never call the first-run callback, so the count is still 1.
    QCOMPARE(notificados, 1);
}

void TstFConfig::aplicativosInstaladosEFontes()
{
    Conectado c;
    c.cliente.jogador.EMail = "a@b.c";
    // Placar.exe exists on disk and is registered; Sumiu.exe is registered with no file; Novo.exe
    // is only offered.
    QDir(c.cliente.pastas().aplicacao()).mkpath("Extra");
    QFile(c.cliente.pastas().aplicacao() + "/Extra/Placar.exe").open(QIODevice::WriteOnly);
    c.t.config.gravar("Extra", "Placar.exe", "1");
    c.t.config.gravar("Extra", "Sumiu.exe", "1");
    c.t.config.gravar("Fontes", "FPergunta", "Arial");
    c.cliente.aplicativosOferecidos = {"Placar.exe", "Novo.exe"};
    int alteracoes = 0;

    FConfig f(c.cliente);
    f.setAlterarFontes([&alteracoes] { ++alteracoes; });
    f.setFontesDoSistema([] { return QStringList{"Arial", "DejaVu Sans"}; });
    auto *instalados = controle<QListWidget>(f, "apInst");
    // Only the application whose file exists is listed as installed, ticked.
    QCOMPARE(instalados->count(), 1);
    QCOMPARE(instalados->item(0)->checkState(), Qt::Checked);
    // The entry without a file is removed from the settings when the dialog opens.
    QVERIFY(!c.t.config.existe("Extra", "Sumiu.exe"));
    // Installed applications are left out of the available list, so only Novo.exe remains.
    QCOMPARE(controle<QListWidget>(f, "apDisp")->count(), 1);
    // Unticking twice says once that it needs a restart.
    instalados->item(0)->setCheckState(Qt::Unchecked);
    instalados->item(0)->setCheckState(Qt::Checked);
    instalados->item(0)->setCheckState(Qt::Unchecked);
    // Three changes of the tick, one message.
    QCOMPARE(c.t.dialogos.textos(),
             QStringList{"Suas alterações só terão efeito quando reiniciar o programa."});

    // Fonts are filled in when the Aparência tab is shown.
    f.mostrarAba("Aparência");
    auto *canais = controle<QComboBox>(f, "cmb_FCanais");
    // Verdana is not installed: it is put first and chosen.
    QCOMPARE(canais->itemText(0), QString("Verdana"));
    QCOMPARE(canais->currentText(), QString("Verdana"));
    // A stored font that is installed is simply selected.
    QCOMPARE(controle<QComboBox>(f, "cmb_FPergunta")->currentText(), QString("Arial"));
    canais->setCurrentText("DejaVu Sans");
    clicar(f, "cmd_Ok");
    // OK writes the chosen font and the unticked application as "0", and calls the font callback
    // once.
    QCOMPARE(c.t.config.ler("Fontes", "FCanais"), QString("DejaVu Sans"));
    QCOMPARE(c.t.config.ler("Extra", "Placar.exe"), QString("0"));
    QCOMPARE(alteracoes, 1);

    // More than a hundred fonts: "No" keeps the five usual ones.
    FConfig g(c.cliente);
    QStringList muitas;
    // 101 fonts pass the limit of a hundred, so the question is asked.
    for (int i = 0; i < 101; ++i)
        muitas << QStringLiteral("Fonte %1").arg(i);
    g.setFontesDoSistema([muitas] { return muitas; });
    c.t.dialogos.respostas << Resposta::Nao;
    g.mostrarAba("Aparência");
    // The queued Nao limits the list to five.
    QCOMPARE(controle<QComboBox>(g, "cmb_FSistema")->count(), 5);

    // "Yes" loads them all, with the progress shown every 30 fonts and hidden at the end.
    FConfig h(c.cliente);
    h.setFontesDoSistema([muitas] { return muitas; });
    QList<QPair<bool, double>> progresso;
    h.setProgressoFontes([&progresso](bool visivel, double fracao) {
        progresso.append({visivel, fracao});
    });
    c.t.dialogos.respostas << Resposta::Sim;
    h.mostrarAba("Aparência");
    // (and the stored font, missing from the system's, inserted on top)
    QCOMPARE(controle<QComboBox>(h, "cmb_FSistema")->count(), 102);
    const QList<QPair<bool, double>> esperado{
        {true, 0.0}, {true, 30 / 101.0}, {true, 60 / 101.0}, {true, 90 / 101.0}, {false, 0.0}};
    QCOMPARE(progresso, esperado);
}

void TstFConfig::capturas()
{
    Conectado c;
    core::Jogador &j = c.cliente.jogador;
    j.Nome = "Ana Maria";
    j.EMail = "ana@exemplo.com.br";
    j.Cidade = "Rio_de_Janeiro";
    j.Estado = "RJ";
    j.Nascimento = QDate(1990, 3, 5);
    c.cliente.aplicativosOferecidos = {"Placar.exe"};
    FConfig f(c.cliente);
    f.setFontesDoSistema([] {
        return QStringList{"DejaVu Sans", "DejaVu Serif", "Liberation Mono"};
    });
    // Choosing the proxy makes the server tab's capture show the proxy fields.
    controle<QRadioButton>(f, "opt_ServProxy")->setChecked(true);
    f.show();
    // One file name per tab, in the tab widget's order.
    const char *const nomes[] = {"jogador",   "fotos", "preferencias",
                                 "aparencia", "extra", "servidor"};
    for (int i = 0; i < f.sstab()->count(); ++i) {
        f.sstab()->setCurrentIndex(i);
        // Lets the newly chosen tab lay out and paint before it is captured.
        QCoreApplication::processEvents();
        teste::salvarCaptura(f, QStringLiteral("config-%1.png").arg(QString::fromLatin1(nomes[i])));
    }
}

QTEST_MAIN(TstFConfig)
#include "tst_fconfig.moc"
