/*
 * Drives the login dialog Identificacao through the keyboard, the clipboard and the mouse. Each
 * test builds a fresh Dialogo fixture, which writes nicknames into the client's settings, points
 * the client at a scripted loopback server, attaches a fake password store through SenhasLembradas
 * and shows the dialog. The fake store can answer late, fail, or hold its answers until released,
 * so tests can check what the password box shows before and after each answer. The ways out of the
 * dialog are told apart by Saida, by the QDialog result and by whether the player ends up
 * identified. The OK path is driven by the reply the scripted server gives to the login line.
 */
#include "apoio/clienteteste.h"
#include "apoio/parroteirizado.h"
#include "ciphers/crypt.h"
#include "core/senhaslembradas.h"
#include "mainwindow/identificacao.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace marapa;
using janelas::Identificacao;

/// The login dialog "Identificação" as the player meets it.
class TstIdentificacao : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void apelidosLembrados();
    void espacoNoApelidoViraCaractere160_data();
    void espacoNoApelidoViraCaractere160();
    void senhaDeNoMaximo15Caracteres();
    void senhaLembradaChegaDepois_data();
    void senhaLembradaChegaDepois();
    void respostaAtrasadaNaoApagaOQueFoiDigitado();
    void botoesQueFecham_data();
    void botoesQueFecham();
    void okIdentifica_data();
    void okIdentifica();
};

namespace {

// Settings group that holds the nicknames. Its "Padrão" key is not shown as a nickname in the
// list.
const QString kUsuario = QStringLiteral("Usuário");

/// A dialog over a client whose settings already list some nicknames.
struct Dialogo
{
    // Scripted server; tests read what it accepted and set the reply it gives to a given line.
    teste::ParRoteirizado par;
    // Fake password store; tests fill its senhas map and set indisponivel, reter and liberar.
    teste::SegredosFalsos segredos;
    teste::ClienteTeste t;
    // Login object over the same client the dialog uses; it is handed to the dialog at
    // construction.
    core::Login login{t.cliente};
    std::unique_ptr<Identificacao> id;
    // Counts calls to either shutdown callback, so a test can assert that nothing asked the
    // program to end.
    int encerramentos = 0;

    // Settings are written before the dialog is created, since apelidosLembrados checks the list
    // right after construction.
    explicit Dialogo(std::initializer_list<QPair<QString, QString>> usuarios = {})
    {
        for (const auto &[apelido, valor] : usuarios)
            t.config.gravar(kUsuario, apelido, valor);
        // Points the client at the scripted server's port before anything can try to connect.
        t.apontar(par.porta());
        login.setEncerrar([this] { ++encerramentos; });
        id = std::make_unique<Identificacao>(t.cliente, login);
        // The remembered-password service is attached before show, so a nickname filled in later
        // already has a store to ask.
        id->setSenhasLembradas(core::SenhasLembradas::anexar(t.cliente, segredos));
        id->setEncerrar([this] { ++encerramentos; });
        id->show();
    }

    // Looks a widget up by object name; a wrong name yields a null pointer.
    template <typename T> T *filho(const char *nome) const
    {
        return id->findChild<T *>(QString::fromLatin1(nome));
    }
    QComboBox *nick() const { return filho<QComboBox>("cmb_Nick"); }
    QLineEdit *senha() const { return filho<QLineEdit>("txt_Senha"); }
    QCheckBox *salvar() const { return filho<QCheckBox>("chk_Salvar"); }
    QPushButton *botao(const char *nome) const { return filho<QPushButton>(nome); }

    /// Chooses a nickname from the list with the keyboard, as the player would.
    void escolher(const QString &apelido)
    {
        // Selects the item next to the target, then presses the arrow key that lands on it, so the
        // change reaches the dialog as keyboard navigation. With ana, bia, caio: for bia (index 1)
        // it selects 0 and presses Down; for ana (index 0) it selects 1 and presses Up. Passing
        // through the neighbour also chooses it briefly, and the QVERIFY needs at least two items.
        const int alvo = nick()->findText(apelido);
        QVERIFY(alvo >= 0 && nick()->count() > 1);
        const bool descer = alvo > 0;
        nick()->setCurrentIndex(descer ? alvo - 1 : alvo + 1);
        QTest::keyClick(nick(), descer ? Qt::Key_Down : Qt::Key_Up);
        QCOMPARE(nick()->currentText(), apelido);
    }
};

// Value SenhasLembradas writes in settings to mean the password is kept in the store; tests use it
// as a nickname's stored value.
QString marcador()
{
    return core::SenhasLembradas::marcador();
}

} // namespace

// "Padrão" is left out of the list, and a nickname containing character 160 is listed exactly as
// stored.
void TstIdentificacao::apelidosLembrados()
{
    Dialogo d({{"Padrão", "bia"}, {"ana", ""}, {"bia", marcador()}, {"caio\u00A0c", ""}});
    QStringList itens;
    for (int i = 0; i < d.nick()->count(); ++i)
        itens << d.nick()->itemText(i);
    QCOMPARE(itens, (QStringList{"ana", "bia", "caio\u00A0c"}));
    QCOMPARE(d.id->windowTitle(), QString("Identificação"));
    QCOMPARE(d.salvar()->text(), QString("&Salvar senha"));
    // The connect button being default means Enter in any field logs in.
    QVERIFY(d.botao("cmd_Conectar")->isDefault());
}

// Runs the same check once for typed text and once for pasted text.
void TstIdentificacao::espacoNoApelidoViraCaractere160_data()
{
    QTest::addColumn<bool>("colar");
    QTest::newRow("typed") << false;
    QTest::newRow("pasted") << true;
}

void TstIdentificacao::espacoNoApelidoViraCaractere160()
{
    QFETCH(bool, colar);
    Dialogo d;
    QLineEdit *campo = d.nick()->lineEdit();
    campo->setFocus();
    QTest::keyClicks(campo, "ana");
    if (colar) {
        QGuiApplication::clipboard()->setText(" maria c");
        QTest::keySequence(campo, QKeySequence::Paste);
    } else {
        QTest::keyClicks(campo, " maria c");
    }
    QTest::keyClicks(campo, "x");
    QCOMPARE(d.nick()->currentText(), QString("ana\u00A0maria\u00A0cx"));
}

// The 15-character cap holds for both typing and preencher: 20 typed letters keep
// "abcdefghijklmno", and an 18-character fill keeps "0123456789ABCDE". A fill with a password also
// ticks "Salvar senha".
void TstIdentificacao::senhaDeNoMaximo15Caracteres()
{
    Dialogo d;
    QCOMPARE(d.senha()->echoMode(), QLineEdit::Password);
    QTest::keyClicks(d.senha(), "abcdefghijklmnopqrst");
    QCOMPARE(d.senha()->text(), QString("abcdefghijklmno"));
    d.id->preencher("ana", "0123456789ABCDEFGH");
    QCOMPARE(d.senha()->text(), QString("0123456789ABCDE"));
    QVERIFY(d.salvar()->isChecked());
}

void TstIdentificacao::senhaLembradaChegaDepois_data()
{
    QTest::addColumn<bool>("escolhido");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<bool>("cofreFalha");
    QTest::addColumn<QString>("esperada");

    // Legacy value: the password "antiga" encoded with Crypt under the nickname "ana" and stored
    // directly as ana's setting, so the dialog must decode it rather than ask the store.
    const QString antigo = cifras::Crypt().Encode("antiga", "ana", false, false, true);
    // Each of the four kinds of stored value runs twice: once with ana filled in at start, and
    // once with ana chosen from the list.
    for (const bool escolhido : {false, true}) {
        const char *como = escolhido ? "chosen" : "at start";
        QTest::addRow("%s, in the store", como) << escolhido << marcador() << false << "s3nha";
        QTest::addRow("%s, legacy value", como) << escolhido << antigo << false << "antiga";
        QTest::addRow("%s, nothing remembered", como) << escolhido << "" << false << "";
        QTest::addRow("%s, store failing", como) << escolhido << marcador() << true << "";
    }
}

// ana is the default nickname, and its stored value comes from the row. zeca points at the store
// and bia has nothing stored.
void TstIdentificacao::senhaLembradaChegaDepois()
{
    QFETCH(bool, escolhido);
    QFETCH(QString, valor);
    QFETCH(bool, cofreFalha);
    QFETCH(QString, esperada);
    Dialogo d({{"Padrão", "ana"}, {"ana", valor}, {"bia", ""}, {"zeca", marcador()}});
    d.segredos.senhas.insert("ana", "s3nha");
    d.segredos.senhas.insert("zeca", "outra");
    d.segredos.indisponivel = cofreFalha;

    // In the chosen case the password box starts with zeca's "outra", so the test also checks that
    // choosing ana clears it instead of keeping another nickname's password.
    if (escolhido) {
        // Another nickname's password is in the boxes when this one is chosen.
        d.id->preencher("zeca", "outra");
        d.escolher("ana");
    } else {
        d.id->preencher("ana");
    }
    // Nothing is known before the store answers; the dialog does not wait for it.
    QCOMPARE(d.senha()->text(), QString());
    QVERIFY(!d.salvar()->isChecked());

    // The fake store answers through the event loop; 20 ms gives that answer time to arrive.
    QTest::qWait(20);
    QCOMPARE(d.senha()->text(), esperada);
    // The box is ticked exactly when a password was found: ticked for "s3nha" and "antiga",
    // unticked for an empty value or a failing store.
    QCOMPARE(d.salvar()->isChecked(), !esperada.isEmpty());
    // A failing store leads to no message box for the player.
    QVERIFY(d.t.dialogos.pedidos.isEmpty());
}

// Answers are held until liberar, so the test controls when the store's reply for each choice
// arrives.
void TstIdentificacao::respostaAtrasadaNaoApagaOQueFoiDigitado()
{
    Dialogo d({{"ana", marcador()}, {"bia", ""}, {"caio", marcador()}});
    d.segredos.senhas = {{"ana", "s3nha"}, {"caio", "outra"}};
    d.segredos.reter = true;

    // Choosing ana asks the store. The player types "minha" before the answer, and the late answer
    // must not overwrite it.
    d.escolher("ana");
    QTest::keyClicks(d.senha(), "minha");
    d.segredos.liberar();
    QTest::qWait(10);
    QCOMPARE(d.senha()->text(), QString("minha"));

    // Only the last choice counts.
    d.escolher("caio");
    // Choosing caio passes through bia, and choosing ana passes through bia again. After release,
    // only ana's answer may be applied.
    d.escolher("ana");
    d.segredos.liberar();
    QTest::qWait(10);
    QCOMPARE(d.senha()->text(), QString("s3nha"));
    QVERIFY(d.salvar()->isChecked());
}

// A row with an empty action means the Escape key instead of a button click.
void TstIdentificacao::botoesQueFecham_data()
{
    QTest::addColumn<QString>("acao");
    QTest::addColumn<int>("saida");
    QTest::newRow("&Cancelar") << "cmd_Cancelar" << int(Identificacao::Saida::Cancelado);
    QTest::newRow("Esc") << "" << int(Identificacao::Saida::Cancelado);
    QTest::newRow("&Assistente") << "cmd_Assistente" << int(Identificacao::Saida::Assistente);
}

// Every way out hides the dialog with QDialog::Rejected, leaves the player unidentified, and opens
// no connection to the scripted server.
void TstIdentificacao::botoesQueFecham()
{
    QFETCH(QString, acao);
    QFETCH(int, saida);
    Dialogo d({{"ana", ""}});
    d.id->preencher("ana", "s3nha");
    if (acao.isEmpty())
        QTest::keyClick(d.id.get(), Qt::Key_Escape);
    else
        d.botao(acao.toLatin1())->click();
    QVERIFY(!d.id->isVisible());
    QCOMPARE(int(d.id->saida()), saida);
    QCOMPARE(d.id->result(), int(QDialog::Rejected));
    QVERIFY(!d.t.cliente.jogador.identificado());
    QCOMPARE(d.par.conexoesAceitas, 0);
}

void TstIdentificacao::okIdentifica_data()
{
    QTest::addColumn<QByteArray>("resposta");
    QTest::addColumn<bool>("marcarSalvar");
    QTest::addColumn<bool>("identificado");
    QTest::addColumn<QStringList>("mensagens");
    // The literal is split after "\xA0" because a hex escape swallows every hex digit that
    // follows; written as one string, "\xA0b" would be the single escape 0xA0B.
    QTest::newRow("logged in, remember") << QByteArray("$ ana\xA0"
                                                       "b\n")
                                         << true << true << QStringList{};
    QTest::newRow("logged in, forget") << QByteArray("$ ana\xA0"
                                                     "b +\n")
                                       << false << true << QStringList{};
    QTest::newRow("wrong password")
        << QByteArray("E senha\n") << true << false << QStringList{"Senha inválida!"};
}

// The nickname is stored with U+00A0 and has a photo path under "Fotos". The server expects the
// login line with that character, so typing "ana b" must be converted before the line is sent.
void TstIdentificacao::okIdentifica()
{
    QFETCH(QByteArray, resposta);
    QFETCH(bool, marcarSalvar);
    QFETCH(bool, identificado);
    QFETCH(QStringList, mensagens);
    Dialogo d({{"ana\u00A0b", ""}});
    d.t.config.gravar("Fotos", "ana\u00A0b", "/fotos/ana.jpg");
    d.par.responder(QString("$ ana\u00A0b :s3nha"), resposta);
    // Empties both boxes first, so the typed text is all that is sent.
    d.id->preencher("", "");
    QTest::keyClicks(d.nick()->lineEdit(), "ana b");
    QTest::keyClicks(d.senha(), "s3nha");
    d.salvar()->setChecked(marcarSalvar);

    QTest::mouseClick(d.botao("cmd_Conectar"), Qt::LeftButton);

    // A failed login shows exactly one "Senha inválida!" message; a successful one shows none.
    QCOMPARE(d.t.dialogos.textos(), mensagens);
    QCOMPARE(d.t.cliente.jogador.identificado(), identificado);
    QCOMPARE(d.id->isVisible(), !identificado);
    QCOMPARE(d.encerramentos, 0);
    // On success the player record takes the converted nickname, the password, the save choice and
    // the photo path read from settings.
    if (identificado) {
        QCOMPARE(d.id->saida(), Identificacao::Saida::Identificado);
        QCOMPARE(d.id->result(), int(QDialog::Accepted));
        QCOMPARE(d.t.cliente.jogador.Apelido, QString("ana\u00A0b"));
        QCOMPARE(d.t.cliente.jogador.Senha, QString("s3nha"));
        QCOMPARE(d.t.cliente.jogador.SalvarSenha, marcarSalvar);
        QCOMPARE(d.t.cliente.jogador.ArquivoFoto, QString("/fotos/ana.jpg"));
        return;
    }
    // Another try is possible.
    for (const char *nome : {"cmd_Conectar", "cmd_Cancelar", "cmd_Assistente"})
        QVERIFY(d.botao(nome)->isEnabled());
    QVERIFY(d.nick()->isEnabled());
    QVERIFY(d.senha()->isEnabled());
    QVERIFY(d.salvar()->isEnabled());
    QCOMPARE(d.t.cliente.jogador.Senha, QString());
}

QTEST_MAIN(TstIdentificacao)
#include "tst_identificacao.moc"
