#include "apoio/clienteteste.h"
#include "apoio/parroteirizado.h"

#include <QtTest>
#include <stdexcept>

using namespace marapa;
using teste::ClienteTeste;
using teste::ParRoteirizado;

/// The receive loop, fed by a scripted server over loopback.
class TstDespachante : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void casosDoLaco();
    void tokenDesconhecido();
    void linhasRetidasSaoTratadasQuandoLiberado();
    void manipuladorQueFalhaOuInterrompe();
    void todosOsTokensTemManipulador();
    void registroNoMeioDeUmaSequencia();
    void blocoGrandeChegaInteiro();
    void nadaEsperaAtrasDeLinhaSemBranco();

private:
    std::unique_ptr<ParRoteirizado> m_par;
    std::unique_ptr<ClienteTeste> m_t;
    QStringList m_vistos;

    void registrar(const QString &token)
    {
        m_t->cliente.despachante.registrar(token, [this](const core::Comando &c) {
            m_vistos << c.token + "|" + c.args.lista().join(",");
        });
    }
};

void TstDespachante::init()
{
    m_par = std::make_unique<ParRoteirizado>();
    m_t = std::make_unique<ClienteTeste>();
    m_vistos.clear();
    m_t->apontar(m_par->porta());
    m_t->cliente.conexao.ConectarServidor();
    QVERIFY(m_par->aguardarConexoes(1));
    for (const char *token : {"O", "m", "x", "n", "E"})
        registrar(token);
}

void TstDespachante::cleanup()
{
    m_t.reset();
    m_par.reset();
}

void TstDespachante::casosDoLaco()
{
    m_t->cliente.conexao.setFase("0");
    // (Keep-alives "P" never reach the dispatcher: the connection answers them.)
    // One block: a one-character line, a line starting with a blank, a line without blanks
    // (dropped), then more lines, in order.
    m_par->enviar("O\n x 1\nm a 1 :oi tudo\nabc\nn 3 12\nE senha\n");
    QTRY_COMPARE(m_vistos, (QStringList{"O|O", "m|a,1,oi tudo", "n|3,12", "E|senha"}));
    // A line split across two reads.
    m_par->enviar("n 4 ");
    QTest::qWait(50);
    QCOMPARE(m_vistos.size(), 4);
    m_par->enviar("9\n");
    QTRY_COMPARE(m_vistos.last(), QString("n|4,9"));
    QVERIFY(m_t->dialogos.pedidos.isEmpty());
}

void TstDespachante::tokenDesconhecido()
{
    QStringList oferecidas;
    m_t->cliente.despachante.setOfertaExtensao([&](const QString &token, const QString &linha) {
        oferecidas << linha;
        return token == "zExt";
    });
    m_t->cliente.conexao.setFase("0");
    m_par->enviar("zz 1 2\nzExt a\nO 7\n");
    QTRY_COMPARE(m_vistos, QStringList{"O|7"});
    QCOMPARE(oferecidas, (QStringList{"zz 1 2", "zExt a"}));
    QCOMPARE(m_t->dialogos.textos(), QStringList{"Mensagem desconhecida: zz 1 2"});
    QCOMPARE(m_t->dialogos.pedidos.first().flags, 0);
    QCOMPARE(m_t->dialogos.pedidos.first().titulo, QString("Marapa"));
}

void TstDespachante::linhasRetidasSaoTratadasQuandoLiberado()
{
    m_t->cliente.conexao.setFase("1");
    m_par->enviar("O 1\nO 2\n");
    QTest::qWait(100);
    QVERIFY(m_vistos.isEmpty());
    m_t->cliente.conexao.setFase("0");
    QTRY_COMPARE(m_vistos, (QStringList{"O|1", "O|2"}));
}

void TstDespachante::manipuladorQueFalhaOuInterrompe()
{
    m_t->cliente.despachante.registrar("x", [this](const core::Comando &) {
        m_vistos << "x";
        throw std::runtime_error("falha");
    });
    m_t->cliente.despachante.registrar("E", [this](const core::Comando &c) {
        m_vistos << "E " + c.args[1];
        m_t->cliente.despachante.interromper();
    });
    m_t->cliente.conexao.setFase("0");
    m_par->enviar("x\nE a\nO 3\n");
    QTRY_COMPARE(m_vistos, (QStringList{"x", "E a", "O|3"}));
}

void TstDespachante::todosOsTokensTemManipulador()
{
    for (const QString &token : core::Despachante::tokensConhecidos())
        QVERIFY2(m_t->cliente.despachante.conhece(token), qPrintable(token));
    QVERIFY(m_t->cliente.despachante.conhece("dReX"));
    QVERIFY(m_t->cliente.despachante.conhece("xReM"));
    QVERIFY(!m_t->cliente.despachante.conhece("X"));
}

void TstDespachante::registroNoMeioDeUmaSequencia()
{
    // Lines of one token in a row share one lookup of the handler: tokens registered in the
    // middle of such a run (the table grows and moves its entries) must not break the rest of
    // it. What a handler copied stays as it was while later lines reuse the connection's
    // storage.
    QStringList guardadas;
    core::Despachante &d = m_t->cliente.despachante;
    d.registrar("m", [&](const core::Comando &c) {
        guardadas << c.linha << c.args[3];
        if (guardadas.size() > 2)
            return;
        for (int i = 0; i < 256; ++i) {
            d.registrar(QStringLiteral("z%1").arg(i),
                        [this](const core::Comando &c2) { m_vistos << c2.token; });
        }
    });
    m_t->cliente.conexao.setFase("0");
    m_par->enviar("m ana 1 :uma linha bem comprida\nm b 1 :dois\nm c 1 :tres\nz5 x\nO 1\n");
    QTRY_COMPARE(m_vistos, (QStringList{"z5", "O|1"}));
    QCOMPARE(guardadas, (QStringList{"m ana 1 :uma linha bem comprida", "uma linha bem comprida",
                                     "m b 1 :dois", "dois", "m c 1 :tres", "tres"}));
}

void TstDespachante::blocoGrandeChegaInteiro()
{
    // Far more than one read of the socket, with lines cut wherever the reads end.
    QStringList esperadas;
    QByteArray bloco;
    for (int i = 0; i < 5000; ++i) {
        const QByteArray texto = "linha " + QByteArray::number(i) + ' ' + QByteArray(i % 97, 'x');
        bloco += "m j" + QByteArray::number(i % 7) + " 2 :" + texto + '\n';
        esperadas << "m|j" + QString::number(i % 7) + ",2," + QString::fromLatin1(texto);
    }
    m_t->cliente.conexao.setFase("0");
    m_par->enviar(bloco);
    QTRY_COMPARE_WITH_TIMEOUT(m_vistos.size(), esperadas.size(), 20000);
    QCOMPARE(m_vistos, esperadas);
}

void TstDespachante::nadaEsperaAtrasDeLinhaSemBranco()
{
    // The worst case: while a handler waits in a dialog's loop, a block arrives with a line
    // without a blank at its end and in its middle, a transfer chunk and an empty line in
    // front of more lines. When the handler returns, the same run handles every one of them,
    // before anything else runs: none waits for another pass or for more bytes.
    core::Conexao &conexao = m_t->cliente.conexao;
    conexao.setReceptorFragmentos([this](char prefixo, QByteArrayView dados) {
        m_vistos << QString(QLatin1Char(prefixo)) + "|" + QString::fromLatin1(dados);
    });
    m_t->cliente.despachante.registrar("mb", [&](const core::Comando &) {
        m_vistos << "mb";
        conexao.entregar("m a 1 :oi\nabc\n");
        conexao.entregar("aXpedaco\n\n\n\nfim\nn 3 12\n");
        // What a message box runs: the pass the arrival asked for finds the dispatcher busy.
        QCoreApplication::processEvents();
        conexao.entregar("O 1\nxyz\n");
    });
    conexao.entregar("mb :aviso\n");
    conexao.setFase("0");
    m_t->cliente.despachante.ProcessarComandos();
    QCOMPARE(m_vistos, (QStringList{"mb", "m|a,1,oi", "X|pedaco", "n|3,12", "O|1"}));
    conexao.entregar("O 2\n");
    QTRY_COMPARE(m_vistos.last(), QString("O|2"));
}

QTEST_GUILESS_MAIN(TstDespachante)
#include "tst_despachante.moc"
