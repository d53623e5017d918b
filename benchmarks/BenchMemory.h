#pragma once

// Peak resident memory of a piece of work, from Linux's high-water mark.

#include <QFile>
#include <QtGlobal>

#include <malloc.h>

#include <cstdio>
#include <utility>

namespace bench {

// A field of /proc/self/status in kB ("VmRSS", "VmHWM"); 0 when absent.
inline qint64 statusKb(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray prefix = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

// What f raises the resident memory to, above what was resident before it.
// Freed memory goes back to the system first, so that one side does not run
// in pages the other left behind.
template <typename F>
qint64 peakKbOf(F&& f)
{
    malloc_trim(0);
    if (FILE* refs = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", refs); // resets the high-water mark to the current size
        std::fclose(refs);
    }
    const qint64 before = statusKb("VmRSS");
    std::forward<F>(f)();
    return statusKb("VmHWM") - before;
}

inline void printPeakMemory(const char* what, qint64 oursKb, qint64 baselineKb)
{
    std::printf("%s: peak memory ours %.1f MB, baseline %.1f MB\n", what, double(oursKb) / 1024.0,
                double(baselineKb) / 1024.0);
}

} // namespace bench
