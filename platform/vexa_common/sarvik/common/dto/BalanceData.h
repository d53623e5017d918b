#pragma once

#include "sarvik/common/dto/BalanceDataBase.h"

#include <QMetaType>

namespace sarvik::common {

// The balance of a period as the services deliver it.
struct BalanceData : BalanceDataBase
{
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::BalanceData)
