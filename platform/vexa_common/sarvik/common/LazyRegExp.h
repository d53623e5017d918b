#pragma once

#include "vexa_common_export.h"

#include <QRegExp>

#include <mutex>
#include <optional>

namespace sarvik::common {

// A pattern compiled at its first use. QRegExp compiles in its constructor,
// which for the shared patterns built before main cost the start-up several
// milliseconds, mostly for patterns a run never uses.
class VEXA_COMMON_EXPORT LazyRegExp
{
public:
    explicit LazyRegExp(QString pattern);
    LazyRegExp(const LazyRegExp&) = delete;
    LazyRegExp& operator=(const LazyRegExp&) = delete;

    const QRegExp& regExp() const;
    operator const QRegExp&() const { return regExp(); }
    // On a copy of its own, as a match records its captures.
    bool exactMatch(const QString& text) const;

private:
    const QString pattern;
    mutable std::once_flag compiled;
    mutable std::optional<QRegExp> compiledRegExp;
};

} // namespace sarvik::common
