/*
 * Decodes a stored column value into a recording list; the dynamic cast turns a missing value or
 * one of another complex type into null.
 */
#include "sarvik/backend/monitoring/private/EventRecordings.h"

#include "sarvik/backend/store/sql/SqlValueCodec.h"
#include "sarvik/db/EntityFieldStore.h"
#include "sarvik/db/RecordingInfoArray.h"

namespace sarvik::backend {

std::shared_ptr<db::RecordingInfoArray> EventRecordings::of(const QVariant& stored)
{
    const QVariant value = SqlValueCodec::fromStorage(db::ValueKind::Complex, db::RecordingInfoArray::typeName, stored);
    return std::dynamic_pointer_cast<db::RecordingInfoArray>(db::EntityFieldStore::complexOf(value));
}

} // namespace sarvik::backend
