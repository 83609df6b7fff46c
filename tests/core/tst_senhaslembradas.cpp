/*
 * Exercises SenhasLembradas with a fake secret store. The store logs each ler, gravar and apagar,
 * can fail (indisponivel) and can hold its answers until liberar releases them (reter). Under
 * Usuário the settings keep, per nickname, the marker meaning "in the store", an empty value, or
 * an older enciphered value. lembrar reads through the marker or moves a legacy value into the
 * store, migrar moves them all at once, and SalvarSessao writes or erases the player's password.
 * Several tests also check the raw settings file never holds the password text.
 */
#include "apoio/clienteteste.h"
#include "ciphers/crypt.h"
#include "core/inicio.h"
#include "core/protocolo/codificacao.h"
#include "core/senhaslembradas.h"

#include <QtTest>

using namespace marapa;
using teste::ClienteTeste;
using teste::SegredosFalsos;

/// Remembered passwords: the settings marker, the secret store, the move of legacy values and
/// the session save.
class TstSenhasLembradas : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void marcadorNuncaEValorCifrado();
    void lembrar_data();
    void lembrar();
    void contextoDestruidoNaoRecebe();
    void migrarTudoDeUmaVez();
    void salvarSessao_data();
    void salvarSessao();
    void saidaNaoEsperaParaSempre();
    void respostaAtrasadaNaoDesfaz();
};

namespace {

// The nickname contains a no-break space, a character outside plain ASCII.
const QString kApelido = QStringLiteral("ana\u00A0maria");
const QString kUsuario = QStringLiteral("Usuário");

/// The value an older installation kept for the password.
QString cifradoAntigo(const QString &senha, const QString &apelido = kApelido)
{
    return cifras::Crypt().Encode(senha, apelido, false, false, true);
}

// senhas is attached in its initializer, after segredos and t are built, because members are built
// in declaration order.
struct Bancada
{
    SegredosFalsos segredos;
    ClienteTeste t;
    core::SenhasLembradas *senhas = core::SenhasLembradas::anexar(t.cliente, segredos);

    QString valor(const QString &apelido = kApelido) const
    {
        return t.config.ler(kUsuario, apelido);
    }
    QByteArray arquivo()
    {
        // Syncs first so the bytes read include everything written so far.
        t.config.sincronizar();
        QFile ini(t.dir.filePath("marapa.ini"));
        return ini.open(QIODevice::ReadOnly) ? ini.readAll() : QByteArray();
    }
    /// Asks for a nickname's password and waits for the answer (which never comes at once).
    QString lembrar(const QString &apelido = kApelido)
    {
        // The callback holds a copy of the shared pointer, so an answer arriving after this
        // returns still writes to a living list.
        auto respostas = std::make_shared<QStringList>();
        senhas->lembrar(apelido, &t.cliente, [respostas](const QString &s) { *respostas << s; });
        // An answer given during the call itself counts as wrong; callers must get it later.
        if (!respostas->isEmpty())
            return QStringLiteral("<answered before returning>");
        if (!QTest::qWaitFor([&] { return !respostas->isEmpty(); }, 2000))
            return QStringLiteral("<no answer>");
        // A short wait after the first answer catches any second one.
        QTest::qWait(10);
        return respostas->size() == 1 ? respostas->first() : QStringLiteral("<answered twice>");
    }
};

} // namespace

void TstSenhasLembradas::marcadorNuncaEValorCifrado()
{
    // An enciphered value only holds characters of the code page; the marker does not.
    const QString marcador = core::SenhasLembradas::marcador();
    QVERIFY(!protocolo::representavel(marcador));
    QString todos;
    // Decodes each byte from 1 to 254 on its own, so the last password enciphered uses every
    // character of the code page.
    for (int c = 1; c < 255; ++c)
        todos += protocolo::decodificar(QByteArray(1, char(c)));
    for (const QString &senha : {QString("s3nha"), QString("x"), todos.left(15), todos})
        QVERIFY(protocolo::representavel(cifradoAntigo(senha)));

    // And it survives the settings file.
    QTemporaryDir dir;
    const QString ini = dir.filePath("m.ini");
    {
        // Written through one Configuracoes that goes out of scope, then read by a fresh one, so
        // the marker makes a real round trip through the file.
        plataforma::Configuracoes c(ini);
        c.gravar(kUsuario, kApelido, marcador);
    }
    QCOMPARE(plataforma::Configuracoes(ini).ler(kUsuario, kApelido), marcador);
}

void TstSenhasLembradas::lembrar_data()
{
    // Each row gives the settings value and store content before the calls, and whether the store
    // fails. It then gives the password both lembrar calls must answer, the values after, and the
    // store operations in order. A null string means absent: a null valor leaves the nickname out
    // of the settings, unlike an empty one.
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("noCofre");
    QTest::addColumn<bool>("cofreFalha");
    QTest::addColumn<QString>("senha");
    QTest::addColumn<QString>("valorDepois");
    QTest::addColumn<QString>("noCofreDepois");
    QTest::addColumn<QStringList>("operacoes");

    const QString m = core::SenhasLembradas::marcador();
    const QString ler = "ler " + kApelido;
    const QString gravar = "gravar " + kApelido;
    // With the marker, each lembrar reads the store once, giving two ler. A failing store answers
    // an empty password but leaves the marker and the stored value alone.
    QTest::newRow("marker, in the store")
        << m << "s3nha" << false << "s3nha" << m << "s3nha" << QStringList{ler, ler};
    QTest::newRow("marker, store empty")
        << m << QString() << false << "" << m << QString() << QStringList{ler, ler};
    QTest::newRow("marker, store failing")
        << m << "s3nha" << true << "" << m << "s3nha" << QStringList{ler, ler};
    // A legacy value is written to the store once and replaced by the marker, and the second
    // lembrar answers without any ler. If the store fails, the settings value is emptied, yet the
    // password is still answered from the old value.
    QTest::newRow("legacy value") << cifradoAntigo("s3nha") << QString() << false << "s3nha" << m
                                  << "s3nha" << QStringList{gravar};
    QTest::newRow("legacy value, store failing")
        << cifradoAntigo("s3nha") << QString() << true << "s3nha"
        << "" << QString() << QStringList{gravar};
    QTest::newRow("legacy value of one character")
        << cifradoAntigo("7") << QString() << false << "7" << m << "7" << QStringList{gravar};
    // An empty value means nothing is remembered, and the store is not touched even though it
    // holds a password.
    QTest::newRow("nothing remembered") << ""
                                        << "s3nha" << false << ""
                                        << ""
                                        << "s3nha" << QStringList{};
    QTest::newRow("nickname not listed")
        << QString() << QString() << false << "" << QString() << QString() << QStringList{};
}

void TstSenhasLembradas::lembrar()
{
    QFETCH(QString, valor);
    QFETCH(QString, noCofre);
    QFETCH(bool, cofreFalha);
    QFETCH(QString, senha);
    QFETCH(QString, valorDepois);
    QFETCH(QString, noCofreDepois);
    QFETCH(QStringList, operacoes);
    Bancada b;
    if (!valor.isNull())
        b.t.config.gravar(kUsuario, kApelido, valor);
    if (!noCofre.isNull())
        b.segredos.senhas.insert(kApelido, noCofre);
    b.segredos.indisponivel = cofreFalha;

    QCOMPARE(b.lembrar(), senha);
    QCOMPARE(b.lembrar(), senha); // a legacy value is moved once; its password stays known
    QCOMPARE(b.senhas->pendentes(), 0);
    QCOMPARE(b.valor(), valorDepois.isNull() ? QString() : valorDepois);
    // The nickname's key is never removed, only its value changed; it exists afterwards exactly
    // when the row wrote it.
    QCOMPARE(b.t.config.existe(kUsuario, kApelido), !valor.isNull());
    QCOMPARE(b.segredos.senhas.value(kApelido), noCofreDepois);
    QCOMPARE(b.segredos.operacoes, operacoes);
    QVERIFY(!b.arquivo().contains("s3nha"));
    QVERIFY(b.t.dialogos.pedidos.isEmpty());
}

void TstSenhasLembradas::contextoDestruidoNaoRecebe()
{
    Bancada b;
    b.t.config.gravar(kUsuario, kApelido, core::SenhasLembradas::marcador());
    b.segredos.senhas.insert(kApelido, "s3nha");
    // The store holds its answer until liberar. Deleting the context object first means the
    // callback is never called, although one request was still pending.
    b.segredos.reter = true;
    int respostas = 0;
    auto *janela = new QObject;
    b.senhas->lembrar(kApelido, janela, [&](const QString &) { ++respostas; });
    delete janela;
    QCOMPARE(b.segredos.liberar(), 1);
    QTest::qWait(10);
    QCOMPARE(respostas, 0);
}

void TstSenhasLembradas::migrarTudoDeUmaVez()
{
    Bancada b;
    const QString m = core::SenhasLembradas::marcador();
    // Padrão holds the default nickname, not a password, and must come out unchanged.
    b.t.config.gravar(kUsuario, "Padrão", "bia");
    b.t.config.gravar(kUsuario, "bia", cifradoAntigo("um", "bia"));
    b.t.config.gravar(kUsuario, "caio/c", cifradoAntigo("dois", "caio/c"));
    b.t.config.gravar(kUsuario, "duda", m);
    b.t.config.gravar(kUsuario, "eva", "");
    b.segredos.reter = true;

    b.senhas->migrar();
    // Nothing enciphered is left behind while the store is still busy.
    QCOMPARE(b.valor("bia"), QString());
    QCOMPARE(b.valor("caio/c"), QString());
    // Two writes were pending, one per legacy value; the marker, empty and Padrão entries cost no
    // store operation.
    QCOMPARE(b.segredos.liberar(), 2);
    QCOMPARE(b.segredos.operacoes, (QStringList{"gravar bia", "gravar caio/c"}));

    QCOMPARE(b.valor("Padrão"), QString("bia"));
    QCOMPARE(b.valor("bia"), m);
    QCOMPARE(b.valor("caio/c"), m);
    QCOMPARE(b.valor("duda"), m);
    QCOMPARE(b.valor("eva"), QString());
    QCOMPARE(b.segredos.senhas, (QHash<QString, QString>{{"bia", "um"}, {"caio/c", "dois"}}));
    // A second migrar finds only markers and empty values, so the operation count stays at 2.
    b.senhas->migrar();
    QCOMPARE(b.segredos.operacoes.size(), 2);
}

void TstSenhasLembradas::salvarSessao_data()
{
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("noCofre");
    QTest::addColumn<bool>("cofreFalha");
    QTest::addColumn<bool>("salvarSenha");
    QTest::addColumn<QString>("valorDepois");
    QTest::addColumn<QString>("noCofreDepois");
    QTest::addColumn<QStringList>("operacoes");

    const QString m = core::SenhasLembradas::marcador();
    const QString velho = cifradoAntigo("velha");
    const QStringList gravar{"gravar " + kApelido};
    const QStringList apagar{"apagar " + kApelido};
    // Saving writes the new password to the store and sets the marker. If the store fails, the
    // settings value is emptied and the old stored password stays.
    QTest::newRow("save, first time")
        << QString() << QString() << false << true << m << "nova" << gravar;
    QTest::newRow("save, replaces the stored one")
        << m << "velha" << false << true << m << "nova" << gravar;
    QTest::newRow("save over a legacy value")
        << velho << QString() << false << true << m << "nova" << gravar;
    QTest::newRow("save, store failing") << m << "velha" << true << true << ""
                                         << "velha" << gravar;
    // Forgetting empties the value. It issues apagar when the marker was there, and needs no store
    // call for a legacy value or an empty one.
    QTest::newRow("forget the stored one")
        << m << "velha" << false << false << "" << QString() << apagar;
    QTest::newRow("forget, store failing") << m << "velha" << true << false << ""
                                           << "velha" << apagar;
    QTest::newRow("forget a legacy value")
        << velho << QString() << false << false << "" << QString() << QStringList{};
    QTest::newRow("nothing to forget")
        << "" << QString() << false << false << "" << QString() << QStringList{};
}

void TstSenhasLembradas::salvarSessao()
{
    QFETCH(QString, valor);
    QFETCH(QString, noCofre);
    QFETCH(bool, cofreFalha);
    QFETCH(bool, salvarSenha);
    QFETCH(QString, valorDepois);
    QFETCH(QString, noCofreDepois);
    QFETCH(QStringList, operacoes);
    Bancada b;
    if (!valor.isNull())
        b.t.config.gravar(kUsuario, kApelido, valor);
    if (!noCofre.isNull())
        b.segredos.senhas.insert(kApelido, noCofre);
    b.segredos.indisponivel = cofreFalha;
    core::Jogador &j = b.t.cliente.jogador;
    j.Apelido = kApelido;
    j.Senha = "nova";
    j.SalvarSenha = salvarSenha;

    core::SalvarSessao(b.t.cliente);

    // Everything is settled when it returns: the program ends right after.
    QCOMPARE(b.senhas->pendentes(), 0);
    QCOMPARE(b.valor(), valorDepois);
    // SalvarSessao also records the nickname as the default player.
    QCOMPARE(b.valor("Padrão"), kApelido);
    QCOMPARE(b.segredos.senhas.value(kApelido), noCofreDepois);
    QCOMPARE(b.segredos.operacoes, operacoes);
    const QByteArray arquivo = b.arquivo();
    QVERIFY(!arquivo.contains("nova"));
    QVERIFY(!arquivo.contains("velha"));
    QVERIFY(b.t.dialogos.pedidos.isEmpty());
}

void TstSenhasLembradas::saidaNaoEsperaParaSempre()
{
    Bancada b;
    b.segredos.reter = true;
    // setEsperaNaSaida(50) bounds how long SalvarSessao waits. With the store holding its answer,
    // SalvarSessao returns with one request still pending.
    b.senhas->setEsperaNaSaida(50);
    b.t.cliente.jogador.Apelido = kApelido;
    b.t.cliente.jogador.Senha = "nova";
    b.t.cliente.jogador.SalvarSenha = true;

    core::SalvarSessao(b.t.cliente);
    QCOMPARE(b.senhas->pendentes(), 1);
    // No marker without the store's word.
    QCOMPARE(b.valor(), QString());
    // The key stays with an empty value until the store answers; liberar then sets the marker.
    QVERIFY(b.t.config.existe(kUsuario, kApelido));
    b.segredos.liberar();
    QCOMPARE(b.valor(), core::SenhasLembradas::marcador());
}

void TstSenhasLembradas::respostaAtrasadaNaoDesfaz()
{
    Bancada b;
    b.segredos.reter = true;
    // Save and then forget while the store holds both. Once released in order, the password is
    // erased and the value empty, so the late answer to the save does not bring the marker back.
    b.senhas->guardar(kApelido, "nova", true);
    b.senhas->guardar(kApelido, "nova", false);
    QCOMPARE(b.segredos.liberar(), 2);
    QCOMPARE(b.segredos.operacoes, (QStringList{"gravar " + kApelido, "apagar " + kApelido}));
    QVERIFY(b.segredos.senhas.isEmpty());
    QCOMPARE(b.valor(), QString());
    QCOMPARE(b.senhas->pendentes(), 0);
}

QTEST_GUILESS_MAIN(TstSenhasLembradas)
#include "tst_senhaslembradas.moc"
