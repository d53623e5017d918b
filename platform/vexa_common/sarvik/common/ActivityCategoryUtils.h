#pragma once

#include "vexa_common_export.h"

#include "sarvik/db/ActivityCategory.h"

#include <QList>

namespace sarvik::common {

// The categories an operator may give an activity entered by hand, per
// report level, in the order they are offered.
class VEXA_COMMON_EXPORT ActivityCategoryUtils
{
public:
    static const QList<db::ActivityCategory> RAW_CATEGORIES;
    static const QList<db::ActivityCategory> ACCEPTED_CATEGORIES;
};

} // namespace sarvik::common
