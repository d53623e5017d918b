#pragma once

#include "calendar/CalendarModelBase.h"

namespace sarvik::db {
class WorktimeProfile;
}

namespace sarvik::client {

// How worktime profiles lay out working days and rest days: each date shows
// the name of the profile valid on it and its colour as a workday or rest day
// of that profile. A period includes its valid-to day; the first period added
// that covers a date decides. A periodic profile without days in its cycle,
// like a date outside every period, is shown as the company calendar shows it.
class PORVANE_CLIENT_CORE_EXPORT PreviewCompanyCalendarModel : public CalendarModelBase
{
    Q_OBJECT

public:
    using ProfilePtr = std::shared_ptr<db::WorktimeProfile>;

    static const QColor colorProfileWorkDay;
    static const QColor colorProfileRestDay;

    explicit PreviewCompanyCalendarModel(std::shared_ptr<core::ISettingsCache> settingsCache,
                                         QObject* parent = nullptr);

    // Adding and clearing announce nothing: call notifyDataChanged after.
    void addWorktimeProfileData(const ProfilePtr& profile, const QDate& validFrom, const QDate& validTo,
                                int periodicIndex);
    void clearWorktimeProfileData();
    void setWorktimeProfileData(const ProfilePtr& profile, const QDate& validFrom, const QDate& validTo,
                                int periodicIndex);
    void notifyDataChanged();

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    struct WorktimeDataStruct
    {
        ProfilePtr profile;
        QDate validFrom;
        QDate validTo;
        int periodicIndex = 0;
    };

    WorktimeDataStruct getWorktimeDataForDate(const QDate& date) const;
    void announceProfile(const QModelIndex& index, const QDate& date) const;
    QVariant profileBackground(const QModelIndex& index, const QDate& date) const;

    QList<WorktimeDataStruct> worktimeData;
};

} // namespace sarvik::client
