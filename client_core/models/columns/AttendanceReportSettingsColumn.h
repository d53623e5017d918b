#pragma once

#include "porvane_client_core_export.h"

#include "models/EntityModelColumn.h"

#include <functional>

namespace sarvik::client::core {

// The worktime or break time that a work timeline group's attendance report
// settings fix; when none is fixed, a fallback text or a computed one.
class PORVANE_CLIENT_CORE_EXPORT AttendanceReportSettingsColumn : public EntityModelColumn
{
    Q_OBJECT

public:
    // Fixed to int: a value outside the list is valid and shows the fallback.
    enum Modes : int { Worktime = 0, Break = 1 };

    using TextFunction = std::function<QString(std::shared_ptr<sarvik::db::Entity>)>;

    AttendanceReportSettingsColumn(QString header, QString fallbackText, Modes mode, QObject* parent);
    AttendanceReportSettingsColumn(QString header, TextFunction textFunction, Modes mode, QObject* parent);

    QVariant data(std::shared_ptr<sarvik::db::Entity> entity, int role) override;
    bool isSortable() const override;

private:
    QString fallbackText_;
    TextFunction textFunction_;
    Modes mode_;
};

} // namespace sarvik::client::core
