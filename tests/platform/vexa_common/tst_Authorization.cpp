/*
 * Checks authorization in three layers: privilege keys and sets, the checker that weighs a caller
 * against a rule, and the registrar that gives facades their authorizators. The rule tests cross
 * every caller kind with every rule, with lookUp() and sessionOf() answering for stored privileges
 * and live sessions. The registrar tests read operators from an in-memory entity service and rely
 * on two authorizator kinds registered before main() runs.
 */
#include "OperatorEntityService.h"

#include "sarvik/common/AccessDeniedException.h"
#include "sarvik/common/AuthorizationChecker.h"
#include "sarvik/common/AuthorizationRule.h"
#include "sarvik/common/AuthorizatorRegistrar.h"
#include "sarvik/common/EntityCacheService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/PrivilegeSetQueries.h"
#include "sarvik/common/SpecialPrivilege.h"
#include "sarvik/common/dto/CallerContext.h"

#include <QRegularExpression>
#include <QTest>

using namespace sarvik::common;
using Level = sarvik::db::AdminPrivilegeAccessLevel;

namespace sarvik::common {
// Needs no members, since only its name counts: Privilege::of() turns it into the key
// "ISettingsPage", without the namespace.
struct ISettingsPage
{
};
} // namespace sarvik::common

namespace {

// Two authorizator kinds as the generated code declares them.
class ISampleAuthorizator
{
public:
    virtual ~ISampleAuthorizator() = default;
    virtual bool open(const CallerContext& context) = 0;
    virtual bool edit(const CallerContext& context, int id) = 0;
};

class IOtherAuthorizator
{
public:
    virtual ~IOtherAuthorizator() = default;
    virtual bool view(const CallerContext& context) = 0;
};

// Leaves each decision to the checker it was built with, so a refusal reaches the caller as the
// checker's AccessDeniedException.
class DefaultSampleAuthorizator : public ISampleAuthorizator
{
public:
    explicit DefaultSampleAuthorizator(std::shared_ptr<const AuthorizationChecker> checker)
        : checker(std::move(checker))
    {
    }
    bool open(const CallerContext& context) override { return checker->check(context, AuthorizationRule::none()); }
    bool edit(const CallerContext& context, int) override
    {
        // Asks for full access under a key given as text. In the registrar test an operator with
        // level 2 passes and one with level 1 is refused; the id plays no part.
        return checker->check(context,
                              AuthorizationRule::privilege(Privilege::fromKey("ISamplePage"), Level::FullAccess));
    }

private:
    std::shared_ptr<const AuthorizationChecker> checker;
};

class DefaultOtherAuthorizator : public IOtherAuthorizator
{
public:
    bool view(const CallerContext&) override { return true; }
};

// Differs from the default in type, which is how the registrar test tells which factory was used.
class OverriddenOtherAuthorizator : public IOtherAuthorizator
{
public:
    bool view(const CallerContext&) override { return false; }
};

// The lambda runs during static initialization, so both kinds are known before any test creates a
// registrar. The variable exists only to trigger it.
[[maybe_unused]] const bool kindsRegistered = [] {
    // The factory receives the checker, and the authorizator keeps a share of it. The second kind
    // ignores its checker.
    AuthorizatorRegistrar::registerKind<ISampleAuthorizator>(
        [](const auto& checker) { return std::make_shared<DefaultSampleAuthorizator>(checker); });
    AuthorizatorRegistrar::registerKind<IOtherAuthorizator>(
        [](const auto&) { return std::make_shared<DefaultOtherAuthorizator>(); });
    return true;
}();

// The template argument ties the facade to an authorizator kind, and so to the factory registered
// for that kind.
struct SampleFacade : ITypedAuthorizationSubject<ISampleAuthorizator>
{
};
struct OtherFacade : ITypedAuthorizationSubject<IOtherAuthorizator>
{
};
// Derives from the untyped base, so it belongs to no registered kind and makes the registrar warn.
struct UnknownFacade : IAuthorizationSubject
{
};

// Gives an authenticated context whose token is the plain "token", which sessionOf() resolves to
// the context's own user name. A negative validForSecs makes a context that has already run out.
CallerContext callerNamed(const QString& userName, int validForSecs)
{
    CallerContext context;
    context.token = QStringLiteral("token");
    context.userName = userName;
    context.authenticated = 1;
    context.validUntil = QDateTime::currentDateTime().addSecs(validForSecs);
    return context;
}

// Turns a caller kind of the rule table into a context. A kind without a case of its own, such as
// "ghost", becomes the user name of an ordinary valid context.
CallerContext caller(const QString& kind)
{
    if (kind == QLatin1String("none"))
        return CallerContext();
    // Ran out a minute ago but has a good token and a known operator, so only the validity time
    // can cause the refusal.
    if (kind == QLatin1String("expired"))
        return callerNamed(QStringLiteral("restricted"), -60);
    // Naming the administrator does not make one.
    const QHash<QString, QString> tokens{{QStringLiteral("ended"), QStringLiteral("ended")},
                                         {QStringLiteral("impostor"), QStringLiteral("restricted's")},
                                         {QStringLiteral("unreachable"), QStringLiteral("unreachable")}};
    // These three all claim to be "admin" and differ only in the token. The impostor's token
    // belongs to "restricted", so its outcomes have to equal that operator's, not the
    // administrator's.
    if (tokens.contains(kind)) {
        CallerContext context = callerNamed(QStringLiteral("admin"), 3600);
        context.token = tokens.value(kind);
        return context;
    }
    return callerNamed(kind, 3600);
}

// The live sessions: every "token" names its context's operator.
std::optional<QString> sessionOf(const CallerContext& context)
{
    // A failing session store has to end as "unable to authorize", unlike an ended session, which
    // asks for a new login.
    if (context.token == QLatin1String("unreachable"))
        throw std::runtime_error("session store unreachable");
    if (context.token == QLatin1String("restricted's"))
        return QStringLiteral("restricted");
    if (context.token == QLatin1String("token"))
        return context.userName;
    return std::nullopt;
}

// Covers the three answers a privilege look-up can give: a set, nothing for an unknown operator,
// or an exception. The last two are both expected to end as "unable to authorize", not as a plain
// denial.
std::optional<PrivilegeSet> lookUp(const QString& userName)
{
    if (userName == QLatin1String("broken"))
        throw std::runtime_error("database unreachable");
    if (userName == QLatin1String("admin"))
        return PrivilegeSet{true, {}};
    // Level 1 on the page passes "page 1" but not "page 2"; level 2 on RemoteOpen passes
    // "special".
    if (userName == QLatin1String("restricted"))
        return PrivilegeSet{false, {{QStringLiteral("ISettingsPage"), 1}, {QStringLiteral("RemoteOpen"), 2}}};
    return std::nullopt;
}

AuthorizationRule rule(const QString& name)
{
    const auto page = [](int level) {
        return AuthorizationRule::privilege(Privilege::of<ISettingsPage>(), Level(level));
    };
    const auto special = [](const SpecialPrivilege& privilege, int level) {
        return AuthorizationRule::privilege(Privilege::to(privilege), Level(level));
    };
    if (name == QLatin1String("none"))
        return AuthorizationRule::none();
    if (name == QLatin1String("session"))
        return AuthorizationRule::session();
    if (name == QLatin1String("page 1"))
        return page(1);
    if (name == QLatin1String("page 2"))
        return page(2);
    if (name == QLatin1String("special"))
        return special(SpecialPrivilege::RemoteOpen, 2);
    if (name == QLatin1String("missing special"))
        return special(SpecialPrivilege::ViewUserPin, 1);
    // "restricted" fails the first part, having level 1 of the 2 needed, and passes the second
    // with level 2 where 1 is enough.
    if (name == QLatin1String("any of"))
        return AuthorizationRule::anyOf({page(2), special(SpecialPrivilege::RemoteOpen, 1)});
    // Meant for "any of, none held", but any unknown name ends up here too, so a misspelt rule
    // name is not reported.
    return AuthorizationRule::anyOf({page(2), special(SpecialPrivilege::ViewUserPin, 1)});
}

// Reduces a check to one text that can be compared. A refusal is expected as an exception, so
// "false" matches no row; exceptions of other types are not caught and fail the test.
QString outcome(const AuthorizationChecker& checker, const CallerContext& context, const AuthorizationRule& rule)
{
    try {
        return checker.check(context, rule) ? QStringLiteral("allowed") : QStringLiteral("false");
    } catch (const AccessDeniedException& e) {
        return QString::fromUtf8(e.what());
    }
}

} // namespace

class tst_Authorization : public QObject
{
    Q_OBJECT

private slots:
    void privilegeKeys();
    void specialPrivilegeRegistry();
    void privilegeSetQueries_data();
    void privilegeSetQueries();
    void departmentAccessOfAPrivilegeSet();
    void rules_data();
    void rules();
    void registrarAssignsByKind();
    void registrarServesLateSubjects();
};

void tst_Authorization::privilegeKeys()
{
    QCOMPARE(Privilege::of<ISettingsPage>().getKey(), QStringLiteral("ISettingsPage"));
    QVERIFY(Privilege::of<ISettingsPage>() == Privilege::fromKey(QStringLiteral("ISettingsPage")));
    QCOMPARE(Privilege::to(SpecialPrivilege::ViewCardNumbers).getKey(), QStringLiteral("ViewCardNumbers"));
    QVERIFY(Privilege::fromKey(QStringLiteral("A")) < Privilege::fromKey(QStringLiteral("B")));
}

void tst_Authorization::specialPrivilegeRegistry()
{
    const auto builtIns = SpecialPrivilege::getAllSpecialPrivileges();
    // Both the number and the order of the built-in privileges are pinned, so adding one means
    // changing these checks.
    QCOMPARE(builtIns.size(), 9);
    QCOMPARE(toString(builtIns.first()), QStringLiteral("RemoteOpen"));
    QVERIFY(builtIns.last() == SpecialPrivilege::CancelFireAlert);

    const SpecialPrivilege plugin(QStringLiteral("OpenBarrier"));
    // The registry is reached through static functions and outlives this test, so the plugin has
    // to be removed again below.
    QVERIFY(SpecialPrivilege::registerSpecialPrivilege(plugin, QStringLiteral("Open barriers")));
    // A second registration is refused and leaves the first description in place, as the check
    // further down shows.
    QVERIFY(!SpecialPrivilege::registerSpecialPrivilege(plugin, QStringLiteral("again")));
    QVERIFY(SpecialPrivilege::getAllSpecialPrivileges().last() == plugin);
    QCOMPARE(getDescription(plugin), QStringLiteral("Open barriers"));

    QVERIFY(SpecialPrivilege::unregisterSpecialPrivilege(plugin));
    QVERIFY(!SpecialPrivilege::unregisterSpecialPrivilege(plugin));
    // Built-in privileges cannot be removed.
    QVERIFY(!SpecialPrivilege::unregisterSpecialPrivilege(SpecialPrivilege::RemoteOpen));
    QVERIFY(SpecialPrivilege::getAllSpecialPrivileges() == builtIns);
    // Once unregistered, the privilege has no description left and its name is given instead.
    QCOMPARE(getDescription(plugin), QStringLiteral("OpenBarrier"));
}

void tst_Authorization::privilegeSetQueries_data()
{
    QTest::addColumn<bool>("hasAll");
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("expected");

    // A stored value of -1 means that no record is put into the set; the flag alone then has to
    // give level 2.
    QTest::newRow("all privileges") << true << -1 << 2;
    QTest::newRow("no record") << false << -1 << 0;
    QTest::newRow("restricted") << false << 1 << 1;
    QTest::newRow("full") << false << 2 << 2;
    // A stored 7 is above the highest level and is expected to count as 2.
    QTest::newRow("out of range") << false << 7 << 2;
}

void tst_Authorization::privilegeSetQueries()
{
    QFETCH(bool, hasAll);
    QFETCH(int, stored);
    QFETCH(int, expected);

    PrivilegeSet set{hasAll, {}};
    if (stored >= 0)
        set.levels_.insert(QStringLiteral("ISettingsPage"), stored);
    const auto privilege = Privilege::of<ISettingsPage>();

    QCOMPARE(int(getAccessLevel(set, privilege)), expected);
    // Every level up to the held one is granted: with level 1, the levels 0 and 1 pass and 2
    // fails. Level 0 is granted even without a record.
    for (int level = 0; level <= 2; ++level)
        QCOMPARE(requirePrivilege(set, privilege, Level(level)), level <= expected);
}

void tst_Authorization::rules_data()
{
    QTest::addColumn<QString>("callerKind");
    QTest::addColumn<QString>("ruleName");
    QTest::addColumn<QString>("expected");

    const QString ok = QStringLiteral("allowed");
    const QString login = QString::fromLatin1(AccessDeniedException::AuthenticationRequired);
    const QString denied = QString::fromLatin1(AccessDeniedException::AccessDenied);
    const QString unable = QString::fromLatin1(AccessDeniedException::UnableToAuthorize);

    // The outcomes of each caller below are matched to these names by position, so a new rule
    // needs a new entry in every row.
    const QStringList rules{"none",    "session",         "page 1", "page 2",
                            "special", "missing special", "any of", "any of, none held"};
    const QList<QPair<QString, QStringList>> callers{
        {"none", {ok, login, login, login, login, login, login, login}},
        {"expired", {ok, login, login, login, login, login, login, login}},
        {"restricted", {ok, ok, ok, denied, ok, denied, ok, denied}},
        {"admin", {ok, ok, ok, ok, ok, ok, ok, ok}},
        {"ghost", {ok, ok, unable, unable, unable, unable, unable, unable}},
        {"broken", {ok, ok, unable, unable, unable, unable, unable, unable}},
        {"ended", {ok, login, login, login, login, login, login, login}},
        {"impostor", {ok, ok, ok, denied, ok, denied, ok, denied}},
        {"unreachable", {ok, unable, unable, unable, unable, unable, unable, unable}},
    };
    for (const auto& [callerKind, outcomes] : callers) {
        for (int i = 0; i < rules.size(); ++i) {
            // The row name joins both parts, as in "admin x page 2", so a failure names its pair.
            QTest::addRow("%s x %s", qPrintable(callerKind), qPrintable(rules.at(i)))
                << callerKind << rules.at(i) << outcomes.at(i);
        }
    }
}

void tst_Authorization::rules()
{
    QFETCH(QString, callerKind);
    QFETCH(QString, ruleName);
    QFETCH(QString, expected);

    // ignoreMessage() also fails the test when the warning does not come. It is therefore set only
    // for the rows that reach the privilege look-up; "none" and "session" are allowed without it.
    if (callerKind == QLatin1String("broken") && expected != QLatin1String("allowed"))
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("could not be read")));
    // Here only "none" is allowed, as it is the one rule decided without asking for the session.
    if (callerKind == QLatin1String("unreachable") && expected != QLatin1String("allowed"))
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("could not be looked up")));
    // Created anew for each row, so no row depends on what an earlier one looked up.
    const AuthorizationChecker checker(lookUp, sessionOf);
    QCOMPARE(outcome(checker, caller(callerKind), rule(ruleName)), expected);
}

void tst_Authorization::registrarAssignsByKind()
{
    auto entities = OperatorEntityService::make();
    // Both operators have a record under the same key and differ only in its level, so the level
    // alone must separate them.
    entities->addOperator(QStringLiteral("editor"), {entities->addGroup(false, {{QStringLiteral("ISamplePage"), 2}})});
    entities->addOperator(QStringLiteral("viewer"), {entities->addGroup(false, {{QStringLiteral("ISamplePage"), 1}})});
    AuthorizatorRegistrar registrar(entities, std::make_shared<EntityCacheService>(entities));
    // Set before registerAuthorizators(), so that the other facade gets this authorizator and not
    // the default one.
    registrar.setAuthorizatorFactory<IOtherAuthorizator>(
        [](const auto&) { return std::make_shared<OverriddenOtherAuthorizator>(); });

    SampleFacade sample;
    OtherFacade other;
    UnknownFacade unknown;
    // The registrar is given plain addresses, so the facades must still exist when it assigns
    // their authorizators.
    registrar.addSubject(&sample);
    registrar.addSubject(&other);
    registrar.addSubject(&unknown);
    // Has to come before the call that warns. The warning is caused by the unknown facade, which
    // must not keep the other two from being served.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("No authorizator kind is known")));
    registrar.registerAuthorizators();

    const auto sampleAuthorizator = sample.getAuthorizator();
    QVERIFY(std::dynamic_pointer_cast<DefaultSampleAuthorizator>(sampleAuthorizator));
    QVERIFY(std::dynamic_pointer_cast<OverriddenOtherAuthorizator>(other.getAuthorizator()));

    // The default authorizator decides on the operator's stored privileges.
    const auto refusal = [&](const QString& userName) {
        // An empty text stands for "allowed", so the result can be compared directly with the
        // message of a refusal.
        try {
            return sampleAuthorizator->edit(callerNamed(userName, 60), 1) ? QString() : QStringLiteral("false");
        } catch (const AccessDeniedException& e) {
            return QString::fromUtf8(e.what());
        }
    };
    // The editor's level 2 meets the full access that edit() asks for; the viewer's level 1 does
    // not.
    QCOMPARE(refusal(QStringLiteral("editor")), QString());
    QCOMPARE(refusal(QStringLiteral("viewer")), QStringLiteral("Access denied"));
    // A session look-up set later binds the authorizators handed out before.
    registrar.setSessionLookup([](const CallerContext&) { return std::nullopt; });
    // The editor's record is unchanged and was enough a moment ago, so the refusal comes from the
    // session look-up alone.
    QCOMPARE(refusal(QStringLiteral("editor")), QStringLiteral("Authentication required"));
}

void tst_Authorization::registrarServesLateSubjects()
{
    // Only the handing out of authorizators is tested and none of them is asked to decide, so no
    // entity service is given.
    AuthorizatorRegistrar registrar(nullptr);
    SampleFacade early;
    // Added before registration, the subject gets its authorizator from registerAuthorizators().
    registrar.addSubject(&early);
    registrar.registerAuthorizators();
    QVERIFY(early.getAuthorizator());

    // Forgotten after registration: a second round does not touch it.
    early.setAuthorizator(nullptr);
    registrar.registerAuthorizators();
    QVERIFY(!early.getAuthorizator());

    SampleFacade late;
    // Once registration has run, adding a subject is enough: it is served at once, without another
    // round.
    registrar.addSubject(&late);
    QVERIFY(late.getAuthorizator());
}

// The departments the set carries, with their levels; every privilege
// administers every department whatever the records say.
void tst_Authorization::departmentAccessOfAPrivilegeSet()
{
    using D = sarvik::db::DepartmentAdministratorsRelationAccessLevel;
    PrivilegeSet set;
    // Maps department ids to levels: 5 may be modified, 6 read, and 7 has a record that grants
    // nothing.
    set.departments_ = {{5, int(D::Modify)}, {6, int(D::Read)}, {7, int(D::NoAccess)}};
    const DepartmentAdministratorAccess access = getDepartmentAdministratorAccessLevel(set);
    QVERIFY(!access.allDepartments_);
    QCOMPARE(int(access.accessTo(5)), int(D::Modify));
    QCOMPARE(int(access.accessTo(7)), int(D::NoAccess));
    // Department 8 has no record and gives the same answer as 7, whose record says no access.
    QCOMPARE(int(access.accessTo(8)), int(D::NoAccess));
    // Asking for read or modify picks 5 and 6 and leaves out 7.
    QCOMPARE(access.getDepartmentIds({D::Read, D::Modify}, allAdminAccessLevels, false), (QList<int>{5, 6}));
    set.hasAllPrivileges_ = true;
    QVERIFY(getDepartmentAdministratorAccessLevel(set).allDepartments_);
    // Department 9 has no record either, yet the flag now gives it the modify level.
    QCOMPARE(int(getDepartmentAdministratorAccessLevel(set).accessTo(9)), int(D::Modify));
}

QTEST_MAIN(tst_Authorization)
#include "tst_Authorization.moc"
