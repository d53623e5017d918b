// Two workstations on one database: the program's (B, whose main window the
// test opens) and another one (A, a backend runtime of its own). What B's
// screens, caches and checks hold follows what A saves, and a full reload
// makes B read everything anew.
#include "OtherWorkstation.h"
#include "ProgramScreens.h"

#include "users/UsersAndDepartmentsPage.h"

#include "session/IAuthContext.h"
#include "session/IMainWindow.h"
#include "session/ISettingsCache.h"

#include "sarvik/backend/BackendRuntime.h"
#include "sarvik/backend/EntitySignalHub.h"
#include "sarvik/backend/SqlRunner.h"
#include "sarvik/backend/StoreEntityService.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/ui/IUsersAndDepartmentsPage.h"
#include "sarvik/db/AdminPrivilegeAccessLevel.h"
#include "sarvik/db/SettingsDataKey.h"
#include "sarvik/db/User.h"

#include <QAbstractItemModel>
#include <QTableView>
#include <QtTest>

using namespace sarvik;
using Level = db::AdminPrivilegeAccessLevel;
using Key = db::SettingsDataKey;

namespace {

constexpr int Patience = 10000;
// What another workstation's change may take to show.
constexpr int Announced = 2000;

QString usersPageKey()
{
    return common::Privilege::of<common::IUsersAndDepartmentsPage>().getKey();
}

// The names in the members table, in the order shown.
QStringList shownNames(QWidget* page)
{
    auto* table = page->findChild<QTableView*>(QStringLiteral("members"));
    QStringList names;
    if (!table)
        return names;
    const QAbstractItemModel* model = table->model();
    for (int row = 0; row < model->rowCount(); ++row)
        names << model->index(row, 1).data().toString();
    return names;
}

template <typename T>
std::shared_ptr<T> sessionService()
{
    return client::InjectorHelper::getInstance()->get<T>();
}

backend::BackendRuntime& programBackend()
{
    return *sessionService<backend::BackendRuntime>();
}

} // namespace

class tst_WorkstationsInStep : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void aFullReloadReadsThePageAndTheCachesAnew();

private:
    client::UsersAndDepartmentsPage* openUsersPage();
    // Runs SQL on B's connection: a change that neither workstation's signals tell.
    void untold(const QString& sql, const QVariantList& values);
    std::shared_ptr<db::User> storedUser(backend::StoreEntityService& store, const QString& name);

    fixtures::ScreenFixture screens{{{usersPageKey(), int(Level::FullAccess)}}};
    fixtures::ProgramScreens program{screens};
    std::unique_ptr<OtherWorkstation> other;
};

void tst_WorkstationsInStep::initTestCase()
{
    program.start();
    if (!screens.isStarted())
        return;
    other = std::make_unique<OtherWorkstation>(screens);
}

void tst_WorkstationsInStep::cleanupTestCase()
{
    program.closeMainWindow();
    other.reset();
    program.stop();
}

void tst_WorkstationsInStep::cleanup()
{
    program.closeMainWindow();
}

client::UsersAndDepartmentsPage* tst_WorkstationsInStep::openUsersPage()
{
    return program.openLoadedPage<client::UsersAndDepartmentsPage>(fixtures::Clerk, QStringLiteral("Users"),
                                                                   QStringLiteral("Users and departments"));
}

void tst_WorkstationsInStep::untold(const QString& sql, const QVariantList& values)
{
    backend::SqlRunner::run(screens.store().connections().database(), sql, values);
}

std::shared_ptr<db::User> tst_WorkstationsInStep::storedUser(backend::StoreEntityService& store, const QString& name)
{
    auto user = std::static_pointer_cast<db::User>(store.create(db::EntityType::User));
    user->setDisplayName(name);
    user->setIsActive(true);
    store.persist(db::EntityType::User, user);
    return user;
}

void tst_WorkstationsInStep::aFullReloadReadsThePageAndTheCachesAnew()
{
    const auto user = storedUser(screens.store(), QStringLiteral("Gus"));
    client::UsersAndDepartmentsPage* page = openUsersPage();
    QVERIFY(page);
    QTRY_VERIFY_WITH_TIMEOUT(shownNames(page).contains(QStringLiteral("Gus")), Patience);
    const auto settings = sessionService<client::core::ISettingsCache>();
    const auto auth = sessionService<client::core::IAuthContext>();
    const auto usersPage = common::Privilege::of<common::IUsersAndDepartmentsPage>();
    QCOMPARE(int(auth->getAccessLevel(usersPage)), int(Level::FullAccess));
    const int relayDelay = settings->getValue(Key::RelayDelay).toInt();

    // Behind every signal, as changes missed while the log moved on.
    untold(QStringLiteral("UPDATE e_user SET display_name = ? WHERE id = ?"),
           {QStringLiteral("Gustav"), user->getId()});
    untold(QStringLiteral("UPDATE e_settings_data SET \"value\" = ? WHERE \"key\" = ?"),
           {QString::number(relayDelay + 100), int(Key::RelayDelay)});
    untold(QStringLiteral("UPDATE e_admin_privilege SET access_level = ? WHERE privilege = ?"),
           {int(Level::ReadAccess), usersPage.getKey()});
    programBackend().hub()->publishReload();

    QTRY_VERIFY_WITH_TIMEOUT(shownNames(page).contains(QStringLiteral("Gustav")), Announced);
    QVERIFY(!shownNames(page).contains(QStringLiteral("Gus")));
    QTRY_COMPARE_WITH_TIMEOUT(settings->getValue(Key::RelayDelay).toInt(), relayDelay + 100, Announced);
    QTRY_COMPARE_WITH_TIMEOUT(int(auth->getAccessLevel(usersPage)), int(Level::ReadAccess), Announced);

    untold(QStringLiteral("UPDATE e_admin_privilege SET access_level = ? WHERE privilege = ?"),
           {int(Level::FullAccess), usersPage.getKey()});
    programBackend().hub()->publishReload();
    QTRY_COMPARE_WITH_TIMEOUT(int(auth->getAccessLevel(usersPage)), int(Level::FullAccess), Announced);
}

QTEST_MAIN(tst_WorkstationsInStep)
#include "tst_WorkstationsInStep.moc"
