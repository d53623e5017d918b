#pragma once

#include "calendar/AssignmentManager.h"
#include "calendar/private/AssignmentDialogs.h"

namespace sarvik::common {
class ICopyEntriesDialog;
}

namespace sarvik::client {

// Copies the selected user's entries to other users and repeats the
// selection's entries over later dates, through their dialogs: the copy's
// collisions with the targets' entries go through the collision dialog.
class AssignmentCopier
{
public:
    using EntryList = AssignmentManager::EntryList;
    using CopyData = QMap<QDate, QMap<db::EntityType, AssignmentManager::EntryPtr>>;
    using Users = QList<std::shared_ptr<db::User>>;

    explicit AssignmentCopier(AssignmentManager& manager) : manager(manager), dialogs(manager.parentWidget_) {}

    void copy();
    void repeatByDialog(QDate startDate, QDate endDate, QList<int> userIds);

private:
    void copyAccepted(common::ICopyEntriesDialog* dialog);
    AssignmentManager::NewEntryMap newEntries(const CopyData& copyData, const Users& targetUsers) const;
    EntryList collidingEntries(const CopyData& copyData, const Users& targetUsers) const;
    bool mayTouch(const std::shared_ptr<db::User>& user, const QDate& date) const;
    void settleCollisions();
    // One entry per copied assignment, the day-offs of a user after the others.
    QList<AssignmentManager::EntryData> entriesFromNewEntries() const;

    AssignmentManager& manager;
    const AssignmentDialogs dialogs;
};

} // namespace sarvik::client
