#pragma once

#include "porvane_client_core_export.h"

class QCheckBox;
class QComboBox;
class QDateTimeEdit;

namespace sarvik::db {
class SavedFilterFilter;
}

namespace sarvik::client::core {

// The time range controls of a filtered page as its saved filter keeps
// them: a relative range, or "From:" and "To:" each ticked with its moment.
struct PORVANE_CLIENT_CORE_EXPORT DateRangeControls
{
    QCheckBox* relative;
    QComboBox* relativeList;
    QCheckBox* enableFrom;
    QDateTimeEdit* from;
    QCheckBox* enableTo;
    QDateTimeEdit* to;

    // Nothing is written while no range is ticked.
    void writeTo(db::SavedFilterFilter& filter) const;
    // Leaves the controls alone when the filter keeps no range.
    void readFrom(const db::SavedFilterFilter& filter) const;
    // Widens "From:" and "To:" to the widest text of their format.
    void fitToWholeDates() const;
};

} // namespace sarvik::client::core
