// The doors and maps page from the main window's menu, as the program wires
// it: floor maps made, configured and deleted through the page's buttons and
// the map configuration dialog, hostile pictures and names refused, and the
// page's own promises: arguments applied once, a failing tab fails the save.
// The door list's own cases are in tst_DoorListTab.

#include "DoorsPageFixture.h"
#include "NextDialog.h"
#include "ScreenPicture.h"

#include "injection/InjectorHelper.h"
#include "maps/MapWidget.h"
#include "monitor/DoorListTab.h"
#include "monitor/DoorsAndMapsPage.h"
#include "monitor/MapConfigurationDialog.h"
#include "monitor/MapEditorView.h"
#include "pages/TabBase.h"
#include "session/FileDialogHandler.h"
#include "ui/UIFactory.h"
#include "openers/DoorOpeners.h"
#include "session/IMainWindow.h"
#include "helpers/uihelper.h"

#include "qorb/common/AsyncFunction.h"
#include "qorb/common/AsyncTaskService.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IMonitorAPIService.h"
#include "sarvik/common/IUploadFileService.h"
#include "sarvik/common/RelationWithKeys.h"
#include "sarvik/common/ui/IMapConfigurationDialog.h"
#include "sarvik/common/ui/IMapEditorView.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/Map.h"
#include "sarvik/db/MapDoorRelation.h"

#include <QBuffer>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

using namespace sarvik;
using namespace doorspage;

namespace {

std::shared_ptr<common::IUploadFileService> files()
{
    return client::InjectorHelper::getInstance()->get<common::IUploadFileService>();
}

// The stored file's bytes; empty when there is none.
QByteArray storedFile(const QUuid& id)
{
    // The handler writes into a local through a reference, so it is set before the task runs, and
    // the task runs synchronously: the answer must be in bytes before the function returns.
    QByteArray bytes;
    const auto task = files()->getFile(id);
    task->onFinished([&bytes](QByteArray data) { bytes = data; }, false);
    task->runSync(false);
    return bytes;
}

// Stores the picture as JPEG through the upload service. The id stays null when the task delivers
// none, which a caller can test with isNull().
QUuid storeFile(const QImage& picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPEG");
    QUuid id;
    const auto task = files()->storeFile(bytes);
    task->onFinished([&id](QUuid stored) { id = stored; }, false);
    task->runSync(false);
    return id;
}

QImage picture(const QSize& size, Qt::GlobalColor color)
{
    QImage image(size, QImage::Format_RGB32);
    // A QImage made from a size holds uninitialised pixels; the fill gives it defined content.
    image.fill(color);
    return image;
}

QPushButton* okButton(QDialog& dialog)
{
    // Relies on the dialog having a child named buttonBox; the result is null when that box has no
    // Ok button, which dialogReady checks.
    return dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok);
}

// The condition handed to inNextDialog: the dialog has finished its own initialisation and Ok can
// be clicked. A click on a disabled button would do nothing, and the test would then read a state
// that no click had caused.
bool dialogReady(client::MapConfigurationDialog& dialog)
{
    QPushButton* ok = okButton(dialog);
    return dialog.isInitialized() && ok && ok->isEnabled();
}

QString validationOf(QDialog& dialog)
{
    return dialog.findChild<QLabel*>(QStringLiteral("validationLabel"))->text();
}

// Replaces the name by key events instead of setText, so the edit's own input handling takes part
// as it does for an operator. The row with 51 characters needs this path to let the whole text
// through to the dialog's validation.
void typeName(QDialog& dialog, const QString& name)
{
    auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("nameEdit"));
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, name);
}

void browse(QDialog& dialog)
{
    // No file has to be picked by hand: the dialogs made by chooseFilesFrom hold a ChosenFile with
    // the test's path.
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("browseButton")), Qt::LeftButton);
}

// Gives null for a tab that is no map editor, such as the door list, for an editor without a
// widget and for a widget without a map. Callers can therefore run it over the whole of getTabs().
std::shared_ptr<db::Map> mapOf(common::ITabBase* tab)
{
    auto* view = dynamic_cast<common::IMapEditorView*>(tab);
    auto* widget = view ? view->mapWidget() : nullptr;
    return widget ? widget->map() : nullptr;
}

// The index of the map's tab; -1 when it has none.
int tabOf(client::DoorsAndMapsPage& page, int mapId)
{
    // The index is asked of the QTabWidget and not counted along getTabs(), so the two orders need
    // not agree. Index 0 is the door list, which is why the tests wait for a result above 0: that
    // rules out both "not there yet" and the door list.
    auto* tabs = page.findChild<QTabWidget*>(QStringLiteral("tabs"));
    for (common::ITabBase* tab : page.getTabs()) {
        const auto map = mapOf(tab);
        if (map && map->getId() == mapId)
            return tabs->indexOf(tab->widget());
    }
    return -1;
}

int currentTab(client::DoorsAndMapsPage& page)
{
    return page.findChild<QTabWidget*>(QStringLiteral("tabs"))->currentIndex();
}

// Clicks the middle of the tab as an operator would, instead of setting the index. An index of -1
// has no rectangle to click, so the map's tab must exist first.
void clickTab(client::DoorsAndMapsPage& page, int index)
{
    QTabBar* bar = page.findChild<QTabWidget*>(QStringLiteral("tabs"))->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
}

// A map tab whose save answers as told, for the page's own save.
class SavingTab : public client::TabBase,
                  public common::ITypedTabBase<common::IMapEditorView, common::details::IMapEditorViewMeta>
{
public:
    SavingTab(std::shared_ptr<client::core::SessionServiceBundle> bundle,
              std::shared_ptr<qorb::common::AsyncTaskService> tasks, common::ITabPageBase* page, bool answer)
        : TabBase(std::move(bundle), std::move(tasks), page), answer(answer)
    {
    }
    TaskPtr loadData() override { return getTaskService()->createParallel({}); }
    TaskPtr reloadData() override { return loadData(); }
    void initUi() override {}
    QString getName() const override { return QStringLiteral("stand-in"); }
    bool save() override
    {
        // Counted before the answer is given, so a refused save counts as well.
        ++saves;
        return answer;
    }
    void setEditEnabled(bool) override {}
    client::MapWidget* mapWidget() override { return nullptr; }

    const bool answer;
    int saves = 0;
};

} // namespace

// Qt Test runs the slots in the order of their declaration, and the cases build on each other
// through the store. The submenu case expects no maps yet;
// aFailedSaveAfterAPictureChangeKeepsTheOldPicture stores "Upper floor" and "Spare room", which
// later cases look up by name; the deleting case removes "Spare room"; the last case needs two
// maps left. A moved or singly run case can fail for that reason alone. QObject has to stay the
// first base class for moc.
class tst_DoorsAndMapsPage : public QObject, public DoorsPageFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    // Several cases compare questions.asked with absolute counts or read its first entry, so that
    // list has to start empty for them.
    void init() { begin(); }
    // Runs after a failed case too, so the next one does not meet its window. Page pointers from a
    // case are not to be kept beyond it.
    void cleanup() { program.closeMainWindow(); }

    void theMapIdOfTheArguments_data();
    void theMapIdOfTheArguments();
    void theSubmenuOpensThePageWithNothingToConfigure();
    void hostileInputGetsAMessageAndChangesNothing_data();
    void hostileInputGetsAMessageAndChangesNothing();
    void aNewMapStoresItsPictureAndItsTabBecomesCurrent();
    void aFailedSaveAfterAPictureChangeKeepsTheOldPicture();
    void pageArgumentsAreAppliedOncePerNavigation();
    void aMapTabReloadedMeanwhileLeavesTheChosenTab();
    void aSavedNewPictureReplacesTheOldOneAndTakesTheObjectsOff();
    void deletingAMapAsksThenRemovesIt();
    void theSaveFailsWhenAMapTabFails();

private:
    // The program's dialog row with the test's file chooser: it takes the same pack.
    void chooseFilesFrom(const QString& path);
    // A doorId of 0 stores the map without a door on it.
    int storeMap(const QString& name, const QUuid& picture, int doorId = 0);
    void renameStoredMap(int id, const QString& name);
    std::shared_ptr<db::Map> storedMap(const QString& name);

    QTemporaryDir folder;
    // Read when a dialog is created, not when the row is installed, because the row's lambda
    // captures this.
    QString chosenPath;
    // What initTestCase found in the table, kept so that cleanupTestCase can put it back.
    client::UIFactory::DialogCreator programDialogRow;
};

void tst_DoorsAndMapsPage::initTestCase()
{
    start();
    programDialogRow = client::UIFactory::dialogBindings[typeid(common::IMapConfigurationDialog)];
    // A failure here keeps the cases from running, so none of them works with an empty creator.
    QVERIFY(programDialogRow);
}

void tst_DoorsAndMapsPage::cleanupTestCase()
{
    // This runs even when initTestCase failed, and an empty creator must not be written into the
    // table. The restore matters because the test's row captures this object, while the table is
    // static.
    if (programDialogRow)
        client::UIFactory::dialogBindings[typeid(common::IMapConfigurationDialog)] = programDialogRow;
    stop();
}

void tst_DoorsAndMapsPage::chooseFilesFrom(const QString& path)
{
    chosenPath = path;
    // The row stays in place for the following cases until it is replaced or cleanupTestCase
    // restores the program's.
    client::UIFactory::dialogBindings[typeid(common::IMapConfigurationDialog)] =
        [this](const qorb::any& pack) -> common::IDialogBase* {
        // The pack must hold exactly the Arguments type of the interface, the same as the
        // program's row receives; it is taken apart into the page arguments and the parent.
        const auto& [args, parent] = qorb::any_cast<common::IMapConfigurationDialog::Arguments>(pack);
        return new client::MapConfigurationDialog(
            screens.bundle(), screens.tasks(), client::InjectorHelper::getInstance()->get<common::IMonitorAPIService>(),
            files(), std::make_shared<fixtures::ChosenFile>(chosenPath), args, parent);
    };
}

// Writes straight to the store, past the page and the dialog, and returns the new map's id. The
// picture is kept in the map as the text of the file's id.
int tst_DoorsAndMapsPage::storeMap(const QString& name, const QUuid& picture, int doorId)
{
    auto map = std::static_pointer_cast<db::Map>(screens.store().create(db::EntityType::Map));
    map->setName(name);
    map->setImageUrl(picture.toString());
    map->setZoomLevel(1.0);
    map->setDefaultColorization(-1);
    auto set = std::make_shared<common::DataSet>();
    // Entities go under the tag joined with their type name, relations under the bare tag.
    set->addEntities({map}, common::DataSet::createdTag + map->getTypeName());
    if (doorId) {
        auto link = std::make_shared<db::MapDoorRelation>();
        link->setPosX(120);
        link->setPosY(80);
        // The link is keyed by map->getId() before anything is persisted, so it relies on create()
        // having given the map its id. Map and link then go in as one set.
        set->addRelations({common::RelationWithKeys(link, map->getId(), doorId)}, common::DataSet::createdTag);
    }
    screens.store().persistDataSet(set);
    return map->getId();
}

// Plays the other workstation: the change goes in through the store and not through the page.
// Writing the name the map already has still counts as an update, which the reload case uses.
void tst_DoorsAndMapsPage::renameStoredMap(int id, const QString& name)
{
    auto map = std::static_pointer_cast<db::Map>(
        screens.store().getById(db::EntityType::Map, id, common::EntityQueryMethod::Current));
    map->setName(name);
    auto set = std::make_shared<common::DataSet>();
    set->addEntities({map}, common::DataSet::updatedTag + map->getTypeName());
    screens.store().persistDataSet(set);
}

// Asks the store anew at each call, so it can stand in a retried condition. The first map with the
// name wins; null means there is none.
std::shared_ptr<db::Map> tst_DoorsAndMapsPage::storedMap(const QString& name)
{
    for (const auto& map : screens.stored<db::Map>())
        if (map->getName() == name)
            return map;
    return nullptr;
}

void tst_DoorsAndMapsPage::theMapIdOfTheArguments_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("mapId");
    QTest::newRow("none") << QVariant() << 0;
    QTest::newRow("an int") << QVariant(12) << 12;
    QTest::newRow("numeric text") << QVariant(QStringLiteral("12")) << 12;
    QTest::newRow("text") << QVariant(QStringLiteral("twelve")) << 0;
    // QVariant would readily convert this to 1, and 12.5 below to a whole number, while -3 is an
    // int already. Each must give 0 instead of passing for a map's id.
    QTest::newRow("a flag") << QVariant(true) << 0;
    QTest::newRow("a fraction") << QVariant(12.5) << 0;
    QTest::newRow("negative") << QVariant(-3) << 0;
}

void tst_DoorsAndMapsPage::theMapIdOfTheArguments()
{
    QFETCH(QVariant, value);
    QFETCH(int, mapId);
    QMap<QString, QVariant> args{{QStringLiteral("other"), 5}};
    // For the row "none" the key is left out altogether, while "other" stays in the arguments and
    // must not be taken for the id.
    if (value.isValid())
        args.insert(QStringLiteral("mapId"), value);
    QCOMPARE(client::MapConfigurationDialog::mapIdFrom(args), mapId);
}

void tst_DoorsAndMapsPage::theSubmenuOpensThePageWithNothingToConfigure()
{
    auto* page = openPage(fixtures::Warden);
    QVERIFY(page);
    // Holds as long as no map is stored: the one tab is the door list.
    QCOMPARE(page->findChild<QTabWidget*>(QStringLiteral("tabs"))->count(), 1);
    QVERIFY(page->findChild<client::DoorListTab*>());
    QToolButton* configure = page->getToolButton(client::uihelper::Edit);
    QVERIFY(configure);
    QVERIFY(!configure->isEnabled());
    QCOMPARE(configure->toolTip(), QStringLiteral("No map to configure."));
    QToolButton* newMap = page->getToolButton(client::uihelper::Add);
    QVERIFY(newMap && newMap->isEnabled());
    // The door list is the one tab: its state says so.
    QCOMPARE(page->serialize().getCurrentTab(), std::optional<int>(-1));
}

void tst_DoorsAndMapsPage::hostileInputGetsAMessageAndChangesNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("file");
    // The part of the "Map image" message expected on browsing; empty when the file is good and no
    // such message may come.
    QTest::addColumn<QString>("told");
    // What the validation label must say after the click on Ok.
    QTest::addColumn<QString>("refusal");
    // The length the file is stretched to after writing; 0 leaves it as written. The values are
    // given as qint64 because a row's data must match the column's type exactly.
    QTest::addColumn<qint64>("fileSize");

    QByteArray jpeg;
    {
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        // A flat picture would shrink to little more than headers. This pattern gives the JPEG a
        // long body, so the half used below still begins like a proper picture and breaks off in
        // the pixel data.
        QImage noise(400, 300, QImage::Format_RGB32);
        for (int y = 0; y < noise.height(); ++y)
            for (int x = 0; x < noise.width(); ++x)
                noise.setPixel(x, y, qRgb((x * 7) % 256, (y * 13) % 256, (x * y) % 256));
        noise.save(&buffer, "JPEG");
    }
    const QString noPicture = QStringLiteral("A map must have a valid image");
    const QString badName = QStringLiteral("A map must have a name between 3 and 50 characters.");
    QTest::newRow("not a picture") << "Cellar" << QByteArray("just some words") << "Cannot load" << noPicture
                                   << qint64(0);
    QTest::newRow("a truncated JPEG") << "Cellar" << jpeg.left(jpeg.size() / 2) << "Cannot load" << noPicture
                                      << qint64(0);
    // A picture with 51 MB behind it (a sparse file): refused by its size before any decoding.
    QTest::newRow("a huge picture") << "Cellar" << jpeg << "too large" << noPicture << qint64(51) * 1024 * 1024;
    // One below and one above the allowed 3 to 50 characters, each with a good picture, so the
    // name alone can be the reason for the refusal.
    QTest::newRow("a name of 2") << "Ce" << jpeg << QString() << badName << qint64(0);
    QTest::newRow("a name of 51") << QString(51, QLatin1Char('c')) << jpeg << QString() << badName << qint64(0);
}

void tst_DoorsAndMapsPage::hostileInputGetsAMessageAndChangesNothing()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, file);
    QFETCH(QString, told);
    QFETCH(QString, refusal);
    QFETCH(qint64, fileSize);
    const QString path = folder.filePath(QStringLiteral("hostile.jpg"));
    {
        // The inner block closes the file, so its bytes are on disk before the dialog reads them.
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(file);
        // Growing the file leaves the JPEG intact at its start: the content is still a picture and
        // its size is what remains to refuse. 51 * 1024 * 1024 makes 53477376 bytes.
        if (fileSize > 0)
            QVERIFY(out.resize(fileSize));
    }
    const auto removeFile = qScopeGuard([path] { QFile::remove(path); });
    chooseFilesFrom(path);
    const int maps = screens.stored<db::Map>().size();
    auto* page = openPage(fixtures::Warden);
    QVERIFY(page);
    // Filled inside the dialog's callback and compared after it, since a failing check within the
    // lambda would return from the lambda alone. Had the callback not run, the empty text would
    // fail the comparison with the refusal.
    QString shown;
    bool stillOpen = false;
    // Set up before the click on the Add button, which is what opens the dialog.
    inNextDialog<client::MapConfigurationDialog>(
        [&](client::MapConfigurationDialog& dialog) {
            typeName(dialog, name);
            browse(dialog);
            QTest::mouseClick(okButton(dialog), Qt::LeftButton);
            // Read straight after the click, so the validation has to answer within it.
            shown = validationOf(dialog);
            stillOpen = dialog.isVisible();
            // A refused dialog stays open; without this the wait for openedDialogs to empty would
            // run out.
            dialog.reject();
        },
        dialogReady);
    QTest::mouseClick(page->getToolButton(client::uihelper::Add), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(client::UIFactory::openedDialogs.isEmpty(), Patience);
    QCOMPARE(shown, refusal);
    QVERIFY(stillOpen);
    QStringList refused;
    for (const auto& request : qAsConst(questions.asked))
        if (request.title == QLatin1String("Map image"))
            refused << request.text;
    if (told.isEmpty()) {
        QVERIFY2(refused.isEmpty(), qPrintable(refused.join('\n')));
    } else {
        // The count comes first: it proves there is an entry for first() to read, and that one bad
        // file brings one message.
        QCOMPARE(refused.size(), 1);
        QVERIFY2(refused.first().contains(told), qPrintable(refused.first()));
    }
    // That nothing happens cannot be waited for, so a save begun by mistake gets a moment to reach
    // the store before the maps are counted.
    QTest::qWait(100);
    QCOMPARE(screens.stored<db::Map>().size(), maps);
}

void tst_DoorsAndMapsPage::aNewMapStoresItsPictureAndItsTabBecomesCurrent()
{
    const QString path = folder.filePath(QStringLiteral("ground.png"));
    QVERIFY(picture({160, 120}, Qt::darkCyan).save(path));
    chooseFilesFrom(path);
    auto* page = openPage(fixtures::Warden);
    QVERIFY(page);
    inNextDialog<client::MapConfigurationDialog>(
        [](client::MapConfigurationDialog& dialog) {
            QCOMPARE(dialog.findChild<QLineEdit*>(QStringLiteral("nameEdit"))->text(), QStringLiteral("New map"));
            typeName(dialog, QStringLiteral("Ground floor"));
            browse(dialog);
            // Taken once the name and picture are in and before Ok closes the dialog.
            takeScreenPicture(&dialog, QStringLiteral("map-configuration-dialog"));
            QTest::mouseClick(okButton(dialog), Qt::LeftButton);
        },
        dialogReady);
    QTest::mouseClick(page->getToolButton(client::uihelper::Add), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(client::UIFactory::openedDialogs.isEmpty(), Patience);

    std::shared_ptr<db::Map> map;
    // The assignment sits in the condition so that each retry asks the store again and the map
    // found is kept for the checks below.
    QTRY_VERIFY_WITH_TIMEOUT((map = storedMap(QStringLiteral("Ground floor"))) != nullptr, Patience);
    const QUuid file(map->getImageUrl());
    // A text that is no UUID gives a null id, so this proves that the map names a stored file and
    // not, say, the chosen path.
    QVERIFY2(!file.isNull(), qPrintable(map->getImageUrl()));
    const QImage stored = QImage::fromData(storedFile(file), "JPEG");
    // The size is what can be compared exactly; JPEG is lossy, so colours may come back slightly
    // changed.
    QCOMPARE(stored.size(), QSize(160, 120));
    QTRY_VERIFY_WITH_TIMEOUT(tabOf(*page, map->getId()) > 0, Patience);
    QTRY_COMPARE_WITH_TIMEOUT(currentTab(*page), tabOf(*page, map->getId()), Patience);
    QTRY_VERIFY_WITH_TIMEOUT(page->getToolButton(client::uihelper::Edit)->isEnabled(), Patience);
}

void tst_DoorsAndMapsPage::aFailedSaveAfterAPictureChangeKeepsTheOldPicture()
{
    const QUuid oldFile = storeFile(picture({80, 60}, Qt::yellow));
    QVERIFY(!oldFile.isNull());
    // The door link is there to show at the end that a failed save leaves the map's objects alone.
    const int upper = storeMap(QStringLiteral("Upper floor"), oldFile, doorNamed("Front"));
    // This map exists to take the name "Loft" while the dialog is open, which makes the save
    // collide.
    const int spare = storeMap(QStringLiteral("Spare room"), storeFile(picture({40, 30}, Qt::gray)));
    const QString path = folder.filePath(QStringLiteral("upper.png"));
    QVERIFY(picture({200, 100}, Qt::magenta).save(path));
    chooseFilesFrom(path);
    auto* page = openPage(fixtures::Warden);
    QVERIFY(page);
    QTRY_VERIFY_WITH_TIMEOUT(tabOf(*page, upper) > 0, Patience);
    clickTab(*page, tabOf(*page, upper));
    QToolButton* configure = page->getToolButton(client::uihelper::Edit);
    // Configuring acts on the current map tab, so the button is awaited after the tab is chosen.
    QTRY_VERIFY_WITH_TIMEOUT(configure->isEnabled(), Patience);

    QString shown;
    inNextDialog<client::MapConfigurationDialog>(
        [&](client::MapConfigurationDialog& dialog) {
            QCOMPARE(dialog.findChild<QLineEdit*>(QStringLiteral("nameEdit"))->text(), QStringLiteral("Upper floor"));
            browse(dialog);
            typeName(dialog, QStringLiteral("Loft"));
            // Meanwhile another workstation takes the name: the backend refuses the save.
            renameStoredMap(spare, QStringLiteral("Loft"));
            QTest::mouseClick(okButton(dialog), Qt::LeftButton);
            // The first question is "Delete map data?" from the picture change. A second question,
            // or a note, is therefore the answer to the failed save.
            QTRY_VERIFY_WITH_TIMEOUT(questions.asked.size() >= 2 || !notes.asked.isEmpty(), Patience);
            // Ok being enabled again shows that the dialog has come back from the save; whether it
            // is still open is read after that.
            QTRY_VERIFY_WITH_TIMEOUT(okButton(dialog)->isEnabled(), Patience);
            shown = dialog.isVisible() ? QStringLiteral("open") : QStringLiteral("closed");
            dialog.reject();
        },
        dialogReady);
    QTest::mouseClick(configure, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(client::UIFactory::openedDialogs.isEmpty(), Patience);
    QCOMPARE(questions.asked.first().title, QStringLiteral("Delete map data?"));
    QCOMPARE(shown, QStringLiteral("open"));

    const auto map = screens.store().getById(db::EntityType::Map, upper, common::EntityQueryMethod::Current);
    // The three checks cover what a half-done save could have lost: the map still names the old
    // file, the file's bytes are still stored, and the door is still on this one map.
    QCOMPARE(std::static_pointer_cast<db::Map>(map)->getImageUrl(), oldFile.toString());
    QVERIFY(!storedFile(oldFile).isEmpty());
    QCOMPARE(screens.storedRelated(db::MapDoorRelation::MapHandle, {doorNamed("Front")}).value(doorNamed("Front")),
             QList<int>{upper});
    // Later cases look this map up as "Spare room".
    renameStoredMap(spare, QStringLiteral("Spare room"));
}

void tst_DoorsAndMapsPage::pageArgumentsAreAppliedOncePerNavigation()
{
    const int front = doorNamed("Front");
    const auto upper = storedMap(QStringLiteral("Upper floor"));
    QVERIFY(upper);
    // The window is opened without the page, because showOnMap must be the navigation that brings
    // it up with arguments.
    QVERIFY(program.openMainWindow(fixtures::Warden));
    client::doorhelper::showOnMap(*program.mainWindow(), front);
    client::DoorsAndMapsPage* page = nullptr;
    // The cast gives null while another page is current, so the condition waits for the right one
    // and leaves it in page.
    QTRY_VERIFY_WITH_TIMEOUT((page = dynamic_cast<client::DoorsAndMapsPage*>(program.mainWindow()->currentPage().get()))
                                 != nullptr,
                             Patience);
    QTRY_VERIFY_WITH_TIMEOUT(tabOf(*page, upper->getId()) > 0, Patience);
    QTRY_COMPARE_WITH_TIMEOUT(currentTab(*page), tabOf(*page, upper->getId()), Patience);
    QVERIFY(page->isEntityOnMap(db::EntityType::Door, front));
    QVERIFY(!page->isEntityOnMap(db::EntityType::Door, doorNamed("Vault")));

    // The operator goes to the door list; the map tab that becomes ready again leaves him there.
    clickTab(*page, 0);
    QCOMPARE(currentTab(*page), 0);
    common::ITabBase* mapTab = nullptr;
    for (common::ITabBase* tab : page->getTabs())
        if (mapOf(tab) && mapOf(tab)->getId() == upper->getId())
            mapTab = tab;
    QVERIFY(mapTab);
    // The editor's signals live on a separate QObject, reached through signalObject().
    auto* meta = qobject_cast<common::details::IMapEditorViewMeta*>(mapTab->signalObject());
    QVERIFY(meta);
    // Emitted by hand in place of a real reload. Slots connected directly run within the emit,
    // queued ones during the wait below; if the page still held its arguments, it would jump back
    // to the map here.
    emit meta->mapReady();
    if (auto* widget = dynamic_cast<common::IMapEditorView*>(mapTab)->mapWidget())
        emit widget->imageLoaded();
    QTest::qWait(100);
    QCOMPARE(currentTab(*page), 0);

    // A new navigation applies its arguments again.
    client::doorhelper::showOnMap(*program.mainWindow(), front);
    // The page pointer from the first navigation is used again, so the window has to keep that
    // page when it is navigated to a second time.
    QTRY_COMPARE_WITH_TIMEOUT(currentTab(*page), tabOf(*page, upper->getId()), Patience);
}

// Another workstation changes a map while the operator looks at an other
// one: its tab reloads, and the operator picks the door list meanwhile.
void tst_DoorsAndMapsPage::aMapTabReloadedMeanwhileLeavesTheChosenTab()
{
    const auto upper = storedMap(QStringLiteral("Upper floor"));
    const auto spare = storedMap(QStringLiteral("Spare room"));
    QVERIFY(upper && spare);
    auto* page = openPage(fixtures::Warden);
    QVERIFY(page);
    common::ITabBase* spareTab = nullptr;
    // Both tabs must be there before the search, or spareTab would stay null and be dereferenced
    // below.
    QTRY_VERIFY_WITH_TIMEOUT(tabOf(*page, upper->getId()) > 0 && tabOf(*page, spare->getId()) > 0, Patience);
    for (common::ITabBase* tab : page->getTabs())
        if (mapOf(tab) && mapOf(tab)->getId() == spare->getId())
            spareTab = tab;
    auto* spareMeta = qobject_cast<common::details::IMapEditorViewMeta*>(spareTab->signalObject());
    QVERIFY(spareMeta);
    clickTab(*page, tabOf(*page, upper->getId()));
    QCOMPARE(currentTab(*page), tabOf(*page, upper->getId()));

    // The click comes as the reload begins, before it has ended.
    bool clicked = false;
    // Just the first revertRequested clicks; the exchange makes later ones do nothing. The lambda
    // refers to locals, so the guard cuts the connection before they go, and with page as context
    // it ends with the page too.
    const QMetaObject::Connection click =
        connect(spareMeta, &common::details::IMapEditorViewMeta::revertRequested, page, [&] {
            if (!std::exchange(clicked, true))
                clickTab(*page, 0);
        });
    const auto unhook = qScopeGuard([click] { disconnect(click); });
    // In place before the rename, so the signal cannot slip by.
    QSignalSpy reloaded(spareMeta, &common::details::IMapEditorViewMeta::mapReady);
    // The name stays the same; the update in the store is enough to make the tab reload.
    renameStoredMap(spare->getId(), QStringLiteral("Spare room"));
    QTRY_VERIFY_WITH_TIMEOUT(!reloaded.isEmpty(), Patience);
    // Without this the case could pass with no click during the reload, and so prove nothing about
    // its order.
    QVERIFY(clicked);
    QCOMPARE(currentTab(*page), 0);
}

void tst_DoorsAndMapsPage::aSavedNewPictureReplacesTheOldOneAndTakesTheObjectsOff()
{
    const auto upper = storedMap(QStringLiteral("Upper floor"));
    QVERIFY(upper);
    // Copied before the change, because the map's own image id is about to be replaced.
    const QUuid oldFile(upper->getImageUrl());
    QVERIFY(!storedFile(oldFile).isEmpty());
    const int front = doorNamed("Front");
    // Proves the door is on the map beforehand; otherwise its absence at the end would mean
    // nothing.
    QCOMPARE(screens.storedRelated(db::MapDoorRelation::MapHandle, {front}).value(front), QList<int>{upper->getId()});
    const QString path = folder.filePath(QStringLiteral("upper-new.png"));
    QVERIFY(picture({120, 90}, Qt::darkGreen).save(path));
    chooseFilesFrom(path);
    auto* page = openPage(fixtures::Warden);
    QVERIFY(page);
    QTRY_VERIFY_WITH_TIMEOUT(tabOf(*page, upper->getId()) > 0, Patience);
    clickTab(*page, tabOf(*page, upper->getId()));
    QToolButton* configure = page->getToolButton(client::uihelper::Edit);
    QTRY_VERIFY_WITH_TIMEOUT(configure->isEnabled(), Patience);
    inNextDialog<client::MapConfigurationDialog>(
        [](client::MapConfigurationDialog& dialog) {
            browse(dialog);
            QTest::mouseClick(okButton(dialog), Qt::LeftButton);
        },
        dialogReady);
    QTest::mouseClick(configure, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(client::UIFactory::openedDialogs.isEmpty(), Patience);

    // The dialog may be gone before the store shows the change, so the map is fetched again until
    // it names another file.
    QTRY_VERIFY_WITH_TIMEOUT(storedMap(QStringLiteral("Upper floor"))->getImageUrl() != oldFile.toString(), Patience);
    const QUuid newFile(storedMap(QStringLiteral("Upper floor"))->getImageUrl());
    QCOMPARE(QImage::fromData(storedFile(newFile), "JPEG").size(), QSize(120, 90));
    // The old file goes once the map no longer names it; the door is off the map.
    QTRY_VERIFY_WITH_TIMEOUT(storedFile(oldFile).isEmpty(), Patience);
    QVERIFY(screens.storedRelated(db::MapDoorRelation::MapHandle, {front}).value(front).isEmpty());
}

void tst_DoorsAndMapsPage::deletingAMapAsksThenRemovesIt()
{
    const auto spare = storedMap(QStringLiteral("Spare room"));
    QVERIFY(spare);
    auto* page = openPage(fixtures::Warden);
    QVERIFY(page);
    QTRY_VERIFY_WITH_TIMEOUT(tabOf(*page, spare->getId()) > 0, Patience);
    const int tabs = page->findChild<QTabWidget*>(QStringLiteral("tabs"))->count();
    clickTab(*page, tabOf(*page, spare->getId()));
    QToolButton* remove = page->getToolButton(client::uihelper::Delete);
    QTRY_VERIFY_WITH_TIMEOUT(remove->isEnabled(), Patience);

    answers.insert(QStringLiteral("Delete map?"), QMessageBox::No);
    QTest::mouseClick(remove, Qt::LeftButton);
    // Checked right after the click: the question is asked within it, not later.
    QCOMPARE(questions.asked.size(), 1);
    // Time for a deletion that ignored the "No" to show itself in the store.
    QTest::qWait(200);
    QVERIFY(storedMap(QStringLiteral("Spare room")));

    answers.insert(QStringLiteral("Delete map?"), QMessageBox::Yes);
    QTest::mouseClick(remove, Qt::LeftButton);
    // Two in total: the first answer is not remembered, and the second click asks again.
    QCOMPARE(questions.asked.size(), 2);
    QTRY_VERIFY_WITH_TIMEOUT(!storedMap(QStringLiteral("Spare room")), Patience);
    QTRY_COMPARE_WITH_TIMEOUT(page->findChild<QTabWidget*>(QStringLiteral("tabs"))->count(), tabs - 1, Patience);
    // The shared pointer keeps the deleted map's object alive, so its id can still be asked for.
    QCOMPARE(tabOf(*page, spare->getId()), -1);
    QVERIFY(storedMap(QStringLiteral("Upper floor")));
}

void tst_DoorsAndMapsPage::theSaveFailsWhenAMapTabFails()
{
    auto& rows = client::UIFactory::tabBindings;
    // A copy, not a reference: the table's entry is overwritten below and the guard needs the old
    // value.
    const auto programRow = rows[typeid(common::IMapEditorView)];
    const auto restore = qScopeGuard([&rows, programRow] { rows[typeid(common::IMapEditorView)] = programRow; });
    // The stored maps get stand-in tabs: the first refuses to save.
    QList<SavingTab*> made;
    // The row refers to the local list made, so it must be out of the table before the function
    // ends; the guard sees to that on an early return as well.
    rows[typeid(common::IMapEditorView)] = [this, &made](common::ITabPageBase* host,
                                                         const qorb::any&) -> common::ITabBase* {
        // The list is empty for the first tab, which gets false and refuses; the following ones
        // find it filled and get true.
        auto* tab = new SavingTab(screens.bundle(), screens.tasks(), host, !made.isEmpty());
        made << tab;
        return tab;
    };
    // With a single map there would be no succeeding tab after the failing one. "Ground floor" and
    // "Upper floor" are left from the earlier cases.
    QVERIFY(screens.stored<db::Map>().size() >= 2);
    auto* page = openPage(fixtures::Warden);
    QVERIFY(page);
    QTRY_COMPARE_WITH_TIMEOUT(made.size(), screens.stored<db::Map>().size(), Patience);
    // One refusal must decide the result even though later tabs succeed, and the counts below show
    // that it does not keep the others from being saved.
    QVERIFY(!page->save());
    for (SavingTab* tab : qAsConst(made))
        QCOMPARE(tab->saves, 1);
    program.closeMainWindow();
}

// Makes the QApplication the widgets need. The moc output is included after it because the
// Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(tst_DoorsAndMapsPage)
#include "tst_DoorsAndMapsPage.moc"
