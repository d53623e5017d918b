#pragma once

#include <QMap>
#include <QMetaType>
#include <QString>

#include <tuple>

namespace sarvik::common {

// An operator's privileges as the backend hands them out: everything at the
// highest level, or a level per privilege key (a page interface's name or a
// special privilege). The queries the client asks come with the
// authorization classes.
struct PrivilegeSet
{
    bool hasAllPrivileges_ = false;
    QMap<QString, int> levels_;

    bool operator==(const PrivilegeSet& other) const
    {
        return std::tie(hasAllPrivileges_, levels_) == std::tie(other.hasAllPrivileges_, other.levels_);
    }
    bool operator!=(const PrivilegeSet& other) const { return !(*this == other); }
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::PrivilegeSet)
