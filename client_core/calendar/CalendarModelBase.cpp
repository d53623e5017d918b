#include "calendar/CalendarModelBase.h"

#include "helpers/WeekdayHelper.h"
#include "session/ISettingsCache.h"

#include "sarvik/common/DateTimeHelper.h"
#include "sarvik/db/CalendarException.h"
#include "sarvik/db/RecurringHoliday.h"

#include <QFont>

#include <algorithm>
#include <utility>
#include <stdexcept>

namespace sarvik::client {

namespace {

constexpr int gridSize = 7;
constexpr int maxDaysAfterStart = 36;

int settingOr(const std::shared_ptr<core::ISettingsCache>& settings, db::SettingsDataKey key, int fallback)
{
    return settings && settings->hasKey(key) ? settings->getValue(key).toInt() : fallback;
}

QDate lastDayOfMonth(const QDate& date)
{
    return QDate(date.year(), date.month(), date.daysInMonth());
}

} // namespace

CalendarModelBase::CalendarModelBase(std::shared_ptr<core::ISettingsCache> settings, QObject* parent)
    : QAbstractTableModel(parent), displayedDate(QDate::currentDate()), settingsCache(std::move(settings)),
      startDate(displayedDate.addDays(1 - displayedDate.day())), endDate(lastDayOfMonth(displayedDate))
{
    int firstDay = settingOr(settingsCache, db::SettingsDataKey::FirstDayOfWeek, 1);
    if (firstDay < 1 || firstDay > 7)
        firstDay = 1;
    firstDayOfWeek = WeekdayHelper::dayInWeekToWeekdayType(firstDay);
    // In week order from the model's own first day, custom days last.
    const unsigned mask = unsigned(settingOr(settingsCache, db::SettingsDataKey::WorkingDays, 31));
    for (const db::WeekdayType day : WeekdayHelper::getAllPossibleWeekdaysInOrder(firstDayOfWeek)) {
        if (WeekdayHelper::isWeekdayInMask(day, mask))
            workdays.append(day);
    }
}

CalendarModelBase::~CalendarModelBase() = default;

// A cell has no children: a table answers 7 only at its root.
int CalendarModelBase::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : gridSize;
}

int CalendarModelBase::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : gridSize;
}

QVariant CalendarModelBase::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= gridSize || index.column() >= gridSize)
        return QVariant();
    if (index.row() == 0)
        return headerCellData(index.column(), role);
    return dateData(index, getDateByIndex(index), role);
}

QVariant CalendarModelBase::headerCellData(int column, int role) const
{
    const db::WeekdayType day = WeekdayHelper::getAllPossibleWeekdaysInOrder(firstDayOfWeek).at(column);
    switch (role) {
    case Qt::DisplayRole:
        return WeekdayHelper::weekdayToUltraShortString(day, nullptr);
    case Qt::FontRole:
        return QFont(QStringLiteral("Montserrat"), 11);
    case Qt::TextAlignmentRole:
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::BackgroundRole:
        return headerColor;
    case WeekdayTypeRole:
        return int(day);
    default:
        return QVariant();
    }
}

QVariant CalendarModelBase::dateData(const QModelIndex& index, const QDate& date, int role) const
{
    const bool inRange = startDate <= date && date <= endDate;
    switch (role) {
    case Qt::DisplayRole:
    case DayOfMonthRole:
        return date.day();
    case Qt::FontRole:
        return QFont(QStringLiteral("Arial Black"), 12);
    case Qt::TextAlignmentRole:
        return int(Qt::AlignLeft | Qt::AlignTop);
    case Qt::BackgroundRole: {
        const bool workday = data(index, IsWorkdayRole).toBool();
        if (inRange)
            return workday ? workdayColor : restDayColor;
        return workday ? outsideWorkdayColor : outsideRestDayColor;
    }
    case Qt::ForegroundRole:
        return inRange ? QVariant() : QVariant(QColor(Qt::gray));
    case WeekdayTypeRole:
        return date.isValid() ? QVariant(int(weekdayOnDate(date))) : QVariant();
    case IsWorkdayRole: {
        const QVariant day = data(index, WeekdayTypeRole);
        return day.isValid() && workdays.contains(db::WeekdayType(day.toInt()));
    }
    case InRangeRole:
        return inRange;
    case IsDisplayedDateRole:
        return date == displayedDate;
    case HasExceptionRole:
        return date.isValid() ? QVariant(hasException(date)) : QVariant();
    case IsRecurringHolidayRole:
        return date.isValid() ? QVariant(isRecurringHoliday(date)) : QVariant();
    default:
        return QVariant();
    }
}

Qt::ItemFlags CalendarModelBase::flags(const QModelIndex& index) const
{
    if (!index.isValid() || index.row() >= gridSize || index.column() >= gridSize || !isDayInMonth(index))
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}

void CalendarModelBase::clear()
{
    setCalendarExceptions({});
    setRecurringHolidays({});
}

void CalendarModelBase::setViewWidgetFontMetrics(const QFontMetrics&) {}

void CalendarModelBase::setViewWidgetWidth(int) {}

QDate CalendarModelBase::firstShownDate() const
{
    const int back = (startDate.dayOfWeek() - WeekdayHelper::weekdayToDayInWeek(firstDayOfWeek) + 7) % 7;
    return startDate.addDays(-back);
}

QDate CalendarModelBase::getDateByIndex(const QModelIndex& index) const
{
    return firstShownDate().addDays(7 * (index.row() - 1) + index.column());
}

int CalendarModelBase::getDayOfMonth(const QModelIndex& index) const
{
    return getDateByIndex(index).day();
}

bool CalendarModelBase::isDayInMonth(const QModelIndex& index) const
{
    const QDate date = getDateByIndex(index);
    return startDate <= date && date <= endDate;
}

QModelIndex CalendarModelBase::getIndexFromDate(const QDate& date) const
{
    const QDate first = firstShownDate();
    const qint64 offset = first.daysTo(date);
    if (!date.isValid() || offset < 0 || offset >= 6 * 7)
        return QModelIndex();
    return index(int(offset / 7) + 1, int(offset % 7));
}

QDate CalendarModelBase::getDisplayedDate() const
{
    return displayedDate;
}

QDate CalendarModelBase::getStartDate() const
{
    return startDate;
}

QDate CalendarModelBase::getEndDate() const
{
    return endDate;
}

QList<db::WeekdayType> CalendarModelBase::getWorkdays() const
{
    return workdays;
}

template <typename Change>
void CalendarModelBase::resetWith(Change change)
{
    if (notifyChanges)
        beginResetModel();
    change();
    if (notifyChanges)
        endResetModel();
}

void CalendarModelBase::gotoMonth(const QDate& date)
{
    if (!date.isValid())
        return;
    resetWith([&] {
        displayedDate = date;
        startDate = date.addDays(1 - date.day());
        endDate = lastDayOfMonth(date);
    });
    emit signalMonthChanged();
}

void CalendarModelBase::nextMonth()
{
    gotoMonth(displayedDate.addMonths(1));
}

void CalendarModelBase::prevMonth()
{
    gotoMonth(displayedDate.addMonths(-1));
}

void CalendarModelBase::setDisplayedDate(const QDate& date)
{
    gotoMonth(date);
}

void CalendarModelBase::setDateLimits(const QDate& start, const QDate& end)
{
    if (!start.isValid() || !end.isValid())
        return;
    if (start.daysTo(end) > maxDaysAfterStart)
        throw std::runtime_error("Max 36 days can be displayed in a calendar widget!");
    resetWith([&] {
        startDate = start;
        endDate = end;
        displayedDate = start;
    });
    emit signalMonthChanged();
}

void CalendarModelBase::setFirstDayOfWeek(db::WeekdayType day)
{
    if (!WeekdayHelper::isNormalDay(day))
        throw std::invalid_argument("Invalid weekday (use -1 for autoresolve to SettingsCache)");
    resetWith([&] { firstDayOfWeek = day; });
}

void CalendarModelBase::announceAllCells()
{
    if (notifyChanges)
        emit dataChanged(index(0, 0), index(gridSize - 1, gridSize - 1));
}

void CalendarModelBase::setWorkdays(const QList<db::WeekdayType>& days)
{
    workdays = days;
    announceAllCells();
}

void CalendarModelBase::setCalendarExceptions(const QSet<ExceptionPtr>& exceptions)
{
    calendarExceptions = exceptions;
    announceAllCells();
}

void CalendarModelBase::setRecurringHolidays(const QList<HolidayPtr>& holidays)
{
    recurringHolidays = holidays;
    announceAllCells();
}

void CalendarModelBase::refreshCalendar(db::WeekdayType firstDay, const QList<db::WeekdayType>& days,
                                        const QSet<ExceptionPtr>& exceptions, const QList<HolidayPtr>& holidays)
{
    if (!WeekdayHelper::isNormalDay(firstDay))
        throw std::invalid_argument("Invalid weekday (use -1 for autoresolve to SettingsCache)");
    const bool notify = notifyChanges;
    if (notify)
        beginResetModel();
    notifyChanges = false;
    firstDayOfWeek = firstDay;
    setWorkdays(days);
    setCalendarExceptions(exceptions);
    recurringHolidays = holidays;
    notifyChanges = notify;
    if (notify)
        endResetModel();
}

// Of several exceptions on the date the oldest decides, whatever order the set
// keeps: saved ones by id, then new ones (ids up to 0) in the order made.
db::WeekdayType CalendarModelBase::weekdayOnDate(const QDate& date) const
{
    const auto age = [](const ExceptionPtr& exception) {
        return std::make_pair(exception->getId() <= 0, qAbs(exception->getId()));
    };
    ExceptionPtr oldest;
    for (const auto& exception : calendarExceptions) {
        if (exception && exception->getDate() == date && (!oldest || age(exception) < age(oldest)))
            oldest = exception;
    }
    if (oldest)
        return oldest->getExceptionType();
    return db::WeekdayType(common::DateTimeHelper::effectiveWeekday(date, {}, recurringHolidays));
}

bool CalendarModelBase::hasException(const QDate& date) const
{
    return std::any_of(calendarExceptions.cbegin(), calendarExceptions.cend(),
                       [&](const ExceptionPtr& exception) { return exception && exception->getDate() == date; });
}

bool CalendarModelBase::isRecurringHoliday(const QDate& date) const
{
    return common::DateTimeHelper::matchRecurringHolidays(date, recurringHolidays) != nullptr;
}

} // namespace sarvik::client
