#pragma once

// Small helpers of the server benchmarks: settings from the environment and figures of a
// process from /proc.

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QtGlobal>

namespace marapa::bench {

/// A positive integer from the environment, or `padrao`.
inline int ambiente(const char *nome, int padrao)
{
    const int v = qEnvironmentVariableIntValue(nome);
    return v > 0 ? v : padrao;
}

/// A field of /proc/PID/status in KiB ("VmRSS", "VmHWM"), or -1.
inline qint64 statusKiB(qint64 pid, const QByteArray &campo)
{
    QFile f(QStringLiteral("/proc/%1/status").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &linha : f.readAll().split('\n')) {
        if (linha.startsWith(campo + ':'))
            return linha.mid(campo.size() + 1).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

} // namespace marapa::bench
