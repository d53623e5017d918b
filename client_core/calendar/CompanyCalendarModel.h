#pragma once

#include "calendar/CalendarModelBase.h"

namespace sarvik::client {

class EntityManager;

// The company calendar editor's month: every date with a calendar exception
// or a recurring holiday gets a title with its day type's icon and short name.
// A date moved to a plain weekday shows the swap icon and that weekday; a
// custom day whose day type is gone keeps the day-type icon without a name.
class PORVANE_CLIENT_CORE_EXPORT CompanyCalendarModel : public CalendarModelBase
{
    Q_OBJECT

public:
    // Throws "Can't get DayType without entityManager!" without a manager.
    CompanyCalendarModel(std::shared_ptr<EntityManager> entityManager,
                         std::shared_ptr<core::ISettingsCache> settingsCache, QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    static const QString swapDateIconName;

protected:
    std::shared_ptr<EntityManager> entityManager;

private:
    void announceTitle(const QModelIndex& index) const;
};

} // namespace sarvik::client
