// The server under hostile clients: connections without login, password guessing, floods,
// links in served folders and the permissions of its data folder. Small limits are set on
// the command line; outcomes are checked, never durations.

#include "apoio/servidor_local.h"
#include "servidor/clientebruto.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using marapa::teste::ClienteBruto;
using marapa::teste::ServidorLocal;

namespace {

const QHostAddress kOutroEndereco(QStringLiteral("127.0.0.2"));

std::unique_ptr<ClienteBruto> conectado(const ServidorLocal &s,
                                        const QHostAddress &origem = QHostAddress())
{
    auto c = std::make_unique<ClienteBruto>();
    c->setOrigem(origem);
    if (!c->conectar(s.porta()))
        qWarning() << "could not connect";
    return c;
}

/// A logged-in raw client (the account is created on first use), its login lines read.
std::unique_ptr<ClienteBruto> jogador(const ServidorLocal &s, const QString &apelido,
                                      const QHostAddress &origem = QHostAddress())
{
    auto c = std::make_unique<ClienteBruto>();
    c->setOrigem(origem);
    const QString r = c->entrar(s.porta(), apelido, QStringLiteral("senha-") + apelido, true);
    if (r != QStringLiteral("$ ") + apelido)
        qWarning() << "login of" << apelido << "answered" << r;
    c->esperar(QStringLiteral("n 8 "));
    c->linhas().clear();
    return c;
}

int contar(const QStringList &linhas, const QString &prefixo)
{
    return static_cast<int>(std::count_if(linhas.cbegin(), linhas.cend(),
                                          [&](const QString &l) { return l.startsWith(prefixo); }));
}

} // namespace

class TstServidorLimites : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void conexoesSemLoginPorEndereco();
    void semLoginMaisAntigasDaoLugar();
    void adivinhacaoNaoAtrasaODono();
    void inundacaoDerrubaSoQuemInunda();
    void rajadaCurtaEsperaSemPerderLinhas();
    void pastaDeDadosFechadaELigacoesRecusadas();
};

void TstServidorLimites::conexoesSemLoginPorEndereco()
{
    ServidorLocal servidor({QStringLiteral("--sem-login-por-endereco"), QStringLiteral("2"),
                            QStringLiteral("--espera-login"), QStringLiteral("1500")});
    QVERIFY(servidor.iniciar());

    auto a = conectado(servidor, kOutroEndereco);
    auto b = conectado(servidor, kOutroEndereco);
    auto excedente = conectado(servidor, kOutroEndereco);
    QVERIFY(excedente->esperarFechamento());
    QVERIFY(a->conectado());
    QVERIFY(b->conectado());

    // Another address is not affected: a real player logs in meanwhile.
    auto ana = jogador(servidor, QStringLiteral("lim_ana"));
    QVERIFY(servidor.controlar(QStringLiteral("conectados")).contains(QStringLiteral("* lim_ana")));

    // A connection that logs in frees its place for the next one of its address.
    a->anunciar();
    a->enviar(QStringLiteral("$ + lim_bia :senha"));
    QCOMPARE(a->esperar(QStringLiteral("$ ")), QStringLiteral("$ lim_bia"));
    auto c = conectado(servidor, kOutroEndereco);
    QVERIFY(!c->esperarFechamento(500));

    // Those that never log in are closed when the login wait is over; the logged-in stay.
    QVERIFY(b->esperarFechamento(10000));
    QVERIFY(c->esperarFechamento(10000));
    QVERIFY(a->conectado());
    QVERIFY(ana->conectado());
}

void TstServidorLimites::semLoginMaisAntigasDaoLugar()
{
    // Four slots: one logged-in player and three connections that never log in, each from an
    // address of its own.
    ServidorLocal servidor({QStringLiteral("--max-conexoes"), QStringLiteral("4")});
    QVERIFY(servidor.iniciar());
    auto ana = jogador(servidor, QStringLiteral("lim_vaga_ana"));
    std::vector<std::unique_ptr<ClienteBruto>> ociosas;
    for (int i = 2; i <= 4; ++i) {
        ociosas.push_back(conectado(servidor, QHostAddress(QStringLiteral("127.0.0.%1").arg(i))));
        // Each is taken before the next comes, so the order of arrival is known.
        QVERIFY(!ociosas.back()->esperarFechamento(200));
    }

    // Newcomers get in, each in the place of the oldest connection without login.
    auto bia = jogador(servidor, QStringLiteral("lim_vaga_bia"));
    QVERIFY(ociosas[0]->esperarFechamento());
    QVERIFY(ociosas[1]->conectado() && ociosas[2]->conectado());
    auto caio = jogador(servidor, QStringLiteral("lim_vaga_caio"));
    QVERIFY(ociosas[1]->esperarFechamento());
    QVERIFY(ociosas[2]->conectado());
    auto davi = jogador(servidor, QStringLiteral("lim_vaga_davi"));
    QVERIFY(ociosas[2]->esperarFechamento());

    // Every slot is a logged-in player now: none of them is closed for a newcomer, who waits
    // until one of them leaves.
    auto esperando = conectado(servidor, kOutroEndereco);
    esperando->anunciar();
    esperando->enviar(QStringLiteral("$ + lim_vaga_eva :senha"));
    QVERIFY(esperando->nenhuma(QStringLiteral("$ ")));
    for (auto *c : {ana.get(), bia.get(), caio.get(), davi.get()})
        QVERIFY(c->conectado());
    davi->enviar(QStringLiteral(". :Jogador requisitou desconexão"));
    QCOMPARE(esperando->esperar(QStringLiteral("$ ")), QStringLiteral("$ lim_vaga_eva"));
}

void TstServidorLimites::adivinhacaoNaoAtrasaODono()
{
    // Five seconds a paid failure: far beyond what a local check takes, so the order of the
    // answers below does not depend on the machine's speed.
    ServidorLocal servidor({QStringLiteral("--atraso-login"), QStringLiteral("5000")});
    QVERIFY(servidor.iniciar());
    jogador(servidor, QStringLiteral("lim_dono"));

    // Three free failures from an address, then one more whose answer is held back.
    for (int i = 0; i < 3; ++i) {
        ClienteBruto t;
        t.setOrigem(kOutroEndereco);
        QCOMPARE(
            t.entrar(servidor.porta(), QStringLiteral("lim_dono"), QStringLiteral("chute"), false),
            QStringLiteral("E senha"));
    }
    auto atacante = conectado(servidor, kOutroEndereco);
    atacante->anunciar();
    atacante->enviar(QStringLiteral("$ lim_dono :outro-chute"));
    // Lines behind a login in its wait are not taken yet either.
    atacante->enviar(QStringLiteral("$ lim_dono :mais-um"));

    // The owner, behind the same address, gets in while the guess is still held back.
    ClienteBruto dono;
    dono.setOrigem(kOutroEndereco);
    QCOMPARE(dono.entrar(servidor.porta(), QStringLiteral("lim_dono"),
                         QStringLiteral("senha-lim_dono"), false),
             QStringLiteral("$ lim_dono +"));
    QVERIFY(atacante->nenhuma(QStringLiteral("E "), 0));
    QCOMPARE(atacante->esperar(QStringLiteral("E "), 15000), QStringLiteral("E senha"));
}

void TstServidorLimites::inundacaoDerrubaSoQuemInunda()
{
    ServidorLocal servidor({QStringLiteral("--orcamento-difusao"), QStringLiteral("2:3"),
                            QStringLiteral("--tolerancia-excesso"), QStringLiteral("1500")});
    QVERIFY(servidor.iniciar());
    auto membro = jogador(servidor, QStringLiteral("lim_membro"));
    membro->enviar(QStringLiteral("C 1"));
    QVERIFY(!membro->esperar(QStringLiteral("C 1 ")).isEmpty());
    auto inundador = jogador(servidor, QStringLiteral("lim_inunda"), kOutroEndereco);

    QByteArray rajada;
    for (int i = 0; i < 300; ++i)
        rajada += "C 1\ns 1\n";
    inundador->enviarBytes(rajada);
    QCOMPARE(inundador->esperar(QStringLiteral("E "), 15000), QStringLiteral("E excesso"));
    QVERIFY(inundador->esperarFechamento());

    // The member saw a few of the flooder's entries, nowhere near the 300 it sent, and is
    // still served.
    const int entradas = contar(membro->linhas(), QStringLiteral("+ 1 lim_inunda"));
    QVERIFY2(entradas >= 1 && entradas < 50, qPrintable(QString::number(entradas)));
    QVERIFY(membro->conectado());
    membro->enviar(QStringLiteral("M 1 :ainda aqui"));
    QCOMPARE(membro->esperar(QStringLiteral("m lim_membro")),
             QStringLiteral("m lim_membro 1 :ainda aqui"));
}

void TstServidorLimites::rajadaCurtaEsperaSemPerderLinhas()
{
    ServidorLocal servidor({QStringLiteral("--orcamento-difusao"), QStringLiteral("5:2"),
                            QStringLiteral("--tolerancia-excesso"), QStringLiteral("60000")});
    QVERIFY(servidor.iniciar());
    auto ana = jogador(servidor, QStringLiteral("lim_fala"));
    ana->enviar(QStringLiteral("C 1"));
    QVERIFY(!ana->esperar(QStringLiteral("C 1 ")).isEmpty());
    auto ouvinte = jogador(servidor, QStringLiteral("lim_ouve"));
    ouvinte->enviar(QStringLiteral("C 1"));
    QVERIFY(!ouvinte->esperar(QStringLiteral("C 1 ")).isEmpty());

    // Eight chat lines at once against a burst of two: they wait, none is lost, none is
    // reordered, and the speaker stays connected.
    QByteArray linhas;
    for (int i = 1; i <= 8; ++i)
        linhas += "M 1 :linha " + QByteArray::number(i) + '\n';
    ana->enviarBytes(linhas);
    for (int i = 1; i <= 8; ++i)
        QCOMPARE(ouvinte->esperar(QStringLiteral("m lim_fala")),
                 QStringLiteral("m lim_fala 1 :linha %1").arg(i));
    QVERIFY(ana->nenhuma(QStringLiteral("E "), 0));
    QVERIFY(ana->conectado());
}

void TstServidorLimites::pastaDeDadosFechadaELigacoesRecusadas()
{
    QTemporaryDir raiz;
    const QString dados = raiz.filePath(QStringLiteral("novos/dados"));
    QFile fora(raiz.filePath(QStringLiteral("segredo.txt")));
    QVERIFY(fora.open(QIODevice::WriteOnly));
    fora.write("nao sai daqui");
    fora.close();

    ServidorLocal servidor;
    servidor.setPastaDados(dados);
    QVERIFY(servidor.iniciar());
    // Hashes, e-mail addresses and photos: nobody but the server's user may look.
    const QFile::Permissions outros = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                      QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    QCOMPARE(QFile::permissions(dados) & outros, QFile::Permissions());
    QVERIFY(QFile::permissions(dados).testFlag(QFile::ExeOwner));
    for (const char *nome : {"marapa.db", "servidor.conf"}) {
        const QString caminho = QDir(dados).filePath(QString::fromLatin1(nome));
        QVERIFY2(QFile::exists(caminho), nome);
        QCOMPARE(QFile::permissions(caminho) & outros, QFile::Permissions());
    }

    // A link in a served folder to a file outside it is as good as missing.
    QVERIFY(QFile::link(fora.fileName(), QDir(dados).filePath(QStringLiteral("imagens/x.gif"))));
    auto ana = jogador(servidor, QStringLiteral("lim_arq"));
    ana->enviar(QStringLiteral("aI 7 :x.gif"));
    QCOMPARE(ana->esperar(QStringLiteral("E ")), QStringLiteral("E iarq"));
    QVERIFY(ana->nenhuma(QStringLiteral("aImagem"), 0));
}

QTEST_GUILESS_MAIN(TstServidorLimites)
#include "tst_servidor_limites.moc"
