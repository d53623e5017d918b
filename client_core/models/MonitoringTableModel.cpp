#include "models/MonitoringTableModel.h"

#include "injection/InjectorHelper.h"
#include "models/EventTranslator.h"
#include "session/IAuthContext.h"
#include "session/ISettingsCache.h"

#include <QSet>

#include <algorithm>
#include <numeric>

namespace sarvik::client {

namespace {

// Newer first; on equal times the larger sequence number first, but only
// where both events come from the same controller (or one of them does not
// say which).
bool isNewer(const common::EventProjection& a, const common::EventProjection& b)
{
    if (a.time != b.time)
        return a.time > b.time;
    if (!a.controllerId || !b.controllerId)
        return false;
    const bool sameController =
        *a.controllerId == *b.controllerId || *a.controllerId == -1 || *b.controllerId == -1;
    return sameController && a.idOnAcu > b.idOnAcu;
}

constexpr int ProgressRowId = -1;

} // namespace

MonitoringTableModel::MonitoringTableModel(QList<Columns> columns, int rowLimit, QObject* parent)
    : core::ProjectionModelBase(parent),
      _cells(EventCellDisplay::Table::Monitoring, staticMetaObject.className(),
             InjectorHelper::getInstance()->get<core::ISettingsCache>(),
             InjectorHelper::getInstance()->get<core::IAuthContext>()),
      _columns(std::move(columns)),
      _rowLimit(rowLimit)
{
}

MonitoringTableModel::~MonitoringTableModel() = default;

int MonitoringTableModel::rowCount(const QModelIndex&) const
{
    return _rows.size();
}

int MonitoringTableModel::columnCount(const QModelIndex&) const
{
    return _columns.size();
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
    if (!index.isValid() || index.row() >= _rows.size() || index.column() >= _columns.size())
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
    Row& event = _rows[row].event;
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
    if (!index.isValid() || index.row() >= _rows.size())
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
        held.event = translateEvent(held.event);
        held.translated = true;
    }
    return held.event;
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
        const Row& progress = _rows.at(held).event;
        row.time = progress.time;
        row.secondTime = progress.secondTime;
        row.idOnAcu = progress.idOnAcu;
    } else if (_rows.isEmpty()) {
        row.time = row.secondTime = QDateTime::currentDateTime();
        row.idOnAcu = 1;
    } else {
        const Row& newest = _rows.first().event;
        row.time = newest.time.addMSecs(1);
        row.secondTime = newest.secondTime.addMSecs(1);
        row.idOnAcu = newest.idOnAcu + 1;
    }
    return row;
}

// Every merge, the first one too, leaves the rows sorted, without
// duplicates and within the limit.
void MonitoringTableModel::merge(const QList<Row>& events)
{
    QVector<Incoming> incoming;
    incoming.reserve(events.size());
    QSet<int> batchIds;
    for (const Row& event : events) {
        if (event.eventId == ProgressRowId && _heldIds.contains(ProgressRowId)) {
            // The progress row is replaced as it is, and moves if its time did.
            const int row = firstRowOf(ProgressRowId);
            beginRemoveRows({}, row, row);
            forgetRows(row, row);
            endRemoveRows();
            incoming.append({&event, true});
            batchIds.insert(event.eventId);
            continue;
        }
        if (_heldIds.contains(event.eventId) || batchIds.contains(event.eventId))
            continue;
        batchIds.insert(event.eventId);
        incoming.append({&event, false});
    }
    if (!_sorted)
        sortAll();
    insertSorted(std::move(incoming));
    cutToLimit();
}

void MonitoringTableModel::replace(const QList<Row>& events)
{
    beginResetModel();
    _rows.clear();
    _heldIds.clear();
    _rows.reserve(events.size());
    for (const Row& event : events) {
        _rows.append(Held{event});
        ++_heldIds[event.eventId];
    }
    _sorted = false;
    endResetModel();
}

void MonitoringTableModel::sortAll()
{
    Q_EMIT layoutAboutToBeChanged();
    const QModelIndexList before = persistentIndexList();
    QVector<int> order(_rows.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [this](int a, int b) { return isNewer(_rows.at(a).event, _rows.at(b).event); });
    QList<Held> sorted;
    sorted.reserve(_rows.size());
    QVector<int> newRowOf(_rows.size());
    for (int i = 0; i < order.size(); ++i) {
        sorted.append(_rows.at(order.at(i)));
        newRowOf[order.at(i)] = i;
    }
    _rows = std::move(sorted);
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
void MonitoringTableModel::insertSorted(QVector<Incoming> incoming)
{
    std::stable_sort(incoming.begin(), incoming.end(),
                     [](const Incoming& a, const Incoming& b) { return isNewer(*a.event, *b.event); });
    const auto landsBefore = [](const Incoming& row, const Held& held) { return isNewer(*row.event, held.event); };
    auto next = incoming.cbegin();
    while (next != incoming.cend()) {
        const int at = int(std::upper_bound(_rows.cbegin(), _rows.cend(), *next, landsBefore) - _rows.cbegin());
        if (at >= rowsKept())
            break;
        auto runEnd = next + 1;
        while (runEnd != incoming.cend() && (at == _rows.size() || landsBefore(*runEnd, _rows.at(at))))
            ++runEnd;
        const int count = int(runEnd - next);
        beginInsertRows({}, at, at + count - 1);
        for (int i = 0; i < count; ++i, ++next) {
            _rows.insert(at + i, Held{*next->event, next->translated});
            ++_heldIds[next->event->eventId];
        }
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
    if (_rows.size() <= keep)
        return;
    beginRemoveRows({}, keep, _rows.size() - 1);
    forgetRows(keep, _rows.size() - 1);
    endRemoveRows();
}

int MonitoringTableModel::firstRowOf(int eventId) const
{
    if (!_heldIds.contains(eventId))
        return -1;
    const auto found = std::find_if(_rows.cbegin(), _rows.cend(), [eventId](const Held& row) {
        return row.event.eventId == eventId;
    });
    Q_ASSERT(found != _rows.cend());
    return int(found - _rows.cbegin());
}

void MonitoringTableModel::forgetRows(int first, int last)
{
    for (int row = last; row >= first; --row) {
        auto held = _heldIds.find(_rows.at(row).event.eventId);
        Q_ASSERT(held != _heldIds.end());
        if (--held.value() == 0)
            _heldIds.erase(held);
        _rows.removeAt(row);
    }
}

void MonitoringTableModel::emitAllChanged()
{
    if (!_rows.isEmpty() && !_columns.isEmpty())
        Q_EMIT dataChanged(index(0, 0), index(_rows.size() - 1, _columns.size() - 1));
}

} // namespace sarvik::client
