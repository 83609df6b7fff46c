// Line budgets and the pacing of password work, on an injected clock.

#include "servidor/freiologin.h"
#include "servidor/limites.h"
#include "servidor/orcamento.h"

#include <QtTest>

using namespace marapa::servidor;

class TstLimitesUnidades : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void taxa_data();
    void taxa();
    void baldeDeixaRajadaEReabastece();
    void difusaoGastaOsDoisBaldes();
    void excessoSoContaEnquantoNaoAlcanca();
    void atrasoDeLogin_data();
    void atrasoDeLogin();
    void falhasSaoEsquecidas();
    void umaVerificacaoPorEnderecoDeCadaVez();
    void soAsFalhasEsperam();
    void conexoesPorEndereco();
};

void TstLimitesUnidades::taxa_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<double>("porSegundo"); // 0 = refused
    QTest::addColumn<int>("rajada");
    QTest::newRow("rate and burst") << "20:100" << 20.0 << 100;
    QTest::newRow("rate alone, one second of burst") << "2.5" << 2.5 << 3;
    QTest::newRow("under one a second") << "0.5:1" << 0.5 << 1;
    QTest::newRow("zero rate") << "0:10" << 0.0 << 0;
    QTest::newRow("negative") << "-1:10" << 0.0 << 0;
    QTest::newRow("zero burst") << "5:0" << 0.0 << 0;
    QTest::newRow("three parts") << "5:5:5" << 0.0 << 0;
    QTest::newRow("words") << "muito" << 0.0 << 0;
}

void TstLimitesUnidades::taxa()
{
    QFETCH(QString, texto);
    QFETCH(double, porSegundo);
    QFETCH(int, rajada);
    const auto t = Taxa::ler(texto);
    QCOMPARE(t.has_value(), porSegundo > 0);
    if (t) {
        QCOMPARE(t->porSegundo, porSegundo);
        QCOMPARE(t->rajada, rajada);
    }
}

void TstLimitesUnidades::baldeDeixaRajadaEReabastece()
{
    Balde b(Taxa{2, 3}); // a token every 500 ms, three at most
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(b.espera(1000), 0);
        b.gastar();
    }
    QCOMPARE(b.espera(1000), 500);
    QCOMPARE(b.espera(1200), 300);
    QCOMPARE(b.espera(1500), 0);
    b.gastar();
    // A long silence refills no more than the burst.
    QCOMPARE(b.espera(100000), 0);
    for (int i = 0; i < 3; ++i)
        b.gastar();
    QVERIFY(b.espera(100000) > 0);
    // A clock that goes back gives nothing.
    QVERIFY(b.espera(50000) > 0);
}

void TstLimitesUnidades::difusaoGastaOsDoisBaldes()
{
    Orcamento o({Taxa{100, 5}, Taxa{1, 2}, 10000});
    QCOMPARE(Orcamento::tipoDe(QStringLiteral("M"), false), Orcamento::Tipo::Difusao);
    QCOMPARE(Orcamento::tipoDe(QStringLiteral("C"), false), Orcamento::Tipo::Difusao);
    QCOMPARE(Orcamento::tipoDe(QStringLiteral("fi"), false), Orcamento::Tipo::Comum);
    QCOMPARE(Orcamento::tipoDe(QStringLiteral("aR"), false), Orcamento::Tipo::Comum);
    QCOMPARE(Orcamento::tipoDe(QStringLiteral("aR"), true), Orcamento::Tipo::Livre);

    using T = Orcamento::Tipo;
    QCOMPARE(o.espera(T::Difusao, 0, false), 0);
    QCOMPARE(o.espera(T::Difusao, 0, false), 0);
    QCOMPARE(o.espera(T::Difusao, 0, false), 1000); // the fan-out bucket is empty
    // Common lines still pass, and spend the general bucket that fan-out lines also use.
    QCOMPARE(o.espera(T::Comum, 0, false), 0);
    QCOMPARE(o.espera(T::Comum, 0, false), 0);
    QCOMPARE(o.espera(T::Comum, 0, false), 0);
    QVERIFY(o.espera(T::Comum, 0, false) > 0);
    for (int i = 0; i < 50; ++i)
        QCOMPARE(o.espera(T::Livre, 0, false), 0);
}

void TstLimitesUnidades::excessoSoContaEnquantoNaoAlcanca()
{
    using T = Orcamento::Tipo;
    Orcamento o({Taxa{1000, 1000}, Taxa{1, 1}, 3000});
    QCOMPARE(o.espera(T::Difusao, 0, false), 0);
    QVERIFY(o.espera(T::Difusao, 0, false) > 0); // held: a streak begins
    QVERIFY(!o.excedeu(3000));
    // A held line that passes later keeps the streak going: the sender is still behind.
    QCOMPARE(o.espera(T::Difusao, 1000, true), 0);
    QVERIFY(o.espera(T::Difusao, 1000, false) > 0);
    QVERIFY(o.excedeu(3001));

    Orcamento honesto({Taxa{1000, 1000}, Taxa{1, 1}, 3000});
    QCOMPARE(honesto.espera(T::Difusao, 0, false), 0);
    QVERIFY(honesto.espera(T::Difusao, 0, false) > 0);
    QCOMPARE(honesto.espera(T::Difusao, 1000, true), 0);
    // Its next line comes when the bucket has a token again: the streak is over.
    QCOMPARE(honesto.espera(T::Difusao, 2500, false), 0);
    QVERIFY(!honesto.excedeu(10000));
}

void TstLimitesUnidades::atrasoDeLogin_data()
{
    QTest::addColumn<int>("falhasDoAtacante");
    QTest::addColumn<qint64>("atraso");
    // Base 1000 ms, three free failures, doubling up to 8000 ms.
    QTest::newRow("free failures") << 3 << qint64(0);
    QTest::newRow("first paid failure") << 4 << qint64(1000);
    QTest::newRow("doubles") << 6 << qint64(4000);
    QTest::newRow("capped") << 40 << qint64(8000);
}

void TstLimitesUnidades::atrasoDeLogin()
{
    QFETCH(int, falhasDoAtacante);
    QFETCH(qint64, atraso);
    qint64 agora = 0;
    FreioLogin freio({1000, 8000, 3, 60000}, [&agora]() { return agora; });
    const QHostAddress atacante(QStringLiteral("10.0.0.2"));
    const QHostAddress dono(QStringLiteral("10.0.0.1"));
    const QString conta = QStringLiteral("ana");
    for (int i = 0; i < falhasDoAtacante; ++i)
        freio.registrar(atacante, conta, FreioLogin::Resultado::Falha);
    QCOMPARE(freio.atraso(atacante, conta), atraso);
    QCOMPARE(freio.atraso(atacante, QStringLiteral("outra")), atraso);
    // The owner, from an address that never failed, is not slowed by the attack.
    QCOMPARE(freio.atraso(dono, conta), 0);
    // Another address that failed once pays the account's delay; the right password ends it.
    const QHostAddress outro(QStringLiteral("10.0.0.3"));
    freio.registrar(outro, QStringLiteral("bia"), FreioLogin::Resultado::FalhaEndereco);
    QCOMPARE(freio.atraso(outro, conta), atraso);
    QCOMPARE(freio.atraso(outro, QStringLiteral("bia")), 0);
    freio.registrar(dono, conta, FreioLogin::Resultado::Acerto);
    QCOMPARE(freio.atraso(outro, conta), 0);
    QCOMPARE(freio.atraso(atacante, conta), atraso); // the address keeps its own count
}

void TstLimitesUnidades::falhasSaoEsquecidas()
{
    qint64 agora = 0;
    FreioLogin freio({1000, 8000, 0, 60000}, [&agora]() { return agora; });
    const QHostAddress a(QStringLiteral("10.0.0.2"));
    freio.registrar(a, QStringLiteral("bia"), FreioLogin::Resultado::Falha);
    QCOMPARE(freio.atraso(a, QStringLiteral("bia")), 1000);
    // IPv4-mapped IPv6 is the same address.
    QCOMPARE(freio.atraso(QHostAddress(QStringLiteral("::ffff:10.0.0.2")), QString()), 1000);
    agora = 60001;
    QCOMPARE(freio.atraso(a, QStringLiteral("bia")), 0);
}

void TstLimitesUnidades::umaVerificacaoPorEnderecoDeCadaVez()
{
    FreioLogin freio({0, 0, 0, 60000}, []() { return qint64(0); });
    const QHostAddress a(QStringLiteral("10.0.0.2"));
    const QHostAddress b(QStringLiteral("10.0.0.3"));
    QStringList ordem;
    FreioLogin::Concluir primeiro;
    freio.pedir(a, {}, [&](const FreioLogin::Concluir &c) {
        ordem << QStringLiteral("a1");
        primeiro = c;
    });
    freio.pedir(a, {}, [&](const FreioLogin::Concluir &c) {
        ordem << QStringLiteral("a2");
        c(FreioLogin::Resultado::Nenhum, [] {});
    });
    freio.pedir(b, {}, [&](const FreioLogin::Concluir &c) {
        ordem << QStringLiteral("b1");
        c(FreioLogin::Resultado::Nenhum, [] {});
    });
    QTRY_COMPARE(ordem, (QStringList{QStringLiteral("a1"), QStringLiteral("b1")}));
    QTest::qWait(50);
    QCOMPARE(ordem.size(), 2); // a2 waits for a1
    primeiro(FreioLogin::Resultado::Nenhum, [] {});
    primeiro(FreioLogin::Resultado::Nenhum, [] {}); // a second call changes nothing
    QTRY_COMPARE(ordem.size(), 3);
    QCOMPARE(ordem.last(), QStringLiteral("a2"));
}

void TstLimitesUnidades::soAsFalhasEsperam()
{
    // Every failure earns a delay (no free ones), long for the first two, short after; at
    // most two held answers per address. Outcomes are given in order; the answers are logged.
    qint64 agora = 0;
    FreioLogin::Regras regras{60000, 60000, 0, 15 * 60000, 2};
    FreioLogin freio(regras, [&agora]() { return agora; });
    const QHostAddress nat(QStringLiteral("10.0.0.2"));
    const QString conta = QStringLiteral("ana");
    QStringList log;
    const auto tentar = [&](const QString &nome, FreioLogin::Resultado resultado) {
        freio.pedir(nat, conta, [&log, nome, resultado](const FreioLogin::Concluir &c) {
            log << nome;
            c(resultado, [&log, nome] { log << QStringLiteral("resposta ") + nome; });
        });
    };
    tentar(QStringLiteral("chute1"), FreioLogin::Resultado::Falha);
    // The owner behind the same address, guessing going on: the right password goes through.
    tentar(QStringLiteral("dona"), FreioLogin::Resultado::Acerto);
    tentar(QStringLiteral("chute2"), FreioLogin::Resultado::Falha);
    tentar(QStringLiteral("chute3"), FreioLogin::Resultado::Falha);
    QTRY_COMPARE(log, (QStringList{"chute1", "dona", "resposta dona", "chute2"}));
    // Two answers held: the third guess is not even checked while they are.
    QTest::qWait(100);
    QCOMPARE(log.size(), 4);
    QCOMPARE(freio.atraso(nat, conta), 60000);
}

void TstLimitesUnidades::conexoesPorEndereco()
{
    ConexoesPorEndereco c(2);
    const QHostAddress a(QStringLiteral("127.0.0.2"));
    QVERIFY(c.admitir(a));
    QVERIFY(c.admitir(QHostAddress(QStringLiteral("::ffff:127.0.0.2"))));
    QVERIFY(!c.admitir(a));
    QVERIFY(c.admitir(QHostAddress(QStringLiteral("127.0.0.3"))));
    c.liberar(a);
    QCOMPARE(c.contagem(a), 1);
    QVERIFY(c.admitir(a));
    c.liberar(QHostAddress(QStringLiteral("10.9.9.9"))); // never counted: nothing happens
    QCOMPARE(c.contagem(QHostAddress(QStringLiteral("10.9.9.9"))), 0);
}

QTEST_GUILESS_MAIN(TstLimitesUnidades)
#include "tst_limites_unidades.moc"
