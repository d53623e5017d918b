#include "BackendFixture.h"
#include "FacadeFixture.h"
#include "MethodCalls.h"
#include "ReviewedRules.h"
#include "ServiceSamples.h"
#include "StoreTestDatabase.h"

#include "sarvik/backend/BackendRuntime.h"
#include "sarvik/backend/server/DatabaseControlCoreService.h"
#include "sarvik/backend/server/LifecycleCoreService.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/IAuthenticationService.h"
#include "sarvik/common/IBenchmarkAPIService.h"
#include "sarvik/common/IDatabaseControlService.h"
#include "sarvik/common/ConstantPredicate.h"
#include "sarvik/common/IEmailService.h"
#include "sarvik/common/IEntitySignalService.h"
#include "sarvik/common/ILifecycleService.h"
#include "sarvik/common/IMonitorAPIService.h"
#include "sarvik/common/IUploadFileService.h"
#include "sarvik/common/ISettingsService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/SecretStore.h"
#include "sarvik/common/ServiceMethodTable.h"
#include "sarvik/common/SpecialPrivilege.h"
#include "sarvik/db/Map.h"
#include "sarvik/db/SettingsDataKey.h"
#include "sarvik/db/User.h"

#include <QStandardPaths>
#include <QTest>

#include <algorithm>
#include <vector>

using namespace sarvik;
using common::MethodEntry;
using common::MethodRule;
using local::TaskPtr;
using Levels = QMap<QString, int>;

namespace {

const QString authenticationRequired = QStringLiteral("denied: Authentication required");
const QString accessDenied = QStringLiteral("denied: Access denied");
const QString reachedBackend = QStringLiteral("reached the backend");

// Who calls, as far as the facade and the checker can tell.
struct Caller
{
    QString name;
    // A session token and an operator the store knows: what the facade
    // requires before it prepares anything.
    bool knownOperator;
    // A session the backend knows.
    bool liveSession;
    bool allPrivileges;
    Levels levels;
    // Holds each privilege of the rule one level below it.
    bool oneLevelTooLow = false;
};

// The callers of every row: nobody; root with a session the backend no longer
// knows; an operator with a session whom the store does not know; an operator
// whose group holds nothing; one whose group holds everything.
const QList<Caller> everyone{
    {QStringLiteral("nobody"), false, false, false, {}}, {QStringLiteral("ended"), true, false, true, {}},
    {QStringLiteral("unknown"), false, true, false, {}}, {QStringLiteral("clerk"), true, true, false, {}},
    {QStringLiteral("root"), true, true, true, {}},
};

// How a facade asks the check of a method.
enum class Form {
    Required, // an operator the store knows first, then the rule
    Unchecked, // the call carries its own proof, or tells only that the backend answers
    RuleOnly, // open before a log-in: the rule, without an operator first
};

Form formOf(const QString& method)
{
    static const QStringList unchecked{QStringLiteral("AuthenticationService::healthCheck"),
                                       QStringLiteral("AuthenticationService::login"),
                                       QStringLiteral("AuthenticationService::userLogin"),
                                       QStringLiteral("AuthenticationService::changeLostPassword")};
    static const QStringList ruleOnly{QStringLiteral("AuthenticationService::getLoginProviders"),
                                      QStringLiteral("AuthenticationService::externalLogin"),
                                      QStringLiteral("AuthenticationService::externalUserLogin"),
                                      QStringLiteral("AuthenticationService::resetPassword")};
    return unchecked.contains(method) ? Form::Unchecked : ruleOnly.contains(method) ? Form::RuleOnly : Form::Required;
}

bool isPrivilege(const MethodRule& rule)
{
    return rule.kind == MethodRule::Kind::Page || rule.kind == MethodRule::Kind::Special;
}

// The key an operator group records the rule's privilege under.
QString keyOf(const MethodRule& rule)
{
    return rule.kind == MethodRule::Kind::Special ? common::Privilege::to(common::SpecialPrivilege(rule.name)).getKey()
                                                  : common::Privilege::fromKey(rule.name).getKey();
}

// The privileges a rule asks for, each on its own: @any's alternatives.
QList<MethodRule> privilegesOf(const MethodRule& rule)
{
    if (isPrivilege(rule))
        return {rule};
    QList<MethodRule> privileges;
    for (const MethodRule& alternative : rule.anyOf)
        privileges << privilegesOf(alternative);
    return privileges;
}

bool grants(const MethodRule& rule, const Levels& levels)
{
    switch (rule.kind) {
    case MethodRule::Kind::None:
    case MethodRule::Kind::Session:
        return true;
    case MethodRule::Kind::Page:
    case MethodRule::Kind::Special:
        return levels.value(keyOf(rule), 0) >= rule.level;
    case MethodRule::Kind::Any:
        return std::any_of(rule.anyOf.cbegin(), rule.anyOf.cend(), [&](const auto& r) { return grants(r, levels); });
    case MethodRule::Kind::Custom:
        break;
    }
    return false;
}

QString outcomeFor(const Caller& caller, const MethodRule& rule, Form form, const QString& served)
{
    if (form == Form::Unchecked)
        return served;
    if (form == Form::Required && !caller.knownOperator)
        return authenticationRequired;
    if (rule.kind == MethodRule::Kind::None)
        return served;
    if (!caller.liveSession)
        return authenticationRequired;
    if (rule.kind == MethodRule::Kind::Session)
        return served;
    if (caller.name == QLatin1String("unknown"))
        return QStringLiteral("denied: Unable to authorize");
    return caller.allPrivileges || grants(rule, caller.levels) ? served : accessDenied;
}

// An operator whose group holds exactly these levels, named after them.
Caller holderOf(const Levels& levels)
{
    QStringList parts;
    for (auto it = levels.cbegin(); it != levels.cend(); ++it)
        parts << QStringLiteral("%1=%2").arg(it.key()).arg(it.value());
    return {parts.join(QLatin1Char('+')), true, true, false, levels};
}

// Everyone, and for a rule that asks for privileges an operator holding each
// of them one level too low, and one holding each exactly.
QList<Caller> callersOf(const MethodRule& rule)
{
    QList<Caller> callers = everyone;
    Levels tooLow;
    QList<Caller> exact;
    for (const MethodRule& privilege : privilegesOf(rule)) {
        const QString key = keyOf(privilege);
        tooLow[key] = std::min(tooLow.value(key, privilege.level), privilege.level) - 1;
        exact << holderOf({{key, privilege.level}});
    }
    if (!tooLow.isEmpty()) {
        callers << holderOf(tooLow);
        callers.last().oneLevelTooLow = true;
    }
    return callers + exact;
}

QString nameOf(const QString& service, const QString& method)
{
    return service + QLatin1String("::") + method;
}

// The rules as reviewed, which the rows expect; the descriptions must agree.
const ReviewedRules& reviewedRules()
{
    static const ReviewedRules rules = [] {
        QString error;
        ReviewedRules read = ReviewedRules::read(QStringLiteral(METHOD_RULES_FILE), &error);
        if (!error.isEmpty())
            qFatal("%s", qPrintable(error));
        return read;
    }();
    return rules;
}

// The reviewed rule of a method's first overload; the described one while the
// file lacks it, which rulesAreTheReviewedOnes reports.
MethodRule ruleOf(const QString& service, const QString& method)
{
    if (const auto rule = reviewedRules().ruleOf(nameOf(service, method)))
        return *rule;
    for (const common::ServiceMethodTable& table : common::serviceMethodTables()) {
        for (const MethodEntry& entry : table.methods) {
            if (table.serviceName == service && entry.methodName == method)
                return entry.rule;
        }
    }
    qFatal("no rule for %s", qPrintable(nameOf(service, method)));
    return {};
}

bool isRefusal(const QString& outcome)
{
    return outcome.startsWith(QLatin1String("denied: ")) || outcome == QLatin1String("refused at call");
}

// What one list has that the other lacks; empty when they hold the same.
QString mismatch(const QStringList& expected, const QStringList& actual)
{
    QStringList missing, extra;
    for (const QString& name : expected) {
        if (!actual.contains(name))
            missing << name;
    }
    for (const QString& name : actual) {
        if (!expected.contains(name))
            extra << name;
    }
    if (missing.isEmpty() && extra.isEmpty())
        return QString();
    return QStringLiteral("missing: %1; extra: %2").arg(missing.join(QLatin1Char(' ')), extra.join(QLatin1Char(' ')));
}

void logInAs(const Caller& caller)
{
    if (caller.name == QLatin1String("nobody"))
        logIn(QString());
    else if (caller.name == QLatin1String("ended"))
        logInWithEndedSession(QStringLiteral("root"));
    else if (caller.name == QLatin1String("unknown"))
        logIn(QStringLiteral("ghost"));
    else
        logIn(caller.name);
}

} // namespace

// Every method of every facade, driven by the reviewed rules of
// method_rules.txt, which the service descriptions must match: each for a
// caller without a session, one whose session has ended, one the store does
// not know, an operator without privileges, one with all of them, and where
// the rule asks for privileges, operators that hold each one level too low
// and exactly. The core services are the generated bases, so a call that
// passes the facade fails there as "not available". The backend's own rules
// (remote door commands, protected settings keys) decide through the
// registrar the facades use, on rows of their own with the arguments they go
// by.
class tst_FacadeAuthorization : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void tableMatchesFacades();
    void rulesAreTheReviewedOnes();
    void everyOpenRuleSaysWhy();
    void everyMethodHasRefusedRows();
    void everyMethod_data();
    void everyMethod();

private:
    struct Row
    {
        QString method;
        std::function<TaskPtr()> call;
        Caller caller;
        QString outcome;
    };

    void useBackendRules();
    void addTableRows();
    void addUntaggedRows();
    void addSettingsKeyRows();
    void addDoorCommandRows();
    void addStoredFileRows();
    void addBenchmarkDataRows();
    void addContentListenerRows();
    void addRuleRows(const QString& method, const std::function<TaskPtr()>& call, const MethodRule& rule,
                     Form form = Form::Required);
    void addFixedRows(const QString& method, const std::function<TaskPtr()>& call, const QString& outcome);

    template <typename I>
    std::shared_ptr<I> facade() const
    {
        return std::dynamic_pointer_cast<I>(facades.value(QLatin1String(common::ServiceTraits<I>::serviceName)));
    }

    StoreTestDatabase database;
    std::shared_ptr<backend::BackendRuntime> runtime;
    std::unique_ptr<FacadeFixture> fixture;
    QMap<QString, std::shared_ptr<qorb::common::IService>> facades;
    std::vector<Row> rows;
    // The methods with rows of their own: without a tag, or decided by the backend.
    QStringList ownRows;
};

void tst_FacadeAuthorization::initTestCase()
{
    STORE_TEST_DATABASE(database);
    fixture = std::make_unique<FacadeFixture>();
    useBackendRules();
    facades = fixture->facadesOverBases();
    addTableRows();
    addUntaggedRows();
    addSettingsKeyRows();
    addDoorCommandRows();
    addStoredFileRows();
    addBenchmarkDataRows();
    addContentListenerRows();
    for (const Row& row : rows) {
        if (!row.caller.levels.isEmpty())
            fixture->addOperatorHolding(row.caller.name, row.caller.levels);
    }
}

// The backend's rules read doors from its database; the operators and their
// sessions stay the fixture's.
void tst_FacadeAuthorization::useBackendRules()
{
    QStandardPaths::setTestModeEnabled(true);
    common::SecretStore::setKeyringEnabled(false);
    runtime = std::make_shared<backend::BackendRuntime>();
    runtime->databaseControl()->setDatabaseConnection(database.node(QStringLiteral("rules")))->runSync(true);
    runtime->lifecycle()->initialize()->runSync(true);
    runtime->configureAuthorization(*fixture->registrar);
    fixture->registrar->setSessionLookup(fixtureSessions());
}

void tst_FacadeAuthorization::addRuleRows(const QString& method, const std::function<TaskPtr()>& call,
                                          const MethodRule& rule, Form form)
{
    for (const Caller& caller : callersOf(rule))
        rows.push_back({method, call, caller, outcomeFor(caller, rule, form, reachedBackend)});
}

void tst_FacadeAuthorization::addFixedRows(const QString& method, const std::function<TaskPtr()>& call,
                                           const QString& outcome)
{
    for (const Caller& caller : everyone)
        rows.push_back({method, call, caller, outcome});
}

// Every tagged method whose rule the descriptions state, called with sample
// arguments.
void tst_FacadeAuthorization::addTableRows()
{
    for (const common::ServiceMethodTable& table : common::serviceMethodTables()) {
        const auto service = facades.value(table.serviceName);
        QMap<QString, int> overloads;
        for (const MethodEntry& entry : table.methods) {
            const QString method = nameOf(table.serviceName, entry.methodName);
            const MethodCall* found = entry.tag ? findMethodCall(*entry.tag) : nullptr;
            // A method the file lacks gets no rows: rulesAreTheReviewedOnes names it.
            const auto rule = reviewedRules().ruleOf(method, overloads[method]++);
            if (!service || !found || !rule || rule->isCustom())
                continue;
            const auto call = [service, found] {
                EntitySamples arguments(nullptr);
                return found->call(*service, arguments);
            };
            if (entry.kind == MethodEntry::Kind::RefusedTask)
                addFixedRows(method, call, QStringLiteral("refused at call"));
            else
                addRuleRows(method, call, *rule, formOf(method));
        }
    }
}

// The methods without a tag: refused, answered by the facade, or passed
// straight to the core service before anyone can log in.
void tst_FacadeAuthorization::addUntaggedRows()
{
    const auto authentication = facade<common::IAuthenticationService>();
    const auto control = facade<common::IDatabaseControlService>();
    const auto email = facade<common::IEmailService>();
    const auto lifecycle = facade<common::ILifecycleService>();
    const auto refused = [](std::function<void()> call) {
        return [call] {
            call();
            return TaskPtr();
        };
    };
    // The method, what tells its row from the method's other lines, the call, what every caller gets.
    const QList<std::tuple<QString, QString, std::function<TaskPtr()>, QString>> untagged{
        {QStringLiteral("AuthenticationService::setAccessToken"), QString(),
         refused([authentication] { authentication->setAccessToken(QStringLiteral("token")); }),
         QStringLiteral("refused at call")},
        {QStringLiteral("EmailService::sendToAddress"), QStringLiteral(" without connection"),
         refused([email] { email->sendToAddress({}, {}); }), QStringLiteral("refused at call")},
        {QStringLiteral("AuthenticationService::dropSession"), QString(),
         [authentication] { return authentication->dropSession(); }, QStringLiteral("done")},
        {QStringLiteral("DatabaseControlService::setDatabaseConnection"), QString(),
         [control] { return control->setDatabaseConnection({}); }, reachedBackend},
        {QStringLiteral("DatabaseControlService::connectToDatabase"), QString(),
         [control] { return control->connectToDatabase({}); }, reachedBackend},
        {QStringLiteral("DatabaseControlService::setKeepCache"), QString(),
         [control] {
             control->setKeepCache(true);
             return TaskPtr();
         },
         reachedBackend},
        {QStringLiteral("LifecycleService::initialize"), QString(), [lifecycle] { return lifecycle->initialize(); },
         reachedBackend},
        {QStringLiteral("LifecycleService::authenticateSignalSockets"), QString(),
         [lifecycle] { return lifecycle->authenticateSignalSockets(); }, reachedBackend},
        {QStringLiteral("LifecycleService::reconnect"), QString(), [lifecycle] { return lifecycle->reconnect(); },
         reachedBackend},
        {QStringLiteral("LifecycleService::deinitialize"), QString(), [lifecycle] { return lifecycle->deinitialize(); },
         reachedBackend},
    };
    for (const auto& [method, detail, call, outcome] : untagged) {
        addFixedRows(method + detail, call, outcome);
        ownRows << method;
    }
}

// Reading a protected key needs the settings page at level 1, any other key
// a session; writing any key needs it at level 2, but for the flags that tell
// a page was visited, which whoever may open that page sets. Of several keys,
// each needs its own.
void tst_FacadeAuthorization::addSettingsKeyRows()
{
    using Key = db::SettingsDataKey;
    const auto settings = facade<common::ISettingsService>();
    const auto read = [settings](QList<Key> keys) { return settings->getValues(keys); };
    const auto write = [settings](QList<Key> keys) {
        QMap<Key, QVariant> values;
        for (const Key key : keys)
            values.insert(key, QStringLiteral("1"));
        return settings->setValues(values, {}, false);
    };
    const auto settingsPage = [](int level) {
        return MethodRule{MethodRule::Kind::Page, QStringLiteral("ISettingsPage"), level, {}};
    };
    const MethodRule session{MethodRule::Kind::Session, {}, 0, {}};
    const MethodRule accessMap{MethodRule::Kind::Page, QStringLiteral("IAccessMapPage"), 1, {}};
    const QList<std::tuple<QString, std::function<TaskPtr(QList<Key>)>, QList<Key>, MethodRule>> cases{
        {QStringLiteral("getValues"), read, {Key::RelayDelay}, session},
        {QStringLiteral("getValues"), read, {Key::ControllerPasswordDigest}, settingsPage(1)},
        {QStringLiteral("getValues"), read, {Key::Threatcode}, settingsPage(2)},
        {QStringLiteral("getValues"), read, {Key::Supercode}, settingsPage(2)},
        {QStringLiteral("getValues"), read, {Key::ProtectedSetting33}, settingsPage(1)},
        {QStringLiteral("getValues"), read, {Key::ProtectedSetting34}, settingsPage(1)},
        {QStringLiteral("getValues"), read, {Key::RelayDelay, Key::Supercode}, settingsPage(2)},
        {QStringLiteral("getValues"), read, {Key::RelayDelay, Key::ProtectedSetting33}, settingsPage(1)},
        {QStringLiteral("setValues"), write, {Key::RelayDelay}, settingsPage(2)},
        {QStringLiteral("setValues"), write, {Key::Supercode}, settingsPage(2)},
        {QStringLiteral("setValues"), write, {Key::SettingsPageOpened}, settingsPage(1)},
        {QStringLiteral("setValues"), write, {Key::AccessMapOpened}, accessMap},
        {QStringLiteral("setValues"), write, {Key::SettingsPageOpened, Key::RelayDelay}, settingsPage(2)},
    };
    for (const auto& [name, call, keys, rule] : cases) {
        QStringList keyNames;
        for (const Key key : keys)
            keyNames << db::toString(key);
        const QString method = nameOf(QStringLiteral("SettingsService"), name);
        if (!ownRows.contains(method))
            ownRows << method;
        addRuleRows(
            method + QLatin1String(" of ") + keyNames.join(QLatin1Char('+')),
            [call = call, keys = keys] { return call(keys); }, rule);
    }
    const QString bothFlags = QStringLiteral("SettingsService::setValues of SettingsPageOpened+AccessMapOpened");
    const auto setBoth = [write] { return write({Key::SettingsPageOpened, Key::AccessMapOpened}); };
    for (const Caller& caller : everyone)
        rows.push_back({bothFlags, setBoth, caller, outcomeFor(caller, accessMap, Form::Required, reachedBackend)});
    for (const auto& [levels, outcome] : QList<QPair<Levels, QString>>{
             {{{QStringLiteral("ISettingsPage"), 2}}, accessDenied},
             {{{QStringLiteral("IAccessMapPage"), 2}}, accessDenied},
             {{{QStringLiteral("ISettingsPage"), 1}, {QStringLiteral("IAccessMapPage"), 1}}, reachedBackend}})
        rows.push_back({bothFlags, setBoth, holderOf(levels), outcome});
}

// A stored file is read and removed under the page of every record that
// names it; one that no record names by those who may store files.
void tst_FacadeAuthorization::addStoredFileRows()
{
    const auto files = facade<common::IUploadFileService>();
    const MethodRule storing = ruleOf(QStringLiteral("UploadFileService"), QStringLiteral("storeFile"));
    const MethodRule photos = ruleOf(QStringLiteral("UploadFileService"), QStringLiteral("getUserImage"));
    const auto maps = [](int level) {
        return MethodRule{MethodRule::Kind::Page, QStringLiteral("IDoorsAndMapsPage"), level, {}};
    };
    const MethodRule users{MethodRule::Kind::Page, QStringLiteral("IUsersAndDepartmentsPage"), 2, {}};
    const QUuid unnamed = QUuid::createUuid();
    const QUuid photo = QUuid::createUuid();
    const QUuid picture = QUuid::createUuid();
    auto& store = *runtime->store();
    auto user = std::static_pointer_cast<db::User>(store.create(db::EntityType::User));
    user->setDisplayName(QStringLiteral("Ann"));
    user->setPhotoUrl(photo.toString(QUuid::WithoutBraces));
    store.persist(db::EntityType::User, user);
    auto map = std::static_pointer_cast<db::Map>(store.create(db::EntityType::Map));
    map->setName(QStringLiteral("Ground floor"));
    map->setImageUrl(picture.toString());
    store.persist(db::EntityType::Map, map);

    const QList<std::tuple<QString, QString, QUuid, MethodRule>> cases{
        {QStringLiteral("getFile"), QStringLiteral("a file no record names"), unnamed, storing},
        {QStringLiteral("getFile"), QStringLiteral("a user's photo"), photo, photos},
        {QStringLiteral("getFile"), QStringLiteral("a map's picture"), picture, maps(1)},
        {QStringLiteral("removeFile"), QStringLiteral("a file no record names"), unnamed, storing},
        {QStringLiteral("removeFile"), QStringLiteral("a user's photo"), photo, users},
        {QStringLiteral("removeFile"), QStringLiteral("a map's picture"), picture, maps(2)},
    };
    for (const auto& [name, file, id, rule] : cases) {
        const QString method = nameOf(QStringLiteral("UploadFileService"), name);
        if (!ownRows.contains(method))
            ownRows << method;
        const bool reading = name == QLatin1String("getFile");
        addRuleRows(
            method + QLatin1String(" of ") + file,
            [files, reading, id = id] { return reading ? files->getFile(id) : files->removeFile(id); }, rule);
    }
}

// A remote door command needs RemoteOpen at level 2, and for a door in a
// protected zone RemoteOpenProtected at level 2 as well.
void tst_FacadeAuthorization::addDoorCommandRows()
{
    using common::IMonitorAPIService;
    const auto monitor = facade<IMonitorAPIService>();
    const QList<QPair<QString, std::function<TaskPtr(int door)>>> commands{
        {QStringLiteral("remoteOpen"), [monitor](int door) { return monitor->remoteOpen(door, {}, 1); }},
        {QStringLiteral("remoteClose"), [monitor](int door) { return monitor->remoteClose(door, {}); }},
        {QStringLiteral("remoteMasterlock"),
         [monitor](int door) { return monitor->remoteMasterlock(door, std::nullopt, true, {}); }},
    };
    const QString open = common::Privilege::to(common::SpecialPrivilege::RemoteOpen).getKey();
    const QString openProtected = common::Privilege::to(common::SpecialPrivilege::RemoteOpenProtected).getKey();
    const MethodRule remoteOpen{MethodRule::Kind::Special, common::SpecialPrivilege::RemoteOpen.toString(), 2, {}};
    const QList<QPair<QString, int>> doors{
        {QStringLiteral("an unknown door"), 0},
        {QStringLiteral("a door of an ordinary zone"), BackendFixture::addDoorInZone(*runtime->store(), false)}};
    const int vault = BackendFixture::addDoorInZone(*runtime->store(), true);
    for (const auto& [name, call] : commands) {
        const QString method = nameOf(QStringLiteral("MonitorAPIService"), name);
        ownRows << method;
        for (const auto& [door, id] : doors)
            addRuleRows(
                method + QLatin1String(" of ") + door, [call = call, id = id] { return call(id); }, remoteOpen);
        const QString label = method + QLatin1String(" of a door of a protected zone");
        const auto command = [call = call, vault] { return call(vault); };
        for (const Caller& caller : everyone)
            rows.push_back({label, command, caller, outcomeFor(caller, remoteOpen, Form::Required, reachedBackend)});
        for (const auto& [levels, outcome] :
             QList<QPair<Levels, QString>>{{{{open, 2}}, accessDenied},
                                           {{{open, 2}, {openProtected, 0}}, accessDenied},
                                           {{{openProtected, 2}}, accessDenied},
                                           {{{open, 1}, {openProtected, 1}}, accessDenied},
                                           {{{open, 2}, {openProtected, 1}}, accessDenied},
                                           {{{open, 2}, {openProtected, 2}}, reachedBackend}})
            rows.push_back({label, command, holderOf(levels), outcome});
    }
}

// A benchmark that hands back what it read needs, besides the settings page,
// the page of that data, each at level 1.
void tst_FacadeAuthorization::addBenchmarkDataRows()
{
    const auto benchmarks = facade<common::IBenchmarkAPIService>();
    const QString settings = QStringLiteral("ISettingsPage");
    const MethodRule readSettings{MethodRule::Kind::Page, settings, 1, {}};
    const QList<std::tuple<QString, QString, std::function<TaskPtr()>>> cases{
        {QStringLiteral("benchmarkUserFiltersWithData"), QStringLiteral("IUsersAndDepartmentsPage"),
         [benchmarks] { return benchmarks->benchmarkUserFiltersWithData(); }},
        {QStringLiteral("benchmarkQueriedUserFiltersWithData"), QStringLiteral("IUsersAndDepartmentsPage"),
         [benchmarks] { return benchmarks->benchmarkQueriedUserFiltersWithData(); }},
        {QStringLiteral("benchmarkCalendarEntriesWithData"), QStringLiteral("IUsersAndDepartmentsPage"),
         [benchmarks] { return benchmarks->benchmarkCalendarEntriesWithData(); }},
        {QStringLiteral("benchmarkLastEventsWithData"), QStringLiteral("IEventListPage"),
         [benchmarks] { return benchmarks->benchmarkLastEventsWithData(); }},
        {QStringLiteral("benchmarkUploadHistoryWithData"), QStringLiteral("IUploadHistoryPage"),
         [benchmarks] { return benchmarks->benchmarkUploadHistoryWithData(); }},
    };
    for (const auto& [name, page, call] : cases) {
        const QString method = nameOf(QStringLiteral("BenchmarkAPIService"), name);
        ownRows << method;
        for (const Caller& caller : everyone)
            rows.push_back({method, call, caller, outcomeFor(caller, readSettings, Form::Required, reachedBackend)});
        for (const auto& [levels, outcome] :
             QList<QPair<Levels, QString>>{{{{settings, 2}}, accessDenied},
                                           {{{page, 2}}, accessDenied},
                                           {{{settings, 1}, {page, 0}}, accessDenied},
                                           {{{settings, 1}, {page, 1}}, reachedBackend}})
            rows.push_back({method, call, holderOf(levels), outcome});
    }
}

// A content listener serves the changed records: besides the operators page
// at full access it needs a page that shows records of the type (of a
// relation, of the types at both its ends). A type no page shows is served to
// nobody.
void tst_FacadeAuthorization::addContentListenerRows()
{
    const auto signals_ = facade<common::IEntitySignalService>();
    const common::Predicate all = common::ConstantPredicate::All;
    const auto entities = [signals_, all](db::EntityType type) {
        return [signals_, all, type] {
            return signals_->listenEntitiesWithEntities(nullptr, type, all, common::EntityChange::AnyCompleted);
        };
    };
    const auto relations = [signals_, all](db::RelationType type) {
        return [signals_, all, type] {
            return signals_->listenRelationWithRelations(nullptr, type, all, common::RelationChange::Any);
        };
    };
    const QString operators = QStringLiteral("IOperatorsPage");
    const QString users = QStringLiteral("IUsersAndDepartmentsPage");
    const QString cardList = QStringLiteral("ICardListPage");
    const QString publishing = QStringLiteral("IPublishCardsPage");
    const QString privileges = QStringLiteral("IAccessPrivilegesPage");
    const MethodRule operatorsPage{MethodRule::Kind::Page, operators, 2, {}};
    // (row, call, whether every privilege passes, holders and their outcomes)
    const QList<std::tuple<QString, std::function<TaskPtr()>, bool, QList<QPair<Levels, QString>>>> cases{
        {QStringLiteral("listenEntitiesWithEntities of Administrator"),
         entities(db::EntityType::Administrator),
         true,
         {{{{operators, 1}}, accessDenied}, {{{operators, 2}}, reachedBackend}}},
        {QStringLiteral("listenEntitiesWithEntities of SettingsData"),
         entities(db::EntityType::SettingsData),
         true,
         {{{{operators, 2}}, reachedBackend}}},
        {QStringLiteral("listenEntitiesWithEntities of User"),
         entities(db::EntityType::User),
         true,
         {{{{operators, 2}}, accessDenied},
          {{{users, 2}}, accessDenied},
          {{{operators, 1}, {users, 1}}, accessDenied},
          {{{operators, 2}, {users, 0}}, accessDenied},
          {{{operators, 2}, {users, 1}}, reachedBackend},
          {{{operators, 2}, {cardList, 1}}, reachedBackend}}},
        {QStringLiteral("listenEntitiesWithEntities of DatabasePatchLog"),
         entities(db::EntityType::DatabasePatchLog),
         false,
         {{{{operators, 2}}, accessDenied}}},
        {QStringLiteral("listenRelationWithRelations of CardUserRelation"),
         relations(db::RelationType::CardUserRelation),
         true,
         {{{{operators, 2}}, accessDenied},
          {{{operators, 2}, {publishing, 1}}, accessDenied},
          {{{operators, 2}, {users, 1}}, reachedBackend},
          {{{operators, 2}, {cardList, 1}}, reachedBackend}}},
        // No page reads both ends: one for each is needed, whichever end it is.
        {QStringLiteral("listenRelationWithRelations of UserPrivilegesRelation"),
         relations(db::RelationType::UserPrivilegesRelation),
         true,
         {{{{operators, 2}, {users, 1}}, accessDenied},
          {{{operators, 2}, {privileges, 1}}, accessDenied},
          {{{operators, 2}, {users, 1}, {privileges, 1}}, reachedBackend}}},
    };
    for (const auto& [method, call, everyPrivilege, holders] : cases) {
        const QString name = method.section(QLatin1Char(' '), 0, 0);
        if (!ownRows.contains(nameOf(QStringLiteral("EntitySignalService"), name)))
            ownRows << nameOf(QStringLiteral("EntitySignalService"), name);
        const QString label = QStringLiteral("EntitySignalService::") + method;
        for (const Caller& caller : everyone) {
            const QString outcome = outcomeFor(caller, operatorsPage, Form::Required, reachedBackend);
            const bool refusedAnyway = caller.allPrivileges && caller.liveSession && !everyPrivilege;
            rows.push_back({label, call, caller, refusedAnyway ? accessDenied : outcome});
        }
        for (const auto& [levels, outcome] : holders)
            rows.push_back({label, call, holderOf(levels), outcome});
    }
}

void tst_FacadeAuthorization::cleanupTestCase()
{
    rows.clear();
    facades.clear();
    fixture.reset();
    runtime.reset();
}

// The table has a line for every method the facades serve and no other,
// every line a rule, and the methods whose rows are written here are the
// table's methods without a tag and those with a backend's rule.
void tst_FacadeAuthorization::tableMatchesFacades()
{
    QStringList fromSlots, fromTable, serviceNames, untaggedOrCustom, missingRules;
    for (const common::MethodSlot& slot : common::allMethodSlots())
        fromSlots << nameOf(QLatin1String(slot.serviceName), QLatin1String(slot.methodName));
    for (const common::ServiceMethodTable& table : common::serviceMethodTables()) {
        serviceNames << table.serviceName;
        for (const MethodEntry& entry : table.methods) {
            const QString method = nameOf(table.serviceName, entry.methodName);
            if (entry.tag) {
                fromTable << method;
                const MethodCall* found = findMethodCall(*entry.tag);
                QVERIFY2(found && found->name() == method, qPrintable(method));
            }
            if (!entry.tag || entry.rule.isCustom())
                untaggedOrCustom << method;
            if (!entry.hasRule)
                missingRules << method;
        }
    }
    QVERIFY2(mismatch(fromSlots, fromTable).isEmpty(), qPrintable(mismatch(fromSlots, fromTable)));
    QCOMPARE(fromTable, fromSlots);
    QVERIFY2(mismatch(facades.keys(), serviceNames).isEmpty(), qPrintable(mismatch(facades.keys(), serviceNames)));
    QVERIFY2(mismatch(untaggedOrCustom, ownRows).isEmpty(), qPrintable(mismatch(untaggedOrCustom, ownRows)));
    QVERIFY2(missingRules.isEmpty(), qPrintable(missingRules.join(QLatin1Char(' '))));
}

// A rule changed in a description, or a new method, fails here until the
// file of reviewed rules says the same: the rows expect what the file says.
void tst_FacadeAuthorization::rulesAreTheReviewedOnes()
{
    const QStringList differences = reviewedRules().differences(common::serviceMethodTables());
    for (const QString& difference : differences)
        qWarning().noquote() << difference;
    QVERIFY2(
        differences.isEmpty(),
        qPrintable(
            QStringLiteral("%1 rules differ from the reviewed ones, each in a warning above").arg(differences.size())));
}

// Every method that not everybody may call is refused to someone in its rows:
// to the caller without a session, and where it asks for privileges to the
// operator without them and, for a page or special privilege, to the one a
// level too low. A method refused to everyone needs nothing more.
void tst_FacadeAuthorization::everyMethodHasRefusedRows()
{
    QStringList unguarded;
    for (const common::ServiceMethodTable& table : common::serviceMethodTables()) {
        QMap<QString, int> overloads;
        for (const MethodEntry& entry : table.methods) {
            const QString method = nameOf(table.serviceName, entry.methodName);
            const auto rule = reviewedRules().ruleOf(method, overloads[method]++);
            if (!rule || rule->kind == MethodRule::Kind::None)
                continue;
            bool any = false, always = true, withoutSession = false, withoutPrivileges = false, tooLow = false;
            for (const Row& row : rows) {
                if (row.method.section(QLatin1Char(' '), 0, 0) != method)
                    continue;
                any = true;
                const bool refused = isRefusal(row.outcome);
                always = always && row.outcome == QLatin1String("refused at call");
                withoutSession = withoutSession || (refused && row.caller.name == QLatin1String("nobody"));
                withoutPrivileges = withoutPrivileges || (refused && row.caller.name == QLatin1String("clerk"));
                tooLow = tooLow || (refused && row.caller.oneLevelTooLow);
            }
            const bool asksPrivileges = rule->kind != MethodRule::Kind::Session;
            const bool hasLevels = asksPrivileges && rule->kind != MethodRule::Kind::Custom;
            if (!(any && always)
                && !(withoutSession && (!asksPrivileges || withoutPrivileges) && (!hasLevels || tooLow)))
                unguarded << QStringLiteral("%1 %2").arg(method, ReviewedRules::textOf(*rule));
        }
    }
    for (const QString& method : unguarded)
        qWarning().noquote() << method << "has no refused row";
    QVERIFY2(unguarded.isEmpty(),
             qPrintable(QStringLiteral("%1 methods are refused to nobody in their rows, each "
                                       "in a warning above")
                            .arg(unguarded.size())));
}

// A method open to every operator, or to anybody, says why.
void tst_FacadeAuthorization::everyOpenRuleSaysWhy()
{
    QStringList silent;
    for (const common::ServiceMethodTable& table : common::serviceMethodTables()) {
        for (const MethodEntry& entry : table.methods) {
            const bool open = entry.rule.kind == MethodRule::Kind::None || entry.rule.kind == MethodRule::Kind::Session;
            if (open && entry.comment.trimmed().isEmpty())
                silent << nameOf(table.serviceName, entry.methodName);
        }
    }
    QVERIFY2(silent.isEmpty(), qPrintable(silent.join(QLatin1Char(' '))));
}

void tst_FacadeAuthorization::everyMethod_data()
{
    QTest::addColumn<int>("index");

    QVERIFY(rows.size() > 2300);
    for (int index = 0; index < int(rows.size()); ++index)
        QTest::addRow("%s by %s", qPrintable(rows[index].method), qPrintable(rows[index].caller.name)) << index;
}

void tst_FacadeAuthorization::everyMethod()
{
    QFETCH(int, index);
    const Row& row = rows[index];

    logInAs(row.caller);
    QCOMPARE(outcomeOf(row.call), row.outcome);
}

QTEST_GUILESS_MAIN(tst_FacadeAuthorization)
#include "tst_FacadeAuthorization.moc"
