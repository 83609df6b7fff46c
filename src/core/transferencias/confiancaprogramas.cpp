/*
 * Allows downloaded programs to start only when their SHA-256 digest is stored in the settings
 * under the file's canonical path. autorizar hashes the file and compares the digest with the
 * recorded one. On a match it grants execute permission at once; otherwise it asks the player
 * through the dialogs service. Both iniciar overloads run autorizar before handing the program to
 * the launcher.
 */
#include "core/transferencias/confiancaprogramas.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

namespace marapa::transferencias {

namespace Botoes = plataforma::Botoes;
namespace Resposta = plataforma::Resposta;

const QString ConfiancaProgramas::kSecao = QStringLiteral("Programas Autorizados");

namespace {

// Read and write for the owner and read for the others, with no execute bit; applied when the
// player refuses.
constexpr QFileDevice::Permissions kLeitura = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ReadUser | QFileDevice::WriteUser |
                                              QFileDevice::ReadGroup | QFileDevice::ReadOther;
constexpr QFileDevice::Permissions kExecucao =
    kLeitura | QFileDevice::ExeOwner | QFileDevice::ExeUser;

// Builds the question text; mudou picks the wording for a file whose recorded digest no longer
// matches rather than one never approved.
QString pergunta(const QFileInfo &info, const QByteArray &resumo, bool mudou)
{
    const QString inicio =
        mudou ? QStringLiteral("Este programa mudou desde a última vez em que você permitiu "
                               "executá-lo:")
              : QStringLiteral("Este programa foi recebido pela rede e ainda não foi executado "
                               "neste computador:");
    return inicio + QStringLiteral("\n\nNome: ") + info.fileName() + QStringLiteral("\nTamanho: ") +
           QString::number(info.size()) + QStringLiteral(" bytes\nSHA-256: ") +
           QString::fromLatin1(resumo) + QStringLiteral("\n\nDeseja executá-lo?");
}

} // namespace

ConfiancaProgramas::ConfiancaProgramas(plataforma::Configuracoes &config,
                                       plataforma::Dialogos &dialogos,
                                       plataforma::Lancador &lancador)
    : m_config(config), m_dialogos(dialogos), m_lancador(lancador)
{
}

QByteArray ConfiancaProgramas::resumoDe(const QString &caminho)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&arquivo))
        return {};
    return hash.result().toHex();
}

bool ConfiancaProgramas::autorizar(const QString &caminho)
{
    const QFileInfo info(caminho);
    if (!info.isFile())
        return false;
    // The canonical path is the settings key, so different spellings of one file's path share one
    // entry.
    const QString chave = info.canonicalFilePath();
    const QByteArray resumo = resumoDe(chave);
    // A file that cannot be read is never authorized.
    if (resumo.isEmpty())
        return false;
    const QString registrado = m_config.ler(kSecao, chave);
    // A matching digest means this same content was approved before, so permission is restored
    // without asking.
    if (registrado == QString::fromLatin1(resumo)) {
        QFile::setPermissions(chave, kExecucao);
        return true;
    }
    const int r =
        m_dialogos.Mensagem(pergunta(info, resumo, !registrado.isEmpty()),
                            Botoes::SimNao + Botoes::IconeAviso, QStringLiteral("Marapa"));
    if (r != Resposta::Sim) {
        // On refusal the execute bit is removed, so an approval of earlier content no longer lets
        // the changed file run.
        QFile::setPermissions(chave, kLeitura);
        return false;
    }
    // The file may have changed while the question was open: record what was shown.
    if (resumoDe(chave) != resumo)
        return false;
    m_config.gravar(kSecao, chave, QString::fromLatin1(resumo));
    QFile::setPermissions(chave, kExecucao);
    return true;
}

bool ConfiancaProgramas::iniciar(const QString &caminho, const QStringList &argumentos,
                                 const QString &pastaDeTrabalho)
{
    // The launcher is called only when autorizar returned true.
    return autorizar(caminho) && m_lancador.iniciar(caminho, argumentos, pastaDeTrabalho);
}

bool ConfiancaProgramas::iniciar(const std::optional<core::Programa> &programa,
                                 const QString &pastaDeTrabalho)
{
    // An empty optional starts nothing and returns false.
    return programa && iniciar(programa->caminho, programa->argumentos, pastaDeTrabalho);
}

} // namespace marapa::transferencias
