// The user datasheet in the program: opened as its callers open it (the
// users page's button, the factory's row with the callers' tuple), judged
// by its widgets, and kept current by what other sessions store.
#include "UserDatasheetFixture.h"

#include "ContainerMenuServices.h"
#include "NextDialog.h"
#include "PlugInPages.h"
#include "ProgramHarness.h"
#include "ProgramScreens.h"
#include "ScreenClicks.h"
#include "ScreenPicture.h"
#include "TestClientPlugin.h"

#include "accesscontrol/ChangeAccessPrivileges.h"
#include "ui/PageContainerWidget.h"
#include "session/SessionServiceBundle.h"
#include "text/AsyncMessageBox.h"
#include "helpers/EventHelper.h"
#include "helpers/uihelper.h"
#include "users/UserDatasheet.h"
#include "users/UserDatasheetVexa.h"
#include "users/UsersAndDepartmentsPage.h"
#include "monitor/MonitoringPageVexa.h"
#include "monitor/MonitoringWidgetVexa.h"

#include "injection/InjectorHelper.h"
#include "pages/PageBase.h"
#include "session/ClientPluginLoader.h"
#include "ui/MainMenus.h"
#include "ui/MenuRegistry.h"
#include "registration/ProviderProtocol.h"
#include "setup/tablehelper.h"
#include "session/IAdminPreferenceCache.h"
#include "ui/UIFactory.h"
#include "widgets/SmartToolBar.h"

#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/UsersAPIServiceBase.h"
#include "sarvik/common/IEntitySignalService.h"
#include "sarvik/common/IUploadFileService.h"
#include "sarvik/common/IUsersAPIService.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/Predicate.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/ui/IAntiPassbackPage.h"
#include "sarvik/common/ui/IBagcheckPage.h"
#include "sarvik/common/ui/ITypedPageBase.h"
#include "sarvik/common/ui/IMultiCardPage.h"
#include "sarvik/common/ui/IChangeAccessPrivileges.h"
#include "sarvik/common/ui/IEventListPage.h"
#include "sarvik/common/ui/IHeadcountPage.h"
#include "sarvik/common/ui/IMasterlockPage.h"
#include "sarvik/common/ui/IUserDatasheet.h"
#include "sarvik/db/CheckedItem.h"
#include "sarvik/db/CheckedItemArray.h"
#include "sarvik/db/SavedFilterFilter_SubjectSelection.h"
#include "sarvik/db/Card.h"
#include "sarvik/db/Event.h"
#include "sarvik/db/EventCode.h"
#include "sarvik/db/EventDeviceType.h"
#include "sarvik/db/User.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

using namespace sarvik;
using common::DataSet;
using Ids = common::IChangeAccessPrivileges::IDParameters;
using namespace userdatasheet;

namespace datasheettest {

// The pages of the advanced rules that a plug-in gives the program: bound and
// in the access control menu while it is loaded.
class RulePagesPlugin : public fixtures::TestClientPlugin
{
    Q_OBJECT
    Q_INTERFACES(sarvik::client::IClientPlugin)

public:
    RulePagesPlugin() : TestClientPlugin(QStringLiteral("Rule pages")) {}
    // The test calls this itself, before it registers the plug-in and opens a sheet, so the three
    // pages are already on offer when the sheet builds its lines.
    void load()
    {
        fixtures::offerPlugInPage<common::IBagcheckPage>(QStringLiteral("Random checking"));
        fixtures::offerPlugInPage<common::IMasterlockPage>(QStringLiteral("Masterlock"));
        fixtures::offerPlugInPage<common::IHeadcountPage>(QStringLiteral("Headcount"));
    }
    // Withdraws the same three interfaces that load offers. The two lists have to stay equal: a
    // page offered there and not withdrawn here would still be on offer to later tests.
    void unload() override
    {
        fixtures::withdrawPlugInPages<common::IBagcheckPage, common::IMasterlockPage, common::IHeadcountPage>();
    }
};

} // namespace datasheettest

namespace {

// The users service as the program serves it, whose datasheet reads fail
// while failing is set.
class FailingUsers : public backend::UsersAPIServiceBase
{
public:
    // The task service comes from the injector, so the object can only be made once the program is
    // set up, as it is inside a test function.
    FailingUsers() : UsersAPIServiceBase(client::InjectorHelper::getInstance()->get<qorb::common::AsyncTaskService>())
    {
    }

    // The flag is read at each call, so one object can serve the first read of a sheet and refuse
    // the reload that follows.
    std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<DataSet>>>
    getDataForUserDatasheet(int userId, common::CallerContext context) override
    {
        // While failing is set the call goes to the base class and not to the program's facade.
        // The test that uses this expects such a read to end as a failed task.
        if (failing)
            return UsersAPIServiceBase::getDataForUserDatasheet(userId, context);
        return ProgramHarness::facade<common::IUsersAPIService>()->getDataForUserDatasheet(userId, context);
    }

    // False at first, so that a sheet can open normally. The test changes it through the shared
    // pointer that the replaced factory row holds as well.
    bool failing = false;
};

} // namespace

// The fixture base supplies the running program, the stored users with their ids, and the helpers
// that open a sheet and read its widgets. Each test drives the real program through them and puts
// back what it changed in shared state: names, factory rows, the language.
class tst_UserDatasheet : public QObject, public UserDatasheetFixture
{
    Q_OBJECT

private slots:
    // Qt Test runs this pair of slots once for the whole class, and init and cleanup around each
    // test function and again around each row of its data.
    void initTestCase() { start(); }
    void cleanupTestCase() { stop(); }
    void init() { begin(); }
    void cleanup() { end(); }

    void opensFromTheUsersPage();
    void opensFromTheEventMenu();
    void opensFromTheMonitoringDock();
    // A slot ending in _data is not a test. Qt Test calls it before the function of the same name,
    // which then runs once for each row.
    void namesFollowThePreference_data();
    void namesFollowThePreference();
    void headerAndTitle_data();
    void headerAndTitle();
    void specialRightsFlowInThreeColumns();
    void specialRightsOfTheRules();
    void specialRightLinesLeadToAPlugInsPage_data();
    void specialRightLinesLeadToAPlugInsPage();
    void cardsShowNumbersAsTheOperatorMay_data();
    void cardsShowNumbersAsTheOperatorMay();
    void additionalInfoToggles();
    void buttonsFollowTheLevels_data();
    void buttonsFollowTheLevels();
    void changePrivilegesTargetsGroupOrUser_data();
    void changePrivilegesTargetsGroupOrUser();
    void eventsButtonOpensTheFilteredEventList();
    void anotherSessionsEditReloadsOnce();
    void unrelatedUpdatesCostAtMostTwoReloads();
    void removingTheUserHidesItsEditButtons();
    void aFailedReloadSaysSoAndTheNextNoticeReloads();
    void refusals_data();
    void refusals();
    void theBackendChecksTheOperator_data();
    void theBackendChecksTheOperator();
};

// The users page's button opens the selected user's sheet, without the photo
// and with the user's data over the whole width.
void tst_UserDatasheet::opensFromTheUsersPage()
{
    auto* page = program.openLoadedPage<client::UsersAndDepartmentsPage>(fixtures::Warden, QStringLiteral("Users"),
                                                                         QStringLiteral("Users and departments"));
    QVERIFY(page);
    auto* members = page->findChild<QTableView*>(QStringLiteral("members"));
    QVERIFY(members);
    // Stays -1 when no cell holds the name, which the check after the loops turns into a failure.
    // All columns are searched, so the test does not depend on where the table shows the name.
    int row = -1;
    for (int candidate = 0; candidate < members->model()->rowCount(); ++candidate) {
        for (int column = 0; column < members->model()->columnCount(); ++column) {
            if (members->model()->index(candidate, column).data().toString() == QLatin1String("Ada D"))
                row = candidate;
        }
    }
    QVERIFY(row >= 0);
    members->selectRow(row);
    auto* frame = page->findChild<QFrame*>(QStringLiteral("tableToolbarWrapper"));
    // Each step of this chain passes a null on, so a missing frame, tool bar or button ends in the
    // check below and not in a crash.
    auto* bar = frame ? frame->findChild<client::SmartToolBar*>() : nullptr;
    QToolButton* button = bar ? bar->getToolButton(client::uihelper::UserDatasheet) : nullptr;
    QVERIFY(button);
    // A click on a disabled button does nothing, so the test has to wait until the selection has
    // enabled it.
    QTRY_VERIFY_WITH_TIMEOUT(button->isEnabled(), Patience);
    // A message handler is a plain function pointer, so the lambda can capture nothing and has to
    // write to a static. The list outlives the call for the same reason and is emptied before use.
    static QStringList logged;
    logged.clear();
    // From here until the handler is put back, messages of every type go to the list and are not
    // printed.
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) { logged << text; });
    // The QTRY and QVERIFY macros return from the function when they fail. The guard puts the old
    // handler back on that path.
    auto restoreLog = qScopeGuard([previous] { qInstallMessageHandler(previous); });
    QTest::mouseClick(button, Qt::LeftButton);
    client::UserDatasheet* sheet = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((sheet = openSheet()), Patience);
    // On the normal path the handler is put back by hand at this point, so that the remaining
    // checks log as usual. The guard is dismissed first, or it would install the old handler a
    // second time at the end.
    restoreLog.dismiss();
    qInstallMessageHandler(previous);
    // Opening the sheet must not log that something is not available. On failure the whole log of
    // the opening is printed, not just the matching lines.
    QVERIFY2(logged.filter(QStringLiteral("not available")).isEmpty(), qPrintable(logged.join('\n')));
    window = qobject_cast<client::PageContainerWidget*>(sheet->window());
    QCOMPARE(sheet->getContainerTitle(), QStringLiteral("Ada D - User datasheet"));
    QCOMPARE(textOf(*sheet, "department"), QStringLiteral("Kitchen"));
    QCOMPARE(textOf(*sheet, "accessGroup"), QStringLiteral("Staff"));
    QCOMPARE(textOf(*sheet, "responsibleDepartment"), QStringLiteral("Hall"));
    QVERIFY(!shown(*sheet, "photoWrapper"));
    auto* grid = sheet->findChild<QGridLayout*>(QStringLiteral("mainGrid"));
    // The four numbers are row, column, row span and column span: the block starts at row 1,
    // column 0 and covers two rows and four columns. With the photo hidden it begins in the first
    // column.
    QCOMPARE(cellOf(grid, sheet->findChild<QWidget*>(QStringLiteral("userDataWrapper"))), (QList<int>{1, 0, 2, 4}));
    // Own privileges before the group's.
    auto* privileges = sheet->findChild<QTableView*>(QStringLiteral("privilegesTableView"));
    QTRY_COMPARE_WITH_TIMEOUT(privileges->model()->rowCount(), 2, Patience);
    QCOMPARE(privileges->model()->index(0, 0).data().toString(), QStringLiteral("Lobby"));
    QCOMPARE(privileges->model()->index(1, 0).data().toString(), QStringLiteral("Vault"));
    // A fixed size keeps the picture comparable from run to run, and processing the events lets
    // the layout take that size before the picture is taken.
    window->resize(960, 1000);
    QCoreApplication::processEvents();
    takeScreenPicture(window, QStringLiteral("user-datasheet"));
}

// The event row's menu opens the datasheet of the row's user.
void tst_UserDatasheet::opensFromTheEventMenu()
{
    QVERIFY(program.openMainWindow(fixtures::Warden));
    const auto ada = std::static_pointer_cast<db::User>(
        screens.store().getById(db::EntityType::User, ids.value("Ada"), common::EntityQueryMethod::Current));
    QVERIFY(ada);
    // The helper gets the call that opens the menu as a function, since it has to choose the entry
    // while that menu is open. Ada is the only entity handed over, so the entry can only concern
    // her.
    const bool offered = fixtures::chooseInMenuOpenedBy(QStringLiteral("User datasheet"), [&] {
        client::EventContextMenu::showContextMenu(fixtures::containerMenuServices(), {}, {ada}, {}, {}, QPoint(20, 20),
                                                  QString(), false, QString());
    });
    QVERIFY(offered);
    client::UserDatasheet* sheet = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((sheet = openSheet()), Patience);
    window = qobject_cast<client::PageContainerWidget*>(sheet->window());
    QCOMPARE(sheet->getContainerTitle(), QStringLiteral("Ada D - User datasheet"));
    QVERIFY(!shown(*sheet, "photoWrapper"));
}

// The monitoring dock opens the datasheet of the selected event's user.
void tst_UserDatasheet::opensFromTheMonitoringDock()
{
    // An entry of Ada's, as the event collector stores it.
    auto& store = screens.store();
    // Stored before the page is opened. The user id is what ties the entry to Ada, and the dock's
    // selected user ids are checked against it further down.
    auto event = std::static_pointer_cast<db::Event>(store.create(db::EntityType::Event));
    event->setCode(db::EventCode::AccessGranted);
    event->setDeviceType(db::EventDeviceType::Reader);
    event->setUserId(ids.value("Ada"));
    event->setCardNumber(QStringLiteral("3003"));
    event->setTime(QDateTime::currentDateTime());
    event->setReceivedTime(QDateTime::currentDateTime());
    auto set = std::make_shared<DataSet>();
    // The tag is made of the kind of change and the type name. The same pattern with updatedTag
    // and deletedTag is used for edits and removals in the other tests.
    set->addEntities({event}, DataSet::createdTag + db::Event::typeName);
    store.persistDataSet(set);

    auto* page = program.openLoadedPage<client::MonitoringPageVexa>(fixtures::Warden, QStringLiteral("Monitor"),
                                                                    QStringLiteral("Monitoring"));
    QVERIFY(page);
    auto* dock = dynamic_cast<client::MonitoringWidgetVexa*>(page->dock());
    QVERIFY(dock);
    auto* table = dock->findChild<QTableView*>(QStringLiteral("monitoringTableView"));
    QVERIFY(table);
    QTRY_VERIFY_WITH_TIMEOUT(table->model()->rowCount() > 0, Patience);
    table->selectRow(0);
    // Proves that row 0 is Ada's entry before the button is used: an entry of another user in that
    // row would time out here, not open the wrong sheet later.
    QTRY_COMPARE_WITH_TIMEOUT(dock->getUniqueSelectedUserIds(), QList<int>{ids.value("Ada")}, Patience);
    auto* bar = dock->findChild<client::SmartToolBar*>();
    QToolButton* button = bar ? bar->getToolButton(client::uihelper::UserDatasheet) : nullptr;
    QVERIFY(button);
    QTRY_VERIFY_WITH_TIMEOUT(button->isEnabled(), Patience);
    QTest::mouseClick(button, Qt::LeftButton);
    client::UserDatasheet* sheet = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((sheet = openSheet()), Patience);
    window = qobject_cast<client::PageContainerWidget*>(sheet->window());
    QCOMPARE(sheet->getContainerTitle(), QStringLiteral("Ada D - User datasheet"));
}

// The columns are grid columns of the two names. English puts the first name in column 0 and the
// last name in column 1, and Magyar swaps them.
void tst_UserDatasheet::namesFollowThePreference_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("firstColumn");
    QTest::addColumn<int>("lastColumn");
    QTest::newRow("first name first") << "English" << 0 << 1;
    QTest::newRow("last name first") << "Magyar" << 1 << 0;
}

void tst_UserDatasheet::namesFollowThePreference()
{
    QFETCH(QString, language);
    QFETCH(int, firstColumn);
    QFETCH(int, lastColumn);
    // The operator's own preference, as the program keeps it for the session.
    const auto preferences = [] {
        return client::InjectorHelper::getInstance()->get<client::core::IAdminPreferenceCache>();
    };
    QString before;
    // The callback first notes the language in force and then changes it, so the old value is read
    // from the same preferences that are overwritten. The sheet that open returns is expected to
    // follow the new language.
    auto* sheet = open(fixtures::Warden, {{QStringLiteral("userId"), ids.value("Ada")}}, [&] {
        before = preferences()->language();
        preferences()->setLanguage(language);
    });
    // The language is put back whichever check fails. Without a main window the opening did not
    // get far enough for before to be relied on, so nothing is written then.
    const auto restore = qScopeGuard([&] {
        if (program.mainWindow())
            preferences()->setLanguage(before);
    });
    QVERIFY(sheet);
    auto* grid = sheet->findChild<QGridLayout*>(QStringLiteral("userDataGrid"));
    // Gives row, column, row span and column span of a named widget. Captions are in row 0 and
    // values in row 1, so with Magyar firstName is at 1, 1 and lastName at 1, 0.
    const auto at = [&](const char* name) { return cellOf(grid, sheet->findChild<QWidget*>(QLatin1String(name))); };
    QCOMPARE(at("firstNameLabel"), (QList<int>{0, firstColumn, 1, 1}));
    QCOMPARE(at("firstName"), (QList<int>{1, firstColumn, 1, 1}));
    QCOMPARE(at("lastNameLabel"), (QList<int>{0, lastColumn, 1, 1}));
    QCOMPARE(at("lastName"), (QList<int>{1, lastColumn, 1, 1}));
    // The texts are the same for both languages: it is the widgets that change places, not the
    // names that are swapped between them.
    QCOMPARE(textOf(*sheet, "firstName"), QStringLiteral("Ada"));
    QCOMPARE(textOf(*sheet, "lastName"), QStringLiteral("Adason"));
}

// The last two rows fix a limit in time: a deleted user who left group and department 2 s before
// still shows Staff and Kitchen, one who left 4 s before shows Unassigned, so the limit lies
// between. Gus has a group of the visitor kind without being a guest and so keeps the ordinary
// header and caption.
void tst_UserDatasheet::headerAndTitle_data()
{
    // All six columns are strings, so each row below can be a plain list: the row's name first,
    // then six values in exactly this order.
    for (const char* column : {"name", "title", "header", "caption", "group", "department"})
        QTest::addColumn<QString>(column);
    // clang-format off
    const QList<QStringList> rows{
        {"member", "Ada", "Ada D - User datasheet", "Basic Info", "Access group", "Staff", "Kitchen"},
        {"no group", "Bob", "Bob D - User datasheet", "Basic Info", "Access group", "Unassigned", "Unassigned"},
        {"visitor", "Vic", "Vic D - User datasheet", "Basic info (Visitor)", "visitor type", "Contractor",
         "Unassigned"},
        {"guest type, no guest", "Gus", "Gus D - User datasheet", "Basic Info", "Access group", "Contractor",
         "Unassigned"},
        {"deleted", "Del", "Del D - User datasheet - Deleted", "Basic Info", "Access group", "Unassigned",
         "Unassigned"},
        {"deleted, left 2 s before", "Ex2", "Ex2 - User datasheet - Deleted", "Basic Info", "Access group", "Staff",
         "Kitchen"},
        {"deleted, left 4 s before", "Ex4", "Ex4 - User datasheet - Deleted", "Basic Info", "Access group",
         "Unassigned", "Unassigned"}};
    // clang-format on
    for (const QStringList& row : rows) {
        // The row has to be kept by reference, as newRow returns a reference to the entry in Qt
        // Test's own table, and the values are appended to that entry.
        QTestData& data = QTest::newRow(qPrintable(row.first()));
        for (const QString& value : row.mid(1))
            data << value;
    }
}

void tst_UserDatasheet::headerAndTitle()
{
    QFETCH(QString, name);
    QFETCH(QString, title);
    QFETCH(QString, header);
    QFETCH(QString, caption);
    QFETCH(QString, group);
    QFETCH(QString, department);
    auto* sheet = openUser(fixtures::Warden, name);
    QVERIFY(sheet);
    QCOMPARE(sheet->getContainerTitle(), title);
    QCOMPARE(textOf(*sheet, "basicInfoHeader"), header);
    QCOMPARE(textOf(*sheet, "accessGroupLabel"), caption);
    QCOMPARE(textOf(*sheet, "accessGroup"), group);
    QCOMPARE(textOf(*sheet, "department"), department);
    // Ada is the only user in these rows with a responsible department. For the others the field
    // has to be hidden, not shown empty or as Unassigned.
    QCOMPARE(shown(*sheet, "responsibleDepartment"), name == QLatin1String("Ada"));
}

// Seven lines flow over the three grids row by row, two placeholders end
// the last row; a reload puts them in the same places.
void tst_UserDatasheet::specialRightsFlowInThreeColumns()
{
    auto* sheet = openUser(fixtures::Warden, QStringLiteral("Ada"));
    QVERIFY(sheet);
    // Turns the sheet's lines into a list that can be compared: first each place with whether it
    // holds a line or a placeholder, then the texts. A line reads like "1,0:Manager of Door 3",
    // and the text is everything after the first colon, so further colons in it are kept.
    const auto places = [sheet] {
        QStringList shape;
        QStringList doors;
        for (const QString& line : specialRights(*sheet)) {
            const QString text = line.section(QLatin1Char(':'), 1);
            shape << line.section(QLatin1Char(':'), 0, 0) + (text == QLatin1String("-") ? ":-" : ":line");
            if (text != QLatin1String("-"))
                doors << text;
        }
        // The texts are sorted because only the places are fixed here, not which door stands in
        // which of them.
        doors.sort();
        return shape + doors;
    };
    QStringList expected{"1,0:line", "1,1:line", "1,2:line", "2,0:line", "2,1:line",
                         "2,2:-",    "3,0:line", "3,1:line", "3,2:-"};
    // Counting up gives the same order as the sorted texts only while the numbers have one digit.
    // "Door 10" would sort before "Door 2".
    for (int number = 1; number <= 7; ++number)
        expected << QStringLiteral("Manager of Door %1").arg(number);
    QCOMPARE(places(), expected);
    // The comparison above has shown that grid 1 has a line in row 0, so the item can be used
    // without a null check. Its icon is in column 0.
    auto* icon = qobject_cast<QLabel*>(
        sheet->findChild<QGridLayout*>(QStringLiteral("specialRightsLayout1"))->itemAtPosition(0, 0)->widget());
    QVERIFY(icon);
    QCOMPARE(icon->property("advancedicon").toString(), QStringLiteral("firstcard"));

    storeName(QStringLiteral("Ada"), QStringLiteral("Adelaide"));
    QTRY_COMPARE_WITH_TIMEOUT(textOf(*sheet, "firstName"), QStringLiteral("Adelaide"), Patience);
    // The comparison covers the full list, so a reload that left old lines beside the new ones
    // would fail here as surely as one that moved them.
    QTRY_COMPARE_WITH_TIMEOUT(places(), expected, Patience);
    QCOMPARE(sheet->reloadCount(), 1);
    // The users are shared by the tests of the class, and others look for the name Ada, so it is
    // put back.
    storeName(QStringLiteral("Ada"), QStringLiteral("Ada"));
}

// The card is stored as 3003 and shown padded to ten digits. The mask has eight asterisks, so it
// does not give away the length of what it hides.
void tst_UserDatasheet::cardsShowNumbersAsTheOperatorMay_data()
{
    QTest::addColumn<QString>("operatorName");
    QTest::addColumn<QString>("number");
    QTest::newRow("card numbers shown") << NumberViewer << "0000003003";
    QTest::newRow("card numbers withheld") << UsersReader << "********";
}

void tst_UserDatasheet::cardsShowNumbersAsTheOperatorMay()
{
    QFETCH(QString, operatorName);
    QFETCH(QString, number);
    auto* sheet = openUser(operatorName, QStringLiteral("Ada"));
    QVERIFY(sheet);
    auto* cards = sheet->findChild<QTableView*>(QStringLiteral("cardsTableView"));
    QVERIFY(cards);
    QCOMPARE(cards->model()->rowCount(), 1);
    QStringList cells;
    for (int column = 0; column < cards->model()->columnCount(); ++column)
        cells << cards->model()->index(0, column).data().toString();
    // value() gives an empty string for a column that does not exist, so a table with too few
    // columns fails the comparison and does not stop the program.
    QCOMPARE(cells.value(0), number);
    QCOMPARE(cells.mid(1, 2), (QStringList{"Card", "User card"}));
    QCOMPARE(cells.value(4), QStringLiteral("Active"));
}

// Each rule's line with its key; a line leads to its page where the program
// has one.
void tst_UserDatasheet::specialRightsOfTheRules()
{
    auto* sheet = openUser(fixtures::Warden, QStringLiteral("Rex"));
    QVERIFY(sheet);
    QStringList lines;
    // The three grids are looked through in turn, since a line may stand in any of them. In each
    // row column 0 has the icon, column 1 the text and column 2 the button, if there is one.
    for (int number = 1; number <= 3; ++number) {
        auto* grid = sheet->findChild<QGridLayout*>(QStringLiteral("specialRightsLayout%1").arg(number));
        QVERIFY(grid);
        for (int row = 0; row < grid->rowCount(); ++row) {
            // itemAtPosition gives null for an empty cell, and the cast gives null for anything
            // but a label. Both mean that the row has no line and is passed over.
            auto* label =
                grid->itemAtPosition(row, 1) ? qobject_cast<QLabel*>(grid->itemAtPosition(row, 1)->widget()) : nullptr;
            if (!label)
                continue;
            auto* icon = qobject_cast<QLabel*>(grid->itemAtPosition(row, 0)->widget());
            QLayoutItem* button = grid->itemAtPosition(row, 2);
            // Builds one string per line, the text, the icon's key in brackets and " >" if there
            // is a button, for example "Anti-passback exception - North [apb] >". One comparison
            // then checks all three.
            lines << QStringLiteral("%1 [%2]%3")
                         .arg(label->text(), icon->property("advancedicon").toString(),
                              button && qobject_cast<QPushButton*>(button->widget()) ? " >" : "");
        }
    }
    // Sorted, as this test is about the lines themselves and not about their places.
    lines.sort();
    // The program has an anti-passback page, no multicard, random-checking,
    // masterlock or headcount page.
    QCOMPARE(lines,
             (QStringList{
                 "Anti-passback exception - North [apb] >", "Anti-passback group exception - South [apb] >",
                 "Headcount access group limitation - Hall [headcount]", "Headcount limit exception - Hall [headcount]",
                 "Headcount limit exception - Yard [headcount]", "Masterlock master - Main lock [masterlock]",
                 "Multicard exception - Vault [multicard]", "Random checking exception group - Lobby [bagcheck]"}));

    // A line leads to its page.
    QPushButton* lead = nullptr;
    // The last match is kept. The two lines with a button are both anti-passback lines, so it does
    // not matter which of them is clicked.
    for (auto* button : sheet->findChildren<QPushButton*>()) {
        if (button->property("navigation").toString() == QLatin1String("settings"))
            lead = button;
    }
    QVERIFY(lead);
    QTest::mouseClick(lead, Qt::LeftButton);
    // The condition is tried again and again while the page changes, so the current page is
    // checked for null before it is asked for its type.
    QTRY_VERIFY_WITH_TIMEOUT(program.mainWindow()->currentPage()
                                 && program.mainWindow()->currentPage()->interfaceType()
                                     == std::type_index(typeid(common::IAntiPassbackPage)),
                             Patience);
}

// The page is named by the key of its privilege, a string that is also the key under which the
// openings are recorded. Five lines lead to three pages: both headcount exceptions and the
// limitation share one.
void tst_UserDatasheet::specialRightLinesLeadToAPlugInsPage_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("page");
    QTest::newRow("the group's random checking")
        << "Random checking exception group - Lobby" << common::Privilege::of<common::IBagcheckPage>().getKey();
    QTest::newRow("a masterlock's master")
        << "Masterlock master - Main lock" << common::Privilege::of<common::IMasterlockPage>().getKey();
    QTest::newRow("his headcount exception")
        << "Headcount limit exception - Hall" << common::Privilege::of<common::IHeadcountPage>().getKey();
    QTest::newRow("the group's headcount exception")
        << "Headcount limit exception - Yard" << common::Privilege::of<common::IHeadcountPage>().getKey();
    QTest::newRow("the group's headcount limitation")
        << "Headcount access group limitation - Hall" << common::Privilege::of<common::IHeadcountPage>().getKey();
}

// With a plug-in's page of the rule the line's button opens it, without
// arguments, filtered to the sheet's user.
void tst_UserDatasheet::specialRightLinesLeadToAPlugInsPage()
{
    QFETCH(QString, line);
    QFETCH(QString, page);
    // The record of openings is shared and kept between the rows of this test. It is emptied first
    // so that the count of one further down means this row's opening.
    auto& openings = fixtures::plugInPageOpenings();
    openings.clear();
    // Declared before the guard that unloads it. Locals are destroyed in reverse order, so the
    // plug-in still exists when the loader lets go of it. It also has to be loaded before the
    // sheet is opened, as its lines get a button only where there is a page.
    datasheettest::RulePagesPlugin plugin;
    plugin.load();
    auto loader = client::InjectorHelper::getInstance()->get<client::core::ClientPluginLoader>();
    loader->registerPlugin(&plugin);
    const auto unload = qScopeGuard([&loader] { loader->unloadAllPlugins(); });
    auto* sheet = openUser(fixtures::Warden, QStringLiteral("Rex"));
    QVERIFY(sheet);
    QPushButton* lead = nullptr;
    // Goes through the grids until the line with this text is found. Its button is taken from
    // column 2 of the same row and stays null if the line has none, which the check below reports.
    for (int number = 1; number <= 3 && !lead; ++number) {
        auto* grid = sheet->findChild<QGridLayout*>(QStringLiteral("specialRightsLayout%1").arg(number));
        for (int row = 0; grid && row < grid->rowCount(); ++row) {
            auto* label =
                grid->itemAtPosition(row, 1) ? qobject_cast<QLabel*>(grid->itemAtPosition(row, 1)->widget()) : nullptr;
            if (label && label->text() == line)
                lead = grid->itemAtPosition(row, 2) ? qobject_cast<QPushButton*>(grid->itemAtPosition(row, 2)->widget())
                                                    : nullptr;
        }
    }
    QVERIFY(lead);
    QTest::mouseClick(lead, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(program.mainWindow()->currentPage()
                                 && common::Privilege(program.mainWindow()->currentPage()->interfaceType()).getKey()
                                     == page,
                             Patience);
    // The page and the record of its opening are waited for separately, so the test does not
    // depend on which of the two comes first.
    QTRY_COMPARE_WITH_TIMEOUT(openings.value(page).size(), 1, Patience);
    // The user is not handed over as an argument but in the saved state of the page, from which
    // the filter is read next.
    QCOMPARE(openings.value(page).first().arguments, (QMap<QString, QVariant>()));
    const auto filter = client::uihelper::getPageFilter(openings.value(page).first().saved, nullptr);
    QVERIFY(filter.getSubjectSelection());
    const auto users = filter.getSubjectSelection()->getUsers()->getItems();
    // Exactly one user, and that one Rex: a filter with further users in it would show more than
    // the sheet's user.
    QCOMPARE(users.size(), 1);
    QCOMPARE(users.at(0).getEntityId(), std::optional<int>(ids.value(QStringLiteral("Rex"))));
}

// Expanding is animated over 100 ms; collapsing hides the block at once.
void tst_UserDatasheet::additionalInfoToggles()
{
    auto* sheet = openUser(fixtures::Warden, QStringLiteral("Ada"));
    QVERIFY(sheet);
    auto* button = sheet->findChild<QPushButton*>(QStringLiteral("additionalHeaderButton"));
    auto* block = sheet->findChild<QWidget*>(QStringLiteral("additionalInfoWrapper"));
    QVERIFY(button && block);
    QCOMPARE(button->property("state").toString(), QStringLiteral("collapsed"));
    // Collapsed means a maximum height of 0, which is also the value the animation starts from
    // when the block is expanded.
    QCOMPARE(block->maximumHeight(), 0);

    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(button->property("state").toString(), QStringLiteral("expanded"));
    // Looked up after the click that starts it. Its end value is used as the full height, since
    // that depends on the block's content and has no fixed number here.
    auto* animation = sheet->findChild<QPropertyAnimation*>(QStringLiteral("additionalInfoAnimation"));
    QVERIFY(animation);
    QCOMPARE(animation->duration(), 100);
    QCOMPARE(animation->propertyName(), QByteArray("maximumHeight"));
    const int full = animation->endValue().toInt();
    QVERIFY(full > 0);
    QVERIFY(!block->isHidden());
    // Waits for at most 1000 ms, ten times the length of the animation, so a slow machine does not
    // fail the test.
    QTRY_COMPARE_WITH_TIMEOUT(block->maximumHeight(), full, 1000);

    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(button->property("state").toString(), QStringLiteral("collapsed"));
    // Checked without waiting: the block has to be hidden as soon as the click returns, while the
    // height may still take a moment to get back to 0.
    QVERIFY(block->isHidden());
    QTRY_COMPARE_WITH_TIMEOUT(block->maximumHeight(), 0, 1000);
    // Expanding a second time shows that the hiding is undone and that the button can go through
    // its two states again and again.
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(!block->isHidden());
    QCOMPARE(button->property("state").toString(), QStringLiteral("expanded"));
}

// The visible buttons are given as one string, joined in the fixed order edit, privileges, events,
// history. A new row has to keep that order, as the strings are compared whole. The last row has
// the warden again, so there it is the deleted user and not the operator's level that takes two
// buttons away.
void tst_UserDatasheet::buttonsFollowTheLevels_data()
{
    QTest::addColumn<QString>("operatorName");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("visible"); // of edit, privileges, events, card history
    QTest::newRow("warden") << fixtures::Warden << "Ada"
                            << "edit privileges events history";
    QTest::newRow("users page read") << UsersReader << "Ada"
                                     << "privileges history";
    QTest::newRow("privileges read") << Editor << "Ada"
                                     << "edit events history";
    QTest::newRow("deleted user") << fixtures::Warden << "Del"
                                  << "events history";
}

void tst_UserDatasheet::buttonsFollowTheLevels()
{
    QFETCH(QString, operatorName);
    QFETCH(QString, name);
    QFETCH(QString, visible);
    auto* sheet = openUser(operatorName, name);
    QVERIFY(sheet);
    QStringList seen;
    // Only the first pair is spelled out. It fixes the type for the others, which can then be
    // written as plain braces.
    for (const auto& [object, word] : {std::pair{"basicsButton", "edit"},
                                       {"privilegesButton", "privileges"},
                                       {"eventsButton", "events"},
                                       {"cardHistoryButton", "history"}}) {
        if (shown(*sheet, object))
            seen << QLatin1String(word);
    }
    QCOMPARE(seen.join(QLatin1Char(' ')), visible);
}

void tst_UserDatasheet::changePrivilegesTargetsGroupOrUser_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("ofGroup");
    QTest::newRow("member: the group") << "Ada" << true;
    QTest::newRow("no group: the user") << "Bob" << false;
}

void tst_UserDatasheet::changePrivilegesTargetsGroupOrUser()
{
    QFETCH(QString, name);
    QFETCH(bool, ofGroup);
    auto* sheet = openUser(fixtures::Warden, name);
    QVERIFY(sheet);
    // This is the program's own table of dialogs, held by reference, so the change below applies
    // to the whole program until it is undone.
    auto& rows = client::UIFactory::dialogBindings;
    // A copy, taken before the row is replaced. Both the replacement, which passes the call on,
    // and the guard, which puts the row back, need it.
    const auto real = rows.at(typeid(common::IChangeAccessPrivileges));
    std::optional<Ids> asked;
    // Notes what the sheet asks for and then calls the real row, so the dialog opens as usual. It
    // writes to a local variable and so must not stay in the table after the test, which the guard
    // sees to.
    rows[typeid(common::IChangeAccessPrivileges)] = [&asked, real](const qorb::any& pack) {
        asked = qorb::any_cast<Ids>(pack);
        return real(pack);
    };
    const auto restore = qScopeGuard([&rows, real] { rows[typeid(common::IChangeAccessPrivileges)] = real; });
    bool closed = false;
    // Set up before the click, because a dialog with its own event loop would hold up the click
    // until it is closed. The dialog is rejected, so no privileges are changed.
    inNextDialog<client::ChangeAccessPrivileges>([&closed](client::ChangeAccessPrivileges& dialog) {
        dialog.reject();
        closed = true;
    });
    QTest::mouseClick(sheet->findChild<QPushButton*>(QStringLiteral("privilegesButton")), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(closed, Patience);
    QVERIFY(asked);
    // The first field is the user and the second the group, and only one of them is set. For Ada
    // it is Staff's id with no user, for Bob his own id with no group.
    const Ids expected = ofGroup ? Ids{std::nullopt, ids.value("Staff"), {}, {}, {}, {}}
                                 : Ids{ids.value(name), std::nullopt, {}, {}, {}, {}};
    QVERIFY(*asked == expected);
}

void tst_UserDatasheet::eventsButtonOpensTheFilteredEventList()
{
    auto* sheet = openUser(fixtures::Warden, QStringLiteral("Ada"));
    QVERIFY(sheet);
    QTest::mouseClick(sheet->findChild<QPushButton*>(QStringLiteral("eventsButton")), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(program.mainWindow()->currentPage()
                                 && program.mainWindow()->currentPage()->interfaceType()
                                     == std::type_index(typeid(common::IEventListPage)),
                             Patience);
}

// Told by the store as another session's save is told.
void tst_UserDatasheet::anotherSessionsEditReloadsOnce()
{
    auto* sheet = openUser(fixtures::Warden, QStringLiteral("Bob"));
    QVERIFY(sheet);
    // The first read of the data on opening does not count as a reload, so the count starts at 0
    // and the 1 expected below is the edit's alone.
    QCOMPARE(sheet->reloadCount(), 0);
    // The editor renames Bob through the user dialog's save in his own session.
    auto user = std::static_pointer_cast<db::User>(
        screens.store().getById(db::EntityType::User, ids.value("Bob"), common::EntityQueryMethod::Current));
    QVERIFY(user);
    user->setFirstName(QStringLiteral("Robert"));
    auto changes = std::make_shared<DataSet>();
    changes->addEntities({user}, DataSet::updatedTag + db::User::typeName);
    // The save runs under the editor's own session, while the open sheet belongs to the warden's.
    const auto context = fixtures::ScreenFixture::openSession(Editor)->getCallerContext();
    const auto save = ProgramHarness::facade<common::IUsersAPIService>()->saveDataForEditUserDialog(
        changes, std::nullopt, context, false, nullptr, false);
    save->runUnmanaged();
    // Waiting this way keeps the event loop running, so the task can end and the sheet can receive
    // its notice meanwhile.
    QVERIFY(QTest::qWaitFor([&save] { return save->isEnded(); }, Patience));
    // Having ended does not yet mean having succeeded. The separate check lets a refused save fail
    // here and not as a timeout on the name.
    QVERIFY(save->isFinished());
    QTRY_COMPARE_WITH_TIMEOUT(textOf(*sheet, "firstName"), QStringLiteral("Robert"), Patience);
    // Once the new name is shown, one reload has taken place. The further 600 ms give a second one
    // time to happen, so that the count would show it.
    QTest::qWait(600);
    QCOMPARE(sheet->reloadCount(), 1);
    storeName(QStringLiteral("Bob"), QStringLiteral("Bob"));
    // Waits for the reload that the renaming back causes, so that it is over before the test ends
    // and any warning from it is seen by the last check.
    QTRY_COMPARE_WITH_TIMEOUT(textOf(*sheet, "firstName"), QStringLiteral("Bob"), Patience);
    QVERIFY(warnings().isEmpty());
}

void tst_UserDatasheet::unrelatedUpdatesCostAtMostTwoReloads()
{
    auto* sheet = openUser(fixtures::Warden, QStringLiteral("Bob"));
    QVERIFY(sheet);
    auto& store = screens.store();
    auto created = std::make_shared<DataSet>();
    QList<std::shared_ptr<db::Entity>> others;
    for (int number = 0; number < 1000; ++number) {
        auto user = std::static_pointer_cast<db::User>(store.create(db::EntityType::User));
        user->setDisplayName(QStringLiteral("Other %1").arg(number));
        others << user;
    }
    // The thousand users are stored as one set. What persistDataSet returns holds their new ids,
    // which the updates and the removal need.
    created->addEntities(DataSet::EntitySet(others.begin(), others.end()), DataSet::createdTag + db::User::typeName);
    const auto made = store.persistDataSet(created).value(db::EntityType::User);
    // Takes the users out again even when a check fails, since the store is shared with the tests
    // that follow. They are read afresh by id, as they have been changed since they were created.
    const auto removeOthers = qScopeGuard([&] {
        auto gone = std::make_shared<DataSet>();
        const auto stored = store.getManyById(db::EntityType::User, made.values(), common::EntityQueryMethod::All);
        gone->addEntities(DataSet::EntitySet(stored.begin(), stored.end()), DataSet::deletedTag + db::User::typeName);
        store.persistDataSet(gone);
    });
    // Reloads counted up to here are taken off below, so only later ones are measured.
    const int before = sheet->reloadCount();
    for (int batch = 0; batch < 10; ++batch) {
        auto updated = std::make_shared<DataSet>();
        // Each batch takes the next hundred ids, 0 to 99 for the first and 900 to 999 for the
        // last, so each user is changed once in ten separate stores. Bob is in none of them.
        const auto stored = store.getManyById(db::EntityType::User, made.values().mid(batch * 100, 100),
                                              common::EntityQueryMethod::All);
        for (const auto& entity : stored)
            std::static_pointer_cast<db::User>(entity)->setJobTitle(QStringLiteral("Batch %1").arg(batch));
        updated->addEntities(DataSet::EntitySet(stored.begin(), stored.end()),
                             DataSet::updatedTag + db::User::typeName);
        store.persistDataSet(updated);
    }
    // The ten stores follow each other without a pause. The wait leaves time for reloads that are
    // put off, and the check sets only an upper limit: no reload at all is fine too.
    QTest::qWait(1000);
    QVERIFY2(sheet->reloadCount() - before <= 2, qPrintable(QString::number(sheet->reloadCount() - before)));
}

// Cards and privileges are gone with the user, and so are its editors.
void tst_UserDatasheet::removingTheUserHidesItsEditButtons()
{
    // A user made for this test, because he is deleted below and the shared ones are still needed
    // by others. He is opened by the id just returned.
    const int id = screens.storeUser(QStringLiteral("Tim"));
    auto* sheet = open(fixtures::Warden, {{QStringLiteral("userId"), id}});
    QVERIFY(sheet);
    // Both buttons have to be there first, otherwise their absence after the deletion would prove
    // nothing.
    QVERIFY(shown(*sheet, "basicsButton"));
    QVERIFY(shown(*sheet, "privilegesButton"));
    auto gone = std::make_shared<DataSet>();
    gone->addEntities({screens.store().getById(db::EntityType::User, id, common::EntityQueryMethod::Current)},
                      DataSet::deletedTag + db::User::typeName);
    screens.store().persistDataSet(gone);
    // Only the first button is waited for. The second has to be gone by the same moment, while the
    // card history stays.
    QTRY_VERIFY_WITH_TIMEOUT(!shown(*sheet, "basicsButton"), Patience);
    QVERIFY(!shown(*sheet, "privilegesButton"));
    QVERIFY(shown(*sheet, "cardHistoryButton"));
    QTRY_COMPARE_WITH_TIMEOUT(sheet->getContainerTitle(), QStringLiteral("Tim - User datasheet - Deleted"), Patience);
    // Checked again after the title has changed: by then the sheet shows the deleted user's data,
    // and that must not bring the button back.
    QVERIFY(!shown(*sheet, "basicsButton"));
}

// The reload is told to have failed; the next change reloads again.
void tst_UserDatasheet::aFailedReloadSaysSoAndTheNextNoticeReloads()
{
    auto& rows = client::UIFactory::dockableWidgetBindings;
    const auto real = rows.at(typeid(common::IUserDatasheet));
    const auto users = std::make_shared<FailingUsers>();
    // The replacement builds the same kind of sheet as the program, with the program's own
    // facades, except that the users service is the one that can be made to fail.
    rows[typeid(common::IUserDatasheet)] = [users](client::UIFactory::WidgetTaskManager* tasks,
                                                   const qorb::any& pack) -> common::IDockableWidgetBase* {
        auto* injector = client::InjectorHelper::getInstance();
        // The pack has to be read as exactly the type the callers put in: the arguments, the flag
        // and the parent, in this order.
        const auto [args, flag, parent] = qorb::any_cast<std::tuple<QMap<QString, QVariant>, bool, QWidget*>>(pack);
        return new client::UserDatasheetVexa(
            injector->get<client::core::SessionServiceBundle>(), injector->get<qorb::common::AsyncTaskService>(), users,
            ProgramHarness::facade<common::IUploadFileService>(),
            ProgramHarness::facade<common::IEntitySignalService>(), tasks, args, flag, parent);
    };
    const auto restore = qScopeGuard([&rows, real] { rows[typeid(common::IUserDatasheet)] = real; });
    // Opened while failing is still false. Only the reload is meant to fail, not the opening.
    auto* sheet = openUser(fixtures::Warden, QStringLiteral("Gus"));
    QVERIFY(sheet);
    // Set before the change is stored, so that the reload caused by it already meets the failure.
    users->failing = true;
    storeName(QStringLiteral("Gus"), QStringLiteral("Gustav"));
    QTRY_COMPARE_WITH_TIMEOUT(warnings().size(), 1, Patience);
    QVERIFY2(warnings().first().contains(QStringLiteral("could not be reloaded")), qPrintable(warnings().first()));
    // The store already has Gustav, but a failed reload leaves the sheet as it was.
    QCOMPARE(textOf(*sheet, "firstName"), QStringLiteral("Gus"));
    users->failing = false;
    // The store still has Gustav from the change whose reload failed, so the name is first set
    // back and then changed anew. The sheet still shows Gus, so Gustav can appear only through a
    // reload that worked.
    storeName(QStringLiteral("Gus"), QStringLiteral("Gus"));
    storeName(QStringLiteral("Gus"), QStringLiteral("Gustav"));
    QTRY_COMPARE_WITH_TIMEOUT(textOf(*sheet, "firstName"), QStringLiteral("Gustav"), Patience);
    // Still the one warning of the failed reload: the later ones succeed and add none.
    QCOMPARE(warnings().size(), 1);
    storeName(QStringLiteral("Gus"), QStringLiteral("Gus"));
    // Read before the next case's operator logs in: a reload still to come would be his, and refused.
    QTRY_COMPARE_WITH_TIMEOUT(textOf(*sheet, "firstName"), QStringLiteral("Gus"), Patience);
}

// An empty message means that the panel closes without a warning, as it does for an operator
// without the privilege. A user id that is not a number is treated like a missing one, while a
// number that belongs to no user gets its own message.
void tst_UserDatasheet::refusals_data()
{
    QTest::addColumn<QString>("operatorName");
    QTest::addColumn<QVariantMap>("args");
    QTest::addColumn<QString>("message");
    QTest::newRow("no users page privilege") << Outsider << QVariantMap{{"userId", 1}} << QString();
    QTest::newRow("no user id") << fixtures::Warden << QVariantMap() << "No user was given for the user datasheet.";
    QTest::newRow("user id no number") << fixtures::Warden << QVariantMap{{"userId", "Ada"}}
                                       << "No user was given for the user datasheet.";
    QTest::newRow("unknown user") << fixtures::Warden << QVariantMap{{"userId", 987654}}
                                  << "The user no longer exists.";
}

// The panel closes, saying why; nothing is thrown at the caller.
void tst_UserDatasheet::refusals()
{
    QFETCH(QString, operatorName);
    QFETCH(QVariantMap, args);
    QFETCH(QString, message);
    auto* main = program.openMainWindow(operatorName);
    QVERIFY(main);
    // An exception that reached Qt Test would end the whole run. Caught here, it fails just this
    // row and shows its text.
    try {
        window = client::UIFactory::createUndockedWidget<common::IUserDatasheet>(
            QStringLiteral("User datasheet"), {args, true, main->mainWindowWidget()});
    } catch (const std::exception& error) {
        QFAIL(error.what());
    }
    // A window is returned even when the sheet is going to be refused. The refusal comes later, as
    // the closing of that window.
    QVERIFY(window);
    window->show();
    // Nothing in this function sets the pointer back. The wait relies on it turning null when the
    // window is destroyed.
    QTRY_VERIFY_WITH_TIMEOUT(!window, Patience);
    // The whole list is compared, so a second warning fails the row just as a wrong one does.
    QCOMPARE(warnings(), message.isEmpty() ? QStringList() : QStringList{message});
}

// An empty number with allowed true means that the card itself is served but its number is left
// out, even for full rights on the users page. The number comes as stored, 3003, and not padded to
// ten digits as in the sheet's table.
void tst_UserDatasheet::theBackendChecksTheOperator_data()
{
    QTest::addColumn<QString>("operatorName");
    QTest::addColumn<bool>("allowed");
    QTest::addColumn<QString>("number"); // of Ada's card as served
    QTest::newRow("users page read") << UsersReader << true << "";
    QTest::newRow("users page full") << Editor << true << "";
    QTest::newRow("card numbers") << NumberViewer << true << "3003";
    QTest::newRow("event list only") << Outsider << false << "";
}

// What the sheet checks, the facade checks again; card numbers leave the
// backend only for an operator who may see them.
void tst_UserDatasheet::theBackendChecksTheOperator()
{
    QFETCH(QString, operatorName);
    QFETCH(bool, allowed);
    QFETCH(QString, number);
    // The facade is called directly with the operator's context and without a sheet, so nothing on
    // the client's side can refuse first.
    const auto context = fixtures::ScreenFixture::openSession(operatorName)->getCallerContext();
    const auto task =
        ProgramHarness::facade<common::IUsersAPIService>()->getDataForUserDatasheet(ids.value("Ada"), context);
    const QString failure = ProgramHarness::failureOf(task);
    // An empty text stands for success, so being empty has to match allowed in both directions: a
    // refusal that does not come fails the row, and so does one that should not.
    QVERIFY2(failure.isEmpty() == allowed, qPrintable(failure));
    // A refused task has no data to look at, so the checks of the result are for the allowed
    // operators only.
    if (!allowed)
        return;
    QCOMPARE(task->result->getEntitiesOfType<db::User>().size(), 1);
    const auto cards = task->result->getEntitiesOfType<db::Card>();
    QCOMPARE(cards.size(), 1);
    QCOMPARE(cards.first()->getNumber(), number);
}

// The classes with Q_OBJECT are declared in this source file and not in a header, so the code that
// moc generates for them has to be included after them.
QTEST_MAIN(tst_UserDatasheet)
#include "tst_UserDatasheet.moc"
