/*
 * Shows door privileges as a table that grows page by page, with the sorting left to the fetch
 * callback. firstPage() empties the table and asks for page 0; a view then pulls more through
 * canFetchMore() and fetchMore(), and request() appends each answer. Every request takes a ticket,
 * so answers overtaken by a newer request or by clear() are ignored. A new ordering starts again
 * from the first page.
 */
#include "monitor/DoorPrivilegesModel.h"

#include "models/SortFilterIndicators.h"

#include "sarvik/common/DateTimeFormats.h"
#include "sarvik/common/Localizer.h"

#include <QHash>
#include <QIcon>

namespace sarvik::client {

namespace {

// Icons are made once per subject kind and shared by all models. Any kind other than group or
// guest gets the user icon.
QVariant subjectIcon(const DoorPrivilegesModel::Row& row)
{
    using Row = DoorPrivilegesModel::Row;
    static QHash<int, QIcon> icons;
    const int kind = row.subjectKind.value_or(Row::NoSubject);
    if (kind == Row::NoSubject)
        return {};
    auto found = icons.find(kind);
    if (found == icons.end()) {
        const QString file = kind == Row::GroupSubject ? QStringLiteral("blue-group.png")
            : kind == Row::GuestSubject                ? QStringLiteral("blue-guest.png")
                                                       : QStringLiteral("blue-user.png");
        found = icons.insert(kind, QIcon(QStringLiteral(":/images/common-icons/") + file));
    }
    return *found;
}

} // namespace

DoorPrivilegesModel::DoorPrivilegesModel(const QStringList& titles, const QString& none, Fetch fetch, Run run,
                                         QObject* parent)
    : ProjectionModel(parent), fetch(std::move(fetch)), run(std::move(run))
{
    Q_ASSERT(titles.size() == 4);
    addColumn(
        titles.at(0),
        [](const Row& row) {
            // Group names are shown as stored; other subjects go through the localizer.
            if (row.subjectKind == Row::GroupSubject)
                return QVariant(row.subject.value_or(QString()));
            return QVariant(
                common::Localizer::localize(row.subject.value_or(QString()), QStringLiteral("Display name")));
        },
        [](const QVariant& value, const Row&) { return value; });
    addColumn(
        titles.at(1),
        [none](const Row& row) -> QVariant {
            if (!row.timeProfile)
                return none;
            // Built-in profiles are localized and put in brackets, which tells them from a user's
            // own profile of the same name.
            if (row.timeProfileBuiltIn.value_or(false))
                return QString("(" + common::Localizer::localize(*row.timeProfile, QStringLiteral("Time profiles"))
                               + ")");
            return *row.timeProfile;
        },
        [](const QVariant& value, const Row&) { return value; });
    addColumn(
        titles.at(2), [none](const Row& row) { return QVariant(row.grantor.value_or(none)); },
        [](const QVariant& value, const Row&) { return value; });
    // The cell's value stays a date and only the display function turns it into text; a missing
    // date shows as empty.
    addColumn(
        titles.at(3), [](const Row& row) { return db::projectionValue(row.grantedOn); },
        [](const QVariant& value, const Row&) -> QVariant {
            if (!value.isValid())
                return QString();
            return value.toDateTime().toString(common::DateTimeFormats::defaultDateTimeFormat);
        });
    setRoleHandler(Qt::DecorationRole, [](const QModelIndex& index, const Row& row) {
        return index.column() == 0 ? subjectIcon(row) : QVariant();
    });
}

// Emptying the rows first is what lets page 0 be appended, as request() compares its start, 0,
// with the row count. The task is returned for the caller to run.
DoorPrivilegesModel::Task DoorPrivilegesModel::firstPage()
{
    active = true;
    total = 0;
    setRows({});
    return request(0);
}

void DoorPrivilegesModel::reload()
{
    run(firstPage());
}

void DoorPrivilegesModel::clear()
{
    active = false;
    // An answer still under way must not refill the cleared table. Its handlers then skip pending
    // too, so that is reset here.
    newestPage.outdate();
    pending = false;
    total = 0;
    setRows({});
}

// The table is flat, so only the root can grow. While a request is pending this is false, which
// keeps a scrolling view from asking for the same page twice.
bool DoorPrivilegesModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && active && !pending && rowCount() < total;
}

void DoorPrivilegesModel::fetchMore(const QModelIndex& parent)
{
    // With a page size of 50, 100 rows held ask for page 2, which starts at row 100.
    if (canFetchMore(parent))
        run(request(rowCount() / PageSize));
}

DoorPrivilegesModel::Task DoorPrivilegesModel::request(int page)
{
    const auto ticket = newestPage.next();
    pending = true;
    const Task task = fetch({PageSize, page}, currentOrdering);
    task->onFinished(this, [this, ticket, page](const Response& response) {
        if (!ticket.isNewest())
            return;
        pending = false;
        total = response.totalCount_;
        // A page that starts past the rows held (a change in between) is
        // not appended; the next reload brings the rows anew.
        if (page * PageSize != rowCount())
            return;
        QList<Row> rows = getRows();
        rows << response.rows_;
        setRows(rows);
    });
    task->onFailed(this, [this, ticket](const auto&) {
        // Lets the view try again after a failure; an outdated one leaves the flag to the newer
        // request.
        if (ticket.isNewest())
            pending = false;
    });
    return task;
}

void DoorPrivilegesModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= columnCount())
        return;
    // Column and direction share one number: column 2 descending is 2 * 2 + 1 = 5, and
    // headerData() reads it back as 5 / 2 = 2 and 5 % 2 = 1.
    const auto wanted = Ordering(2 * column + (order == Qt::DescendingOrder ? 1 : 0));
    if (wanted == currentOrdering)
        return;
    currentOrdering = wanted;
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    // An inactive model only remembers the ordering, and the next firstPage() uses it.
    if (active)
        reload();
}

QVariant DoorPrivilegesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DecorationRole)
        return SortFilterIndicators::headerIcon(section == int(currentOrdering) / 2, false,
                                                int(currentOrdering) % 2 == 1 ? Qt::DescendingOrder
                                                                              : Qt::AscendingOrder);
    return ProjectionModel::headerData(section, orientation, role);
}

} // namespace sarvik::client
