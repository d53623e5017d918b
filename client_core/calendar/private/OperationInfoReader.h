#pragma once

#include "calendar/AssignmentManager.h"
#include "calendar/private/AssignmentServices.h"

#include "sarvik/common/AdminAccessLevel.h"

namespace sarvik::client {

struct AssignmentOperation;

// Reads what the operation's selection allows: the access to each user-day,
// locks, profiles, entries and their collisions, pending requests, overtime
// and random checks. Notes the selection's rest-day handling in the
// operation, for the menus.
class OperationInfoReader
{
public:
    using OperationInfo = AssignmentManager::OperationInfo;

    OperationInfoReader(AssignmentServices services, AssignmentOperation& operation)
        : services(std::move(services)), operation(operation)
    {
    }

    // The two read checks ask for the additional pages' access too.
    OperationInfo read(common::AdminAccessLevel additionalRequiredPages);

private:
    static void evaluateAccess(OperationInfo& info, const common::DepartmentAdministratorAccess& access,
                               common::AdminAccessLevel additional, const std::shared_ptr<db::User>& user,
                               const QDate& date);
    static void evaluateProfile(OperationInfo& info, std::shared_ptr<db::WorktimeProfile>& reference,
                                const std::shared_ptr<db::WorktimeProfile>& profile);
    static void evaluateEntries(OperationInfo& info, const AssignmentManager::EntryList& entries);

    const AssignmentServices services;
    AssignmentOperation& operation;
};

} // namespace sarvik::client
