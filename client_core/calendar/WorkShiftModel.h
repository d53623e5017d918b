#pragma once

#include "porvane_client_core_export.h"

#include "calendar/AssignmentDataProvider.h"
#include "calendar/IUserCalendarInfoModel.h"
#include "calendar/WorkShiftCell.h"

#include <QAbstractTableModel>
#include <QDate>
#include <QIcon>
#include <QList>
#include <QMap>
#include <QPair>

#include <map>
#include <memory>
#include <vector>

namespace sarvik::common {
class CalendarLockingHandler;
}

namespace sarvik::db {
class CalendarShiftEntry;
class DayType;
class OvertimeSchedule;
class UserCalendarEntryAbstract;
} // namespace sarvik::db

namespace sarvik::client {

class EntityManager;

namespace core {
class IAuthContext;
}

// Users by days: what each user's calendar says about each day of a range.
// A user, column or date outside the table gives empty values; the cells
// of a user the operator may not read show nothing but the no-access mark
// (no shift letter, colour, font or overtime marker either). Several
// calendar exceptions on one date: the first one counts. A day off without
// a type shows neither text nor picture. A guess for a day outside the
// range is kept unshown until a range holds the day and guesses are loaded.
// What a cell shows is derived from its entities when the table is updated
// or refreshed, so that repaints only read it.
class PORVANE_CLIENT_CORE_EXPORT WorkShiftModel : public QAbstractTableModel,
                                                  public IUserCalendarInfoModel,
                                                  public AssignmentDataProvider
{
    Q_OBJECT

public:
    // Roles of the cell's corner marker.
    enum MarkerRole {
        MarkerColorRole = 314,
        MarkerSizeRole = 315,
        MarkerTextRole = 316,
        MarkerWidthRole = 317,
        MarkerHeightRole = 318
    };

    WorkShiftModel(std::shared_ptr<EntityManager> entityManager, unsigned int workingDayMap,
                   std::shared_ptr<core::IAuthContext> authContext, QObject* parent = nullptr);
    ~WorkShiftModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Columns a derived model puts before the first date.
    virtual int getAdditionalColumnCount() const;
    virtual void sort();

    // Derives what every cell shows from its entities again and tells the views.
    void refresh();
    QDate getDate(const QModelIndex& index) const;
    int getDateColumn(const QDate& date) const;
    std::shared_ptr<db::User> getUser(const QModelIndex& index) const;
    int getUserRow(const std::shared_ptr<db::User>& user) const;
    std::shared_ptr<db::WorktimeShift> getShift(const std::shared_ptr<db::User>& user, const QDate& date) const;
    bool isShiftGuessed(const QModelIndex& index) const;
    std::shared_ptr<db::WorktimeShift> getGuessedShift(const QModelIndex& index) const;
    RestdayState isRestDay(const QDate& date, const std::shared_ptr<db::User>& user) const override;
    unsigned int workingDayMap() const;
    void setWorkingDayMap(unsigned int value);
    QList<int> collectUserIds() const;

    void update(const QDate& first, const QDate& last, const QList<std::shared_ptr<db::User>>& users);
    void update();
    void loadGuessedShiftStore(const QMap<QDate, QMap<int, int>>& store);
    void loadGuessedShiftStore();
    void resetGuessedShiftStore(const QDate& date, int userId);
    QPair<QPair<QDate, QDate>, QList<int>> collectAllUserDataForShiftGuessing() const;
    QMap<std::shared_ptr<db::User>, QList<QDate>> collectDatesAndUsersByIndices(const QList<QModelIndex>& indexes,
                                                                                bool skipGuessed) const;
    AssignmentData getAssignmentData(std::shared_ptr<db::User> user, const QDate& date) const override;

protected:
    virtual void updateAdditionalData(std::shared_ptr<db::User> user);
    virtual void updateAdditionalDataCollection();

    // Null outside the table.
    const WorkShiftCell* cellAt(int row, int day) const;

private:
    struct Calendar;
    using Shown = WorkShiftCell::Shown;

    int dayCount() const;
    WorkShiftCell* cellAt(int row, int day);
    const WorkShiftCell* cellOf(const std::shared_ptr<db::User>& user, const QDate& date) const;
    bool mayRead(const std::shared_ptr<db::User>& user, const QDate& date) const;
    QVariant noAccessData(int role) const;
    Shown shownValue(const WorkShiftCell& cell) const;
    void deriveShown(int row);
    void emitAllChanged();
    QVariant cellData(const WorkShiftCell& cell, const std::shared_ptr<db::User>& user, const QDate& date,
                      int role) const;
    QVariant tooltip(const WorkShiftCellData& data, const std::shared_ptr<db::User>& user, const QDate& date) const;
    QVariant overtimeText(const WorkShiftCellData& data) const;

    // Exceptions, holidays and day types are read once per recomputation.
    Calendar loadCalendar() const;
    // The row user's calendar entries and overtime schedules of the range,
    // by day; read once per row.
    struct RowData
    {
        std::vector<QList<std::shared_ptr<db::UserCalendarEntryAbstract>>> entries;
        std::vector<QList<std::shared_ptr<db::OvertimeSchedule>>> overtime;
        QList<std::shared_ptr<db::UserCalendarEntryAbstract>> inRange;
    };
    RowData loadRow(int row) const;
    void recompute();
    void updateCell(int row, int day, const Calendar& calendar, const RowData& rowData);
    void updateByEntries(int row, const RowData& rowData);
    void applyShiftEntry(int row, const std::shared_ptr<db::CalendarShiftEntry>& entry);
    std::shared_ptr<db::DayType> dayTypeOn(const QDate& date, const Calendar& calendar) const;
    void prepareGuess(const QDate& date, int userId, int shiftId, const Calendar& calendar);
    bool hasGuess(const QDate& date, int userId) const;

    std::vector<std::vector<WorkShiftCell>> cells;
    std::map<QDate, std::map<int, WorkShiftCellData>> guessedCellStore;
    std::shared_ptr<EntityManager> entityManager;
    std::shared_ptr<common::CalendarLockingHandler> lockingHandler;
    QList<std::shared_ptr<db::User>> users;
    unsigned int workingDays;
    std::shared_ptr<core::IAuthContext> authContext;
    QDate startDate;
    QDate endDate;
    QMap<QDate, QMap<int, int>> guessedShiftStore;
};

} // namespace sarvik::client
