/*
 * Builds a tick list from the request states plus one extra entry, and carries the ticks to and
 * from the day-off statuses of the report parameters. The model holds entries as plain integers,
 * so building, reading and restoring must all use the same numbering.
 */
#include "reports/params/ReportDayOffStatusProvider.h"

#include "models/CheckableEntityModel.h"

#include "sarvik/common/dto/WorktimeReportParams.h"
#include "sarvik/db/AttendanceRequestStatus.h"

#include <QCoreApplication>

namespace sarvik::client {

using db::AttendanceRequestStatus;

namespace {

// Texts are looked up under this context, so it must match the one in the translations; without a
// match Qt shows the source text.
const char* const StatusContext = "Enum: AttendanceRequestStatus";

// A free function, because it runs while the arguments of the base constructor are evaluated,
// before the provider exists.
core::CheckableEntityModel* statusModel(std::shared_ptr<EntityManager> manager, QWidget* parent)
{
    auto* model = new core::CheckableEntityModel(std::move(manager), parent);
    for (const AttendanceRequestStatus status : db::getAllAttendanceRequestStatusValues()) {
        // A withdrawn request gives no day off.
        if (status == AttendanceRequestStatus::Withdrawn)
            continue;
        model->addAuxItem({QCoreApplication::translate(StatusContext, db::getDescription(status).toUtf8().constData())},
                          int(status));
    }
    // This entry stands beside the enum states and travels in the same status list, cast to the
    // enum like the others.
    model->addAuxItem({QCoreApplication::translate(StatusContext, "Assigned")},
                      ReportDayOffStatusProvider::AssignedValue);
    return model;
}

} // namespace

ReportDayOffStatusProvider::ReportDayOffStatusProvider(std::shared_ptr<EntityManager> manager, QWidget* parent)
    : WithHandledCategory(statusModel(std::move(manager), parent), tr("Day off status"), parent)
{
    setEmptyText(tr("All"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
}

void ReportDayOffStatusProvider::updateParams(common::WorktimeReportParams& params)
{
    QList<AttendanceRequestStatus> statuses;
    for (const int value : filterModel->getCheckedAuxItems())
        statuses.append(static_cast<AttendanceRequestStatus>(value));
    if (statuses != params.dayOffStatuses_)
        params.dayOffStatuses_ = statuses;
}

void ReportDayOffStatusProvider::updateWidget(const common::WorktimeReportParams& params)
{
    QList<int> values;
    for (const AttendanceRequestStatus status : params.dayOffStatuses_)
        values.append(int(status));
    checkAuxItems(values);
}

} // namespace sarvik::client
