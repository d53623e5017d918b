#pragma once

#include <QMap>
#include <QMetaType>
#include <QString>

#include <tuple>

namespace sarvik::common {

// An operator's privileges as the backend hands them out: everything at the
// highest level, or a level per privilege key (a page interface's name or a
// special privilege), and the departments the operator administers with
// the level of each. The queries the client asks come with the
// authorization classes.
struct PrivilegeSet
{
    bool hasAllPrivileges_ = false;
    QMap<QString, int> levels_;
    // Department id -> DepartmentAdministratorsRelationAccessLevel value.
    QMap<int, int> departments_{};

    // JSON of the record, member by member (client_core/serialization).
    template <class Archive>
    void save(Archive& ar) const;
    template <class Archive>
    void load(Archive& ar);

    bool operator==(const PrivilegeSet& other) const
    {
        return std::tie(hasAllPrivileges_, levels_, departments_)
            == std::tie(other.hasAllPrivileges_, other.levels_, other.departments_);
    }
    bool operator!=(const PrivilegeSet& other) const { return !(*this == other); }
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::PrivilegeSet)
