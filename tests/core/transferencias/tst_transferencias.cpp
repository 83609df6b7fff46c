// Transfers over a real loopback connection with a scripted server.
#include "core/protocolo/enquadrador.h"
#include "sessaotransferencias.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

using namespace marapa;
using teste::ImagemFalsa;
using teste::SessaoTransferencias;
using transferencias::tagDe;

namespace {

// An unreadable or missing file reads as an empty array, so a comparison fails on content instead
// of on an exception.
QByteArray ler(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Succeeds only if the file opens and every byte is written.
bool gravar(const QString &caminho, const QByteArray &bytes)
{
    QFile f(caminho);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

/// Bytes that hold no line feed, so they never form a terminator by chance.
QByteArray bytesComuns(int n, quint32 semente)
{
    // The generator is seeded, so a row sees the same bytes on every run. bounded(11, 256) keeps
    // each byte in 11..255, which leaves out the line feed and every value below it.
    QRandomGenerator gerador(semente);
    QByteArray b(n, '\0');
    for (char &c : b)
        c = static_cast<char>(gerador.bounded(11, 256));
    return b;
}

// Any one of the four execute bits is enough to count the file as executable.
bool executavel(const QString &caminho)
{
    return QFileInfo(caminho).permissions() & (QFileDevice::ExeOwner | QFileDevice::ExeUser |
                                               QFileDevice::ExeGroup | QFileDevice::ExeOther);
}

} // namespace

class TstTransferencias : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fotoBaixadaVaiParaFotosEParaQuemPediu();
    void segundoPedidoEsperaOPrimeiro();
    void fragmentoZComTresQuebrasGravadoInteiro();
    void cabecalhoEFragmentosNumSoBloco();
    void envioDeFotoEmFatias_data();
    void envioDeFotoEmFatias();
    void arquivoInexistenteNaoEPedidoDeNovo();
    void aplicativoExtraVaiParaExtraSemExecucao();
    void atualizadorSoRodaComConsentimento();
    void nomesInsegurosNaoGravamNada_data();
    void nomesInsegurosNaoGravamNada();
    void conexaoPerdidaNaoDeixaArquivoPelaMetade();
    void conexaoPerdidaDuranteEnvioDaFoto();
    void envioRecusadoPeloServidor();
    void fragmentoSemTerminadorEncerraERessincroniza();
    void tamanhoZeroNoCabecalho();
    void alvoFechadoDuranteATransferencia();
    void bannerNaSala();
    void bannerBaixadoENavegado();
    void apagarBannerSoDentroDeBanner();
};

// A requested photo arrives in two Z frames and is closed by "aF". Only then does it move from
// Transf to Fotos, reach the requesting target once and emit fotoChegou with the nickname and
// final path.
void TstTransferencias::fotoBaixadaVaiParaFotosEParaQuemPediu()
{
    SessaoTransferencias s;
    ImagemFalsa alvo;
    QSignalSpy chegou(&s.transf, &transferencias::Transferencias::fotoChegou);
    // The lookup returns a null pixmap because it has to ask the server first.
    QVERIFY(s.transf.PedirFoto("ana", true, &alvo).isNull());
    QVERIFY(s.esperarLinha("aI 1 :ana"));
    QCOMPARE(tagDe(&alvo), QString("ana.foto"));

    const QByteArray png = teste::pngDeTeste(4, 3);
    const qsizetype meio = png.size() / 2;
    QVERIFY(s.cabecalho("aFoto " + QByteArray::number(png.size()) + " :ana"));
    // The second argument is the running byte total after this frame: half the PNG here, the whole
    // PNG in the next frame.
    QVERIFY(s.fragmento(s.quadroZ(png.left(meio)), meio));
    // While it arrives, the photo exists only in Transf.
    QVERIFY(QFileInfo::exists(s.tmp("Transf/ana.foto")));
    QVERIFY(!QFileInfo::exists(s.tmp("Fotos/ana.foto")));
    QVERIFY(s.fragmento(s.quadroZ(png.mid(meio)), png.size()));
    // The "aF" line ends the download; the move to Fotos and the update of the target wait for it.
    s.par.enviar("aF \n");

    QTRY_COMPARE(alvo.vezes, 1);
    QCOMPARE(alvo.ultima.size(), QSize(4, 3));
    QCOMPARE(ler(s.tmp("Fotos/ana.foto")), png);
    QVERIFY(!QFileInfo::exists(s.tmp("Transf/ana.foto")));
    QCOMPARE(chegou.size(), 1);
    QCOMPARE(chegou.first().at(0).toString(), QString("ana"));
    QCOMPARE(chegou.first().at(1).toString(), s.tmp("Fotos/ana.foto"));
    QVERIFY(!s.transf.ocupado());
    // From now on the lookup finds it without asking.
    const int linhas = s.par.linhas.size();
    QCOMPARE(s.transf.PedirFoto("ana", true, &alvo).size(), QSize(4, 3));
    QVERIFY(!s.transf.ocupado());
    QCOMPARE(s.par.linhas.size(), linhas);
}

// Only one transfer runs at a time. While the photo holds AlvoTransferencia, an image lookup
// returns null and stays untagged, and the extra request keeps retrying on rec_extra's timer
// without sending anything.
void TstTransferencias::segundoPedidoEsperaOPrimeiro()
{
    SessaoTransferencias s;
    ImagemFalsa primeiro, segundo;
    s.transf.PedirFoto("ana", true, &primeiro);
    QVERIFY(s.esperarLinha("aI 1 :ana"));

    // While the photo is on its way, a lookup and the extra timer both wait.
    QVERIFY(s.transf.PedirImagem("sala.png", true, &segundo).isNull());
    QCOMPARE(tagDe(&segundo), QString());
    QCOMPARE(s.t.cliente.jogador.AlvoTransferencia.data(), &primeiro);
    int tiques = 0;
    connect(&s.transf.rec_extra(), &plataforma::Temporizador::Timer, this, [&] { ++tiques; });
    s.transf.receberExtra("Jogo.dll");
    // Three ticks show the timer fired repeatedly while "aI 3" was still held back.
    QTRY_VERIFY(tiques >= 3);
    QVERIFY(!s.par.linhas.contains("aI 3 :Jogo.dll"));

    const int antes = s.par.linhas.size();
    // Once the photo is served and finished, the waiting extra request goes out and rec_extra
    // becomes the transfer target.
    QVERIFY(s.servir("aFoto 3 :ana", "abc"));
    QVERIFY(s.esperarLinha("aI 3 :Jogo.dll", antes));
    QCOMPARE(s.t.cliente.jogador.AlvoTransferencia.data(), &s.transf.rec_extra());
    QVERIFY(s.servir("aExtra 2 :Jogo.dll", "zz"));
    QTRY_VERIFY(!s.transf.ocupado());

    // Idle again: the lookup that had to wait now asks.
    s.transf.PedirImagem("sala.png", true, &segundo);
    QVERIFY(s.esperarLinha("aI 7 :sala.png"));
    QCOMPARE(tagDe(&segundo), QString("sala.png"));
}

// With no target passed, tmr_Mudanca holds the request. The payload holds runs of line feeds and
// 0x1a bytes that never form the full terminator, and the file must still match byte for byte.
void TstTransferencias::fragmentoZComTresQuebrasGravadoInteiro()
{
    SessaoTransferencias s;
    s.transf.PedirImagem("texto.txt", true, nullptr);
    QCOMPARE(s.t.cliente.jogador.AlvoTransferencia.data(), &s.transf.tmr_Mudanca());
    const QByteArray carga("um\n\n\ndois\n\n\n\n\x1a\x1atres\n");
    QVERIFY(s.cabecalho("aImagem " + QByteArray::number(carga.size()) + " :texto.txt"));
    QVERIFY(s.fragmento(s.quadroZ(carga), carga.size()));
    s.par.enviar("aF \n");
    QTRY_VERIFY(!s.transf.ocupado());
    QCOMPARE(ler(s.tmp("Temp/texto.txt")), carga);
}

void TstTransferencias::cabecalhoEFragmentosNumSoBloco()
{
    // Chunks that arrive together with the header they belong to wait for it: each is
    // written and acknowledged after the header was handled, in the order of the stream.
    SessaoTransferencias s;
    s.transf.PedirImagem("bloco.bin", true, nullptr);
    QVERIFY(s.esperarLinha("aI 7 :bloco.bin"));
    const QByteArray a = bytesComuns(3000, 1), b = bytesComuns(10, 2), c = bytesComuns(700, 3);
    const QByteArray carga = a + b + c;
    const int marca = s.par.linhas.size();
    // The header, a Z frame, an X frame, another Z frame and the "aF" line go out in a single
    // write.
    s.par.enviar("aImagem " + QByteArray::number(carga.size()) + " :bloco.bin\n" +
                 s.quadroZ(a) + s.quadroX(b) + s.quadroZ(c) + "aF \n");
    QTRY_VERIFY(!s.transf.ocupado());
    QCOMPARE(ler(s.tmp("Temp/bloco.bin")), carga);
    // Each acknowledgement carries the running total: 0 after the header, then 3000, 3010 (3000 +
    // 10) and 3710 (3010 + 700).
    QTRY_COMPARE(s.par.linhas.mid(marca), QStringList({"aR 0", "aR 3000", "aR 3010", "aR 3710"}));
}

// Each row gives the file and the chunk sizes the client must send. With the terminator at
// 990..995 the first chunk stops at 995, one byte short of it, and 995 + 1000 + 505 = 2500. With
// the terminator at the start the first chunk is 5 bytes.
void TstTransferencias::envioDeFotoEmFatias_data()
{
    QTest::addColumn<QByteArray>("conteudo");
    QTest::addColumn<QList<int>>("fatias");
    const QByteArray comum = bytesComuns(2500, 7);
    QTest::newRow("2500 bytes") << comum << QList<int>{1000, 1000, 500};
    // The terminator inside the file is split over two chunks.
    QByteArray dentro = comum;
    dentro.replace(990, 6, "\n\n\n\x1a\x1a\x1a");
    QTest::newRow("terminador na fatia") << dentro << QList<int>{995, 1000, 505};
    QByteArray noInicio = comum;
    noInicio.replace(0, 6, "\n\n\n\x1a\x1a\x1a");
    QTest::newRow("terminador no início") << noInicio << QList<int>{5, 1000, 1000, 495};
}

void TstTransferencias::envioDeFotoEmFatias()
{
    QFETCH(QByteArray, conteudo);
    QFETCH(QList<int>, fatias);
    SessaoTransferencias s;
    const QString caminho = s.t.dir.filePath("minha.png");
    QVERIFY(gravar(caminho, conteudo));

    // enviarFoto announces the size with "aI 0" and makes env_foto the transfer target. The old
    // photo is kept until the upload completes.
    s.transf.enviarFoto(caminho);
    QVERIFY(s.esperarLinha("aI 0 " + QString::number(conteudo.size())));
    QVERIFY(!s.par.linhas.contains("foto -")); // the old photo stays until this one is complete
    QCOMPARE(s.t.cliente.jogador.AlvoTransferencia.data(), &s.transf.env_foto());
    // inicio marks where the upload's raw bytes begin in the captured stream, so the frame reader
    // skips the earlier lines.
    const qsizetype inicio = s.par.bytes.size();

    // Read the chunks back the way the server does and acknowledge each one, up to "aF +".
    protocolo::Enquadrador leitor;
    qsizetype lidos = inicio;
    QList<int> recebidas;
    QByteArray remontado;
    bool terminou = false;
    // The first chunk waits for "aR 0". Each later acknowledgement reports the reassembled total,
    // which lets the client send the next chunk.
    s.par.enviar("aR 0\n");
    while (!terminou) {
        QTRY_VERIFY(s.par.bytes.size() > lidos);
        leitor.adicionar(s.par.bytes.mid(lidos));
        lidos = s.par.bytes.size();
        for (protocolo::Quadro q = leitor.proximo(); q.tipo != protocolo::Quadro::Tipo::Nenhum;
             q = leitor.proximo()) {
            if (q.tipo == protocolo::Quadro::Tipo::Linha) {
                QCOMPARE(q.dados, QByteArray("aF +"));
                terminou = true;
                continue;
            }
            QCOMPARE(q.tipo, protocolo::Quadro::Tipo::Fragmento);
            QCOMPARE(q.prefixo, 'Z');
            recebidas << q.dados.size();
            remontado += q.dados;
            s.par.enviar("aR " + QByteArray::number(remontado.size()) + '\n');
        }
    }
    QCOMPARE(recebidas, fatias);
    QCOMPARE(remontado, conteudo);
    // ArquivoFoto changes to the new file only after "aF +", and the env_foto tag is cleared.
    QCOMPARE(s.t.cliente.jogador.ArquivoFoto, caminho);
    QVERIFY(!s.transf.ocupado());
    QCOMPARE(s.transf.env_foto().Tag, QString());
}

// After "E iarq" the requested name goes on the missing list. A second lookup answers from that
// list, so "aI 1 :zeca" is sent only once.
void TstTransferencias::arquivoInexistenteNaoEPedidoDeNovo()
{
    SessaoTransferencias s;
    // The "E" handler belongs to the session commands; here it only forwards "iarq".
    s.t.cliente.despachante.registrar("E", [&](const core::Comando &c) {
        if (c.args[1] == "iarq")
            s.transf.ErroIarq();
    });
    ImagemFalsa alvo;
    s.transf.PedirFoto("zeca", true, &alvo);
    QVERIFY(s.esperarLinha("aI 1 :zeca"));
    s.par.enviar("E iarq\n");
    QTRY_VERIFY(!s.transf.ocupado());
    QCOMPARE(tagDe(&alvo), QString());
    QVERIFY(s.transf.faltando("zeca.foto"));

    QVERIFY(s.transf.PedirFoto("zeca", true, &alvo).isNull());
    QVERIFY(!s.transf.ocupado());
    QCOMPARE(s.par.linhas.count("aI 1 :zeca"), 1);

    // An image keeps its whole name in the list (nothing is cut from it).
    s.transf.PedirImagem("icone.gif", true, &alvo);
    QVERIFY(s.esperarLinha("aI 7 :icone.gif"));
    s.par.enviar("E iarq\n");
    QTRY_VERIFY(!s.transf.ocupado());
    // The photo was recorded as "zeca.foto", while the image is kept under its full name
    // "icone.gif"; a prefix such as "ico" must not match.
    QVERIFY(s.transf.faltando("icone.gif"));
    QVERIFY(!s.transf.faltando("ico"));
    QVERIFY(s.transf.PedirImagem("icone.gif", true, &alvo).isNull());
    QVERIFY(!s.transf.ocupado());
}

// An extra program lands in Extra without any execute bit and is recorded as "1" under "Extra" /
// "X.EXE" in the config. The user is told it takes effect on restart, nothing is launched and the
// Transf copy is gone.
void TstTransferencias::aplicativoExtraVaiParaExtraSemExecucao()
{
    SessaoTransferencias s;
    s.transf.receberExtra("X.EXE");
    QVERIFY(s.esperarLinha("aI 3 :X.EXE"));
    QVERIFY(s.servir("aExtra 6 :X.EXE", "MZ\x90\x00\x03\x00"));
    QTRY_VERIFY(!s.transf.ocupado());

    const QString destino = s.app("Extra/X.EXE");
    QVERIFY(QFileInfo::exists(destino));
    QVERIFY(!executavel(destino));
    QCOMPARE(s.t.config.ler("Extra", "X.EXE"), QString("1"));
    QCOMPARE(s.t.dialogos.textos(),
             QStringList{"O aplicativo extra só terá efeito quando reiniciar o programa!"});
    QCOMPARE(s.transf.rec_extra().Tag, QString());
    QVERIFY(s.t.lancador.inicios.isEmpty());
    QVERIFY(!QFileInfo::exists(s.tmp("Transf/X.EXE")));
}

void TstTransferencias::atualizadorSoRodaComConsentimento()
{
    // The test runs once refusing and once accepting, with a fresh session each time. The queued
    // answer is used by the one dialog the updater raises.
    for (const int resposta : {plataforma::Resposta::Nao, plataforma::Resposta::Sim}) {
        SessaoTransferencias s;
        s.t.dialogos.respostas.enqueue(resposta);
        s.transf.pedirAtualizador("1.5.0");
        QVERIFY(s.esperarLinha("aI 3 :fdwnd.exe"));
        QVERIFY(s.servir("aExtra 4 :fdwnd.exe", "#!up"));
        QTRY_VERIFY(!s.transf.ocupado());

        const QString atualizador = s.app("fdwnd.exe");
        QVERIFY(QFileInfo::exists(atualizador));
        QVERIFY(!QFileInfo::exists(s.app("Extra/fdwnd.exe")));
        QCOMPARE(s.t.dialogos.pedidos.size(), 1);
        const QString pergunta = s.t.dialogos.pedidos.first().texto;
        QVERIFY(pergunta.contains("fdwnd.exe"));
        QVERIFY(pergunta.contains("4 bytes"));
        // The question must name the file and its size and show resumoDe of the downloaded file.
        QVERIFY(pergunta.contains(transferencias::ConfiancaProgramas::resumoDe(atualizador)));
        // A refusal launches nothing and leaves no execute bit. Acceptance launches the updater
        // once with an argument containing the requested version and makes it executable.
        if (resposta == plataforma::Resposta::Nao) {
            QVERIFY(s.t.lancador.inicios.isEmpty());
            QVERIFY(!executavel(atualizador));
        } else {
            QCOMPARE(s.t.lancador.inicios.size(), 1);
            QCOMPARE(s.t.lancador.inicios.first().programa, atualizador);
            QVERIFY(s.t.lancador.inicios.first().argumentos.contains("marapa.win32.1.5.0"));
            QVERIFY(executavel(atualizador));
        }
    }
}

// Each header names an absolute path, or a path that climbs out of its folder, and is served in
// answer to an image request.
void TstTransferencias::nomesInsegurosNaoGravamNada_data()
{
    QTest::addColumn<QByteArray>("cabecalho");
    QTest::newRow("foto com barra") << QByteArray("aFoto 4 :../../fora");
    QTest::newRow("banner acima") << QByteArray("aBanner 4 :..");
    QTest::newRow("extra com caminho") << QByteArray("aExtra 4 :../Extra/../../fora.exe");
    QTest::newRow("som com barra invertida") << QByteArray("aSom 4 :..\\fora.wav");
    QTest::newRow("imagem absoluta") << QByteArray("aImagem 4 :/tmp/fora.png");
}

void TstTransferencias::nomesInsegurosNaoGravamNada()
{
    QFETCH(QByteArray, cabecalho);
    SessaoTransferencias s;
    const QStringList antes = s.arquivos();
    ImagemFalsa alvo;
    s.transf.PedirImagem("pedida.png", true, &alvo);
    QVERIFY(s.esperarLinha("aI 7 :pedida.png"));
    // Acknowledged to the end, so the server finishes; stored nowhere.
    QVERIFY(s.servir(cabecalho, "abcd"));
    QTRY_VERIFY(!s.transf.ocupado());
    // The folder listing is unchanged and the target is never updated. The requested name ends up
    // on the missing list, and no file appears outside the session folder.
    QCOMPARE(s.arquivos(), antes);
    QCOMPARE(alvo.vezes, 0);
    QVERIFY(s.transf.faltando("pedida.png"));
    QVERIFY(!QFileInfo::exists(QFileInfo(s.t.dir.path()).absolutePath() + "/fora"));
    QVERIFY(!QFileInfo::exists("/tmp/fora.png"));
}

// If the connection drops mid-download, the partial file in Transf is removed, nothing reaches
// Fotos, the target is not updated and no dialog is shown.
void TstTransferencias::conexaoPerdidaNaoDeixaArquivoPelaMetade()
{
    SessaoTransferencias s;
    ImagemFalsa alvo;
    s.transf.PedirFoto("ana", true, &alvo);
    QVERIFY(s.esperarLinha("aI 1 :ana"));
    QVERIFY(s.cabecalho("aFoto 100 :ana"));
    QVERIFY(s.fragmento(s.quadroX("metade"), 6));
    QVERIFY(QFileInfo::exists(s.tmp("Transf/ana.foto")));

    QSignalSpy fechou(&s.t.cliente.conexao, &core::Conexao::conexaoFechada);
    s.par.fecharCliente();
    QVERIFY(fechou.wait());
    QVERIFY(!QFileInfo::exists(s.tmp("Transf/ana.foto")));
    QVERIFY(!QFileInfo::exists(s.tmp("Fotos/ana.foto")));
    QCOMPARE(alvo.vezes, 0);
    QVERIFY(s.t.dialogos.pedidos.isEmpty());
}

// If the connection drops after a chunk was sent, the user gets an error dialog. ArquivoFoto ends
// up empty rather than keeping the old name, and env_foto is untagged.
void TstTransferencias::conexaoPerdidaDuranteEnvioDaFoto()
{
    SessaoTransferencias s;
    const QString caminho = s.t.dir.filePath("minha.png");
    QVERIFY(gravar(caminho, bytesComuns(3000, 3)));
    s.t.cliente.jogador.ArquivoFoto = "antiga.png";
    s.transf.enviarFoto(caminho);
    QVERIFY(s.esperarLinha("aI 0 3000"));
    s.par.enviar("aR 0\n");
    // The terminator showing up in the captured bytes means at least one chunk had gone out before
    // the close.
    QTRY_VERIFY(s.par.bytes.contains("\n\n\n\x1a\x1a\x1a"));

    QSignalSpy fechou(&s.t.cliente.conexao, &core::Conexao::conexaoFechada);
    s.par.fecharCliente();
    QVERIFY(fechou.wait());
    QCOMPARE(s.t.dialogos.textos(), QStringList{"Não foi possível enviar sua foto ao servidor!"});
    QCOMPARE(s.t.cliente.jogador.ArquivoFoto, QString());
    QCOMPARE(s.transf.env_foto().Tag, QString());
}

// "E arq" shows its text in a dialog titled "Erro na transferência", ends the upload and keeps the
// old photo name.
void TstTransferencias::envioRecusadoPeloServidor()
{
    SessaoTransferencias s;
    s.t.cliente.despachante.registrar("E", [&](const core::Comando &c) {
        if (c.args[1] == "arq")
            s.transf.ErroArq(c.args[2]);
    });
    const QString caminho = s.t.dir.filePath("grande.png");
    QVERIFY(gravar(caminho, bytesComuns(1500, 5)));
    s.t.cliente.jogador.ArquivoFoto = "antiga.png";
    s.transf.enviarFoto(caminho);
    QVERIFY(s.esperarLinha("aI 0 1500"));
    s.par.enviar("E arq :Arquivo grande demais.\n");
    QTRY_VERIFY(!s.transf.ocupado());
    QCOMPARE(s.t.dialogos.pedidos.size(), 1);
    QCOMPARE(s.t.dialogos.pedidos.first().texto, QString("Arquivo grande demais."));
    QCOMPARE(s.t.dialogos.pedidos.first().titulo, QString("Erro na transferência"));
    QCOMPARE(s.transf.env_foto().Tag, QString());
    QCOMPARE(s.t.cliente.jogador.ArquivoFoto, QString("antiga.png"));
    // A late acknowledgement sends nothing more.
    QStringList avisos;
    s.t.cliente.despachante.registrar("mb", [&](const core::Comando &c) { avisos << c.args[1]; });
    const qsizetype enviados = s.par.bytes.size();
    // The "mb" line after the late acknowledgement is a marker: once it has been handled, so has
    // the acknowledgement, and an unchanged byte count proves nothing more was sent.
    s.par.enviar("aR 0\nmb :fim\n");
    QTRY_COMPARE(avisos, QStringList{"fim"});
    QCOMPARE(s.par.bytes.size(), enviados);
}

// An X frame of 5000 bytes that ends with only three line feeds never completes. The download must
// end without acknowledging it, leave no file, and still read the "mb" line that follows.
void TstTransferencias::fragmentoSemTerminadorEncerraERessincroniza()
{
    SessaoTransferencias s;
    QStringList avisos;
    s.t.cliente.despachante.registrar("mb", [&](const core::Comando &c) { avisos << c.args[1]; });
    ImagemFalsa alvo;
    s.transf.PedirFoto("ana", true, &alvo);
    QVERIFY(s.esperarLinha("aI 1 :ana"));
    QVERIFY(s.cabecalho("aFoto 9000 :ana"));
    const int marca = s.par.linhas.size();
    s.par.enviar("aX" + QByteArray(5000, 'a') + "\n\n\nmb :depois\n");

    QTRY_COMPARE(avisos, QStringList{"depois"});
    QVERIFY(!s.transf.ocupado());
    QCOMPARE(tagDe(&alvo), QString());
    QVERIFY(!QFileInfo::exists(s.tmp("Transf/ana.foto")));
    QVERIFY(!QFileInfo::exists(s.tmp("Fotos/ana.foto")));
    for (int i = marca; i < s.par.linhas.size(); ++i)
        QVERIFY2(!s.par.linhas[i].startsWith("aR"), qPrintable(s.par.linhas[i]));
}

void TstTransferencias::tamanhoZeroNoCabecalho()
{
    SessaoTransferencias s;
    s.t.cliente.jogador.Porcentagem = true;
    QList<transferencias::Progresso> estados;
    connect(&s.transf, &transferencias::Transferencias::progressoMudou, this,
            [&](const transferencias::Progresso &p) { estados << p; });
    s.transf.PedirImagem("vazia.png", true, nullptr);
    QVERIFY(s.esperarLinha("aI 7 :vazia.png"));
    // The header announces 0 bytes but 10 arrive. All 10 are written, and every progress fraction
    // stays within 0..1, as fracaoDe gives for a zero total.
    QVERIFY(s.servir("aImagem 0 :vazia.png", "0123456789"));
    QTRY_VERIFY(!s.transf.ocupado());
    QCOMPARE(ler(s.tmp("Temp/vazia.png")), QByteArray("0123456789"));
    QVERIFY(!estados.isEmpty());
    for (const transferencias::Progresso &p : estados)
        QVERIFY(p.fracao >= 0.0 && p.fracao <= 1.0);
}

// When the requesting window is deleted, tmr_Mudanca takes over the transfer with the tag
// "ana.foto". It still blocks the request for "bia", and the download completes into Fotos.
void TstTransferencias::alvoFechadoDuranteATransferencia()
{
    SessaoTransferencias s;
    auto *janela = new ImagemFalsa;
    s.transf.PedirFoto("ana", true, janela);
    QVERIFY(s.esperarLinha("aI 1 :ana"));
    delete janela;
    // The stand-in holds the transfer, so a second request still waits.
    QCOMPARE(s.t.cliente.jogador.AlvoTransferencia.data(), &s.transf.tmr_Mudanca());
    QCOMPARE(s.transf.tmr_Mudanca().Tag, QString("ana.foto"));
    ImagemFalsa outra;
    s.transf.PedirFoto("bia", true, &outra);
    QCOMPARE(tagDe(&outra), QString());

    QVERIFY(s.servir("aFoto 3 :ana", "abc"));
    QTRY_VERIFY(!s.transf.ocupado());
    QCOMPARE(ler(s.tmp("Fotos/ana.foto")), QByteArray("abc"));
}

// setSalas maps each room to a banner type and window: rooms 1 to 3 get types 1 to 3 with the
// window, room 7 gets type 0 with no window, and any other room gets -1.
void TstTransferencias::bannerNaSala()
{
    SessaoTransferencias s;
    teste::JanelaBannerFalsa janela;
    QHash<int, int> tipos{{1, 1}, {2, 2}, {3, 3}, {7, 0}};
    s.transf.setSalas([&](int sala) {
        return transferencias::SalaBanner{tipos.value(sala, -1), sala == 7 ? nullptr : &janela};
    });
    QVERIFY(gravar(s.tmp("Banner/tem.gif"), "GIF89a"));
    const QString malicioso = "x'><img src=x onerror=alert(1)>.gif";

    // Five lines: an existing banner is shown, a missing one is scheduled, "b 1" without a name
    // clears, room 7 has no window and records nothing, and the hostile name is scheduled.
    s.par.enviar("b 1 :tem.gif\nb 2 :falta.gif\nb 1\nb 7 :tem.gif\nb 1 :" + malicioso.toLatin1() +
                 "\n");
    QTRY_COMPARE(janela.chamadas.size(), 4);
    QCOMPARE(janela.chamadas, (QStringList{"mostrar tem.gif", "agendar falta.gif", "limpar",
                                           "agendar " + malicioso}));
    // Showing a banner writes "<name>.html" beside the image and opens that page.
    QCOMPARE(janela.paginas.first(), QUrl::fromLocalFile(s.tmp("Banner/tem.gif.html")));
    QCOMPARE(ler(s.tmp("Banner/tem.gif.html")),
             QByteArray("<html><body><a href='tem.gif.html'><img src='tem.gif' border=0></a>"
                        "</body></html>\n"));
    const QByteArray pagina = ler(s.tmp("Banner/" + malicioso + ".html"));
    QVERIFY(!pagina.isEmpty());
    // The hostile name's page must not contain the injected tag and must have exactly four quotes,
    // those around the two attributes, so the name's own quote was not written raw.
    QVERIFY(!pagina.contains("<img src=x"));
    QCOMPARE(pagina.count('\''), 4);
    QVERIFY(s.t.dialogos.pedidos.isEmpty());

    // A room type without banners is reported; an unusable name is ignored.
    s.par.enviar("b 3 :tem.gif\nb 1 :../fora.gif\n");
    QTRY_COMPARE(s.t.dialogos.textos(),
                 QStringList{"Recebido banner para canal não suportado. Ignorado!"});
    QCOMPARE(janela.chamadas.size(), 4);
    QVERIFY(!QFileInfo::exists(s.tmp("fora.gif.html")));
}

// pedirBanner returns true when it sends a request and false while a transfer is running. The
// finished banner is opened in the browser and the focus callback runs once.
void TstTransferencias::bannerBaixadoENavegado()
{
    SessaoTransferencias s;
    teste::NavegadorFalso ie;
    int focos = 0;
    s.transf.setFocarEntrada([&] { ++focos; });
    QVERIFY(s.transf.pedirBanner("novo.gif", &ie));
    QVERIFY(s.esperarLinha("aI 2 :novo.gif"));
    QVERIFY(!s.transf.pedirBanner("outro.gif", &ie));
    QVERIFY(s.servir("aBanner 6 :novo.gif", "GIF89a"));
    QTRY_COMPARE(ie.enderecos.size(), 1);
    QCOMPARE(ie.enderecos.first(), QUrl::fromLocalFile(s.tmp("Banner/novo.gif")));
    QCOMPARE(ler(s.tmp("Banner/novo.gif")), QByteArray("GIF89a"));
    QCOMPARE(focos, 1);
    QVERIFY(!s.transf.ocupado());
}

// "b-" deletes a plain name inside Banner only; "../fora.gif" and ".." are ignored, and the folder
// and its other files remain.
void TstTransferencias::apagarBannerSoDentroDeBanner()
{
    SessaoTransferencias s;
    QVERIFY(gravar(s.tmp("Banner/velho.gif"), "x"));
    QVERIFY(gravar(s.tmp("fora.gif"), "x"));
    QVERIFY(gravar(s.tmp("Banner/outro.gif"), "x"));
    s.par.enviar("b- ../fora.gif\nb- ..\nb- velho.gif\n");
    // velho.gif is deleted by the last line sent, so waiting for that deletion means the two
    // earlier lines were handled too.
    QTRY_VERIFY(!QFileInfo::exists(s.tmp("Banner/velho.gif")));
    QVERIFY(QFileInfo::exists(s.tmp("fora.gif")));
    QVERIFY(QFileInfo::exists(s.tmp("Banner/outro.gif")));
    QVERIFY(QFileInfo(s.tmp("Banner")).isDir());
}

QTEST_MAIN(TstTransferencias)
#include "tst_transferencias.moc"
