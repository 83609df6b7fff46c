#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace marapa::servidor {

/// One quiz question: its text and the answers taken as right, the first being the one
/// announced.
struct Pergunta
{
    QString texto;
    QStringList respostas;
};

/// Question files ("perguntas/*.txt" in the data folder, UTF-8): one question per line,
/// "question|answer|other accepted answer|…"; blank lines and lines starting with "#" are
/// skipped. A line without a question or an answer is left out and reported in `avisos`.
QList<Pergunta> lerPerguntas(const QString &texto, QStringList *avisos);

/// Loads a question file (lines left out are logged); an empty list with `erro` filled when
/// the file cannot be read or holds no question.
QList<Pergunta> carregarPerguntas(const QString &arquivo, QString *erro);

/// The form answers are compared in: letter case, accents and repeated blanks do not count.
QString formaComparavel(const QString &resposta);

/// True when the attempt matches one of the question's answers.
bool respostaCerta(const Pergunta &pergunta, const QString &tentativa);

/// The question files that ship with the server (resource paths).
QStringList perguntasEmbutidas();

/// Writes the shipped question files into `pasta` when that folder does not exist yet, so a
/// data folder made by the server starts with them and a maintainer's own files are kept.
bool instalarPerguntas(const QString &pasta, QString *erro);

} // namespace marapa::servidor
