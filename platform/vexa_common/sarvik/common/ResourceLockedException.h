#pragma once

#include "sarvik/common/APIException.h"

#include <QStringList>

namespace sarvik::common {

// A call refused because other operators hold the editing locks it needs:
// an APIException(ResourceNotAvailable) whose details are the holders'
// names, ';'-separated, as the clients' lock handler reads them, so that a
// screen can say who edits the record.
class VEXA_COMMON_EXPORT ResourceLockedException : public APIException
{
public:
    explicit ResourceLockedException(const QStringList& holders);

    const QStringList& holders() const { return _holders; }

    // The holders when the pointer holds such a refusal, otherwise empty.
    static std::optional<QStringList> holdersOf(const std::exception_ptr& error);

private:
    QStringList _holders;
};

} // namespace sarvik::common
