#pragma once

#include "sarvik/db/EventCode.h"

namespace sarvik::client::core {

// The event type tree's filter that keeps every code it offers.
struct EventTypeEmptyFilter
{
    static bool accepts(sarvik::db::EventCode) { return true; }
};

} // namespace sarvik::client::core
