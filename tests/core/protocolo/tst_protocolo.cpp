#include "core/protocolo/argumentos.h"
#include "core/protocolo/codificacao.h"
#include "core/protocolo/enquadrador.h"
#include "core/protocolo/filaunidades.h"
#include "core/protocolo/numeros.h"

#include <QtTest>

using namespace marapa::protocolo;

class TstProtocolo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void argumentos_data();
    void argumentos();
    void token_data();
    void token();
    void codecIdaEVoltaDosDuzentosECinquentaESeisBytes();
    void codecCaracteresForaDaPagina();
    void decodificacaoDeTrechos_data();
    void decodificacaoDeTrechos();
    void argumentosReaproveitados();
    void decodificacaoNoMesmoTexto();
    void numeros();
    void enquadrador();
    void enquadradorLinhaLonga();
    void enquadradorFragmentos();
    void enquadradorFragmentoSemTerminador();
    void enquadradorEmPedacos();
    void enquadradorTrechosGuardados();
    void filaDeUnidadesEntreBlocos_data();
    void filaDeUnidadesEntreBlocos();
};

void TstProtocolo::argumentos_data()
{
    QTest::addColumn<QString>("linha");
    QTest::addColumn<QStringList>("esperado");

    QTest::newRow("empty argument, colon argument")
        << "x a  b :c d :e" << QStringList{"a", "", "b", "c d :e"};
    QTest::newRow("only the token") << "E" << QStringList{"E"};
    QTest::newRow("one argument") << "E senha" << QStringList{"senha"};
    QTest::newRow("private message")
        << "m !joao :oi, tudo bem? sim" << QStringList{"!joao", "oi, tudo bem? sim"};
    QTest::newRow("colon inside a word") << "ms sala:1 x" << QStringList{"sala:1", "x"};
    QTest::newRow("trailing blank") << "n 3 12 " << QStringList{"3", "12"};
    QTest::newRow("token and blank") << "x " << QStringList{};
    QTest::newRow("empty colon argument") << "m a 1 :" << QStringList{"a", "1", ""};
    QTest::newRow("leading blank") << " a b" << QStringList{"a", "b"};
    QTest::newRow("character 160 is not a separator")
        << QString("= 1 ana%1maria 30").arg(QChar(160))
        << QStringList{"1", QString("ana%1maria").arg(QChar(160)), "30"};
    QTest::newRow("two blanks at the end") << "c 1  " << QStringList{"1", ""};
}

void TstProtocolo::argumentos()
{
    QFETCH(QString, linha);
    QFETCH(QStringList, esperado);
    const Argumentos args(linha);
    QCOMPARE(args.lista(), esperado);
    QCOMPARE(args[0], QString());
    QCOMPARE(args[esperado.size() + 1], QString());
    for (int i = 0; i < esperado.size(); ++i)
        QCOMPARE(args[i + 1], esperado[i]);
}

void TstProtocolo::token_data()
{
    QTest::addColumn<QString>("linha");
    QTest::addColumn<QString>("token");
    QTest::newRow("plain") << "m joao 1 :oi"
                           << "m";
    QTest::newRow("alone") << "P"
                           << "P";
    QTest::newRow("leading blank") << " P 1"
                                   << "";
    QTest::newRow("case kept") << "C 3 1"
                               << "C";
}

void TstProtocolo::token()
{
    QFETCH(QString, linha);
    QFETCH(QString, token);
    QCOMPARE(tokenDe(linha), token);
}

void TstProtocolo::codecIdaEVoltaDosDuzentosECinquentaESeisBytes()
{
    QByteArray todos;
    for (int b = 0; b < 256; ++b)
        todos.append(static_cast<char>(b));
    const QString texto = decodificar(todos);
    QCOMPARE(texto.size(), 256);
    QCOMPARE(codificar(texto), todos);
    QVERIFY(representavel(texto));
    // A few well-known positions of the code page.
    QCOMPARE(texto[0x80], QChar(0x20AC));
    QCOMPARE(texto[0xA0], QChar(0xA0));
    QCOMPARE(texto[0xE7], QChar(u'ç'));
    QCOMPARE(texto[0x9C], QChar(0x0153));
    QCOMPARE(texto[0x81], QChar(0x81));
}

void TstProtocolo::codecCaracteresForaDaPagina()
{
    const QString texto = QStringLiteral("a\u4E2Db");
    QVERIFY(!representavel(texto));
    QCOMPARE(codificar(texto), QByteArray("a?b"));
    QCOMPARE(codificar(QStringLiteral("Opções €")), QByteArray("Op\xE7\xF5"
                                                               "es \x80"));
}

void TstProtocolo::decodificacaoDeTrechos_data()
{
    // Plain text takes a shortcut; a byte of 0x80..0x9F anywhere (also past the first block of
    // a long line, or last) must still be translated.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("esperado");
    const QByteArray longa(100, 'a');
    QTest::newRow("empty") << QByteArray() << QString();
    QTest::newRow("ASCII") << QByteArray("m ana 3 :oi") << QStringLiteral("m ana 3 :oi");
    QTest::newRow("Latin-1 only") << QByteArray("Op\xE7\xF5"
                                                "es \xA0\xFF")
                                  << QStringLiteral("Opções \u00A0\u00FF");
    QTest::newRow("euro last") << longa + "\x80" << QString::fromLatin1(longa) + QChar(0x20AC);
    QTest::newRow("quotes deep in a long line")
        << longa + "\x93x\x94" + longa
        << QString::fromLatin1(longa) + QChar(0x201C) + 'x' + QChar(0x201D) +
               QString::fromLatin1(longa);
    QTest::newRow("0x9F first, 0xA0 after")
        << QByteArray("\x9F\xA0") << QString(QChar(0x0178)) + QChar(0xA0);
    QTest::newRow("NUL kept") << QByteArray("a\0b", 3) << QStringView(u"a\0b", 3).toString();
}

void TstProtocolo::decodificacaoDeTrechos()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, esperado);
    QCOMPARE(decodificar(bytes), esperado);
    QCOMPARE(codificar(decodificar(bytes)), bytes);
}

void TstProtocolo::argumentosReaproveitados()
{
    // One object splits line after line (as the connection does): nothing of a longer earlier
    // line may show through, and a copy keeps its own line.
    Argumentos args(QStringLiteral("x a b c d e f g h i j k l m n :o p"));
    QCOMPARE(args.quantidade(), 15);
    const Argumentos copia = args;
    args.dividir(QStringLiteral("m ana :oi"));
    QCOMPARE(args.lista(), QStringList({"ana", "oi"}));
    QCOMPARE(args[3], QString());
    QCOMPARE(copia[15], QStringLiteral("o p"));
    args.dividir(QStringLiteral("P"));
    QCOMPARE(args.lista(), QStringList({"P"}));
}

void TstProtocolo::decodificacaoNoMesmoTexto()
{
    // The connection decodes each line over the previous one: a copy someone kept must not
    // change, and nothing of a longer earlier line may show through.
    QString destino;
    decodificarEm("m ana 3 :uma linha comprida", destino);
    const QString guardada = destino;
    decodificarEm("P", destino);
    QCOMPARE(destino, QStringLiteral("P"));
    QCOMPARE(guardada, QStringLiteral("m ana 3 :uma linha comprida"));
    // A byte of 0x80..0x9F is translated wherever it falls in the blocks of eight bytes that
    // are looked at together, and only there.
    for (int pos = 0; pos < 17; ++pos) {
        QByteArray bytes(17, '\xA0');
        bytes[pos] = '\x80';
        QString esperado(17, QChar(0xA0));
        esperado[pos] = QChar(0x20AC);
        decodificarEm(bytes, destino);
        QCOMPARE(destino, esperado);
    }
    Argumentos args;
    args.decodificar("x a b c d :e \x93"
                     "f\x94");
    QCOMPARE(args.lista(), QStringList({"a", "b", "c", "d", QStringLiteral("e \u201Cf\u201D")}));
    const Argumentos copia = args;
    args.decodificar("m ana :oi");
    QCOMPARE(args.lista(), QStringList({"ana", "oi"}));
    QCOMPARE(args.fimDoToken(), 1);
    QCOMPARE(copia.linha(), QStringLiteral("x a b c d :e \u201Cf\u201D"));
    args.limpar();
    QCOMPARE(args.linha(), QString());
    QCOMPARE(args.quantidade(), 0);
}

void TstProtocolo::numeros()
{
    QCOMPARE(Str(0), QString(" 0"));
    QCOMPARE(Str(42), QString(" 42"));
    QCOMPARE(Str(-7), QString("-7"));
    QCOMPARE(Val(u"123abc"), 123);
    QCOMPARE(Val(u"  -45 6"), -45);
    QCOMPARE(Val(u"abc"), 0);
    QCOMPARE(Val(u""), 0);
    QCOMPARE(Val(u"+8"), 8);
    QCOMPARE(Val(u"99999999999999999999999"), Val(u"99999999999999999999999"));
    QVERIFY(Val(u"99999999999999999999999") > 0);
}

void TstProtocolo::enquadrador()
{
    Enquadrador e;
    // Several lines in one read, then a line split across reads.
    e.adicionar("P 1\nm a 1 :oi\nE sen");
    QVERIFY(e.temCompleto());
    Quadro q = e.proximo();
    QCOMPARE(q.tipo, Quadro::Tipo::Linha);
    QCOMPARE(q.dados, QByteArray("P 1"));
    QCOMPARE(e.proximo().dados, QByteArray("m a 1 :oi"));
    QVERIFY(!e.temCompleto());
    QCOMPARE(e.proximo().tipo, Quadro::Tipo::Nenhum);
    e.adicionar("ha\nx\n ls\n\n");
    QCOMPARE(e.proximo().dados, QByteArray("E senha"));
    QCOMPARE(e.proximo().dados, QByteArray("x"));   // a one-character line
    QCOMPARE(e.proximo().dados, QByteArray(" ls")); // a leading blank is kept
    q = e.proximo();                                // an empty line is still a line
    QCOMPARE(q.tipo, Quadro::Tipo::Linha);
    QVERIFY(q.dados.isEmpty());
    QCOMPARE(e.pendentes(), 0);
}

void TstProtocolo::enquadradorLinhaLonga()
{
    Enquadrador e;
    // A line of exactly the limit (terminator included) is still taken.
    e.adicionar(QByteArray(Enquadrador::kLimite - 1, 'y') + '\n');
    QCOMPARE(e.proximo().dados.size(), Enquadrador::kLimite - 1);

    // A longer one is reported once and thrown away up to its line feed, over several reads.
    e.adicionar(QByteArray(Enquadrador::kLimite, 'z'));
    QCOMPARE(e.proximo().tipo, Quadro::Tipo::LinhaDescartada);
    e.adicionar(QByteArray(10000, 'z'));
    QCOMPARE(e.proximo().tipo, Quadro::Tipo::Nenhum);
    QVERIFY(e.pendentes() < 2);
    e.adicionar("zz\nP 5\n");
    const Quadro q = e.proximo();
    QCOMPARE(q.tipo, Quadro::Tipo::Linha);
    QCOMPARE(q.dados, QByteArray("P 5"));
    QCOMPARE(e.proximo().tipo, Quadro::Tipo::Nenhum);
}

void TstProtocolo::enquadradorFragmentos()
{
    Enquadrador e;
    e.adicionar("aXabc\n\n");
    QVERIFY(!e.temCompleto());
    e.adicionar("\nP 1\n");
    Quadro q = e.proximo();
    QCOMPARE(q.tipo, Quadro::Tipo::Fragmento);
    QCOMPARE(q.prefixo, 'X');
    QCOMPARE(q.dados, QByteArray("abc"));
    QCOMPARE(e.proximo().dados, QByteArray("P 1"));

    // An "aZ" payload may hold three line feeds in a row; only the full terminator ends it.
    const QByteArray carga("x\n\n\ny\x1a\n\n\n\x1a\x1az");
    e.adicionar("aZ" + carga + "\n\n\n\x1a\x1a");
    QCOMPARE(e.proximo().tipo, Quadro::Tipo::Nenhum);
    e.adicionar("\x1a");
    q = e.proximo();
    QCOMPARE(q.tipo, Quadro::Tipo::Fragmento);
    QCOMPARE(q.prefixo, 'Z');
    QCOMPARE(q.dados, carga);

    // A line that merely starts with 'a' is a line.
    e.adicionar("aw +joao\n");
    QCOMPARE(e.proximo().dados, QByteArray("aw +joao"));
}

void TstProtocolo::enquadradorFragmentoSemTerminador()
{
    Enquadrador e;
    e.adicionar("aX" + QByteArray(Enquadrador::kLimite, 'q'));
    QCOMPARE(e.proximo().tipo, Quadro::Tipo::FragmentoDescartado);
    e.adicionar(QByteArray(500, 'q') + "\n\n");
    QCOMPARE(e.proximo().tipo, Quadro::Tipo::Nenhum);
    e.adicionar("\naF\n");
    const Quadro q = e.proximo();
    QCOMPARE(q.tipo, Quadro::Tipo::Linha);
    QCOMPARE(q.dados, QByteArray("aF"));
}

void TstProtocolo::enquadradorEmPedacos()
{
    // The search for a terminator resumes where the previous one stopped: whatever the size of
    // the reads, and wherever they cut a terminator, the same units come out.
    const QByteArray fluxo = QByteArray("m a 1 :oi\n") + "aXab\n\ncd\n\n\n" + "aw +b\n" +
                             "aZx\n\n\ny\n\n\n\x1a\x1az\n\n\n\x1a\x1a\x1a" + "\n" + "aF\n";
    const QList<QByteArray> esperado{"m a 1 :oi", "Xab\n\ncd", "aw +b", "Zx\n\n\ny\n\n\n\x1a\x1az",
                                     "",          "aF"};
    for (int pedaco = 1; pedaco <= 8; ++pedaco) {
        Enquadrador e;
        QList<QByteArray> saida;
        for (qsizetype i = 0; i < fluxo.size(); i += pedaco) {
            e.adicionar(fluxo.mid(i, pedaco));
            while (e.temCompleto()) {
                const Quadro q = e.proximo();
                saida << (q.tipo == Quadro::Tipo::Fragmento ? q.prefixo + q.dados : q.dados);
            }
        }
        QCOMPARE(saida, esperado);
        QCOMPARE(e.pendentes(), 0);
    }
}

void TstProtocolo::enquadradorTrechosGuardados()
{
    // Units taken without a copy point into the framer's buffer: they must read the same after
    // more bytes arrived (with a partial line waiting, and after the buffer was used up) and
    // after the sender reused its own array.
    Enquadrador e;
    QByteArray envio("m a 1 :primeira\naX0123\n\n\nm b 1 :meta");
    e.adicionar(envio);
    const Trecho linha = e.proximoTrecho();
    const Trecho fragmento = e.proximoTrecho();
    QCOMPARE(e.proximoTrecho().tipo, Quadro::Tipo::Nenhum);
    envio.fill('#');
    e.adicionar("de\n");
    const Trecho juntada = e.proximoTrecho();
    e.adicionar("m c 1 :depois\n");
    const Trecho depois = e.proximoTrecho();
    e.adicionar(QByteArray(8, '#') + "\n");
    QCOMPARE(e.proximoTrecho().dados(), QByteArrayView("########"));

    QCOMPARE(linha.tipo, Quadro::Tipo::Linha);
    QCOMPARE(linha.dados(), QByteArrayView("m a 1 :primeira"));
    QCOMPARE(fragmento.tipo, Quadro::Tipo::Fragmento);
    QCOMPARE(fragmento.prefixo, 'X');
    QCOMPARE(fragmento.dados(), QByteArrayView("0123"));
    QCOMPARE(juntada.dados(), QByteArrayView("m b 1 :metade"));
    QCOMPARE(depois.dados(), QByteArrayView("m c 1 :depois"));
    QCOMPARE(e.pendentes(), 0);
}

QTEST_APPLESS_MAIN(TstProtocolo)
void TstProtocolo::filaDeUnidadesEntreBlocos_data()
{
    // The blocks' sequence numbers wrap around in a long session.
    QTest::addColumn<quint32>("primeiroBloco");
    QTest::newRow("do zero") << quint32(0);
    QTest::newRow("na volta da numeracao") << quint32(0xFFFFFFFF);
}

void TstProtocolo::filaDeUnidadesEntreBlocos()
{
    // Units queued from one block keep reading the same while the framer goes on with more
    // bytes (a partial line carried over, a block used up and let go); each is read once.
    QFETCH(quint32, primeiroBloco);
    Enquadrador e;
    FilaUnidades fila(primeiroBloco);
    const auto enfileirar = [&](const QByteArray &bytes) {
        e.adicionar(bytes);
        for (Posicao p = e.proximaPosicao(); p.tipo != Quadro::Tipo::Nenhum; p = e.proximaPosicao())
            fila.acrescentar(e.bloco(), p);
        e.soltarBlocoLido();
    };
    const auto tirar = [&] { return fila.tirar().dados.toByteArray(); };

    enfileirar("a 1\nb 2\nc");
    const QByteArray primeiroBlocoLido = e.bloco();
    enfileirar(" 3\naX12\n\n\nd");
    QCOMPARE(tirar(), QByteArray("a 1"));
    enfileirar(" 4\ne 5\n");
    QCOMPARE(tirar(), QByteArray("b 2"));
    QCOMPARE(tirar(), QByteArray("c 3"));
    // No unit is left in the first block: the queue let go of it.
    QVERIFY(primeiroBlocoLido.isDetached());
    const FilaUnidades::Unidade fragmento = fila.tirar();
    QCOMPARE(fragmento.tipo, Quadro::Tipo::Fragmento);
    QCOMPARE(fragmento.prefixo, 'X');
    QCOMPARE(fragmento.dados, QByteArrayView("12"));
    QCOMPARE(tirar(), QByteArray("d 4"));
    QCOMPARE(tirar(), QByteArray("e 5"));
    QVERIFY(fila.vazia());
    QCOMPARE(fila.tirar().tipo, Quadro::Tipo::Nenhum);

    // Let go of, the blocks no longer hold the framer back: it reads on from the same bytes.
    fila.soltar();
    enfileirar("f");
    enfileirar(" 6\n");
    QCOMPARE(tirar(), QByteArray("f 6"));
    fila.limpar();
    QVERIFY(fila.vazia());
}

#include "tst_protocolo.moc"
