#pragma once

#include "porvane_client_core_export.h"

#include "sarvik/common/dto/EventProjection.h"

#include <QMap>
#include <QModelIndex>
#include <QVariant>

#include <memory>

namespace sarvik::db {
class ActivityCode;
}

namespace sarvik::client {

namespace core {
class IAuthContext;
class ISettingsCache;
} // namespace core

// The cells of the two event tables: what a translated event record shows
// in a column of a given kind for a role. The event list picks the kind by
// the column number, the monitoring table by its column list.
class PORVANE_CLIENT_CORE_EXPORT EventCellDisplay
{
public:
    enum class Table { EventList, Monitoring };
    enum Kind {
        DescriptionKind = 0,
        DateTimeKind = 1,
        UserKind = 2,
        CardKind = 3,
        LocationKind = 4,
        LicensePlateKind = 5,
        Container1Kind = 6,
        Container2Kind = 7,
        IdOnAcuKind = 8,
    };
    // Roles of the event tables that no shared role name covers.
    enum Role {
        SortableColumnRole = Qt::UserRole + 10,
        PlateRole = Qt::UserRole + 17,
        ExtraIconsRole = Qt::UserRole + 19,
        RecordingStateRole = Qt::UserRole + 55,
        SnapshotStateRole = Qt::UserRole + 56,
        RecordingsRole = Qt::UserRole + 57,
        LocationDataTextRole = Qt::UserRole + 64,
        LocationDataRole = Qt::UserRole + 65,
    };
    using ActivityMap = QMap<int, std::shared_ptr<db::ActivityCode>>;

    // trContext: the owning table's class name, the context of its own texts.
    EventCellDisplay(Table table, const char* trContext, std::shared_ptr<core::ISettingsCache> settings,
                     std::shared_ptr<core::IAuthContext> authContext);

    // Every role but the display role's rowAccessed, which the model emits.
    QVariant data(const common::EventProjection& event, const QModelIndex& index, int kind, int role) const;

    void setActivityMap(const ActivityMap& activities) { _activities = activities; }
    const ActivityMap& activityMap() const { return _activities; }
    // The monitoring table may show the controller's sequence number.
    void setShowIdOnAcu(bool show) { _showIdOnAcu = show; }

private:
    QString tr(const char* text) const;
    QString displayText(const common::EventProjection& event, int kind) const;
    QString descriptionText(const common::EventProjection& event) const;
    QString userText(const common::EventProjection& event) const;
    QString cardText(const common::EventProjection& event) const;
    QString locationText(const common::EventProjection& event) const;
    QVariant details(const common::EventProjection& event) const;
    QVariant plateWarning(const common::EventProjection& event, const QModelIndex& index, int kind) const;
    QVariant listOnly(const common::EventProjection& event, const QModelIndex& index, int role) const;
    QString missingText(const common::EventProjection& event) const;

    Table _table;
    const char* _trContext;
    std::shared_ptr<core::ISettingsCache> _settings;
    std::shared_ptr<core::IAuthContext> _authContext;
    ActivityMap _activities;
    bool _showIdOnAcu = false;
};

} // namespace sarvik::client
