/*
 * Drives the real client's setup dialogs against a local server started once for the whole test. A
 * new account is made through the wizard, the profile and photo go through the settings dialog,
 * and then the password is changed. Each step is checked twice: in the client's player data, and
 * in the lines the server logged as received from that nickname. A second client confirms that the
 * photo can be downloaded. Reconnecting afterwards shows that the changed password is the one the
 * server now accepts.
 */
#include "apoio/clientecompleto.h"
#include "apoio/servidor_local.h"
#include "config/alterarsenha.h"
#include "config/assistente.h"
#include "config/fconfig.h"
#include "core/trocasenha.h"
#include "mainwindow/canais.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace marapa;
using teste::ClienteCompleto;

/// A new player against the real local server: the account through the wizard, the profile
/// and photo through the settings dialog, then a password change and a reconnection.
class TstE2eConfig : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void assistentePerfilSenhaEReconexao();

private:
    // Made in initTestCase and shared by the one test slot; every client connects to its port.
    std::unique_ptr<teste::ServidorLocal> m_servidor;
};

namespace {

// Looks a child up by object name at any depth; the result is null when no child has that name.
template <typename T> T *controle(QWidget &janela, const char *nome)
{
    return janela.findChild<T *>(QString::fromUtf8(nome));
}

void clicar(QWidget &janela, const char *botao)
{
    controle<QPushButton>(janela, botao)->click();
}

} // namespace

void TstE2eConfig::initTestCase()
{
    m_servidor = std::make_unique<teste::ServidorLocal>();
    QVERIFY(m_servidor->iniciar());
}

void TstE2eConfig::cleanupTestCase()
{
    QVERIFY(m_servidor->parar());
}

void TstE2eConfig::assistentePerfilSenhaEReconexao()
{
    ClienteCompleto ana(m_servidor->porta());

    // The wizard: a new account.
    {
        config::Assistente assistente(ana.cliente, ana.login);
        assistente.show();
        // The first two pages need no input, so the account fields are filled on the third press.
        clicar(assistente, "Avançar");
        clicar(assistente, "Avançar");
        controle<QLineEdit>(assistente, "txtApelido")->setText("ana_cfg");
        controle<QLineEdit>(assistente, "txtSenha")->setText("segredo1");
        controle<QLineEdit>(assistente, "txtConfirmação")->setText("segredo1");
        clicar(assistente, "Avançar");
        QCOMPARE(assistente.pagina(), 3);
        clicar(assistente, "Avançar");
        // Accepting the wizard has logged the new account in, which is why the nickname and room
        // list can be checked right after.
        QCOMPARE(assistente.result(), int(QDialog::Accepted));
    }
    QCOMPARE(ana.cliente.jogador.Apelido, QString("ana_cfg"));
    QTRY_COMPARE(ana.mdi.canais()->nSalas(), 12);
    // No message box was asked for anywhere along the way.
    QVERIFY(ana.base.dialogos.pedidos.isEmpty());

    // The profile, with a photo.
    QImage imagem(43, 57, QImage::Format_RGB32);
    imagem.fill(QColor(200, 90, 40));
    const QString arquivo = ana.base.dir.filePath("ana.png");
    QVERIFY(imagem.save(arquivo));
    {
        config::FConfig f(ana.cliente);
        f.setTransferencias(&ana.transferencias);
        // Clicking lbl_Clique takes its file from this callback instead of asking the user.
        f.setEscolherFoto([arquivo] { return arquivo; });
        f.setModo(config::FConfig::Modo::PrimeiraVez);
        f.show();
        controle<QLineEdit>(f, "txtNome")->setText("Ana Maria");
        controle<QRadioButton>(f, "opt_Feminino")->setChecked(true);
        controle<QLineEdit>(f, "txtCidade")->setText("Rio de Janeiro");
        controle<QComboBox>(f, "txtEstado")->setCurrentText("RJ");
        controle<QLineEdit>(f, "txtEMail")->setText("a@b.c");
        clicar(f, "lbl_Clique");
        clicar(f, "cmd_Ok");
    }
    const QStringList perfil{"> @ :Ana Maria", "> % a@b.c", "> conf -m", "> ] Rio_de_Janeiro",
                             "> < RJ",         "> [ 0"};
    // Waits for this line before reading the log, so the profile lines compared below are all in
    // it.
    QTRY_VERIFY(m_servidor->controlar("recebidas ana_cfg").contains("> | --"));
    const QStringList recebidas = m_servidor->controlar("recebidas ana_cfg");
    // The six profile lines must arrive consecutively and in this order, starting where the first
    // one is found.
    const qsizetype inicio = recebidas.indexOf(perfil.first());
    QVERIFY(inicio >= 0);
    QCOMPARE(recebidas.mid(inicio, perfil.size()), perfil);
    QTRY_COMPARE_WITH_TIMEOUT(ana.cliente.jogador.ArquivoFoto, arquivo, 10000);
    QTRY_VERIFY(m_servidor->controlar("recebidas ana_cfg").contains("> aF +"));
    QVERIFY(!m_servidor->controlar("recebidas ana_cfg").contains("> foto -"));

    // Another player sees the profile's photo.
    ClienteCompleto bia(m_servidor->porta());
    QVERIFY(bia.cadastrar("bia_cfg", "segredo2"));
    // Nothing is cached yet, so this call gives a null image while the photo is fetched into the
    // temporary folder.
    QVERIFY(bia.transferencias.PedirFoto("ana_cfg", true, nullptr).isNull());
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(bia.cliente.pastas().naTemporaria("Fotos/ana_cfg.foto")),
                             10000);
    // Once the file exists, the call without fetching reads it back at 43x57.
    QCOMPARE(bia.transferencias.PedirFoto("ana_cfg", false, nullptr).size(), QSize(43, 57));

    // The password change, then a reconnection with the new password.
    {
        auto *senha = new config::AlterarSenha(ana.cliente);
        senha->show();
        controle<QLineEdit>(*senha, "txtSenha")->setText("segredo1");
        controle<QLineEdit>(*senha, "txtNSenha")->setText("nova123");
        controle<QLineEdit>(*senha, "txtConfirmação")->setText("nova123");
        clicar(*senha, "cmd_Ok");
    }
    QTRY_VERIFY(m_servidor->controlar("recebidas ana_cfg").contains("> ! *"));
    QCOMPARE(ana.cliente.jogador.Senha, QString("nova123"));
    // The server hashes it before storing: give it that moment.
    QTest::qWait(500);
    ana.mdi.item("mnu_Desconectar")->trigger();
    // Checked without waiting: the menu action disconnects and reconnects before returning.
    QVERIFY(!ana.cliente.conexao.conectado());
    ana.mdi.item("mnu_Conectar")->trigger();
    QVERIFY(ana.cliente.conexao.conectado());
    QCOMPARE(ana.cliente.jogador.Apelido, QString("ana_cfg"));
    // The room list filling again means the login with the new password was accepted.
    QTRY_COMPARE(ana.mdi.canais()->nSalas(), 12);
    QVERIFY(ana.base.dialogos.pedidos.isEmpty());

    // A change the server refuses leaves the password as it was.
    ana.cliente.conexao.setFase("0");
    QVERIFY(core::TrocaSenha::doCliente(ana.cliente).enviar("ana_cfg"));
    QTRY_COMPARE(ana.base.dialogos.textos(), QStringList{"Não foi possível alterar sua senha!"});
    QCOMPARE(ana.cliente.jogador.Senha, QString("nova123"));
    ana.mdi.item("mnu_Desconectar")->trigger();
    ana.mdi.item("mnu_Conectar")->trigger();
    QCOMPARE(ana.cliente.jogador.Apelido, QString("ana_cfg"));
    QTRY_COMPARE(ana.mdi.canais()->nSalas(), 12);
    // The refusal message is the only box raised, and the reconnection adds none.
    QCOMPARE(ana.base.dialogos.pedidos.size(), 1);
}

QTEST_MAIN(TstE2eConfig)
#include "tst_e2e_config.moc"
