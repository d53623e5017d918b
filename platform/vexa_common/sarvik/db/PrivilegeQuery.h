#pragma once

#include <QDateTime>
#include <QString>

#include <optional>
#include <tuple>

namespace sarvik::db {

// Projection queries over access privileges: the row and ordering types
// their pages exchange with the services.
class PrivilegeQuery
{
public:
    // One privilege of a door side's table: its subject (a user, else an
    // access group), time profile and grantor by name, and when it was
    // granted. Absent names: no such link.
    struct getProjectionForDoorDatasheetRow
    {
        enum SubjectKind : int { NoSubject = 0, UserSubject = 1, GuestSubject = 2, GroupSubject = 3 };

        std::optional<int> privilegeId;
        std::optional<QString> subject;
        std::optional<int> subjectKind; // a SubjectKind value
        std::optional<QString> timeProfile;
        std::optional<bool> timeProfileBuiltIn;
        std::optional<QString> grantor;
        std::optional<QDateTime> grantedOn;

        auto tied() const
        {
            return std::tie(privilegeId, subject, subjectKind, timeProfile, timeProfileBuiltIn, grantor, grantedOn);
        }
        bool operator==(const getProjectionForDoorDatasheetRow& other) const { return tied() == other.tied(); }
        bool operator!=(const getProjectionForDoorDatasheetRow& other) const { return !(*this == other); }
    };
    // The table's columns in order, each both ways.
    enum class getProjectionForDoorDatasheetOrdering : int {
        privilege_subject_Ascending = 0,
        privilege_subject_Descending = 1,
        privilege_timeProfile_name_Ascending = 2,
        privilege_timeProfile_name_Descending = 3,
        privilege_grantor_fullName_Ascending = 4,
        privilege_grantor_fullName_Descending = 5,
        privilege_historicValidFrom_Ascending = 6,
        privilege_historicValidFrom_Descending = 7,
    };
};

} // namespace sarvik::db
