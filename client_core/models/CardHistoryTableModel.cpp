/*
 * Merges card history records into rows that each hold a full state, and serves them as a
 * read-only table. setData hands the records to timelineRows, which collects changes per instant,
 * plays them forward into a running state, filters and marks the rows and turns them newest first.
 * data then picks a key through keyOf and formats it in displayText, while isBold reads the marks
 * left in the row. The constructor's type decides the third column, the filter and the bold rule.
 */
#include "models/CardHistoryTableModel.h"

#include "helpers/CardHelper.h"
#include "models/columns/EnumDescription.h"
#include "session/IAuthContext.h"
#include "session/ISettingsCache.h"

#include "sarvik/db/CardStatusState.h"
#include "sarvik/db/CardTypeFunction.h"
#include "sarvik/db/CardTypeKind.h"

#include <QDateTime>
#include <QFont>

#include <algorithm>
#include <stdexcept>

namespace sarvik::client {

namespace {

// The record keys are 0 to 10, so recordKeys is 11 and allChanged is 2047, eleven set bits.
// ChangedFields and CardStateValue lie above them and stay out of the comparison of rows.
constexpr int recordKeys = CardHistoryTableModel::IssuerName + 1;
constexpr int allChanged = (1 << recordKeys) - 1;
constexpr int activeState = 1;
constexpr int columns = 7;
const QString timeFormat = QStringLiteral("yyyy.MM.dd. hh:mm");

// Keys 0 to 10 of a record, invalid where the record has no value.
QList<QVariant> recordValues(const CardHistoryTableModel::Record& record)
{
    // The order must match the Field enumeration, because the list is read by key.
    return {record.validFrom ? QVariant(*record.validFrom) : QVariant(),
            record.validTo ? QVariant(*record.validTo) : QVariant(),
            db::projectionValue(record.cardId),
            db::projectionValue(record.cardNumber),
            db::projectionValue(record.statusState),
            db::projectionValue(record.cardTypeKind),
            db::projectionValue(record.cardTypeFunction),
            db::projectionValue(record.userId),
            db::projectionValue(record.userName),
            db::projectionValue(record.issuerId),
            db::projectionValue(record.issuerName)};
}

// What the running state keeps of a timeline value.
QVariant converted(int key, const QVariant& value)
{
    // States, kinds and functions become translated text here, when the rows are built, so a later
    // change of language reaches them with the next setData.
    switch (key) {
    case CardHistoryTableModel::IssuedOn:
    case CardHistoryTableModel::AbolishedOn:
        return value.toDateTime();
    case CardHistoryTableModel::CardState:
        return core::translatedDescription(db::CardStatusState(value.toInt()));
    case CardHistoryTableModel::CardKind:
        return core::translatedDescription(db::CardTypeKind(value.toInt()));
    case CardHistoryTableModel::CardFunction:
        return core::translatedDescription(db::CardTypeFunction(value.toInt()));
    default:
        return value;
    }
}

} // namespace

CardHistoryTableModel::CardHistoryTableModel(db::EntityType type, int id,
                                             std::shared_ptr<core::ISettingsCache> settingsCache,
                                             std::shared_ptr<core::IAuthContext> authContext, QObject* parent)
    : QAbstractTableModel(parent), settingsCache(std::move(settingsCache)), authContext(std::move(authContext)),
      byUser(type == db::EntityType::User), byCard(type == db::EntityType::Card), id(id)
{
    // Later code tests just one of the two flags and takes the other type for granted, so exactly
    // one must be set.
    if (!byUser && !byCard)
        throw std::runtime_error("CardHistoryTableModel: Not supported type!");
}

CardHistoryTableModel::~CardHistoryTableModel() = default;

void CardHistoryTableModel::setData(const QList<Record>& records)
{
    beginResetModel();
    rows = timelineRows(records);
    endResetModel();
}

QList<CardHistoryTableModel::RowMap> CardHistoryTableModel::timelineRows(const QList<Record>& records) const
{
    // What each record sets at its start and ends at its end; a later record
    // wins at the same instant, an end never overrides a value set there.
    QMap<QDateTime, RowMap> timeline;
    for (const Record& record : records) {
        const QList<QVariant> values = recordValues(record);
        const QDateTime start = values.at(IssuedOn).toDateTime();
        const QDateTime end = values.at(AbolishedOn).toDateTime();
        // Given and taken back at once: nothing to show.
        if (end.isValid() && start.msecsTo(end) < 1000)
            continue;
        for (int key = 0; key < recordKeys; ++key) {
            const QVariant& value = values.at(key);
            if (!value.isValid() || value.isNull())
                continue;
            // An invalid value in the timeline means "cleared here". If one record ends at the
            // instant the next begins, the next one's values survive in either order: the start
            // overwrites a clearing mark, and the contains test keeps the end from replacing a
            // value.
            timeline[start][key] = value;
            if (end.isValid() && !timeline[end].contains(key))
                timeline[end][key] = QVariant();
        }
    }

    QList<RowMap> result;
    RowMap state;
    // QMap iterates by ascending time, so the state carries forward keys that an instant does not
    // mention. Each instant adds a full copy of it.
    for (auto it = timeline.cbegin(); it != timeline.cend(); ++it) {
        for (auto field = it->cbegin(); field != it->cend(); ++field) {
            state[field.key()] = field->isValid() ? converted(field.key(), *field) : QVariant();
            // The raw number is kept for isBold, since the state key itself now holds text.
            if (field.key() == CardState)
                state[CardStateValue] = *field;
        }
        result << state;
    }

    if (byUser) {
        // Must follow the replay, because the user of a row is known only from the running state,
        // and precede the comparison, so that rows are compared with the older row that remains.
        result.erase(std::remove_if(result.begin(), result.end(),
                                    [this](const RowMap& row) { return row.value(UserId).toInt() != id; }),
                     result.end());
    }
    for (int i = 0; i < result.size(); ++i) {
        // The oldest row has nothing to compare with and counts as changed throughout. For the
        // others, a new holder's id and name set bits 7 and 8, which is 384. Keys without a
        // column, such as CardId, count too.
        int changed = allChanged;
        if (i > 0) {
            changed = 0;
            for (int key = 0; key < recordKeys; ++key) {
                if (result.at(i).value(key) != result.at(i - 1).value(key))
                    changed |= 1 << key;
            }
        }
        result[i][ChangedFields] = changed;
    }
    // A row without changes equals the one before it, so removing it leaves the marks of later
    // rows correct. Reversing comes last, as the marks refer to the older row.
    result.erase(std::remove_if(result.begin(), result.end(),
                                [](const RowMap& row) { return row.value(ChangedFields).toInt() == 0; }),
                 result.end());
    std::reverse(result.begin(), result.end());
    return result;
}

// A flat table: no row has children.
int CardHistoryTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rows.size();
}

int CardHistoryTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : columns;
}

int CardHistoryTableModel::keyOf(int column) const
{
    // Indexed by column; the -1 is a placeholder for column 2, whose key depends on the type and
    // is answered before the table is read.
    static const int keys[columns] = {IssuedOn, AbolishedOn, -1, CardState, CardKind, CardFunction, IssuerName};
    if (column == 2)
        return byCard ? UserName : CardNumber;
    return column >= 0 && column < columns ? keys[column] : -1;
}

QVariant CardHistoryTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= rows.size())
        return {};
    const RowMap& row = rows.at(index.row());
    if (role == Qt::FontRole) {
        if (!isBold(row))
            return {};
        QFont bold;
        bold.setWeight(QFont::Bold);
        return bold;
    }
    if (role != Qt::DisplayRole)
        return {};
    const int key = keyOf(index.column());
    return key < 0 ? QVariant() : displayText(row, key);
}

QVariant CardHistoryTableModel::displayText(const RowMap& row, int key) const
{
    switch (key) {
    case IssuedOn:
    case AbolishedOn:
        return row.value(key).toDateTime().toString(timeFormat);
    case CardNumber:
        // The number goes through text to an unsigned 64-bit value; a cleared number becomes 0.
        return CardHelper::defaultFormattedFromNumber(settingsCache, authContext,
                                                      row.value(key).toString().toULongLong());
    default:
        return row.value(key);
    }
}

// A user's history marks the spans the card was active by the state itself,
// so the rule holds whatever language the state is shown in.
bool CardHistoryTableModel::isBold(const RowMap& row) const
{
    if (byUser)
        return row.value(CardStateValue).isValid() && row.value(CardStateValue).toInt() == activeState;
    // Tests bit 8, the holder's name. The oldest row has all bits set and is therefore bold as
    // well.
    return (row.value(ChangedFields).toInt() & (1 << UserName)) != 0;
}

QVariant CardHistoryTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case 0:
        return tr("Issued on");
    case 1:
        return tr("Abolished on");
    case 2:
        return byCard ? tr("User") : tr("Card");
    case 3:
        return tr("State");
    case 4:
        return tr("Kind");
    case 5:
        return tr("Function");
    case 6:
        return tr("Issuer operator");
    default:
        return {};
    }
}

} // namespace sarvik::client
