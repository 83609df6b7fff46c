// A download's file: its bytes reach the disk whole and in order however they were gathered,
// and a file that refuses them is never reported as received.
#include "core/transferencias/recebimento.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <sys/resource.h>

using namespace marapa;
using transferencias::Destino;
using transferencias::Recebimento;

namespace {

Destino destinoEm(const QTemporaryDir &pasta)
{
    Destino d;
    d.colocacao = transferencias::Colocacao::Foto;
    d.recebendo = pasta.filePath(QStringLiteral("Transf/arquivo.bin"));
    d.final = pasta.filePath(QStringLiteral("Fotos/arquivo.bin"));
    return d;
}

/// Bytes whose position can be read back from them, so a piece out of place shows.
QByteArray bytesNumerados(qsizetype tamanho)
{
    QByteArray b(tamanho, Qt::Uninitialized);
    for (qsizetype i = 0; i < tamanho; ++i)
        b[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    return b;
}

/// Limits the size of the files this process writes while it lives.
class LimiteDeArquivo
{
public:
    explicit LimiteDeArquivo(rlim_t bytes)
    {
        // Past the limit a write fails with EFBIG instead of the signal ending the process.
        m_sinal = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_antes);
        rlimit novo = m_antes;
        novo.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &novo);
    }
    ~LimiteDeArquivo()
    {
        setrlimit(RLIMIT_FSIZE, &m_antes);
        std::signal(SIGXFSZ, m_sinal);
    }

private:
    rlimit m_antes{};
    void (*m_sinal)(int) = nullptr;
};

} // namespace

class TstRecebimento : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void arquivoChegaInteiroEEmOrdem_data();
    void arquivoChegaInteiroEEmOrdem();
    void arquivoQueRecusaBytesNaoConclui_data();
    void arquivoQueRecusaBytesNaoConclui();
};

void TstRecebimento::arquivoChegaInteiroEEmOrdem_data()
{
    QTest::addColumn<qsizetype>("tamanho");
    QTest::addColumn<qsizetype>("fragmento");
    const qsizetype acumulado = Recebimento::kAcumulado;
    QTest::newRow("menor que o acumulado") << qsizetype(10'000) << qsizetype(4000);
    QTest::newRow("exatamente o acumulado") << acumulado << qsizetype(4096);
    QTest::newRow("um byte a mais") << acumulado + 1 << qsizetype(4096);
    QTest::newRow("varias gravacoes, fragmentos desiguais")
        << 3 * acumulado + 777 << qsizetype(3999);
}

void TstRecebimento::arquivoChegaInteiroEEmOrdem()
{
    QFETCH(qsizetype, tamanho);
    QFETCH(qsizetype, fragmento);
    QTemporaryDir pasta;
    const Destino destino = destinoEm(pasta);
    const QByteArray bytes = bytesNumerados(tamanho);
    {
        Recebimento r(transferencias::Tipo::Foto, QStringLiteral("ana"), destino, tamanho);
        for (qsizetype feito = 0; feito < tamanho; feito += fragmento)
            r.escrever(QByteArrayView(bytes).sliced(feito, std::min(fragmento, tamanho - feito)));
        QCOMPARE(r.recebidos(), tamanho);
        QVERIFY(r.concluir());
    }
    QFile final(destino.final);
    QVERIFY(final.open(QIODevice::ReadOnly));
    QCOMPARE(final.readAll(), bytes);
    QVERIFY(!QFile::exists(destino.recebendo));
}

void TstRecebimento::arquivoQueRecusaBytesNaoConclui_data()
{
    // The file takes `limite` bytes: the refusal comes while gathering, or only when the last
    // gathered bytes are written at the end.
    QTest::addColumn<qsizetype>("limite");
    QTest::addColumn<qsizetype>("tamanho");
    const qsizetype acumulado = Recebimento::kAcumulado;
    QTest::newRow("recusado ao acumular") << acumulado / 2 << 2 * acumulado;
    QTest::newRow("recusado no fim") << acumulado + 1000 << acumulado + 5000;
}

void TstRecebimento::arquivoQueRecusaBytesNaoConclui()
{
    QFETCH(qsizetype, limite);
    QFETCH(qsizetype, tamanho);
    QTemporaryDir pasta;
    const Destino destino = destinoEm(pasta);
    const QByteArray bytes = bytesNumerados(tamanho);
    {
        const LimiteDeArquivo limiteDeArquivo(static_cast<rlim_t>(limite));
        Recebimento r(transferencias::Tipo::Foto, QStringLiteral("ana"), destino, tamanho);
        for (qsizetype feito = 0; feito < tamanho; feito += 4000)
            r.escrever(
                QByteArrayView(bytes).sliced(feito, std::min<qsizetype>(4000, tamanho - feito)));
        // Every chunk is still counted (and acknowledged), so the server ends the download.
        QCOMPARE(r.recebidos(), tamanho);
        QVERIFY(!r.concluir());
        QVERIFY(!r.valido());
    }
    QVERIFY(!QFile::exists(destino.final));
    QVERIFY(!QFile::exists(destino.recebendo));
}

QTEST_GUILESS_MAIN(TstRecebimento)
#include "tst_recebimento.moc"
