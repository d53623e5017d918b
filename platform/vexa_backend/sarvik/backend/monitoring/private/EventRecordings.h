#pragma once

#include <QVariant>

#include <memory>

namespace sarvik::db {
class RecordingInfoArray;
} // namespace sarvik::db

namespace sarvik::backend {

// An event's stored recording set as the projection rows carry it.
class EventRecordings
{
public:
    // Null for NULL or an unreadable value.
    static std::shared_ptr<db::RecordingInfoArray> of(const QVariant& stored);
};

} // namespace sarvik::backend
