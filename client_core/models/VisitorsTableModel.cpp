/*
 * Serves one loaded page of visitor rows to a view, with columns chosen at run time as pairs of
 * header text and row accessor. data() checks the index, answers the entity roles from row fields
 * and leaves display text to getDisplayRole(), which calls the column's accessor and formats the
 * result by column position. Positions 1 and 3 to 7 therefore have a fixed meaning, and
 * setColumns() must be given its columns in that order. The total count is stored beside the page
 * and does not affect rowCount().
 */
#include "models/VisitorsTableModel.h"

#include "entitymanager/EntityManager.h"
#include "helpers/CardHelper.h"
#include "models/CustomRoles.h"
#include "session/IAdminPreferenceCache.h"
#include "session/IAuthContext.h"
#include "session/ISettingsCache.h"

#include "sarvik/common/DateTimeFormats.h"
#include "sarvik/common/Localizer.h"
#include "sarvik/db/GuestType.h"

#include <QCoreApplication>
#include <QDateTime>

namespace sarvik::client {

namespace {

// These role numbers are private to this file, so code elsewhere that asks for them has to use the
// same offsets from Qt::UserRole.
constexpr int visitorSortableRole = Qt::UserRole + 10;
constexpr int visitorUserIdRole = Qt::UserRole + 16;
constexpr int guestTypeColumn = 3;

template <typename T>
QVariant optionalVisitorValue(const std::optional<T>& value)
{
    return db::projectionValue(value);
}

} // namespace

// Starts without headers, columns or rows; the table stays empty until both setColumns() and
// setProjectionData() have been called.
VisitorsTableModel::VisitorsTableModel(std::shared_ptr<EntityManager> entityManager,
                                       std::shared_ptr<core::IAdminPreferenceCache> adminPreferenceCache,
                                       std::shared_ptr<core::ISettingsCache> settingsCache,
                                       std::shared_ptr<core::IAuthContext> authContext, QObject* parent)
    : TableModelBase(QStringList(), parent), adminPreferenceCache(std::move(adminPreferenceCache)),
      settingsCache(std::move(settingsCache)), authContext(std::move(authContext)),
      entityManager(std::move(entityManager))
{
}

VisitorsTableModel::~VisitorsTableModel() = default;

// Other columns change the column count: announced as a reset, so that a
// proxy in front never maps columns that are gone.
void VisitorsTableModel::setColumns(const QList<Column>& newColumns)
{
    // Comparing the pairs covers the header text and the accessor, so a change of either one
    // causes a reset.
    if (newColumns != columns) {
        beginResetModel();
        columns = newColumns;
        headers = getHeaders();
        endResetModel();
    }
    headers = getHeaders();
}

QList<VisitorsTableModel::Column> VisitorsTableModel::getColumns() const
{
    return columns;
}

QStringList VisitorsTableModel::getHeaders() const
{
    QStringList headers;
    for (const Column& column : columns)
        headers << column.first;
    return headers;
}

// A new page replaces every row: announced as a reset, so that a sorting
// proxy in front never maps rows that are gone.
void VisitorsTableModel::setProjectionData(QList<Row> newRows)
{
    beginResetModel();
    rows = std::move(newRows);
    endResetModel();
}

void VisitorsTableModel::setTotalCount(int count)
{
    totalCount = count;
}

int VisitorsTableModel::getTotalCount() const
{
    return totalCount;
}

int VisitorsTableModel::getVisitorId(const QModelIndex& index) const
{
    // -1 stands both for an invalid index and for a row without a user id; callers cannot tell the
    // two apart.
    if (!isIndexValid(index))
        return -1;
    return rows.at(index.row()).userId.value_or(-1);
}

// Cells have no children: a view or proxy asking below a cell gets nothing.
int VisitorsTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rows.size();
}

int VisitorsTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : columns.size();
}

bool VisitorsTableModel::isIndexValid(const QModelIndex& index) const
{
    // The model check rejects indexes of a proxy in front, which must be mapped to this model
    // first. The bounds catch an index kept from before a reset, such as row 40 when the new page
    // has 25 rows.
    return index.isValid() && index.model() == this && index.row() >= 0 && index.row() < rows.size()
        && index.column() >= 0 && index.column() < columns.size();
}

QVariant VisitorsTableModel::data(const QModelIndex& index, int role) const
{
    if (!isIndexValid(index))
        return {};
    const Row& row = rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return getDisplayRole(index);
    case EntityIdRole:
        return optionalVisitorValue(row.cardId);
    case EntityTypeRole:
        return optionalVisitorValue(row.guestTypeId);
    case visitorSortableRole:
        return index.column() != guestTypeColumn;
    case visitorUserIdRole:
        return optionalVisitorValue(row.userId);
    case IsActiveRole:
        return optionalVisitorValue(row.isActive);
    case IsAnonymusRole:
        return optionalVisitorValue(row.isAnonymous);
    default:
        return {};
    }
}

QVariant VisitorsTableModel::getDisplayRole(const QModelIndex& index) const
{
    if (!isIndexValid(index))
        return {};
    const Row& row = rows.at(index.row());
    // A pointer to a member function of the row. It may be null, in which case the cell is
    // formatted from an empty variant.
    const Accessor accessor = columns.at(index.column()).second;
    // Returns before the accessor is called, so the accessor supplied for this column plays no
    // part in its text.
    if (index.column() == guestTypeColumn)
        return guestTypeText(row);
    const QVariant value = accessor ? (row.*accessor)() : QVariant();
    switch (index.column()) {
    case 1: {
        // The localized name becomes the source text of a second lookup in the "Display name"
        // context. translate() returns its source when it finds no translation, so ordinary names
        // pass through unchanged.
        const QString localized = common::Localizer::localize(value.toString(), QStringLiteral("Visitors"));
        return QCoreApplication::translate("Display name", localized.toUtf8().constData());
    }
    case 4:
    case 5:
        // A missing date converts to a null QDateTime, which formats as an empty string and leaves
        // the cell blank.
        return value.toDateTime().toString(common::DateTimeFormats::defaultDateTimeFormat);
    case 6:
        return value.toBool() ? tr("Active") : tr("Inactive");
    case 7: {
        // A missing value or one that is not a number converts to 0 and is shown as a dash.
        const qulonglong number = value.toULongLong();
        return number != 0 ? CardHelper::defaultFormattedFromNumber(settingsCache, authContext, number)
                           : QStringLiteral("-");
    }
    default:
        return value.toString();
    }
}

QString VisitorsTableModel::guestTypeText(const Row& row) const
{
    // A row without a type id is looked up as 0. A null result, or an entity of another class,
    // makes the cast yield null and leads to "(not set)".
    const auto guestType = std::dynamic_pointer_cast<db::GuestType>(entityManager->getById(
        db::EntityType::GuestType, row.guestTypeId.value_or(0), common::EntityQueryMethod::Current));
    if (!guestType)
        return tr("(not set)");
    if (!guestType->isRemoved())
        return common::Localizer::localize(guestType->getName(), QStringLiteral("Guest types"));
    // Keeps the part of the name before the first '#': "Courier#17" is shown as "[Deleted]
    // Courier", and a name without '#' stays whole.
    return tr("[Deleted] %1").arg(guestType->getName().section(QLatin1Char('#'), 0, 0));
}

} // namespace sarvik::client
