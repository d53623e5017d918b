#pragma once

#include "sarvik/common/dto/DetailedActivityBase.h"

#include <QMetaType>

namespace sarvik::common {

// An activity as the worktime services deliver it.
struct DetailedActivity : DetailedActivityBase
{
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::DetailedActivity)
