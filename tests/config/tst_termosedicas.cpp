/*
 * Unit checks for RegistroTermos and Dicas without any window. The record cases encode a fixed
 * moment with a fixed version's key and check valido against tampered, truncated, re-cased and
 * wrongly versioned inputs; another case compares the plain letter decoder with
 * decodificarInteiro, and another stores and reads the record through a temporary settings file.
 * The tip cases write a tips file and check which line escolher picks for a given fraction.
 */
#include "ciphers/letras.h"
#include "config/dicas.h"
#include "config/registrotermos.h"
#include "platform/configuracoes.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace marapa;
using config::Dicas;
using config::RegistroTermos;
using config::Versao;

/// The terms acceptance record and the tips file, the two things start-up reads.
class TstTermosEDicas : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void registroReconhecido_data();
    void registroReconhecido();
    void decodificacaoGuardaCadaCaractere();
    void registroNasConfiguracoes();
    void dicaEscolhida_data();
    void dicaEscolhida();
};

namespace {

// A fixed version and moment make the generated record the same on every run.
const Versao kVersao{1, 4, 2};
const QDateTime kMomento(QDate(2026, 12, 13), QTime(14, 5, 9));

// Encodes any text with the version's key, to build records by hand that are well formed but wrong
// inside.
QString codificado(const QString &texto, const Versao &versao = kVersao)
{
    return *cifras::CodificarLetras(texto, RegistroTermos::chave(versao));
}

} // namespace

void TstTermosEDicas::registroReconhecido_data()
{
    QTest::addColumn<QString>("registro");
    QTest::addColumn<QString>("versaoGravada");
    QTest::addColumn<bool>("valido");

    const QString bom = RegistroTermos::gerar(kMomento, kVersao);
    QTest::newRow("gravado por esta versão") << bom << "1.4.2" << true;
    QTest::newRow("meia-noite do dia 1")
        << RegistroTermos::gerar(QDateTime(QDate(2027, 1, 1), QTime(0, 0)), kVersao) << "1.4.2"
        << true;
    // Both the stored version string and the key's version must match the current version.
    QTest::newRow("sem Versao") << bom << "" << false;
    QTest::newRow("Versao de outra") << bom << "1.4.1" << false;
    QTest::newRow("de outra versão, com a Versao dela")
        << RegistroTermos::gerar(kMomento, Versao{1, 5, 0}) << "1.5.0" << false;
    QTest::newRow("padrão nada") << "nada"
                                 << "1.4.2" << false;
    QTest::newRow("vazio") << ""
                           << "1.4.2" << false;

    // Changes one letter at index 40 to a different letter, keeping the record lowercase.
    QString trocada = bom;
    trocada[40] = trocada[40] == QLatin1Char('a') ? QLatin1Char('b') : QLatin1Char('a');
    QTest::newRow("letra trocada") << trocada << "1.4.2" << false;
    // Records are all lowercase, so upper case fails.
    QTest::newRow("maiúscula") << bom.toUpper() << "1.4.2" << false;
    // Dropping or adding six letters, the group size used by decodificarInteiro, fails too.
    QTest::newRow("um bloco a menos") << bom.left(bom.size() - 6) << "1.4.2" << false;
    QTest::newRow("um bloco a mais") << bom + bom.left(6) << "1.4.2" << false;
    // These decode cleanly but carry an impossible date, hour or text, so validation checks the
    // decoded content, not just the encoding.
    QTest::newRow("data impossível")
        << codificado("marapa 31/02/2026 10:00:00") << "1.4.2" << false;
    QTest::newRow("hora impossível")
        << codificado("marapa 13/12/2026 25:00:00") << "1.4.2" << false;
    QTest::newRow("outro texto") << codificado("tolvan 13/12/2026 10:00:00") << "1.4.2" << false;
}

void TstTermosEDicas::registroReconhecido()
{
    QFETCH(QString, registro);
    QFETCH(QString, versaoGravada);
    QFETCH(bool, valido);
    QCOMPARE(RegistroTermos::valido(registro, versaoGravada, kVersao), valido);
}

void TstTermosEDicas::decodificacaoGuardaCadaCaractere()
{
    const QString registro = RegistroTermos::gerar(kMomento, kVersao);
    // A record is 78 lowercase letters.
    QCOMPARE(registro.size(), 78);
    QVERIFY(QRegularExpression(QStringLiteral("^[a-z]+$")).match(registro).hasMatch());
    const QString texto = QStringLiteral("marapa 13/12/2026 14:05:09");
    // The question decoder loses the blank before the hour (it equals its key character).
    QVERIFY(cifras::DecodificarLetras(registro, RegistroTermos::chave(kVersao)) != texto);
    // decodificarInteiro keeps every character, the lost blank included.
    QCOMPARE(RegistroTermos::decodificarInteiro(registro, RegistroTermos::chave(kVersao)),
             std::optional<QString>(texto));
    // A group above the modulus stands for no pair of bytes.
    QCOMPARE(RegistroTermos::decodificarInteiro(QStringLiteral("zzzzzz"), QStringLiteral("k")),
             std::nullopt);
}

void TstTermosEDicas::registroNasConfiguracoes()
{
    QTemporaryDir dir;
    plataforma::Configuracoes config(dir.filePath(QStringLiteral("m.ini")));
    // A fresh settings file holds no accepted record.
    QVERIFY(!RegistroTermos::aceito(config, kVersao));
    RegistroTermos::gravar(config, kMomento, kVersao);
    QCOMPARE(config.ler("Termos", "Versao"), QString("1.4.2"));
    QCOMPARE(config.ler("Termos", "Concordancia").size(), 78);
    QVERIFY(RegistroTermos::aceito(config, kVersao));
    // The next version shows the terms again.
    QVERIFY(!RegistroTermos::aceito(config, Versao{1, 4, 3}));
}

void TstTermosEDicas::dicaEscolhida_data()
{
    QTest::addColumn<bool>("existe");
    QTest::addColumn<QByteArray>("arquivo");
    QTest::addColumn<double>("aleatorio");
    QTest::addColumn<QString>("dica");

    const QString semDicas = Dicas::textoSemDicas();
    // No file, an empty file and a file of blank lines all give the no-tips text.
    QTest::newRow("sem arquivo") << false << QByteArray() << 0.7 << semDicas;
    QTest::newRow("arquivo vazio") << true << QByteArray("") << 0.0 << semDicas;
    QTest::newRow("só linhas em branco") << true << QByteArray("\r\n\r\n") << 0.99 << semDicas;
    // Blank lines are skipped, so four lines hold three tips; the fraction times the count picks
    // the index: 0.5 × 3 = 1.5 gives the second, 0.9999 × 3 gives the third.
    const QByteArray tres("Primeira\r\nSegunda\r\n\r\nTerceira\r\n");
    QTest::newRow("zero dá a primeira") << true << tres << 0.0 << "Primeira";
    QTest::newRow("meio dá a segunda") << true << tres << 0.5 << "Segunda";
    QTest::newRow("quase um dá a última") << true << tres << 0.9999 << "Terceira";
    // The byte 0xEA is read as Windows-1252 and becomes ê.
    QTest::newRow("Windows-1252") << true << QByteArray("Voc\xea sabia?") << 0.1 << "Você sabia?";
}

void TstTermosEDicas::dicaEscolhida()
{
    QFETCH(bool, existe);
    QFETCH(QByteArray, arquivo);
    QFETCH(double, aleatorio);
    QFETCH(QString, dica);
    QTemporaryDir dir;
    const QString caminho = dir.filePath(Dicas::nomeArquivo());
    if (existe) {
        QFile f(caminho);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(arquivo);
    }
    QCOMPARE(Dicas::ler(caminho).escolher(aleatorio), dica);
    // Only the fixed start of the no-tips text is checked.
    QVERIFY(Dicas::textoSemDicas().startsWith(
        "Que o arquivo ddd.txt de dicas não foi encontrado? \r\n\r\n"));
}

QTEST_GUILESS_MAIN(TstTermosEDicas)
#include "tst_termosedicas.moc"
