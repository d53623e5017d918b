#pragma once

#include "qorb/common/DelegateConnection.h"

#include <QHash>
#include <QString>

#include <memory>

namespace sarvik::backend {

class StoreEntityService;

// The last sequence number of each controller's events that the store
// holds, by the source the numbers count within (DeviceGateway::eventSource),
// kept in the transaction that stores the events: a batch whose commit was
// not confirmed (a link that dropped while committing) is not stored twice
// when it is collected again. The table is made when a database is chosen;
// marks not moved for MarkDays days are dropped then.
class EventMarks
{
public:
    static constexpr int MarkDays = 30;

    explicit EventMarks(std::shared_ptr<StoreEntityService> store);
    ~EventMarks();
    EventMarks(const EventMarks&) = delete;
    EventMarks& operator=(const EventMarks&) = delete;

    // Within the storing transaction, on its connection: the stored marks of
    // the serials, 0 for a serial without one.
    QHash<QString, quint64> read(const QString& source, const QList<QString>& serials) const;
    // Within the same transaction: the serials' marks move to these numbers.
    void write(const QString& source, const QHash<QString, quint64>& marks) const;

private:
    void install();

    std::shared_ptr<StoreEntityService> _store;
    qorb::common::DelegateConnection _installation;
};

} // namespace sarvik::backend
