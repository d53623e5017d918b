// The door datasheet's masterlock and headcount rows in the program: the
// pages they lead to are a plug-in's, so a row's button shows and opens its
// page in the main window only while a plug-in binds one.

#include "PlugInPages.h"
#include "ProgramScreens.h"
#include "ScreenFixture.h"
#include "TestClientPlugin.h"

#include "helpers/doorhelper.h"
#include "injection/InjectorHelper.h"
#include "monitor/DoorDatasheet.h"
#include "openers/DoorOpeners.h"
#include "pages/PageBase.h"
#include "registration/ProviderProtocol.h"
#include "session/ClientPluginLoader.h"
#include "session/IMainWindow.h"
#include "ui/MainMenus.h"
#include "ui/MenuRegistry.h"
#include "ui/UIFactory.h"

#include "sarvik/backend/simulator/private/ScenarioInstallation.h"
#include "sarvik/backend/simulator/private/SimScenario.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/RelationWithKeys.h"
#include "sarvik/common/ui/IDoorsAndMapsPage.h"
#include "sarvik/common/ui/IHeadcountPage.h"
#include "sarvik/common/ui/IMasterlockPage.h"
#include "sarvik/common/ui/ITypedPageBase.h"
#include "sarvik/db/ACUHeadcountAreaReadersRelation.h"
#include "sarvik/db/ACUMasterlockConfigReadersRelation.h"
#include "sarvik/db/AdminPrivilegeAccessLevel.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorReaderRelation.h"
#include "sarvik/db/HeadcountAreaACU.h"
#include "sarvik/db/MasterlockConfigACU.h"
#include "sarvik/db/Reader.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QSet>
#include <QTest>

using namespace sarvik;
using Level = db::AdminPrivilegeAccessLevel;

namespace {

// Opens the door datasheet twice for each data row, before and after a plug-in's pages are bound,
// and compares the row's button in the two sheets. initTestCase seeds one door with two readers
// and leaves the main window open for the rows. The test gets its sheets from openSheet, finds the
// button with featureButton, clicks it and reads the outcome from currentPageKey. The plug-in has
// to be unloaded after each row, since the next one begins by expecting a hidden button.
constexpr int Patience = 20000;
// The door's IN reader is on input 1, its OUT reader on input 2.
const char* Installation = R"({"controllers": [{"serial": "FP-1", "name": "Vault",
                                                "doors": [{"name": "Strongroom", "readers": [1, 2]}]}]})";

QString key(const common::Privilege& privilege)
{
    return privilege.getKey();
}

// The button of the special-feature row whose text is given, in one grid.
QPushButton* featureButton(QWidget* sheet, const QString& layoutName, const QString& text)
{
    // Without such a grid the loop is not entered and the result is null, which the callers check.
    auto* layout = sheet->findChild<QGridLayout*>(layoutName);
    for (int row = 0; layout && row < layout->rowCount(); ++row) {
        // Column 1 holds the row's text and column 2 its button. An empty cell gives a null item,
        // so both items are tested before their widgets are asked for.
        QLayoutItem* item = layout->itemAtPosition(row, 1);
        auto* shown = item ? qobject_cast<QLabel*>(item->widget()) : nullptr;
        QLayoutItem* button = layout->itemAtPosition(row, 2);
        if (shown && shown->text() == text && button)
            return qobject_cast<QPushButton*>(button->widget());
    }
    return nullptr;
}

} // namespace

namespace featurepagestest {

// The masterlock and headcount pages a plug-in gives the program: bound and
// in the access control menu while it is loaded.
class LockAndCountPlugin : public fixtures::TestClientPlugin
{
    Q_OBJECT
    Q_INTERFACES(sarvik::client::IClientPlugin)

public:
    LockAndCountPlugin() : TestClientPlugin(QStringLiteral("Lock and count pages")) {}
    // The test calls this itself, before it hands the plug-in to the loader.
    void load()
    {
        fixtures::offerPlugInPage<common::IMasterlockPage>(QStringLiteral("Masterlock"));
        fixtures::offerPlugInPage<common::IHeadcountPage>(QStringLiteral("Headcount"));
    }
    // Names the same two interfaces as load(): one left out here would stay bound for the next
    // data row.
    void unload() override { fixtures::withdrawPlugInPages<common::IMasterlockPage, common::IHeadcountPage>(); }
};

} // namespace featurepagestest

class tst_DoorDatasheetFeaturePages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void masterlockAndHeadcountRowsOpenAPlugInsPage_data();
    void masterlockAndHeadcountRowsOpenAPlugInsPage();

private:
    client::DoorDatasheet* openSheet();
    QString currentPageKey() const;

    // Declared before program, which is built on it and so has to be destroyed first.
    fixtures::ScreenFixture screens{
        {{key(common::Privilege::of<common::IDoorsAndMapsPage>()), int(Level::ReadAccess)}}};
    fixtures::ProgramScreens program{screens};
    // Set once in initTestCase and shared by the rows; openSheet opens it and recognises its
    // sheets by its id.
    std::shared_ptr<db::Door> door;
};

// Each reader of the door has a masterlock and a headcount area of its own.
void tst_DoorDatasheetFeaturePages::initTestCase()
{
    program.start();
    if (!screens.isStarted())
        return;
    backend::StoreEntityService& store = screens.store();
    backend::ScenarioInstallation::install(store,
                                           backend::SimScenario::parse(QJsonDocument::fromJson(Installation).object()));
    const auto doors = screens.stored<db::Door>();
    QCOMPARE(doors.size(), 1);
    // Read again by id with All, as the readers are taken from this object's relations below.
    door = std::static_pointer_cast<db::Door>(
        store.getById(db::EntityType::Door, doors.first()->getId(), common::EntityQueryMethod::All));
    auto set = std::make_shared<common::DataSet>();
    QSet<common::RelationWithKeys> links;
    const auto readers = door->getReaders<1>(common::EntityQueryMethod::All);
    QCOMPARE(readers.size(), 2);
    for (const auto& [reader, relation] : readers) {
        // Direction 1 is the IN side, any other value the OUT side. The reader with direction 1
        // thus gets "Lock in" and "Count in", the very texts the data rows look for.
        const QString side = int(relation->getDirection()) == 1 ? QStringLiteral("in") : QStringLiteral("out");
        auto lock =
            std::static_pointer_cast<db::MasterlockConfigACU>(store.create(db::EntityType::MasterlockConfigACU));
        lock->setName(QStringLiteral("Lock ") + side);
        set->addEntities({lock}, common::DataSet::createdTag + lock->getTypeName());
        auto area = std::static_pointer_cast<db::HeadcountAreaACU>(store.create(db::EntityType::HeadcountAreaACU));
        area->setName(QStringLiteral("Count ") + side);
        set->addEntities({area}, common::DataSet::createdTag + area->getTypeName());
        // The links use the ids that create() gave, before anything is saved; entities and links
        // then go to the store in one set.
        links << common::RelationWithKeys(std::make_shared<db::ACUMasterlockConfigReadersRelation>(), lock->getId(),
                                          reader->getId())
              << common::RelationWithKeys(std::make_shared<db::ACUHeadcountAreaReadersRelation>(), area->getId(),
                                          reader->getId());
    }
    set->addRelations(links, common::DataSet::createdTag);
    store.persistDataSet(set);
    // Opened after the seeding and kept for all rows; currentPageKey reads its page from this
    // window.
    QVERIFY(program.openMainWindow(fixtures::Warden));
}

void tst_DoorDatasheetFeaturePages::cleanupTestCase()
{
    program.stop();
}

void tst_DoorDatasheetFeaturePages::cleanup()
{
    // Runs after each data row, also a failed one, and closes both sheets a row may have opened.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->findChild<client::DoorDatasheet*>())
            top->close();
    QCoreApplication::processEvents();
}

// Opens the sheet as the door helper does for every caller, and waits until it is filled.
client::DoorDatasheet* tst_DoorDatasheetFeaturePages::openSheet()
{
    // The sheets already open are noted first. The test's second call comes while the first sheet
    // for the same door is still open, and without this set the search could return that one,
    // whose button is hidden.
    QSet<client::DoorDatasheet*> earlier;
    for (QWidget* top : QApplication::topLevelWidgets())
        for (auto* each : top->findChildren<client::DoorDatasheet*>())
            earlier.insert(each);
    client::doorhelper::openDoorDatasheet(door, true, {});
    client::DoorDatasheet* sheet = nullptr;
    // Repeated until a new sheet for this door has its scroll area, which serves as the sign that
    // the form is built.
    const auto find = [&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            for (auto* each : top->findChildren<client::DoorDatasheet*>())
                if (!earlier.contains(each) && each->getDoorId() == door->getId()
                    && each->findChild<QScrollArea*>(QStringLiteral("mainScrollArea")))
                    sheet = each;
        return sheet != nullptr;
    };
    // Null after 20000 ms without such a sheet, so callers check the result before use.
    return QTest::qWaitFor(find, Patience) ? sheet : nullptr;
}

QString tst_DoorDatasheetFeaturePages::currentPageKey() const
{
    const auto current = program.mainWindow()->currentPage();
    // An empty string stands for no current page; it differs from both page keys, so the check
    // before the click also holds then.
    return current ? key(common::Privilege(current->interfaceType())) : QString();
}

void tst_DoorDatasheetFeaturePages::masterlockAndHeadcountRowsOpenAPlugInsPage_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("page");
    const QString masterlock = key(common::Privilege::of<common::IMasterlockPage>());
    const QString headcount = key(common::Privilege::of<common::IHeadcountPage>());
    // The layout picks the reader's side and the text picks the row in it, so the texts must match
    // the names given in initTestCase.
    QTest::newRow("IN reader's masterlock") << "specialInReaderFeaturesLayout"
                                            << "Lock in" << masterlock;
    QTest::newRow("IN reader's headcount") << "specialInReaderFeaturesLayout"
                                           << "Count in" << headcount;
    QTest::newRow("OUT reader's masterlock") << "specialOutReaderFeaturesLayout"
                                             << "Lock out" << masterlock;
    QTest::newRow("OUT reader's headcount") << "specialOutReaderFeaturesLayout"
                                            << "Count out" << headcount;
}

// Without a page bound the row has no button; with a plug-in's page its
// button opens it in the main window.
void tst_DoorDatasheetFeaturePages::masterlockAndHeadcountRowsOpenAPlugInsPage()
{
    QFETCH(QString, layout);
    QFETCH(QString, row);
    QFETCH(QString, page);
    auto* unbound = openSheet();
    QVERIFY(unbound);
    QPushButton* nowhere = featureButton(unbound, layout, row);
    // The button is expected to exist in the grid and be hidden, not to be absent. isHidden()
    // tells the button's own state, whether or not its parents are visible.
    QVERIFY(nowhere);
    QVERIFY(nowhere->isHidden());

    featurepagestest::LockAndCountPlugin plugin;
    plugin.load();
    auto loader = client::InjectorHelper::getInstance()->get<client::core::ClientPluginLoader>();
    loader->registerPlugin(&plugin);
    // Runs on every way out, including the return inside a failed QVERIFY. It is declared after
    // the plug-in and the loader, so it is destroyed before them and both are still alive when it
    // unloads.
    const auto unload = qScopeGuard([&loader] { loader->unloadAllPlugins(); });
    auto* sheet = openSheet();
    QVERIFY(sheet);
    QPushButton* lead = featureButton(sheet, layout, row);
    QVERIFY(lead);
    QVERIFY(!lead->isHidden());
    // For the row "Lock in" this is "Open Lock in".
    QCOMPARE(lead->accessibleName(), QStringLiteral("Open %1").arg(row));
    // The main window lives on between rows. If the page were already current, the comparison
    // after the click would pass without the click doing anything.
    QVERIFY(currentPageKey() != page);
    QTest::mouseClick(lead, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(currentPageKey(), page, Patience);
}

QTEST_MAIN(tst_DoorDatasheetFeaturePages)
#include "tst_DoorDatasheetFeaturePages.moc"
