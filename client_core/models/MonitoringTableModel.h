#pragma once

#include "porvane_client_core_export.h"

#include "models/EventCellDisplay.h"
#include "models/IdMultiset.h"
#include "models/ProjectionModelBase.h"
#include "models/RowRing.h"
#include "models/SharedBatches.h"

#include "sarvik/common/CallbackHolder.h"
#include "sarvik/common/dto/EventProjection.h"
#include "sarvik/db/Truck_LPRChannelRole.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QVector>

#include <memory>
#include <vector>

namespace sarvik::client {

// The live events of the monitoring dock and the alert viewer, newest first.
// The owner pushes batches; the model keeps at most the row limit, skipping
// events it already holds, under a progress row while events are collected.
class PORVANE_CLIENT_CORE_EXPORT MonitoringTableModel : public core::ProjectionModelBase, public common::CallbackHolder
{
    Q_OBJECT

public:
    enum Columns {
        Description = 0,
        DateTime = 1,
        User = 2,
        Card = 3,
        Location = 4,
        LicensePlate = 5,
        Container1 = 6,
        Container2 = 7,
        IdOnAcu = 8,
    };
    Q_ENUM(Columns)

    using ActivityMap = EventCellDisplay::ActivityMap;

    MonitoringTableModel(QList<Columns> columns, int rowLimit, std::shared_ptr<core::ISettingsCache> settingsCache,
                         std::shared_ptr<core::IAuthContext> authContext, QObject* parent = nullptr);
    ~MonitoringTableModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    virtual Columns getIndexColumn(const QModelIndex& index) const;
    virtual int getColumnIndex(Columns column) const;

    void startCollectingEvents(int percent);
    void collectingEventsFinished();
    void setEventLicensePlateData(int eventId, const QString& text, db::Truck_LPRChannelRole role);
    common::EventProjection eventProjectionData(const QModelIndex& index) const;
    void setActivityMap(const ActivityMap& activities);
    ActivityMap getActivityMap() const;

Q_SIGNALS:
    void initialDataLoadStarted();
    void initialDataLoadFinished();

public Q_SLOTS:
    void refreshData(const QList<sarvik::common::EventProjection>& events, bool replace);
    void refreshData(const QList<sarvik::common::EventProjection>& events);
    void showIdOnAcu();

private:
    using Row = common::EventProjection;
    // A row points into the batch it came in, which the model keeps, instead
    // of holding a copy; it takes a copy of its own when it is changed or
    // translated. Rows are translated when first shown, so that events which
    // never reach the screen cost no translation.
    struct Held
    {
        mutable const Row* event = nullptr;
        int id = 0;
        int batch = -1; // its slot in _batches; -1 when it holds none
        mutable std::unique_ptr<Row> own;
        mutable bool translated = false;

        Row& ownEvent();
    };

    // An event of the batch being merged.
    struct Incoming
    {
        const Row* event = nullptr;
        bool translated = false;
    };

    const Row& rowAt(int row) const;

    common::EventProjection translateEvent(const common::EventProjection& event) const;
    common::EventProjection progressRow(int percent) const;
    void merge(const QList<Row>& events);
    void replace(const QList<Row>& events);
    void sortAll();
    void insertSorted(std::vector<Incoming> incoming, int batch);
    int rowsKept() const;
    void forgetIds(std::vector<Incoming>::const_iterator first, std::vector<Incoming>::const_iterator last);
    void cutToLimit();
    int firstRowOf(int eventId) const;
    void forgetRows(int first, int last);
    void letGoSparseBatches();
    void emitAllChanged();

    EventCellDisplay _cells;
    // Rows come at the top and go at the bottom without moving the others.
    RowRing<Held> _rows;
    SharedBatches<Row> _batches;
    QList<Columns> _columns;
    bool _collecting = false;
    int _rowLimit = 0;
    bool _showIdOnAcu = false;
    // The event ids the rows hold, so a merge finds duplicates without a scan.
    IdMultiset _heldIds;
    // The ids a merge adds or lets go, applied to _heldIds in one pass.
    std::vector<int> _idBatch;
    // False after a replace, which keeps the given order; the next merge sorts first.
    bool _sorted = true;
};

} // namespace sarvik::client
