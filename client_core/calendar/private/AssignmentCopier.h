#pragma once

#include "calendar/AssignmentManager.h"
#include "calendar/private/AssignmentDialogs.h"
#include "calendar/private/AssignmentServices.h"

#include <functional>

namespace sarvik::common {
class ICopyEntriesDialog;
}

namespace sarvik::client {

struct AssignmentOperation;

// Copies the selected user's entries to other users and repeats the
// selection's entries over later dates, through their dialogs: the copy's
// collisions with the targets' entries go through the collision dialog. The
// copy's entries and the collision answer are noted in the operation.
class AssignmentCopier
{
public:
    using EntryList = AssignmentManager::EntryList;
    using CopyData = QMap<QDate, QMap<db::EntityType, AssignmentManager::EntryPtr>>;
    using Users = QList<std::shared_ptr<db::User>>;

    // Carries out the copy's entries.
    using Execute = std::function<void(const QList<AssignmentManager::EntryData>& entries)>;

    AssignmentCopier(AssignmentServices services, AssignmentOperation& operation)
        : services(std::move(services)), operation(operation), dialogs(this->services.parentWidget)
    {
    }

    void copy(Execute execute);
    void repeatByDialog(QDate startDate, QDate endDate, QList<int> userIds);

private:
    void copyAccepted(common::ICopyEntriesDialog* dialog, const Execute& execute);
    AssignmentManager::NewEntryMap newEntries(const CopyData& copyData, const Users& targetUsers) const;
    EntryList collidingEntries(const CopyData& copyData, const Users& targetUsers) const;
    bool mayTouch(const std::shared_ptr<db::User>& user, const QDate& date) const;
    void settleCollisions(Execute execute);
    // One entry per copied assignment, the day-offs of a user after the others.
    QList<AssignmentManager::EntryData> entriesFromNewEntries() const;

    const AssignmentServices services;
    AssignmentOperation& operation;
    const AssignmentDialogs dialogs;
};

} // namespace sarvik::client
