// The event list from the main window's menu, as the program wires it, over
// a store of 3,000 events (a few thousand show every filter, page and
// order as well as a million would): filters wait for Refresh, quick
// filters and relative ranges, header order, paging, saved page states, the
// "isAlert" page argument, the export of the filter and the deletion of old
// movement data, each compared with what the store holds.

#include "MessageBoxAnswers.h"
#include "NextDialog.h"
#include "ProgramScreens.h"
#include "ScreenClicks.h"
#include "ScreenFixture.h"
#include "ScreenPicture.h"

#include "dialogs/ExportFormatSelectorDialog.h"
#include "dialogs/ManageFiltersDialog.h"
#include "helpers/ClientClock.h"
#include "text/ModalMessageBox.h"
#include "models/CheckableEntityModel.h"
#include "pages/EventListTableModel.h"
#include "monitor/EventListPageVexa.h"
#include "injection/InjectorHelper.h"
#include "session/IClientHookRegistry.h"
#include "selectors/EntitySelector.h"
#include "session/IMainWindow.h"
#include "session/ITaskRegistry.h"
#include "session/SessionServiceBundle.h"
#include "session/TaskEntry.h"
#include "widgets/SizeableTableView.h"
#include "widgets/TablePager.h"

#include "sarvik/backend/BackendRuntime.h"
#include "sarvik/backend/devices/private/ManualClock.h"
#include "sarvik/backend/store/files/XlsxDocument.h"
#include "sarvik/backend/store/sql/SqlRunner.h"
#include "sarvik/backend/store/sql/StoreMapping.h"
#include "sarvik/backend/store/sql/Transaction.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/ui/IEventListPage.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/AdminPrivilegeAccessLevel.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/Event.h"
#include "sarvik/db/SavedFilter.h"
#include "sarvik/db/User.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDateTimeEdit>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QCompleter>
#include <QGridLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSettings>
#include <QTimer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <functional>

using namespace sarvik;
using client::EventListPageVexa;
using client::ModalMessageBox;
using Level = db::AdminPrivilegeAccessLevel;
using EventPtr = std::shared_ptr<db::Event>;
using Passes = std::function<bool(const sarvik::db::Event&)>;
// Lets a predicate travel through a QVariant, which the test's data column and its QFETCH need.
// The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(Passes)

namespace {

constexpr int Patience = 30000;
// Expected counts are derived from it: 3000 / 50 = 60 alerts, 3000 / 25 = 120 clips, 3000 / 3 =
// 1000 events a door. Another value should stay a multiple of 150, so that these divisions come
// out even.
constexpr int EventCount = 3000;
// A whole minute, so that no event sits on a bound the list cuts to minutes.
const QDateTime Now(QDate(2026, 6, 10), QTime(14, 30));
const QString MonitorMenu = QStringLiteral("Monitor");
const QString EventListItem = QStringLiteral("Event list");
// The position counts: doors[i] is the id of DoorNames[i] and users[i] that of UserNames[i], and
// storeEvents() deals the events out by the same positions.
const QStringList DoorNames{"Door A", "Door B", "Door C"};
const QStringList UserNames{"Ann", "Bea", "Cid", "Dan"};

QString eventListKey()
{
    return common::Privilege::of<common::IEventListPage>().getKey();
}

// Entries may carry a count in brackets, which is cut off to compare names: "Door B (12)" gives
// "Door B". Only a bracket at the very end, after a space, is removed.
QString nameOf(const QModelIndex& index)
{
    static const QRegularExpression count(QStringLiteral(" \\([^()]*\\)$"));
    return index.data().toString().remove(count);
}

// Searches depth first in column 0: a row is compared before its children, and the children before
// the next row. The first match wins; without one the index is invalid, which callers test.
QModelIndex rowOf(const QAbstractItemModel* model, const QString& text, const QModelIndex& parent = {})
{
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex index = model->index(row, 0, parent);
        if (nameOf(index) == text)
            return index;
        const QModelIndex below = rowOf(model, text, index);
        if (below.isValid())
            return below;
    }
    return {};
}

// Checks the entry through the selector's search, as an operator picks it.
bool pick(QWidget* page, const QString& wrapper, const QString& text)
{
    auto* frame = page->findChild<QFrame*>(wrapper);
    auto* selector = frame ? frame->findChild<client::core::EntitySelector*>() : nullptr;
    auto* field = selector ? selector->findChild<QLineEdit*>(QStringLiteral("entitySelector")) : nullptr;
    if (!field)
        return false;
    // The completer works for the field that has the focus, so the focus is set before the keys
    // are typed.
    field->setFocus();
    QTest::keyClicks(field, text);
    QAbstractItemView* popup = field->completer()->popup();
    // The popup comes some time after the typing, so it is awaited rather than expected at once.
    if (!QTest::qWaitFor([popup] { return popup->isVisible(); }, Patience))
        return false;
    // The typed text may leave several entries in the popup, so the wanted one is looked up by its
    // full name instead of taking the first.
    const QModelIndex found = rowOf(popup->model(), text);
    if (!found.isValid())
        return false;
    popup->setCurrentIndex(found);
    QTest::keyClick(popup, Qt::Key_Return);
    // The selector empties its field when it has taken the entry; returning earlier would let the
    // caller press Refresh before the filter has changed.
    return QTest::qWaitFor([field] { return field->text().isEmpty(); }, Patience);
}

// An empty context is what the cases expect of a button that is not highlighted, so a missing
// button returns a text of its own and cannot pass for that.
QString refreshContext(QWidget* page)
{
    QToolButton* refresh = fixtures::pageButton(page, QStringLiteral("refresh"));
    return refresh ? refresh->property("context").toString() : QStringLiteral("no Refresh button");
}

// Chooses the entry of the next menu as the keyboard does, so that the
// menu's exec answers it.
void chooseInNextMenu(const QString& entry)
{
    // Has to be called before the menu opens: exec() blocks the caller in an event loop of its
    // own, and this timer is what still runs inside it.
    auto* poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, entry] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        // Ends the polling before the key is sent, so that one call answers one menu and a nested
        // event loop does not fire it again.
        poll->deleteLater();
        poll->stop();
        for (QAction* action : menu->actions()) {
            if (action->text() == entry) {
                menu->setActiveAction(action);
                QTest::keyClick(menu, Qt::Key_Return);
                return;
            }
        }
        qWarning() << "no menu entry" << entry;
        // Without the entry the menu is closed, as its exec() would otherwise never return and the
        // test would hang instead of failing.
        menu->close();
    });
    poll->start();
}

// False tells that the bar has no such button; true says only that it was clicked, so callers wait
// for the effect themselves.
bool click(QWidget* page, const QString& button)
{
    // The bar shows its texts in lower case.
    QToolButton* found = fixtures::pageButton(page, button.toLower());
    if (!found)
        return false;
    QTest::mouseClick(found, Qt::LeftButton);
    return true;
}

} // namespace

// The 3,000 events are stored once and shared by the cases, so a case that adds or removes events
// has to leave the store as it found it. Expected lists come from the store itself through
// storedMatching(), the shown ones from the page's model through shownIds(). Qt Test runs the
// slots in the order they are declared, on which the last case depends.
class tst_EventListPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void theMenuOpensFiveColumnsAndSixFilters();
    void theColumnsFitTheWindow_data();
    void theColumnsFitTheWindow();
    void aColumnTheOperatorWidenedStaysSoOnReopening();
    void aDoorAndAUserWaitForRefreshAndListTheStoresMatches();
    void quickFiltersAndRelativeRanges_data();
    void quickFiltersAndRelativeRanges();
    void theCardHeaderOrdersByCardAndTheNextPageFollows();
    void aSavedPageRestoresItsFilterAndResetLiftsIt();
    void isAlertOpensTheAlertsOnly();
    void aFilterSavedByNameLoadsAgain();
    void aHiddenRecordingsRestrictionIsToldAndLifted();
    void theTimeRangeControlsExcludeEachOther();
    void theRowMenuCopiesTheCardUnderTheMouse();
    void theExportHoldsEveryEventOfTheFilter();
    void oldMovementDataGoesOnlyOnceTicked();
    void withoutPermanentDeletionThereIsNoDeletion();
    // Last: the hook registry keeps what it was given for the session.
    void reportExportOnlyOnceAPlugInRegistersAnEventsOnlyReport();

private:
    // The three ways to open a page give null when it did not come up in time, and the cases check
    // that before going on.
    EventListPageVexa* openPage();
    EventListPageVexa* openWithArguments(const QMap<QString, QVariant>& arguments);
    // From the menu of a main window of that size, shown; its first page of events listed.
    EventListPageVexa* openShown(const QSize& size);
    // True once loading has ended with this total and the page's rows are there; it does not tell
    // which page of the list is shown.
    bool waitForList(EventListPageVexa* page, int count);
    QList<int> shownIds(EventListPageVexa* page) const;
    // The stored events that pass, newest first.
    QList<EventPtr> storedMatching(const std::function<bool(const db::Event&)>& passes);
    static QList<int> idsOf(const QList<EventPtr>& events, int first, int count);
    void storeEvents();
    QString column(const common::Field& field);
    // One event of the device kind, as old as the days say; its id.
    int storeOldEvent(int days, db::EventDeviceType kind);
    std::shared_ptr<client::core::TaskEntry> endedTask(const QString& prefix) const;

    // Declared before program, which is built from it and must be destroyed first.
    fixtures::ScreenFixture screens{{{eventListKey(), int(Level::ReadAccess)}, {"ViewCardNumbers", 2}}};
    fixtures::ProgramScreens program{screens};
    // The backend counts six months back from the events' now.
    std::shared_ptr<backend::ManualClock> clock = std::make_shared<backend::ManualClock>(Now.toUTC());
    // Filled by initTestCase() in the order of DoorNames and UserNames, and constant from then on.
    QList<int> doors, users;
    int acu = 0;
    // Holds the exported file and is removed from the disk together with this object.
    QTemporaryDir folder;
    // What the next message box is answered with; cleanup() sets it back to Ok, so a case changes
    // it for itself alone.
    QMessageBox::StandardButton answer = QMessageBox::Ok;
    // The lambda reads the member when a box is asked, not when it is built, so a case can change
    // the answer between two clicks.
    fixtures::MessageBoxAnswers boxes{[this](const ModalMessageBox::Request&) { return answer; }};
};

void tst_EventListPage::initTestCase()
{
    // Both clocks are set before the program starts, so that client ranges and the backend's age
    // limit count from the same Now as the stored events.
    client::ClientClock::setSource([] { return Now; });
    backend::BackendRuntime::setDefaultClockForTesting(clock);
    program.start();
    // Without a started backend there is no store to fill.
    if (!screens.isStarted())
        return;
    auto set = std::make_shared<common::DataSet>();
    common::DataSet::EntitySet doorEntities, userEntities;
    for (const QString& name : DoorNames) {
        auto door = std::static_pointer_cast<db::Door>(screens.store().create(db::EntityType::Door));
        door->setName(name);
        doorEntities << door;
    }
    for (const QString& name : UserNames) {
        auto user = std::static_pointer_cast<db::User>(screens.store().create(db::EntityType::User));
        user->setFirstName(name);
        user->setDisplayName(name);
        userEntities << user;
    }
    auto controller = std::static_pointer_cast<db::ACU>(screens.store().create(db::EntityType::ACU));
    controller->setName(QStringLiteral("Controller"));
    set->addEntities(doorEntities, common::DataSet::createdTag + QStringLiteral("Door"));
    set->addEntities(userEntities, common::DataSet::createdTag + QStringLiteral("User"));
    set->addEntities({controller}, common::DataSet::createdTag + QStringLiteral("ACU"));
    // The ids are read only after this call, once the entities have been stored.
    screens.store().persistDataSet(set);
    // In the order of the names: a set persists in an order of its own.
    for (const QString& name : DoorNames)
        for (const auto& door : doorEntities)
            if (std::static_pointer_cast<db::Door>(door)->getName() == name)
                doors << door->getId();
    for (const QString& name : UserNames)
        for (const auto& user : userEntities)
            if (std::static_pointer_cast<db::User>(user)->getDisplayName() == name)
                users << user->getId();
    acu = controller->getId();
    // Comes last, because its SQL has the ids of the doors, the users and the controller written
    // into it.
    storeEvents();
}

void tst_EventListPage::cleanupTestCase()
{
    // The program stops before the clocks are put back, so that nothing in it sees the time jump.
    program.stop();
    backend::BackendRuntime::setDefaultClockForTesting(nullptr);
    client::ClientClock::setSource({});
}

void tst_EventListPage::cleanup()
{
    program.closeMainWindow();
    // Cases count the boxes asked from zero, and look the export's question up in this list by its
    // title.
    boxes.asked.clear();
    answer = QMessageBox::Ok;
}

// Goes from the field to its slot in the class mapping and from there to the column's name, so
// that the SQL below follows the store's mapping instead of repeating names.
QString tst_EventListPage::column(const common::Field& field)
{
    const auto& mapping = screens.store().mapping();
    const auto* cls = mapping.entityClass(int(db::EntityType::Event));
    return cls->table->columns.at(mapping.fieldSlot(*cls, field)->column).name;
}

// In one statement from a counting series: a door each, a user on all but
// every seventh, an alert every fiftieth, a clip every twenty-fifth, one
// card of a hundred each.
void tst_EventListPage::storeEvents()
{
    using E = db::Event;
    const QSqlDatabase db = screens.store().connections().database();
    const auto escape = [&db](const QString& name) {
        return db.driver()->escapeIdentifier(name, QSqlDriver::FieldName);
    };
    // Deals ids out by remainder: for ids 4, 5, 6 it gives "CASE n % 3 WHEN 0 THEN 4 WHEN 1 THEN 5
    // WHEN 2 THEN 6 END", so event 1 gets the second id and event 3 the first.
    const auto cases = [](const QList<int>& ids) -> QString {
        QString text = QStringLiteral("CASE n % %1").arg(ids.size());
        for (int i = 0; i < ids.size(); ++i)
            text += QStringLiteral(" WHEN %1 THEN %2").arg(i).arg(ids[i]);
        return text + QStringLiteral(" END");
    };
    // The order has to match the values of the SELECT below one by one: entity type, code, device
    // type, recordings, alert, controller, door, user, the two times and the card.
    QStringList columns{QStringLiteral("entity_type")};
    for (const common::Field& field : {E::Code, E::DeviceType, E::RecordingsState, E::IsAlert, E::AcuId, E::DoorId,
                                       E::UserId, E::Time, E::ReceivedTime, E::CardNumber})
        columns << column(field);
    for (QString& name : columns)
        name = escape(name);
    // Event 1 is 105 seconds old (14:28:15), event 3000 is 270,015 seconds old, or 75 hours and 15
    // seconds, so the list reaches back over yesterday into 7 June. The 15 seconds keep events off
    // whole minutes: each falls on second 15 or 45. No two times are equal, so newest first has a
    // single answer.
    const qint64 now = Now.toMSecsSinceEpoch();
    // Event n (1 to EventCount) happened 90 n + 15 seconds before Now.
    const QString time = QStringLiteral("%1 - (n * 90 + 15) * 1000").arg(now);
    // The blanks in "n % 50" matter: QString::arg() takes a percent sign directly followed by a
    // digit for a place to fill. Each arg() call fills the lowest numbers still open, so the calls
    // below must keep their order: count, table and columns, entity type, controller, then doors,
    // users and time. Clips fall on n = 3, 28, 53 and so on, alerts on multiples of 50, hence no
    // alert has a clip.
    const QString sql =
        QStringLiteral("WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM s WHERE n < %1) "
                       "INSERT INTO %2 (%3) SELECT %4, CASE WHEN n % 50 = 0 THEN 300 ELSE 40 END, 2, "
                       "CASE WHEN n % 25 = 3 THEN 2 ELSE 0 END, "
                       "CASE WHEN n % 50 = 0 THEN 1 ELSE 0 END, %5, %6, "
                       "CASE WHEN n % 7 = 0 THEN NULL ELSE %7 END, %8, %8, CAST(1000 + n % 100 AS TEXT) FROM s")
            .arg(EventCount)
            .arg(escape(screens.store().mapping().entityClass(int(db::EntityType::Event))->table->name),
                 columns.join(QStringLiteral(", ")))
            .arg(int(db::EntityType::Event))
            .arg(acu)
            .arg(cases(doors), cases(users), time);
    // The statement runs on the same connection that this transaction covers, and is committed as
    // a whole.
    backend::Transaction transaction(screens.store().transactions());
    backend::SqlRunner::run(db, sql);
    transaction.commit();
}

EventListPageVexa* tst_EventListPage::openPage()
{
    return program.openLoadedPage<EventListPageVexa>(fixtures::Clerk, MonitorMenu, EventListItem);
}

// Column widths depend on the real geometry, so this opener shows the frame and waits until it is
// exposed before it asks for the page.
EventListPageVexa* tst_EventListPage::openShown(const QSize& size)
{
    if (!program.openMainWindow(fixtures::Clerk))
        return nullptr;
    QWidget* frame = program.mainWindow()->widget();
    // Resized before it is shown, so that the first layout already happens at the asked size.
    frame->resize(size);
    frame->show();
    if (!QTest::qWaitForWindowExposed(frame) || !program.openMenu(MonitorMenu, EventListItem))
        return nullptr;
    EventListPageVexa* page = nullptr;
    // The condition sets page as it polls: the cast gives null while another page is current, and
    // a page that is not yet initialized does not count either.
    if (!QTest::qWaitFor(
            [this, &page] {
                page = dynamic_cast<EventListPageVexa*>(program.mainWindow()->currentPage().get());
                return page && page->isInitialized();
            },
            Patience))
        return nullptr;
    if (!waitForList(page, EventCount))
        return nullptr;
    // The view's own reaction to the rows comes a queued call later.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    return page;
}

// Rows are checked against the smaller of total and page size: a filter with few matches shows
// them all, 3,000 events fill just one page. The total has to differ from the one shown before, or
// the old list satisfies the wait at once; where it stays the same, as in paging, callers await
// something else first.
bool tst_EventListPage::waitForList(EventListPageVexa* page, int count)
{
    client::EventListTableModel* model = page->tableModel();
    const bool done = QTest::qWaitFor(
        [model, count] {
            return !model->isLoading() && model->getEventCount() == count
                && model->rowCount() == std::min(count, model->getCurrentLimitValue());
        },
        Patience);
    if (!done)
        qWarning() << "listed" << model->getEventCount() << "events, expected" << count;
    return done;
}

// The ids on the page being shown, from top to bottom, not those of the whole result.
QList<int> tst_EventListPage::shownIds(EventListPageVexa* page) const
{
    QList<int> ids;
    client::EventListTableModel* model = page->tableModel();
    for (int row = 0; row < model->rowCount(); ++row)
        ids << model->getEventData(model->index(row, 0)).eventId;
    return ids;
}

// The expected side of the comparisons: all events are read from the store and filtered here in
// plain C++, without the page's own filters. Equal times are ordered by the higher id first, so
// that the order is definite.
QList<EventPtr> tst_EventListPage::storedMatching(const std::function<bool(const db::Event&)>& passes)
{
    QList<EventPtr> events;
    for (const auto& event : screens.stored<db::Event>())
        if (passes(*event))
            events << event;
    std::sort(events.begin(), events.end(), [](const EventPtr& a, const EventPtr& b) {
        return a->getTime() != b->getTime() ? a->getTime() > b->getTime() : a->getId() > b->getId();
    });
    return events;
}

// The ids of one slice, such as a page; near the end it holds fewer than count, as mid() stops at
// the last event.
QList<int> tst_EventListPage::idsOf(const QList<EventPtr>& events, int first, int count)
{
    QList<int> ids;
    for (const auto& event : events.mid(first, count))
        ids << event->getId();
    return ids;
}

void tst_EventListPage::theMenuOpensFiveColumnsAndSixFilters()
{
    EventListPageVexa* page = openPage();
    QVERIFY(page);
    QVERIFY(waitForList(page, EventCount));
    client::EventListTableModel* model = page->tableModel();
    QStringList headers;
    for (int column = 0; column < model->columnCount(); ++column)
        headers << model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    QCOMPARE(headers, (QStringList{"Description", "Date and time", "User", "Card number", "Location"}));

    SCREEN_CHILD(QGridLayout, grid, page, "filterGrid");
    // Describes a filter's place as "row,column" and adds " empty" when its frame holds no
    // selector: the user filter gives "0,1", the guest one "1,1 empty". A frame that is missing or
    // not in the grid gives "-1,-1", which no expected place equals.
    const auto place = [grid, page](const QString& wrapper) {
        auto* frame = page->findChild<QFrame*>(wrapper);
        const int at = frame ? grid->indexOf(frame) : -1;
        int row = -1, column = -1, rows = 0, columns = 0;
        if (at >= 0)
            grid->getItemPosition(at, &row, &column, &rows, &columns);
        const bool filled = frame && frame->findChild<client::core::EntitySelector*>();
        return QStringLiteral("%1,%2%3").arg(row).arg(column).arg(filled ? "" : " empty");
    };
    const QMap<QString, QString> places{{"userSelectorWrapper", "0,1"},           {"accessGroupSelectorWrapper", "0,2"},
                                        {"departmentSelectorWrapper", "0,3"},     {"doorSelectorWrapper", "2,1"},
                                        {"readerSelectorWrapper", "2,2"},         {"eventTypeSelectorFrame", "2,3"},
                                        {"guestSelectorWrapper", "1,1 empty"},    {"zoneSelectorWrapper", "1,2 empty"},
                                        {"guestTypeSelectorWrapper", "0,5 empty"}};
    for (auto it = places.cbegin(); it != places.cend(); ++it)
        QCOMPARE(place(it.key()), it.value());
    // Of the nine frames above six are filled; counting over the whole page shows that no further
    // selector sits outside them.
    QCOMPARE(page->findChildren<client::core::EntitySelector*>().size(), 6);

    SCREEN_CHILD(QCheckBox, recordings, page, "onlyWithRecordings");
    SCREEN_CHILD(QCheckBox, alerts, page, "onlyAlerts");
    QVERIFY(!recordings->isVisible());
    QVERIFY(alerts->isVisible());
    // The newest events come first.
    QCOMPARE(shownIds(page), idsOf(storedMatching([](const db::Event&) { return true; }), 0, model->rowCount()));
    takeScreenPicture(program.mainWindow()->widget(), QStringLiteral("event-list"));
}

namespace {

// The settings group of this table's column widths. The width cases remove it first, as widths
// left by an earlier run would take the place of the fit.
const QString ColumnsKey = QStringLiteral("NamedTables/AbstractEventListPage");

client::core::SizeableTableView* eventTable(QWidget* page)
{
    return page->findChild<client::core::SizeableTableView*>(QStringLiteral("tableView"));
}

// Sizes in the logical order of the columns, which stays the same when a column is moved on
// screen.
QList<int> sectionSizes(const QHeaderView* header)
{
    QList<int> sizes;
    for (int section = 0; section < header->count(); ++section)
        sizes << header->sectionSize(section);
    return sizes;
}

// Drags the right border of the section by dx, as the operator does.
void dragSectionBorder(QHeaderView* header, int section, int dx)
{
    // A header is a scroll area, so its mouse events have to go to the viewport, in the viewport's
    // coordinates.
    QWidget* target = header->viewport();
    // The last pixel of the section lies within the grip of its right border; a press further
    // inside would count as a click on the header.
    const QPoint from(header->sectionViewportPosition(section) + header->sectionSize(section) - 1,
                      header->height() / 2);
    const QPoint to = from + QPoint(dx, 0);
    QTest::mousePress(target, Qt::LeftButton, Qt::NoModifier, from);
    // QTest's move carries no button, and the header ends a drag without one.
    QMouseEvent move(QEvent::MouseMove, to, target->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QTest::mouseRelease(target, Qt::LeftButton, Qt::NoModifier, to);
}

} // namespace

// At the main window's usual sizes all five columns lie inside the table:
// the time and the card number as wide as they are written, the text
// columns sharing the rest.
void tst_EventListPage::theColumnsFitTheWindow_data()
{
    QTest::addColumn<QSize>("window");
    QTest::newRow("1280x800") << QSize(1280, 800);
    QTest::newRow("1600x900") << QSize(1600, 900);
}

void tst_EventListPage::theColumnsFitTheWindow()
{
    QFETCH(QSize, window);
    QSettings().remove(ColumnsKey);
    EventListPageVexa* page = openShown(window);
    QVERIFY(page);
    client::core::SizeableTableView* table = eventTable(page);
    QVERIFY(table);
    QHeaderView* header = table->horizontalHeader();
    QCOMPARE(header->count(), 5);
    // Measured in the table's own font, as the widths depend on it; the text measured is that of
    // the first row.
    const QFontMetrics metrics(table->font());
    const auto written = [table, &metrics](int column) {
        return metrics.horizontalAdvance(table->model()->index(0, column).data().toString());
    };
    // Fitted to the rows, not to the header alone.
    QVERIFY2(header->sectionSize(1) > written(1),
             qPrintable(QStringLiteral("%1 for a text of %2: %3")
                            .arg(header->sectionSize(1))
                            .arg(written(1))
                            .arg(table->model()->index(0, 1).data().toString())));
    // Two sides of one rule: the sections together are no wider than the viewport, and the scroll
    // bar has no range to move in.
    QVERIFY2(
        header->length() <= table->viewport()->width(),
        qPrintable(
            QStringLiteral("sections %1 in a viewport of %2").arg(header->length()).arg(table->viewport()->width())));
    QCOMPARE(table->horizontalScrollBar()->maximum(), 0);
    const int location = 4;
    // The last column is checked from both ends, because a column can begin inside the viewport
    // and still be cut off at the right.
    QVERIFY(header->sectionViewportPosition(location) >= 0);
    QVERIFY(header->sectionViewportPosition(location) + header->sectionSize(location) <= table->viewport()->width());
    for (int column = 0; column < header->count(); ++column) {
        QVERIFY2(!header->isSectionHidden(column), qPrintable(QString::number(column)));
        // The hint covers the header's own text, so a column narrower than that would cut its
        // title.
        QVERIFY2(header->sectionSize(column) >= header->sectionSizeHint(column),
                 qPrintable(table->model()->headerData(column, Qt::Horizontal).toString()));
    }
    QVERIFY(header->sectionSize(3) > written(3));
    // Narrow where the contents are narrow: each text column is wider.
    for (const int text : {0, 2, 4})
        for (const int narrow : {1, 3})
            QVERIFY2(header->sectionSize(text) > header->sectionSize(narrow),
                     qPrintable(QStringLiteral("%1 beside %2").arg(text).arg(narrow)));
    // Nothing of the operator's was stored by the fit.
    QVERIFY(!table->hasSettings());
}

// A border the operator drags is kept for the next time the page opens, and
// the fit to the rows leaves it alone.
void tst_EventListPage::aColumnTheOperatorWidenedStaysSoOnReopening()
{
    QSettings().remove(ColumnsKey);
    const QSize window(1280, 800);
    EventListPageVexa* page = openShown(window);
    QVERIFY(page);
    client::core::SizeableTableView* table = eventTable(page);
    QHeaderView* header = table->horizontalHeader();
    // The width the fit gave, from which the drag of 60 pixels is measured.
    const int fitted = header->sectionSize(0);
    dragSectionBorder(header, 0, 60);
    QCOMPARE(header->sectionSize(0), fitted + 60);
    // The drag, unlike the fit, has to leave stored widths, as the reopened page reads them.
    QVERIFY(table->hasSettings());
    // Kept as shares of the view's width (the frame included): the window may come out wider than asked,
    // as wide as the page needs.
    const auto shares = [](client::core::SizeableTableView* view) {
        QList<double> out;
        // The first four columns are compared; the fifth is left out of the shares.
        for (const int size : sectionSizes(view->horizontalHeader()).mid(0, 4))
            out << double(size) / view->width();
        return out;
    };
    const QList<double> left = shares(table);
    const auto toText = [](const QList<double>& values) {
        QStringList out;
        for (const double value : values)
            out << QString::number(value, 'f', 3);
        return out.join(QLatin1Char(' '));
    };

    // Opens a new page, so the page and table pointers are taken anew; those from before belong to
    // the page just left.
    page = openShown(window);
    QVERIFY(page);
    table = eventTable(page);
    // A column at the header's least width stays there, whatever its share.
    const auto kept = [&] {
        const QList<double> reopened = shares(table);
        QHeaderView* reopenedHeader = table->horizontalHeader();
        // Allows a fortieth of the share plus 0.002 for rounding: a share of 0.25 may differ by
        // 0.00825, about 11 pixels of 1280. The 60 dragged pixels are about 0.047, so a lost drag
        // would still show in the first column.
        for (int column = 0; column < left.size(); ++column)
            if (std::abs(reopened[column] - left[column]) > left[column] / 40 + 0.002
                && reopenedHeader->sectionSize(column) > reopenedHeader->minimumSectionSize())
                return false;
        return true;
    };
    QVERIFY2(QTest::qWaitFor(kept, Patience),
             qPrintable(QStringLiteral("shares %1 then %2").arg(toText(left), toText(shares(table)))));
    // Leaves no widths behind for the cases and runs that follow.
    QSettings().remove(ColumnsKey);
}

void tst_EventListPage::aDoorAndAUserWaitForRefreshAndListTheStoresMatches()
{
    EventListPageVexa* page = openPage();
    QVERIFY(page);
    QVERIFY(waitForList(page, EventCount));
    QCOMPARE(refreshContext(page), QString());
    QVERIFY(pick(page, QStringLiteral("doorSelectorWrapper"), DoorNames[1]));
    QVERIFY(pick(page, QStringLiteral("userSelectorWrapper"), UserNames[2]));
    // The highlight tells that the chosen filters differ from those the list was loaded with.
    QCOMPARE(refreshContext(page), QStringLiteral("highlighted"));
    // Nothing is applied before Refresh.
    QTest::qWait(200);
    // The 200 ms give a load started too early the time to show; the total must still be the
    // unfiltered one.
    QCOMPARE(page->tableModel()->getEventCount(), EventCount);

    QVERIFY(click(page, QStringLiteral("Refresh")));
    // Door B takes n % 3 = 1 and Cid n % 4 = 2, which is every twelfth event or 250; 35 of these
    // are multiples of seven and have no user, so 215 match.
    const auto matches = storedMatching(
        [this](const db::Event& event) { return event.getDoorId() == doors[1] && event.getUserId() == users[2]; });
    QVERIFY(!matches.isEmpty());
    QVERIFY(waitForList(page, matches.size()));
    QCOMPARE(shownIds(page), idsOf(matches, 0, page->tableModel()->rowCount()));
    QCOMPARE(refreshContext(page), QString());
    // Beside the rows, the filter the page reports must hold just the two picked ids.
    const auto filter = page->getEventFilters();
    QCOMPARE(filter.doorIds, QList<int>{doors[1]});
    QCOMPARE(filter.userIds, QList<int>{users[2]});
}

void tst_EventListPage::quickFiltersAndRelativeRanges_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("relative");
    QTest::addColumn<Passes>("passes");
    // The start belongs to the range and the end does not, so an event at midnight would count for
    // the day that begins.
    const auto between = [](const QDateTime& from, const QDateTime& to) -> Passes {
        return [from, to](const db::Event& event) { return event.getTime() >= from && event.getTime() < to; };
    };
    // Event n is 90 n + 15 seconds old, so the last hour holds events 1 to 39: the 39th is 3,525
    // seconds old, the 40th 3,615.
    QTest::newRow("Last hour") << "Last hour" << QString() << between(Now.addSecs(-3600), Now);
    // From midnight to 14:30 are 52,200 seconds, which hold events 1 to 579.
    QTest::newRow("Today") << "Today" << QString() << between(QDateTime(Now.date(), QTime(0, 0)), Now);
    QTest::newRow("Alerts") << "Alerts" << QString()
                            << Passes([](const db::Event& event) { return event.getIsAlert(); });
    // Events 580 to 1539: 960 of them, one for every 90 seconds of the day.
    QTest::newRow("relative: yesterday") << "Refresh"
                                         << "Yesterday"
                                         << between(QDateTime(Now.date().addDays(-1), QTime(0, 0)),
                                                    QDateTime(Now.date(), QTime(0, 0)));
}

void tst_EventListPage::quickFiltersAndRelativeRanges()
{
    QFETCH(QString, button);
    QFETCH(QString, relative);
    QFETCH(Passes, passes);
    EventListPageVexa* page = openPage();
    QVERIFY(page);
    QVERIFY(waitForList(page, EventCount));
    // Only the row with a relative range sets the controls and then presses Refresh; the others
    // rely on the quick button alone.
    if (!relative.isEmpty()) {
        SCREEN_CHILD(QCheckBox, relativeBox, page, "relativeCheckbox");
        SCREEN_CHILD(QComboBox, ranges, page, "relativeDateComboBox");
        QTest::mouseClick(relativeBox, Qt::LeftButton, {}, QPoint(4, relativeBox->height() / 2));
        QVERIFY(relativeBox->isChecked());
        QVERIFY(ranges->isEnabled());
        const int index = ranges->findText(relative);
        // findText() gives -1 for an unknown text, and setting that index would clear the choice
        // instead of failing.
        QVERIFY(index >= 0);
        ranges->setCurrentIndex(index);
        QCOMPARE(refreshContext(page), QStringLiteral("highlighted"));
    }
    QVERIFY(click(page, button));
    const auto matches = storedMatching(passes);
    QVERIFY(!matches.isEmpty());
    // A filter that matched everything would prove nothing, and the wait below would be satisfied
    // by the list already on screen.
    QVERIFY(matches.size() < EventCount);
    QVERIFY(waitForList(page, matches.size()));
    QCOMPARE(shownIds(page), idsOf(matches, 0, page->tableModel()->rowCount()));
    // A quick filter loads at once, so it must leave no change waiting for Refresh.
    QCOMPARE(refreshContext(page), QString());
}

void tst_EventListPage::theCardHeaderOrdersByCardAndTheNextPageFollows()
{
    EventListPageVexa* page = openPage();
    QVERIFY(page);
    QVERIFY(waitForList(page, EventCount));
    client::EventListTableModel* model = page->tableModel();
    SCREEN_CHILD(QTableView, table, page, "tableView");
    SCREEN_CHILD(client::TablePager, pager, page, "pager");
    // The page size is taken from what is shown instead of being assumed, and has to leave a
    // second page to turn to.
    const int size = model->rowCount();
    QVERIFY(size > 0 && size < EventCount);

    // The next page is the store's next slice, newest first.
    SCREEN_CHILD(QPushButton, next, pager, "nextButton");
    QTest::mouseClick(next, Qt::LeftButton);
    const auto all = storedMatching([](const db::Event&) { return true; });
    // The total stays at 3,000 when a page is turned, so waitForList() alone would accept the
    // first page; the new offset has to be awaited before it.
    QTRY_COMPARE_WITH_TIMEOUT(model->getCurrentOffsetValue(), size, Patience);
    QVERIFY(waitForList(page, EventCount));
    QCOMPARE(shownIds(page), idsOf(all, size, size));

    QHeaderView* header = table->horizontalHeader();
    // The middle of the header section, away from its borders, where a press would start a resize
    // instead of a sort.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(3) + header->sectionSize(3) / 2, header->height() / 2));
    QCOMPARE(header->sortIndicatorSection(), 3);
    // Which direction a first click gives is left to the header, and the expected order follows
    // its indicator.
    const bool ascending = header->sortIndicatorOrder() == Qt::AscendingOrder;
    // The cards run from "1000" to "1099", all of one length, so sorting them as text equals
    // sorting them as numbers. Thirty events share each card and their order among themselves is
    // open, hence cards are compared here and not ids.
    QStringList cards;
    for (const auto& event : all)
        cards << event->getCardNumber().value_or(QString());
    std::sort(cards.begin(), cards.end());
    if (!ascending)
        std::reverse(cards.begin(), cards.end());
    const auto shownCards = [model] {
        QStringList shown;
        for (int row = 0; row < model->rowCount(); ++row)
            shown << model->getEventData(model->index(row, 0)).cardNumber.value_or(QString());
        return shown;
    };
    // Takes the slice at the model's current offset, so the check holds whether sorting stays on
    // the second page or returns to the first.
    QTRY_COMPARE_WITH_TIMEOUT(shownCards(), cards.mid(model->getCurrentOffsetValue(), size), Patience);
    QVERIFY(!model->isLoading());
}

void tst_EventListPage::aSavedPageRestoresItsFilterAndResetLiftsIt()
{
    EventListPageVexa* page = openPage();
    QVERIFY(page);
    QVERIFY(waitForList(page, EventCount));
    QVERIFY(pick(page, QStringLiteral("doorSelectorWrapper"), DoorNames[0]));
    SCREEN_CHILD(QCheckBox, alerts, page, "onlyAlerts");
    QTest::mouseClick(alerts, Qt::LeftButton, {}, QPoint(4, alerts->height() / 2));
    QVERIFY(click(page, QStringLiteral("Refresh")));
    // Door A takes multiples of 3 and alerts multiples of 50, so the matches are the multiples of
    // 150: 20 events.
    const auto matches =
        storedMatching([this](const db::Event& event) { return event.getDoorId() == doors[0] && event.getIsAlert(); });
    QVERIFY(!matches.isEmpty());
    QVERIFY(waitForList(page, matches.size()));
    // Taken while the filter is applied, before Reset lifts it.
    const db::SavedPage saved = page->serialize();

    // Reset lifts every filter.
    SCREEN_CHILD(QPushButton, reset, page, "resetFiltersButton");
    QTest::mouseClick(reset, Qt::LeftButton);
    QVERIFY(waitForList(page, EventCount));
    QVERIFY(!alerts->isChecked());

    // The saved state, opened again as a shortcut opens it, brings the filter back.
    program.mainWindow()->changePage(typeid(common::IEventListPage), {}, saved, true, std::nullopt);
    QVERIFY(QTest::qWaitFor(
        [this] {
            auto* current = dynamic_cast<EventListPageVexa*>(program.mainWindow()->currentPage().get());
            return current && current->isInitialized();
        },
        Patience));
    // The page is looked up again, as the earlier pointers belong to the page that changePage()
    // replaced.
    auto* reopened = dynamic_cast<EventListPageVexa*>(program.mainWindow()->currentPage().get());
    QVERIFY(waitForList(reopened, matches.size()));
    QCOMPARE(shownIds(reopened), idsOf(matches, 0, reopened->tableModel()->rowCount()));
    // The control must show the restored filter too, not just the list follow it.
    QVERIFY(reopened->findChild<QCheckBox*>(QStringLiteral("onlyAlerts"))->isChecked());
}

// Goes past the menu to the page's interface type, as arguments can only be given this way.
EventListPageVexa* tst_EventListPage::openWithArguments(const QMap<QString, QVariant>& arguments)
{
    if (!program.openMainWindow(fixtures::Clerk))
        return nullptr;
    program.mainWindow()->changePage(typeid(common::IEventListPage), arguments, std::nullopt, true, std::nullopt);
    // Null until the right page is current and initialized, so the same lambda serves as the
    // condition of the wait and as its result.
    const auto current = [this] {
        auto* page = dynamic_cast<EventListPageVexa*>(program.mainWindow()->currentPage().get());
        return page && page->isInitialized() ? page : nullptr;
    };
    return QTest::qWaitFor([&current] { return current() != nullptr; }, Patience) ? current() : nullptr;
}

void tst_EventListPage::isAlertOpensTheAlertsOnly()
{
    EventListPageVexa* page = openWithArguments({{QStringLiteral("isAlert"), true}});
    QVERIFY(page);
    const auto alerts = storedMatching([](const db::Event& event) { return event.getIsAlert(); });
    // Checks the stored data itself: 3000 / 50 = 60 alerts, so the comparison below cannot pass on
    // an empty list.
    QCOMPARE(alerts.size(), EventCount / 50);
    QVERIFY(waitForList(page, alerts.size()));
    QCOMPARE(shownIds(page), idsOf(alerts, 0, page->tableModel()->rowCount()));
    QVERIFY(page->findChild<QCheckBox*>(QStringLiteral("onlyAlerts"))->isChecked());
}

void tst_EventListPage::aFilterSavedByNameLoadsAgain()
{
    using Dialog = client::ManageFiltersDialog;
    const QString name = QStringLiteral("Door C only");
    EventListPageVexa* page = openPage();
    QVERIFY(page);
    QVERIFY(waitForList(page, EventCount));
    QVERIFY(pick(page, QStringLiteral("doorSelectorWrapper"), DoorNames[2]));
    QVERIFY(click(page, QStringLiteral("Refresh")));
    const auto matches = storedMatching([this](const db::Event& event) { return event.getDoorId() == doors[2]; });
    QVERIFY(waitForList(page, matches.size()));
    // Null when the dialog has no button box yet; the readiness conditions and the handlers both
    // look the buttons up through it.
    const auto okOf = [](Dialog& dialog, QDialogButtonBox::StandardButton which) {
        auto* box = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        return box ? box->button(which) : nullptr;
    };
    // A failing check inside the handler leaves only the lambda, not the test. The flag is set as
    // its last step, so the wait for it fails when the handler did not get through.
    bool saved = false;
    // Armed before the button is clicked, because the dialog may hold the click until it is
    // closed. The second lambda tells when the dialog is ready, the first then works it.
    inNextDialog<Dialog>(
        [&](Dialog& dialog) {
            QTest::keyClicks(dialog.findChild<QLineEdit*>(QStringLiteral("filterNameEdit")), name);
            // The name is validated a moment after typing.
            QTRY_VERIFY_WITH_TIMEOUT(okOf(dialog, QDialogButtonBox::Save)->isEnabled(), Patience);
            okOf(dialog, QDialogButtonBox::Save)->click();
            saved = true;
        },
        [&](Dialog& dialog) {
            return dialog.isInitialized() && okOf(dialog, QDialogButtonBox::Save)
                && dialog.findChild<QLineEdit*>(QStringLiteral("filterNameEdit"));
        });
    SCREEN_CHILD(QPushButton, save, page, "saveFiltersButton");
    QTest::mouseClick(save, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(saved, Patience);
    const auto storedNames = [this] {
        QStringList names;
        for (const auto& filter : screens.stored<db::SavedFilter>())
            names << filter->getName();
        return names;
    };
    // The store is polled, as the filter may arrive there only after the dialog has been answered.
    QTRY_VERIFY_WITH_TIMEOUT(storedNames().contains(name), Patience);

    SCREEN_CHILD(QPushButton, reset, page, "resetFiltersButton");
    // Back to all 3,000 events, so that the 1,000 of Door C awaited later can only come from the
    // loaded filter.
    QTest::mouseClick(reset, Qt::LeftButton);
    QVERIFY(waitForList(page, EventCount));
    bool opened = false;
    inNextDialog<Dialog>(
        [&](Dialog& dialog) {
            auto* list = dialog.findChild<QListView*>(QStringLiteral("listView"));
            const QModelIndex row = list ? rowOf(list->model(), name) : QModelIndex();
            // Returning here leaves opened false, so the wait for it reports the failure.
            if (!row.isValid())
                return;
            fixtures::clickRow(list, row);
            okOf(dialog, QDialogButtonBox::Open)->click();
            opened = true;
        },
        [&](Dialog& dialog) {
            auto* list = dialog.findChild<QListView*>(QStringLiteral("listView"));
            return dialog.isInitialized() && list && rowOf(list->model(), name).isValid();
        });
    SCREEN_CHILD(QPushButton, load, page, "manageFiltersButton");
    QTest::mouseClick(load, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(opened, Patience);
    // Opening the filter loads the list by itself; Refresh is not pressed in between.
    QVERIFY(waitForList(page, matches.size()));
    QCOMPARE(shownIds(page), idsOf(matches, 0, page->tableModel()->rowCount()));
}

void tst_EventListPage::aHiddenRecordingsRestrictionIsToldAndLifted()
{
    EventListPageVexa* page = openWithArguments({{QStringLiteral("isWithRecordings"), true}});
    QVERIFY(page);
    // A clip is any recordings state other than 0; storeEvents() gives one to n % 25 = 3, so 120
    // events match.
    const auto clips = storedMatching(
        [](const db::Event& event) { return event.getRecordingsState() != db::EventRecordingsState(0); });
    QCOMPARE(clips.size(), EventCount / 25);
    QVERIFY(waitForList(page, clips.size()));
    QCOMPARE(shownIds(page), idsOf(clips, 0, page->tableModel()->rowCount()));
    SCREEN_CHILD(QCheckBox, recordings, page, "onlyWithRecordings");
    SCREEN_CHILD(QWidget, note, page, "recordingsNote");
    SCREEN_CHILD(QPushButton, showAll, page, "recordingsNoteReset");
    // The restriction has no visible check box here, so the note is what tells the operator why
    // events are absent.
    QVERIFY(!recordings->isVisible());
    QVERIFY(note->isVisible());

    QTest::mouseClick(showAll, Qt::LeftButton);
    QVERIFY(waitForList(page, EventCount));
    QVERIFY(!note->isVisible());
    // The hidden box has to be cleared as well, or the restriction would come back with the next
    // Refresh.
    QVERIFY(!recordings->isChecked());
}

// Works on the controls alone and presses no Refresh, so the list is not looked at.
void tst_EventListPage::theTimeRangeControlsExcludeEachOther()
{
    EventListPageVexa* page = openPage();
    QVERIFY(page);
    SCREEN_CHILD(QCheckBox, from, page, "enableFrom");
    SCREEN_CHILD(QCheckBox, to, page, "enableTo");
    SCREEN_CHILD(QCheckBox, relative, page, "relativeCheckbox");
    SCREEN_CHILD(QDateTimeEdit, fromEdit, page, "eventsFrom");
    SCREEN_CHILD(QDateTimeEdit, toEdit, page, "eventsTo");
    // Clicks the box itself near the left edge, since a click beyond the text of a wide check box
    // has no effect.
    const auto tick = [](QCheckBox* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2)); };
    tick(from);
    tick(to);
    QVERIFY(from->isChecked() && to->isChecked() && fromEdit->isEnabled() && toEdit->isEnabled());
    // A start past the end pulls the end along.
    fromEdit->setDateTime(toEdit->dateTime().addDays(2));
    // The start was set two days past the end, and the end moves to exactly that start, not beyond
    // it.
    QCOMPARE(toEdit->dateTime(), fromEdit->dateTime());
    tick(relative);
    QVERIFY(relative->isChecked());
    QVERIFY(!from->isChecked() && !to->isChecked() && !fromEdit->isEnabled() && !toEdit->isEnabled());
    // Ticking the start lifts the relative range but leaves the end off, which the last step
    // needs.
    tick(from);
    QVERIFY(from->isChecked());
    QVERIFY(!relative->isChecked());
    // With the end off, the start moves alone.
    const QDateTime end = toEdit->dateTime();
    fromEdit->setDateTime(end.addDays(3));
    QCOMPARE(toEdit->dateTime(), end);
}

void tst_EventListPage::theRowMenuCopiesTheCardUnderTheMouse()
{
    EventListPageVexa* page = openPage();
    QVERIFY(page);
    QVERIFY(waitForList(page, EventCount));
    SCREEN_CHILD(QTableView, table, page, "tableView");
    client::EventListTableModel* model = page->tableModel();
    // The second row, so that a menu that took the first row's card would be noticed: neighbouring
    // events have different cards.
    const QModelIndex second = model->index(1, 0);
    table->selectRow(1);
    const QString card = model->getEventData(second).cardNumber.value_or(QString());
    QVERIFY(!card.isEmpty());
    // A text left on the clipboard from before could otherwise pass for the copied card.
    QApplication::clipboard()->clear();
    // Has to be armed before the event is sent, as the menu's exec() keeps sendEvent() from
    // returning.
    chooseInNextMenu(QStringLiteral("Copy card number to clipboard"));
    const QRect cell = table->visualRect(model->index(1, 3));
    // Sent straight to the viewport with a local and a global position, as a right click does not
    // make a context menu event under QTest by itself.
    QContextMenuEvent click(QContextMenuEvent::Mouse, cell.center(), table->viewport()->mapToGlobal(cell.center()));
    QApplication::sendEvent(table->viewport(), &click);
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::clipboard()->text(), model->index(1, 3).data().toString(), Patience);
}

// Goes through the store service, unlike the bulk insert, and reads the id after the event is
// persisted. The event has no card and is no alert.
int tst_EventListPage::storeOldEvent(int days, db::EventDeviceType kind)
{
    auto event = std::static_pointer_cast<db::Event>(screens.store().create(db::EntityType::Event));
    event->setCode(db::EventCode(40));
    event->setDeviceType(kind);
    event->setDoorId(doors[0]);
    event->setUserId(users[0]);
    event->setTime(Now.addDays(-days));
    event->setReceivedTime(Now.addDays(-days));
    screens.store().persist(db::EntityType::Event, event);
    return event->getId();
}

// Tasks still running are passed over, so null means "not yet" and the method can serve as the
// condition of a wait. The name is compared by its beginning, and the first match is returned.
std::shared_ptr<client::core::TaskEntry> tst_EventListPage::endedTask(const QString& prefix) const
{
    for (const auto& entry : screens.bundle()->taskRegistry()->getTasks())
        if (entry->getTaskName().startsWith(prefix) && entry->getTask()->isEnded())
            return entry;
    return nullptr;
}

void tst_EventListPage::theExportHoldsEveryEventOfTheFilter()
{
    QVERIFY(folder.isValid());
    EventListPageVexa* page = openPage();
    QVERIFY(page);
    QVERIFY(waitForList(page, EventCount));
    QVERIFY(pick(page, QStringLiteral("doorSelectorWrapper"), DoorNames[2]));
    QVERIFY(click(page, QStringLiteral("Refresh")));
    const auto matches = storedMatching([this](const db::Event& event) { return event.getDoorId() == doors[2]; });
    QVERIFY(waitForList(page, matches.size()));
    // More than the page on screen.
    QVERIFY(matches.size() > page->tableModel()->rowCount());

    const QString path = folder.filePath(QStringLiteral("events.xlsx"));
    // Both dialogs are answered by handlers set up before the export button is clicked.
    answerFileDialog(path);
    bool offered = false;
    inNextDialog<client::ExportFormatSelectorDialog>(
        [&offered](client::ExportFormatSelectorDialog& dialog) {
            offered = true;
            dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok)->click();
        },
        [](client::ExportFormatSelectorDialog& dialog) {
            auto* box = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
            return dialog.isInitialized() && box && box->button(QDialogButtonBox::Ok)
                && box->button(QDialogButtonBox::Ok)->isEnabled();
        });
    SCREEN_CHILD(QPushButton, exportButton, page, "exportButton");
    QTest::mouseClick(exportButton, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(offered, Patience);
    QTRY_VERIFY_WITH_TIMEOUT(endedTask(QStringLiteral("Export")), Patience);
    // The task having ended does not mean it succeeded; an exception it stored is turned into a
    // text for the failure message.
    const auto failure = common::APIException::extractFromExceptionPtr(
        endedTask(QStringLiteral("Export"))->getTask()->getStoredException());
    QVERIFY2(!failure, failure ? qPrintable(failure->second) : "");
    // The file is written once the task has ended; then the question offers to open it.
    QTRY_VERIFY_WITH_TIMEOUT(std::any_of(boxes.asked.begin(), boxes.asked.end(),
                                         [](const auto& request) { return request.title == QLatin1String("Export"); }),
                             Patience);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The file is read back through the backend's own reader, so the check is on its contents and
    // not only on its presence.
    const backend::XlsxDocument document = backend::XlsxDocument::fromBytes(file.readAll());
    QVERIFY(!document.sheets.isEmpty());
    const auto& sheet = document.sheets.first();
    QList<int> exported;
    // Rows count from 1 and the first is skipped; column 1 holds the event ids. Their order
    // matters too: newest first, as in the list.
    for (int line = 2; line <= sheet.rows.size(); ++line)
        exported << int(sheet.cell(line, 1).value.toDouble());
    QCOMPARE(exported, idsOf(matches, 0, matches.size()));
}

void tst_EventListPage::oldMovementDataGoesOnlyOnceTicked()
{
    // Now is 10 June 2026, so six months back is 10 December 2025. 200 days give 22 November, past
    // the limit, and 150 days give 11 January, within it. Only the old reader event may go: the
    // controller event tests the device kind, the recent one the age.
    const int oldRead = storeOldEvent(200, db::EventDeviceType::Reader);
    const int oldControllerEvent = storeOldEvent(200, db::EventDeviceType::Controller);
    const int recentRead = storeOldEvent(150, db::EventDeviceType::Reader);
    const auto storedIds = [this] {
        QSet<int> ids;
        for (const auto& event : screens.stored<db::Event>())
            ids << event->getId();
        return ids;
    };
    QVERIFY(storedIds().contains(oldRead));
    // Opened as Warden, who is offered the deletion; the next case shows that Clerk is not.
    auto* page = program.openLoadedPage<EventListPageVexa>(fixtures::Warden, MonitorMenu, EventListItem);
    QVERIFY(page);
    // Cancel sends nothing.
    answer = QMessageBox::Cancel;
    QVERIFY(click(page, QStringLiteral("Delete old movement data")));
    QCOMPARE(boxes.asked.size(), 1);
    QCOMPARE(boxes.asked.first().title, QStringLiteral("Delete old movement data"));
    // Yes waits for the box to be ticked.
    QCOMPARE(boxes.asked.first().confirmationCheckBox,
             QStringLiteral("I want to permanently delete old movement data"));
    QCOMPARE(boxes.asked.first().defaultButton, QMessageBox::Cancel);
    // Gives a deletion sent in spite of Cancel the time to take effect before the store is read.
    QTest::qWait(200);
    QVERIFY(storedIds().contains(oldRead));

    answer = QMessageBox::Yes;
    QVERIFY(click(page, QStringLiteral("Delete old movement data")));
    QTRY_VERIFY_WITH_TIMEOUT(endedTask(QStringLiteral("Delete old movement events.")), Patience);
    // An ended task may have failed, so its stored exception is checked before the store is
    // compared.
    QVERIFY(!endedTask(QStringLiteral("Delete old movement events."))->getTask()->getStoredException());
    const QSet<int> left = storedIds();
    QVERIFY(!left.contains(oldRead));
    QVERIFY(left.contains(oldControllerEvent));
    QVERIFY(left.contains(recentRead));
    // The 3,000 shared events plus the two that had to stay: nothing else was deleted.
    QCOMPARE(left.size(), EventCount + 2);
    // Put back as it was for the other cases.
    for (const int id : {oldControllerEvent, recentRead})
        screens.store().remove(db::EntityType::Event,
                               screens.store().getById(db::EntityType::Event, id, common::EntityQueryMethod::All));
}

void tst_EventListPage::withoutPermanentDeletionThereIsNoDeletion()
{
    EventListPageVexa* page = openPage();
    QVERIFY(page);
    // Proves that the button bar is there, so that the missing deletion button below means
    // something.
    QVERIFY(fixtures::pageButton(page, QStringLiteral("refresh")));
    QVERIFY(!fixtures::pageButton(page, QStringLiteral("delete old movement data")));
}

void tst_EventListPage::reportExportOnlyOnceAPlugInRegistersAnEventsOnlyReport()
{
    EventListPageVexa* page = openPage();
    QVERIFY(page);
    // Checked before the registration, since the registry keeps it for the session and the button
    // could not be shown to be absent afterwards.
    QVERIFY(!fixtures::pageButton(page, QStringLiteral("report export")));
    // As a plug-in does, on the program's registry.
    client::InjectorHelper::getInstance()->get<client::core::IClientHookRegistry>()->addEventsOnlyFilterType(
        db::SavedFilterFilterType::EventList);
    // A new page is opened after the registration; the one from before is not expected to gain the
    // button.
    page = openPage();
    QVERIFY(page);
    QVERIFY(fixtures::pageButton(page, QStringLiteral("report export")));
}

QTEST_MAIN(tst_EventListPage)
#include "tst_EventListPage.moc"
