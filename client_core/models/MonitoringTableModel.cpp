#include "models/MonitoringTableModel.h"

#include "models/EventTranslator.h"
#include "session/IAuthContext.h"
#include "session/ISettingsCache.h"

#include <QSet>

#include <algorithm>
#include <numeric>
#include <vector>

namespace sarvik::client {

namespace {

// Newer first; on equal times the larger sequence number first, but only
// where both events come from the same controller (or one of them does not
// say which).
bool isNewer(const common::EventProjection& a, const common::EventProjection& b)
{
    // Older first: a batch checked for order asks this of every pair.
    if (a.time < b.time)
        return false;
    if (b.time < a.time)
        return true;
    if (!a.controllerId || !b.controllerId)
        return false;
    const bool sameController = *a.controllerId == *b.controllerId || *a.controllerId == -1 || *b.controllerId == -1;
    return sameController && a.idOnAcu > b.idOnAcu;
}

constexpr int ProgressRowId = -1;

} // namespace

MonitoringTableModel::MonitoringTableModel(QList<Columns> columns, int rowLimit,
                                           std::shared_ptr<core::ISettingsCache> settingsCache,
                                           std::shared_ptr<core::IAuthContext> authContext, QObject* parent)
    : core::ProjectionModelBase(parent), _cells(EventCellDisplay::Table::Monitoring, staticMetaObject.className(),
                                                std::move(settingsCache), std::move(authContext)),
      _columns(std::move(columns)), _rowLimit(rowLimit)
{
    _heldIds.reserve(rowLimit + 1);
    _rows.reserve(rowLimit + 1);
    _idBatch.reserve(size_t(rowLimit) + 1);
}

MonitoringTableModel::~MonitoringTableModel() = default;

// A flat table: cells have no children.
int MonitoringTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(_rows.size());
}

int MonitoringTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : _columns.size();
}

MonitoringTableModel::Columns MonitoringTableModel::getIndexColumn(const QModelIndex& index) const
{
    Q_ASSERT(index.column() >= 0 && index.column() < _columns.size());
    return _columns.at(index.column());
}

int MonitoringTableModel::getColumnIndex(Columns column) const
{
    return _columns.indexOf(column);
}

QVariant MonitoringTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= int(_rows.size()) || index.column() >= _columns.size())
        return {};
    if (role == Qt::DisplayRole)
        Q_EMIT rowAccessed(index.parent(), index.row());
    return _cells.data(rowAt(index.row()), index, getIndexColumn(index), role);
}

QVariant MonitoringTableModel::headerData(int section, Qt::Orientation, int role) const
{
    if (role != Qt::DisplayRole || section < 0 || section >= _columns.size())
        return {};
    switch (_columns.at(section)) {
    case Description:
        return tr("Description");
    case DateTime:
        return tr("Date and time");
    case User:
        return tr("User");
    case Card:
        return tr("Card");
    case Location:
        return tr("Location");
    case LicensePlate:
        return tr("License Plate");
    case Container1:
        return tr("Container 1");
    case Container2:
        return tr("Container 2");
    case IdOnAcu:
        return _showIdOnAcu ? tr("Id on ACU") : QVariant();
    }
    return {};
}

void MonitoringTableModel::refreshData(const QList<common::EventProjection>& events, bool replaceRows)
{
    if (replaceRows)
        replace(events);
    else
        merge(events);
    emitAllChanged();
}

void MonitoringTableModel::refreshData(const QList<common::EventProjection>& events)
{
    refreshData(events, false);
}

void MonitoringTableModel::showIdOnAcu()
{
    if (!_columns.contains(IdOnAcu)) {
        // A column appended: announced as such, so views and proxies learn the new count.
        beginInsertColumns({}, _columns.size(), _columns.size());
        _showIdOnAcu = true;
        _cells.setShowIdOnAcu(true);
        _columns.append(IdOnAcu);
        endInsertColumns();
    }
    emitAllChanged();
}

void MonitoringTableModel::startCollectingEvents(int percent)
{
    _collecting = true;
    merge({progressRow(percent)});
    emitAllChanged();
}

void MonitoringTableModel::collectingEventsFinished()
{
    if (!_collecting)
        return;
    _collecting = false;
    const int row = firstRowOf(ProgressRowId);
    if (row < 0)
        return;
    beginRemoveRows({}, row, row);
    forgetRows(row, row);
    endRemoveRows();
}

void MonitoringTableModel::setEventLicensePlateData(int eventId, const QString& text, db::Truck_LPRChannelRole role)
{
    const int row = firstRowOf(eventId);
    if (row < 0)
        return;
    Row& event = _rows[row].ownEvent();
    switch (role) {
    case db::Truck_LPRChannelRole::Plate:
        event.recognizedPlate = text;
        break;
    case db::Truck_LPRChannelRole::Container1:
        event.recognizedContainer1 = text;
        break;
    case db::Truck_LPRChannelRole::Container2:
        event.recognizedContainer2 = text;
        break;
    default:
        break;
    }
    if (!_columns.isEmpty())
        Q_EMIT dataChanged(index(row, 0), index(row, _columns.size() - 1));
}

common::EventProjection MonitoringTableModel::eventProjectionData(const QModelIndex& index) const
{
    if (!index.isValid() || index.row() >= int(_rows.size()))
        return {};
    return rowAt(index.row());
}

void MonitoringTableModel::setActivityMap(const ActivityMap& activities)
{
    _cells.setActivityMap(activities);
}

MonitoringTableModel::ActivityMap MonitoringTableModel::getActivityMap() const
{
    return _cells.activityMap();
}

common::EventProjection MonitoringTableModel::translateEvent(const common::EventProjection& event) const
{
    return EventTranslator::translate(event, EventTranslator::Table::Monitoring);
}

const common::EventProjection& MonitoringTableModel::rowAt(int row) const
{
    const Held& held = _rows.at(row);
    if (!held.translated) {
        held.own = std::make_unique<Row>(translateEvent(*held.event));
        held.event = held.own.get();
        held.translated = true;
    }
    return *held.event;
}

common::EventProjection& MonitoringTableModel::Held::ownEvent()
{
    if (!own) {
        own = std::make_unique<Row>(*event);
        event = own.get();
    }
    return *own;
}

common::EventProjection MonitoringTableModel::progressRow(int percent) const
{
    Row row;
    row.eventId = ProgressRowId;
    row.eventCode = -1;
    row.isAlert = false;
    row.controllerId = 0;
    row.description = tr("Collecting events (%1%)").arg(percent);
    const int held = firstRowOf(ProgressRowId);
    if (held >= 0) {
        const Row& progress = *_rows.at(held).event;
        row.time = progress.time;
        row.secondTime = progress.secondTime;
        row.idOnAcu = progress.idOnAcu;
    } else if (_rows.empty()) {
        row.time = row.secondTime = QDateTime::currentDateTime();
        row.idOnAcu = 1;
    } else {
        const Row& newest = *_rows.front().event;
        row.time = newest.time.addMSecs(1);
        row.secondTime = newest.secondTime.addMSecs(1);
        row.idOnAcu = newest.idOnAcu + 1;
    }
    return row;
}

// Every merge, the first one too, leaves the rows sorted, without
// duplicates and within the limit. The rows it adds point into the batch.
void MonitoringTableModel::merge(const QList<Row>& given)
{
    const int batch = _batches.add(given);
    const QList<Row>& events = _batches.rows(batch);
    std::vector<Incoming> incoming;
    incoming.reserve(size_t(events.size()));
    // The batch's own ids, sorted as they come, so a repeat within it is
    // caught too; live ids grow, so they are mostly appended.
    std::vector<int> taken;
    taken.reserve(size_t(events.size()));
    const auto take = [&taken](int id) {
        if (taken.empty() || id > taken.back()) {
            taken.push_back(id);
            return true;
        }
        const auto at = std::lower_bound(taken.begin(), taken.end(), id);
        if (*at == id)
            return false;
        taken.insert(at, id);
        return true;
    };
    for (const Row& event : events) {
        const int progress = event.eventId == ProgressRowId ? firstRowOf(ProgressRowId) : -1;
        if (progress >= 0) {
            // The progress row is replaced as it is, and moves if its time did.
            const int row = progress;
            beginRemoveRows({}, row, row);
            forgetRows(row, row);
            endRemoveRows();
            if (take(event.eventId))
                incoming.push_back({&event, true});
            continue;
        }
        if (!_heldIds.contains(event.eventId) && take(event.eventId))
            incoming.push_back({&event, false});
    }
    _heldIds.add(taken);
    if (!_sorted)
        sortAll();
    insertSorted(std::move(incoming), batch);
    cutToLimit();
    _batches.letGo(batch);
    letGoSparseBatches();
}

void MonitoringTableModel::replace(const QList<Row>& given)
{
    beginResetModel();
    for (int row = 0; row < _rows.size(); ++row)
        _rows[row].own.reset();
    _rows.clear();
    _batches.clear();
    _heldIds.clear();
    const int batch = _batches.add(given);
    const QList<Row>& events = _batches.rows(batch);
    _rows.reserve(events.size());
    _idBatch.clear();
    for (const Row& event : events) {
        Held& held = _rows.addBack();
        held.event = &event;
        held.id = event.eventId;
        held.batch = batch;
        held.translated = false;
        _batches.hold(batch);
        _idBatch.push_back(event.eventId);
    }
    _heldIds.add(_idBatch);
    _batches.letGo(batch);
    _sorted = false;
    endResetModel();
}

void MonitoringTableModel::sortAll()
{
    Q_EMIT layoutAboutToBeChanged();
    const QModelIndexList before = persistentIndexList();
    QVector<int> order(int(_rows.size()));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [this](int a, int b) { return isNewer(*_rows.at(a).event, *_rows.at(b).event); });
    std::vector<Held> sorted;
    sorted.reserve(size_t(_rows.size()));
    QVector<int> newRowOf(int(_rows.size()));
    for (int i = 0; i < order.size(); ++i) {
        sorted.push_back(std::move(_rows[order.at(i)]));
        newRowOf[order.at(i)] = i;
    }
    _rows.clear();
    for (Held& held : sorted)
        _rows.addBack() = std::move(held);
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& old : before)
        after.append(index(newRowOf.at(old.row()), old.column()));
    changePersistentIndexList(before, after);
    _sorted = true;
    Q_EMIT layoutChanged();
}

// Inserts the new rows at their sorted places, one insertion per run of rows
// that land between the same two held rows; rows that would land below the
// limit are not inserted at all.
void MonitoringTableModel::insertSorted(std::vector<Incoming> incoming, int batch)
{
    // Live batches come oldest first: turning them round is enough.
    const auto newer = [](const Incoming& a, const Incoming& b) { return isNewer(*a.event, *b.event); };
    const bool cameInOrder = std::is_sorted(incoming.crbegin(), incoming.crend(), newer);
    if (cameInOrder)
        std::reverse(incoming.begin(), incoming.end());
    else
        std::stable_sort(incoming.begin(), incoming.end(), newer);
    const auto landsBefore = [](const Incoming& row, const Held& held) { return isNewer(*row.event, *held.event); };
    auto next = incoming.cbegin();
    while (next != incoming.cend()) {
        const int at = _rows.empty() || landsBefore(*next, _rows.front()) ? 0 : _rows.upperBound(*next, landsBefore);
        if (at >= rowsKept()) {
            forgetIds(next, incoming.cend());
            break;
        }
        auto runEnd = next + 1;
        if (at == _rows.size()) {
            runEnd = incoming.cend();
        } else {
            const Held& below = _rows.at(at);
            // A batch in order has no later time after an earlier one: the
            // rows strictly later than the row below are found by halving.
            if (cameInOrder)
                runEnd = std::partition_point(runEnd, incoming.cend(), [&below](const Incoming& row) {
                    return row.event->time > below.event->time;
                });
            while (runEnd != incoming.cend() && landsBefore(*runEnd, below))
                ++runEnd;
        }
        const int count = int(runEnd - next);
        beginInsertRows({}, at, at + count - 1);
        // New events at the top, the usual case, move no row.
        if (at > 0)
            _rows.openGap(at, count);
        for (int row = 0; row < count; ++row) {
            Held& held = at > 0 ? _rows[at + row] : _rows.addFront();
            const Incoming& event = at > 0 ? next[row] : runEnd[-1 - row];
            held.event = event.event;
            held.id = event.event->eventId;
            held.batch = batch;
            held.own.reset();
            held.translated = event.translated;
            _batches.hold(batch);
        }
        next = runEnd;
        endInsertRows();
    }
}

int MonitoringTableModel::rowsKept() const
{
    return std::max(0, _rowLimit + (_collecting ? 1 : 0));
}

void MonitoringTableModel::cutToLimit()
{
    const int keep = rowsKept();
    if (int(_rows.size()) <= keep)
        return;
    beginRemoveRows({}, keep, int(_rows.size()) - 1);
    forgetRows(keep, int(_rows.size()) - 1);
    endRemoveRows();
}

int MonitoringTableModel::firstRowOf(int eventId) const
{
    if (!_heldIds.contains(eventId))
        return -1;
    for (int row = 0; row < _rows.size(); ++row) {
        if (_rows.at(row).id == eventId)
            return row;
    }
    // Counted but not in the rows yet: an id of the batch being merged.
    return -1;
}

void MonitoringTableModel::forgetRows(int first, int last)
{
    // Bottom up: the older rows hold the smaller ids, so the batch comes sorted.
    _idBatch.clear();
    for (int row = last; row >= first; --row) {
        Held& held = _rows[row];
        _idBatch.push_back(held.id);
        if (held.batch >= 0)
            _batches.letGo(held.batch);
        held.batch = -1;
        held.own.reset();
    }
    _heldIds.remove(_idBatch);
    _rows.erase(first, last);
}

// Rows that outlived most of their batch take copies of their own once the
// batches held come to more than four times the rows, so that a few rows
// never keep large batches: afterwards no batch is held by fewer than half
// its rows. A live stream, whose batches leave as they came, never gets here.
void MonitoringTableModel::letGoSparseBatches()
{
    if (_batches.rowsHeld() <= 4 * qint64(_rows.size()))
        return;
    for (int row = 0; row < _rows.size(); ++row) {
        Held& held = _rows[row];
        if (held.batch < 0 || !_batches.isSparse(held.batch))
            continue;
        held.ownEvent();
        _batches.letGo(held.batch);
        held.batch = -1;
    }
}

void MonitoringTableModel::forgetIds(std::vector<Incoming>::const_iterator first,
                                     std::vector<Incoming>::const_iterator last)
{
    _idBatch.clear();
    for (; first != last; ++first)
        _idBatch.push_back(first->event->eventId);
    _heldIds.remove(_idBatch);
}

void MonitoringTableModel::emitAllChanged()
{
    if (!_rows.empty() && !_columns.isEmpty())
        Q_EMIT dataChanged(index(0, 0), index(int(_rows.size()) - 1, _columns.size() - 1));
}

} // namespace sarvik::client
