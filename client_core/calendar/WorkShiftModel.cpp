/*
 * Computes a table of users by days with each day's shift, absence, delegation or day type.
 * update() ends in recompute(), which works row by row in a fixed order: loadRow() groups the
 * user's entries by day, updateCell() sets the base of a cell, updateByEntries() lays the calendar
 * entries over it, and deriveShown() caches the text, picture and shading that data() reads.
 * Guessed shifts live in two stores keyed by date and user id, so they survive a recompute and are
 * copied into the cells by updateCell(). Read access is not cached: data() asks for it at each
 * query.
 */
#include "calendar/WorkShiftModel.h"

#include "CoreLogging.h"
#include "entitymanager/EntityManager.h"
#include "calendar/BasicReportsHelper.h"
#include "session/IAuthContext.h"

#include "sarvik/common/CalendarIcon.h"
#include "sarvik/common/CalendarLockingHandler.h"
#include "sarvik/common/DateTimeHelper.h"
#include "sarvik/common/DepartmentAdministratorAccess.h"
#include "sarvik/common/Localizer.h"
#include "sarvik/common/ReportColors.h"
#include "sarvik/common/UserCalendarHelper.h"
#include "sarvik/common/WorktimeHelper.h"
#include "sarvik/db/CalendarDayOffEntry.h"
#include "sarvik/db/CalendarDelegacyEntry.h"
#include "sarvik/db/CalendarException.h"
#include "sarvik/db/CalendarExtraWorkDayEntry.h"
#include "sarvik/db/CalendarShiftEntry.h"
#include "sarvik/db/DayOffRequest.h"
#include "sarvik/db/DayOffType.h"
#include "sarvik/db/DayType.h"
#include "sarvik/db/Delegacy.h"
#include "sarvik/db/Kivrana_DelegacyCategory.h"
#include "sarvik/db/Kivrana_PavoskeDelegacy.h"
#include "sarvik/db/DelegacyRequest.h"
#include "sarvik/db/OvertimeSchedule.h"
#include "sarvik/db/RecurringHoliday.h"
#include "sarvik/db/User.h"
#include "sarvik/db/UserCalendar.h"
#include "sarvik/db/WorktimeProfile.h"
#include "sarvik/db/WorktimeShift.h"
#include "sarvik/db/WorktimeShiftDeletionRequest.h"
#include "sarvik/db/WorktimeShiftRequest.h"

#include <QBrush>
#include <QCoreApplication>
#include <QFont>
#include <QHash>
#include <QIcon>
#include <QPixmap>

#include <algorithm>

namespace sarvik::client {

namespace {

using common::UserCalendarHelper;
using common::WorktimeHelper;
using Status = db::AttendanceRequestStatus;
using EntryPtr = std::shared_ptr<db::UserCalendarEntryAbstract>;

constexpr auto query = common::EntityQueryMethod::Current;

// Null counts as not pending, so optional requests can be passed unchecked.
template <class Request>
bool isPending(const std::shared_ptr<Request>& request)
{
    return request && request->getStatus() == Status::Pending;
}

// Null is not closed: an entry made without a request stays in force.
template <class Request>
bool isClosed(const std::shared_ptr<Request>& request)
{
    return request && (request->getStatus() == Status::Declined || request->getStatus() == Status::Withdrawn);
}

QString localizedCode(const QString& code)
{
    return common::Localizer::localize(code, QStringLiteral("WorktimeProfile"));
}

// Pending first, then without a request, then accepted, then the rest.
int dayOffRank(const std::shared_ptr<db::CalendarDayOffEntry>& entry)
{
    const auto request = entry->getDayOffRequest();
    if (!request)
        return 2;
    switch (request->getStatus()) {
    case Status::Pending:
        return 1;
    case Status::Accepted:
        return 3;
    default:
        return 4;
    }
}

// Date, then the schedules without a start time by placement and duration,
// then those with a start time by start.
bool overtimeBefore(const std::shared_ptr<db::OvertimeSchedule>& a, const std::shared_ptr<db::OvertimeSchedule>& b)
{
    const auto key = [](const db::OvertimeSchedule& s) {
        // The tuple carries a neutral 0 for whatever does not matter in a group, so placement
        // cannot influence timed schedules. False sorts before true, which puts the untimed ones
        // first. A start of 08:00 becomes 28800000 milliseconds.
        const bool timed = s.getStart().isValid();
        return std::make_tuple(s.getDate(), timed, timed ? QTime(0, 0).msecsTo(s.getStart()) : 0,
                               timed ? 0 : static_cast<int>(s.getRelativePlacement()), timed ? 0 : s.getDuration());
    };
    return key(*a) < key(*b);
}

// The one shift of the day's offer that may be assigned without asking.
std::shared_ptr<db::WorktimeShift> onlyAutomaticShift(const WorktimeHelper::ShiftList& available)
{
    std::shared_ptr<db::WorktimeShift> found;
    for (const auto& shift : available) {
        if (!shift || !shift->getCanBeAssignedAutomatically())
            continue;
        // A second candidate makes the choice ambiguous, so the answer is null for two or more
        // just as for none.
        if (found)
            return nullptr;
        found = shift;
    }
    return found;
}

// Each picture is drawn once, not on every repaint, and the bold font is
// made once per application font, so that its metrics are reused too. The
// model lives on the main thread; all of it goes with the application
// object, before Qt's painting does.
struct Pictures
{
    QHash<QString, QPixmap> pixmaps;
    QHash<QString, QIcon> icons;
    QHash<QString, QBrush> brushes;
    QFont plainFont;
    QFont boldFont;
};

// Built on first use and not deleted. The post routine empties it while the application object is
// being destroyed, because pixmaps must not outlive that object; by then the static pointer is
// set, so the nested calls find the same cache.
Pictures& pictures()
{
    static Pictures* cache = [] {
        auto* created = new Pictures;
        qAddPostRoutine([] {
            pictures().pixmaps.clear();
            pictures().icons.clear();
            pictures().brushes.clear();
            pictures().plainFont = pictures().boldFont = QFont();
        });
        return created;
    }();
    return *cache;
}

// A path that cannot be loaded gives a null pixmap, which is cached like a good one, so the file
// is not tried again.
QPixmap pictureOf(const QString& path)
{
    auto& pixmaps = pictures().pixmaps;
    auto it = pixmaps.find(path);
    if (it == pixmaps.end())
        it = pixmaps.insert(path, QPixmap(path));
    return *it;
}

QIcon iconOf(const QString& path)
{
    if (path.isEmpty())
        return QIcon();
    auto& icons = pictures().icons;
    auto it = icons.find(path);
    if (it == icons.end())
        it = icons.insert(path, QIcon(pictureOf(path)));
    return *it;
}

QBrush patternOf(const QString& path)
{
    auto& brushes = pictures().brushes;
    auto it = brushes.find(path);
    if (it == brushes.end())
        it = brushes.insert(path, QBrush(pictureOf(path)));
    return *it;
}

QFont cellFont(bool bold)
{
    const QFont plain;
    if (!bold)
        return plain;
    auto& cache = pictures();
    // A changed application font makes the bold copy stale. The weight test covers the first call
    // and an emptied cache, where plainFont may already equal the default font although no bold
    // one was made.
    if (cache.plainFont != plain || cache.boldFont.weight() != QFont::Bold) {
        cache.plainFont = plain;
        cache.boldFont = plain;
        cache.boldFont.setWeight(QFont::Bold);
    }
    return cache.boldFont;
}

} // namespace

// Calendar data shared by all cells of a computation, so that it is loaded once and not once per
// cell. The exceptions are sorted by id, on which dayTypeOn() relies.
struct WorkShiftModel::Calendar
{
    WorktimeHelper::ExceptionList exceptions;
    WorktimeHelper::HolidayList holidays;
    QMap<int, std::shared_ptr<db::DayType>> dayTypes; // by custom weekday value
};

WorkShiftModel::WorkShiftModel(std::shared_ptr<EntityManager> entityManager, unsigned int workingDayMap,
                               std::shared_ptr<core::IAuthContext> authContext, QObject* parent)
    : QAbstractTableModel(parent), entityManager(std::move(entityManager)), workingDays(workingDayMap),
      authContext(std::move(authContext))
{
    // this-> is needed: the parameter of the same name was moved from in the initialiser list and
    // is empty here.
    lockingHandler = std::make_shared<common::CalendarLockingHandler>(this->entityManager);
}

WorkShiftModel::~WorkShiftModel() = default;

int WorkShiftModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : users.size();
}

int WorkShiftModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : dayCount();
}

// Counts both ends: 1 to 7 March lie 6 days apart and give 7 columns. An end before the start
// gives 1, and so does an invalid date, for which daysTo() returns 0.
int WorkShiftModel::dayCount() const
{
    return static_cast<int>(std::max<qint64>(0, startDate.daysTo(endDate))) + 1;
}

// day is the offset from startDate, without the additional columns of a derived class. Null
// outside the table, which also covers the -1 that getUserRow() and getDateColumn() return, so
// their results can be passed on unchecked.
const WorkShiftCell* WorkShiftModel::cellAt(int row, int day) const
{
    if (row < 0 || row >= static_cast<int>(cells.size()))
        return nullptr;
    const auto& days = cells[static_cast<size_t>(row)];
    if (day < 0 || day >= static_cast<int>(days.size()))
        return nullptr;
    return &days[static_cast<size_t>(day)];
}

WorkShiftCell* WorkShiftModel::cellAt(int row, int day)
{
    // Borrows the bounds checks of the const overload. Casting const away is allowed because this
    // overload runs on a non-const model.
    return const_cast<WorkShiftCell*>(std::as_const(*this).cellAt(row, day));
}

// Without an authorisation context or a user the answer is no. The date is passed as both ends of
// the range, so access is judged for that single day.
bool WorkShiftModel::mayRead(const std::shared_ptr<db::User>& user, const QDate& date) const
{
    if (!authContext || !user)
        return false;
    return authContext->getDepartmentAccess().canReadUser(user, date, date, common::AdminAccessLevel(1), false);
}

QVariant WorkShiftModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid()) {
        qCWarning(lcPorvaneCore) << "WorkShiftModel::data() Invalid QModelIndex given.";
        return {};
    }
    const int additional = getAdditionalColumnCount();
    if (index.column() < additional) {
        qCWarning(lcPorvaneCore) << "DerivedWorkShiftModel class should override data() in this case when the "
                                    "index.column() < getAdditionalColumnCount()";
        return {};
    }
    // View columns start with the additional ones, while cells count days only: with 2 additional
    // columns, column 5 is day offset 3.
    const WorkShiftCell* cell = cellAt(index.row(), index.column() - additional);
    if (!cell)
        return {};
    const auto user = getUser(index);
    const QDate date = getDate(index);
    // Comes before any role is answered, so colours, tooltip and marker texts are withheld along
    // with the cell's text.
    if (!mayRead(user, date))
        return noAccessData(role);
    return cellData(*cell, user, date, role);
}

QVariant WorkShiftModel::noAccessData(int role) const
{
    switch (role) {
    case Qt::DisplayRole:
        return QString();
    case Qt::DecorationRole: {
        static const QString noData = common::CalendarIcon(db::DayStatusIcons::NoData, 0, 0, nullptr).toString();
        return iconOf(noData);
    }
    case Qt::ToolTipRole:
        return tr("No access");
    case Qt::FontRole:
        return QFont();
    default:
        return {};
    }
}

// Works out the cell by precedence: a day off that is not closed, then a delegation, an assigned
// shift, a day type and last a guess. It reads the content and the rest-day flag, so it has to run
// again whenever either changes; deriveShown() does that for a row.
WorkShiftModel::Shown WorkShiftModel::shownValue(const WorkShiftCell& cell) const
{
    const WorkShiftCellData& d = cell.content;
    Shown shown;
    shown.restDay = cell.restDay;
    // A guess fills the shift field as well, so a cell with nothing but a guess gets past this
    // test.
    if (!d.shift && !d.dayOffEntry && !d.dayType && !d.delegacy)
        return shown;
    const auto request = d.dayOffEntry ? d.dayOffEntry->getDayOffRequest() : nullptr;
    // A declined or withdrawn request leaves the entry in the content but without effect here, and
    // the cell falls through to the cases below.
    if (d.dayOffEntry && !isClosed(request)) {
        const auto type = d.dayOffEntry->getDayOffType();
        // Without a type there is no picture to name; the cell keeps its own shading and stays
        // blank.
        if (!type)
            return shown;
        const bool pending = isPending(request);
        shown.restDay = true;
        // A pending request uses a second picture: an icon named x loads x_req.png instead of
        // x.png.
        shown.decoration = iconOf(QStringLiteral(":/images/calendar_icons/%1%2.png")
                                      .arg(type->getIcon(), pending ? QStringLiteral("_req") : QString()));
        if (d.worktimeProfile && d.worktimeProfile->getHourlyAbsenceAccounting()) {
            QTime time = WorktimeHelper::minutesToTime(d.dayOffEntry->getAccountedTime());
            if (time.isValid()) {
                // Rounds to whole hours, with the half hour going down: 07:30 shows 7, while 07:31
                // becomes 08:31 and shows 8.
                if (time.minute() > 30)
                    time = time.addSecs(3600);
                shown.display = QString::number(time.hour());
            }
        }
        // The later assignment wins: the first letter of the shift's code replaces the hours, and
        // a rest-day guess, marked with a star, replaces either.
        if (d.shift && !pending)
            shown.display = localizedCode(d.shift->getCode()).left(1);
        if (d.guessedOnRestDay)
            shown.display = localizedCode(d.guessedShiftCode).left(1) + QStringLiteral("*");
        return shown;
    }
    if (d.delegacy) {
        const auto kivrana = d.delegacy->getKivranaPavoskeDelegacy();
        if (kivrana && !kivrana->getCategory())
            qCWarning(lcPorvaneCore) << "kivrana delegacy without a category should not exist";
        QString text = tr("Del");
        for (const auto& delegacyRequest : d.delegacy->getDelegacyRequests()) {
            if (isPending(delegacyRequest))
                text = QStringLiteral("%1?").arg(text);
        }
        shown.display = text;
    } else if (d.shift && !d.guessedOnWorkday) {
        shown.display = localizedCode(d.shift->getCode())
            + (isPending(d.shiftRequest) ? QStringLiteral("?") : QString())
            + (isPending(d.shiftDeletionRequest) ? QStringLiteral("?") : QString());
    } else if (d.dayType) {
        // Every day type has the same picture.
        static const QString dayTypePicture =
            common::CalendarIcon(common::CalendarIcon::dayTypeIconName, false).toString();
        shown.decoration = iconOf(dayTypePicture);
    } else if ((d.guessedOnWorkday && !shown.restDay) || (d.guessedOnRestDay && shown.restDay)) {
        // The flag has to match the kind of day, as in isShiftGuessed(). shown.restDay still
        // equals the cell's own flag here, since only the day-off branch changes it.
        shown.display = localizedCode(d.guessedShiftCode) + QStringLiteral("*");
    }
    return shown;
}

QVariant WorkShiftModel::cellData(const WorkShiftCell& cell, const std::shared_ptr<db::User>& user, const QDate& date,
                                  int role) const
{
    const WorkShiftCellData& d = cell.content;
    switch (role) {
    case Qt::DisplayRole:
        // Text, picture and shading come ready-made from the last deriveShown(); the other roles
        // are worked out from the content on demand.
        return cell.shown.display;
    case Qt::DecorationRole:
        return cell.shown.decoration;
    case Qt::ToolTipRole:
        return tooltip(d, user, date);
    case Qt::FontRole:
        // A guessed shift is bold too, because the guess fills the same field.
        return cellFont(d.shift != nullptr);
    case Qt::BackgroundRole: {
        const bool restDay = cell.shown.restDay;
        // The lock pattern takes the place of the rest-day colour, so it comes in two variants
        // that keep locked rest days distinct from locked workdays.
        if (d.locked)
            return patternOf(restDay ? QStringLiteral(":/images/lock_bg_g.png")
                                     : QStringLiteral(":/images/lock_bg_w.png"));
        if (restDay)
            return QColor(0, 0, 0, 50);
        return {};
    }
    case Qt::ForegroundRole:
        // A pending request goes before a pending deletion, and both go before the shift's own
        // colour.
        if (isPending(d.shiftRequest))
            return QColor(0, 0, 0, 92);
        if (isPending(d.shiftDeletionRequest))
            return QColor(255, 0, 0, 92);
        if (d.shift)
            return QColor::fromRgb(static_cast<QRgb>(d.shift->getColor()));
        return {};
    case MarkerColorRole:
        // One schedule that is not declined is enough for the marker; if all are declined there is
        // none.
        for (const auto& schedule : d.overtimeSchedules) {
            if (!UserCalendarHelper::isOvertimeScheduleDeclined(schedule))
                return common::ReportColors::Overtime;
        }
        return {};
    case MarkerTextRole:
        return overtimeText(d);
    case MarkerWidthRole:
        return 380;
    case MarkerHeightRole:
        // Grows with the number of stored schedules: two give 64 + 21 * 2 = 106.
        return 64 + 21 * d.overtimeSchedules.size();
    default:
        return {};
    }
}

QVariant WorkShiftModel::tooltip(const WorkShiftCellData& d, const std::shared_ptr<db::User>& user,
                                 const QDate& date) const
{
    // Rich text: the entries name stored entities, so they are escaped.
    QString text;
    for (const auto& entry : getEntryList(user, date))
        text += entry.first.toHtmlEscaped() + QStringLiteral("<br/>");
    if (d.locked)
        text += tr("\n(Locked)");
    return text;
}

QVariant WorkShiftModel::overtimeText(const WorkShiftCellData& d) const
{
    if (d.overtimeSchedules.isEmpty())
        return {};
    QStringList lines;
    for (const auto& schedule : d.overtimeSchedules) {
        // Each line is escaped by itself, before joining, because the line breaks put between them
        // have to remain markup.
        if (!UserCalendarHelper::isOvertimeScheduleDeclined(schedule))
            lines.append(BasicReportsHelper::getOvertimeScheduleInfo(schedule, d.shift).toHtmlEscaped());
    }
    return lines.join(QStringLiteral("<br/>"));
}

QVariant WorkShiftModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || section < 0)
        return {};
    if (orientation == Qt::Vertical) {
        const auto user = users.value(section);
        if (!user)
            return {};
        // A valid end of validity is what marks a user as deleted here.
        if (user->getHistoricValidTo().isValid())
            return tr("[Deleted] %1").arg(user->getDisplayName());
        return user->getDisplayName();
    }
    const int additional = getAdditionalColumnCount();
    if (section < additional)
        qCWarning(lcPorvaneCore) << "DerivedWorkShiftModel class should override headerData() in this case when the "
                                    "section < getAdditionalColumnCount()";
    if (section - additional >= dayCount())
        return {};
    const QDate date = startDate.addDays(section - additional);
    // The day number and the first two letters of the day's name: a day called Monday on the 3rd
    // reads 3-Mo. Without a valid start date the header is a bare hyphen.
    const QString dayName = date.isValid() ? BasicReportsHelper::getDayName(date, entityManager).left(2) : QString();
    return QStringLiteral("%1-%2").arg(date.isValid() ? QString::number(date.day()) : QString(), dayName);
}

// A derived class that puts columns before the days returns their number here. It has to extend
// columnCount() as well, which counts only days in this class; otherwise getDate() would refuse
// the last days of the range.
int WorkShiftModel::getAdditionalColumnCount() const
{
    return 0;
}

void WorkShiftModel::sort() {}

// Hook that updateByEntries() calls for the row's user before it applies the entries, also when a
// single row is rebuilt.
void WorkShiftModel::updateAdditionalData(std::shared_ptr<db::User>) {}

void WorkShiftModel::updateAdditionalDataCollection() {}

// Has to follow any change to the content of a row, since data() would otherwise keep returning
// the old text and shading.
void WorkShiftModel::deriveShown(int row)
{
    if (row < 0 || row >= static_cast<int>(cells.size()))
        return;
    for (auto& cell : cells[static_cast<size_t>(row)])
        cell.shown = shownValue(cell);
}

// Derives the shown values again without reading the calendar. The cells hold requests and shifts
// by pointer, so a status changed on the same object is picked up, whereas new or removed entries
// need update().
void WorkShiftModel::refresh()
{
    for (int row = 0; row < static_cast<int>(cells.size()); ++row)
        deriveShown(row);
    emitAllChanged();
}

void WorkShiftModel::emitAllChanged()
{
    // An empty table has no corner cells to name in the signal. The empty role list passed below
    // means that all roles may have changed.
    if (rowCount() == 0 || columnCount() == 0)
        return;
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {});
}

// Invalid for an additional column and for a column past the end, so callers can tell day cells
// apart by the date's validity.
QDate WorkShiftModel::getDate(const QModelIndex& index) const
{
    const int additional = getAdditionalColumnCount();
    if (index.column() < additional || index.column() >= columnCount())
        return {};
    return startDate.addDays(index.column() - additional);
}

// The offset from startDate, again without additional columns. It is not limited to the range: the
// day before the start gives -1 and a date after the end gives a number past the last day.
// cellAt() and loadRow() reject those.
int WorkShiftModel::getDateColumn(const QDate& date) const
{
    if (!date.isValid() || !startDate.isValid())
        return -1;
    return static_cast<int>(startDate.daysTo(date));
}

std::shared_ptr<db::User> WorkShiftModel::getUser(const QModelIndex& index) const
{
    return users.value(index.row());
}

int WorkShiftModel::getUserRow(const std::shared_ptr<db::User>& user) const
{
    if (!user)
        return -1;
    for (int row = 0; row < users.size(); ++row) {
        // Compares objects, not ids: a second object for the same user is not found.
        if (users.at(row).get() == user.get())
            return row;
    }
    return -1;
}

const WorkShiftCell* WorkShiftModel::cellOf(const std::shared_ptr<db::User>& user, const QDate& date) const
{
    return cellAt(getUserRow(user), getDateColumn(date));
}

std::shared_ptr<db::WorktimeShift> WorkShiftModel::getShift(const std::shared_ptr<db::User>& user,
                                                            const QDate& date) const
{
    const WorkShiftCell* cell = cellOf(user, date);
    return cell ? cell->content.shift : nullptr;
}

bool WorkShiftModel::isShiftGuessed(const QModelIndex& index) const
{
    const int additional = getAdditionalColumnCount();
    if (index.column() < additional || index.column() >= columnCount())
        return false;
    const WorkShiftCell* cell = cellAt(index.row(), index.column() - additional);
    if (!cell)
        return false;
    return (cell->content.guessedOnWorkday && !cell->restDay) || (cell->content.guessedOnRestDay && cell->restDay);
}

std::shared_ptr<db::WorktimeShift> WorkShiftModel::getGuessedShift(const QModelIndex& index) const
{
    if (!isShiftGuessed(index))
        return nullptr;
    // isShiftGuessed() has already found this cell, so the pointer cannot be null here.
    return cellAt(index.row(), index.column() - getAdditionalColumnCount())->content.shift;
}

// A user or date outside the table counts as a workday, so a caller for whom that matters has to
// look for the cell first, as prepareGuess() does.
RestdayState WorkShiftModel::isRestDay(const QDate& date, const std::shared_ptr<db::User>& user) const
{
    const WorkShiftCell* cell = cellOf(user, date);
    return cell && cell->restDay ? RestdayState::Restday : RestdayState::Workday;
}

unsigned int WorkShiftModel::workingDayMap() const
{
    return workingDays;
}

// Takes effect with the next update(); until then the cells keep the rest days computed from the
// old map.
void WorkShiftModel::setWorkingDayMap(unsigned int value)
{
    workingDays = value;
}

QList<int> WorkShiftModel::collectUserIds() const
{
    QList<int> ids;
    for (const auto& user : users)
        ids.append(user->getId());
    return ids;
}

WorkShiftModel::Calendar WorkShiftModel::loadCalendar() const
{
    Calendar calendar;
    if (!entityManager)
        return calendar;
    calendar.exceptions = entityManager->getAll<db::CalendarException>(query);
    // Ascending ids make the choice among several exceptions on one date repeatable: the lowest id
    // comes first and is the one dayTypeOn() takes.
    std::sort(calendar.exceptions.begin(), calendar.exceptions.end(),
              [](const auto& a, const auto& b) { return a->getId() < b->getId(); });
    calendar.holidays = entityManager->getAll<db::RecurringHoliday>(query);
    for (const auto& dayType : entityManager->getAll<db::DayType>(query))
        calendar.dayTypes.insert(static_cast<int>(dayType->getCustomWeekday()), dayType);
    return calendar;
}

void WorkShiftModel::update(const QDate& first, const QDate& last, const QList<std::shared_ptr<db::User>>& rows)
{
    // The table changes shape: a reset, so that views drop their old indexes.
    beginResetModel();
    startDate = first;
    endDate = last;
    users = rows;
    // Runs once the new range and users are in place, so that an override can read them, and
    // before recompute(), which calls the per-user hook row by row.
    updateAdditionalDataCollection();
    recompute();
    endResetModel();
    // Follows the reset so that listeners connected only to dataChanged learn of the new table
    // too.
    emitAllChanged();
}

// Range and users stay the same, so the table keeps its shape and no reset is needed; views keep
// their indexes and selection.
void WorkShiftModel::update()
{
    recompute();
    emitAllChanged();
}

// Sorts the user's entries and overtime into one slot per day, so that updateCell() need not
// search the whole calendar for each date. The slots exist even without a user, which keeps
// indexing by day valid.
WorkShiftModel::RowData WorkShiftModel::loadRow(int row) const
{
    RowData data;
    const auto user = users.value(row);
    const int days = dayCount();
    data.entries.resize(static_cast<size_t>(days));
    data.overtime.resize(static_cast<size_t>(days));
    if (!user)
        return data;
    // Maps a date to its slot, or to -1 if it is invalid or outside the range.
    const auto inRange = [&](const QDate& date) {
        const int day = getDateColumn(date);
        return day >= 0 && day < days ? day : -1;
    };
    if (const auto calendar = user->getCalendar()) {
        for (const auto& entry : calendar->getCalendarEntries()) {
            // Removed entries are dropped here, so the later steps do not meet them.
            const int day = entry && !entry->isRemoved() ? inRange(entry->getDate()) : -1;
            if (day >= 0) {
                data.entries[static_cast<size_t>(day)].append(entry);
                // The same entries once more as a flat list in the calendar's order, which
                // updateByEntries() walks.
                data.inRange.append(entry);
            }
        }
    }
    for (const auto& schedule : user->getOvertimeSchedules()) {
        const int day = schedule ? inRange(schedule->getDate()) : -1;
        if (day >= 0)
            data.overtime[static_cast<size_t>(day)].append(schedule);
    }
    return data;
}

void WorkShiftModel::recompute()
{
    const int days = dayCount();
    const Calendar calendar = loadCalendar();
    // Discards the old cells completely; guesses are not lost, since they are kept in their own
    // stores.
    cells.assign(static_cast<size_t>(users.size()), {});
    for (int row = 0; row < users.size(); ++row) {
        cells[static_cast<size_t>(row)].assign(static_cast<size_t>(days), WorkShiftCell());
        // Without a valid start there are no dates to compute, but the blank cells remain, so the
        // row still has its full width.
        if (!startDate.isValid())
            continue;
        const RowData data = loadRow(row);
        for (int day = 0; day < days; ++day)
            updateCell(row, day, calendar, data);
        // The order matters: entries replace the automatic or guessed shift set by updateCell(),
        // and the shown values are derived last from the finished content.
        updateByEntries(row, data);
        deriveShown(row);
    }
}

// Sets the part of a cell that does not come from its calendar entries: rest day, guess, automatic
// shift, day type, overtime and lock. rowData must have been loaded for the same range, because
// its slots are read by day offset.
void WorkShiftModel::updateCell(int row, int day, const Calendar& calendar, const RowData& rowData)
{
    WorkShiftCell* cell = cellAt(row, day);
    const auto user = users.value(row);
    if (!cell || !user || day >= static_cast<int>(rowData.entries.size()))
        return;
    const QDate date = startDate.addDays(day);
    const auto profile = WorktimeHelper::getWorktimeProfileRelationOnDate(user, date).first;
    const bool rest =
        WorktimeHelper::isRestDay(date, user, static_cast<int>(workingDays), rowData.entries[static_cast<size_t>(day)],
                                  calendar.exceptions, calendar.holidays);

    // Starts from blank content or from the stored guess, not from the cell's previous content, so
    // nothing of an earlier computation lingers.
    cell->content = WorkShiftCellData();
    const auto guessedDay = guessedCellStore.find(date);
    if (guessedDay != guessedCellStore.end()) {
        const auto guessed = guessedDay->second.find(user->getId());
        if (guessed != guessedDay->second.end())
            cell->content = guessed->second;
    }
    WorkShiftCellData& d = cell->content;
    if (profile) {
        const auto automatic = onlyAutomaticShift(
            WorktimeHelper::getAvailableWorktimeShiftsOnDate(user, date, calendar.exceptions, calendar.holidays));
        // An automatic shift is set on workdays alone, and only if the day offers exactly one.
        if (automatic && !rest)
            d.shift = automatic;
        // The day type is left out for a profile to which calendar exceptions do not apply.
        if (WorktimeHelper::calendarExceptionCounts(profile))
            d.dayType = dayTypeOn(date, calendar);
    }
    d.overtimeSchedules = rowData.overtime[static_cast<size_t>(day)];
    d.locked = lockingHandler->isLocked(user, date, true);
    cell->restDay = rest;
}

std::shared_ptr<db::DayType> WorkShiftModel::dayTypeOn(const QDate& date, const Calendar& calendar) const
{
    // Several exceptions on one date should not exist; the first one counts.
    for (const auto& exception : calendar.exceptions) {
        // An exception settles the date even if no day type belongs to it: a date moved to a plain
        // weekday gives null, and the holidays are not consulted.
        if (exception->getDate() == date)
            return calendar.dayTypes.value(static_cast<int>(exception->getExceptionType()));
    }
    const auto holiday = common::DateTimeHelper::matchRecurringHolidays(date, calendar.holidays);
    return holiday ? holiday->getDayType() : nullptr;
}

// Lays the row's calendar entries over the cells prepared by updateCell(). Delegations and extra
// work days are written at once, while days off and shift entries are first collected by date,
// because several on one date have to be ranked. Shift entries are applied last, so their shift
// replaces that of an extra work day.
void WorkShiftModel::updateByEntries(int row, const RowData& rowData)
{
    const auto user = users.value(row);
    if (!user)
        return;
    updateAdditionalData(user);
    QMap<QDate, QList<std::shared_ptr<db::CalendarDayOffEntry>>> daysOff;
    QMap<QDate, UserCalendarHelper::EntryList> shiftEntries;
    for (const auto& entry : rowData.inRange) {
        const QDate date = entry->getDate();
        WorkShiftCell* cell = cellAt(row, getDateColumn(date));
        if (!cell)
            continue;
        WorkShiftCellData& d = cell->content;
        // Set only for days that have an entry; shownValue() needs it to decide whether a day off
        // shows its hours.
        d.worktimeProfile = WorktimeHelper::getWorktimeProfileOnDate(user, date);
        if (const auto delegacyEntry = std::dynamic_pointer_cast<db::CalendarDelegacyEntry>(entry)) {
            const auto delegacy = delegacyEntry->getDelegacy();
            if (!delegacy)
                continue;
            const auto requests = delegacy->getDelegacyRequests();
            // A delegation without requests counts as it stands. With requests, one that is
            // pending or accepted is enough; if all are closed the cell does not show it.
            if (requests.isEmpty() || std::any_of(requests.begin(), requests.end(), [](const auto& request) {
                    return isPending(request) || (request && request->getStatus() == Status::Accepted);
                }))
                d.delegacy = delegacy;
        } else if (const auto dayOff = std::dynamic_pointer_cast<db::CalendarDayOffEntry>(entry)) {
            daysOff[date].append(dayOff);
        } else if (const auto shift = std::dynamic_pointer_cast<db::CalendarShiftEntry>(entry)) {
            if (!isClosed(shift->getWorktimeShiftRequest()))
                shiftEntries[date].append(shift);
        } else if (const auto extra = std::dynamic_pointer_cast<db::CalendarExtraWorkDayEntry>(entry)) {
            d.extraWorkDayEntry = extra;
            d.shift = extra->getWorktimeShift();
        }
    }
    for (auto it = daysOff.begin(); it != daysOff.end(); ++it) {
        // The lowest rank wins, and among equals the first in calendar order. A list is created by
        // appending to it, so it is not empty and the result can be dereferenced.
        const auto best = std::min_element(it->begin(), it->end(),
                                           [](const auto& a, const auto& b) { return dayOffRank(a) < dayOffRank(b); });
        cellAt(row, getDateColumn(it.key()))->content.dayOffEntry = *best;
    }
    for (auto it = shiftEntries.begin(); it != shiftEntries.end(); ++it)
        applyShiftEntry(row, UserCalendarHelper::getPriorityShiftEntry(*it));
}

// Makes the entry the source of the cell's shift, together with its request. A null entry, or one
// whose date has no cell, changes nothing.
void WorkShiftModel::applyShiftEntry(int row, const std::shared_ptr<db::CalendarShiftEntry>& entry)
{
    WorkShiftCell* cell = entry ? cellAt(row, getDateColumn(entry->getDate())) : nullptr;
    if (!cell)
        return;
    WorkShiftCellData& d = cell->content;
    d.shiftEntry = entry;
    d.shift = entry->getWorktimeShift();
    d.shiftRequest = entry->getWorktimeShiftRequest();
    // Cleared first, so that an entry without a pending deletion leaves none behind. Of several
    // pending ones the last is kept.
    d.shiftDeletionRequest = nullptr;
    for (const auto& deletion : entry->getWorktimeShiftDeletionRequests()) {
        if (isPending(deletion))
            d.shiftDeletionRequest = deletion;
    }
}

void WorkShiftModel::loadGuessedShiftStore(const QMap<QDate, QMap<int, int>>& store)
{
    for (const auto& day : store) {
        for (auto it = day.begin(); it != day.end(); ++it) {
            const auto user = entityManager ? entityManager->getById<db::User>(it.key(), query) : nullptr;
            if (!user || getUserRow(user) < 0)
                return; // the whole answer is of another table
        }
    }
    // Merges by date: days that the answer lacks stay stored, while a day it contains replaces
    // that day's whole map of users.
    if (store != guessedShiftStore) {
        for (auto it = store.begin(); it != store.end(); ++it)
            guessedShiftStore.insert(it.key(), it.value());
    }
    const Calendar calendar = loadCalendar();
    // prepareGuess() reads the rest days of the cells as last computed, so it runs before
    // update(), which then copies the prepared guesses into the new cells.
    for (auto day = store.begin(); day != store.end(); ++day) {
        for (auto it = day->begin(); it != day->end(); ++it)
            prepareGuess(day.key(), it.key(), it.value(), calendar);
    }
    update();
}

// Prepares the stored guesses again against the present calendar. The argument is a copy, which
// keeps it apart from the member that the other overload may write to.
void WorkShiftModel::loadGuessedShiftStore()
{
    loadGuessedShiftStore(QMap<QDate, QMap<int, int>>(guessedShiftStore));
}

// Turns one answered shift id into the cell content that updateCell() starts from. entityManager
// is not tested here, because the caller returns early if it cannot resolve the users through it.
void WorkShiftModel::prepareGuess(const QDate& date, int userId, int shiftId, const Calendar& calendar)
{
    const auto user = entityManager->getById<db::User>(userId, query);
    // An id of -1 means that no shift was found. It yields no cell content, but it stays in
    // guessedShiftStore, where hasGuess() sees it.
    const auto shift = shiftId == -1 ? nullptr : entityManager->getById<db::WorktimeShift>(shiftId, query);
    // The table has no cell outside its range to show the guess in.
    if (!shift || !user || !cellOf(user, date))
        return;
    const bool rest = isRestDay(date, user) != RestdayState::Workday;
    // On such a workday updateCell() sets the single automatic shift itself, so a guess would have
    // no use.
    if (!rest
        && onlyAutomaticShift(
            WorktimeHelper::getAvailableWorktimeShiftsOnDate(user, date, calendar.exceptions, calendar.holidays)))
        return;
    const auto hasEntry = [&](db::EntityType type) {
        return !UserCalendarHelper::getCalendarEntries(user, date, type, true).isEmpty();
    };
    WorkShiftCellData guess;
    guess.guessedOnWorkday = !hasEntry(db::EntityType::CalendarShiftEntry);
    guess.guessedShiftCode = shift->getCode();
    guess.shift = shift;
    // On a rest day the workday flag needs both kinds of entry to be absent. With neither entry
    // both flags are true; with a shift entry alone only guessedOnRestDay is; with an extra work
    // day entry both are false.
    if (rest) {
        guess.guessedOnRestDay = !hasEntry(db::EntityType::CalendarExtraWorkDayEntry);
        guess.guessedOnWorkday = guess.guessedOnWorkday && guess.guessedOnRestDay;
    }
    guessedCellStore[date][userId] = guess;
}

// Drops one user's guess for one day from both stores and rebuilds that cell without it. Days left
// without guesses are removed from the stores too, so a stored date has at least one user.
void WorkShiftModel::resetGuessedShiftStore(const QDate& date, int userId)
{
    auto day = guessedShiftStore.find(date);
    if (day != guessedShiftStore.end() && day->contains(userId)) {
        day->remove(userId);
        if (day->isEmpty())
            guessedShiftStore.erase(day);
        auto cellsOfDay = guessedCellStore.find(date);
        if (cellsOfDay != guessedCellStore.end()) {
            cellsOfDay->second.erase(userId);
            if (cellsOfDay->second.empty())
                guessedCellStore.erase(cellsOfDay);
        }
    }
    const auto user = entityManager ? entityManager->getById<db::User>(userId, query) : nullptr;
    const int row = getUserRow(user);
    // Also ends here for a user who is not in the table or a date outside it: the stores are
    // cleared by then, and there is no cell to rebuild.
    if (!cellAt(row, getDateColumn(date)))
        return;
    // The whole row is loaded because updateByEntries() walks all its entries; on the cells that
    // were not rebuilt it writes their own entries again.
    const RowData rowData = loadRow(row);
    updateCell(row, getDateColumn(date), loadCalendar(), rowData);
    updateByEntries(row, rowData);
    deriveShown(row);
}

// Asks both stores, because the first also holds users whose answer was -1 and who have no
// prepared cell. They count as answered and are not collected again.
bool WorkShiftModel::hasGuess(const QDate& date, int userId) const
{
    if (guessedShiftStore.value(date).contains(userId))
        return true;
    const auto day = guessedCellStore.find(date);
    return day != guessedCellStore.end() && day->second.count(userId) > 0;
}

QPair<QPair<QDate, QDate>, QList<int>> WorkShiftModel::collectAllUserDataForShiftGuessing() const
{
    // Starts with the ends swapped, so that min and max settle on the open cells. If no cell is
    // open, the range stays reversed for a range of several days and the id list is empty.
    QDate first = endDate;
    QDate last = startDate;
    QList<int> ids;
    for (int row = 0; row < static_cast<int>(cells.size()); ++row) {
        const int userId = users.at(row)->getId();
        const auto& days = cells[static_cast<size_t>(row)];
        for (int day = 0; day < static_cast<int>(days.size()); ++day) {
            const WorkShiftCellData& d = days[static_cast<size_t>(day)].content;
            if (d.shift || d.dayOffEntry || d.dayType || d.delegacy)
                continue;
            const QDate date = startDate.addDays(day);
            first = std::min(first, date);
            last = std::max(last, date);
            // The id is added once per open day, so a user with two such days appears twice. A day
            // already answered with no shift still widens the date range but adds no id.
            if (!hasGuess(date, userId))
                ids.append(userId);
        }
    }
    return {{first, last}, ids};
}

QMap<std::shared_ptr<db::User>, QList<QDate>>
WorkShiftModel::collectDatesAndUsersByIndices(const QList<QModelIndex>& indexes, bool skipGuessed) const
{
    QMap<std::shared_ptr<db::User>, QList<QDate>> result;
    for (const QModelIndex& index : indexes) {
        const QDate date = getDate(index);
        const auto user = getUser(index);
        // Skips cells in additional columns, for which getDate() gives an invalid date. The dates
        // of a user keep the order of the indexes.
        if (!date.isValid() || !user)
            continue;
        if (skipGuessed && hasGuess(date, user->getId()))
            continue;
        result[user].append(date);
    }
    return result;
}

// Lists the shifts that concern the user on that day, followed by the cell's other assignments.
// shifts and shiftEntries run in parallel: whatever is appended to one needs a partner in the
// other, null where a shift has no entry.
AssignmentData WorkShiftModel::getAssignmentData(std::shared_ptr<db::User> user, const QDate& date) const
{
    AssignmentData data;
    const WorkShiftCell* cell = cellOf(user, date);
    if (!cell)
        return data;
    data.isRestDay = isRestDay(date, user) != RestdayState::Workday;
    for (const auto& entry :
         UserCalendarHelper::getCalendarEntries(user, date, db::EntityType::CalendarShiftEntry, false)) {
        const auto request = entry->getWorktimeShiftRequest();
        // An entry whose request is accepted, declined or withdrawn is passed over here; the shift
        // in effect is added further down if the list still lacks it.
        if (request && !isPending(request))
            continue;
        data.shiftEntries.append(entry);
        data.shifts.append(std::static_pointer_cast<db::CalendarShiftEntry>(entry)->getWorktimeShift());
    }
    // While the only shift entry is still a pending request, the automatic shift of a workday has
    // not been replaced yet, so both are listed, the automatic one with a null entry.
    if (data.shiftEntries.size() == 1 && data.shiftEntries.first()
        && isPending(data.shiftEntries.first()->getWorktimeShiftRequest()) && !data.isRestDay) {
        const Calendar calendar = loadCalendar();
        if (const auto automatic = onlyAutomaticShift(
                WorktimeHelper::getAvailableWorktimeShiftsOnDate(user, date, calendar.exceptions, calendar.holidays))) {
            data.shifts.append(automatic);
            data.shiftEntries.append(nullptr);
        }
    }
    const WorkShiftCellData& d = cell->content;
    if (!data.shifts.contains(d.shift)) {
        data.shifts.append(d.shift);
        data.shiftEntries.append(d.shiftEntry);
    }
    data.extraWorkDayEntry = d.extraWorkDayEntry;
    data.overtimeSchedules = d.overtimeSchedules;
    // Sorts the copy in the result, not the cell's own list; schedules with equal keys keep their
    // order.
    std::stable_sort(data.overtimeSchedules.begin(), data.overtimeSchedules.end(), overtimeBefore);
    data.dayOffEntry = d.dayOffEntry;
    if (!data.shifts.isEmpty())
        data.shiftDetectionMethod = d.guessedOnWorkday ? db::ShiftDetectionMethods::DetectedAutomatically
                                                       : db::ShiftDetectionMethods::AssignedInCalendar;
    return data;
}

} // namespace sarvik::client
