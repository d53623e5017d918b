/*
 * Holds a list of card rows and serves them as table cells, with further roles for sorting and for
 * the card id. rowOf is the gate for access by index: data, the queries and the setters go through
 * it, so a foreign or stale index gets a neutral answer. displayText formats the cells, and data
 * uses it for sorting too where no raw number serves better. setActive and setLost apply the rules
 * for status changes and leave the write and the notification to setStatus.
 */
#include "models/CardListTableModel.h"

#include "helpers/CardHelper.h"
#include "models/CustomRoles.h"
#include "models/columns/EnumDescription.h"
#include "session/IAdminPreferenceCache.h"
#include "session/IAuthContext.h"
#include "session/ISettingsCache.h"

#include "sarvik/common/DateTimeFormats.h"
#include "sarvik/common/Localizer.h"
#include "sarvik/db/CardStatusState.h"
#include "sarvik/db/CardTypeFunction.h"
#include "sarvik/db/CardTypeKind.h"

namespace sarvik::client {

namespace {

constexpr int sortableRole = Qt::UserRole + 10;
// The last column; data also uses it as the upper bound for the sortable answer, so a column added
// behind it needs both changed.
constexpr int statusColumn = 7;

enum StatusState { Active = 1, Inactive = 2, Lost = 3, Unused = 4 };

// A missing value can arrive as this very text. It shows as "-", while an empty optional shows as
// an empty string.
const QString nullText = QStringLiteral("NULL");

QString orDash(const std::optional<QString>& text)
{
    return text == nullText ? QStringLiteral("-") : text.value_or(QString());
}

// The first time of the list that is not null.
QString firstTime(std::initializer_list<std::optional<QDateTime>> choices)
{
    // The order of the list is the order of preference; an optional that holds a null time is
    // passed over like an empty one.
    for (const auto& choice : choices) {
        if (choice && !choice->isNull())
            return choice->toString(common::DateTimeFormats::defaultDateTimeFormat);
    }
    return {};
}

} // namespace

CardListTableModel::CardListTableModel(std::shared_ptr<core::ISettingsCache> settingsCache,
                                       std::shared_ptr<core::IAdminPreferenceCache> adminPreferenceCache,
                                       std::shared_ptr<core::IAuthContext> authContext, QObject* parent)
    : TableModelBase({tr("Card number"), tr("Kind"), tr("Function"), tr("Owner"), tr("Issuer"), tr("Issued on"),
                      tr("Validity"), tr("Status")},
                     parent),
      settingsCache(std::move(settingsCache)), adminPreferenceCache(std::move(adminPreferenceCache)),
      authContext(std::move(authContext))
{
}

CardListTableModel::~CardListTableModel() = default;

// A new list replaces every row: announced as a reset, so that a sorting
// proxy in front never maps rows that are gone.
void CardListTableModel::setData(const QList<Row>& newRows)
{
    beginResetModel();
    // An equal list saves the assignment, but the reset is announced all the same.
    if (newRows != rows)
        rows = newRows;
    endResetModel();
}

int CardListTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rows.size();
}

const CardListTableModel::Row* CardListTableModel::rowOf(const QModelIndex& index) const
{
    // An index of a proxy model is refused, so callers behind a proxy must map to the source
    // first. The returned pointer is good until the rows change.
    if (!index.isValid() || index.model() != this || index.row() < 0 || index.row() >= rows.size())
        return nullptr;
    return &rows.at(index.row());
}

QVariant CardListTableModel::data(const QModelIndex& index, int role) const
{
    const Row* row = rowOf(index);
    if (!row)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return displayText(*row, index.column());
    case SorterRole:
        // Kind, function and status sort by their raw number, so the order does not depend on the
        // language. Kind 0 sorts before 1 although both show the same text.
        switch (index.column()) {
        case 1:
            return row->cardTypeKind.value_or(0);
        case 2:
            return row->cardTypeFunction.value_or(0);
        case statusColumn:
            return row->statusState.value_or(0);
        default:
            return displayText(*row, index.column());
        }
    case EntityIdRole:
        return indexToId(index);
    case sortableRole:
        if (index.column() < 0 || index.column() > statusColumn)
            return {};
        // Answers true for each column except the kind.
        return index.column() != 1;
    default:
        return {};
    }
}

QVariant CardListTableModel::displayText(const Row& row, int column) const
{
    switch (column) {
    case 0:
        if (row.cardNumber == nullText)
            return QStringLiteral("-");
        // A missing or non-numeric card number becomes 0 here.
        return CardHelper::defaultFormattedFromNumber(settingsCache, authContext,
                                                      row.cardNumber.value_or(QString()).toULongLong());
    case 1:
        // Kind 0 predates the kinds and means a card.
        return core::translatedDescription(db::CardTypeKind(std::max(1, row.cardTypeKind.value_or(0))));
    case 2:
        return core::translatedDescription(db::CardTypeFunction(row.cardTypeFunction.value_or(0)));
    case 3:
        if (row.owner == nullText)
            return QStringLiteral("-");
        return common::Localizer::localize(row.owner.value_or(QString()), QStringLiteral("Display name"));
    case 4:
        return orDash(row.issuer);
    case 5:
        // The assignment to the owner comes first, then that of the card type, then the start of
        // the card itself.
        return firstTime({row.ownerAssignedOn, row.cardTypeAssignedOn, row.cardValidFrom});
    case 6:
        // The card's own end takes precedence over the owner's.
        return firstTime({row.cardValidTo, row.ownerValidTo});
    case statusColumn:
        return core::translatedDescription(db::CardStatusState(row.statusState.value_or(0)));
    default:
        return {};
    }
}

// 0 means either an unusable index or a row without a card id.
int CardListTableModel::indexToId(const QModelIndex& index) const
{
    const Row* row = rowOf(index);
    return row ? row->cardId.value_or(0) : 0;
}

// An unusable index gives -1 and a row without a status 0. Neither is a StatusState value, so
// isActive, isLost and isUnused are false for both.
int CardListTableModel::status(const QModelIndex& index) const
{
    const Row* row = rowOf(index);
    return row ? row->statusState.value_or(0) : -1;
}

int CardListTableModel::function(const QModelIndex& index) const
{
    const Row* row = rowOf(index);
    return row ? row->cardTypeFunction.value_or(0) : -1;
}

bool CardListTableModel::isActive(const QModelIndex& index) const
{
    return status(index) == Active;
}

bool CardListTableModel::isLost(const QModelIndex& index) const
{
    return status(index) == Lost;
}

bool CardListTableModel::isUnused(const QModelIndex& index) const
{
    return status(index) == Unused;
}

bool CardListTableModel::isGuest(const QModelIndex& index) const
{
    const int value = function(index);
    // Two function values count as guest, 2 and 3.
    return value == 2 || value == 3;
}

bool CardListTableModel::isTemporary(const QModelIndex& index) const
{
    return function(index) == 4;
}

bool CardListTableModel::isEmergency(const QModelIndex& index) const
{
    return function(index) == 10;
}

void CardListTableModel::setActive(const QModelIndex& index, bool active)
{
    // setStatus does not check the index, so it has to be checked here.
    if (!rowOf(index))
        return;
    if (active)
        setStatus(index, Active);
    else if (!isLost(index))
        setStatus(index, Inactive);
}

void CardListTableModel::setLost(const QModelIndex& index, bool lost)
{
    if (!rowOf(index))
        return;
    if (lost)
        setStatus(index, Lost);
    else if (!isActive(index))
        setStatus(index, Inactive);
}

void CardListTableModel::setStatus(const QModelIndex& index, int state)
{
    rows[index.row()].statusState = state;
    // The parameter hides the inherited index method, hence this->. The status cell alone is
    // announced; without a role list the signal covers all its roles, sorting included.
    const QModelIndex cell = this->index(index.row(), statusColumn);
    emit dataChanged(cell, cell);
}

} // namespace sarvik::client
