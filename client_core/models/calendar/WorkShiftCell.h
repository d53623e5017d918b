/*
 * Pairs a shift cell's content with a rest day flag.
 */
#pragma once

#include "models/calendar/WorkShiftCellData.h"

namespace sarvik::client {

struct WorkShiftCell
{
    bool restDay = false;
    WorkShiftCellData content;
};

} // namespace sarvik::client
