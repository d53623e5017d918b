#pragma once

#include "vexa_common_export.h"
#include "sarvik/common/ui/IDockableWidgetBase.h"
#include "sarvik/common/ui/details/IMonitoringWidgetMeta.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <tuple>

class QWidget;

namespace sarvik::db {
class Door;
}

namespace sarvik::common {

// The live monitoring dock: the newest events of a monitor profile, or of
// fixed doors, users and event codes when another screen embeds it.
class VEXA_COMMON_EXPORT IMonitoringWidget : public virtual IDockableWidgetBase
{
public:
    struct ProfileParameters
    {
        int monitorProfileId = 0;
        // The dock is the content of a window of its own.
        bool inOwnWindow = false;
    };

    // Given, they make the dock an embedded one with these filters.
    struct IDParameters
    {
        QList<int> doorIds;
        QList<int> acuIds;
        QList<int> userIds;
        QList<int> eventCodes;
    };
    using Arguments =
        std::tuple<std::optional<ProfileParameters>, std::optional<IDParameters>, QWidget*, int, bool, QDateTime>;

    using DoorAction = std::function<void(std::shared_ptr<db::Door>)>;
    using PinnedDoorContextMenuProvider = std::function<QList<QPair<QString, DoorAction>>(std::shared_ptr<db::Door>)>;

    ~IMonitoringWidget() override;

    virtual void setFullAccess(bool fullAccess) = 0;
    virtual int getMonitorProfileId() = 0;
    virtual bool getMonitorProfileIsBuiltIn() = 0;
    virtual QList<int> getUniqueSelectedUserIds() = 0;
    virtual QList<int> getUniqueSelectedDoorIds() = 0;
    virtual QList<int> getUniqueSelectedTerminalIds() = 0;
    virtual std::map<int, QString> getUniqueSelectedAcuIdsAndNames() = 0;
    virtual void setPassiveEmbedded(bool passive) = 0;
    virtual QString getProfileName() = 0;
    // The filters work only on an embedded dock; otherwise they throw.
    virtual QList<int> getFilterDoorIds() = 0;
    virtual QList<int> getFilterAcuIds() = 0;
    virtual void setFilterDoorAndAcuIds(const QList<int>& doorIds, const QList<int>& acuIds) = 0;
    virtual QList<int> getFilterUserIds() = 0;
    virtual void setFilterUserIds(const QList<int>& userIds) = 0;
    virtual QList<int> getFilterEventCodes() = 0;
    virtual void setFilterEventCodes(const QList<int>& eventCodes) = 0;
    virtual void setFromDateTime(const QDateTime& from) = 0;
    // 0 before any layout was shown, 1 list with photos, 2 large photos, 3 list only.
    virtual int getDisplayedLayout() = 0;
    virtual void selectLayout_ListWithPhotos() = 0;
    virtual void selectLayout_LargePhotos() = 0;
    virtual void selectLayout_ListOnly() = 0;
    virtual void addPinnedDoorContextMenuProvider(PinnedDoorContextMenuProvider provider) = 0;
    virtual bool isOwnProfile() = 0;
};

} // namespace sarvik::common
