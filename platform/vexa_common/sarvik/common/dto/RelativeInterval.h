#pragma once

#include "sarvik/common/dto/RelativeIntervalBase.h"

#include <QMetaType>

#include <tuple>

namespace sarvik::common {

// A relative period with its behaviour; the behaviour arrives with the report helpers.
struct RelativeInterval : RelativeIntervalBase
{
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::RelativeInterval)
