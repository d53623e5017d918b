#include "models/columns/UserEvacuationStatusColumn.h"

#include "models/columns/EnumDescription.h"
#include "models/columns/UserEvacuationRecord.h"

#include "sarvik/common/DateTimeFormats.h"

#include <QCoreApplication>

namespace sarvik::client::core {

UserEvacuationStatusColumn::UserEvacuationStatusColumn(QString header, int evacuationId,
                                                       EvacuationStatusContext context, QObject* parent)
    : EntityModelColumn(header, parent), evacuationId_(evacuationId), context_(context)
{
}

QVariant UserEvacuationStatusColumn::data(std::shared_ptr<db::Entity> entity, int role)
{
    const auto [evacuation, record] = UserEvacuationRecord::find(entity, evacuationId_);
    if (!evacuation || !record || role != Qt::DisplayRole)
        return {};
    const bool statusSet = record->getStatus() != db::EvacuationUserRelationStatus::Unknown;
    const char* statusContext = "Enum: EvacuationUserRelationStatus";
    switch (context_) {
    case Status:
        // A user seen somewhere has a known status even while it is still 0.
        if (statusSet || UserEvacuationRecord::isUsableName(record->getReaderName())
            || UserEvacuationRecord::isUsableName(record->getZoneName()))
            return translatedDescription(record->getStatus());
        return QCoreApplication::translate(statusContext, "May be inside");
    case Operator:
        return statusSet && !record->getOperatorName().isEmpty() ? record->getOperatorName() : QStringLiteral("-");
    case StatusUpdated:
        return record->getStatusUpdated().toString(common::DateTimeFormats::defaultDateTimeFormat);
    }
    return {};
}

} // namespace sarvik::client::core
