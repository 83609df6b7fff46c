// Decision tables of the transfers: where a download goes, what a photo lookup does, the
// missing-files list, the upload chunk cut and the progress share.
#include "sessaotransferencias.h"

#include <QFile>
#include <cmath>

using namespace marapa;
using transferencias::Colocacao;
using transferencias::Tipo;

// Registering Colocacao as a metatype lets the table columns carry it and lets QFETCH read it back
// in destinoPeloCabecalho.
Q_DECLARE_METATYPE(marapa::transferencias::Colocacao)

class TstTabelasTransferencias : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void destinoPeloCabecalho_data();
    void destinoPeloCabecalho();
    void pedirFoto_data();
    void pedirFoto();
    void listaDeFaltandoGuarda51_data();
    void listaDeFaltandoGuarda51();
    void cargaDoFragmentoDeEnvio_data();
    void cargaDoFragmentoDeEnvio();
    void fracaoDaBarra_data();
    void fracaoDaBarra();
};

// Each row pairs a header token and a name with the expected placement and final path. The path is
// relative to "/raiz", so "tmp/..." lands under the temp root and "app/..." under the application
// root. An empty path goes with Colocacao::Recusado.
void TstTabelasTransferencias::destinoPeloCabecalho_data()
{
    QTest::addColumn<QString>("token");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<bool>("atualizacao");
    QTest::addColumn<Colocacao>("colocacao");
    QTest::addColumn<QString>("final"); // "tmp/..." or "app/..."

    // A photo's final name gets ".foto" appended to the nickname, so "ana" becomes
    // "Fotos/ana.foto".
    QTest::newRow("foto") << "aFoto"
                          << "ana" << false << Colocacao::Foto << "tmp/Fotos/ana.foto";
    QTest::newRow("banner") << "aBanner"
                            << "b.gif" << false << Colocacao::Banner << "tmp/Banner/b.gif";
    QTest::newRow("imagem") << "aImagem"
                            << "i.png" << false << Colocacao::Imagem << "tmp/Temp/i.png";
    QTest::newRow("som") << "aSom"
                         << "s.wav" << false << Colocacao::Som << "app/Sons/s.wav";
    QTest::newRow("extra maiúsculo") << "aExtra"
                                     << "X.EXE" << false << Colocacao::Extra << "app/Extra/X.EXE";
    QTest::newRow("extra sem .exe")
        << "aExtra"
        << "dados.bin" << false << Colocacao::Extra << "app/Extra/dados.bin";
    // Only with the update flag set does this name become Atualizador. It is lowercased and placed
    // straight in the application root, while the same name without the flag goes to Extra like
    // any other file.
    QTest::newRow("atualizador pedido")
        << "aExtra"
        << "FDWND.EXE" << true << Colocacao::Atualizador << "app/fdwnd.exe";
    QTest::newRow("atualizador não pedido")
        << "aExtra"
        << "fdwnd.exe" << false << Colocacao::Extra << "app/Extra/fdwnd.exe";
    // The kind decides, never a piece of the name.
    QTest::newRow("som com .exe") << "aSom"
                                  << "truque.exe" << false << Colocacao::Som
                                  << "app/Sons/truque.exe";
    QTest::newRow("imagem com .foto")
        << "aImagem"
        << "x.foto" << false << Colocacao::Imagem << "tmp/Temp/x.foto";
    QTest::newRow("banner com .wav") << "aBanner"
                                     << "a.wav" << false << Colocacao::Banner << "tmp/Banner/a.wav";
    // A photo ignores the update flag and keeps whatever suffix it has: "a.exe" still gains
    // ".foto" and stays in Fotos.
    QTest::newRow("foto com .exe") << "aFoto"
                                   << "a.exe" << true << Colocacao::Foto << "tmp/Fotos/a.exe.foto";
    // These five rows cover the refused names, whatever the kind: empty, with a slash, with a
    // backslash, exactly "..", or holding a control character.
    QTest::newRow("vazio") << "aImagem"
                           << "" << false << Colocacao::Recusado << "";
    QTest::newRow("barra") << "aImagem"
                           << "a/b" << false << Colocacao::Recusado << "";
    QTest::newRow("barra invertida") << "aSom"
                                     << "a\\b" << false << Colocacao::Recusado << "";
    QTest::newRow("ponto ponto") << "aBanner"
                                 << ".." << false << Colocacao::Recusado << "";
    QTest::newRow("controle") << "aExtra"
                              << "a\tb" << false << Colocacao::Recusado << "";
}

// The roots "/raiz/app" and "/raiz/tmp" are why each expected final path is the table value
// prefixed with "/raiz/".
void TstTabelasTransferencias::destinoPeloCabecalho()
{
    QFETCH(QString, token);
    QFETCH(QString, nome);
    QFETCH(bool, atualizacao);
    QFETCH(Colocacao, colocacao);
    QFETCH(QString, final);
    const core::Pastas pastas("/raiz/app", "/raiz/tmp");
    // Every token in the table must be recognised; an unknown token fails the row here, before
    // destinoDe is reached.
    const auto tipo = transferencias::tipoDoCabecalho(token);
    QVERIFY(tipo);
    const transferencias::Destino d = transferencias::destinoDe(*tipo, nome, pastas, atualizacao);
    QCOMPARE(d.colocacao, colocacao);
    // A refused destination must carry neither path, and the folder checks below would mean
    // nothing for it.
    if (colocacao == Colocacao::Recusado) {
        QVERIFY(d.final.isEmpty() && d.recebendo.isEmpty());
        return;
    }
    QCOMPARE(d.final, "/raiz/" + final);
    // Every download is written in Transf first.
    QCOMPARE(QFileInfo(d.recebendo).absolutePath(), QString("/raiz/tmp/Transf"));
    // The file being received keeps the final file name; only its folder differs.
    QCOMPARE(QFileInfo(d.recebendo).fileName(), QFileInfo(d.final).fileName());
}

namespace {
// The state set up before the lookup: nothing, the player's own photo file, the name already on
// the missing list, a copy already in Fotos, a transfer target already holding another tag, or a
// target that holds no tag.
enum class Preparo
{
    Nada,
    Proprio,
    Listado,
    EmCache,
    AlvoOcupado,
    AlvoSemTag
};
// The outcome: nothing, a pixmap returned, a request held by the object passed in, or a request
// held by tmr_Mudanca because the object passed in is not an image.
enum class Esperado
{
    Nada,
    Foto,
    PedidoPeloAlvo,
    PedidoPelaMudanca
};
} // namespace
// Both enums are registered so the table columns can carry them.
Q_DECLARE_METATYPE(Preparo)
Q_DECLARE_METATYPE(Esperado)

void TstTabelasTransferencias::pedirFoto_data()
{
    QTest::addColumn<QString>("apelido");
    QTest::addColumn<Preparo>("preparo");
    QTest::addColumn<bool>("pedir");
    QTest::addColumn<bool>("alvoEImagem");
    QTest::addColumn<Esperado>("esperado");

    QTest::newRow("apelido vazio") << "" << Preparo::Nada << true << true << Esperado::Nada;
    QTest::newRow("o próprio jogador")
        << "eu" << Preparo::Proprio << true << true << Esperado::Foto;
    QTest::newRow("o próprio sem foto") << "eu" << Preparo::Nada << true << true << Esperado::Nada;
    QTest::newRow("na lista de faltando")
        << "ana" << Preparo::Listado << true << true << Esperado::Nada;
    QTest::newRow("já em Fotos") << "ana" << Preparo::EmCache << true << true << Esperado::Foto;
    QTest::newRow("transferência em curso")
        << "ana" << Preparo::AlvoOcupado << true << true << Esperado::Nada;
    QTest::newRow("sem pedir") << "ana" << Preparo::Nada << false << true << Esperado::Nada;
    QTest::newRow("pede para o alvo")
        << "ana" << Preparo::Nada << true << true << Esperado::PedidoPeloAlvo;
    QTest::newRow("alvo sem imagem")
        << "ana" << Preparo::Nada << true << false << Esperado::PedidoPelaMudanca;
    // A target with no tag does not block a new request, so this row still expects the passed
    // object to take the transfer.
    QTest::newRow("alvo antigo sem Tag")
        << "ana" << Preparo::AlvoSemTag << true << true << Esperado::PedidoPeloAlvo;
    QTest::newRow("apelido com barra") << "a/b" << Preparo::Nada << true << true << Esperado::Nada;
}

void TstTabelasTransferencias::pedirFoto()
{
    QFETCH(QString, apelido);
    QFETCH(Preparo, preparo);
    QFETCH(bool, pedir);
    QFETCH(bool, alvoEImagem);
    QFETCH(Esperado, esperado);

    // Each row gets a fresh session; outro is the object that AlvoTransferencia points to in the
    // two preparations that need a target already set.
    teste::SessaoTransferencias s;
    QObject outro;
    // The test PNG is written even when unused, so the own-photo and cached rows have a loadable
    // image to return.
    QFile png(s.t.dir.filePath("png"));
    QVERIFY(png.open(QIODevice::WriteOnly));
    png.write(teste::pngDeTeste());
    png.close();
    switch (preparo) {
    case Preparo::Nada:
        break;
    case Preparo::Proprio:
        s.t.cliente.jogador.ArquivoFoto = png.fileName();
        break;
    case Preparo::Listado:
        s.t.cliente.arquivosFaltando << "ana.foto";
        break;
    case Preparo::EmCache:
        QVERIFY(QFile::copy(png.fileName(), s.tmp("Fotos/ana.foto")));
        break;
    case Preparo::AlvoOcupado:
        // Tagging outro with another photo's name marks a transfer in progress, which must stop
        // the new request.
        transferencias::definirTag(&outro, "bia.foto");
        s.t.cliente.jogador.AlvoTransferencia = &outro;
        break;
    case Preparo::AlvoSemTag:
        s.t.cliente.jogador.AlvoTransferencia = &outro;
        break;
    }

    teste::ImagemFalsa imagem;
    QObject simples;
    // When alvoEImagem is false a plain QObject is passed, and the request is expected to fall
    // back to tmr_Mudanca as its holder.
    QObject *alvo = alvoEImagem ? static_cast<QObject *>(&imagem) : &simples;
    const QPixmap foto = s.transf.PedirFoto(apelido, pedir, alvo);

    // Only the Foto outcome may return a non-null pixmap; every other row must return null.
    QCOMPARE(!foto.isNull(), esperado == Esperado::Foto);
    const bool pedido =
        esperado == Esperado::PedidoPeloAlvo || esperado == Esperado::PedidoPelaMudanca;
    if (pedido) {
        // A request sends "aI 1 :" plus the nickname, makes the holder the transfer target and
        // tags it with nickname + ".foto", e.g. "ana.foto".
        QVERIFY(s.esperarLinha("aI 1 :" + apelido));
        QObject *quem = esperado == Esperado::PedidoPeloAlvo ? alvo : &s.transf.tmr_Mudanca();
        QCOMPARE(s.t.cliente.jogador.AlvoTransferencia.data(), quem);
        QCOMPARE(transferencias::tagDe(quem), apelido + ".foto");
    } else {
        // No request: the target is what it was before.
        QObject *antes = preparo == Preparo::AlvoOcupado ? &outro : nullptr;
        QCOMPARE(s.t.cliente.jogador.AlvoTransferencia.data(), antes);
        // The object passed in must be left untagged whenever nothing was requested.
        QCOMPARE(transferencias::tagDe(alvo), QString());
    }
}

// The rows assume the list keeps 51 names and drops the oldest. With 52 additions n0 goes and n1
// is first; with 61 additions n0..n9 go and n10 is first.
void TstTabelasTransferencias::listaDeFaltandoGuarda51_data()
{
    QTest::addColumn<int>("acrescentados");
    QTest::addColumn<int>("primeiroGuardado");
    QTest::newRow("cabe") << 50 << 0;
    QTest::newRow("cheia") << 51 << 0;
    QTest::newRow("um a mais") << 52 << 1;
    QTest::newRow("dez a mais") << 61 << 10;
}

void TstTabelasTransferencias::listaDeFaltandoGuarda51()
{
    QFETCH(int, acrescentados);
    QFETCH(int, primeiroGuardado);
    QStringList nomes;
    // ListaFaltando works over the QStringList it is given, so nomes shows exactly what it keeps.
    transferencias::ListaFaltando lista(nomes);
    for (int i = 0; i < acrescentados; ++i)
        lista.adicionar(QStringLiteral("n%1.foto").arg(i));
    // The last name is added again in upper case; the size check below only holds if this
    // duplicate is matched regardless of case.
    lista.adicionar(QStringLiteral("N%1.FOTO").arg(acrescentados - 1)); // already there
    QCOMPARE(nomes.size(), std::min(acrescentados, transferencias::ListaFaltando::kMaximo));
    QCOMPARE(nomes.first(), QStringLiteral("n%1.foto").arg(primeiroGuardado));
    QVERIFY(lista.contem(QStringLiteral("n%1.foto").arg(acrescentados - 1)));
    // The name just before the first one kept must be gone, which shows that the oldest names are
    // dropped first.
    if (primeiroGuardado > 0)
        QVERIFY(!lista.contem(QStringLiteral("n%1.foto").arg(primeiroGuardado - 1)));
}

// tamanhoDaCarga takes at most 1000 bytes and stops one byte short of a complete terminator. "ab"
// + terminator + "cd" gives 7, ending just before the terminator's last byte. A slice whose first
// 1000 bytes hold only part of the terminator keeps all 1000.
void TstTabelasTransferencias::cargaDoFragmentoDeEnvio_data()
{
    QTest::addColumn<QByteArray>("fatia");
    QTest::addColumn<int>("carga");
    const QByteArray fim("\n\n\n\x1a\x1a\x1a");
    const QByteArray mil(1000, 'x');
    QTest::newRow("curta") << QByteArray("abc") << 3;
    QTest::newRow("mil") << mil << 1000;
    QTest::newRow("mais de mil") << QByteArray(1500, 'x') << 1000;
    QTest::newRow("três quebras sem 26") << QByteArray("a\n\n\n\n\nb") << 7;
    QTest::newRow("quase terminador") << QByteArray("a\n\n\n\x1a\x1a") << 6;
    QTest::newRow("terminador no início") << fim + "resto" << 5;
    QTest::newRow("terminador no meio") << QByteArray("ab") + fim + "cd" << 7;
    // The 994 bytes plus the 6 terminator bytes make exactly 1000; the cut at 999 leaves out the
    // terminator's last byte.
    QTest::newRow("terminador no fim da fatia") << QByteArray(994, 'x') + fim << 999;
    QTest::newRow("terminador além de mil") << QByteArray(998, 'x') + fim << 1000;
}

void TstTabelasTransferencias::cargaDoFragmentoDeEnvio()
{
    QFETCH(QByteArray, fatia);
    QFETCH(int, carga);
    const qsizetype n = transferencias::Envio::tamanhoDaCarga(fatia);
    QCOMPARE(n, carga);
    // However the cut falls, the payload it keeps must never contain the whole terminator.
    QVERIFY(!fatia.left(n).contains(transferencias::Envio::kTerminador));
}

// fracaoDe gives 0 for a zero or negative total and caps at 1. For example, 5 of 10 gives 0.5 and
// 20 of 10 gives 1.0.
void TstTabelasTransferencias::fracaoDaBarra_data()
{
    QTest::addColumn<qint64>("feitos");
    QTest::addColumn<qint64>("total");
    QTest::addColumn<double>("fracao");
    QTest::newRow("tamanho zero") << qint64(10) << qint64(0) << 0.0;
    QTest::newRow("nada ainda") << qint64(0) << qint64(0) << 0.0;
    QTest::newRow("metade") << qint64(5) << qint64(10) << 0.5;
    QTest::newRow("além do anunciado") << qint64(20) << qint64(10) << 1.0;
    QTest::newRow("tamanho negativo") << qint64(5) << qint64(-3) << 0.0;
}

void TstTabelasTransferencias::fracaoDaBarra()
{
    QFETCH(qint64, feitos);
    QFETCH(qint64, total);
    QFETCH(double, fracao);
    QCOMPARE(transferencias::Progresso::fracaoDe(feitos, total), fracao);
}

QTEST_MAIN(TstTabelasTransferencias)
#include "tst_tabelastransferencias.moc"
