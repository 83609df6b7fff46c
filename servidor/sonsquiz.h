#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace marapa::servidor {

/// One note of a synthesized sound: a frequency in hertz (0 = silence) and a length.
struct Nota
{
    double frequencia = 0;
    int milissegundos = 0;
};

/// A mono 16-bit PCM wave file at 22050 Hz playing the notes one after the other, each a
/// sine with its overtone, a short attack and a decay so that notes do not click.
QByteArray sintetizarWav(const QList<Nota> &notas);

/// The sounds quiz clients ask for: question, time out, own point, other's point, message.
QStringList nomesSonsQuiz();

/// Writes every quiz sound missing from `pasta` (the data folder's "sons").
bool instalarSonsQuiz(const QString &pasta, QString *erro);

} // namespace marapa::servidor
