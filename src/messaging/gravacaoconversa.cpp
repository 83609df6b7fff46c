/*
 * Appends one direct chat's log to a per-peer text file under the application folder. abrir checks
 * the name, closes any earlier file, creates the folder with owner-only permissions and writes the
 * opening line. escrever then adds lines, and interromper or fecharJanela write a last line and a
 * blank line before closing.
 */
#include "messaging/gravacaoconversa.h"

#include "platform/arquivos.h"

#include <QDir>

namespace marapa::mensagens {

namespace {
constexpr QFileDevice::Permissions kModoPasta =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
constexpr QFileDevice::Permissions kModoArquivo = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
} // namespace

QString GravacaoConversa::caminho(const QString &apelido) const
{
    return QDir(m_pastaAplicacao)
        .filePath(QLatin1String(kPasta) + QLatin1Char('/') + apelido + QStringLiteral(".txt"));
}

GravacaoConversa::Abertura GravacaoConversa::abrir(const QString &apelido, const QDateTime &agora)
{
    // An invalid name returns before fechar, so a recording already open stays open.
    if (!plataforma::componenteSimples(apelido))
        return Abertura::NomeInvalido;
    fechar();
    const QString pasta = QDir(m_pastaAplicacao).filePath(QLatin1String(kPasta));
    if (!QDir().mkpath(pasta) || !QFile::setPermissions(pasta, kModoPasta))
        return Abertura::Falhou;
    m_arquivo.setFileName(caminho(apelido));
    // The permission argument applies only when open creates the file.
    if (!m_arquivo.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text, kModoArquivo))
        return Abertura::Falhou;
    // A file left by an older run keeps its owner-only mode too.
    m_arquivo.setPermissions(kModoArquivo);
    if (!escrever(QStringLiteral("--- Iniciando LOG às ") +
                  agora.toString(QStringLiteral("hh:mm")) + QStringLiteral(" de ") +
                  agora.toString(QStringLiteral("dd/MM/yy")))) {
        // Closing after a failed opening line leaves gravando false.
        fechar();
        return Abertura::Falhou;
    }
    return Abertura::Aberta;
}

bool GravacaoConversa::escrever(const QString &linha)
{
    if (!m_arquivo.isOpen())
        return false;
    const QByteArray bytes = linha.toUtf8() + '\n';
    // True only when every byte was written and the flush succeeded; each line is flushed as it is
    // written.
    return m_arquivo.write(bytes) == bytes.size() && m_arquivo.flush();
}

void GravacaoConversa::terminar(const QString &ultima)
{
    if (!m_arquivo.isOpen())
        return;
    // Write failures are not reported here; the file is closed regardless.
    escrever(ultima);
    escrever(QString());
    fechar();
}

void GravacaoConversa::interromper()
{
    terminar(QStringLiteral("--- Gravação interrompida"));
}

void GravacaoConversa::fecharJanela()
{
    terminar(QStringLiteral("--- Janela fechada"));
}

void GravacaoConversa::fechar()
{
    if (m_arquivo.isOpen())
        m_arquivo.close();
}

} // namespace marapa::mensagens
