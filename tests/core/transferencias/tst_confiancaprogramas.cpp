// Starting downloaded programs only with the player's consent, once per content.
#include "apoio/falsos.h"
#include "core/transferencias/confiancaprogramas.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace marapa;
using transferencias::ConfiancaProgramas;
namespace Resposta = plataforma::Resposta;

namespace {

struct Cenario
{
    // Each scenario gets its own temporary folder, so recorded consents never leak between tests.
    QTemporaryDir dir;
    plataforma::Configuracoes config{dir.filePath("marapa.ini")};
    teste::DialogosFalsos dialogos;
    teste::LancadorFalso lancador;
    // Declared after config, dialogos and lancador, so those are built before it receives them.
    ConfiancaProgramas confianca{config, dialogos, lancador};
    QString programa = dir.filePath("Chat.exe");

    void gravar(const QByteArray &conteudo)
    {
        QFile f(programa);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(conteudo);
    }
    // True when the owner may execute the program file.
    bool executavel() const { return QFileInfo(programa).permissions() & QFileDevice::ExeOwner; }
};

} // namespace

class TstConfiancaProgramas : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void primeiraVezPerguntaEGuardaOResumo();
    void recusaNaoIniciaNemTornaExecutavel();
    void conteudoMudadoPerguntaDeNovo();
    void arquivoAusenteNaoPergunta();
};

void TstConfiancaProgramas::primeiraVezPerguntaEGuardaOResumo()
{
    Cenario c;
    c.gravar("programa v1");
    c.dialogos.respostas.enqueue(Resposta::Sim);
    QVERIFY(c.confianca.iniciar(c.programa, {"-a", "b c"}));

    QCOMPARE(c.dialogos.pedidos.size(), 1);
    const QString pergunta = c.dialogos.pedidos.first().texto;
    QVERIFY(pergunta.contains("Chat.exe"));
    // "programa v1" is 11 bytes long, and the prompt must state that size.
    QVERIFY(pergunta.contains("11 bytes"));
    // SHA-256 of "programa v1".
    const QByteArray resumo =
        QCryptographicHash::hash("programa v1", QCryptographicHash::Sha256).toHex();
    // The prompt shows the content's SHA-256 in hexadecimal.
    QVERIFY(pergunta.contains(QString::fromLatin1(resumo)));
    QCOMPARE(c.lancador.inicios.size(), 1);
    QCOMPARE(c.lancador.inicios.first().argumentos, (QStringList{"-a", "b c"}));
    // Consent also makes the file executable by its owner.
    QVERIFY(c.executavel());

    // The same content starts without asking again, also for a new instance of the class.
    ConfiancaProgramas outra(c.config, c.dialogos, c.lancador);
    QVERIFY(outra.iniciar(c.programa, {}));
    QCOMPARE(c.dialogos.pedidos.size(), 1);
    QCOMPARE(c.lancador.inicios.size(), 2);
}

void TstConfiancaProgramas::recusaNaoIniciaNemTornaExecutavel()
{
    Cenario c;
    c.gravar("programa");
    // The execute bit is set beforehand, so the check below shows that refusing clears it.
    QFile::setPermissions(c.programa, QFile::permissions(c.programa) | QFileDevice::ExeOwner);
    c.dialogos.respostas.enqueue(Resposta::Nao);
    QVERIFY(!c.confianca.iniciar(c.programa, {}));
    QVERIFY(c.lancador.inicios.isEmpty());
    QVERIFY(!c.executavel());
    // Refused content was not recorded: the next start asks again.
    QVERIFY(!c.confianca.autorizar(c.programa));
    // The refusal was not stored, so autorizar prompts a second time.
    QCOMPARE(c.dialogos.pedidos.size(), 2);
}

void TstConfiancaProgramas::conteudoMudadoPerguntaDeNovo()
{
    Cenario c;
    c.gravar("programa v1");
    c.dialogos.respostas.enqueue(Resposta::Sim);
    QVERIFY(c.confianca.autorizar(c.programa));
    c.gravar("programa v2");
    c.dialogos.respostas.enqueue(Resposta::Nao);
    QVERIFY(!c.confianca.autorizar(c.programa));
    QCOMPARE(c.dialogos.pedidos.size(), 2);
    // When the content differs from what was approved, the new prompt says it changed.
    QVERIFY(c.dialogos.pedidos.last().texto.contains("mudou"));
    QVERIFY(!c.executavel());
}

void TstConfiancaProgramas::arquivoAusenteNaoPergunta()
{
    Cenario c;
    // A missing file and an absent path both fail without any prompt or start.
    QVERIFY(!c.confianca.iniciar(c.programa, {}));
    QVERIFY(!c.confianca.iniciar(std::nullopt));
    QVERIFY(c.dialogos.pedidos.isEmpty());
    QVERIFY(c.lancador.inicios.isEmpty());
}

QTEST_GUILESS_MAIN(TstConfiancaProgramas)
#include "tst_confiancaprogramas.moc"
