/*
 * Decides for each operator which stored values leave the backend in clear. One table pairs fields
 * with the privileges that uncover them; it drives both the blanking of served entities and the
 * check of predicates, so a filter is refused on a field that would be served blank. Settings
 * records take another path, where MaskedSettings judges the value by the record's key. Checks on
 * entities, settings and predicates go through a Holdings that lives for one call and remembers
 * the levels it asked for. The two lookups are the state shared between calls: they sit behind one
 * mutex, and until the privilege lookup is installed every level is 0.
 */
#include "sarvik/backend/store/APIDataSanitizer.h"

#include "sarvik/backend/store/MaskedSettings.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/Predicate.h"
#include "sarvik/common/SecretStore.h"
#include "sarvik/common/dto/EventProjection.h"
#include "sarvik/common/dto/SMTPConnection.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/Administrator.h"
#include "sarvik/db/Camera.h"
#include "sarvik/db/Card.h"
#include "sarvik/db/Event.h"
#include "sarvik/db/ModelDescriptors.h"
#include "sarvik/db/SettingsData.h"
#include "sarvik/db/User.h"
#include "sarvik/db/WorktimeTerminal.h"

#include <QHash>

#include <algorithm>
#include <mutex>

namespace sarvik::backend {

namespace {

// A privilege key held at least at a level.
struct Need
{
    // The address of the constant, not a copy of its text: Holdings remembers levels by this
    // address.
    const QString* key;
    // The lowest level that suffices. ViewAnyCameras asks for 2 in the table, so holding it at 1
    // does not uncover a stream address.
    int level = 1;
};

// The needs listed are alternatives: one of them met uncovers the field.
struct Hidden
{
    common::Field field;
    QList<Need> anyOf; // empty: always hidden
};

// Built once and kept until the process ends, so the pointers hiddenOf hands out stay valid.
// Blanking, the predicate check and isSanitizedField all read this table, so a row added here
// takes effect in all three. A hidden value is replaced by an empty string, so a field listed here
// must be able to hold text.
const QList<Hidden>& hiddenFields()
{
    static const QList<Hidden> fields = {
        {db::User::PasswordHash, {}},
        {db::Administrator::PasswordHash, {}},
        {db::ACU::PasswordHash, {}},
        {db::WorktimeTerminal::PasswordHash, {}},
        {db::User::Pin, {{&APIDataSanitizer::ViewUserPin}}},
        {db::Card::Number, {{&APIDataSanitizer::ViewCardNumbers}}},
        {db::Card::FormattedNumberData, {{&APIDataSanitizer::ViewCardNumbers}}},
        {db::Event::CardNumber, {{&APIDataSanitizer::ViewCardNumbers}}},
        // A stream address may carry the camera's credentials.
        {db::Camera::RtspUrl,
         {{&APIDataSanitizer::CamerasPage},
          {&APIDataSanitizer::SurveillancePage},
          {&APIDataSanitizer::ViewAnyCameras, 2}}},
    };
    return fields;
}

// Guards both lookups. It is held only while one is copied or replaced, never while one runs.
std::mutex lookupMutex;
APIDataSanitizer::PrivilegeLookup privilegeLookup;
APIDataSanitizer::DepartmentLookup departmentLookup;

int levelOf(const std::shared_ptr<db::Administrator>& admin, const QString& key)
{
    APIDataSanitizer::PrivilegeLookup lookup;
    {
        // Copied under the lock and called after it is released: a lookup reads the store and may
        // take long, and one that came back to this class would otherwise block on the mutex its
        // own thread holds.
        std::lock_guard<std::mutex> lock(lookupMutex);
        lookup = privilegeLookup;
    }
    // No operator or no lookup gives 0, which meets no need in the table.
    return admin && lookup ? lookup(admin, key) : 0;
}

// For callers with a single question, which have no use for the memory of a Holdings.
bool holds(const std::shared_ptr<db::Administrator>& admin, const QString& key)
{
    return levelOf(admin, key) >= 1;
}

// The operator's privileges, each asked once: a lookup reads the store.
class Holdings
{
public:
    explicit Holdings(const std::shared_ptr<db::Administrator>& admin) : _admin(admin) {}
    bool operator()(const QList<Need>& anyOf)
    {
        // Stops at the first need met, so later privileges are not looked up. An empty list yields
        // false, and that is what keeps password hashes hidden from everyone. With both pages at 0
        // and ViewAnyCameras at 1, the last test is 1 >= 2 and the stream address stays hidden.
        return std::any_of(anyOf.begin(), anyOf.end(),
                           [this](const Need& need) { return level(*need.key) >= need.level; });
    }
    // The key must outlive the holdings: they remember it by its address.
    int level(const QString& key)
    {
        // A level once read stays for the life of this object, so a whole data set is judged by
        // the same rights even if they change meanwhile.
        auto found = _known.find(&key);
        if (found == _known.end())
            found = _known.insert(&key, levelOf(_admin, key));
        return found.value();
    }

private:
    // A reference to the caller's pointer: the holdings must not outlive the call that made them.
    const std::shared_ptr<db::Administrator>& _admin;
    QHash<const QString*, int> _known;
};

// The hidden fields an entity of this one's class has.
QList<const Hidden*> hiddenOf(const db::Entity& entity)
{
    QList<const Hidden*> fields;
    for (const auto& hidden : hiddenFields()) {
        if (entity.hasField(hidden.field))
            fields << &hidden;
    }
    return fields;
}

// Already blank: as a hidden value is served.
bool isBlank(const QVariant& value)
{
    // Only text counts as blank. A number 0 is a value and is not skipped.
    return value.userType() == QMetaType::QString && value.toString().isEmpty();
}

void sanitize(db::Entity& entity, const QList<const Hidden*>& fields, Holdings& held)
{
    for (const Hidden* hidden : fields) {
        // The class has the field: its slot is there.
        const QVariant& value = entity.fieldValueAt(hidden->field.getIndex());
        // The privilege is asked last, so entities without a value cost no lookup.
        if (value.isNull() || isBlank(value) || held(hidden->anyOf))
            continue; // an event without a card number stays without one
        // Loaded, not set: a served entity does not count as changed.
        entity.loadFieldValue(hidden->field.getIndex(), QString(QLatin1String("")));
    }
}

bool mayRead(db::SettingsDataKey key, Holdings& held)
{
    // Levels are compared as numbers, so the values of the readLevel enumeration must rise with
    // the right they stand for.
    return held.level(MaskedSettings::SettingsPage) >= int(MaskedSettings::readLevel(key));
}

bool readsInClear(db::SettingsDataKey key, Holdings& held)
{
    // A masked key is in clear for nobody, whatever the operator's level on the settings page.
    return !MaskedSettings::isMasked(key) && mayRead(key, held);
}

// Three outcomes: an unprotected key's value passes unchanged and without a lookup, a protected
// key the operator may not read gives nothing, and any other goes through the mask.
std::optional<QVariant> servedSetting(db::SettingsDataKey key, const QVariant& value, Holdings& held)
{
    if (!MaskedSettings::isProtected(key))
        return value;
    if (!mayRead(key, held))
        return std::nullopt;
    return MaskedSettings::masked(key, value);
}

// A stored value of a protected key is served masked as getValues serves
// it, and blank to an operator who may not read the key.
void sanitizeSetting(db::SettingsData& setting, Holdings& held)
{
    const int slot = db::SettingsData::Value.getIndex();
    const QVariant& value = setting.fieldValueAt(slot);
    if (!MaskedSettings::isProtected(setting.getKey()) || value.isNull() || isBlank(value))
        return;
    // The result is held apart from the record, because loading overwrites the slot that value
    // refers to.
    const auto served = servedSetting(setting.getKey(), value, held);
    setting.loadFieldValue(slot, served ? *served : QString(QLatin1String("")));
}

// May return null for a type; both callers test for it.
const qorb::db::EntityDescriptor* descriptorOf(int type)
{
    return db::ModelDescriptors::getLatestModelDescriptor()->entityByTypeId(type);
}

bool isA(int type, int base)
{
    // Without a descriptor no ancestry is known, so only the very same type matches.
    const auto* descriptor = descriptorOf(type);
    return descriptor ? descriptor->isA(base) : type == base;
}

// Whether evaluating the field can read the slot of another field in some
// entity. Entities give a field the value of the slot at its index whenever
// they are of its owner's class (owner -1: every historic class), whatever
// class declared the slot; relation fields read relation records only.
bool readsSlotOf(const common::Field& field, const common::Field& slot)
{
    // Slots are addressed by index, so a field with another index cannot reach this one, whatever
    // its class.
    if (field.getKind() == common::Field::Kind::Relation || field.isId() || field.getIndex() != slot.getIndex())
        return false;
    const int owner = field.getOwnerType();
    if (owner < 0) {
        const auto* descriptor = descriptorOf(slot.getOwnerType());
        return descriptor && descriptor->isHistoric();
    }
    // Kinship counts in both directions: a field declared on a base class can be evaluated on a
    // derived record, and a field of a derived class can name a slot it inherits.
    return isA(owner, slot.getOwnerType()) || isA(slot.getOwnerType(), owner);
}

// What a predicate may name for one operator: no field he may not read, and
// a setting's value only where an enclosing conjunction restricts the keys
// to ones he reads in clear. Such a value cannot change the outcome for any
// other key's record, however the conjunction is combined further.
class PredicateFields
{
public:
    explicit PredicateFields(Holdings& held) : _held(held) {}

    // The flag travels downwards only: once a conjunction sets it, the whole subtree has it, while
    // branches outside do not. With k a key read in clear, And(Key = k, Or(Value = x, Value = y))
    // passes, but Or(Key = k, Value = x) is refused, since its second branch matches records of
    // other keys.
    bool allowed(const common::Predicate& predicate, bool keysRestricted)
    {
        using Kind = common::Predicate::NodeKind;
        switch (predicate.getNodeKind()) {
        case Kind::Constant:
            return true;
        case Kind::Comparison:
            return comparisonAllowed(predicate, keysRestricted);
        case Kind::And:
            // Worked out before the children are visited, so a value term may stand ahead of the
            // key term that restricts it.
            keysRestricted = keysRestricted || restrictsKeys(predicate);
            break;
        // Neither restricts anything itself; the children inherit what the enclosing nodes
        // established.
        case Kind::Or:
        case Kind::Not:
            break;
        }
        const auto children = predicate.getChildren();
        return std::all_of(children.begin(), children.end(),
                           [&](const common::Predicate& child) { return allowed(child, keysRestricted); });
    }

private:
    bool comparisonAllowed(const common::Predicate& comparison, bool keysRestricted)
    {
        const common::Field field = comparison.getField();
        for (const auto& hidden : hiddenFields()) {
            // Compared by slot and not by name, so naming the field through a related class does
            // not get round the table.
            if (readsSlotOf(field, hidden.field) && !_held(hidden.anyOf))
                return false;
        }
        if (!readsSlotOf(field, db::SettingsData::Value))
            return true;
        // Other kinds of field that reach the slot are refused even when the keys are restricted.
        return keysRestricted && field.getKind() == common::Field::Kind::Entity;
    }

    // A conjunction (nested ones count as one) with a term that admits only
    // keys read in clear.
    bool restrictsKeys(const common::Predicate& conjunction)
    {
        // One such term is enough, as all terms of a conjunction must hold. An Or below it is not
        // examined: And(Or(Key = a, Key = b), Value = x) counts as unrestricted, while an InList
        // of a and b is recognised.
        for (const auto& term : conjunction.getChildren()) {
            const auto kind = term.getNodeKind();
            if ((kind == common::Predicate::NodeKind::And && restrictsKeys(term))
                || (kind == common::Predicate::NodeKind::Comparison && admitsClearKeysOnly(term)))
                return true;
        }
        return false;
    }

    bool admitsClearKeysOnly(const common::Predicate& comparison)
    {
        const common::Field field = comparison.getField();
        if (field.getKind() != common::Field::Kind::Entity || !readsSlotOf(field, db::SettingsData::Key))
            return false;
        QVariantList keys;
        // Only equality and a list name the keys outright. Any other operator could let in keys
        // that are not known here, so it does not count as a restriction.
        if (comparison.getOperator() == common::Predicate::Equal)
            keys << comparison.getValue();
        else if (comparison.getOperator() == common::Predicate::InList)
            keys = comparison.getValue().toList();
        else
            return false;
        // A single masked or unreadable key spoils the list, because the value term would then be
        // tested on that key's record too. A key that is not a number is refused as well.
        return std::all_of(keys.begin(), keys.end(), [this](const QVariant& key) {
            bool isNumber = false;
            const int number = key.toInt(&isNumber);
            return key.isNull() || (isNumber && readsInClear(db::SettingsDataKey(number), _held));
        });
    }

    Holdings& _held;
};

} // namespace

const QString APIDataSanitizer::ViewCardNumbers = QStringLiteral("ViewCardNumbers");
const QString APIDataSanitizer::ViewUserPin = QStringLiteral("ViewUserPin");
const QString APIDataSanitizer::ViewAnyCameras = QStringLiteral("ViewAnyCameras");
const QString APIDataSanitizer::CamerasPage = QStringLiteral("ICamerasPage");
const QString APIDataSanitizer::SurveillancePage = QStringLiteral("ISurveillancePage");

// May be called again to replace the lookup; a question already under way finishes with the copy
// it took.
void APIDataSanitizer::setPrivilegeLookup(PrivilegeLookup lookup)
{
    std::lock_guard<std::mutex> lock(lookupMutex);
    privilegeLookup = std::move(lookup);
}

void APIDataSanitizer::setDepartmentLookup(DepartmentLookup lookup)
{
    std::lock_guard<std::mutex> lock(lookupMutex);
    departmentLookup = std::move(lookup);
}

std::optional<common::DepartmentAdministratorAccess>
APIDataSanitizer::worktimeDepartmentsOf(const std::shared_ptr<db::Administrator>& admin)
{
    DepartmentLookup lookup;
    {
        std::lock_guard<std::mutex> lock(lookupMutex);
        lookup = departmentLookup;
    }
    // An access object built by default is a limit that admits no department. Returning nothing
    // here would mean the opposite, an operator without limits.
    if (!admin || !lookup)
        return common::DepartmentAdministratorAccess{};
    return lookup(admin);
}

void APIDataSanitizer::sanitizeEntity(db::Entity& entity, const std::shared_ptr<db::Administrator>& admin)
{
    Holdings held(admin);
    // The table and the settings rule are separate passes that share one Holdings; a settings
    // record needs the second because its key, not its class, decides.
    sanitize(entity, hiddenOf(entity), held);
    if (auto* setting = dynamic_cast<db::SettingsData*>(&entity))
        sanitizeSetting(*setting, held);
}

std::optional<QVariant> APIDataSanitizer::prepareSetting(db::SettingsDataKey key, const QVariant& value,
                                                         const std::shared_ptr<db::Administrator>& admin)
{
    Holdings held(admin);
    return servedSetting(key, value, held);
}

bool APIDataSanitizer::mayAsk(const common::Predicate& predicate, const std::shared_ptr<db::Administrator>& admin)
{
    Holdings held(admin);
    // Nothing encloses the root, so it starts with the keys unrestricted.
    return PredicateFields(held).allowed(predicate, false);
}

std::shared_ptr<common::DataSet> APIDataSanitizer::prepareForAPI(std::shared_ptr<common::DataSet> dataSet,
                                                                 std::shared_ptr<db::Administrator> admin)
{
    if (!dataSet)
        return nullptr;
    // The sanitising writes into the entities themselves, so this relies on clone() copying them
    // along with the set.
    auto prepared = dataSet->clone();
    sanitizeDataSet(*prepared, admin);
    return prepared;
}

void APIDataSanitizer::sanitizeDataSet(common::DataSet& dataSet, const std::shared_ptr<db::Administrator>& admin)
{
    // One for the whole set: a thousand cards ask for ViewCardNumbers once.
    Holdings held(admin);
    const auto& portions = dataSet.getEntities();
    for (auto it = portions.begin(); it != portions.end(); ++it) {
        // Settings are judged one by one, since two records of this type can have keys with
        // different protection. The cast relies on the portion's key being the type of its
        // entities.
        if (it.key() == db::EntityType::SettingsData) {
            for (const auto& entity : it.value())
                sanitizeSetting(static_cast<db::SettingsData&>(*entity), held);
            continue;
        }
        // A portion holds entities of its type alone: the first one tells
        // which hidden fields they all have.
        const auto& first = it.value().isEmpty() ? nullptr : *it.value().begin();
        const QList<const Hidden*> fields = first ? hiddenOf(*first) : QList<const Hidden*>();
        // Covers an empty portion as well as a class without hidden fields; neither is walked.
        if (fields.isEmpty())
            continue;
        for (const auto& entity : it.value()) {
            Q_ASSERT(entity->getType() == it.key());
            sanitize(*entity, fields, held);
        }
    }
}

// The operator is not consulted, as no privilege uncovers the password. The connection is changed
// in place, so a caller that still has to log in with it must pass a copy.
common::SMTPConnection& APIDataSanitizer::prepareForAPI(common::SMTPConnection& connection,
                                                        std::shared_ptr<db::Administrator>)
{
    // Whether one is stored, never what it is.
    if (!connection.password_.isEmpty())
        connection.password_ = MaskedSettings::Mask;
    return connection;
}

// The number is removed rather than blanked, unlike in entities, so the receiver sees a row
// without one. A null operator counts as lacking the privilege.
common::EventProjection& APIDataSanitizer::prepareForAPI(common::EventProjection& event,
                                                         std::shared_ptr<db::Administrator> admin)
{
    if (!holds(admin, ViewCardNumbers))
        event.cardNumber.reset();
    return event;
}

db::EventQuery::getProjectionForEventListRow&
APIDataSanitizer::prepareForAPI(db::EventQuery::getProjectionForEventListRow& row,
                                std::shared_ptr<db::Administrator> admin)
{
    if (!holds(admin, ViewCardNumbers))
        row.cardNumber.reset();
    return row;
}

db::EventQuery::getProjectionForTruckEventsRow&
APIDataSanitizer::prepareForAPI(db::EventQuery::getProjectionForTruckEventsRow& row,
                                std::shared_ptr<db::Administrator> admin)
{
    if (!holds(admin, ViewCardNumbers))
        row.cardNumber.reset();
    return row;
}

db::UserQuery::getProjectionForPersonLocationRow&
APIDataSanitizer::prepareForAPI(db::UserQuery::getProjectionForPersonLocationRow& row,
                                std::shared_ptr<db::Administrator> admin)
{
    if (!holds(admin, ViewCardNumbers))
        row.cardNumber.reset();
    return row;
}

void APIDataSanitizer::sanitizeAPIDataPtr(std::shared_ptr<db::User> user, std::shared_ptr<db::Administrator> admin)
{
    if (user)
        sanitizeEntity(*user, admin);
}

void APIDataSanitizer::keepStoredSmtpPassword(common::SMTPConnection& incoming, const common::SMTPConnection& stored)
{
    // The mask served back is no password typed.
    if (incoming.password_ == MaskedSettings::Mask)
        incoming.password_.clear();
    // The mask was cleared above, so it arrives here as an empty password and is never stored as
    // one. Mask sent back for the same host and user: the stored password returns. Mask sent with
    // another host: the password stays empty. A newly typed password is left alone.
    if (incoming.password_.isEmpty()
        && common::SecretStore::isSameAccount(incoming.host_, incoming.username_, stored.host_, stored.username_))
        incoming.password_ = stored.password_;
}

// Matches the exact owner type and does not follow inheritance: pass the class that declares the
// field, since a derived type with the same slot gives false.
bool APIDataSanitizer::isSanitizedField(int ownerType, int slot)
{
    for (const auto& hidden : hiddenFields()) {
        if (hidden.field.getOwnerType() == ownerType && hidden.field.getIndex() == slot)
            return true;
    }
    return false;
}

// Narrower than isSanitizedField: the hashes of ACU and WorktimeTerminal are blanked too, but are
// not reported here.
bool APIDataSanitizer::isPasswordField(int ownerType, int slot)
{
    for (const auto& field : {db::User::PasswordHash, db::Administrator::PasswordHash}) {
        if (field.getOwnerType() == ownerType && field.getIndex() == slot)
            return true;
    }
    return false;
}

} // namespace sarvik::backend
