#pragma once

#include "calendar/AssignmentManager.h"

namespace sarvik::client {

// Decides the pending requests that an operation's new entries answer: a
// request whose entries the operation keeps as they are asked is accepted,
// one that it overrides declined, once the operator agrees.
class PendingRequestSettler
{
public:
    // User -> date -> calendar entity type -> (id of the assigned object, minutes).
    using PendingEntryMap = QMap<std::shared_ptr<db::User>, QMap<QDate, QMap<db::EntityType, QPair<int, int>>>>;

    explicit PendingRequestSettler(QWidget* parentWidget) : parentWidget(parentWidget) {}

    // False when the operator cancelled.
    bool settle(const PendingEntryMap& newEntries) const;

private:
    static QString acceptAndRejectText(const QSet<std::shared_ptr<db::AttendanceRequest>>& accepted,
                                       const QSet<std::shared_ptr<db::AttendanceRequest>>& declined);

    QWidget* parentWidget;
};

} // namespace sarvik::client
