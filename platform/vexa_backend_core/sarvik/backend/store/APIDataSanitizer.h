#pragma once

#include "vexa_backend_core_export.h"
#include "sarvik/db/EventQuery.h"
#include "sarvik/db/UserQuery.h"
#include "sarvik/common/DepartmentAdministratorAccess.h"
#include "sarvik/db/SettingsDataKey.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

namespace sarvik::common {
class DataSet;
class Predicate;
struct EventProjection;
struct SMTPConnection;
} // namespace sarvik::common

namespace sarvik::db {
class Administrator;
class Entity;
class User;
} // namespace sarvik::db

namespace sarvik::backend {

// Prepares what the backend serves to an operator: password hashes are
// always emptied, card numbers need ViewCardNumbers and PINs ViewUserPin
// (level 1 or more), camera stream addresses a camera right (the cameras or
// surveillance page, or ViewAnyCameras at level 2), and the SMTP password
// is never served; settings records hold the protected keys' values as
// MaskedSettings lets the operator read them (masked, or blank); worktime
// reads of an operator restricted to the departments he administers serve
// only their users. The fields it empties are the ones the store never
// overwrites with an empty value.
class VEXA_BACKEND_CORE_EXPORT APIDataSanitizer
{
public:
    // The operator's level of a privilege (special or page), by key; 0 when none.
    using PrivilegeLookup =
        std::function<int(const std::shared_ptr<db::Administrator>& admin, const QString& privilegeKey)>;

    static const QString ViewCardNumbers;
    static const QString ViewUserPin;
    static const QString ViewAnyCameras;
    static const QString CamerasPage;
    static const QString SurveillancePage;

    // Without a lookup every privilege counts as missing.
    static void setPrivilegeLookup(PrivilegeLookup lookup);
    // The departments whose users' worktime data the operator may read, when
    // that is limited (the operator's group holds a worktime page at the
    // restricted level); nothing when it is not.
    using DepartmentLookup = std::function<std::optional<common::DepartmentAdministratorAccess>(
        const std::shared_ptr<db::Administrator>& admin)>;
    // Without a lookup, and for no operator, no department is readable.
    static void setDepartmentLookup(DepartmentLookup lookup);
    static std::optional<common::DepartmentAdministratorAccess>
    worktimeDepartmentsOf(const std::shared_ptr<db::Administrator>& admin);

    // A sanitised copy; the backend's own data set and entities stay as they are.
    static std::shared_ptr<common::DataSet> prepareForAPI(std::shared_ptr<common::DataSet> dataSet,
                                                          std::shared_ptr<db::Administrator> admin);
    // In place, without the copy: for a set that nobody else holds, such as
    // one just read for the caller.
    static void sanitizeDataSet(common::DataSet& dataSet, const std::shared_ptr<db::Administrator>& admin);
    static common::SMTPConnection& prepareForAPI(common::SMTPConnection& connection,
                                                 std::shared_ptr<db::Administrator> admin);
    // In place: an event or person row shows its card number only with ViewCardNumbers.
    static common::EventProjection& prepareForAPI(common::EventProjection& event,
                                                  std::shared_ptr<db::Administrator> admin);
    static db::EventQuery::getProjectionForEventListRow&
    prepareForAPI(db::EventQuery::getProjectionForEventListRow& row, std::shared_ptr<db::Administrator> admin);
    static db::EventQuery::getProjectionForTruckEventsRow&
    prepareForAPI(db::EventQuery::getProjectionForTruckEventsRow& row, std::shared_ptr<db::Administrator> admin);
    static db::UserQuery::getProjectionForPersonLocationRow&
    prepareForAPI(db::UserQuery::getProjectionForPersonLocationRow& row, std::shared_ptr<db::Administrator> admin);
    // In place.
    static void sanitizeAPIDataPtr(std::shared_ptr<db::User> user, std::shared_ptr<db::Administrator> admin);
    static void sanitizeEntity(db::Entity& entity, const std::shared_ptr<db::Administrator>& admin);
    // A setting's value as the operator may read it, masked as getValues
    // masks it; nothing when he may not read the key.
    static std::optional<QVariant> prepareSetting(db::SettingsDataKey key, const QVariant& value,
                                                  const std::shared_ptr<db::Administrator>& admin);
    // Whether the operator may filter by the predicate (a listener's, a
    // query's): whether it matches tells what the fields hold, so it may
    // name only fields he is served, and a setting's value only in a
    // conjunction that restricts the keys to ones whose values he reads in
    // clear. And, Or and Not nodes are walked to their leaves.
    static bool mayAsk(const common::Predicate& predicate, const std::shared_ptr<db::Administrator>& admin);

    // A stored SMTP password is served as MaskedSettings::Mask, none as "".
    // One left empty (or the mask) on saving keeps the stored one, for the
    // same server and user only: another port is another door of the same
    // account, another server or user another account.
    static void keepStoredSmtpPassword(common::SMTPConnection& incoming, const common::SMTPConnection& stored);
    // Fields the sanitiser empties (by owner type and slot).
    static bool isSanitizedField(int ownerType, int slot);
    static bool isPasswordField(int ownerType, int slot);
};

} // namespace sarvik::backend
