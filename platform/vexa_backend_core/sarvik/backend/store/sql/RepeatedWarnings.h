#pragma once

#include "vexa_backend_core_export.h"

#include <QHash>
#include <QString>

#include <functional>
#include <mutex>

class QLoggingCategory;

namespace sarvik::backend {

// Tells a warning the first time and then at most once per interval, with how
// many of the same text were held back since it was last told: a failure that
// repeats with every retry (a full disk, a server out of reach) does not
// flood the log.
class VEXA_BACKEND_CORE_EXPORT RepeatedWarnings
{
public:
    // Milliseconds that never go back.
    using Clock = std::function<qint64()>;
    static constexpr qint64 IntervalMs = 60000;

    explicit RepeatedWarnings(Clock clock);
    // The store's SQL layer's, on this machine's monotonic clock.
    static RepeatedWarnings& sql();

    // The text to log now, or a null string while it is held back.
    QString toTell(const QString& text);
    // Logs it as a warning of the category unless it is held back.
    void warn(const QLoggingCategory& category, const QString& text);

private:
    struct Told
    {
        qint64 at = 0;
        int heldBack = 0;
    };
    void forgetOld(qint64 now);

    const Clock _clock;
    std::mutex _mutex;
    QHash<QString, Told> _told;
};

} // namespace sarvik::backend
