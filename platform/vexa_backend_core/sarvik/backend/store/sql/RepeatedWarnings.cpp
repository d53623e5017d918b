/*
 * Decides, text by text, whether a warning is logged now or only counted. The text itself is the
 * key of a map that keeps when it was last told and how many repeats were held back since. One
 * mutex guards the map, so threads can share an instance, and the logging itself happens after the
 * lock is released.
 */
#include "sarvik/backend/store/sql/RepeatedWarnings.h"

#include <QElapsedTimer>
#include <QLoggingCategory>

namespace sarvik::backend {

namespace {

// Texts differ by their values now and then; a few hundred are plenty to hold.
constexpr int KeptTexts = 256;

} // namespace

RepeatedWarnings::RepeatedWarnings(Clock clock) : _clock(std::move(clock)) {}

RepeatedWarnings& RepeatedWarnings::sql()
{
    // The first call builds the one shared instance and starts its timer.
    static RepeatedWarnings warnings([] {
        static const QElapsedTimer started = [] {
            QElapsedTimer timer;
            timer.start();
            return timer;
        }();
        return started.elapsed();
    });
    return warnings;
}

QString RepeatedWarnings::toTell(const QString& text)
{
    const qint64 now = _clock();
    const std::lock_guard<std::mutex> lock(_mutex);
    const auto known = _told.find(text);
    if (known != _told.end() && now - known->at < IntervalMs) {
        ++known->heldBack;
        return {};
    }
    // Read before the insert below, which resets the count. Told at 0 and repeated at 10000 and
    // 20000, a text comes back at 60000 with "2 more times".
    const int heldBack = known == _told.end() ? 0 : known->heldBack;
    // A soft limit: if all 256 texts are younger than the interval, none is dropped and the map
    // grows on.
    if (known == _told.end() && _told.size() >= KeptTexts)
        forgetOld(now);
    _told.insert(text, {now, 0});
    if (heldBack == 0)
        return text;
    return text
        + (heldBack == 1 ? QStringLiteral(" (1 more time since it was last told)")
                         : QStringLiteral(" (%1 more times since it was last told)").arg(heldBack));
}

void RepeatedWarnings::warn(const QLoggingCategory& category, const QString& text)
{
    if (!category.isWarningEnabled())
        return;
    const QString told = toTell(text);
    // Null means held back; an empty but non-null text would still be logged.
    if (!told.isNull())
        QMessageLogger(nullptr, 0, nullptr).warning(category).noquote() << told;
}

// What was told an interval ago would be told again anyway.
void RepeatedWarnings::forgetOld(qint64 now)
{
    for (auto it = _told.begin(); it != _told.end();)
        it = now - it->at >= IntervalMs ? _told.erase(it) : std::next(it);
}

} // namespace sarvik::backend
