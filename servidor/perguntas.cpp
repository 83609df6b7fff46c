/*
 * Quiz questions come from text files of question|answer|answer lines. Files are parsed with
 * warnings logged, and answers are compared ignoring accents, case and runs of spaces. The bundled
 * resource files are copied into a folder only when that folder does not yet exist.
 */
#include "perguntas.h"

#include "registro.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace marapa::servidor {

QList<Pergunta> lerPerguntas(const QString &texto, QStringList *avisos)
{
    QList<Pergunta> perguntas;
    int numero = 0;
    for (const QString &bruta : texto.split(QLatin1Char('\n'))) {
        // Every line is counted, blanks and '#' comments included, so warnings point at the real
        // line in the file.
        ++numero;
        const QString linha = bruta.trimmed();
        if (linha.isEmpty() || linha.startsWith(QLatin1Char('#')))
            continue;
        QStringList campos = linha.split(QLatin1Char('|'));
        for (QString &c : campos)
            c = c.simplified();
        // Empty fields are dropped before counting, so "A | | B" gives question "A" with the
        // single answer "B", and "A |" is rejected.
        campos.removeAll(QString());
        if (campos.size() < 2) {
            avisos->append(QStringLiteral("linha %1: esperado pergunta|resposta").arg(numero));
            continue;
        }
        Pergunta p;
        p.texto = campos.takeFirst();
        p.respostas = campos;
        perguntas.append(p);
    }
    return perguntas;
}

// An unreadable file sets erro and returns an empty list. A readable file with no valid questions
// sets erro as well.
QList<Pergunta> carregarPerguntas(const QString &arquivo, QString *erro)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) {
        *erro = QStringLiteral("não foi possível ler ") + arquivo;
        return {};
    }
    QStringList avisos;
    const QList<Pergunta> perguntas = lerPerguntas(QString::fromUtf8(f.readAll()), &avisos);
    for (const QString &aviso : avisos)
        qCWarning(lcServidor).noquote() << arquivo << aviso;
    if (perguntas.isEmpty())
        *erro = arquivo + QStringLiteral(": nenhuma pergunta");
    return perguntas;
}

QString formaComparavel(const QString &resposta)
{
    // NFD splits an accented letter into a base letter plus a combining mark, and the marks are
    // then dropped. With case folding and simplified, "Á  B " and "a b" compare equal.
    const QString decomposta = resposta.normalized(QString::NormalizationForm_D);
    QString sem;
    sem.reserve(decomposta.size());
    for (QChar c : decomposta) {
        if (c.category() != QChar::Mark_NonSpacing)
            sem.append(c);
    }
    return sem.toCaseFolded().simplified();
}

bool respostaCerta(const Pergunta &pergunta, const QString &tentativa)
{
    const QString t = formaComparavel(tentativa);
    // A blank attempt never counts, even against an answer that also reduces to empty.
    if (t.isEmpty())
        return false;
    for (const QString &r : pergunta.respostas) {
        if (formaComparavel(r) == t)
            return true;
    }
    return false;
}

QStringList perguntasEmbutidas()
{
    QStringList arquivos;
    const QDir dir(QStringLiteral(":/perguntas"));
    for (const QString &nome : dir.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name))
        arquivos.append(dir.filePath(nome));
    return arquivos;
}

bool instalarPerguntas(const QString &pasta, QString *erro)
{
    QDir dir(pasta);
    // An existing folder is left as it is, even when empty, so edited question files survive
    // restarts.
    if (dir.exists())
        return true;
    if (!dir.mkpath(QStringLiteral("."))) {
        *erro = QStringLiteral("não foi possível criar ") + pasta;
        return false;
    }
    for (const QString &origem : perguntasEmbutidas()) {
        const QString destino = dir.filePath(QFileInfo(origem).fileName());
        // Each copied file is set to owner read-write and read-only for everyone else. A single
        // failed copy or permission change stops the install and names that file.
        if (!QFile::copy(origem, destino) ||
            !QFile::setPermissions(destino, QFile::ReadOwner | QFile::WriteOwner |
                                                QFile::ReadGroup | QFile::ReadOther)) {
            *erro = QStringLiteral("não foi possível gravar ") + destino;
            return false;
        }
    }
    return true;
}

} // namespace marapa::servidor
