#pragma once

#include <QMetaType>
#include <QString>

namespace marapa::transferencias {

/// What the transfer progress bar "porcentagem" shows.
struct Progresso
{
    bool visivel = false;
    /// The tool tip: which transfer is running.
    QString dica;
    /// Share of the bar painted blue, from 0 to 1.
    double fracao = 0.0;
    /// The text at the bar's top left ("nick.foto   3 de 10 KB"); kept until the bar is
    /// cleared.
    QString texto;

    /// feitos ÷ total, kept within 0..1; 0 when the total is not positive.
    static double fracaoDe(qint64 feitos, qint64 total);
    /// The text of a download chunk: the target's Tag, three spaces, the whole kilobytes
    /// received, " de", the whole kilobytes expected and " KB".
    static QString textoDe(const QString &tag, qint64 recebidos, qint64 esperado);
};

} // namespace marapa::transferencias

Q_DECLARE_METATYPE(marapa::transferencias::Progresso)
