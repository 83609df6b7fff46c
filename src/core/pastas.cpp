/*
 * Works out and creates the client's folder paths. doAmbiente picks the application and temporary
 * folders from the environment and the program's location, pastasDeDados lists the data folders
 * that exist, and the instance then maps backslash-style relative names onto those roots.
 * QDir::cleanPath normalises the two roots and every joined path, so none of them holds doubled or
 * trailing separators.
 */
#include "core/pastas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <utility>

namespace marapa::core {
namespace {

bool gravavel(const QString &pasta)
{
    const QFileInfo info(pasta);
    // A writable path is not enough, because it must also be a folder.
    return info.isDir() && info.isWritable();
}

QString pastaPrivadaTemporaria()
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.cache/Marapa");
    const QString pasta = base + QStringLiteral("/temp");
    QDir().mkpath(pasta);
    // Owner-only permissions are applied on every call, also to a folder that already existed. The
    // results of mkpath and setPermissions are not checked.
    QFile::setPermissions(pasta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return pasta;
}

} // namespace

Pastas::Pastas(const QString &aplicacao, const QString &temporaria, const QStringList &dados)
    : m_aplicacao(QDir::cleanPath(aplicacao)), m_temporaria(QDir::cleanPath(temporaria)),
      m_dados(dados)
{
}

QStringList Pastas::pastasDeDados(const QString &pastaDoPrograma)
{
    QStringList candidatas{
        juntar(pastaDoPrograma, QStringLiteral(MARAPA_DADOS_RELATIVOS)),
        juntar(pastaDoPrograma, QStringLiteral("share/marapa")),
    };
    candidatas +=
        QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("marapa"),
                                  QStandardPaths::LocateDirectory);
    QStringList pastas;
    for (const QString &pasta : std::as_const(candidatas)) {
        const QString limpa = QDir::cleanPath(pasta);
        // Missing folders are dropped, and a folder reached through two candidates is kept once,
        // at its first position.
        if (QFileInfo(limpa).isDir() && !pastas.contains(limpa))
            pastas.append(limpa);
    }
    return pastas;
}

QString Pastas::localizar(const QString &nome) const
{
    QStringList raizes{m_aplicacao};
    raizes += m_dados;
    for (const QString &raiz : std::as_const(raizes)) {
        const QString caminho = juntar(raiz, nome);
        // The first root holding a regular file wins, so the application folder shadows the data
        // folders. A folder with that name does not count.
        if (QFileInfo(caminho).isFile())
            return caminho;
    }
    return {};
}

Pastas Pastas::doAmbiente(const QString &pastaDoPrograma)
{
    QString aplicacao = qEnvironmentVariable("MARAPA_PASTA");
    if (aplicacao.isEmpty()) {
        // An installed program's folder (bin beside share/marapa) is shared by every program
        // there, even when this user may write to it.
        const bool instalado =
            QFileInfo(juntar(pastaDoPrograma, QStringLiteral(MARAPA_DADOS_RELATIVOS))).isDir();
        aplicacao = gravavel(pastaDoPrograma) && !instalado
                        ? pastaDoPrograma
                        : QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    }
    // MARAPA_PASTA is taken as given, even when it is not writable, and the folder is created if
    // it is absent.
    QDir().mkpath(aplicacao);

    QString temporaria = qEnvironmentVariable("TEMP");
    // An unset, empty or root TEMP must never become the folder the clean-up works on.
    if (temporaria.isEmpty() || QDir::cleanPath(temporaria) == QLatin1String("/") ||
        !QFileInfo(temporaria).isDir())
        temporaria = pastaPrivadaTemporaria();
    return Pastas(aplicacao, temporaria, pastasDeDados(pastaDoPrograma));
}

QString Pastas::juntar(const QString &raiz, const QString &relativo)
{
    QString r = relativo;
    r.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Example: juntar("/x", "Fotos\a.foto") gives "/x/Fotos/a.foto". ".." segments are collapsed
    // too, so "..\y" gives "/y".
    return QDir::cleanPath(raiz + QLatin1Char('/') + r);
}

QString Pastas::naAplicacao(const QString &relativo) const
{
    return juntar(m_aplicacao, relativo);
}

QString Pastas::naTemporaria(const QString &relativo) const
{
    return juntar(m_temporaria, relativo);
}

void Pastas::criarPastasDaAplicacao() const
{
    // mkpath results are ignored, so a read-only application folder leaves these subfolders
    // missing.
    QDir(m_aplicacao).mkpath(QStringLiteral("Extra"));
    QDir(m_aplicacao).mkpath(QStringLiteral("Sons"));
}

const QStringList &Pastas::subpastasTemporarias()
{
    static const QStringList nomes{QStringLiteral("Fotos"), QStringLiteral("Banner"),
                                   QStringLiteral("Transf"), QStringLiteral("Temp")};
    return nomes;
}

void Pastas::criarPastasTemporarias() const
{
    for (const QString &nome : subpastasTemporarias())
        QDir(m_temporaria).mkpath(nome);
}

} // namespace marapa::core
