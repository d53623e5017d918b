#pragma once

#include "porvane_client_core_export.h"

#include "models/EntityModelColumn.h"

#include "sarvik/common/dto/ReportColumn.h"

#include <QMap>

#include <functional>
#include <memory>

namespace sarvik::db {
class WorkTimelineGroup;
}

namespace sarvik::client::core {

// One column of the attendance report in a table of work timeline groups: the
// text or the minutes fixed for the group and that report column, else a
// fallback. With the fallback tr("Uneditable") it shows the fixed texts.
class PORVANE_CLIENT_CORE_EXPORT FixedValueOptionalColumn : public EntityModelColumn
{
    Q_OBJECT

public:
    using GroupPtr = std::shared_ptr<sarvik::db::WorkTimelineGroup>;
    using MinutesMap = QMap<GroupPtr, QMap<sarvik::common::ReportColumn, int>>;
    using TextsMap = QMap<GroupPtr, QMap<sarvik::common::ReportColumn, QString>>;
    using TextFunction = std::function<QString(std::shared_ptr<sarvik::db::Entity>)>;

    // The minutes are shared with the caller, who may change them; the texts
    // are copied.
    FixedValueOptionalColumn(QString header, QString fallbackText, std::shared_ptr<const MinutesMap> minutes,
                             const TextsMap& texts, sarvik::common::ReportColumn column, QObject* parent);
    FixedValueOptionalColumn(QString header, TextFunction textFunction, std::shared_ptr<const MinutesMap> minutes,
                             const TextsMap& texts, sarvik::common::ReportColumn column, QObject* parent);

    QVariant headerData(Qt::Orientation orientation, int role) override;
    QVariant data(std::shared_ptr<sarvik::db::Entity> entity, int role) override;
    bool isSortable() const override;

private:
    QString fallbackText_;
    TextFunction textFunction_;
    QString header_;
    std::shared_ptr<const MinutesMap> minutes_;
    TextsMap texts_;
    sarvik::common::ReportColumn column_;
};

} // namespace sarvik::client::core
