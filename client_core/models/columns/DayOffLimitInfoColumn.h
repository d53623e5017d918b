#pragma once

#include "porvane_client_core_export.h"

#include "models/EntityModelColumn.h"

#include "sarvik/common/dto/DayOffLimitInfo.h"

#include <QMap>

#include <memory>

namespace sarvik::client::core {

// How a day-off limit stands for the row: used, limit, available or what the
// pending registration takes, with a warning when the limit would be exceeded
// and the list of the dates it touches. The caller owns the records, keyed by
// the rows' entity id, and may replace them at any time.
class PORVANE_CLIENT_CORE_EXPORT DayOffLimitInfoColumn : public EntityModelColumn
{
    Q_OBJECT

public:
    // Fixed to int: a value outside the list is valid and shows nothing.
    enum Mode : int { Used = 0, Limit = 1, Available = 2, Registering = 3 };

    using Infos = QMap<int, sarvik::common::DayOffLimitInfo>;

    DayOffLimitInfoColumn(const QString& header, Mode mode, std::shared_ptr<Infos> infos, QObject* parent);

    QVariant data(std::shared_ptr<sarvik::db::Entity> entity, int role) override;
    bool isSortable() const override;

private:
    QVariant displayText(const sarvik::common::DayOffLimitInfo& info) const;
    QString affectedDaysList(const sarvik::common::DayOffLimitInfo& info) const;
    QString dayWord(bool singular) const;

    Mode mode_;
    std::shared_ptr<Infos> infos_;
};

} // namespace sarvik::client::core
