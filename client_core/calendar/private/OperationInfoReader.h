#pragma once

#include "calendar/AssignmentManager.h"

namespace sarvik::client {

// Reads what the assignment manager's selection allows: the access to each
// user-day, locks, profiles, entries and their collisions, pending requests,
// overtime and random checks. Notes the selection's rest-day handling for
// the menus.
class OperationInfoReader
{
public:
    using OperationInfo = AssignmentManager::OperationInfo;

    explicit OperationInfoReader(AssignmentManager& manager) : manager(manager) {}

    OperationInfo read();

private:
    void evaluateAccess(OperationInfo& info, const common::DepartmentAdministratorAccess& access,
                        const std::shared_ptr<db::User>& user, const QDate& date) const;
    static void evaluateProfile(OperationInfo& info, std::shared_ptr<db::WorktimeProfile>& reference,
                                const std::shared_ptr<db::WorktimeProfile>& profile);
    static void evaluateEntries(OperationInfo& info, const AssignmentManager::EntryList& entries);

    AssignmentManager& manager;
};

} // namespace sarvik::client
