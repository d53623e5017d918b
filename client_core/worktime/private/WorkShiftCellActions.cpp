#include "worktime/private/WorkShiftCellActions.h"

#include "worktime/private/WorkShiftCalendarAccess.h"

#include "calendar/WorkShiftModel.h"
#include "entitymanager/EntityManager.h"
#include "session/IAuthContext.h"
#include "text/ModalMessageBox.h"

#include "sarvik/common/CalendarLockingHandler.h"
#include "sarvik/common/DateTimeFormats.h"
#include "sarvik/common/DepartmentAdministratorAccess.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/UserCalendarHelper.h"
#include "sarvik/common/ui/IBasicReportsPage.h"
#include "sarvik/db/User.h"
#include "sarvik/db/UserCalendar.h"
#include "sarvik/db/WorktimeShift.h"

#include <QItemSelectionModel>
#include <QMessageBox>
#include <QSet>
#include <QTableView>

#include <algorithm>

namespace sarvik::client {

WorkShiftCellActions::WorkShiftCellActions(QWidget* tab, QTableView& table, WorkShiftModel& model, Services services)
    : tab(tab), table(table), model(model), services(std::move(services))
{
}

WorkShiftCellActions::Selection WorkShiftCellActions::selection() const
{
    return model.collectDatesAndUsersByIndices(table.selectionModel()->selectedIndexes(), false);
}

std::optional<QString> WorkShiftCellActions::editAssignmentsReason() const
{
    if (!services.editorOpen())
        return tr("Editor is not open");
    if (selection().isEmpty())
        return tr("Nothing is selected");
    return std::nullopt;
}

std::optional<QString> WorkShiftCellActions::assignDetectedShiftsReason() const
{
    if (auto reason = editAssignmentsReason())
        return reason;
    const auto access = services.authContext->getDepartmentAccess();
    const common::CalendarLockingHandler locks(services.shiftEntityManager);
    const auto cells = table.selectionModel()->selectedIndexes();
    // Every calendar and month of the selection: a lock holds one calendar's
    // month of one year, so neither the month number nor the first user alone tell.
    QSet<QPair<int, int>> tested;
    for (const QModelIndex& cell : cells) {
        const auto user = model.getUser(cell);
        const QDate date = model.getDate(cell);
        if (!user || !date.isValid())
            continue;
        if (!access.canModifyUser(user, date, date, WorkShiftCalendarAccess, false))
            return tr("No full access to the selected date(s)");
        const auto calendar = user->getCalendar();
        const QPair<int, int> key{calendar ? calendar->getId() : 0, date.year() * 100 + date.month()};
        if (tested.contains(key))
            continue;
        tested.insert(key);
        if (calendar && locks.isLocked(calendar, date, true))
            return tr("One or more selected dates are locked");
    }
    if (std::none_of(cells.cbegin(), cells.cend(),
                     [this](const QModelIndex& cell) { return model.isShiftGuessed(cell); }))
        return tr("The selection has no detected shifts to assign");
    return std::nullopt;
}

std::optional<QString> WorkShiftCellActions::assignDaysOffReason() const
{
    if (!services.authContext->requirePrivilege(common::Privilege::of<common::IBasicReportsPage>(),
                                                db::AdminPrivilegeAccessLevel::FullAccess))
        return tr("This feature needs full access for the reports page");
    if (services.editorOpen())
        return tr("Editor is open");
    return std::nullopt;
}

// On the main thread: the model and the entity manager are the main
// thread's, and a shift the manager lacks is skipped.
void WorkShiftCellActions::assignDetectedShifts()
{
    const auto& shifts = services.shiftEntityManager;
    for (const QModelIndex& cell : table.selectionModel()->selectedIndexes()) {
        if (!model.isShiftGuessed(cell))
            continue;
        const auto guessed = model.getGuessedShift(cell);
        const auto shift = guessed ? std::dynamic_pointer_cast<db::WorktimeShift>(shifts->getById(
                               db::EntityType::WorktimeShift, guessed->getId(), common::EntityQueryMethod::Current))
                                   : nullptr;
        if (!shift)
            continue;
        const QDate date = model.getDate(cell);
        const auto user = model.getUser(cell);
        const int restDay = int(model.isRestDay(date, user));
        if (restDay == 1 || restDay == 2)
            common::UserCalendarHelper::createExtraShiftEntry(user, date, shift->getId(), shifts, {});
        else
            common::UserCalendarHelper::createShiftEntry(user, date, shift->getId(), shifts, {});
    }
    model.loadGuessedShiftStore();
    model.update();
}

void WorkShiftCellActions::warnOfHiddenDelegacies(const Selection& dayOffs)
{
    Selection hidden;
    for (auto it = dayOffs.cbegin(); it != dayOffs.cend(); ++it) {
        for (const QDate& date : it.value()) {
            if (!common::UserCalendarHelper::getCalendarEntries(it.key(), date, db::EntityType::CalendarDelegacyEntry,
                                                                false)
                     .isEmpty())
                hidden[it.key()] << date;
        }
    }
    if (hidden.isEmpty())
        return;
    QString details = tr("<br/> Days with delegacies:<br/>");
    for (auto it = hidden.cbegin(); it != hidden.cend(); ++it) {
        details += QStringLiteral("<br/>%1: ").arg(it.key()->getDisplayName().toHtmlEscaped());
        for (const QDate& date : it.value())
            details +=
                QStringLiteral("%1%2").arg(date.toString(common::DateTimeFormats::defaultDateFormat),
                                           date == it.value().last() ? QStringLiteral(" ") : QStringLiteral(", "));
    }
    ModalMessageBox::ask(tab, QMessageBox::Warning, tr("Delegacy hidden"),
                         tr("Some delegacies are hidden by day off entries. These delegacies will not be "
                            "considered because of the active day-off, but they will remain in the calendar. %1")
                             .arg(details),
                         QMessageBox::Ok);
}

common::WorktimeReportParams WorkShiftCellActions::shiftDetectionParams() const
{
    common::WorktimeReportParams params;
    const auto cells = table.selectionModel()->selectedIndexes();
    if (cells.isEmpty()) {
        const auto all = model.collectAllUserDataForShiftGuessing();
        params.startDate_ = all.first.first;
        params.endDate_ = all.first.second;
        params.userIds_ = all.second;
    } else {
        const auto chosen = model.collectDatesAndUsersByIndices(cells, true);
        for (auto it = chosen.cbegin(); it != chosen.cend(); ++it) {
            params.userIds_ << it.key()->getId();
            for (const QDate& date : it.value()) {
                if (params.startDate_.isNull() || date < params.startDate_)
                    params.startDate_ = date;
                if (params.endDate_.isNull() || date > params.endDate_)
                    params.endDate_ = date;
            }
        }
    }
    params.requiredReportLevel_ = common::ReportLevel::Raw;
    return params;
}

} // namespace sarvik::client
