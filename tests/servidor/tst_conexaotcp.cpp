// A client connection of the server on a real loopback socket, with a plain socket as the peer:
// what the kernel does not take is queued and delivered whole and in order, a close waits for
// the queue, the peer's end and a broken connection are reported.

#include "servidor/conexaotcp.h"
#include "servidor/sessao.h"

#include <QSignalSpy>
#include <QtTest>
#include <arpa/inet.h>
#include <memory>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>

using marapa::servidor::ConexaoTcp;
using marapa::servidor::EscutaTcp;
using marapa::servidor::Sessao;

namespace {

/// A plain blocking socket connected to the listener, with a small receive buffer so that the
/// kernel stops taking bytes soon while it does not read.
struct Par
{
    EscutaTcp escuta;
    int par = -1;
    std::unique_ptr<ConexaoTcp> conexao;
    qintptr aceito = -1; ///< the server's side, when no ConexaoTcp was made of it

    explicit Par(bool comConexao = true)
    {
        if (!escuta.ouvir(QHostAddress::LocalHost, 0))
            return;
        par = ::socket(AF_INET, SOCK_STREAM, 0);
        const int pequeno = 4096;
        ::setsockopt(par, SOL_SOCKET, SO_RCVBUF, &pequeno, sizeof pequeno);
        sockaddr_in endereco{};
        endereco.sin_family = AF_INET;
        endereco.sin_port = htons(escuta.porta());
        endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(par, reinterpret_cast<sockaddr *>(&endereco), sizeof endereco) != 0)
            return;
        aceito = escuta.aceitar();
        if (aceito >= 0 && comConexao)
            conexao = std::make_unique<ConexaoTcp>(std::exchange(aceito, -1));
    }
    ~Par()
    {
        if (par >= 0)
            ::close(par);
    }

    /// Reads what arrives, running the event loop, until `total` bytes came, the end came
    /// (`*fim`) or the time is up.
    QByteArray receber(qsizetype total, bool *fim = nullptr, int esperaMs = 10000)
    {
        QByteArray recebido;
        QElapsedTimer relogio;
        relogio.start();
        char bloco[65536];
        while (recebido.size() < total && relogio.elapsed() < esperaMs) {
            QCoreApplication::processEvents();
            const ssize_t n = ::recv(par, bloco, sizeof bloco, MSG_DONTWAIT);
            if (n == 0) {
                if (fim)
                    *fim = true;
                break;
            }
            if (n > 0)
                recebido.append(bloco, n);
        }
        return recebido;
    }
};

/// `n` numbered lines of about a kilobyte each, now and then a block of 200 KB, and one of
/// 6 MB that the kernel can only take in many parts.
QList<QByteArray> linhasNumeradas(int n)
{
    QList<QByteArray> linhas;
    for (int i = 0; i < n; ++i) {
        const qsizetype tamanho = i == 1 ? 6000000 : i % 500 == 250 ? 200000 : 1000;
        linhas.append(QByteArray::number(i).rightJustified(8, '0') + ' ' +
                      QByteArray(tamanho, static_cast<char>('a' + i % 26)) + '\n');
    }
    return linhas;
}

} // namespace

class TstConexaoTcp : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void filaEntregaTudoEmOrdem();
    void fecharEsperaAFila();
    void fimDoParDepoisDosDados();
    void conexaoQuebradaEAvisadaDepois();
    void escutaAceitaSoQuandoPedido();
    void sessaoPoupaQuemNaoLe();
};

void TstConexaoTcp::filaEntregaTudoEmOrdem()
{
    Par p;
    QVERIFY(p.conexao);
    QCOMPARE(p.conexao->endereco(), QHostAddress(QHostAddress::LocalHost));

    // Far more than the socket buffers hold while the peer does not read; the same block is
    // also queued many times over, as a line sent to a whole room is.
    const QList<QByteArray> linhas = linhasNumeradas(8000);
    const QByteArray comum = "m ana 1 :a mesma linha para todos\n";
    QByteArray esperado;
    for (const QByteArray &l : linhas) {
        p.conexao->escrever(l);
        p.conexao->escrever(comum);
        esperado += l + comum;
    }
    QVERIFY(p.conexao->pendentes() > 0);
    QVERIFY(p.conexao->pendentes() < esperado.size());

    QCOMPARE(p.receber(esperado.size()), esperado);
    QTRY_COMPARE(p.conexao->pendentes(), 0);
    // Writing goes straight to the kernel again once the queue is empty.
    p.conexao->escrever("P 7\n");
    QCOMPARE(p.conexao->pendentes(), 0);
    QCOMPARE(p.receber(4), QByteArray("P 7\n"));
}

void TstConexaoTcp::fecharEsperaAFila()
{
    Par p;
    QVERIFY(p.conexao);
    QSignalSpy fechada(p.conexao.get(), &ConexaoTcp::fechada);
    QByteArray esperado;
    for (const QByteArray &l : linhasNumeradas(8000)) {
        p.conexao->escrever(l);
        esperado += l;
    }
    p.conexao->escrever("E term\n");
    esperado += "E term\n";
    QVERIFY(p.conexao->pendentes() > 0);

    p.conexao->fechar();
    QCOMPARE(fechada.count(), 0); // the queue is not written yet
    QVERIFY(p.conexao->aberta());
    bool fim = false;
    QCOMPARE(p.receber(esperado.size() + 1, &fim), esperado);
    QVERIFY(fim);
    QCOMPARE(fechada.count(), 1);
    QVERIFY(!p.conexao->aberta());
    p.conexao->escrever("depois\n"); // ignored, no crash
}

void TstConexaoTcp::fimDoParDepoisDosDados()
{
    Par p;
    QVERIFY(p.conexao);
    QSignalSpy legivel(p.conexao.get(), &ConexaoTcp::legivel);
    const QByteArray enviado = "# 1 4 2\n$ ana :senha\n";
    QCOMPARE(::send(p.par, enviado.constData(), enviado.size(), 0), enviado.size());
    ::close(p.par);
    p.par = -1;

    QTRY_VERIFY(legivel.count() > 0);
    QByteArray recebido;
    QElapsedTimer relogio;
    relogio.start();
    while (!p.conexao->fimDaLeitura() && relogio.elapsed() < 5000) {
        if (p.conexao->ler(recebido, 16) == 0)
            QTest::qWait(10);
    }
    QCOMPARE(recebido, enviado);
    QVERIFY(p.conexao->fimDaLeitura());
    QVERIFY(!p.conexao->falhou());
    QCOMPARE(p.conexao->ler(recebido, 16), 0);
}

void TstConexaoTcp::conexaoQuebradaEAvisadaDepois()
{
    Par p;
    QVERIFY(p.conexao);
    p.conexao->setLeituraAtiva(false); // only the failure may raise `legivel` below
    QSignalSpy legivel(p.conexao.get(), &ConexaoTcp::legivel);
    // A reset instead of an orderly close.
    const linger sem{1, 0};
    ::setsockopt(p.par, SOL_SOCKET, SO_LINGER, &sem, sizeof sem);
    ::close(p.par);
    p.par = -1;
    QTest::qWait(50);

    p.conexao->escrever("m ana 1 :oi\n");
    QVERIFY(p.conexao->falhou());
    QVERIFY(p.conexao->fimDaLeitura());
    QCOMPARE(p.conexao->pendentes(), 0);
    // Senders may be walking a room: the owner hears of it from the event loop, not inside
    // the write that failed.
    QCOMPARE(legivel.count(), 0);
    QTRY_COMPARE(legivel.count(), 1);
    p.conexao->escrever("m ana 1 :de novo\n");
    QTest::qWait(20);
    QCOMPARE(legivel.count(), 1);
}

void TstConexaoTcp::escutaAceitaSoQuandoPedido()
{
    EscutaTcp escuta;
    QVERIFY(escuta.ouvir(QHostAddress::LocalHost, 0));
    QCOMPARE(escuta.aceitar(), qintptr(-1));
    QSignalSpy pendente(&escuta, &EscutaTcp::pendente);
    escuta.pausar();
    std::vector<int> pares;
    for (int i = 0; i < 3; ++i) {
        pares.push_back(::socket(AF_INET, SOCK_STREAM, 0));
        sockaddr_in endereco{};
        endereco.sin_family = AF_INET;
        endereco.sin_port = htons(escuta.porta());
        endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        QCOMPARE(::connect(pares.back(), reinterpret_cast<sockaddr *>(&endereco), sizeof endereco),
                 0);
    }
    // While paused the connections wait in the kernel's queue and nobody is told.
    QTest::qWait(50);
    QCOMPARE(pendente.count(), 0);
    escuta.retomar();
    QTRY_VERIFY(pendente.count() > 0);
    for (int i = 0; i < 3; ++i) {
        const qintptr d = escuta.aceitar();
        QVERIFY(d >= 0);
        ConexaoTcp c(d); // closes it
        QCOMPARE(c.endereco(), QHostAddress(QHostAddress::LocalHost));
    }
    QCOMPARE(escuta.aceitar(), qintptr(-1));
    for (int p : pares)
        ::close(p);
}

void TstConexaoTcp::sessaoPoupaQuemNaoLe()
{
    Par p(false);
    QVERIFY(p.aceito >= 0);
    QPointer<Sessao> sessao(new Sessao(p.aceito, 1));
    QSignalSpy encerrada(sessao.data(), &Sessao::encerrada);
    const QByteArray bloco = QByteArray(1024 * 1024 - 1, 'x') + '\n';

    // What others cause is skipped while the peer is far behind in reading...
    for (int i = 0; i < 16; ++i)
        sessao->enviarDispensavel(bloco);
    QVERIFY(encerrada.isEmpty());
    const QByteArray recebido = p.receber(16 * bloco.size(), nullptr, 1500);
    QVERIFY(recebido.size() % bloco.size() == 0);
    QVERIFY2(recebido.size() < 16 * bloco.size(), qPrintable(QString::number(recebido.size())));
    QVERIFY(recebido.size() > 0);

    // ...what it must get is queued, but a peer that does not read at all is dropped once
    // its queue passes the bound, in a later turn (senders may be walking a room).
    for (int i = 0; i < 16 && encerrada.isEmpty(); ++i)
        sessao->enviarBytes(bloco);
    QVERIFY(encerrada.isEmpty());
    QTRY_COMPARE(encerrada.count(), 1);
    QTRY_VERIFY(sessao.isNull());
}

QTEST_GUILESS_MAIN(TstConexaoTcp)
#include "tst_conexaotcp.moc"
