// The settings service: system values, the operators' own preferences and
// saved filters, and the listeners that follow them.
#include "BackendFixture.h"
#include "HeardValues.h"

#include "sarvik/backend/settings/FolderSettingsCheck.h"
#include "sarvik/backend/sessions/AuthenticationCoreService.h"
#include "sarvik/backend/BackendRuntime.h"
#include "sarvik/backend/store/changes/ChangeFeed.h"
#include "sarvik/backend/server/DatabaseControlCoreService.h"
#include "sarvik/backend/store/changes/EntitySignalHub.h"
#include "sarvik/backend/server/LifecycleCoreService.h"
#include "sarvik/backend/records/SettingsValueStore.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/AccessDeniedException.h"
#include "sarvik/common/Callback.h"
#include "sarvik/common/CallbackHolder.h"
#include "sarvik/common/ISettingsService.h"
#include "sarvik/common/Predicate.h"
#include "sarvik/common/ServiceMetaTypes.h"
#include "sarvik/db/AdminPreferences.h"
#include "sarvik/db/DashboardSettings.h"
#include "sarvik/db/SavedFilter.h"
#include "sarvik/db/SettingsData.h"
#include "sarvik/db/SettingsDataKey.h"
#include "sarvik/db/ViewPreference.h"

#include <QScopeGuard>
#include <QSignalSpy>
#include <QtTest>

#include <atomic>
#include <functional>
#include <mutex>

using namespace sarvik;
using common::CallerContext;
using Key = db::SettingsDataKey;
using FilterType = db::SavedFilterFilterType;
using ViewType = db::ViewPreferencePreferenceType;
using Preferences = QPair<QPair<std::shared_ptr<db::AdminPreferences>, std::shared_ptr<db::DashboardSettings>>,
                          QList<std::shared_ptr<db::ViewPreference>>>;
using FilterChange = QPair<FilterType, QList<std::shared_ptr<db::SavedFilter>>>;
using Values = QMap<Key, QVariant>;
using SettingsCall =
    std::function<std::shared_ptr<qorb::common::AsyncTask>(common::ISettingsService&, const CallerContext&)>;
// Lets a SettingsCall travel through a QVariant, as a test data column requires. The macro
// specialises a Qt template, so it has to stand outside any namespace and ahead of the first use.
Q_DECLARE_METATYPE(SettingsCall)

namespace {

std::shared_ptr<db::SavedFilter> filter(const QString& name, FilterType type = FilterType::EventList)
{
    auto made = std::make_shared<db::SavedFilter>();
    made->setName(name);
    made->setFilterType(type);
    return made;
}

// Keeps the order of the list and does not show the type: an A in each type gives "A", "A". Tests
// that compare more than one name sort the result or rely on a single type.
QStringList namesOf(const QList<std::shared_ptr<db::SavedFilter>>& filters)
{
    QStringList names;
    for (const auto& f : filters)
        names << f->getName();
    return names;
}

template <typename T>
using Heard = HeardValues<T>;

} // namespace

// The fixture and the callback holder are rebuilt by init() for each test and each data row, so a
// row may assume default values and no saved filters. Changes reach the tests in two ways: through
// the valueChanged signal for system values, and through registered listeners for preferences and
// filters.
class tst_BackendSettings : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void aFreshDatabaseAnswersTheDefaults();
    void valuesKeepTheirKeysTypes_data();
    void valuesKeepTheirKeysTypes();
    void unusableValuesChangeNothing_data();
    void unusableValuesChangeNothing();
    void aStoredChangeIsToldOnce_data();
    void aStoredChangeIsToldOnce();
    void savesOfOneValueAtOnceTellItOnce();
    void everyOperatorCallNeedsALiveSession_data();
    void everyOperatorCallNeedsALiveSession();
    void preferencesAreTheOperatorsOwnAndSurviveARestart();
    void savedFilterRules_data();
    void savedFilterRules();
    void listenersHearTheirOperatorsChanges();
    void hearingKeepsNoSessionAlive();

private:
    common::ISettingsService& settings() const { return *fixture->runtime().get<common::ISettingsService>(); }
    // Reading system values takes no caller context, unlike setting them. Tests can therefore
    // check what is stored even after a session has been refused.
    Values values(const QList<Key>& keys) const { return BackendFixture::result(settings().getValues(keys)); }
    Preferences preferences(const CallerContext& context) const
    {
        return BackendFixture::result(settings().getAdminPreferences(context));
    }
    // Leaving out the type returns the filters of both types.
    QList<std::shared_ptr<db::SavedFilter>> filters(const CallerContext& context,
                                                    std::optional<FilterType> type = std::nullopt) const
    {
        return BackendFixture::result(settings().getSavedFilters(context, type));
    }
    void save(const std::shared_ptr<db::SavedFilter>& f, const CallerContext& context) const
    {
        BackendFixture::run(settings().saveFilter(f, context));
    }
    // Creates the second operator as well as logging it in, so a test calls it once and keeps the
    // context.
    CallerContext clerk();
    // Signals and listener calls may still be on their way when a save returns. A test has to call
    // this before it counts them, and above all before it asserts that nothing was heard.
    void delivered() const { QVERIFY(fixture->runtime().hub()->waitUntilDelivered(5000)); }

    std::unique_ptr<BackendFixture> fixture;
    // Listeners are registered with this holder. It is declared after the fixture, so it would
    // also be destroyed before it.
    std::unique_ptr<common::CallbackHolder> holder;
};

void tst_BackendSettings::init()
{
    // Done before the runtime starts, so that the service types are known to Qt by the time a
    // signal carries them and a spy records them.
    common::registerMetaTypes();
    fixture = std::make_unique<BackendFixture>();
    BACKEND_FIXTURE_START(*fixture);
    holder = std::make_unique<common::CallbackHolder>();
}

void tst_BackendSettings::cleanup()
{
    // The listeners go first, while the runtime they are registered with still exists.
    holder.reset();
    fixture.reset();
}

CallerContext tst_BackendSettings::clerk()
{
    fixture->addOperator(QStringLiteral("clerk"), QStringLiteral("Clerk-Secret-1"));
    return BackendFixture::contextOf(fixture->logIn(QStringLiteral("clerk"), QStringLiteral("Clerk-Secret-1")));
}

void tst_BackendSettings::aFreshDatabaseAnswersTheDefaults()
{
    const auto all = db::getAllSettingsDataKeyValues();
    // 999 is no member of the key list. The read must skip it and not fail, whereas
    // unusableValuesChangeNothing shows that writing it is refused.
    const Values answered = values(all + QList<Key>{Key(999)});
    QCOMPARE(answered.size(), all.size()); // an unknown key is left out
    for (const Key key : all) {
        // The upload folder: the one the new installation made for itself.
        const QVariant expected = key == Key::UploadFolder
            ? QVariant(backend::FolderSettingsCheck::defaultUploadFolder())
            : db::getDefaultValue(key);
        QCOMPARE(answered.value(key), expected);
        // Checked separately because QVariant equality can hold across types: an int 5 equals a
        // long long 5.
        QCOMPARE(answered.value(key).userType(), expected.userType());
    }
}

void tst_BackendSettings::valuesKeepTheirKeysTypes_data()
{
    // "before" is stored first, "given" is the change under test, and "read" is what must come
    // back. An invalid QVariant as "before" puts the key back to its default.
    QTest::addColumn<Key>("key");
    QTest::addColumn<QVariant>("before");
    QTest::addColumn<QVariant>("given");
    QTest::addColumn<QVariant>("read");
    const QDateTime reference(QDate(2024, 3, 1), QTime(6, 30, 15, 250), Qt::UTC);
    QTest::newRow("int") << Key::RelayDelay << QVariant() << QVariant(5000) << QVariant(5000);
    // The text "45" is converted to the key's own type, so both the answer and the signal carry
    // the int 45.
    QTest::newRow("int given as text") << Key::OpenTooLongTime << QVariant() << QVariant(QStringLiteral("45"))
                                       << QVariant(45);
    // The two bool rows first store the opposite value, so the save under test is a real change
    // whatever the default is.
    QTest::newRow("bool") << Key::EnforceCardFormat << QVariant(false) << QVariant(true) << QVariant(true);
    QTest::newRow("bool back to false") << Key::BruteforceProtectionEnabled << QVariant(true) << QVariant(false)
                                        << QVariant(false);
    QTest::newRow("text") << Key::NameDisplayFormat << QVariant() << QVariant(QStringLiteral("%L, %F"))
                          << QVariant(QStringLiteral("%L, %F"));
    // A key without a default has no type to convert to. The date-time comes back as ISO text with
    // milliseconds, here 2024-03-01T06:30:15.250Z.
    QTest::newRow("no default: a date-time") << Key::ReportReferenceDateTime << QVariant() << QVariant(reference)
                                             << QVariant(reference.toString(Qt::ISODateWithMs));
    // Saving an invalid QVariant removes the choice: 900 is stored first, then the default is
    // answered again.
    QTest::newRow("nothing: the default again")
        << Key::RelayDelay << QVariant(900) << QVariant() << db::getDefaultValue(Key::RelayDelay);
}

void tst_BackendSettings::valuesKeepTheirKeysTypes()
{
    QFETCH(Key, key);
    QFETCH(QVariant, before);
    QFETCH(QVariant, given);
    QFETCH(QVariant, read);
    QSignalSpy changed(settings().getMeta(), &common::details::ISettingsServiceMeta::valueChanged);
    BackendFixture::run(settings().setValues({{key, before}}, fixture->operatorContext(), false));
    // Storing the starting value may have signalled too, so the spy is emptied to count the next
    // save alone.
    changed.clear();

    BackendFixture::run(settings().setValues({{key, given}}, fixture->operatorContext(), false));
    const QVariant answered = values({key}).value(key);
    QCOMPARE(answered, read);
    QCOMPARE(answered.userType(), read.userType());
    // One change gives one signal, and it carries the converted value and not the one handed in.
    QCOMPARE(changed.size(), 1);
    QCOMPARE(int(changed.first().at(0).value<Key>()), int(key));
    QCOMPARE(changed.first().at(1), read);
    // The text must also parse back to the same moment, including its 250 milliseconds.
    if (key == Key::ReportReferenceDateTime)
        QCOMPARE(answered.toDateTime(), given.toDateTime());

    // The same value again changes nothing.
    BackendFixture::run(settings().setValues({{key, given}}, fixture->operatorContext(), false));
    // The spy was not cleared in between, so a count that is still 1 means the repeated save
    // stayed silent.
    QCOMPARE(changed.size(), 1);
}

void tst_BackendSettings::unusableValuesChangeNothing_data()
{
    QTest::addColumn<Values>("given");
    QTest::newRow("text for a number") << Values{{Key::RelayDelay, QStringLiteral("slow")}};
    QTest::newRow("an unknown key") << Values{{Key(999), 1}};
    // 60 is a usable value for its key, yet it must not be stored either: one bad value refuses
    // the whole map.
    QTest::newRow("one bad value among good ones")
        << Values{{Key::OpenTooLongTime, 60}, {Key::RelayDelay, QStringLiteral("slow")}};
}

void tst_BackendSettings::unusableValuesChangeNothing()
{
    QFETCH(Values, given);
    QSignalSpy changed(settings().getMeta(), &common::details::ISettingsServiceMeta::valueChanged);
    // A snapshot of all keys, so that a change to a key outside the given map would be noticed as
    // well.
    const Values before = values(db::getAllSettingsDataKeyValues());
    QCOMPARE(BackendFixture::outcome(
                 [&] { BackendFixture::run(settings().setValues(given, fixture->operatorContext(), false)); }),
             common::APIException::InvalidData.second);
    QCOMPARE(values(db::getAllSettingsDataKeyValues()), before);
    QCOMPARE(changed.size(), 0);
}

void tst_BackendSettings::aStoredChangeIsToldOnce_data()
{
    QTest::addColumn<bool>("throughTheService");
    QTest::newRow("saved through the service") << true;
    QTest::newRow("saved on another workstation") << false;
}

// By the saving call, or by the change feed; a full reload does not tell it
// again, but tells what was stored behind every signal.
void tst_BackendSettings::aStoredChangeIsToldOnce()
{
    QFETCH(bool, throughTheService);
    std::shared_ptr<backend::BackendRuntime> other;
    if (!throughTheService) {
        // At the fixture's time: on a clock days apart, its start would prune the fixture's log.
        backend::BackendRuntime::Options options;
        options.clock = std::make_shared<backend::ManualClock>(fixture->now());
        other = std::make_shared<backend::BackendRuntime>(std::move(options));
        // A second runtime on the fixture's database, under a node name of its own, plays the
        // other workstation. The connection has to be set before initialize().
        BackendFixture::run(other->databaseControl()->setDatabaseConnection(fixture->database().node("other")));
        BackendFixture::run(other->lifecycle()->initialize());
    }
    // Attached only after the other runtime has started, so its start cannot add to the record.
    QSignalSpy changed(settings().getMeta(), &common::details::ISettingsServiceMeta::valueChanged);
    const Values given{{Key::RelayDelay, 900}, {Key::OpenTooLongTime, 45}};
    if (throughTheService) {
        BackendFixture::run(settings().setValues(given, fixture->operatorContext(), false));
    } else {
        // Written through the other runtime's store, so the fixture's service has no part in the
        // save. The wait makes sure the change feed has brought it over; otherwise the reload
        // further down could be what tells it.
        backend::SettingsValueStore(other->store(), other->entityCache()).write(given);
        QVERIFY(fixture->runtime().store()->changeFeed().waitUntilCaughtUp(5000));
    }
    // Goes straight to the fixture's own store, past the settings service. This is the change that
    // only the reload can discover.
    backend::SettingsValueStore(fixture->runtime().store(), fixture->runtime().entityCache())
        .write({{Key::FirstDayOfWeek, 3}});
    // Deliver what is pending before asking for the reload. Otherwise a value told once by its
    // signal could not be distinguished from one that had to wait for the reload.
    delivered();
    fixture->runtime().hub()->publishReload();
    delivered();

    // Collects the told values per key in order of arrival. A value told twice would give {900,
    // 900} and fail against {900}.
    QMap<Key, QVariantList> told;
    for (const auto& signal : qAsConst(changed))
        told[signal.at(0).value<Key>()] << signal.at(1);
    QCOMPARE(told.value(Key::RelayDelay), QVariantList{900});
    QCOMPARE(told.value(Key::OpenTooLongTime), QVariantList{45});
    // Missed by every signal, found by the full reload.
    QCOMPARE(told.value(Key::FirstDayOfWeek), QVariantList{3});
    QCOMPARE(values({Key::RelayDelay}).value(Key::RelayDelay), QVariant(900));
}

// Two saves of one value at once, as two pages of a workstation send their
// opened flag: the first to reach the store changes it and tells it, the
// other finds it so; a key without a row gets one.
void tst_BackendSettings::savesOfOneValueAtOnceTellItOnce()
{
    // Atomic because a functor connected without a context object runs on whichever thread emits
    // the signal, here that of a saving task.
    std::atomic_int told{0};
    // On the saving tasks' threads.
    const auto connection = QObject::connect(settings().getMeta(), &common::details::ISettingsServiceMeta::valueChanged,
                                             [&told](Key key, const QVariant&) {
                                                 if (key == Key::SettingsPageOpened)
                                                     ++told;
                                             });
    // The connected lambda refers to the local counter. The guard is declared after it and so runs
    // before the counter goes away, also when a failed check returns early.
    const auto disconnect = qScopeGuard([&] { QObject::disconnect(connection); });
    for (int round = 0; round < 40; ++round) {
        told = 0;
        // The value alternates, true in round 0, false in round 1 and so on, so each round asks
        // for something other than what the last one stored. Exactly one of the two equal saves
        // can then be a change.
        const bool opened = round % 2 == 0;
        const QList<std::shared_ptr<qorb::common::AsyncTask>> saves{
            settings().setValues({{Key::SettingsPageOpened, opened}}, fixture->operatorContext(), false),
            settings().setValues({{Key::SettingsPageOpened, opened}}, fixture->operatorContext(), false)};
        // Both tasks were created beforehand and are started back to back without waiting, so that
        // they can overlap.
        for (const auto& save : saves)
            save->runUnmanaged();
        QVERIFY(QTest::qWaitFor([&] { return saves.at(0)->isEnded() && saves.at(1)->isEnded(); }, 30000));
        // Both saves must succeed, including the one that finds the value already stored.
        QVERIFY(saves.at(0)->isFinished() && saves.at(1)->isFinished());
        QVERIFY2(told == 1, qPrintable(QStringLiteral("round %1: told %2 times").arg(round).arg(int(told))));
    }
    // In the first round both saves may find no row for the key. Had each inserted one, the count
    // would be 2.
    QCOMPARE(fixture->runtime().store()->getCount(
                 db::EntityType::SettingsData,
                 common::Predicate(common::Predicate::Equal, db::SettingsData::Key, int(Key::SettingsPageOpened)),
                 common::EntityQueryMethod::Current),
             1);
}

void tst_BackendSettings::everyOperatorCallNeedsALiveSession_data()
{
    // Each row holds a function that makes the task and not a finished task, because the test
    // issues the same call three times under different contexts.
    QTest::addColumn<SettingsCall>("call");
    const auto row = [](const char* name, SettingsCall call) { QTest::newRow(name) << call; };
    row("setValues", [](auto& s, const auto& c) { return s.setValues({{Key::RelayDelay, 900}}, c, false); });
    row("setLanguage", [](auto& s, const auto& c) { return s.setLanguage(QStringLiteral("Magyar"), c); });
    row("setManualShown", [](auto& s, const auto& c) { return s.setManualShown(true, c); });
    row("getAdminPreferences", [](auto& s, const auto& c) { return s.getAdminPreferences(c); });
    row("setAdminViewPreference", [](auto& s, const auto& c) {
        return s.setAdminViewPreference(c, QStringLiteral("Users"), ViewType::PageSize, QStringLiteral("50"));
    });
    // No listener is needed: the row is about the session check, and the call has to succeed
    // without one for a live session.
    row("listenToPreferenceChanges", [](auto& s, const auto& c) { return s.listenToPreferenceChanges(c, nullptr); });
    row("getSavedFilters", [](auto& s, const auto& c) { return s.getSavedFilters(c, std::nullopt); });
    row("saveFilter", [](auto& s, const auto& c) { return s.saveFilter(filter(QStringLiteral("Mine")), c); });
    // A fresh database holds no saved filter 1, so with a live session this also relies on removal
    // passing over ids that do not exist.
    row("removeSavedFilters", [](auto& s, const auto& c) { return s.removeSavedFilters({1}, c); });
    row("listenToSavedFilterChanges", [](auto& s, const auto& c) { return s.listenToSavedFilterChanges(c, nullptr); });
}

void tst_BackendSettings::everyOperatorCallNeedsALiveSession()
{
    QFETCH(SettingsCall, call);
    const QString required = QString::fromLatin1(common::AccessDeniedException::AuthenticationRequired);
    // The call must work with the live session first. Only then do the refusals below show that
    // the session was the reason.
    QCOMPARE(BackendFixture::outcome([&] { BackendFixture::run(call(settings(), fixture->operatorContext())); }),
             QString());

    CallerContext named = fixture->operatorContext(); // the name alone is not trusted
    named.token = QStringLiteral("forged");
    QCOMPARE(BackendFixture::outcome([&] { BackendFixture::run(call(settings(), named)); }), required);
    // A separate login of the same operator, so that logging it out leaves the fixture's own
    // session alive.
    const CallerContext ended =
        BackendFixture::contextOf(fixture->logIn(BackendFixture::OperatorName, BackendFixture::OperatorPassword));
    BackendFixture::run(fixture->runtime().authentication()->logout(ended));
    QCOMPARE(BackendFixture::outcome([&] { BackendFixture::run(call(settings(), ended)); }), required);
    // Compares two booleans: the delay must be 900 in the setValues row, stored there by the
    // first, permitted call, and must not be 900 in any other row.
    QCOMPARE(values({Key::RelayDelay}).value(Key::RelayDelay).toInt() == 900,
             QByteArray(QTest::currentDataTag()) == "setValues");
}

void tst_BackendSettings::preferencesAreTheOperatorsOwnAndSurviveARestart()
{
    const CallerContext admin = fixture->operatorContext();
    // A system value that serves as the operator's card format until one is chosen. It reappears
    // at the end as the second operator's format.
    BackendFixture::run(settings().setValues({{Key::DefaultCardDisplayFormat, 3}}, admin, false));
    const Preferences fresh = preferences(admin);
    QVERIFY(fresh.first.first);
    QCOMPARE(fresh.first.first->getCardDisplayFormat(), 3); // the system's until the operator chooses
    // Reading answers a preferences object filled with defaults but does not store one. Dashboard
    // settings have no such substitute and stay null until saved.
    QVERIFY(!fresh.first.first->isPersistent());
    QVERIFY(!fresh.first.second);
    QVERIFY(fresh.second.isEmpty());

    db::ImportExportFormats formats;
    formats.setDateFormat(2);
    formats.setSeparator(1);
    auto dashboard = std::make_shared<db::DashboardSettings>();
    db::DashboardNotifications notifications;
    notifications.setPendingUploads(true);
    dashboard->setNotifications(notifications);
    auto& s = settings();
    const auto users = [&](ViewType type, const char* preference) {
        return s.setAdminViewPreference(admin, QStringLiteral("Users"), type, QString::fromLatin1(preference));
    };
    // The tasks run one after the other in the listed order. The page size of "Users" is set to
    // "25" and then "50", and the later one replaces the earlier, which is why the expected map
    // holds only "50".
    for (const auto& task :
         {s.setLanguage(QStringLiteral("Magyar"), admin), s.setDefaultDisplayFormat(5, admin),
          s.setDefaultReaderId(7, admin), s.setDefaultManualFormat(2, admin), s.setDefaultReaderIsManual(true, admin),
          s.setManualShown(true, admin), s.setImportFormats(formats, admin), s.setExportFormats(formats, admin),
          users(ViewType::PageSize, "25"), users(ViewType::PageSize, "50"), users(ViewType::TabOrder, "2,1"),
          s.setAdminDashboardSettings(admin, dashboard)})
        BackendFixture::run(task);
    // Null settings are refused, and the dashboard saved just before must survive, as the check of
    // its notifications after the restart shows.
    QCOMPARE(BackendFixture::outcome([&] { BackendFixture::run(s.setAdminDashboardSettings(admin, nullptr)); }),
             common::APIException::InvalidData.second);

    // From here on values have to come from the database and not from memory. The context and the
    // service are fetched again, as the ones taken above belong to the time before the restart.
    fixture->restart();
    const Preferences stored = preferences(fixture->operatorContext());
    const auto& own = *stored.first.first;
    QCOMPARE(own.getLanguage(), QStringLiteral("Magyar"));
    QCOMPARE(own.getCardDisplayFormat(), 5);
    QCOMPARE(own.getDefaultReaderId(), 7);
    QCOMPARE(own.getDefaultManualFormat(), 2);
    QVERIFY(own.getDefaultReaderIsManual());
    QVERIFY(own.getManualShown());
    QVERIFY(*own.getImportFormats() == formats);
    QVERIFY(*own.getExportFormats() == formats);
    QVERIFY(stored.first.second);
    QCOMPARE(stored.first.second->getNotifications()->getPendingUploads(), std::optional<bool>(true));
    // Keyed by view and type, so the comparison does not depend on the order in which the
    // preferences are served.
    QMap<QPair<QString, int>, QString> views;
    for (const auto& view : stored.second)
        views.insert({view->getView(), int(view->getPreferenceType())}, view->getPreference());
    const QMap<QPair<QString, int>, QString> expected{
        {{QStringLiteral("Users"), int(ViewType::PageSize)}, QStringLiteral("50")},
        {{QStringLiteral("Users"), int(ViewType::TabOrder)}, QStringLiteral("2,1")}};
    QCOMPARE(views, expected);
    QVERIFY(!stored.first.first->isServiceSet());
    QVERIFY(!stored.first.second->isServiceSet());

    // Another operator still has the defaults.
    const Preferences others = preferences(clerk());
    QCOMPARE(others.first.first->getLanguage(), QString());
    QCOMPARE(others.first.first->getCardDisplayFormat(), 3);
    QVERIFY(others.second.isEmpty());
}

void tst_BackendSettings::savedFilterRules_data()
{
    // Each step runs as the operator ("me") or the other one ("other");
    // the result is what the step failed with ("" for success).
    QTest::addColumn<QString>("steps");
    // Only the outcome of the last step is compared, so the step a row is about has to come last.
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QStringList>("mine");
    const QString notUnique = common::APIException::NotUnique.second;
    const QString invalid = common::APIException::InvalidData.second;
    const QString denied = QString::fromLatin1(common::AccessDeniedException::AccessDenied);
    QTest::newRow("a new filter") << QStringLiteral("me save A") << QString() << QStringList{"A"};
    QTest::newRow("renamed") << QStringLiteral("me save A;me rename A B") << QString() << QStringList{"B"};
    QTest::newRow("a name twice in one type") << QStringLiteral("me save A;me save A") << notUnique << QStringList{"A"};
    QTest::newRow("a name in another type")
        << QStringLiteral("me save A;me saveCards A") << QString() << QStringList{"A", "A"};
    QTest::newRow("renamed onto another")
        << QStringLiteral("me save A;me save B;me rename B A") << notUnique << QStringList{"A", "B"};
    // Splitting "me save " at its trailing space gives an empty third word, which becomes the
    // filter's name.
    QTest::newRow("no name") << QStringLiteral("me save ") << invalid << QStringList{};
    QTest::newRow("nothing given") << QStringLiteral("me saveNull") << invalid << QStringList{};
    QTest::newRow("removed") << QStringLiteral("me save A;me save B;me remove A") << QString() << QStringList{"B"};
    // By the third step A is gone, so an id that belongs to no filter is sent, and removing it
    // must count as success.
    QTest::newRow("removed twice") << QStringLiteral("me save A;me remove A;me remove A") << QString() << QStringList{};
    QTest::newRow("another's filter cannot be changed")
        << QStringLiteral("me save A;other rename A B") << denied << QStringList{"A"};
    QTest::newRow("nor removed") << QStringLiteral("me save A;other remove A") << denied << QStringList{"A"};
    QTest::newRow("the other's names are its own")
        << QStringLiteral("other save A;me save A") << QString() << QStringList{"A"};
}

void tst_BackendSettings::savedFilterRules()
{
    QFETCH(QString, steps);
    QFETCH(QString, failure);
    QFETCH(QStringList, mine);
    const CallerContext me = fixture->operatorContext();
    const CallerContext other = clerk();
    // Overwritten by each step. In "me save A;me save B;me rename B A" only the message of the
    // rename remains.
    QString failed;
    for (const QString& step : steps.split(QLatin1Char(';'))) {
        const QStringList words = step.split(QLatin1Char(' '));
        const CallerContext& who = words.at(0) == QLatin1String("me") ? me : other;
        const QString& action = words.at(1);
        failed = BackendFixture::outcome([&] {
            if (action == QLatin1String("save") || action == QLatin1String("saveCards")) {
                const bool cards = action == QLatin1String("saveCards");
                save(filter(words.at(2), cards ? FilterType::CardList : FilterType::EventList), who);
            } else if (action == QLatin1String("saveNull")) {
                save(nullptr, who);
            } else if (action == QLatin1String("rename")) {
                // As the client does: a clone of what it was served, changed.
                auto served = filters(me);
                // Both operators' filters are searched, whoever acts. That is how "other rename A
                // B" gets hold of my A and sends it under the other's context.
                served.append(filters(other));
                const auto found = std::find_if(served.begin(), served.end(),
                                                [&](const auto& f) { return f->getName() == words.at(2); });
                QVERIFY(found != served.end());
                (*found)->setName(words.at(3));
                save(*found, who);
            } else if (action == QLatin1String("remove")) {
                int id = 0;
                // Searches both operators' lists again, so "other remove A" sends the id of my
                // filter. If no name matches, id stays 0 and 424242 is sent in its place.
                for (const auto& f : filters(me) + filters(other))
                    id = f->getName() == words.at(2) ? f->getId() : id;
                BackendFixture::run(settings().removeSavedFilters({id ? id : 424242}, who));
            }
        });
    }
    QCOMPARE(failed, failure);
    QStringList names = namesOf(filters(me));
    // Sorted because the order of the served list is not what the rows test.
    names.sort();
    QCOMPARE(names, mine);
    // Reading with a type must return only that type. The row with saveCards has one such filter
    // and the others none, although A may exist as an event-list filter.
    QCOMPARE(namesOf(filters(me, FilterType::CardList)).size(), steps.contains(QLatin1String("saveCards")) ? 1 : 0);
    for (const auto& f : filters(me))
        QVERIFY(!f->isServiceSet());
}

void tst_BackendSettings::listenersHearTheirOperatorsChanges()
{
    const CallerContext first = fixture->operatorContext();
    // A second session of the same operator. The listeners sit on this one while the changes are
    // made by the first, so a change has to cross from one session to the other.
    const CallerContext second =
        BackendFixture::contextOf(fixture->logIn(BackendFixture::OperatorName, BackendFixture::OperatorPassword));
    const CallerContext other = clerk();
    Heard<Preferences> preferencesHeard, othersPreferences;
    Heard<FilterChange> filtersHeard, othersFilters;
    auto& s = settings();
    BackendFixture::run(s.listenToPreferenceChanges(second, preferencesHeard.listener(*holder)));
    BackendFixture::run(s.listenToSavedFilterChanges(second, filtersHeard.listener(*holder)));
    BackendFixture::run(s.listenToPreferenceChanges(other, othersPreferences.listener(*holder)));
    BackendFixture::run(s.listenToSavedFilterChanges(other, othersFilters.listener(*holder)));

    BackendFixture::run(s.setLanguage(QStringLiteral("Polski"), first));
    delivered();
    // take() hands over what was heard and empties the store, so each later count covers only what
    // came since.
    auto heard = preferencesHeard.take();
    QCOMPARE(heard.size(), 1);
    QCOMPARE(heard.first().first.first->getLanguage(), QStringLiteral("Polski"));
    QVERIFY(!heard.first().first.first->isServiceSet());
    BackendFixture::run(s.setLanguage(QStringLiteral("Polski"), first)); // no change, no news
    BackendFixture::run(
        s.setAdminViewPreference(first, QStringLiteral("Cards"), ViewType::PageSize, QStringLiteral("10")));
    delivered();
    heard = preferencesHeard.take();
    QCOMPARE(heard.size(), 1);
    // One message covers the whole state of the operator's preferences, so the new view preference
    // arrives in its list beside the unchanged language.
    QCOMPARE(heard.first().second.size(), 1);

    save(filter(QStringLiteral("Night shift")), first);
    save(filter(QStringLiteral("Lost cards"), FilterType::CardList), first);
    delivered();
    auto changes = filtersHeard.take();
    // One message per save, each with the type that changed and the filters of that type. The
    // order of the saves must be kept.
    QCOMPARE(changes.size(), 2);
    QCOMPARE(int(changes.at(0).first), int(FilterType::EventList));
    QCOMPARE(namesOf(changes.at(0).second), QStringList{QStringLiteral("Night shift")});
    QCOMPARE(int(changes.at(1).first), int(FilterType::CardList));
    // The only event-list filter is removed. The type must still be told with an empty list, or a
    // listener would go on showing the removed filter.
    BackendFixture::run(s.removeSavedFilters({filters(first, FilterType::EventList).first()->getId()}, first));
    delivered();
    changes = filtersHeard.take();
    QCOMPARE(changes.size(), 1); // the emptied type, with nothing in it
    QCOMPARE(int(changes.first().first), int(FilterType::EventList));
    QVERIFY(changes.first().second.isEmpty());

    // The other operator's listeners were registered before all of these changes, so their silence
    // means the changes were kept from them.
    QVERIFY(othersPreferences.take().isEmpty());
    QVERIFY(othersFilters.take().isEmpty());

    // An ended session hears nothing more.
    BackendFixture::run(fixture->runtime().authentication()->logout(second));
    // Both saves are real changes, as neither the flag nor the name was stored before. The silence
    // that follows is therefore due to the logout.
    BackendFixture::run(s.setManualShown(true, first));
    save(filter(QStringLiteral("Day shift")), first);
    delivered();
    QVERIFY(preferencesHeard.take().isEmpty());
    QVERIFY(filtersHeard.take().isEmpty());
}

void tst_BackendSettings::hearingKeepsNoSessionAlive()
{
    const qint64 hour = 60 * 60 * 1000;
    const CallerContext listening =
        BackendFixture::contextOf(fixture->logIn(BackendFixture::OperatorName, BackendFixture::OperatorPassword));
    Heard<Preferences> heard;
    BackendFixture::run(settings().listenToPreferenceChanges(listening, heard.listener(*holder)));
    // Eleven hours is still inside the idle limit, so the listening session is alive when the
    // change below is made. That change comes from a new login, so the listening session makes no
    // call of its own.
    fixture->advance(11 * hour);
    const CallerContext active =
        BackendFixture::contextOf(fixture->logIn(BackendFixture::OperatorName, BackendFixture::OperatorPassword));
    BackendFixture::run(settings().setManualShown(true, active));
    delivered();
    // The message must reach the listening session, or the check after it would prove nothing
    // about the effect of hearing.
    QCOMPARE(heard.take().size(), 1);

    // Twelve idle hours after its last call the listening session is over.
    fixture->advance(2 * hour);
    // The last call of the listening session was its registration, 11 + 2 = 13 hours ago. Had the
    // delivery at hour 11 counted as use, only 2 idle hours would have passed and this call would
    // succeed.
    QCOMPARE(BackendFixture::outcome([&] { preferences(listening); }),
             QString::fromLatin1(common::AccessDeniedException::AuthenticationRequired));
}

// A console application object is enough here: the signals and timed waits need Qt's core event
// handling but no windows.
QTEST_GUILESS_MAIN(tst_BackendSettings)
#include "tst_BackendSettings.moc"
