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
    if (a.time != b.time)
        return a.time > b.time;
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
    } else if (_rows.empty()) {
        row.time = row.secondTime = QDateTime::currentDateTime();
        row.idOnAcu = 1;
    } else {
        const Row& newest = _rows.front().event;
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
    // Ids are counted as held at once, so a repeat within the batch is caught too.
    for (const Row& event : events) {
        const int progress = event.eventId == ProgressRowId ? firstRowOf(ProgressRowId) : -1;
        if (progress >= 0) {
            // The progress row is replaced as it is, and moves if its time did.
            const int row = progress;
            beginRemoveRows({}, row, row);
            forgetRows(row, row);
            endRemoveRows();
            incoming.append({&event, true});
            ++_heldIds[event.eventId];
            continue;
        }
        int& held = _heldIds[event.eventId];
        if (held > 0)
            continue;
        held = 1;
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
    for (const Row& event : events) {
        _rows.push_back(Held{event});
        ++_heldIds[event.eventId];
    }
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
                     [this](int a, int b) { return isNewer(_rows.at(a).event, _rows.at(b).event); });
    std::deque<Held> sorted;
    QVector<int> newRowOf(int(_rows.size()));
    for (int i = 0; i < order.size(); ++i) {
        sorted.push_back(_rows.at(order.at(i)));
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
    // Live batches come oldest first: turning them round is enough.
    const auto newer = [](const Incoming& a, const Incoming& b) { return isNewer(*a.event, *b.event); };
    if (std::is_sorted(incoming.crbegin(), incoming.crend(), newer))
        std::reverse(incoming.begin(), incoming.end());
    else
        std::stable_sort(incoming.begin(), incoming.end(), newer);
    const auto landsBefore = [](const Incoming& row, const Held& held) { return isNewer(*row.event, held.event); };
    auto next = incoming.cbegin();
    while (next != incoming.cend()) {
        const int at = int(std::upper_bound(_rows.cbegin(), _rows.cend(), *next, landsBefore) - _rows.cbegin());
        if (at >= rowsKept()) {
            forgetIds(next, incoming.cend());
            break;
        }
        auto runEnd = next + 1;
        while (runEnd != incoming.cend() && (at == int(_rows.size()) || landsBefore(*runEnd, _rows.at(at))))
            ++runEnd;
        const int count = int(runEnd - next);
        beginInsertRows({}, at, at + count - 1);
        if (at == 0) {
            // New events at the top, the usual case: no row moves.
            for (auto row = runEnd; row != next;) {
                --row;
                _rows.push_front(Held{*row->event, row->translated});
            }
        } else {
            std::vector<Held> run;
            run.reserve(count);
            for (auto row = next; row != runEnd; ++row)
                run.push_back(Held{*row->event, row->translated});
            _rows.insert(_rows.begin() + at, std::make_move_iterator(run.begin()), std::make_move_iterator(run.end()));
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
    const auto found =
        std::find_if(_rows.cbegin(), _rows.cend(), [eventId](const Held& row) { return row.event.eventId == eventId; });
    // Counted but not in the rows yet: an id of the batch being merged.
    return found == _rows.cend() ? -1 : int(found - _rows.cbegin());
}

void MonitoringTableModel::forgetRows(int first, int last)
{
    for (int row = first; row <= last; ++row) {
        auto held = _heldIds.find(_rows.at(row).event.eventId);
        Q_ASSERT(held != _heldIds.end());
        if (--held.value() == 0)
            _heldIds.erase(held);
    }
    _rows.erase(_rows.begin() + first, _rows.begin() + last + 1);
}

void MonitoringTableModel::forgetIds(QVector<Incoming>::const_iterator first, QVector<Incoming>::const_iterator last)
{
    for (; first != last; ++first) {
        auto held = _heldIds.find(first->event->eventId);
        Q_ASSERT(held != _heldIds.end());
        if (--held.value() == 0)
            _heldIds.erase(held);
    }
}

void MonitoringTableModel::emitAllChanged()
{
    if (!_rows.empty() && !_columns.isEmpty())
        Q_EMIT dataChanged(index(0, 0), index(int(_rows.size()) - 1, _columns.size() - 1));
}

} // namespace sarvik::client
