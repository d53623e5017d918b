// Starting and stopping the backend on a database: schema, built-in records,
// the lifecycle signals and how connection failures reach the program.
#include "BackendFixture.h"
#include "LogCapture.h"

#include "sarvik/backend/sessions/AuthenticationCoreService.h"
#include "sarvik/backend/server/DatabaseControlCoreService.h"
#include "sarvik/backend/server/FirstRunSeed.h"
#include "sarvik/backend/settings/FolderSettingsCheck.h"
#include "sarvik/backend/server/LifecycleCoreService.h"
#include "sarvik/backend/store/sql/SchemaManager.h"
#include "sarvik/backend/store/sql/SqlRunner.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/ConstantPredicate.h"
#include "sarvik/common/dto/DatabaseNode.h"
#include "sarvik/db/AdminGroup.h"
#include "sarvik/db/SettingsData.h"
#include "sarvik/db/SettingsDataKey.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace sarvik;
using common::APIException;
using Meta = common::details::ILifecycleServiceMeta;

namespace {

// The lifecycle signals in the order they came.
class LifecycleLog : public QObject
{
public:
    // Only signals emitted after construction are recorded, so create it just before the calls to
    // be watched. The log is the context object of the connections, so they end with it.
    explicit LifecycleLog(backend::LifecycleCoreService& service)
    {
        auto* meta = service.getMeta();
        // The six signals share one signature, which lets a single list of member pointers and
        // names drive the connections.
        const QList<QPair<void (Meta::*)(), QString>> signalNames{
            {&Meta::initializeDatabase, QStringLiteral("initializeDatabase")},
            {&Meta::initializeACUCommunication, QStringLiteral("initializeACUCommunication")},
            {&Meta::initializeServices, QStringLiteral("initializeServices")},
            {&Meta::deinitializeDatabase, QStringLiteral("deinitializeDatabase")},
            {&Meta::deinitializeACUCommunication, QStringLiteral("deinitializeACUCommunication")},
            {&Meta::deinitializeServices, QStringLiteral("deinitializeServices")}};
        // The lambda keeps its own copy of the name, as the list is gone after the constructor. A
        // direct connection appends during the emission itself, so the list has the order of
        // emission and needs no event loop.
        for (const auto& signal : signalNames)
            connect(
                meta, signal.first, this, [this, name = signal.second] { emitted << name; }, Qt::DirectConnection);
    }
    QStringList emitted;
};

// An empty optional stands for a setting stored without a value, which differs from an empty
// string. Looking up an absent key in the returned map also gives an empty optional, so check the
// size before relying on single values.
QMap<int, std::optional<QString>> storedSettings(backend::StoreEntityService& store)
{
    QMap<int, std::optional<QString>> values;
    for (const auto& entity : store.getAll(db::EntityType::SettingsData, common::EntityQueryMethod::Current)) {
        const auto setting = std::static_pointer_cast<db::SettingsData>(entity);
        values.insert(int(setting->getKey()), setting->getValue());
    }
    return values;
}

// Counts with the query method All instead of Current, so records that are no longer current count
// as well and a second round of seeding cannot hide behind replaced ones.
int countRows(backend::StoreEntityService& store, db::EntityType type)
{
    return store.getCount(type, common::ConstantPredicate::All, common::EntityQueryMethod::All);
}

} // namespace

// Each test starts the backend itself, because some need the operator and some must not have one:
// BACKEND_FIXTURE_START with false leaves the first operator to be created, without it the
// operator exists and operatorContext() has a session.
class tst_BackendLifecycle : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void initializeCreatesTheSchemaAndTheBuiltInRecords();
    void restartKeepsWhatIsThere();
    void deinitializeEndsTheSessions();
    void connectionFailuresAreAnnounced_data();
    void connectionFailuresAreAnnounced();
    void chosenConnectionIsServedWithoutPassword();

private:
    std::unique_ptr<BackendFixture> fixture;
};

void tst_BackendLifecycle::init()
{
    // Empty: the backend creates the schema, as on a new database.
    fixture = std::make_unique<BackendFixture>(StoreTestDatabase::Start::Empty);
}

void tst_BackendLifecycle::cleanup()
{
    fixture.reset();
}

void tst_BackendLifecycle::initializeCreatesTheSchemaAndTheBuiltInRecords()
{
    // Started without the operator, as the pending bootstrap and the count of zero administrators
    // below hold only until one is created.
    BACKEND_FIXTURE_START(*fixture, false);
    auto& store = *fixture->runtime().store();
    // The status describes the latest opening: true here on the empty database, false after the
    // restart in restartKeepsWhatIsThere.
    QVERIFY(store.schemaStatus().created);
    QVERIFY(store.isBootstrapPending());

    const auto groups = store.getAll(db::EntityType::AdminGroup, common::EntityQueryMethod::Current);
    QCOMPARE(groups.size(), 1);
    const auto group = std::static_pointer_cast<db::AdminGroup>(groups.first());
    QCOMPARE(group->getName(), QStringLiteral("[Administrators]"));
    QVERIFY(group->getHasAllPrivileges());
    QVERIFY(group->getIsBuiltIn());

    const auto settings = storedSettings(store);
    // The expected settings come from the model's own key list, so a new key is covered without
    // touching this test. The sizes are compared first because a missing setting would otherwise
    // look like one stored without a value.
    const auto keys = db::getAllSettingsDataKeyValues();
    QCOMPARE(settings.size(), keys.size());
    for (const db::SettingsDataKey key : keys) {
        // Its stored value is a folder chosen during installation, not the model's default, and is
        // checked on its own after the loop.
        if (key == db::SettingsDataKey::UploadFolder)
            continue;
        // A key without a default gives an invalid QVariant and must be stored as a setting with
        // no value, not as an empty string.
        const QVariant expected = db::getDefaultValue(key);
        QCOMPARE(settings.value(int(key)),
                 expected.isValid() ? std::optional<QString>(expected.toString()) : std::nullopt);
    }
    // The upload folder is one the new installation made for itself.
    const QString uploads = backend::FolderSettingsCheck::defaultUploadFolder();
    QCOMPARE(settings.value(int(db::SettingsDataKey::UploadFolder)), std::optional<QString>(uploads));
    QVERIFY(backend::FolderSettingsCheck::isWritableFolder(uploads));
    // Written out as literals because the loop compares with getDefaultValue and would follow a
    // change of the default itself without failing.
    QCOMPARE(settings.value(int(db::SettingsDataKey::ControllerUdpPort)),
             std::optional<QString>(QStringLiteral("5000")));
    QCOMPARE(settings.value(int(db::SettingsDataKey::BruteforceProtectionEnabled)),
             std::optional<QString>(QStringLiteral("true")));
    QCOMPARE(countRows(store, db::EntityType::Administrator), 0); // no operator, no password built in
}

void tst_BackendLifecycle::restartKeepsWhatIsThere()
{
    BACKEND_FIXTURE_START(*fixture);
    auto& runtime = fixture->runtime();
    auto& store = *runtime.store();
    auto setting = std::static_pointer_cast<db::SettingsData>(store.getOne(
        db::EntityType::SettingsData,
        common::Predicate(common::Predicate::Equal, db::SettingsData::Key, int(db::SettingsDataKey::RelayDelay)),
        common::EntityQueryMethod::Current));
    // A value of its own lets the test see whether the restart or the seed writes a default over
    // it.
    setting->setValue(QStringLiteral("4500"));
    store.update(db::EntityType::SettingsData, setting);
    // Taken after the update, so whatever rows the update itself leaves are already in the number
    // compared later.
    const int settingRows = countRows(store, db::EntityType::SettingsData);

    // Connected after the fixture's start, so the list holds the signals of this stop and start
    // alone.
    LifecycleLog log(*runtime.lifecycle());
    BackendFixture::run(runtime.lifecycle()->deinitialize());
    BackendFixture::run(runtime.lifecycle()->initialize());
    // Called once more on a filled database: it must add no group or setting and must leave the
    // changed value as it is.
    backend::FirstRunSeed::apply(store);

    // Stopping runs in the reverse order of starting: services, then controller communication,
    // then the database, so the database is there as long as the others may need it.
    QCOMPARE(log.emitted,
             QStringList({QStringLiteral("deinitializeServices"), QStringLiteral("deinitializeACUCommunication"),
                          QStringLiteral("deinitializeDatabase"), QStringLiteral("initializeDatabase"),
                          QStringLiteral("initializeACUCommunication"), QStringLiteral("initializeServices")}));
    QVERIFY(!store.schemaStatus().created);
    QCOMPARE(countRows(store, db::EntityType::AdminGroup), 1);
    QCOMPARE(countRows(store, db::EntityType::SettingsData), settingRows);
    QCOMPARE(storedSettings(store).value(int(db::SettingsDataKey::RelayDelay)),
             std::optional<QString>(QStringLiteral("4500")));
    QVERIFY(!store.isBootstrapPending()); // the operator exists: no second first operator
}

void tst_BackendLifecycle::deinitializeEndsTheSessions()
{
    BACKEND_FIXTURE_START(*fixture);
    auto& runtime = fixture->runtime();
    // Shows that the session was valid before, as the failed lookup after the stop would otherwise
    // prove nothing.
    QVERIFY(runtime.authentication()->resolve(fixture->operatorContext()));
    BackendFixture::run(runtime.lifecycle()->deinitialize());
    QVERIFY(!runtime.authentication()->resolve(fixture->operatorContext()));
    QVERIFY(!runtime.store()->isConnectionSet());
}

void tst_BackendLifecycle::connectionFailuresAreAnnounced_data()
{
    // The text selects the branch that provokes the failure; "server" and "folder" share the last
    // one and differ only in the connection type.
    QTest::addColumn<QString>("failure");
    QTest::newRow("database of a newer program") << "newer";
    QTest::newRow("a server instead of a database") << "server";
    QTest::newRow("SQLite path is a folder") << "folder";
    QTest::newRow("SQLite file that is no database") << "corrupt";
    QTest::newRow("PostgreSQL server out of reach") << "unreachable";
    QTest::newRow("no database chosen") << "none";
}

void tst_BackendLifecycle::connectionFailuresAreAnnounced()
{
    // The program shows the signal's text and adds nothing for this code.
    QFETCH(QString, failure);
    if (failure == QLatin1String("none")) {
        // A runtime of its own, since the fixture would already have chosen a database. The spy is
        // attached before initialize because the signal comes during that call.
        backend::BackendRuntime runtime;
        QSignalSpy errors(runtime.databaseControl()->getMeta(),
                          &common::details::IDatabaseControlServiceMeta::databaseConnectionError);
        try {
            BackendFixture::run(runtime.lifecycle()->initialize());
            QFAIL("The backend started without a database.");
        } catch (const APIException& e) {
            QCOMPARE(e.getCode(), APIException::DbConnectionError);
        }
        // The failure is announced once as well as thrown, so the program does not show it twice.
        QCOMPARE(errors.count(), 1);
        return;
    }
    BACKEND_FIXTURE_START(*fixture, false);
    auto& runtime = fixture->runtime();
    // Stops the running backend first, so the failing attempt starts without an open connection
    // and the spy below sees only that attempt's error.
    BackendFixture::run(runtime.lifecycle()->deinitialize());
    QSignalSpy errors(runtime.databaseControl()->getMeta(),
                      &common::details::IDatabaseControlServiceMeta::databaseConnectionError);
    QTemporaryDir folder;
    // Only the unreachable server is given this password; the check after the attempt looks for it
    // in everything logged since here.
    const QString password = QStringLiteral("Db-Secret-1");
    LogCapture log;
    std::shared_ptr<qorb::common::AsyncTask> task;
    if (failure == QLatin1String("newer")) {
        const QString sql =
            QStringLiteral("UPDATE %1 SET model_version = 999 WHERE id = 1").arg(backend::SchemaManager::MetaTable);
        // The store has no connection after the stop, so one is set by hand for this statement and
        // cleared again; initialize then opens the database itself and meets the version 999,
        // newer than the program's.
        runtime.store()->connections().setConnectionData(*runtime.databaseControl()->connectionData());
        backend::SqlRunner::run(runtime.store()->connections().database(), sql);
        runtime.store()->connections().clear();
        task = runtime.lifecycle()->initialize();
    } else if (failure == QLatin1String("unreachable")) {
        common::DatabaseNode node;
        node.type_ = common::DatabaseType::PostgreSQL;
        node.path_ = QStringLiteral("127.0.0.1");
        // Normally nothing listens on port 1 of the local machine, so the connection is refused
        // quickly and without a network.
        node.port_ = 1;
        node.username_ = QStringLiteral("nobody");
        node.password_ = password;
        node.databaseName_ = QStringLiteral("none");
        task = runtime.databaseControl()->setDatabaseConnection(node);
    } else if (failure == QLatin1String("corrupt")) {
        QFile file(folder.filePath(QStringLiteral("vexa.sqlite")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The file must have content, because SQLite takes an empty file for a new database. These
        // bytes lack the header every SQLite file begins with.
        file.write(QByteArray(4096, 'x'));
        // Closed so the bytes are on disk before the backend opens the file.
        file.close();
        common::DatabaseNode node;
        node.type_ = common::DatabaseType::SQLite3;
        node.path_ = file.fileName();
        task = runtime.databaseControl()->setDatabaseConnection(node);
    } else {
        common::DatabaseNode node;
        // Both rows use the path of an existing folder, so only the type decides which check
        // refuses it.
        node.type_ = failure == QLatin1String("server") ? common::DatabaseType::Server : common::DatabaseType::SQLite3;
        node.path_ = folder.path();
        task = runtime.databaseControl()->setDatabaseConnection(node);
    }
    try {
        BackendFixture::run(task);
        QFAIL("The connection was accepted.");
    } catch (const APIException& e) {
        QCOMPARE(e.getCode(), APIException::DbConnectionError);
        QCOMPARE(errors.count(), 1);
        // The signal and the exception must carry the same text, since the user sees the signal's
        // and the caller gets the exception's.
        QCOMPARE(errors.first().first().toString(), e.getInfo());
        QVERIFY(!e.getInfo().isEmpty());
        if (failure == QLatin1String("corrupt"))
            QCOMPARE(
                e.getInfo(),
                QStringLiteral("The file %1 is not a database.").arg(folder.filePath(QStringLiteral("vexa.sqlite"))));
    }
    QVERIFY(log.containing(password).isEmpty());
    auto& store = *runtime.store();
    // This row never chose another database, so its connection is still the chosen one and the
    // checks after this block do not apply to it.
    if (failure == QLatin1String("newer")) {
        // The failed start left the store closed. It is connected by hand to read the version from
        // the database, then cleared as before.
        store.connections().setConnectionData(*runtime.databaseControl()->connectionData());
        QCOMPARE(store.schema().storedModelVersion(), 999); // left as it was
        store.connections().clear();
        return;
    }
    // The database chosen before the failed choice is not opened instead.
    QVERIFY(!runtime.databaseControl()->connectionData());
    // With no chosen database left, starting again has to fail too and announce a second error
    // instead of falling back to the earlier connection.
    QVERIFY_EXCEPTION_THROWN(BackendFixture::run(runtime.lifecycle()->initialize()), APIException);
    QCOMPARE(errors.count(), 2);
    QVERIFY(!store.isConnectionSet());
}

void tst_BackendLifecycle::chosenConnectionIsServedWithoutPassword()
{
    BACKEND_FIXTURE_START(*fixture, false);
    auto& control = *fixture->runtime().databaseControl();
    const auto data = fixture->database().data();
    // The fixture's own database under a name of its own, so the name served later shows that this
    // choice was taken over.
    common::DatabaseNode node = fixture->database().node(QStringLiteral("chosen"));
    // SQLite ignores a password; the PostgreSQL test server takes what libpq finds.
    const bool sqlite = node.type_ == common::DatabaseType::SQLite3;
    node.password_ = sqlite ? QStringLiteral("not-a-real-password") : data.password_;
    // Waits for the choice to finish, so the connection asked for next is the new one.
    BackendFixture::run(control.setDatabaseConnection(node));

    const auto served = BackendFixture::result(control.getDatabaseConnection());
    QCOMPARE(served.name_, QStringLiteral("chosen"));
    QCOMPARE(served.path_, node.path_);
    QVERIFY(served.password_.isEmpty());
}

QTEST_MAIN(tst_BackendLifecycle)
#include "tst_BackendLifecycle.moc"
