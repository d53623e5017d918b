/*
 * Lays worktime profiles over the base month grid: the list of periods is searched for a cell's
 * date, and the period found supplies the detail text and the background colour. data() handles
 * these two roles for the date rows and leaves the weekday row and the remaining roles to the base
 * model. A change to the list reaches the views through notifyDataChanged.
 */
#include "calendar/PreviewCompanyCalendarModel.h"

#include "sarvik/common/Localizer.h"
#include "sarvik/db/WorktimeProfile.h"

namespace sarvik::client {

const QColor PreviewCompanyCalendarModel::colorProfileWorkDay(35, 210, 40);
const QColor PreviewCompanyCalendarModel::colorProfileRestDay(75, 170, 80);

PreviewCompanyCalendarModel::PreviewCompanyCalendarModel(std::shared_ptr<core::ISettingsCache> settingsCache,
                                                         QObject* parent)
    : CalendarModelBase(std::move(settingsCache), parent)
{
}

void PreviewCompanyCalendarModel::addWorktimeProfileData(const ProfilePtr& profile, const QDate& validFrom,
                                                         const QDate& validTo, int periodicIndex)
{
    worktimeData.append({profile, validFrom, validTo, periodicIndex});
}

void PreviewCompanyCalendarModel::clearWorktimeProfileData()
{
    worktimeData.clear();
}

void PreviewCompanyCalendarModel::setWorktimeProfileData(const ProfilePtr& profile, const QDate& validFrom,
                                                         const QDate& validTo, int periodicIndex)
{
    worktimeData.clear();
    addWorktimeProfileData(profile, validFrom, validTo, periodicIndex);
    notifyDataChanged();
}

void PreviewCompanyCalendarModel::notifyDataChanged()
{
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

PreviewCompanyCalendarModel::WorktimeDataStruct
PreviewCompanyCalendarModel::getWorktimeDataForDate(const QDate& date) const
{
    for (const auto& period : worktimeData) {
        // Both ends are inclusive and a null end leaves the period open: 1 to 5 March covers the
        // 1st and the 5th.
        if (period.profile && period.validFrom.isValid() && period.validFrom <= date
            && (period.validTo.isNull() || period.validTo >= date))
            return period;
    }
    return {};
}

QVariant PreviewCompanyCalendarModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 1 || index.row() >= rowCount() || index.column() >= columnCount())
        return CalendarModelBase::data(index, role);
    const QDate date = getDateByIndex(index);
    if (role == Qt::DisplayRole) {
        announceProfile(index, date);
        return date.day();
    }
    // Dates of the neighbouring months keep the base background even when a period covers them.
    if (role == Qt::BackgroundRole && isDayInMonth(index)) {
        const QVariant background = profileBackground(index, date);
        if (background.isValid())
            return background;
    }
    return CalendarModelBase::data(index, role);
}

void PreviewCompanyCalendarModel::announceProfile(const QModelIndex& index, const QDate& date) const
{
    // A date without a profile is announced too, with empty details, so that a view can drop the
    // name it showed before.
    emit removeTitle(index);
    const auto profile = getWorktimeDataForDate(date).profile;
    emit setItemTitle(index, QString(), QString());
    emit setItemDetails(index,
                        profile ? common::Localizer::localize(profile->getName(), QStringLiteral("WorktimeProfile"))
                                : QString());
}

// Invalid where the base model's background applies.
QVariant PreviewCompanyCalendarModel::profileBackground(const QModelIndex& index, const QDate& date) const
{
    const auto period = getWorktimeDataForDate(date);
    if (!period.profile)
        return QVariant();
    bool workday = true;
    switch (int(period.profile->getWorkdaySettings())) {
    case 0:
        workday = data(index, IsWorkdayRole).toBool();
        break;
    case 1:
        // dayOfWeek() runs from 1 for Monday to 7 for Sunday, so Monday is bit 0: a mask of 31
        // makes Monday to Friday workdays.
        workday = (unsigned(period.profile->getWorkdayMask()) >> (date.dayOfWeek() - 1)) & 1u;
        break;
    case 2: {
        const qint64 workdays = period.profile->getPeriodWorkdays();
        const qint64 cycle = workdays + period.profile->getPeriodRestdays();
        // Has to come before the modulo, which would otherwise divide by zero.
        if (cycle <= 0)
            return QVariant();
        // Workdays lead the cycle. With 4 workdays, 2 rest days and index 1, three days after
        // validFrom gives (3 + 1) % 6 = 4, a rest day. Adding cycle once more keeps a negative
        // index in range: -1 becomes 5.
        const qint64 day = ((period.validFrom.daysTo(date) + period.periodicIndex) % cycle + cycle) % cycle;
        workday = day < workdays;
        break;
    }
    case 3:
        break;
    default:
        return QVariant();
    }
    return workday ? colorProfileWorkDay : colorProfileRestDay;
}

} // namespace sarvik::client
