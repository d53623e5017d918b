/*
 * Shows the change log of one upload transaction as a read-only table. The constructor queries the
 * entries, looks up the entity each refers to and turns everything into display texts, row by row.
 * After that data() only hands out stored texts, with no further access to the entity service, so
 * later changes to the entities do not appear. The column order is shared by cellText() and
 * headerData().
 */
#include "models/UploadTransactionModel.h"

#include "helpers/CardHelper.h"
#include "models/CustomRoles.h"
#include "models/columns/EnumDescription.h"
#include "session/IAuthContext.h"
#include "session/ISettingsCache.h"

#include "sarvik/common/IEntityService.h"
#include "sarvik/common/Localizer.h"
#include "sarvik/common/Predicate.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/AccessGroup.h"
#include "sarvik/db/AntiPassbackAreaAbstract.h"
#include "sarvik/db/Card.h"
#include "sarvik/db/DoorProfile.h"
#include "sarvik/db/HeadcountAreaAbstract.h"
#include "sarvik/db/MasterlockConfigAbstract.h"
#include "sarvik/db/ParkingConfigAbstract.h"
#include "sarvik/db/Scenario.h"
#include "sarvik/db/TimeProfile.h"
#include "sarvik/db/UploadTransaction.h"
#include "sarvik/db/UploadTransactionChangeLog.h"
#include "sarvik/db/User.h"

namespace sarvik::client {

namespace {

// Must agree with the cases of cellText() and headerData(); a new column needs all three changed.
constexpr int uploadColumnTotal = 5;

using common::EntityQueryMethod;
using RelatedType = db::PendingChangeDataRelatedEntityType;

// T names both the type queried and the type cast to. The result is null when the service returns
// nothing or an entity of another class, so callers test it.
template <typename T>
std::shared_ptr<T> fetch(common::IEntityService& service, int id)
{
    return std::dynamic_pointer_cast<T>(service.getById(T::type, id, EntityQueryMethod::All));
}

// An entity that cannot be found gives an empty name, which leaves the identifier cell blank while
// the row stays.
template <typename T>
QString nameOf(common::IEntityService& service, int id)
{
    const auto entity = fetch<T>(service, id);
    return entity ? entity->getName() : QString();
}

// Built-in profiles show their localized name in brackets.
template <typename T>
QString profileName(common::IEntityService& service, int id, const QString& context)
{
    const auto profile = fetch<T>(service, id);
    if (!profile)
        return {};
    // A built-in profile whose name localizes to "Always" reads "(Always)"; one named "Office" by
    // a user reads "Office" and is not translated. The context tells the localizer which group of
    // texts the name belongs to.
    if (profile->getIsBuiltIn())
        return QLatin1Char('(') + common::Localizer::localize(profile->getName(), context) + QLatin1Char(')');
    return profile->getName();
}

} // namespace

// The entity service and the transaction serve only during construction and are not kept. The
// settings cache and the auth context are members already set when the body runs, which
// identifierOf() relies on for card numbers.
UploadTransactionModel::UploadTransactionModel(std::shared_ptr<common::IEntityService> entityService,
                                               std::shared_ptr<db::UploadTransaction> transaction,
                                               std::shared_ptr<core::ISettingsCache> settingsCache,
                                               std::shared_ptr<core::IAuthContext> authContext, QObject* parent)
    : QAbstractTableModel(parent), settingsCache(std::move(settingsCache)), authContext(std::move(authContext))
{
    // The assertion is compiled out of release builds, so passing both pointers non-null remains
    // the caller's duty.
    Q_ASSERT(entityService && transaction);
    // Restricts the query to the entries that carry this transaction's id.
    const common::Predicate ofTransaction(common::Predicate::Equal, db::UploadTransactionChangeLog::UploadTransactionId,
                                          QVariant(transaction->getId()));
    const auto entries =
        entityService->getMany(db::EntityType::UploadTransactionChangeLog, ofTransaction, EntityQueryMethod::Current);
    for (const auto& entity : entries) {
        const auto entry = std::dynamic_pointer_cast<db::UploadTransactionChangeLog>(entity);
        // Entries of another class and those that record no change get no row, so the table can be
        // shorter than the query's result.
        if (!entry || entry->getChangeType() == db::PendingChangeDataChangeType::None)
            continue;
        Row row;
        row.changeLog = entry;
        switch (entry->getChangeType()) {
        case db::PendingChangeDataChangeType::Added:
            row.actionText = tr("Added");
            break;
        case db::PendingChangeDataChangeType::Modified:
            row.actionText = tr("Modified");
            break;
        case db::PendingChangeDataChangeType::Removed:
            row.actionText = tr("Removed");
            break;
        case db::PendingChangeDataChangeType::Restored:
            row.actionText = tr("Restored");
            break;
        // An unknown kind of change still gets its row, with an empty action text.
        default:
            break;
        }
        row.entityTypeText = core::translatedDescription(entry->getRelatedEntityType());
        // Without a changed parameter the cell stays empty and shows no description of None.
        if (entry->getChangedParameter() != db::PendingChangeDataChangedParameter::None)
            row.parameterText = core::translatedDescription(entry->getChangedParameter());
        // The status is reduced to two outcomes: whatever is not Successful is shown as "Failed".
        row.successful = entry->getStatus() == db::UploadTransactionChangeLogStatus::Successful;
        // Costs up to one service lookup per row, done here once so that painting and sorting need
        // none.
        row.identifierText = identifierOf(*entityService, *entry);
        rows.append(row);
    }
}

UploadTransactionModel::~UploadTransactionModel() = default;

// The id means something only together with the related type, which selects the class to fetch and
// the property that names it to the reader. A type without a case here gives an empty identifier.
QString UploadTransactionModel::identifierOf(common::IEntityService& service,
                                             const db::UploadTransactionChangeLog& entry) const
{
    const int id = entry.getRelatedEntityId();
    switch (entry.getRelatedEntityType()) {
    case RelatedType::Controller: {
        const auto acu = fetch<db::ACU>(service, id);
        // Controllers are identified by serial and not by name.
        return acu ? acu->getSerial() : QString();
    }
    case RelatedType::User: {
        const auto user = fetch<db::User>(service, id);
        return user ? common::Localizer::localize(user->getDisplayName(), QStringLiteral("Display name")) : QString();
    }
    case RelatedType::Card: {
        const auto card = fetch<db::Card>(service, id);
        // The helper formats the number with the help of the settings cache and the auth context,
        // so the text is fixed as they stood when the model was built.
        return card ? CardHelper::defaultFormattedFromNumber(settingsCache, authContext, card) : QString();
    }
    case RelatedType::TimeProfile:
        return profileName<db::TimeProfile>(service, id, QStringLiteral("Time profiles"));
    case RelatedType::DoorProfile:
        return profileName<db::DoorProfile>(service, id, QStringLiteral("Door profiles"));
    case RelatedType::AccessGroup:
        return nameOf<db::AccessGroup>(service, id);
    case RelatedType::MasterlockConfig:
        return nameOf<db::MasterlockConfigAbstract>(service, id);
    case RelatedType::AntiPassbackArea:
        return nameOf<db::AntiPassbackAreaAbstract>(service, id);
    case RelatedType::HeadcountArea:
        return nameOf<db::HeadcountAreaAbstract>(service, id);
    case RelatedType::ParkingConfig:
        return nameOf<db::ParkingConfigAbstract>(service, id);
    case RelatedType::Scenario:
        return nameOf<db::Scenario>(service, id);
    default:
        return {};
    }
}

int UploadTransactionModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rows.size();
}

int UploadTransactionModel::columnCount(const QModelIndex& parent) const
{
    // A table's cells have no children, hence no columns beneath a valid parent.
    return parent.isValid() ? 0 : uploadColumnTotal;
}

QVariant UploadTransactionModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rows.size() || index.column() >= uploadColumnTotal)
        return {};
    // The three roles share one text, so a sort through SorterRole orders by what is displayed,
    // for instance "Added" before "Modified".
    if (role != Qt::DisplayRole && role != Qt::UserRole && role != SorterRole)
        return {};
    return cellText(rows.at(index.row()), index.column());
}

QString UploadTransactionModel::cellText(const Row& row, int column) const
{
    switch (column) {
    case 0:
        return row.entityTypeText;
    case 1:
        return row.identifierText;
    case 2:
        return row.parameterText;
    case 3:
        return row.actionText;
    default:
        // Stands for column 4, the status, as data() has already turned away columns of 5 and
        // above.
        return row.successful ? tr("Successful") : tr("Failed");
    }
}

QVariant UploadTransactionModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    // The titles follow the column order of cellText(); moving one means moving the other.
    switch (section) {
    case 0:
        return tr("Change");
    case 1:
        return tr("Identifier");
    case 2:
        return tr("Parameter");
    case 3:
        return tr("Action");
    case 4:
        return tr("Status");
    default:
        return {};
    }
}

} // namespace sarvik::client
