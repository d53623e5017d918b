#include "models/CardsToRecycleModel.h"

#include "entitymanager/EntityManager.h"
#include "helpers/CardHelper.h"
#include "models/columns/EnumDescription.h"
#include "session/IAuthContext.h"
#include "session/ISettingsCache.h"

#include "sarvik/common/CardFormatHelper.h"
#include "sarvik/common/dto/CardDisplayFormat.h"
#include "sarvik/db/Card.h"
#include "sarvik/db/CardType.h"
#include "sarvik/db/SettingsDataKey.h"
#include "sarvik/db/User.h"

namespace sarvik::client {

namespace {

constexpr int columnTotal = 4;
constexpr int numberColumn = 2;

} // namespace

CardsToRecycleModel::CardsToRecycleModel(std::shared_ptr<EntityManager> manager,
                                         std::shared_ptr<core::ISettingsCache> settingsCache,
                                         std::shared_ptr<core::IAuthContext> authContext, QObject* parent)
    : QAbstractTableModel(parent), AbstractEntityModel(std::move(manager), true),
      settingsCache(std::move(settingsCache)), authContext(std::move(authContext))
{
}

CardsToRecycleModel::CardsToRecycleModel(std::shared_ptr<common::IEntityService> service, QObject* parent)
    : QAbstractTableModel(parent), AbstractEntityModel(std::move(service), true)
{
}

CardsToRecycleModel::~CardsToRecycleModel() = default;

// Without the session services (the service-mode model) the stored number
// stands for itself.
QString CardsToRecycleModel::formatted(const std::shared_ptr<db::Card>& card) const
{
    if (!settingsCache || !authContext)
        return card->getNumber();
    return CardHelper::defaultFormattedFromNumber(settingsCache, authContext, card);
}

QString CardsToRecycleModel::comparable(const std::shared_ptr<db::Card>& card) const
{
    const unsigned long long number = card->getNumber().toULongLong();
    if (number == 0)
        return QString();
    if (!settingsCache)
        return card->getNumber();
    const auto format =
        common::CardDisplayFormat(settingsCache->getValue(db::SettingsDataKey::DefaultCardDisplayFormat).toInt());
    return common::CardFormatHelper::formattedFromNumber(number, format);
}

bool CardsToRecycleModel::addCard(const std::shared_ptr<db::Card>& card)
{
    if (!card)
        return false;
    const QString number = formatted(card);
    // Compared in the display format whether or not the operator may see
    // numbers: withheld, every number reads the same.
    const QString key = comparable(card);
    for (const Data& row : rows) {
        if (row.card == card || row.card->getId() == card->getId() || (!key.isEmpty() && comparable(row.card) == key))
            return false;
    }
    Data record;
    record.card = card;
    const auto user = card->getUser(common::EntityQueryMethod::Current);
    record.owner = user ? user->getDisplayName() : tr("(Nobody)");
    record.number = number;
    const auto cardType = card->getCardType(common::EntityQueryMethod::Current);
    record.function = cardType ? core::translatedDescription(cardType->getFunction()) : tr("(Unknown)");
    record.functionValue = cardType ? int(cardType->getFunction()) : 0;

    beginInsertRows(QModelIndex(), 0, 0);
    rows.prepend(record);
    endInsertRows();
    emit newRowAdded(index(0, numberColumn), card->getId());
    return true;
}

QList<std::shared_ptr<db::Card>> CardsToRecycleModel::getCards() const
{
    QList<std::shared_ptr<db::Card>> cards;
    for (const Data& row : rows)
        cards << row.card;
    return cards;
}

ValidityType CardsToRecycleModel::getTypeValidation(const Data& row) const
{
    if (!row.card || !row.card->isPersistent() || row.owner == tr("(Nobody)"))
        return ValidityType::Neutral;
    const int function = row.functionValue;
    return function == 2 || function == 3 || function == 4 ? ValidityType::Valid : ValidityType::Invalid;
}

void CardsToRecycleModel::setCardOwner(const std::shared_ptr<db::Card>& card, const QString& owner)
{
    for (int row = 0; row < rows.size(); ++row) {
        if (rows[row].card == card && rows[row].owner != owner) {
            rows[row].owner = owner;
            emit dataChanged(index(row, 0), index(row, 0));
        }
    }
}

bool CardsToRecycleModel::removeCardAtRow(int row)
{
    return removeRows(row, 1);
}

bool CardsToRecycleModel::removeCardWithId(const QModelIndex& index)
{
    return isRow(index) && removeRows(index.row(), 1);
}

bool CardsToRecycleModel::removeRows(int row, int count, const QModelIndex& parent)
{
    if (parent.isValid() || row < 0 || count <= 0 || row + count > rows.size())
        return false;
    beginRemoveRows(QModelIndex(), row, row + count - 1);
    rows.erase(rows.begin() + row, rows.begin() + row + count);
    endRemoveRows();
    return true;
}

bool CardsToRecycleModel::isRow(const QModelIndex& index) const
{
    return index.isValid() && index.model() == this && index.row() >= 0 && index.row() < rows.size()
        && index.column() >= 0 && index.column() < columnTotal;
}

QModelIndex CardsToRecycleModel::index(int row, int column, const QModelIndex& parent) const
{
    if (parent.isValid() || row < 0 || row >= rows.size() || column < 0 || column >= columnTotal)
        return {};
    return createIndex(row, column);
}

int CardsToRecycleModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rows.size();
}

int CardsToRecycleModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : columnTotal;
}

QVariant CardsToRecycleModel::data(const QModelIndex& index, int role) const
{
    if (!isRow(index))
        return {};
    const Data& row = rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case SorterRole:
        switch (index.column()) {
        case 0:
            return row.owner;
        case 1:
            return row.function;
        case numberColumn:
            return row.number;
        default:
            return {};
        }
    case Qt::UserRole:
    case EntityIdRole:
        return row.card ? QVariant(row.card->getId()) : QVariant();
    default:
        return {};
    }
}

bool CardsToRecycleModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!isRow(index) || role != Qt::EditRole || index.column() > numberColumn)
        return false;
    Data& row = rows[index.row()];
    QString& text = index.column() == 0 ? row.owner : index.column() == 1 ? row.function : row.number;
    if (text == value.toString())
        return false;
    text = value.toString();
    emit dataChanged(index, index);
    return true;
}

QVariant CardsToRecycleModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case 0:
        return tr("Owner");
    case 1:
        return tr("Card function");
    case numberColumn:
        return tr("Card number");
    case 3:
        return tr("Operations");
    default:
        return {};
    }
}

QModelIndex CardsToRecycleModel::findEntity(int type, int id) const
{
    if (type != int(db::EntityType::Card))
        return {};
    for (int row = 0; row < rows.size(); ++row) {
        if (rows[row].card && rows[row].card->getId() == id)
            return index(row, 0);
    }
    return {};
}

AbstractEntityModel::EntityPtr CardsToRecycleModel::getEntity(const QModelIndex&) const
{
    return {};
}

int CardsToRecycleModel::getEntityType(const QModelIndex&) const
{
    return 0;
}

bool CardsToRecycleModel::isContainsEntity(int, int) const
{
    return false;
}

// Cards enter only through addCard; the manager's signals change nothing.
void CardsToRecycleModel::storeEntity(InnerStructure) {}

void CardsToRecycleModel::updateEntity(int, int) {}

void CardsToRecycleModel::removeEntity(int, int) {}

} // namespace sarvik::client
