// Who may call the users-and-departments operations: the page's level 1
// reads, level 2 changes, and permanent deletion needs its own privilege. The
// facade's check comes from the service description; the backend's own check
// is the live session.
#include "BackendFixture.h"

#include "sarvik/backend/store/StoreEntityService.h"

#include "sarvik/common/APIException.h"
#include "sarvik/common/AccessDeniedException.h"
#include "sarvik/common/AuthorizatorRegistrar.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IUsersAPIService.h"
#include "sarvik/common/IUsersAPIServiceAuthorizator.h"
#include "sarvik/common/ITypedAuthorizationSubject.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/SpecialPrivilege.h"

#include <QtTest>

using namespace sarvik;
using common::CallerContext;
using common::DataSet;
using Authorizator = common::IUsersAPIServiceAuthorizator;

namespace {

// "" when allowed, else the refusal's text.
QString verdict(const std::function<bool()>& call)
{
    // A check can refuse by returning false or by throwing. A plain false gets a text of its own,
    // which equals neither the empty string nor the expected denial, so the test accepts a refusal
    // only when it is thrown.
    try {
        return call() ? QString() : QStringLiteral("refused without a reason");
    } catch (const common::AccessDeniedException& e) {
        // Other exception types are not caught here, so an unexpected failure is never mistaken
        // for a refusal.
        return QString::fromUtf8(e.what());
    }
}

// Pairs a label with one authorizator call. The authorizator and the caller are parameters, so the
// same tables serve every data row although each row has its own fixture.
struct Call
{
    // Handed to QVERIFY2 as the failure message; the tables fill it with string literals, which
    // live as long as the program.
    const char* name;
    std::function<bool(Authorizator&, const CallerContext&)> check;
};

// The calls that need level 1 of the page. The test takes the address of the returned list, so it
// must be a reference to something that outlives the call.
const QList<Call>& reads()
{
    // Built on the first call and kept. The lambdas capture nothing, so no authorizator or session
    // of an earlier row stays in the table.
    static const QList<Call> calls{
        {"page data",
         [](Authorizator& a, const CallerContext& c) { return a.getDataForUsersAndDepartmentsPage(c, {}); }},
        {"user dialog", [](Authorizator& a, const CallerContext& c) { return a.getDataForEditUserDialog(c, 1); }},
        {"user datasheet", [](Authorizator& a, const CallerContext& c) { return a.getDataForUserDatasheet(c, 1); }},
        {"department dialog", [](Authorizator& a, const CallerContext& c) { return a.getDataForDepartmentDialog(c); }},
        {"responsible users",
         [](Authorizator& a, const CallerContext& c) { return a.getDataForAssignResponsibleUsersDialog(c); }},
        {"history", [](Authorizator& a, const CallerContext& c) { return a.getDataForDepartmentHistoryDialog(c); }},
        {"bans", [](Authorizator& a, const CallerContext& c) { return a.getDataForBruteforceBannedUsersDialog(c); }},
    };
    return calls;
}

// The calls that need level 2 of the page; at level 1 each of them has to be denied.
const QList<Call>& writes()
{
    // Static, so the lambdas below can use it without a capture. All the saves share this one
    // empty set, because only the right to call is checked, not the content.
    static const auto changes = std::make_shared<DataSet>();
    static const QList<Call> calls{
        {"page save",
         [](Authorizator& a, const CallerContext& c) {
             return a.saveDataForUsersAndDepartmentsPage(c, changes, false, nullptr);
         }},
        {"activation",
         [](Authorizator& a, const CallerContext& c) { return a.activateUsers(c, {1}, true, true, nullptr); }},
        {"highlighting", [](Authorizator& a, const CallerContext& c) { return a.watchUsers(c, {1}, true); }},
        {"user save",
         [](Authorizator& a, const CallerContext& c) {
             return a.saveDataForEditUserDialog(c, changes, std::nullopt, false, nullptr, false);
         }},
        {"responsible users save",
         [](Authorizator& a, const CallerContext& c) { return a.saveDataForAssignResponsibleUsersDialog(c, changes); }},
        {"history save",
         [](Authorizator& a, const CallerContext& c) { return a.saveDataForDepartmentHistoryDialog(c, changes); }},
        {"lifting bans", [](Authorizator& a, const CallerContext& c) { return a.forgiveBannedUsers(c, {1}); }},
        {"photo import", [](Authorizator& a, const CallerContext& c) { return a.importPhotos(c, QByteArray()); }},
    };
    return calls;
}

// The first two entries only look things up, yet they belong here: in the row with permanent
// deletion alone they must be allowed while the page's own reads are denied.
const QList<Call>& deletions()
{
    static const QList<Call> calls{
        {"marked users exist",
         [](Authorizator& a, const CallerContext& c) { return a.usersForPermanentDeletionExist(c, false); }},
        {"deletion dialog",
         [](Authorizator& a, const CallerContext& c) { return a.getDataForPermanentUserDeletionDialog(c, false); }},
        {"deletion",
         [](Authorizator& a, const CallerContext& c) { return a.saveDataForPermanentUserDeletionDialog(c, {1}); }},
    };
    return calls;
}

} // namespace

// Both tests build their own fixture, so the slots share no state and can run in any order.
class tst_BackendUsersAccess : public QObject
{
    Q_OBJECT

private slots:
    void theLevelsOfThePageAndOfPermanentDeletion_data();
    void theLevelsOfThePageAndOfPermanentDeletion();
    void theBackendWantsALiveSession();
};

void tst_BackendUsersAccess::theLevelsOfThePageAndOfPermanentDeletion_data()
{
    // The first two columns are privilege levels, with 0 meaning not granted; the last three say
    // whether the reads, writes and deletions are expected to pass.
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("special");
    QTest::addColumn<bool>("read");
    QTest::addColumn<bool>("write");
    QTest::addColumn<bool>("remove");
    QTest::newRow("no privilege") << 0 << 0 << false << false << false;
    QTest::newRow("the page at level 1 reads") << 1 << 0 << true << false << false;
    QTest::newRow("the page at level 2 changes") << 2 << 0 << true << true << false;
    // Level 1 of the special privilege is not enough: the deletions stay denied, and the page
    // rights of level 2 are unaffected.
    QTest::newRow("permanent deletion at level 1") << 2 << 1 << true << true << false;
    // The two privileges are independent. Deletion at level 2 works without the page and opens
    // none of the page's reads or writes.
    QTest::newRow("permanent deletion alone") << 0 << 2 << false << false << true;
}

void tst_BackendUsersAccess::theLevelsOfThePageAndOfPermanentDeletion()
{
    QFETCH(int, page);
    QFETCH(int, special);
    QFETCH(bool, read);
    QFETCH(bool, write);
    QFETCH(bool, remove);
    // Qt runs this method once per data row, so every row logs its clerk in to a fixture of its
    // own.
    BackendFixture fixture;
    BACKEND_FIXTURE_START(fixture);
    // A level of 0 is left out of the map instead of being entered as 0, so the first row logs in
    // an operator with an empty map.
    QMap<QString, int> levels;
    if (page)
        levels.insert(QStringLiteral("IUsersAndDepartmentsPage"), page);
    if (special)
        levels.insert(common::Privilege::to(common::SpecialPrivilege::PermanentDeletion).getKey(), special);
    const QString password = QStringLiteral("Clerk-Secret-1");
    const CallerContext clerk = fixture.loggedInOperator(QStringLiteral("clerk"), password, levels);

    const QString denied = QString::fromLatin1(common::AccessDeniedException::AccessDenied);
    const auto authorizator = fixture.authorizator<Authorizator>();
    // Pairs each table with its expected outcome; pointers keep the lists from being copied. For
    // the row with the page at level 1, the seven reads must yield an empty text, and the eight
    // writes and three deletions the denial text.
    for (const auto& [calls, allowed] :
         {qMakePair(&reads(), read), qMakePair(&writes(), write), qMakePair(&deletions(), remove)}) {
        // QVERIFY2 leaves the test at the first mismatch, so the later calls of that row are not
        // tried; the call's name tells which one failed.
        for (const Call& call : *calls)
            QVERIFY2(verdict([&] { return call.check(*authorizator, clerk); }) == (allowed ? QString() : denied),
                     call.name);
    }
}

// Without a session nothing is read or changed, whatever reaches the backend.
void tst_BackendUsersAccess::theBackendWantsALiveSession()
{
    BackendFixture fixture;
    BACKEND_FIXTURE_START(fixture);
    // The service itself is called here, not the authorizator, so the refusal has to come from the
    // backend.
    auto& users = *fixture.runtime().get<common::IUsersAPIService>();
    // Default-constructed and never logged in, so it stands for a caller without a session.
    const CallerContext nobody;
    // The expected text is the one for missing authentication, not the AccessDenied text used for
    // missing privileges above.
    const QString required = QString::fromLatin1(common::AccessDeniedException::AuthenticationRequired);
    // Returns an empty string when the call goes through, so an operation that is wrongly accepted
    // fails the comparison.
    const auto refusal = [](const std::function<void()>& call) {
        try {
            call();
            return QString();
        } catch (const common::AccessDeniedException& e) {
            return QString::fromUtf8(e.what());
        }
    };
    // The waiting helper runs inside the lambda, so a refusal is caught whether the call itself or
    // the helper throws it.
    QCOMPARE(refusal([&] { BackendFixture::result(users.getDataForUsersAndDepartmentsPage(nobody, {})); }), required);
    QCOMPARE(refusal([&] {
                 BackendFixture::run(
                     users.saveDataForUsersAndDepartmentsPage(std::make_shared<DataSet>(), nobody, false, nullptr));
             }),
             required);
    // No user is set up for id 1; the missing session must decide the answer before the id
    // matters.
    QCOMPARE(refusal([&] { BackendFixture::run(users.saveDataForPermanentUserDeletionDialog({1}, nobody)); }),
             required);
    QCOMPARE(refusal([&] { BackendFixture::result(users.importPhotos(QByteArray(), nobody)); }), required);
}

// Runs without a GUI application, so no display is needed. The moc include has to follow because
// the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(tst_BackendUsersAccess)
#include "tst_BackendUsersAccess.moc"
