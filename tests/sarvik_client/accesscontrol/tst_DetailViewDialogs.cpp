// The area and rule dialogs of the interlock, anti-passback and multicard pages' detail views, each page in the
// real main window over the in-process backend. New and Save pressed at once, before the new area's dialog has
// loaded: no dialog shows, also while the save holds the page, and the save leaves the store as it was; an area
// made afterwards is saved. A stored area deleted on the page leaves the store with nothing of it, and its save
// logs no warning. After a tab's save, Edit takes no press until the tab has read back what the save stored.
#include "HeldAnswer.h"
#include "MessageBoxAnswers.h"
#include "NextDialog.h"
#include "ProgramScreens.h"
#include "ScreenClicks.h"
#include "StoredDoors.h"

#include "accesscontrol/AnitPassbackAreaReaderSettings.h"
#include "accesscontrol/AntiPassbackPageVexa.h"
#include "accesscontrol/InterlockDoorsWidget.h"
#include "accesscontrol/InterlockPage.h"
#include "accesscontrol/MultiCardPage.h"

#include "dialogs/DialogBase.h"
#include "masterdetail/DetailViewBase.h"
#include "masterdetail/MasterDetailView.h"
#include "models/CheckableEntityModel.h"
#include "registration/ProviderProtocol.h"
#include "selectors/EntitySelector.h"
#include "ui/MainMenus.h"
#include "ui/MenuRegistry.h"
#include "session/IMainWindow.h"
#include "text/AsyncMessageBox.h"
#include "text/ModalMessageBox.h"
#include "ui/UIFactory.h"
#include "widgets/EditorComponent.h"
#include "widgets/SmartToolBar.h"

#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/AdvancedControlAPIServiceTags.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IAdvancedControlAPIService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/ui/IAntiPassbackAreaDialog.h"
#include "sarvik/common/ui/IAntiPassbackPage.h"
#include "sarvik/common/ui/IInterlockAreaDialog.h"
#include "sarvik/common/ui/IInterlockPage.h"
#include "sarvik/common/ui/IMultiCardPage.h"
#include "sarvik/common/ui/IMulticardGroupsDialog.h"
#include "sarvik/db/ACUAntiPassbackAreaReadersRelation.h"
#include "sarvik/db/AccessGroup.h"
#include "sarvik/db/AdminPrivilegeAccessLevel.h"
#include "sarvik/db/AntiPassbackAreaACU.h"
#include "sarvik/db/InterlockConfig.h"
#include "sarvik/db/InterlockConfigDoorsRelation.h"
#include "sarvik/db/MulticardGroupRulesRelation.h"
#include "sarvik/db/MulticardRuleGroupMinimum.h"
#include "sarvik/db/Reader.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMutex>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QToolButton>
#include <QtTest>

#include <typeindex>

using namespace sarvik;
using client::ModalMessageBox;
using Level = db::AdminPrivilegeAccessLevel;

namespace {

const QString& Editor = fixtures::Clerk;
constexpr int Patience = 10000;
constexpr int NewId = 1;
constexpr int DeleteId = 7;

// A facade call's answer held back (the save's, the read's); the facade's own method comes back when it goes.
class HeldCall
{
public:
    virtual ~HeldCall() = default;
    virtual int waiting() const = 0;
};

template <typename Tag>
class HeldCallOf : public HeldCall
{
public:
    HeldCallOf() { answer.hold(); }
    int waiting() const override { return answer.waiting(); }

private:
    fixtures::HeldAnswer<Tag> answer;
};

// One page of the table: how it is opened, how its dialog makes the area "Dock pair" of both doors (the rule of
// the one group), what the store holds of such areas, as "name:parts", and how its save's and its read's answers are
// held.
struct Screen
{
    QString menuItem;
    QString pair;
    std::type_index page = typeid(void);
    std::type_index dialog = typeid(void);
    QString master;
    QString areasView;
    std::function<void(QDialog&)> makePair;
    std::function<QStringList(fixtures::ScreenFixture&)> stored;
    std::function<std::unique_ptr<HeldCall>()> holdSave;
    std::function<std::unique_ptr<HeldCall>()> holdRead;
};

// A box without text toggles only on its indicator, where an operator clicks.
void tick(QCheckBox* box)
{
    QVERIFY(box && box->isVisible() && box->isEnabled());
    QStyleOptionButton option;
    option.initFrom(box);
    const QRect indicator = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
    QTest::mouseClick(box, Qt::LeftButton, {}, indicator.center());
}

QAbstractButton* okOf(QDialog& dialog)
{
    auto* box = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    return box ? box->button(QDialogButtonBox::Ok) : nullptr;
}

void typeName(QDialog& dialog, const char* field)
{
    auto* name = dialog.findChild<QLineEdit*>(QString::fromLatin1(field));
    QVERIFY(name);
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("Dock pair"));
}

template <typename Entity>
QStringList storedWithParts(fixtures::ScreenFixture& screens, db::HandleType parts)
{
    const auto all = screens.stored<Entity>();
    QList<int> ids;
    for (const auto& entity : all)
        ids << entity->getId();
    const auto linked = screens.storedRelated(parts, ids);
    QStringList texts;
    for (const auto& entity : all)
        texts << QStringLiteral("%1:%2").arg(entity->getName()).arg(linked.value(entity->getId()).size());
    texts.sort();
    return texts;
}

Screen interlock()
{
    return {QStringLiteral("Interlock"),
            QStringLiteral("Dock pair:2"),
            typeid(client::InterlockPage),
            typeid(common::IInterlockAreaDialog),
            QStringLiteral("Dock"),
            QStringLiteral("areasTreeView"),
            [](QDialog& dialog) {
                typeName(dialog, "nameEdit");
                for (auto* box : dialog.findChildren<QCheckBox*>(QStringLiteral("doorCheckBox")))
                    tick(box);
            },
            [](fixtures::ScreenFixture& screens) {
                return storedWithParts<db::InterlockConfig>(screens, db::InterlockConfigDoorsRelation::DoorsHandle);
            },
            [] { return std::make_unique<HeldCallOf<common::AdvancedControlAPIService_SaveDataForInterlockPage>>(); },
            [] { return std::make_unique<HeldCallOf<common::AdvancedControlAPIService_GetDataForInterlockPage>>(); }};
}

Screen antiPassback()
{
    return {
        QStringLiteral("Anti-passback"),
        QStringLiteral("Dock pair:2"),
        typeid(client::AntiPassbackPageVexa),
        typeid(common::IAntiPassbackAreaDialog),
        QStringLiteral("Dock"),
        QStringLiteral("areasTreeView"),
        [](QDialog& dialog) {
            typeName(dialog, "nameEdit");
            const auto rows = dialog.findChildren<client::AnitPassbackAreaReaderSettings*>();
            QCOMPARE(rows.size(), 2);
            tick(rows.at(0)->findChild<QCheckBox*>(QStringLiteral("inCheckbox")));
            tick(rows.at(1)->findChild<QCheckBox*>(QStringLiteral("outCheckbox")));
        },
        [](fixtures::ScreenFixture& screens) {
            return storedWithParts<db::AntiPassbackAreaACU>(screens,
                                                            db::ACUAntiPassbackAreaReadersRelation::ReadersHandle);
        },
        [] { return std::make_unique<HeldCallOf<common::AdvancedControlAPIService_SaveDataForAntipassbackPage>>(); },
        [] { return std::make_unique<HeldCallOf<common::AdvancedControlAPIService_GetDataForAntiPassbackPage>>(); }};
}

Screen multicard()
{
    return {QStringLiteral("Multicard"),
            QStringLiteral("Dock pair:1"),
            typeid(client::MultiCardPage),
            typeid(common::IMulticardGroupsDialog),
            QStringLiteral("Dock door A reader 1"),
            QStringLiteral("groupsTreeView"),
            [](QDialog& dialog) {
                typeName(dialog, "nameLineEdit");
                auto* model = static_cast<client::core::CheckableEntityModel*>(
                    dialog.findChild<client::core::EntitySelector*>()->model());
                const QModelIndex crew = fixtures::findRow(model, QStringLiteral("Crew"));
                QVERIFY(crew.isValid());
                model->setChecked(crew, true);
            },
            [](fixtures::ScreenFixture& screens) {
                return storedWithParts<db::MulticardRuleGroupMinimum>(screens,
                                                                      db::MulticardGroupRulesRelation::GroupsHandle);
            },
            [] { return std::make_unique<HeldCallOf<common::AdvancedControlAPIService_SaveDataForMulticardPage>>(); },
            [] { return std::make_unique<HeldCallOf<common::AdvancedControlAPIService_GetDataForMulticardPage>>(); }};
}

// Presses the button with the mouse in the turn it becomes enabled, once: the first moment an operator could.
class PressOnceEnabled : public QObject
{
public:
    explicit PressOnceEnabled(QAbstractButton* button) : button(button) { button->installEventFilter(this); }
    bool pressed() const { return done; }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!done && watched == button && event->type() == QEvent::EnabledChange && button->isEnabled()) {
            done = true;
            QTest::mouseClick(button, Qt::LeftButton);
        }
        return false;
    }

private:
    QAbstractButton* const button;
    bool done = false;
};

// The warnings logged while it exists, from any thread.
class WarningLog
{
public:
    WarningLog() : previous(qInstallMessageHandler(&WarningLog::record)) { texts().clear(); }
    ~WarningLog() { qInstallMessageHandler(previous); }
    QStringList containing(const QString& part) const
    {
        const QMutexLocker lock(&mutex());
        return texts().filter(part);
    }

private:
    static QMutex& mutex()
    {
        static QMutex shared;
        return shared;
    }
    static QStringList& texts()
    {
        static QStringList logged;
        return logged;
    }
    static void record(QtMsgType type, const QMessageLogContext&, const QString& text)
    {
        if (type != QtWarningMsg)
            return;
        const QMutexLocker lock(&mutex());
        texts() << text;
    }
    const QtMessageHandler previous;
};

} // namespace

Q_DECLARE_METATYPE(Screen)

class tst_DetailViewDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void newThenSaveAtOnceLeavesTheStoreAsItWas_data();
    void newThenSaveAtOnceLeavesTheStoreAsItWas();
    void aDeletedAreaGoesWithoutWarnings_data();
    void aDeletedAreaGoesWithoutWarnings();
    void anEditAsTheSaveEndsWorksOnWhatItStored_data();
    void anEditAsTheSaveEndsWorksOnWhatItStored();

private:
    void addRows();
    // The page shown in the main window with the master selected and its detail view in edit mode.
    client::DetailViewBase* openEditing(const Screen& screen);
    bool startEditing();
    QToolButton* viewButton(int id) const;
    // Saves by the keyboard, as an operator does with the focus on Save: the press and its click in one turn.
    void saveByKey();
    // Makes the pair through the dialog, and saves it; done once the store holds it.
    void makePair(const Screen& screen);
    void makeAndSavePair(const Screen& screen);
    // Deletes the stored pair in the editing view and saves; done once the store has none.
    void deletePair(const Screen& screen);
    bool busy() const;

    fixtures::ScreenFixture screens{
        {{common::Privilege::of<common::IInterlockPage>().getKey(), int(Level::FullAccess)},
         {common::Privilege::of<common::IAntiPassbackPage>().getKey(), int(Level::FullAccess)},
         {common::Privilege::of<common::IMultiCardPage>().getKey(), int(Level::FullAccess)}}};
    fixtures::ProgramScreens program{screens};
    fixtures::AllMessageBoxAnswers told;
    client::DetailViewBase* view = nullptr;
};

void tst_DetailViewDialogs::initTestCase()
{
    program.start();
    if (!screens.isStarted())
        return;
    // The program binds no creator for the multicard page; this is what one would be.
    client::registration::bindPage<common::IMultiCardPage, client::MultiCardPage, qorb::common::AsyncTaskService,
                                   client::registration::Proxy<common::IAdvancedControlAPIService>>();
    // The multicard page as it would be in the menu.
    client::core::MenuRegistry::registerSubMenu<client::core::AccessControlMenu, common::IMultiCardPage>(
        QStringLiteral("Multicard"), {}, {});
    fixtures::storeControllerWithDoors(screens.store(), QStringLiteral("Dock"),
                                       {{"Dock door A", 1}, {"Dock door B", 1}});
    // Card readers, which the anti-passback area lists.
    auto set = std::make_shared<common::DataSet>();
    for (const auto& reader : screens.stored<db::Reader>()) {
        reader->setKind(db::ReaderKind::CardReader);
        set->addEntities({reader}, common::DataSet::updatedTag + reader->getTypeName());
    }
    auto crew = std::static_pointer_cast<db::AccessGroup>(screens.store().create(db::EntityType::AccessGroup));
    crew->setName(QStringLiteral("Crew"));
    set->addEntities({crew}, common::DataSet::createdTag + crew->getTypeName());
    screens.store().persistDataSet(set);
}

void tst_DetailViewDialogs::cleanupTestCase()
{
    program.stop();
}

void tst_DetailViewDialogs::init()
{
    told.asked.clear();
    view = nullptr;
}

void tst_DetailViewDialogs::cleanup()
{
    program.closeMainWindow();
    screens.removeStored({db::EntityType::InterlockConfig, db::EntityType::AntiPassbackAreaACU,
                          db::EntityType::AntiPassbackConfig, db::EntityType::MulticardRuleGroupMinimum,
                          db::EntityType::MulticardConfig});
}

void tst_DetailViewDialogs::addRows()
{
    QTest::addColumn<Screen>("screen");
    QTest::newRow("interlock") << interlock();
    QTest::newRow("anti-passback") << antiPassback();
    QTest::newRow("multicard") << multicard();
}

client::DetailViewBase* tst_DetailViewDialogs::openEditing(const Screen& screen)
{
    const auto isPage = [&screen](common::IPageBase* page) {
        return page && std::type_index(typeid(*page)) == screen.page;
    };
    if (!program.openLoadedPage(Editor, QStringLiteral("Access control"), screen.menuItem, isPage))
        return nullptr;
    // The program's window is maximized; the test screen's leaves the details little room.
    program.mainWindow()->widget()->resize(1280, 800);
    QWidget* shown = program.mainWindow()->widget();
    auto* details = shown->findChild<client::MasterDetailView*>();
    if (!details || !QTest::qWaitFor([&] { return (view = shown->findChild<client::DetailViewBase*>()); }, Patience))
        return nullptr;
    QAbstractItemView* masters = details->getMastersView();
    const QModelIndex master = fixtures::findRow(masters->model(), screen.master);
    if (!master.isValid())
        return nullptr;
    fixtures::clickRow(masters, master);
    return startEditing() ? view : nullptr;
}

// Pressed again when a reload that the save's notice brings refuses the first press.
bool tst_DetailViewDialogs::startEditing()
{
    auto* editor = view->findChild<client::EditorComponent*>();
    auto* edit = editor->findChild<QPushButton*>(QStringLiteral("editButton"));
    return QTest::qWaitFor(
               [&] {
                   if (!editor->isEditRequested() && !editor->isEditorOpen() && edit->isEnabled())
                       QTest::mouseClick(edit, Qt::LeftButton);
                   return editor->isEditorOpen();
               },
               Patience)
        && QTest::qWaitFor([this] { return viewButton(NewId) && viewButton(NewId)->isEnabled(); }, Patience);
}

QToolButton* tst_DetailViewDialogs::viewButton(int id) const
{
    auto* bar = view->findChild<client::SmartToolBar*>();
    return bar ? bar->getToolButton(id) : nullptr;
}

void tst_DetailViewDialogs::saveByKey()
{
    auto* save = view->findChild<client::EditorComponent*>()->findChild<QPushButton*>(QStringLiteral("saveButton"));
    QVERIFY(save && save->isEnabled());
    save->setFocus(Qt::TabFocusReason);
    QTest::keyClick(save, Qt::Key_Space);
}

bool tst_DetailViewDialogs::busy() const
{
    const auto page = program.mainWindow()->currentPage();
    if (page && page->getHasPendingManagedTask())
        return true;
    for (auto* tab : program.mainWindow()->widget()->findChildren<QWidget*>()) {
        if (auto* component = dynamic_cast<common::ITabBase*>(tab); component && component->getHasPendingManagedTask())
            return true;
    }
    return false;
}

void tst_DetailViewDialogs::makePair(const Screen& screen)
{
    bool made = false;
    ::inNextDialog<client::DialogBase>(
        [&](client::DialogBase& dialog) {
            screen.makePair(dialog);
            QTest::mouseClick(okOf(dialog), Qt::LeftButton);
            QTRY_VERIFY2_WITH_TIMEOUT(!dialog.isVisible(),
                                      qPrintable(dialog.findChild<QLabel*>(QStringLiteral("validationLabel"))->text()),
                                      Patience);
            made = true;
        },
        [](client::DialogBase& dialog) { return dialog.isInitialized() && okOf(dialog) && okOf(dialog)->isEnabled(); });
    QTest::mouseClick(viewButton(NewId), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(made && !client::UIFactory::openedDialogs.contains(screen.dialog), Patience);
}

void tst_DetailViewDialogs::makeAndSavePair(const Screen& screen)
{
    makePair(screen);
    saveByKey();
    QTRY_COMPARE_WITH_TIMEOUT(screen.stored(screens), QStringList{screen.pair}, Patience);
    // Stored is not ended: the editor closes once the save's answer is in, which a loaded machine gives late.
    QTRY_VERIFY_WITH_TIMEOUT(!busy() && !view->isEditing(), Patience);
}

void tst_DetailViewDialogs::deletePair(const Screen& screen)
{
    auto* areas = view->findChild<QAbstractItemView*>(screen.areasView);
    QVERIFY(areas);
    QModelIndex pair;
    QTRY_VERIFY_WITH_TIMEOUT((pair = fixtures::findRow(areas->model(), QStringLiteral("Dock pair"))).isValid(),
                             Patience);
    fixtures::clickRow(areas, pair);
    QTRY_VERIFY_WITH_TIMEOUT(viewButton(DeleteId)->isEnabled(), Patience);
    QTest::mouseClick(viewButton(DeleteId), Qt::LeftButton);
    saveByKey();
    QTRY_COMPARE_WITH_TIMEOUT(screen.stored(screens), QStringList(), Patience);
    QTRY_VERIFY_WITH_TIMEOUT(!busy(), Patience);
}

void tst_DetailViewDialogs::newThenSaveAtOnceLeavesTheStoreAsItWas_data()
{
    addRows();
}

// The dialog that was to make the area drops what it would have made; while the save holds the page, where the
// multicard editor stays open until the save has ended, the dialog does not show either.
void tst_DetailViewDialogs::newThenSaveAtOnceLeavesTheStoreAsItWas()
{
    QFETCH(Screen, screen);
    QVERIFY(openEditing(screen));
    const QStringList before = screen.stored(screens);
    UnwantedDialog<client::DialogBase> unwanted;
    auto held = screen.holdSave();
    QTest::mouseClick(viewButton(NewId), Qt::LeftButton);
    QVERIFY(client::UIFactory::openedDialogs.contains(screen.dialog));
    saveByKey();
    QTRY_VERIFY_WITH_TIMEOUT(held->waiting() > 0, Patience);
    QTRY_VERIFY_WITH_TIMEOUT(!client::UIFactory::openedDialogs.contains(screen.dialog), Patience);
    unwanted.stop();
    QVERIFY(!unwanted.shown());
    held.reset();
    QTRY_VERIFY_WITH_TIMEOUT(!busy() && !view->isEditing(), Patience);
    QCOMPARE(told.asked.size(), 0);
    QCOMPARE(screen.stored(screens), before);

    QVERIFY(startEditing());
    makeAndSavePair(screen);
    QCOMPARE(told.asked.size(), 0);
}

void tst_DetailViewDialogs::aDeletedAreaGoesWithoutWarnings_data()
{
    addRows();
}

void tst_DetailViewDialogs::aDeletedAreaGoesWithoutWarnings()
{
    QFETCH(Screen, screen);
    QVERIFY(openEditing(screen));
    makeAndSavePair(screen);
    QVERIFY(startEditing());
    const WarningLog log;
    deletePair(screen);
    QCOMPARE(log.containing(QStringLiteral("Removing a relation that is not stored")), QStringList());
    QCOMPARE(told.asked.size(), 0);
}

void tst_DetailViewDialogs::anEditAsTheSaveEndsWorksOnWhatItStored_data()
{
    QTest::addColumn<Screen>("screen");
    QTest::newRow("interlock") << interlock();
    QTest::newRow("anti-passback") << antiPassback();
}

// Edit pressed the moment it can be after a save: the tab reads back what the save stored at once, under the save's
// hold, so Edit takes no press before that read has ended, and the edit then begins on the stored area, which it
// deletes.
void tst_DetailViewDialogs::anEditAsTheSaveEndsWorksOnWhatItStored()
{
    QFETCH(Screen, screen);
    QVERIFY(openEditing(screen));
    makePair(screen);
    auto readBack = screen.holdRead();
    PressOnceEnabled edit(
        view->findChild<client::EditorComponent*>()->findChild<QPushButton*>(QStringLiteral("editButton")));
    saveByKey();
    QTRY_COMPARE_WITH_TIMEOUT(screen.stored(screens), QStringList{screen.pair}, Patience);
    // A press before the read would begin the edit, and the read would wait for its end.
    QTRY_VERIFY_WITH_TIMEOUT(readBack->waiting() > 0 || edit.pressed(), Patience);
    QVERIFY2(!edit.pressed(), "Edit took a press before the tab read back what its save stored");
    readBack.reset();
    QTRY_VERIFY_WITH_TIMEOUT(edit.pressed() && !busy(), Patience);
    QTRY_VERIFY_WITH_TIMEOUT(view->isEditing(), Patience);
    deletePair(screen);
    QCOMPARE(told.asked.size(), 0);
}

QTEST_MAIN(tst_DetailViewDialogs)
#include "tst_DetailViewDialogs.moc"
