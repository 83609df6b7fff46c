/*
 * Tests the Crypt cipher at three levels. The first is the byte shuffle and key evolution helpers.
 * The second is Cifrar and Decifrar on raw bytes, against fixed vectors and in random round trips.
 * The third is the file API, whose output is eight bytes longer than its source. File tests write
 * samples into one temporary folder kept by the test object, run EncodeFile, DecodeFile and
 * FileCoded, and check returned Erro codes, output sizes, SHA-256 digests, untouched destinations
 * and the message boxes recorded by a fake dialog object.
 */
#include "apoio/falsos.h"
#include "ciphers/chave.h"
#include "ciphers/crypt.h"
#include "core/protocolo/codificacao.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

using namespace marapa::cifras;
using Erro = Crypt::Erro;

namespace {

QByteArray Aleatorio(QRandomGenerator &gerador, int tamanho, int menor, int maior)
{
    QByteArray bytes(tamanho, Qt::Uninitialized);
    for (char &c : bytes)
        c = static_cast<char>(gerador.bounded(menor, maior + 1));
    return bytes;
}

// A file that cannot be opened reads as "<missing>", so it never compares equal to expected
// content, not even to the empty sample.
QByteArray Ler(const QString &caminho)
{
    QFile arquivo(caminho);
    return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray("<missing>");
}

// QVERIFY and QCOMPARE here return from this helper only; the calling test is marked failed but
// goes on.
void Gravar(const QString &caminho, const QByteArray &bytes)
{
    QFile arquivo(caminho);
    QVERIFY(arquivo.open(QIODevice::WriteOnly));
    QCOMPARE(arquivo.write(bytes), bytes.size());
}

// Content of the sample files whose enciphered digests are pinned below.
QByteArray Amostra(int tamanho)
{
    QByteArray bytes(tamanho, Qt::Uninitialized);
    // Byte i is (i * 31 + 7) & 0xFF: 0 gives 7, 1 gives 38, and 9 gives 286 & 255 = 30.
    for (int i = 0; i < tamanho; ++i)
        bytes[i] = static_cast<char>((i * 31 + 7) & 0xFF);
    return bytes;
}

} // namespace

class TstCrypt : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void embaralhar_data();
    void embaralhar();
    void desembaralharInverteEmbaralhar();
    void evoluirChave_data();
    void evoluirChave();
    void vetoresConhecidos_data();
    void vetoresConhecidos();
    void textoPassaPelaPaginaDeCodigo();
    void chaveDeUmCaractere_data();
    void chaveDeUmCaractere();
    void chaveVaziaDeixaOTexto();
    void idaEVolta_data();
    void idaEVolta();
    void cabecalho();
    void arquivos_data();
    void arquivos();
    void arquivoInvalidoNaoGravaNada_data();
    void arquivoInvalidoNaoGravaNada();
    void errosDoSistemaDeArquivos();
    void origemIgualADestino();

private:
    // One temporary folder serves the whole run and is removed when the test object goes. Rows
    // reuse fixed file names and overwrite them.
    QTemporaryDir m_pasta;
};

void TstCrypt::embaralhar_data()
{
    // The expected values take bytes alternately from the end and the start: "abcdef" gives f, a,
    // e, b, d, c. Each row also checks that Desembaralhar undoes the shuffle.
    QTest::addColumn<QByteArray>("entrada");
    QTest::addColumn<QByteArray>("embaralhada");
    QTest::newRow("five") << QByteArray("abcde") << QByteArray("eadbc");
    QTest::newRow("six") << QByteArray("abcdef") << QByteArray("faebdc");
    QTest::newRow("two") << QByteArray("ab") << QByteArray("ba");
    QTest::newRow("one") << QByteArray("a") << QByteArray("a");
    QTest::newRow("empty") << QByteArray() << QByteArray();
}

void TstCrypt::embaralhar()
{
    QFETCH(QByteArray, entrada);
    QFETCH(QByteArray, embaralhada);
    QCOMPARE(Embaralhar(entrada), embaralhada);
    QCOMPARE(Desembaralhar(embaralhada), entrada);
}

void TstCrypt::desembaralharInverteEmbaralhar()
{
    QByteArray texto;
    // The character is appended after n is increased, so texts of lengths 0 to 40 are tried, each
    // shuffled 0 to 5 times. A count of 2 must equal two calls of the one-argument form.
    for (int n = 0; n <= 40; ++n, texto.append(char('A' + n))) {
        for (int vezes = 0; vezes <= 5; ++vezes) {
            const QByteArray embaralhado = Embaralhar(texto, vezes);
            QCOMPARE(Desembaralhar(embaralhado, vezes), texto);
            if (vezes == 2)
                QCOMPARE(embaralhado, Embaralhar(Embaralhar(texto)));
        }
    }
}

void TstCrypt::evoluirChave_data()
{
    QTest::addColumn<QByteArray>("chave");
    QTest::addColumn<QList<int>>("codigos");
    QTest::newRow("ab wraps to 38") << QByteArray("ab") << QList<int>{38, 38};
    QTest::newRow("393.5 rounds up to even") << QByteArray("abc") << QList<int>{138, 138, 138};
    QTest::newRow("394.5 rounds down to even") << QByteArray("abd") << QList<int>{139, 138, 140};
    QTest::newRow("thirds round to nearest")
        << QByteArray("abcd") << QList<int>{239, 238, 238, 239};
    QTest::newRow("longest key at full codes")
        << QByteArray(127, char(0xFF)) << QList<int>{255, 192, 170};
}

void TstCrypt::evoluirChave()
{
    QFETCH(QByteArray, chave);
    QFETCH(QList<int>, codigos);
    // Evolution keeps the key's length. Only the listed leading codes are compared, and the row
    // names mark where a half is rounded.
    const QByteArray evoluida = EvoluirChave(chave);
    QCOMPARE(evoluida.size(), chave.size());
    for (int j = 0; j < codigos.size(); ++j)
        QCOMPARE(static_cast<quint8>(evoluida[j]), codigos[j]);
}

void TstCrypt::vetoresConhecidos_data()
{
    // Computed independently of this code.
    QTest::addColumn<QByteArray>("texto");
    QTest::addColumn<QByteArray>("chave");
    QTest::addColumn<bool>("bin");
    QTest::addColumn<bool>("evoluir");
    QTest::addColumn<QByteArray>("cifrado");

    QTest::newRow("text mode, evolution") << QByteArray("senha123") << QByteArray("joao") << false
                                          << true << QByteArray::fromHex("4debda42cd6263b9");
    QTest::newRow("binary mode, evolution") << QByteArray("senha123") << QByteArray("joao") << true
                                            << true << QByteArray::fromHex("4cebda41cd6263b9");
    QTest::newRow("text mode, no evolution")
        << QByteArray("senha123") << QByteArray("joao") << false << false
        << QByteArray::fromHex("4d3f3142240b0c0d");
    QTest::newRow("one-character key")
        << QByteArray::fromHex("4f6ce1206d756e646f208021") << QByteArray("x") << true << true
        << QByteArray::fromHex("2bb1b6719fe81452d052897d");
    QTest::newRow("key of three, no evolution")
        << QByteArray("abcdefghij") << QByteArray("abc") << true << false
        << QByteArray::fromHex("292d2c25262d2b25272c");
    QTest::newRow("key of thirteen, text mode")
        << QByteArray("abcdefghijk") << QByteArray("chave secreta") << false << true
        << QByteArray::fromHex("322f424b32e8fb2b30403f");
    QByteArray todos(256, Qt::Uninitialized);
    for (int i = 0; i < 256; ++i)
        todos[i] = static_cast<char>(i);
    QTest::newRow("every byte")
        << todos << QByteArray("k3y!") << true << true
        << QByteArray::fromHex(
               "966d0e0b5d4780d98c3a2ac214cb81eac561606a370173f787eb25b4a7dbc4bdaeb60446e3ff968171"
               "5916c21eafca6ac9c03d998f4b8eda9c7b0f982b29570ee251c192a2e29bd0986f8a6ba76d30914b51"
               "d30b87822e374945caf8bfe96d292c388cd75c4c5f00f4349436dd1d2a75fc844737adde8b8399988f"
               "c76f471428e55cc26b28aa0ee5bc0b41f680a0abd88746fb58a668d59ee765b9d1d7361801defa4577"
               "58a2784c1266341b529e3b64475fd113e4e86b56ac945df161f231e152798afe384c437f57867e874e"
               "74ce05dbca86ffa3638085034a793232908798c45a003868cb636ce4e07107628c348015d1391c652d"
               "74850f1fe3056048814c");
}

void TstCrypt::vetoresConhecidos()
{
    QFETCH(QByteArray, texto);
    QFETCH(QByteArray, chave);
    QFETCH(bool, bin);
    QFETCH(bool, evoluir);
    QFETCH(QByteArray, cifrado);
    // Hex is compared so that a mismatch prints readably. Each vector is also deciphered back to
    // its text with the same mode and evolution flags.
    QCOMPARE(Crypt::Cifrar(texto, chave, bin, evoluir).toHex(), cifrado.toHex());
    QCOMPARE(Crypt::Decifrar(cifrado, chave, bin, evoluir), texto);
}

void TstCrypt::textoPassaPelaPaginaDeCodigo()
{
    // "€" is byte 0x80 in the wire's code page; the vector is the "one-character key" row.
    const Crypt crypt;
    const QString texto = QStringLiteral("Olá mundo €!");
    // The bytes are turned into a QString through the protocol code page, so Encode on text must
    // give exactly Cifrar's output read through that page.
    const QString cifrado =
        marapa::protocolo::decodificar(QByteArray::fromHex("2bb1b6719fe81452d052897d"));
    QCOMPARE(crypt.Encode(texto, QStringLiteral("x"), false, true, true), cifrado);
    QCOMPARE(crypt.Decode(cifrado, QStringLiteral("x"), false, true, true), texto);
}

void TstCrypt::chaveDeUmCaractere_data()
{
    QTest::addColumn<bool>("bin");
    QTest::addColumn<bool>("evoluir");
    QTest::newRow("binary, evolution") << true << true;
    QTest::newRow("text, evolution") << false << true;
    QTest::newRow("binary, no evolution") << true << false;
    QTest::newRow("text, no evolution") << false << false;
}

void TstCrypt::chaveDeUmCaractere()
{
    QFETCH(bool, bin);
    QFETCH(bool, evoluir);
    QRandomGenerator gerador(7);
    // Bytes 1 to 254 keep the same text usable in both modes, as the round-trip rows below bound
    // text mode at 254.
    const QByteArray texto = Aleatorio(gerador, 300, 1, 254);
    const QByteArray curta("q");
    // A one-character key must cipher and decipher exactly as that character followed by byte 24,
    // in each mode and with or without evolution.
    const QByteArray completa = curta + char(24);
    const QByteArray cifrado = Crypt::Cifrar(texto, curta, bin, evoluir);
    QCOMPARE(cifrado, Crypt::Cifrar(texto, completa, bin, evoluir));
    QVERIFY(cifrado != texto);
    QCOMPARE(Crypt::Decifrar(texto, curta, bin, evoluir),
             Crypt::Decifrar(texto, completa, bin, evoluir));
}

void TstCrypt::chaveVaziaDeixaOTexto()
{
    const Crypt crypt;
    const QString texto = QStringLiteral("nada muda");
    for (const bool bin : {false, true}) {
        // An empty key returns the text unchanged in both directions, in text mode and in binary
        // mode.
        QCOMPARE(crypt.Encode(texto, QString(), false, bin, true), texto);
        QCOMPARE(crypt.Decode(texto, QString(), false, bin, true), texto);
    }
}

void TstCrypt::idaEVolta_data()
{
    QTest::addColumn<int>("tamanho");
    QTest::addColumn<int>("tamanhoChave");
    QTest::addColumn<bool>("bin");
    QTest::addColumn<bool>("evoluir");
    QTest::addColumn<int>("menorCodigo");

    // Rows push lengths to 32767 and keys past 127. Text mode draws bytes only up to 254, and a
    // lowest code of 1 checks that no 0 byte is produced.
    QTest::newRow("binary, longest text, longest key") << 32767 << 127 << true << true << 0;
    QTest::newRow("binary, no evolution") << 5000 << 2 << true << false << 0;
    QTest::newRow("binary, key above 127") << 4096 << 300 << true << true << 0;
    QTest::newRow("binary, one character") << 1 << 3 << true << true << 0;
    QTest::newRow("binary, empty text") << 0 << 5 << true << true << 0;
    QTest::newRow("text, longest text, code 0 kept") << 32767 << 16 << false << true << 0;
    QTest::newRow("text, no code 0 in, none out") << 20000 << 9 << false << true << 1;
    QTest::newRow("text, no evolution") << 999 << 4 << false << false << 1;
    QTest::newRow("text, one-character key") << 77 << 1 << false << true << 1;
}

void TstCrypt::idaEVolta()
{
    QFETCH(int, tamanho);
    QFETCH(int, tamanhoChave);
    QFETCH(bool, bin);
    QFETCH(bool, evoluir);
    QFETCH(int, menorCodigo);
    // The seed depends on the row's sizes, so each row has its own repeatable text and key.
    QRandomGenerator gerador(static_cast<quint32>(tamanho * 131 + tamanhoChave));
    const QByteArray texto = Aleatorio(gerador, tamanho, menorCodigo, bin ? 255 : 254);
    const QByteArray chave = Aleatorio(gerador, tamanhoChave, 0, 255);

    const QByteArray cifrado = Crypt::Cifrar(texto, chave, bin, evoluir);
    // Ciphering keeps the length; a change of content is required only for texts over ten bytes.
    QCOMPARE(cifrado.size(), texto.size());
    if (tamanho > 10)
        QVERIFY(cifrado != texto);
    if (!bin && menorCodigo == 1)
        QVERIFY(!cifrado.contains('\0'));
    QCOMPARE(Crypt::Decifrar(cifrado, chave, bin, evoluir), texto);
}

void TstCrypt::cabecalho()
{
    // Pins the eight header bytes; encoded files are eight bytes longer than their source.
    QCOMPARE(Crypt::Cabecalho().toHex(), QByteArray("dc682b5a59f66615"));
}

void TstCrypt::arquivos_data()
{
    // Digests of the enciphered samples, computed independently of this code.
    QTest::addColumn<int>("tamanho");
    QTest::addColumn<QByteArray>("sha256");
    // Sizes sit on both sides of multiples of 4096, while 0 and 5 are shorter than the header.
    QTest::newRow("0") << 0
                       << QByteArray(
                              "a627bd5d7888f2d67ee48d82f643f37ccddc1fc65b165170476228f8bd015e39");
    QTest::newRow("5") << 5
                       << QByteArray(
                              "8d533018daeedbf21705aeb1ba70616877b8721c0aba3612e38181544e747b6b");
    QTest::newRow("4095") << 4095
                          << QByteArray("6245141f70a7d4c6af7cd386be7b6864fe07e938c0bcafa196343b1"
                                        "7be47b82f");
    QTest::newRow("4096") << 4096
                          << QByteArray("587e0213e69038ac5004c3e8adbb759ffad5431ed4e8239ea481816"
                                        "b3b7fb9ea");
    QTest::newRow("8191") << 8191
                          << QByteArray("4b16fbc7679c1a51ac99818cbe071651fdb8a06bc750b898351bacc"
                                        "74b327ce2");
    QTest::newRow("8192") << 8192
                          << QByteArray("9440c98e03573b32c5bb92d5fe2e7522e4e70a0ec4d2c2bb0902be5"
                                        "451c89bc2");
    QTest::newRow("12287") << 12287
                           << QByteArray("cd2d0277680df7f6aaf704e021a7b305d825880adb68b7f60d75f5"
                                         "5dc2ae7971");
}

void TstCrypt::arquivos()
{
    QFETCH(int, tamanho);
    QFETCH(QByteArray, sha256);
    QVERIFY(m_pasta.isValid());
    const QString origem = m_pasta.filePath(QStringLiteral("amostra%1.bin").arg(tamanho));
    const QByteArray conteudo = Amostra(tamanho);
    Gravar(origem, conteudo);
    marapa::teste::DialogosFalsos dialogos;
    const Crypt crypt(&dialogos);

    QCOMPARE(crypt.EncodeFile(origem, QStringLiteral("chave")), Erro::Nenhum);
    const QString cifrado = origem + QStringLiteral(".code");
    const QByteArray bytesCifrados = Ler(cifrado);
    // With no destination given, the output name is the source plus ".code", and the file is eight
    // bytes longer than the source.
    QCOMPARE(bytesCifrados.size(), tamanho + 8);
    QCOMPARE(QCryptographicHash::hash(bytesCifrados, QCryptographicHash::Sha256).toHex(), sha256);

    // erro starts at a value other than Nenhum, so the check shows that FileCoded writes it. A
    // plain sample is not coded: under eight bytes it reports OrigemCurta, otherwise Nenhum.
    Erro erro = Erro::Leitura;
    QVERIFY(crypt.FileCoded(cifrado, &erro));
    QCOMPARE(erro, Erro::Nenhum);
    QVERIFY(!crypt.FileCoded(origem, &erro));
    QCOMPARE(erro, tamanho < 8 ? Erro::OrigemCurta : Erro::Nenhum);

    QCOMPARE(crypt.DecodeFile(cifrado, QStringLiteral("chave")), Erro::Nenhum);
    // With no destination given, decoding writes to the source name plus ".decode".
    QCOMPARE(Ler(cifrado + QStringLiteral(".decode")), conteudo);
    // A successful run records no message box.
    QVERIFY(dialogos.pedidos.isEmpty());
}

void TstCrypt::arquivoInvalidoNaoGravaNada_data()
{
    QTest::addColumn<QByteArray>("conteudo");
    QTest::addColumn<bool>("comDialogos");
    QTest::newRow("plain file") << QByteArray("apenas um texto comum") << true;
    QTest::newRow("shorter than the header") << QByteArray("abc") << true;
    // Seven header bytes followed by 'x': the whole file is header-sized, yet it must still be
    // refused.
    QTest::newRow("header off by one byte") << Crypt::Cabecalho().left(7) + 'x' << true;
    QTest::newRow("no message box") << QByteArray("apenas um texto comum") << false;
}

void TstCrypt::arquivoInvalidoNaoGravaNada()
{
    QFETCH(QByteArray, conteudo);
    QFETCH(bool, comDialogos);
    const QString origem = m_pasta.filePath(QStringLiteral("invalido.bin"));
    const QString destino = m_pasta.filePath(QStringLiteral("invalido.saida"));
    Gravar(origem, conteudo);
    // The destination already holds "anterior", which must survive a failed decode.
    Gravar(destino, "anterior");
    marapa::teste::DialogosFalsos dialogos;
    // With nullptr, the failure is still reported through the return value, without any message
    // box.
    const Crypt crypt(comDialogos ? &dialogos : nullptr);

    QCOMPARE(crypt.DecodeFile(origem, QStringLiteral("chave"), destino), Erro::ArquivoInvalido);
    QCOMPARE(Ler(destino), QByteArray("anterior"));
    QCOMPARE(crypt.DecodeFile(origem, QStringLiteral("chave")), Erro::ArquivoInvalido);
    QVERIFY(!QFile::exists(origem + QStringLiteral(".decode")));
    QVERIFY(!crypt.FileCoded(origem));

    if (comDialogos) {
        // Exactly two boxes are recorded across the two decodes and the FileCoded check. The first
        // carries the invalid-file text, the ztCrypt title, and OK with an error icon.
        QCOMPARE(dialogos.pedidos.size(), 2);
        const auto &mensagem = dialogos.pedidos.first();
        QCOMPARE(mensagem.texto, QStringLiteral("Este não é um arquivo válido"));
        QCOMPARE(mensagem.titulo, QStringLiteral("ztCrypt"));
        QCOMPARE(mensagem.flags,
                 marapa::plataforma::Botoes::OK | marapa::plataforma::Botoes::IconeErro);
    }
}

void TstCrypt::errosDoSistemaDeArquivos()
{
    marapa::teste::DialogosFalsos dialogos;
    const Crypt crypt(&dialogos);
    const QString ausente = m_pasta.filePath(QStringLiteral("ausente.bin"));
    const QString semPasta = m_pasta.filePath(QStringLiteral("nao/existe/saida.bin"));
    const QString origem = m_pasta.filePath(QStringLiteral("existe.bin"));
    Gravar(origem, Amostra(5000));

    // A missing source gives Leitura from all three calls and leaves no .code file behind.
    QCOMPARE(crypt.EncodeFile(ausente, QStringLiteral("k")), Erro::Leitura);
    QVERIFY(!QFile::exists(ausente + QStringLiteral(".code")));
    QCOMPARE(crypt.DecodeFile(ausente, QStringLiteral("k")), Erro::Leitura);
    Erro erro = Erro::Nenhum;
    QVERIFY(!crypt.FileCoded(ausente, &erro));
    QCOMPARE(erro, Erro::Leitura);

    // A destination in a missing folder, or one that is the folder itself, gives Escrita.
    QCOMPARE(crypt.EncodeFile(origem, QStringLiteral("k"), semPasta), Erro::Escrita);
    QCOMPARE(crypt.EncodeFile(origem, QStringLiteral("k"), m_pasta.path()), Erro::Escrita);
    const QString cifrado = origem + QStringLiteral(".code");
    QCOMPARE(crypt.EncodeFile(origem, QStringLiteral("k")), Erro::Nenhum);
    QCOMPARE(crypt.DecodeFile(cifrado, QStringLiteral("k"), semPasta), Erro::Escrita);
    // File system errors are reported only through the return value: no message box is recorded.
    QVERIFY(dialogos.pedidos.isEmpty());
}

void TstCrypt::origemIgualADestino()
{
    const QString caminho = m_pasta.filePath(QStringLiteral("mesmo.bin"));
    const QByteArray conteudo = Amostra(9000);
    Gravar(caminho, conteudo);
    const Crypt crypt;

    // Encoding in place replaces the file with its coded form, eight bytes longer; decoding in
    // place restores the sample exactly.
    QCOMPARE(crypt.EncodeFile(caminho, QStringLiteral("chave"), caminho), Erro::Nenhum);
    QCOMPARE(Ler(caminho).size(), conteudo.size() + 8);
    QVERIFY(crypt.FileCoded(caminho));
    QCOMPARE(crypt.DecodeFile(caminho, QStringLiteral("chave"), caminho), Erro::Nenhum);
    QCOMPARE(Ler(caminho), conteudo);
}

QTEST_GUILESS_MAIN(TstCrypt)
#include "tst_crypt.moc"
