#pragma once

#include <QByteArray>
#include <QFile>

// What the benchmarks read of their own process.

// Kibibytes of a line of /proc/self/status ("VmRSS", "VmHWM"); 0 where there is none.
inline qint64 statusKib(const QByteArray &name)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(name + ':'))
            return line.mid(name.size() + 1).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

// The process's peak resident memory so far, in MiB.
inline double peakMemoryMiB()
{
    return double(statusKib("VmHWM")) / 1024;
}
