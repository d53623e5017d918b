#pragma once

#include "sarvik/db/SettingsDataKey.h"

#include <QMap>
#include <QVariant>

namespace sarvik::client {

// What a settings tab saves: only the values the operator changed against
// what the tab showed, so a value another workstation saved meanwhile, or
// one a field could not show as stored (hidden, clamped, unmatched), stays.
class SettingsChanges
{
public:
    using Values = QMap<db::SettingsDataKey, QVariant>;

    // The keys of current that were shown and now differ, with their new values.
    static Values between(const Values& shown, const Values& current)
    {
        Values changed;
        for (auto it = current.cbegin(); it != current.cend(); ++it) {
            if (shown.contains(it.key()) && shown.value(it.key()) != it.value())
                changed.insert(it.key(), it.value());
        }
        return changed;
    }
};

} // namespace sarvik::client
