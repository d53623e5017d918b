// The vehicle activity page base through a page of the test's own (no page
// of the program derives it), built from its factory row over the
// in-process backend: the first load, which edits reload at once and which
// only mark Refresh, what the derived page narrows, paging, a saved filter
// shown again and the reset, and an operator without the page.
#include "MessageBoxAnswers.h"
#include "FakePreferenceCache.h"
#include "ScreenClicks.h"
#include "ScreenFixture.h"

#include "models/CheckableEntityModel.h"
#include "models/ProjectionModel.h"
#include "pages/VehicleActivityPageAbstract.h"
#include "registration/ProviderProtocol.h"
#include "selectors/DepartmentUserSelectorModel.h"
#include "ui_VehicleActivityPageAbstract.h"
#include "widgets/SizeableTableView.h"
#include "widgets/TablePager.h"

#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/IAdditionalAPIService.h"
#include "sarvik/common/IEntitySignalService.h"
#include "sarvik/common/IMonitorAPIService.h"
#include "sarvik/common/IUsersAPIService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/dto/RelativeIntervals.h"
#include "sarvik/db/AdminPrivilegeAccessLevel.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/DepartmentUserRelation.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/Event.h"
#include "sarvik/db/SavedPage.h"
#include "sarvik/db/Truck_Truck.h"
#include "sarvik/db/User.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

using namespace sarvik;
using Level = db::AdminPrivilegeAccessLevel;
using Ordering = db::EventQuery::getProjectionForTruckEventsOrdering;

namespace {

// Milliseconds, and an upper limit only: the waits end as soon as their condition holds.
constexpr int Patience = 30000;

// The derived page: plate, read plate and user columns; it orders by time,
// counts its reloads, refreshes and exports, and narrows by the doors a
// test gives it.
class TruckPage : public client::VehicleActivityPageAbstract
{
public:
    TruckPage(std::shared_ptr<client::core::SessionServiceBundle> bundle,
              std::shared_ptr<qorb::common::AsyncTaskService> tasks, std::shared_ptr<common::IUsersAPIService> users,
              std::shared_ptr<common::IMonitorAPIService> monitor,
              std::shared_ptr<common::IEntitySignalService> entitySignals,
              std::shared_ptr<common::IAdditionalAPIService> additional,
              std::shared_ptr<client::core::IFileDialogHandler> files, const QMap<QString, QVariant>& args)
        : VehicleActivityPageAbstract(std::move(bundle), std::move(tasks), std::move(users), std::move(monitor),
                                      std::move(entitySignals), std::move(additional), std::move(files), args)
    {
        // Newest first; the row lists the tests expect are all written in this order.
        orderings = {Ordering::event_acuTimestamp_Descending};
    }

    TaskPtr reloadData() override
    {
        // Counted when the reload is asked for, not when it ends, so a test can compare the number
        // right after a click.
        ++reloads;
        return VehicleActivityPageAbstract::reloadData();
    }

    using VehicleActivityPageAbstract::departmentsModel;
    using VehicleActivityPageAbstract::projectionModel;
    using VehicleActivityPageAbstract::ui;
    using VehicleActivityPageAbstract::usersModel;

    // Ids of doors. While it is empty the page shows the events of both doors.
    QList<int> doors;
    int reloads = 0;
    int refreshes = 0;
    int exports = 0;

protected:
    // The tests address cells by column number: 0 is the plate, 1 the read plate, 2 the user. A
    // missing value is given as empty text, and the table shows it as a dash.
    void initTable() override
    {
        ui->tableView->setModel(projectionModel);
        projectionModel->addColumn(QStringLiteral("Plate"),
                                   [](const Row& row) { return row.vehiclePlate.value_or(QString()); });
        projectionModel->addColumn(QStringLiteral("Read"),
                                   [](const Row& row) { return row.recognizedPlate.value_or(QString()); });
        projectionModel->addColumn(QStringLiteral("User"),
                                   [](const Row& row) { return row.userName.value_or(QString()); });
    }
    QList<int> getFilteredDoors() override { return doors; }
    QString getTableCaption() const override { return QStringLiteral("Trucks"); }
    void onExportClicked() override { ++exports; }
    void refreshClicked() override
    {
        // The click is counted apart from the reload that revert() leads to, so a test can tell a
        // reload by Refresh from one an edit caused by itself.
        ++refreshes;
        revert();
    }
};

QDateTime today(int hour)
{
    return QDateTime(QDate::currentDate(), QTime(hour, 0));
}

} // namespace

using Edit = std::function<void(TruckPage&)>;
// Lets a function travel through a test data column. The macro has to stand outside any namespace,
// which is why the alias does too.
Q_DECLARE_METATYPE(Edit)

class VehicleActivityPageTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void theFirstLoadFillsTheSelectorsAndTheFirstPage();
    void editsReloadAtOnceOrMarkRefresh_data();
    void editsReloadAtOnceOrMarkRefresh();
    void thePagerAsksForTheNextPage();
    void aSavedFilterComesBackAndTheResetKeepsDatesAndQueryType();
    void anOperatorWithoutThePageGetsNothing();

private:
    template <typename T>
    std::shared_ptr<T> make(const QString& name, const std::function<void(T&)>& fill);
    void event(const QString& name, const QDateTime& time, const QString& truck, const QString& plate,
               const QString& read, const QString& user, const QString& door, const QString& container = {});
    // A page built from the row and loaded, its first rows shown.
    std::unique_ptr<TruckPage> loadedPage(const db::SavedPage& saved = db::SavedPage(0));
    // Gives the shown rows as the names the events were made under, so a failed comparison can be
    // read.
    QStringList rows(const TruckPage& page) const;
    static QModelIndex itemOf(const QAbstractItemModel* model, const QString& text);
    static QString mark(TruckPage& page);

    // Gives the fixture's operator read access to the page and nothing more; the last test adds an
    // operator with no privileges at all.
    fixtures::ScreenFixture screens{
        {{common::Privilege::of<common::IVehicleActivityPage>().getKey(), int(Level::ReadAccess)}}};
    // One map for every kind of entity, so a name may be used only once: a second entity called
    // Ann would replace the user.
    QMap<QString, std::shared_ptr<db::Entity>> entityOf;
    // From event id back to name, for rows().
    QMap<int, QString> eventName;
};

// There is no init() between the tests, so they all share the data stored here, and a test that
// changed it would upset the row lists of those after it.
void VehicleActivityPageTest::initTestCase()
{
    screens.start();
    // Without a started fixture there is no store to fill, so nothing below may run.
    if (!screens.isStarted())
        return;
    // The types after the page's own follow the constructor's parameters between the bundle and
    // the arguments, in the same order.
    client::registration::bindPage<common::IVehicleActivityPage, TruckPage, qorb::common::AsyncTaskService,
                                   client::registration::Proxy<common::IUsersAPIService>,
                                   client::registration::Proxy<common::IMonitorAPIService>,
                                   client::registration::Proxy<common::IEntitySignalService>,
                                   client::registration::Proxy<common::IAdditionalAPIService>,
                                   client::registration::Unnamed<client::core::IFileDialogHandler>>();
    // Doors, trucks and users come before the events, which look up their ids by name.
    make<db::Door>("Gate", [](auto& d) { d.setName(QStringLiteral("Gate")); });
    make<db::Door>("Hall", [](auto& d) { d.setName(QStringLiteral("Hall")); });
    make<db::Truck_Truck>("fleet", [](auto& t) { t.setLicensePlate(QStringLiteral("ABC-123")); });
    make<db::Truck_Truck>("guest", [](auto& t) {
        t.setLicensePlate(QStringLiteral("GST-1"));
        t.setIsGuest(true);
    });
    make<db::User>("Ann", [](auto& u) { u.setDisplayName(QStringLiteral("Ann")); });
    make<db::User>("Bob", [](auto& u) { u.setDisplayName(QStringLiteral("Bob")); });
    // A guest, present only to show that the user selector leaves guests out.
    make<db::User>("Cid", [](auto& u) {
        u.setDisplayName(QStringLiteral("Cid"));
        u.setIsGuest(true);
    });
    make<db::Department>("Yard", [](auto& d) { d.setName(QStringLiteral("Yard")); });
    // Ann is the only member of Yard, so checking the department must bring exactly her events.
    screens.store().linkRelation(db::DepartmentUserRelation::DepartmentHandle, entityOf.value("Yard"),
                                 entityOf.value("Ann"), nullptr);
    // Today three vehicles; a year ago nine card reads at the hall, Ann's odd, Bob's even.
    event("fleet-in", today(1), "fleet", "ABC-123", "abc123", "Ann", "Gate", "MSCU 1");
    // The only event today by Bob, and one with a truck but no read plate, which tells it apart
    // from its two neighbours.
    event("guest-in", today(2), "guest", "GST-1", "", "Bob", "Gate");
    // The opposite case: a plate was read, but there is no truck, no stored plate and no user.
    event("misread", today(3), "", "", "XY-9", "", "Gate");
    const QDateTime yearAgo = QDateTime::currentDateTime().addYears(-1);
    // A higher number is a later day, so card-9 is the newest of the nine. With today's three that
    // makes twelve events: a full page of ten and a second page of two.
    for (int i = 1; i <= 9; ++i)
        event(QStringLiteral("card-%1").arg(i), yearAgo.addDays(i), "", "", "", i % 2 ? "Ann" : "Bob", "Hall");
}

void VehicleActivityPageTest::cleanupTestCase()
{
    screens.stop();
}

template <typename T>
std::shared_ptr<T> VehicleActivityPageTest::make(const QString& name, const std::function<void(T&)>& fill)
{
    // The cast is unchecked: it relies on the store creating the class that belongs to T::type.
    auto entity = std::static_pointer_cast<T>(screens.store().create(T::type));
    fill(*entity);
    // Persisted after it is filled; the callers take the id from the entity only after this.
    screens.store().persist(T::type, entity);
    entityOf.insert(name, entity);
    return entity;
}

// Empty text stands for a value the event doesn't have. The door is the exception: it is always
// looked up, so it must name one made earlier.
void VehicleActivityPageTest::event(const QString& name, const QDateTime& time, const QString& truck,
                                    const QString& plate, const QString& read, const QString& user, const QString& door,
                                    const QString& container)
{
    make<db::Event>(name, [&](db::Event& e) {
        e.setCode(db::EventCode::AccessGranted);
        // An event with a read plate comes from a plate recognizer, any other from a card reader:
        // fleet-in and misread are the first kind, guest-in and the cards the second.
        e.setDeviceType(read.isEmpty() ? db::EventDeviceType::Reader : db::EventDeviceType::LicencePlateRecognizer);
        e.setTime(time);
        e.setReceivedTime(time);
        // Turns empty text into a missing value, so that the store doesn't hold an empty plate
        // where there was none.
        const auto text = [](const QString& value) {
            return value.isEmpty() ? std::nullopt : std::optional<QString>(value);
        };
        if (!truck.isEmpty())
            e.setTruckId(entityOf.value(truck)->getId());
        e.setVehiclePlate(text(plate));
        e.setRecognizedPlate(text(read));
        e.setContainer1(text(container));
        if (!user.isEmpty())
            e.setUserId(entityOf.value(user)->getId());
        e.setDoorId(entityOf.value(door)->getId());
    });
    // The id is read back through the map, where make() has just put the stored event.
    eventName.insert(entityOf.value(name)->getId(), name);
}

// The order counts: new services first, then the page size and the operator, and the page last, so
// that it is built with both in place.
std::unique_ptr<TruckPage> VehicleActivityPageTest::loadedPage(const db::SavedPage& saved)
{
    screens.renewServices();
    // Pages of ten, as the operator chose before.
    screens.preferences().setViewPreference(QStringLiteral("TruckActivityPage"),
                                            db::ViewPreferencePreferenceType::PageSize, QStringLiteral("10"));
    screens.actAs(screens.clerk);
    // The caller owns the page. A page of another type, or none, gives null.
    std::unique_ptr<TruckPage> page(dynamic_cast<TruckPage*>(screens.page<common::IVehicleActivityPage>()));
    if (!page)
        return nullptr;
    page->resize(1000, 700);
    page->show();
    page->initialize(saved);
    // Waits for rows as well, so a saved filter that matches nothing would run into the time limit
    // and give null.
    if (!QTest::qWaitFor(
            [&] {
                return page->isInitialized() && page->projectionModel->rowCount() > 0
                    && !page->getHasPendingManagedTask();
            },
            Patience))
        return nullptr;
    return page;
}

QStringList VehicleActivityPageTest::rows(const TruckPage& page) const
{
    QStringList names;
    // An event the test didn't make appears as its bare id, so it can't go unnoticed.
    for (const auto& row : page.projectionModel->getRows())
        names << eventName.value(row.eventId, QString::number(row.eventId));
    return names;
}

QModelIndex VehicleActivityPageTest::itemOf(const QAbstractItemModel* model, const QString& text)
{
    return fixtures::findRow(model, text);
}

// Empty text means a plain Refresh button and "highlighted" one that waits for a click. A missing
// button gives a text of its own, so it can't pass for either.
QString VehicleActivityPageTest::mark(TruckPage& page)
{
    QToolButton* refresh = fixtures::pageButton(&page, QStringLiteral("refresh"));
    return refresh ? refresh->property("context").toString() : QStringLiteral("no Refresh button");
}

void VehicleActivityPageTest::theFirstLoadFillsTheSelectorsAndTheFirstPage()
{
    const auto page = loadedPage();
    QVERIFY(page);
    // The name comes from the base class, not from the derived page.
    QCOMPARE(page->objectName(), QStringLiteral("sarvik__client__VehicleActivityPageAbstract"));
    QCOMPARE(page->ui->tabHeader->text(), QStringLiteral("Truck activity"));
    // Newest first, ten to a page, the count in the pager.
    QTRY_COMPARE_WITH_TIMEOUT(rows(*page),
                              (QStringList{"misread", "guest-in", "fleet-in", "card-9", "card-8", "card-7", "card-6",
                                           "card-5", "card-4", "card-3"}),
                              Patience);
    // All the matches, three of today and nine cards, not just the ten rows shown.
    QCOMPARE(page->findChild<client::TablePager*>(QStringLiteral("pager"))->getItemCount(), 12);
    // Row 2 is fleet-in, the third newest, and row 0 is misread, which has no user and so shows a
    // dash.
    QCOMPARE(page->projectionModel->index(2, 0).data().toString(), QStringLiteral("ABC-123"));
    QCOMPARE(page->projectionModel->index(0, 2).data().toString(), QStringLiteral("-"));
    // No guests among the users; every department.
    QVERIFY(itemOf(page->usersModel, "Ann").isValid());
    QVERIFY(itemOf(page->usersModel, "Bob").isValid());
    QVERIFY(!itemOf(page->usersModel, "Cid").isValid());
    QVERIFY(itemOf(page->departmentsModel, "Yard").isValid());
    QStringList types;
    // Text and value are joined, so one comparison covers both and the order. Here each value
    // equals its index, and the other tests choose by index.
    for (int i = 0; i < page->ui->queryType->count(); ++i)
        types << page->ui->queryType->itemText(i) + QLatin1Char('=') + page->ui->queryType->itemData(i).toString();
    QCOMPARE(types, (QStringList{"All events=0", "Events with any truck data=1", "Events with containers=2"}));
    // The default dates wait, disabled, for their boxes.
    QCOMPARE(page->ui->eventsFrom->date(), QDate(QDate::currentDate().year(), 1, 1));
    QCOMPARE(page->ui->eventsTo->date(), QDate(QDate::currentDate().year() + 1, 1, 1));
    QVERIFY(!page->ui->eventsFrom->isEnabled() && !page->ui->relativeDateComboBox->isEnabled());
    // The first load must not leave Refresh marked.
    QCOMPARE(mark(*page), QString());
    QCOMPARE(page->ui->truckHeader->buddy(), page->ui->truckFilter);
    QTest::mouseClick(page->ui->exportButton, Qt::LeftButton);
    QCOMPARE(page->exports, 1);
}

// Each row has an edit, whether it reloads by itself, and the rows that must be shown in the end,
// after a click on Refresh where one is needed.
void VehicleActivityPageTest::editsReloadAtOnceOrMarkRefresh_data()
{
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<bool>("atOnce");
    QTest::addColumn<QStringList>("expected");
    const QStringList todays{"misread", "guest-in", "fleet-in"};
    QTest::newRow("a plate typed and left") << Edit([](TruckPage& p) {
        // Must find ABC-123, also read as abc123: neither the case nor the space typed in the
        // middle may get in the way.
        QTest::keyClicks(p.ui->truckFilter, QStringLiteral("abc 12"));
        QTest::keyClick(p.ui->truckFilter, Qt::Key_Return);
    }) << true << QStringList{"fleet-in"};
    // Only fleet-in was stored with a container.
    QTest::newRow("events with containers")
        << Edit([](TruckPage& p) { p.ui->queryType->setCurrentIndex(2); }) << true << QStringList{"fleet-in"};
    // A plate that was merely read counts too, so misread stays in; the cards have no truck data
    // and drop out.
    QTest::newRow("events with any truck data")
        << Edit([](TruckPage& p) { p.ui->queryType->setCurrentIndex(1); }) << true << todays;
    QTest::newRow("a user checked") << Edit([](TruckPage& p) {
        // Bob has guest-in and the even cards, five rows in all.
        p.usersModel->setChecked(itemOf(p.usersModel, "Bob"), true);
    }) << false << QStringList{"guest-in", "card-8", "card-6", "card-4", "card-2"};
    // Filters by the department's people: Ann, its one member, has fleet-in and the odd cards.
    QTest::newRow("a department checked")
        << Edit([](TruckPage& p) { p.departmentsModel->setChecked(itemOf(p.departmentsModel, "Yard"), true); }) << false
        << QStringList{"fleet-in", "card-9", "card-7", "card-5", "card-3", "card-1"};
    QTest::newRow("from this morning") << Edit([](TruckPage& p) {
        // The box has to be ticked first, as the date is disabled until then. Midnight lets in the
        // events of one, two and three o'clock and keeps out last year's cards.
        QTest::mouseClick(p.ui->enableFrom, Qt::LeftButton);
        p.ui->eventsFrom->setDateTime(today(0));
    }) << false << todays;
    QTest::newRow("relative today after a fixed start") << Edit([](TruckPage& p) {
        QTest::mouseClick(p.ui->enableFrom, Qt::LeftButton);
        // The fixed and the relative dates exclude each other: ticking this box must clear the one
        // ticked just before.
        QTest::mouseClick(p.ui->relativeCheckbox, Qt::LeftButton);
        QVERIFY(!p.ui->enableFrom->isChecked());
        QVERIFY(p.ui->relativeDateComboBox->isEnabled());
        const int todayItem = p.ui->relativeDateComboBox->findData(int(common::RelativeIntervals::Today));
        // Leaves only this function when it fails, which is why the test asks afterwards whether
        // the edit has failed.
        QVERIFY(todayItem >= 0);
        p.ui->relativeDateComboBox->setCurrentIndex(todayItem);
    }) << false << todays;
    QTest::newRow("up to this morning") << Edit([](TruckPage& p) {
        // The same midnight as an upper limit turns the result round: today's three drop out and
        // the nine cards fit on one page.
        QTest::mouseClick(p.ui->enableTo, Qt::LeftButton);
        p.ui->eventsTo->setDateTime(today(0));
    }) << false << QStringList{"card-9", "card-8", "card-7", "card-6", "card-5",
                               "card-4", "card-3", "card-2", "card-1"};
}

// An edit that applies at once reloads and leaves Refresh plain; the others
// mark Refresh, and only its click brings the store's matches.
void VehicleActivityPageTest::editsReloadAtOnceOrMarkRefresh()
{
    QFETCH(Edit, edit);
    QFETCH(bool, atOnce);
    QFETCH(QStringList, expected);
    const auto page = loadedPage();
    QVERIFY(page);
    // A load still under way could add to the count, so the page must be at rest before the number
    // is noted.
    QTRY_VERIFY_WITH_TIMEOUT(!page->getHasPendingManagedTask(), Patience);
    const int before = page->reloads;
    edit(*page);
    if (QTest::currentTestFailed())
        return;
    // Lets queued reactions to the edit run before the reloads are counted.
    QCoreApplication::processEvents();
    if (atOnce) {
        // Exactly one: typing the six characters of the plate may not reload, only finishing the
        // entry may.
        QCOMPARE(page->reloads, before + 1);
        QCOMPARE(mark(*page), QString());
    } else {
        // The edit alone must not reload; had it done so, the count would already be one higher
        // here.
        QCOMPARE(page->reloads, before);
        QCOMPARE(mark(*page), QStringLiteral("highlighted"));
        QTest::mouseClick(fixtures::pageButton(page.get(), QStringLiteral("refresh")), Qt::LeftButton);
        QCOMPARE(page->refreshes, 1);
        QCOMPARE(page->reloads, before + 1);
        QCOMPARE(mark(*page), QString());
    }
    // The store answers later than the click, so the rows are waited for. No list is longer than a
    // page, so the pager's count equals its length.
    QTRY_COMPARE_WITH_TIMEOUT(rows(*page), expected, Patience);
    QCOMPARE(page->findChild<client::TablePager*>(QStringLiteral("pager"))->getItemCount(), expected.size());
}

void VehicleActivityPageTest::thePagerAsksForTheNextPage()
{
    const auto page = loadedPage();
    QVERIFY(page);
    auto* pager = page->findChild<client::TablePager*>(QStringLiteral("pager"));
    QCOMPARE(pager->getItemCount(), 12);
    auto* next = pager->findChild<QPushButton*>(QStringLiteral("nextButton"));
    QVERIFY(next && next->isVisibleTo(page.get()));
    QTest::mouseClick(next, Qt::LeftButton);
    // Twelve less the ten of the first page leaves the two oldest.
    QTRY_COMPARE_WITH_TIMEOUT(rows(*page), (QStringList{"card-2", "card-1"}), Patience);

    // The derived page's narrowing joins the request: the hall's nine reads
    // fit one page, which the pager then shows.
    page->doors = {entityOf.value("Hall")->getId()};
    QTest::mouseClick(fixtures::pageButton(page.get(), QStringLiteral("refresh")), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(pager->getItemCount(), 9, Patience);
    QTRY_COMPARE_WITH_TIMEOUT(
        rows(*page),
        (QStringList{"card-9", "card-8", "card-7", "card-6", "card-5", "card-4", "card-3", "card-2", "card-1"}),
        Patience);
    // The page stood on its second page, which no longer exists with nine matches, so it has to
    // return to the first.
    QCOMPARE(pager->getCurrentPage(), 1);
}

void VehicleActivityPageTest::aSavedFilterComesBackAndTheResetKeepsDatesAndQueryType()
{
    // Outlives the first page, so the second can take the filter only from here.
    db::SavedPage saved(0);
    {
        const auto page = loadedPage();
        QVERIFY(page);
        QTest::mouseClick(page->ui->relativeCheckbox, Qt::LeftButton);
        page->ui->relativeDateComboBox->setCurrentIndex(
            page->ui->relativeDateComboBox->findData(int(common::RelativeIntervals::Today)));
        // The choices narrow each other: Bob has year-old cards and today has other events, so the
        // one row expected later shows that all of them came back.
        page->usersModel->setChecked(itemOf(page->usersModel, "Bob"), true);
        page->ui->truckFilter->setText(QStringLiteral("gst"));
        page->ui->queryType->setCurrentIndex(1);
        // Saved with neither a click on Refresh nor a wait for the rows.
        saved = page->serializeImpl();
    }
    const auto page = loadedPage(saved);
    QVERIFY(page);
    QVERIFY(page->ui->relativeCheckbox->isChecked());
    // The relative date was saved, so neither fixed date may come back ticked beside it.
    QVERIFY(!page->ui->enableFrom->isChecked() && !page->ui->enableTo->isChecked());
    QCOMPARE(page->ui->relativeDateComboBox->currentData().toInt(), int(common::RelativeIntervals::Today));
    QCOMPARE(page->ui->truckFilter->text(), QStringLiteral("gst"));
    QCOMPARE(page->ui->queryType->currentIndex(), 1);
    QCOMPARE(page->usersModel->getCheckedEntityIds(), QList<int>{entityOf.value("Bob")->getId()});
    // Of Bob's five events only guest-in is from today, and its plate GST-1 matches the typed gst.
    QTRY_COMPARE_WITH_TIMEOUT(rows(*page), QStringList{"guest-in"}, Patience);

    // The reset clears the users and the plate, keeps the dates and the query type, and reloads once.
    QTRY_VERIFY_WITH_TIMEOUT(!page->getHasPendingManagedTask(), Patience);
    // The restored page must be at rest before this number is noted, or its own load would be
    // counted as the reset's.
    const int before = page->reloads;
    QTest::mouseClick(page->ui->resetFiltersButton, Qt::LeftButton);
    // Compared straight after the click, so the reset must ask for its reload at once, and
    // clearing the plate and the users may not add reloads of their own.
    QCOMPARE(page->reloads, before + 1);
    QVERIFY(page->ui->truckFilter->text().isEmpty());
    QVERIFY(page->usersModel->getCheckedEntityIds().isEmpty());
    QVERIFY(page->ui->relativeCheckbox->isChecked());
    QCOMPARE(page->ui->queryType->currentIndex(), 1);
    // Today and "any truck data" still apply, so the three events of today return but not the
    // cards.
    QTRY_COMPARE_WITH_TIMEOUT(rows(*page), (QStringList{"misread", "guest-in", "fleet-in"}), Patience);
}

void VehicleActivityPageTest::anOperatorWithoutThePageGetsNothing()
{
    // An empty list of privileges, unlike the clerk's read access.
    screens.addOperator(QStringLiteral("driver"), {});
    screens.renewServices();
    screens.actAs(fixtures::ScreenFixture::openSession(QStringLiteral("driver")));
    // Must be in place before the page is built: the refusal comes while the page is made, and its
    // title is checked before initialize() is called.
    fixtures::AsyncMessageBoxAnswers boxes;
    std::unique_ptr<TruckPage> page(dynamic_cast<TruckPage*>(screens.page<common::IVehicleActivityPage>()));
    // The page object is still made; the refusal shows in what it doesn't do afterwards.
    QVERIFY(page);
    QCOMPARE(boxes.titles(), QStringList{QStringLiteral("Access denied!")});
    page->initialize(db::SavedPage(0));
    // Time for a load to start, if one were wrongly asked for. A wait for a condition won't do, as
    // nothing is meant to happen.
    QTest::qWait(200);
    QVERIFY(!page->isInitialized());
    QCOMPARE(page->reloads, 0);
    // The table's model was never made, so not even an empty table was prepared.
    QVERIFY(!page->projectionModel);
}

QTEST_MAIN(VehicleActivityPageTest)
#include "tst_VehicleActivityPage.moc"
