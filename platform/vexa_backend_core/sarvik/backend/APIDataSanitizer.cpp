/*
 * Blanks or drops values an operator may not see before data is served. A table pairs each hidden
 * field with the privileges that reveal it; entities and data sets are checked against that table,
 * while projection rows and the SMTP connection have overloads of their own. Privileges come from
 * a lookup function installed at run time and shared process-wide under a mutex. Without a lookup
 * or an operator the level is zero, so the hidden values stay hidden. Apart from the data set
 * overload, which works on a clone, the methods change the object they are given.
 */
#include "sarvik/backend/APIDataSanitizer.h"

#include "sarvik/common/DataSet.h"
#include "sarvik/common/dto/EventProjection.h"
#include "sarvik/common/dto/SMTPConnection.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/Administrator.h"
#include "sarvik/db/Camera.h"
#include "sarvik/db/Card.h"
#include "sarvik/db/Event.h"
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
    // Points to one of the static key strings of APIDataSanitizer. Holdings caches by this
    // address, so a key must not be a temporary.
    const QString* key;
    int level = 1;
};

// One entry suffices to reveal the field: the needs are alternatives, not a list to be met in
// full.
struct Hidden
{
    common::Field field;
    QList<Need> anyOf; // empty: always hidden
};

// Built on first use and kept for the life of the process, which is why hiddenOf() can hand out
// pointers into it. For the camera address, level 1 of CamerasPage or SurveillancePage is enough,
// while ViewAnyCameras counts from level 2.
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

// Guards both lookups below, which may be replaced while other threads are serving data.
std::mutex lookupMutex;
APIDataSanitizer::PrivilegeLookup privilegeLookup;
APIDataSanitizer::DepartmentLookup departmentLookup;

int levelOf(const std::shared_ptr<db::Administrator>& admin, const QString& key)
{
    APIDataSanitizer::PrivilegeLookup lookup;
    {
        // The function is copied under the lock and called after it is released, so a slow lookup
        // does not hold up other threads and one that calls a setter does not deadlock.
        std::lock_guard<std::mutex> lock(lookupMutex);
        lookup = privilegeLookup;
    }
    return admin && lookup ? lookup(admin, key) : 0;
}

bool holds(const std::shared_ptr<db::Administrator>& admin, const QString& key)
{
    return levelOf(admin, key) >= 1;
}

// The operator's privileges, each asked once: a lookup reads the store.
class Holdings
{
public:
    explicit Holdings(const std::shared_ptr<db::Administrator>& admin) : _admin(admin) {}
    // For an empty list any_of gives false, which is what makes a field with no needs hidden from
    // everyone. It stops at the first need that is met, so later keys are not looked up.
    bool operator()(const QList<Need>& anyOf)
    {
        return std::any_of(anyOf.begin(), anyOf.end(),
                           [this](const Need& need) { return level(*need.key) >= need.level; });
    }

private:
    int level(const QString& key)
    {
        // Keyed by the address of the string, not its text, which spares hashing the text. A level
        // of zero is cached like any other, so a missing privilege is not asked for again.
        auto found = _known.find(&key);
        if (found == _known.end())
            found = _known.insert(&key, levelOf(_admin, key));
        return found.value();
    }

    // A reference, not a copy: the operator's pointer has to outlive this object, as it does in
    // the two functions that create one on the stack.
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
    return value.userType() == QMetaType::QString && value.toString().isEmpty();
}

// The fields must come from hiddenOf() for an entity of the same class, since the slots are read
// by index without another check.
void sanitize(db::Entity& entity, const QList<const Hidden*>& fields, Holdings& held)
{
    for (const Hidden* hidden : fields) {
        // The class has the field: its slot is there.
        const QVariant& value = entity.fieldValueAt(hidden->field.getIndex());
        // The value is tested before the privilege, so an entity with nothing to hide causes no
        // lookup.
        if (value.isNull() || isBlank(value) || held(hidden->anyOf))
            continue; // an event without a card number stays without one
        // Loaded, not set: a served entity does not count as changed.
        entity.loadFieldValue(hidden->field.getIndex(), QString(QLatin1String("")));
    }
}

} // namespace

const QString APIDataSanitizer::ViewCardNumbers = QStringLiteral("ViewCardNumbers");
const QString APIDataSanitizer::ViewUserPin = QStringLiteral("ViewUserPin");
const QString APIDataSanitizer::ViewAnyCameras = QStringLiteral("ViewAnyCameras");
const QString APIDataSanitizer::CamerasPage = QStringLiteral("ICamerasPage");
const QString APIDataSanitizer::SurveillancePage = QStringLiteral("ISurveillancePage");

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
    // Without an operator or a lookup the answer is a default-built access object, not an absent
    // one. An absent result can only come from the lookup, so callers must tell the two apart.
    if (!admin || !lookup)
        return common::DepartmentAdministratorAccess{};
    return lookup(admin);
}

// Changes the entity in place. It asks for privileges anew on each call, so for many entities
// sanitizeDataSet() is cheaper.
void APIDataSanitizer::sanitizeEntity(db::Entity& entity, const std::shared_ptr<db::Administrator>& admin)
{
    Holdings held(admin);
    sanitize(entity, hiddenOf(entity), held);
}

std::shared_ptr<common::DataSet> APIDataSanitizer::prepareForAPI(std::shared_ptr<common::DataSet> dataSet,
                                                                 std::shared_ptr<db::Administrator> admin)
{
    if (!dataSet)
        return nullptr;
    // Sanitizing overwrites values, so it runs on a clone and the caller's set keeps its own. A
    // null set gives null.
    auto prepared = dataSet->clone();
    sanitizeDataSet(*prepared, admin);
    return prepared;
}

void APIDataSanitizer::sanitizeDataSet(common::DataSet& dataSet, const std::shared_ptr<db::Administrator>& admin)
{
    // One cache for the whole set: with 500 cards in it, ViewCardNumbers is looked up at most
    // once.
    Holdings held(admin);
    const auto& portions = dataSet.getEntities();
    for (auto it = portions.begin(); it != portions.end(); ++it) {
        // A portion holds entities of its type alone: the first one tells
        // which hidden fields they all have.
        const auto& first = it.value().isEmpty() ? nullptr : *it.value().begin();
        const QList<const Hidden*> fields = first ? hiddenOf(*first) : QList<const Hidden*>();
        // Skips empty portions and classes without hidden fields before their entities are
        // visited.
        if (fields.isEmpty())
            continue;
        for (const auto& entity : it.value()) {
            // The slots were chosen from the first entity, so an entity of another type here would
            // have the wrong slots read and blanked.
            Q_ASSERT(entity->getType() == it.key());
            sanitize(*entity, fields, held);
        }
    }
}

// The password is cleared whatever the operator's privileges, hence the unnamed parameter. When
// the connection is sent back with the password empty, keepStoredSmtpPassword() restores it.
common::SMTPConnection& APIDataSanitizer::prepareForAPI(common::SMTPConnection& connection,
                                                        std::shared_ptr<db::Administrator>)
{
    connection.password_.clear();
    return connection;
}

// The number becomes absent rather than blank, and the returned reference is the argument itself.
// The row overloads below work the same way, with one privilege lookup per row.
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

// An empty incoming password means "unchanged", but only for the same account. Host case and outer
// spaces are ignored, so " Mail.local" equals "mail.local"; port and user name must match exactly,
// so "Ops" and "ops" differ. For another account the password stays empty.
void APIDataSanitizer::keepStoredSmtpPassword(common::SMTPConnection& incoming, const common::SMTPConnection& stored)
{
    const bool sameAccount = incoming.host_.trimmed().compare(stored.host_.trimmed(), Qt::CaseInsensitive) == 0
        && incoming.port_ == stored.port_ && incoming.username_ == stored.username_;
    if (incoming.password_.isEmpty() && sameAccount)
        incoming.password_ = stored.password_;
}

// Tells whether the field is in the table at all, regardless of who asks. Owner type and slot must
// both match.
bool APIDataSanitizer::isSanitizedField(int ownerType, int slot)
{
    for (const auto& hidden : hiddenFields()) {
        if (hidden.field.getOwnerType() == ownerType && hidden.field.getIndex() == slot)
            return true;
    }
    return false;
}

// Narrower than isSanitizedField(): it covers the password hashes of users and administrators, and
// answers false for those of ACU and WorktimeTerminal.
bool APIDataSanitizer::isPasswordField(int ownerType, int slot)
{
    for (const auto& field : {db::User::PasswordHash, db::Administrator::PasswordHash}) {
        if (field.getOwnerType() == ownerType && field.getIndex() == slot)
            return true;
    }
    return false;
}

} // namespace sarvik::backend
