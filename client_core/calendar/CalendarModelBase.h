#pragma once

#include "porvane_client_core_export.h"

#include "sarvik/db/PointerHash.h"
#include "sarvik/db/WeekdayType.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QDate>
#include <QFontMetrics>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>

#include <memory>

namespace sarvik::db {
class CalendarException;
class RecurringHoliday;
} // namespace sarvik::db

namespace sarvik::client {

namespace core {
class ISettingsCache;
}

// One month (or up to 37 days) as a grid of weeks: row 0 names the weekdays,
// rows 1 to 6 hold the dates from the week of the first shown day, with the
// company's working days, calendar exceptions and recurring holidays applied.
// A date's kind of day: its calendar exception (of several on one date, the
// oldest), else the first holiday on it by its day type, else its
// weekday, which a holiday without a day type also leaves. Per-cell
// decorations go to the view through the signals.
class PORVANE_CLIENT_CORE_EXPORT CalendarModelBase : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Role {
        DayOfMonthRole = Qt::UserRole + 47,
        WeekdayTypeRole,
        IsWorkdayRole,
        InRangeRole,
        IsDisplayedDateRole,
        HasExceptionRole,
        IsRecurringHolidayRole,
    };

    using ExceptionPtr = std::shared_ptr<db::CalendarException>;
    using HolidayPtr = std::shared_ptr<db::RecurringHoliday>;

    // The first day of the week and the working days come from the settings.
    explicit CalendarModelBase(std::shared_ptr<core::ISettingsCache> settingsCache, QObject* parent = nullptr);
    ~CalendarModelBase() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    virtual void clear();
    virtual void setViewWidgetFontMetrics(const QFontMetrics& metrics);
    virtual void setViewWidgetWidth(int width);

    QDate getDateByIndex(const QModelIndex& index) const;
    int getDayOfMonth(const QModelIndex& index) const;
    bool isDayInMonth(const QModelIndex& index) const;
    // Invalid for a date outside the six weeks shown.
    QModelIndex getIndexFromDate(const QDate& date) const;

    QDate getDisplayedDate() const;
    QList<db::WeekdayType> getWorkdays() const;

    void setDisplayedDate(const QDate& date);
    // Throws "Max 36 days can be displayed in a calendar widget!" and keeps
    // the range when end is more than 36 days after start; ignores invalid dates.
    void setDateLimits(const QDate& start, const QDate& end);
    // One of the seven weekdays; any other value throws std::invalid_argument
    // and leaves the grid as it was (here and in refreshCalendar).
    void setFirstDayOfWeek(db::WeekdayType day);
    void setWorkdays(const QList<db::WeekdayType>& days);
    void setCalendarExceptions(const QSet<ExceptionPtr>& exceptions);
    void setRecurringHolidays(const QList<HolidayPtr>& holidays);
    // All four in one reset.
    void refreshCalendar(db::WeekdayType firstDay, const QList<db::WeekdayType>& days,
                         const QSet<ExceptionPtr>& exceptions, const QList<HolidayPtr>& holidays);

signals:
    void setItemTitle(const QModelIndex& index, const QString& iconName, const QString& text = QString()) const;
    void setItemDetails(const QModelIndex& index, const QString& details) const;
    void setItemDetailsIcon(const QModelIndex& index, const QString& iconName) const;
    void setItemAdditionalData(const QModelIndex& index, const QList<QPair<QString, QString>>& additionalData) const;
    void setItemIndicatorIcons(const QModelIndex& index, const QList<QPair<QString, QString>>& icons) const;
    void setShiftColor(const QModelIndex& index, const QColor& color) const;
    void setTooltipForItem(const QModelIndex& index, const QString& tooltip) const;
    void signalMonthChanged();
    void removeTitle(const QModelIndex& index) const;
    void signalNotifyChanged();
    void signalClearChanged();

public slots:
    void prevMonth();
    void nextMonth();
    void gotoMonth(const QDate& date);
    QDate getStartDate() const;
    QDate getEndDate() const;

protected:
    // The effective kind of day of a valid date.
    db::WeekdayType weekdayOnDate(const QDate& date) const;
    bool hasException(const QDate& date) const;
    bool isRecurringHoliday(const QDate& date) const;

    QDate displayedDate;
    db::WeekdayType firstDayOfWeek;
    QList<db::WeekdayType> workdays;
    std::shared_ptr<core::ISettingsCache> settingsCache;
    QSet<ExceptionPtr> calendarExceptions;
    QList<HolidayPtr> recurringHolidays;
    QDate startDate;
    QDate endDate;
    QColor headerColor{255, 255, 255};
    QColor workdayColor{255, 255, 255};
    QColor restDayColor{241, 245, 247};
    QColor outsideRestDayColor{241, 245, 247};
    QColor outsideWorkdayColor{255, 255, 255};
    QColor spareColor1{109, 132, 189};
    QColor spareColor2{109, 132, 189};
    bool notifyChanges = true;

private:
    QVariant headerCellData(int column, int role) const;
    QVariant dateData(const QModelIndex& index, const QDate& date, int role) const;
    QDate firstShownDate() const;
    void announceAllCells();
    template <typename Change>
    void resetWith(Change change);
};

} // namespace sarvik::client
