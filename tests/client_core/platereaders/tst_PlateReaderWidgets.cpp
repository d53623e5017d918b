// The plate-reader panel, dialog and channel widgets as a plug-in derives
// them, bound by a plug-in the program's loader registers, over the
// in-process backend and its simulated recognizers: the sockets' marks and
// the reconnect, details and deletion, the dialog's rules and save, a save
// refused half-way, and another operator's locks.
#include "ScreenFixture.h"

#include "MessageBoxAnswers.h"
#include "FakeSettingsCache.h"
#include "NextDialog.h"
#include "ScreenClicks.h"

#include "helpers/uihelper.h"
#include "injection/InjectorHelper.h"
#include "models/CheckableEntityModel.h"
#include "models/EntityModel.h"
#include "platereaders/AddLPRDialogBase.h"
#include "platereaders/LPRReaderWidgetBase.h"
#include "platereaders/LPRWidgetBase.h"
#include "registration/ProviderProtocol.h"
#include "session/ClientPluginLoader.h"
#include "TestClientPlugin.h"
#include "widgets/AdditionalToolButton.h"
#include "widgets/SmartToolBar.h"

#include "sarvik/backend/BackendRuntime.h"
#include "sarvik/backend/devices/PlateReaderStore.h"
#include "sarvik/backend/simulator/private/ScenarioInstallation.h"
#include "sarvik/backend/simulator/private/ScenarioRunner.h"
#include "sarvik/backend/simulator/SimPlateReaders.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/Callback.h"
#include "sarvik/common/CallbackHolder.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IEntitySignalService.h"
#include "sarvik/common/IMonitorAPIService.h"
#include "sarvik/common/IResourceLockService.h"
#include "sarvik/common/ISettingsAPIService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/ui/IParkingManagementPage.h"
#include "sarvik/db/Event.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/SettingsDataKey.h"
#include "sarvik/db/Truck_LPR.h"
#include "sarvik/db/Truck_LPRChannel.h"
#include "sarvik/db/Truck_LPRChannelReadersRelation.h"
#include "sarvik/db/Truck_LPRChannelsRelation.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QJsonDocument>
#include <QTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QToolButton>
#include <QTreeView>
#include <QtTest>

using namespace sarvik;
using client::AddLPRDialogBase;
using client::LPRReaderWidgetBase;
using client::LPRWidgetBase;
using common::DataSet;
using common::RelationWithKeys;
using db::EntityType;
using Socket = backend::SimPlateReaders::Socket;
using PageArguments = QMap<QString, QVariant>;
using SmartToolBarPtr = client::SmartToolBar*;

namespace {

// Upper bound in milliseconds for a single wait. The waits end as soon as their condition holds,
// so the full ten seconds are spent only when something fails.
constexpr int Patience = 10000;

// Channel modes: 1 recognises only, 2 takes a plate as the key and serves one reader.
class TestReaderWidget : public LPRReaderWidgetBase
{
    Q_OBJECT

public:
    using LPRReaderWidgetBase::LPRReaderWidgetBase;
    // The stored enum counts from 0 and the widgets count from 1, with 0 kept for a widget without
    // a channel. A stored 1 is reported as 2, the mode that checkDetailsReaderNum() limits to one
    // reader.
    int getAccessMode() override { return channel ? int(channel->getAccessMode()) + 1 : 0; }

protected:
    // The data of each entry is the one-based mode, not its position: the entry at index 1 carries
    // 2. Tests pick by index, so a new entry put before the others would change what they choose.
    void fillDetailSelector() override
    {
        addDetailSelectorData(1, QStringLiteral("Recognition only"));
        addDetailSelectorData(2, QStringLiteral("License plate only"));
    }
    void detailChanged(int) override
    {
        // The inverse of getAccessMode(): the selected entry's data is read instead of the
        // argument, and 1 is taken off, so data 2 is stored as enum value 1. It needs a channel to
        // be set.
        channel->setAccessMode(db::intToTruck_LPRChannelAccessMode(getDetailSelectorData().toInt() - 1));
    }
    // Links the checked readers and unlinks the others, as the store keeps them.
    void readersCheckedChanged() override
    {
        // Entities that are not readers fail the cast and are left out, so only real readers can
        // be linked.
        QList<std::shared_ptr<db::Reader>> checked;
        for (const auto& entity : readersModel->getCheckedEntities()) {
            if (const auto reader = std::dynamic_pointer_cast<db::Reader>(entity))
                checked << reader;
        }
        // Holds every reader linked before this call, including the ones removed below. Those are
        // not in the checked list, so the second loop never meets them. Both lookups compare
        // shared pointers, so a reader counts as the same only if the model and the channel hold
        // the same object.
        QList<std::shared_ptr<db::Reader>> linked;
        for (const auto& link : channel->getReaders<1>(Current)) {
            linked << link.first;
            if (!checked.contains(link.first))
                channel->removeReader(link.first, link.second);
        }
        // Only newly linked readers are announced. If the signal were sent for readers that were
        // already linked, each tick would make the other channels give up readers again.
        for (const auto& reader : checked) {
            if (linked.contains(reader))
                continue;
            channel->addReader(reader);
            // Sent after the link exists and with this channel's mode, so that other channels of
            // the same mode can drop the reader. When channel 2 takes "Gate in" in mode 1, channel
            // 1 in mode 1 loses it.
            emit removeReaderFromOtherChannels(reader, getAccessMode());
        }
    }
};

// Supplies what the base dialog leaves to a plug-in: the widget for each channel and the rule on
// how many readers a mode allows. It also opens the channel widgets to the tests.
class TestLPRDialog : public AddLPRDialogBase
{
    Q_OBJECT

public:
    TestLPRDialog(std::shared_ptr<client::core::SessionServiceBundle> bundle,
                  std::shared_ptr<qorb::common::AsyncTaskService> tasks,
                  std::shared_ptr<common::ISettingsAPIService> settings, const PageArguments& args, QWidget* parent)
        : AddLPRDialogBase(std::move(bundle), std::move(tasks), std::move(settings), args, parent)
    {
    }

protected:
    // The base passes the channel number, and its own entity manager and recognizer are handed on,
    // so edits in the widget belong to the dialog's pending save. The dialog is the Qt parent and
    // deletes the widget.
    LPRReaderWidgetBase* createReaderWidget(int channelNumber) override
    {
        auto* widget = new TestReaderWidget(this);
        widget->init(entityManager, lpr, channelNumber);
        return widget;
    }

public:
    // A snapshot of the base's widgets. channelsOf() builds on it, and it goes stale once the
    // number of channels changes.
    QList<LPRReaderWidgetBase*> channelWidgets() const { return selectors.values(); }

protected:
    // Mode 2 serves at most one reader, so (2, 2) is refused while (2, 1), (2, 0) and any count in
    // mode 1 pass.
    bool checkDetailsReaderNum(int accessMode, int readerCount) override { return accessMode != 2 || readerCount <= 1; }
};

// The panel as a plug-in completes it: how the dialog is opened from the toolbar and how a
// channel's mode reads in the details tree.
class TestLPRWidget : public LPRWidgetBase
{
    Q_OBJECT

public:
    TestLPRWidget(std::shared_ptr<client::core::SessionServiceBundle> bundle,
                  std::shared_ptr<qorb::common::AsyncTaskService> tasks,
                  std::shared_ptr<common::ISettingsAPIService> settings,
                  std::shared_ptr<common::IEntitySignalService> signalService,
                  qorb::common::TaggedTaskManager<qorb::common::WaitOnExitEnabled>* owner, const PageArguments& args)
        : LPRWidgetBase(std::move(bundle), std::move(tasks), owner, std::move(settings), std::move(signalService), args,
                        nullptr)
    {
    }

    // exec() runs its own event loop, so the caller does not get control back until the dialog
    // closes. A test that clicks Add must therefore have its dialog handling in place before the
    // click.
    void openLPRDialog(const QString& windowTitle, const QMap<QString, QVariant>& arguments) override
    {
        // The title is captured by value, so it stays valid even if the callback runs after this
        // method has returned.
        client::UIFactory::openDialogAfterSaveOrDiscard<common::IAddLPRDialogBase>(
            this, {arguments, static_cast<QWidget*>(nullptr)}, [windowTitle](common::IAddLPRDialogBase* dialog) {
                QDialog* window = dialog->dialog();
                window->setWindowTitle(windowTitle);
                window->setModal(true);
                window->exec();
            });
    }

protected:
    QString getChannelDescription(std::shared_ptr<db::Truck_LPRChannel> channel) override
    {
        // Works on the stored zero-based mode, unlike the selector data. 0 gives "Recognition
        // only" and any other value the second text. The tree shows it in brackets after the name,
        // as in "Lane 1 (Recognition only)".
        return channel->getAccessMode() == db::Truck_LPRChannelAccessMode(0) ? QStringLiteral("Recognition only")
                                                                             : QStringLiteral("License plate only");
    }
};

// A client plug-in that offers the panel and the dialog while it is loaded.
class PlateReaderPlugin : public fixtures::TestClientPlugin
{
    Q_OBJECT
    Q_INTERFACES(sarvik::client::IClientPlugin)

public:
    // The bindings are made on construction, so they exist before the plug-in is registered, and
    // unload() takes them away again.
    PlateReaderPlugin() : TestClientPlugin(QStringLiteral("Plate readers"))
    {
        using namespace client::registration;
        // The proxies are listed in the order in which TestLPRWidget's constructor takes these
        // services: settings first, then signals. Changing one list means changing the other.
        bindDockableWidget<common::ILPRWidget, TestLPRWidget, Proxy<common::ISettingsAPIService>,
                           Proxy<common::IEntitySignalService>>();
        bindDialog<common::IAddLPRDialogBase, TestLPRDialog, Proxy<common::ISettingsAPIService>>();
    }
    void unload() override
    {
        // Erases exactly the two interfaces the constructor bound. An interface added there needs
        // its own line here, or its binding would outlast the plug-in.
        client::UIFactory::dockableWidgetBindings.erase(typeid(common::ILPRWidget));
        client::UIFactory::dialogBindings.erase(typeid(common::IAddLPRDialogBase));
    }
};

// A recognizer as the panel's tests store it.
struct Stored
{
    QString name;
    QString host;
    // The stored type, not the index in the dialog's combo box. The panel shows type 2 as
    // Hikvision, with the shared data port in place of its own.
    int type = 1;
    int dataPort = 0;
    int controlPort = 0;
    // store() creates channels numbered 1 up to this count, named "Lane 1", "Lane 2" and so on.
    int channels = 1;
};

// The task manager a panel is made with. It takes its task service from the injector, so it can be
// built only once the fixture has started, and it must outlive the panel.
class Owner : public QObject, public qorb::common::TaskManager<qorb::common::WaitOnExitEnabledRoot>
{
public:
    Owner() : TaskManager(client::InjectorHelper::getInstance()->get<qorb::common::AsyncTaskService>()) {}
};

// The simulated devices of the running backend. Nothing is checked on the way, so call it only
// while the fixture is started.
backend::SimPlateReaders& devices()
{
    return *client::InjectorHelper::getInstance()->get<backend::BackendRuntime>()->plateReaders();
}

} // namespace

// The fixture, the plug-in and the two readers live for the whole run, while the owner, the panel
// and the stored recognizers belong to one test and go in cleanup(). Recognizer names and ports
// can therefore be used again from test to test.
class tst_PlateReaderWidgets : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void thePanelMarksADeadSocketUntilReconnect();
    void thePanelShowsDetailsAndDeletes();
    void theDialogsRulesRefuse_data();
    void theDialogsRulesRefuse();
    void aNewRecognizerIsSavedThroughThePanel();
    void editingKeepsItsPortsAndTheSharedPortHidesThem();
    void aSaveRefusedByTheServerLeavesTheRecognizerOutOfItsOwnRules();
    void anotherOperatorHoldsTheLocks();
    void aScenarioScriptsTheRecognizerThePanelAndTheRecognitionsFollow();

private:
    int store(const Stored& wanted, const QList<int>& readersOfChannel1 = {});
    int idOf(const QString& name);
    LPRWidgetBase* openPanel();
    TestLPRDialog* openDialog(int truckLPRId);
    // Returns null if the dialog has no button box or the box has no Save, so dialogReady() can
    // poll it before the dialog is complete.
    static QPushButton* saveButton(QDialog* dialog)
    {
        auto* box = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        return box ? box->button(QDialogButtonBox::Save) : nullptr;
    }
    // Being initialized is not enough: in read-only mode Save stays disabled, and such a dialog
    // never counts as ready.
    static bool dialogReady(AddLPRDialogBase& dialog)
    {
        QPushButton* save = saveButton(&dialog);
        return dialog.isInitialized() && save && save->isEnabled();
    }
    // Real key events are sent, so the field's own input checks apply. The old text is selected
    // first and replaced by the first key. An empty text sends no key and leaves the field as it
    // was.
    static void typeInto(QWidget* dialog, const QString& objectName, const QString& text)
    {
        auto* edit = dialog->findChild<QLineEdit*>(objectName);
        // A failed check returns from this helper only. The test is marked as failed, but its next
        // lines still run.
        QVERIFY2(edit, qPrintable(objectName));
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    // setValue() also works on a hidden field, which the shared-port row of the rules test relies
    // on. A value outside the spin box's range is clamped to it.
    static void setSpin(QWidget* dialog, const QString& objectName, int value)
    {
        auto* spin = dialog->findChild<QSpinBox*>(objectName);
        QVERIFY2(spin, qPrintable(objectName));
        spin->setValue(value);
    }
    static QString validation(QWidget* dialog)
    {
        auto* label = dialog->findChild<QLabel*>(QStringLiteral("validationLabel"));
        // The placeholder keeps a missing label apart from an empty message, which is what a
        // passed validation looks like.
        return label ? label->text() : QStringLiteral("(no label)");
    }
    // The channel widgets by channel number.
    static QList<TestReaderWidget*> channelsOf(QWidget* dialog)
    {
        // Stays empty for anything that is not a TestLPRDialog, null included.
        QList<TestReaderWidget*> widgets;
        if (auto* lprDialog = qobject_cast<TestLPRDialog*>(dialog)) {
            for (LPRReaderWidgetBase* widget : lprDialog->channelWidgets())
                widgets << static_cast<TestReaderWidget*>(widget);
        }
        return widgets;
    }
    // Ticks the reader through the model's check role instead of a click, so it does not depend on
    // the row being visible. The change reaches readersCheckedChanged() of that channel.
    static void checkReader(TestReaderWidget* widget, const QString& name)
    {
        auto* model = widget->findChild<client::core::CheckableEntityModel*>();
        QVERIFY(model);
        const QModelIndex row = fixtures::findRow(model, name);
        QVERIFY2(row.isValid(), qPrintable(name));
        model->setData(row, Qt::Checked, Qt::CheckStateRole);
    }
    QMap<int, QList<int>> readersByChannel(int lprId);
    static std::shared_ptr<db::Truck_LPR> row(LPRWidgetBase* widget, int id);
    static void select(LPRWidgetBase* widget, const QStringList& names);
    static void chooseMore(LPRWidgetBase* widget, const QString& text);

    fixtures::ScreenFixture screens{{{common::Privilege::of<common::IParkingManagementPage>().getKey(),
                                      int(db::AdminPrivilegeAccessLevel::FullAccess)}}};
    // Registered by address, so it must stay alive until cleanupTestCase() has unloaded the
    // plug-ins.
    PlateReaderPlugin plugin;
    // Reader ids in the order of creation: first "Gate in", then "Gate out".
    QList<int> readers;
    std::unique_ptr<Owner> owner;
    // Turns null if the panel is destroyed elsewhere, so the delete in cleanup() never meets a
    // dangling pointer.
    QPointer<LPRWidgetBase> panel;
};

void tst_PlateReaderWidgets::initTestCase()
{
    screens.start();
    // Without the fixture nothing can be set up. init() then fails its first check, which keeps
    // each test from running.
    if (!screens.isStarted())
        return;
    client::InjectorHelper::getInstance()->get<client::core::ClientPluginLoader>()->registerPlugin(&plugin);
    auto set = std::make_shared<DataSet>();
    // Keeps the entities at hand so that their ids can be read after the save.
    QList<std::shared_ptr<db::Reader>> made;
    for (const QString& name : {QStringLiteral("Gate in"), QStringLiteral("Gate out")}) {
        auto reader = std::static_pointer_cast<db::Reader>(screens.store().create(EntityType::Reader));
        reader->setDerivedName(name);
        set->addEntities({reader}, DataSet::createdTag + db::Reader::typeName);
        made << reader;
    }
    // The ids are read only after this call. store() likewise looks up the id after saving instead
    // of keeping the one from create().
    screens.store().persistDataSet(set);
    for (const auto& reader : made)
        readers << reader->getId();
}

void tst_PlateReaderWidgets::cleanupTestCase()
{
    // The plug-in was registered only if the fixture started. It is unloaded while the program
    // still runs, before stop().
    if (screens.isStarted())
        client::InjectorHelper::getInstance()->get<client::core::ClientPluginLoader>()->unloadAllPlugins();
    screens.stop();
}

void tst_PlateReaderWidgets::init()
{
    QVERIFY(screens.isStarted());
    // Each test begins as the clerk, whoever acted last.
    screens.actAs(screens.clerk);
    // The shared data port of the installation. The panel shows this 7200 for a recognizer that
    // has no port of its own, whatever its row stores.
    screens.settings().values[db::SettingsDataKey::LprDataPort] = 7200;
    owner = std::make_unique<Owner>();
}

void tst_PlateReaderWidgets::cleanup()
{
    // The panel goes before the owner it was made with. Deleting null is harmless, so tests
    // without a panel need no special case.
    delete panel.data();
    owner.reset();
    // Channels are named before the recognizers they belong to. The readers are not listed, since
    // later tests still use them.
    screens.removeStored({EntityType::Truck_LPRChannel, EntityType::Truck_LPR});
}

// Stores a recognizer with its channels through the same service call the dialog's save uses, and
// returns its id, or 0 if it could not be stored. The reader ids are linked to channel 1 only.
int tst_PlateReaderWidgets::store(const Stored& wanted, const QList<int>& readersOfChannel1)
{
    auto set = std::make_shared<DataSet>();
    auto& backendStore = screens.store();
    auto lpr = std::static_pointer_cast<db::Truck_LPR>(backendStore.create(EntityType::Truck_LPR));
    lpr->setName(wanted.name);
    lpr->setHostAddress(wanted.host);
    lpr->setLPRType(db::intToTruck_LPRLPRType(wanted.type));
    lpr->setDataPort(wanted.dataPort);
    lpr->setControlPort(wanted.controlPort);
    // The tag joins the kind of change and the type name. Relations need their own tag, as further
    // down, since entities and links are listed separately.
    set->addEntities({lpr}, DataSet::createdTag + db::Truck_LPR::typeName);
    for (int number = 1; number <= wanted.channels; ++number) {
        auto channel =
            std::static_pointer_cast<db::Truck_LPRChannel>(backendStore.create(EntityType::Truck_LPRChannel));
        channel->setChannel(number);
        channel->setName(QStringLiteral("Lane %1").arg(number));
        set->addEntities({channel}, DataSet::createdTag + db::Truck_LPRChannel::typeName);
        // The link is made from the ids that create() gave, before anything is saved, so
        // recognizer, channels and links can travel in one set.
        set->addRelations(
            {RelationWithKeys(std::make_shared<db::Truck_LPRChannelsRelation>(), lpr->getId(), channel->getId())},
            DataSet::createdTag + db::Truck_LPRChannelsRelation::typeName);
        if (number == 1) {
            for (const int reader : readersOfChannel1)
                set->addRelations({RelationWithKeys(std::make_shared<db::Truck_LPRChannelReadersRelation>(),
                                                    channel->getId(), reader)},
                                  DataSet::createdTag + db::Truck_LPRChannelReadersRelation::typeName);
        }
    }
    // The last test's dialog may still be letting its locks go, and its save
    // may still be committing: that needs this thread, so the store is not
    // run here but awaited with events flowing.
    const auto saved = [&] {
        // Each attempt sends a fresh copy, so a refused one leaves the original set untouched for
        // the next. The call is made in the warden's name, not the clerk's.
        const auto task = ProgramHarness::facade<common::ISettingsAPIService>()->saveDataForAddLPRDialog(
            set->clone(), screens.warden->getCallerContext());
        task->runUnmanaged();
        // A refused task ends without finishing, which makes the attempt count as failed and lets
        // the outer wait try again.
        return QTest::qWaitFor([&] { return task->isEnded(); }, Patience) && task->isFinished();
    };
    // The condition is itself a wait, so an attempt begun just before the deadline may run past
    // it, up to almost twice Patience. A timeout only warns, and the caller then sees id 0.
    if (!QTest::qWaitFor(saved, Patience))
        qWarning() << "Not stored:" << wanted.name;
    return idOf(wanted.name);
}

// Returns 0 when no recognizer has the name, which is why tests wait for a result above 0. The
// first match wins, so names should be unique within a test.
int tst_PlateReaderWidgets::idOf(const QString& name)
{
    for (const auto& lpr : screens.stored<db::Truck_LPR>()) {
        if (lpr->getName() == name)
            return lpr->getId();
    }
    return 0;
}

// Follows the stored links in two steps, recognizer to channel ids and channel ids to reader ids,
// then swaps channel ids for channel numbers. A channel without readers appears with an empty
// list, and an unknown recognizer gives an empty map.
QMap<int, QList<int>> tst_PlateReaderWidgets::readersByChannel(int lprId)
{
    QMap<int, QList<int>> result;
    const auto channels =
        screens.storedRelated(db::HandleType::Truck_LPRChannelsRelation_LprChannelsHandle, {lprId}).value(lprId);
    const auto links = screens.storedRelated(db::HandleType::Truck_LPRChannelReadersRelation_ReadersHandle, channels);
    for (const auto& channel : screens.stored<db::Truck_LPRChannel>()) {
        if (channels.contains(channel->getId()))
            result.insert(channel->getChannel(), links.value(channel->getId()));
    }
    return result;
}

LPRWidgetBase* tst_PlateReaderWidgets::openPanel()
{
    auto* made = fixtures::ScreenFixture::dock<common::ILPRWidget>(owner.get(), std::make_tuple(PageArguments()));
    // Kept in the member so that cleanup() deletes the panel even when a check ends the test
    // early.
    panel = dynamic_cast<LPRWidgetBase*>(made);
    if (!panel)
        return nullptr;
    // The spy is connected before initialize(). wait() counts only signals that come after it is
    // called, so the initialization has to finish from the event loop, not inside initialize().
    QSignalSpy ready(panel->signalObject(), &common::details::IDockableWidgetBaseMeta::initializationFinished);
    panel->initialize();
    if (!ready.wait(Patience))
        return nullptr;
    // Shown at a fixed size, since the tests click on its rows and buttons.
    panel->resize(962, 660);
    panel->show();
    return panel;
}

// Opens the dialog without exec(), so the test keeps control and drives it directly. Id 0 opens it
// for a new recognizer, any stored id for editing that one.
TestLPRDialog* tst_PlateReaderWidgets::openDialog(int truckLPRId)
{
    auto* dialog = dynamic_cast<TestLPRDialog*>(fixtures::ScreenFixture::dialog<common::IAddLPRDialogBase>(
        std::make_tuple(PageArguments{{QStringLiteral("truckLPRId"), truckLPRId}}, static_cast<QWidget*>(nullptr))));
    if (!dialog)
        return nullptr;
    // The dialog deletes itself once it closes after a save or a reject. Callers hold it in a
    // QPointer, which then turns null.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->initialize();
    dialog->show();
    // A dialog that does not get ready is returned all the same, so callers check dialogReady()
    // themselves.
    if (!QTest::qWaitFor([dialog] { return dialogReady(*dialog); }, Patience))
        qWarning("The dialog did not become ready.");
    return dialog;
}

// The panel's row of the recognizer, as its list model holds it.
std::shared_ptr<db::Truck_LPR> tst_PlateReaderWidgets::row(LPRWidgetBase* widget, int id)
{
    // Searches the panel's own model, so the result is the object the panel works with and not a
    // copy from the store. A missing list or an unknown id gives null.
    auto* list = widget->findChild<QListView*>(QStringLiteral("truckLPRList"));
    auto* model = list ? qobject_cast<client::core::EntityModel*>(list->model()) : nullptr;
    for (int r = 0; model && r < model->rowCount(); ++r) {
        const auto lpr = std::dynamic_pointer_cast<db::Truck_LPR>(model->getEntity(model->index(r, 0)));
        if (lpr && lpr->getId() == id)
            return lpr;
    }
    return nullptr;
}

void tst_PlateReaderWidgets::select(LPRWidgetBase* widget, const QStringList& names)
{
    auto* list = widget->findChild<QListView*>(QStringLiteral("truckLPRList"));
    QVERIFY(list);
    // Several names leave all those rows selected together, which the delete test needs for its
    // two recognizers.
    QVERIFY(fixtures::clickRows(list, names, Patience,
                                [list](const QString& name) { return fixtures::rowReading(list->model(), name); }));
}

// Opens the additional operations and picks the entry, as the operator does.
void tst_PlateReaderWidgets::chooseMore(LPRWidgetBase* widget, const QString& text)
{
    // The search is narrowed to the list's toolbar, so a similar button elsewhere in the panel is
    // not taken by mistake.
    auto* frame = widget->findChild<QFrame*>(QStringLiteral("listToolbarWrapper"));
    auto* more = frame ? frame->findChild<client::AdditionalToolButton*>() : nullptr;
    QVERIFY(more);
    QAction* wanted = nullptr;
    for (QAction* action : more->getPopupMenuActions()) {
        if (action->text().compare(text, Qt::CaseInsensitive) == 0)
            wanted = action;
    }
    QVERIFY2(wanted, qPrintable(text));
    const auto previous = client::AdditionalToolButton::setMenuRunner(
        [wanted](QMenu&, const QPoint&) { return wanted->isEnabled() ? wanted : nullptr; });
    QTest::mouseClick(more, Qt::LeftButton);
    // The runner that was set before goes back, so later clicks do not pick this action again.
    client::AdditionalToolButton::setMenuRunner(previous);
}

// The lookup hears the lost socket; only the reconnect clears the mark.
void tst_PlateReaderWidgets::thePanelMarksADeadSocketUntilReconnect()
{
    // The device takes 7001 before 7000, while the Stored row below gives the data port 7000
    // first. Mixing up the two orders would leave the sockets unmatched.
    devices().addDevice({QStringLiteral("10.0.0.5"), 7001, 7000});
    devices().addDevice({QStringLiteral("dock.gate"), 0, 0});
    const int gate = store({QStringLiteral("Gate"), QStringLiteral("10.0.0.5"), 1, 7000, 7001});
    const int dock = store({QStringLiteral("Dock"), QStringLiteral("dock.gate"), 2, 1000, 1001});
    // No device is added for this host, so it stands for a recognizer that does not answer at all.
    const int lost = store({QStringLiteral("Lost"), QStringLiteral("10.9.9.9"), 1, 7100, 7101});
    LPRWidgetBase* widget = openPanel();
    QVERIFY(widget);
    const auto status = [&](int id) { return widget->getLPRConnectionStatus(row(widget, id)); };
    QTRY_COMPARE_WITH_TIMEOUT(status(gate), LPRWidgetBase::Connected, Patience);
    // Only the first mark is awaited. The other two are compared at once, so the marks of all
    // three must arrive together.
    QCOMPARE(status(dock), LPRWidgetBase::Connected);
    QCOMPARE(status(lost), LPRWidgetBase::Disconnected);

    // A short interval in milliseconds, so the lookup notices a lost socket within the test's
    // waits.
    widget->setLookupInterval(50);
    widget->startLookup();
    // Starting twice must be harmless; the steps below run with the lookup started this way.
    widget->startLookup();
    QCOMPARE(widget->findChildren<QTimer*>().size() >= 1, true);
    devices().setAnswering(QStringLiteral("10.0.0.5"), Socket::Data, false);
    QTRY_COMPARE_WITH_TIMEOUT(status(gate), LPRWidgetBase::ControlSocketOnly, Patience);
    devices().setAnswering(QStringLiteral("10.0.0.5"), Socket::Data, true);
    // 300 ms is about six lookups at 50 ms. If a lookup could clear the mark by itself, it would
    // have done so by now.
    QTest::qWait(300);
    QCOMPARE(status(gate), LPRWidgetBase::ControlSocketOnly);

    chooseMore(widget, QStringLiteral("Reconnect all LPRs"));
    QTRY_COMPARE_WITH_TIMEOUT(status(gate), LPRWidgetBase::Connected, Patience);
    // Reconnecting helps only where a device answers, so this one stays disconnected.
    QCOMPARE(status(lost), LPRWidgetBase::Disconnected);
    widget->stopLookup();
}

void tst_PlateReaderWidgets::thePanelShowsDetailsAndDeletes()
{
    // Two channels with "Gate in" on the first, so the tree has one lane with a reader and one
    // without.
    const int gate = store({QStringLiteral("Gate"), QStringLiteral("10.0.0.5"), 1, 7000, 7001, 2}, {readers.first()});
    store({QStringLiteral("Dock"), QStringLiteral("dock.gate"), 2, 1000, 1001});
    LPRWidgetBase* widget = openPanel();
    QVERIFY(widget);
    const auto text = [widget](const char* name) {
        auto* label = widget->findChild<QLabel*>(QLatin1String(name));
        return label ? label->text() : QStringLiteral("(none)");
    };
    SCREEN_CHILD(QLabel, controlPort, widget, "controllerPortValue");

    // The shared-port type comes first: it shows 7200 from the settings instead of its stored 1000
    // and hides the control port. Selecting the other one afterwards proves that the hidden label
    // comes back.
    select(widget, {QStringLiteral("Dock")});
    QCOMPARE(text("LPRTypeValue"), QStringLiteral("Hikvision"));
    QCOMPARE(text("dataPortValue"), QStringLiteral("7200"));
    QVERIFY(controlPort->isHidden());

    select(widget, {QStringLiteral("Gate")});
    QCOMPARE(text("nameValue"), QStringLiteral("Gate"));
    QCOMPARE(text("channelValue"), QStringLiteral("2"));
    QCOMPARE(text("ipAddressValue"), QStringLiteral("10.0.0.5"));
    QCOMPARE(text("dataPortValue"), QStringLiteral("7000"));
    QCOMPARE(text("controllerPortValue"), QStringLiteral("7001"));
    QVERIFY(!controlPort->isHidden());
    SCREEN_CHILD(QTreeView, tree, widget, "channelDetailsTreeView");
    const QModelIndex lane = fixtures::findRow(tree->model(), QStringLiteral("Lane 1 (Recognition only)"));
    QVERIFY(lane.isValid());
    // The lane's only child row is its linked reader.
    QCOMPARE(tree->model()->rowCount(lane), 1);
    QCOMPARE(tree->model()->index(0, 0, lane).data().toString(), QStringLiteral("Gate in"));

    // With two rows selected, Edit is off because it needs exactly one, while Delete works on the
    // whole selection.
    select(widget, {QStringLiteral("Gate"), QStringLiteral("Dock")});
    SmartToolBarPtr bar = fixtures::toolBarIn(widget, QStringLiteral("listToolbarWrapper"));
    QVERIFY(bar);
    QToolButton* edit = bar->getToolButton(client::uihelper::Edit);
    QVERIFY(edit && !edit->isEnabled());
    QCOMPARE(edit->toolTip(), QStringLiteral("Not exactly one recognizer selected"));
    QToolButton* remove = bar->getToolButton(client::uihelper::Delete);
    QVERIFY(remove && remove->isEnabled());
    {
        // The block ends the No answers before the Yes answers are set up below, so the two never
        // overlap.
        fixtures::MessageBoxAnswers no(QMessageBox::No);
        QTest::mouseClick(remove, Qt::LeftButton);
        QCOMPARE(no.asked.size(), 1);
        QCOMPARE(no.asked.first().text,
                 QStringLiteral("Are you sure you want to delete the selected LPRs?\nGate, Dock"));
    }
    // Declining must leave both recognizers stored.
    QCOMPARE(screens.stored<db::Truck_LPR>().size(), 2);
    fixtures::MessageBoxAnswers yes(QMessageBox::Yes);
    QTest::mouseClick(remove, Qt::LeftButton);
    // The deletion runs in the background, so it is awaited. The channels and their links must be
    // gone together with the recognizers, which is why the next two checks do not wait.
    QTRY_COMPARE_WITH_TIMEOUT(screens.stored<db::Truck_LPR>().size(), 0, Patience);
    QCOMPARE(screens.stored<db::Truck_LPRChannel>().size(), 0);
    QVERIFY(screens.storedRelated(db::HandleType::Truck_LPRChannelsRelation_LprChannelsHandle, {gate}).isEmpty());
    // The panel follows the store: no row, and nothing to reconnect.
    auto* list = widget->findChild<QListView*>(QStringLiteral("truckLPRList"));
    QTRY_COMPARE_WITH_TIMEOUT(list->model()->rowCount(), 0, Patience);
}

void tst_PlateReaderWidgets::theDialogsRulesRefuse_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("address");
    // An index in the dialog's combo box, not a stored type. Index 1 is the entry with the shared
    // data port.
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("dataPort");
    QTest::addColumn<int>("controlPort");
    QTest::addColumn<int>("readersOnChannel1");
    QTest::addColumn<QString>("message");
    // An empty message marks a row whose save must succeed.
    const QString ok;
    QTest::newRow("no name") << ""
                             << "10.0.0.8" << 0 << 8000 << 8001 << 0
                             << "The LPR must have a name between 2 and 50 characters.";
    // Three characters with the spaces, yet refused, so the length rule counts the trimmed name:
    // one letter.
    QTest::newRow("one letter") << " B "
                                << "10.0.0.8" << 0 << 8000 << 8001 << 0
                                << "The LPR must have a name between 2 and 50 characters.";
    QTest::newRow("octet over 255") << "Second"
                                    << "999.1.1.1" << 0 << 8000 << 8001 << 0
                                    << "The IP address of the LPR is not valid.";
    // Ports are compared across kinds: the new data port 7001 meets the stored control port 7001.
    // The next row tests the opposite direction with 7000.
    QTest::newRow("data port is the other's control port")
        << "Second"
        << "10.0.0.8" << 0 << 7001 << 8001 << 0
        << "Your data port is already used by another LPR.\nPlease choose a different port!";
    QTest::newRow("control port is the other's data port")
        << "Second"
        << "10.0.0.8" << 0 << 8000 << 7000 << 0
        << "Your controller port is already used by another LPR.\nPlease choose a different port!";
    QTest::newRow("equal ports") << "Second"
                                 << "10.0.0.8" << 0 << 8000 << 8000 << 0
                                 << "Your data port is the same as your controller port.\nPlease choose unique ports!";
    // The test switches channel 1 to the plate-only mode and ticks two readers, which
    // checkDetailsReaderNum(2, 2) refuses.
    QTest::newRow("two readers on a plate-only channel")
        << "Second"
        << "10.0.0.8" << 0 << 8000 << 8001 << 2
        << "Only one reader is allowed to be set when access mode\nis \"License plate only\" or \"User OR license "
           "plate\"";
    // A shared data port is never in conflict, whatever the hidden ports say.
    QTest::newRow("shared data port on used ports") << "Second"
                                                    << "lpr-2.gate" << 1 << 7000 << 7001 << 0 << ok;
    // One reader on a plate-only channel is still allowed, so this row also covers the upper limit
    // of that rule.
    QTest::newRow("own ports free") << "Second"
                                    << "10.0.0.8" << 0 << 8000 << 8001 << 1 << ok;
}

// Against a stored recognizer on 7000/7001.
void tst_PlateReaderWidgets::theDialogsRulesRefuse()
{
    QFETCH(QString, name);
    QFETCH(QString, address);
    QFETCH(int, type);
    QFETCH(int, dataPort);
    QFETCH(int, controlPort);
    QFETCH(int, readersOnChannel1);
    QFETCH(QString, message);
    // Stored before the dialog opens, so its ports are among those the dialog's rules compare
    // with.
    store({QStringLiteral("Gate"), QStringLiteral("10.0.0.5"), 1, 7000, 7001});
    QPointer<TestLPRDialog> dialog = openDialog(0);
    QVERIFY(dialog && dialogReady(*dialog));
    SCREEN_CHILD(QComboBox, typeBox, dialog, "lprTypeComboBox");
    typeBox->setCurrentIndex(type);
    typeInto(dialog, QStringLiteral("nameEdit"), name);
    typeInto(dialog, QStringLiteral("ipEdit"), address);
    setSpin(dialog, QStringLiteral("dataPortSpinBox"), dataPort);
    setSpin(dialog, QStringLiteral("controllerPortSpinBox"), controlPort);
    const auto channels = channelsOf(dialog);
    QCOMPARE(channels.size(), 1);
    if (readersOnChannel1 > 0) {
        SCREEN_CHILD(QComboBox, mode, channels.first(), "detailSelector");
        // Index 1 is the plate-only entry, mode 2. It is chosen before the readers are ticked.
        mode->setCurrentIndex(1);
        for (int i = 0; i < readersOnChannel1; ++i)
            checkReader(channels.first(), i == 0 ? QStringLiteral("Gate in") : QStringLiteral("Gate out"));
    }
    // Both kinds of message box are caught before Save is clicked. A blocking box without an
    // answer would hold the test inside the click.
    fixtures::AsyncMessageBoxAnswers told;
    fixtures::MessageBoxAnswers asked(QMessageBox::Ok);
    QTest::mouseClick(saveButton(dialog), Qt::LeftButton);
    if (!message.isEmpty()) {
        // A refusal shows the same text in the label and in exactly one box, and the store still
        // holds only the first recognizer.
        QTRY_COMPARE_WITH_TIMEOUT(validation(dialog), message, Patience);
        QCOMPARE(asked.asked.size(), 1);
        QCOMPARE(asked.asked.first().title, QStringLiteral("Validation error"));
        QCOMPARE(screens.stored<db::Truck_LPR>().size(), 1);
        // The refused dialog is still open, so it is closed here, which also deletes it.
        dialog->reject();
        return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(idOf(QStringLiteral("Second")) > 0, true, Patience);
    const int id = idOf(QStringLiteral("Second"));
    // The number of saved links must match the ticked readers, so a row with none expects an empty
    // channel.
    QCOMPARE(readersByChannel(id).value(1).size(), readersOnChannel1);
}

// Through the panel's New, as the operator does: three channels lowered to
// two, and a reader moved between channels of one mode.
void tst_PlateReaderWidgets::aNewRecognizerIsSavedThroughThePanel()
{
    LPRWidgetBase* widget = openPanel();
    QVERIFY(widget);
    SmartToolBarPtr bar = fixtures::toolBarIn(widget, QStringLiteral("listToolbarWrapper"));
    QVERIFY(bar);
    QString title;
    QString defaults;
    // Set up before Add is clicked, because the click does not return until the dialog has closed.
    // The second function tells when the dialog is ready for the first.
    inNextDialog<TestLPRDialog>(
        [&](TestLPRDialog& dialog) {
            // Title and defaults are copied out and compared after the dialog is gone. A failed
            // check inside this function would leave only the function, not the test.
            title = dialog.windowTitle();
            const auto spin = [&](const char* name) {
                return dialog.findChild<QSpinBox*>(QLatin1String(name))->value();
            };
            // Type, data port, control port and number of channels in one string, expected as
            // "Techson/1000/1001/1".
            defaults = QStringLiteral("%1/%2/%3/%4")
                           .arg(dialog.findChild<QComboBox*>(QStringLiteral("lprTypeComboBox"))->currentText())
                           .arg(spin("dataPortSpinBox"))
                           .arg(spin("controllerPortSpinBox"))
                           .arg(channelsOf(&dialog).size());
            typeInto(&dialog, QStringLiteral("nameEdit"), QStringLiteral("North gate"));
            typeInto(&dialog, QStringLiteral("ipEdit"), QStringLiteral("192.168.1.20"));
            setSpin(&dialog, QStringLiteral("numberOfChannelsSpinBox"), 3);
            QCOMPARE(channelsOf(&dialog).size(), 3);
            setSpin(&dialog, QStringLiteral("numberOfChannelsSpinBox"), 2);
            // New channel widgets are there at once, but removed ones may take a moment, so only
            // the lowered count is awaited. The list is then fetched again, as the old one could
            // hold removed widgets.
            QTRY_COMPARE(channelsOf(&dialog).size(), 2);
            const auto channels = channelsOf(&dialog);
            checkReader(channels.at(0), QStringLiteral("Gate in"));
            // The same reader is ticked on both channels, and both are in mode 1, so channel 2
            // takes it away from channel 1.
            checkReader(channels.at(1), QStringLiteral("Gate in"));
            checkReader(channels.at(1), QStringLiteral("Gate out"));
            // The channel widget has a field named nameEdit just like the dialog, so the search
            // starts from the channel widget.
            auto* name = channels.at(1)->findChild<QLineEdit*>(QStringLiteral("nameEdit"));
            name->selectAll();
            QTest::keyClicks(name, QStringLiteral("Exit lane"));
            QTest::mouseClick(saveButton(&dialog), Qt::LeftButton);
        },
        [](TestLPRDialog& dialog) { return dialogReady(dialog); });
    QTest::mouseClick(bar->getToolButton(client::uihelper::Add), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(idOf(QStringLiteral("North gate")) > 0, true, Patience);
    QCOMPARE(title, QStringLiteral("Add new LPR"));
    QCOMPARE(defaults, QStringLiteral("Techson/1000/1001/1"));
    const int id = idOf(QStringLiteral("North gate"));
    // The reader left channel 1 when channel 2 of the same mode took it.
    auto byChannel = readersByChannel(id);
    // The order of the stored links is not fixed, so both sides are sorted before they are
    // compared.
    std::sort(byChannel[2].begin(), byChannel[2].end());
    auto both = readers;
    std::sort(both.begin(), both.end());
    QCOMPARE(byChannel, (QMap<int, QList<int>>{{1, {}}, {2, both}}));
    QStringList names;
    for (const auto& channel : screens.stored<db::Truck_LPRChannel>())
        names << channel->getName();
    names.sort();
    // The untouched channel keeps its default name, and the third channel, removed before the
    // save, is not stored.
    QCOMPARE(names, (QStringList{"Channel 1", "Exit lane"}));
    const auto lpr = screens.stored<db::Truck_LPR>().first();
    QCOMPARE(lpr->getHostAddress(), QStringLiteral("192.168.1.20"));
    QCOMPARE(lpr->getDataPort(), 1000);
    QCOMPARE(lpr->getControlPort(), 1001);
    // The panel lists what the store now has.
    auto* list = widget->findChild<QListView*>(QStringLiteral("truckLPRList"));
    QTRY_VERIFY_WITH_TIMEOUT(fixtures::rowReading(list->model(), QStringLiteral("North gate")).isValid(), Patience);
}

void tst_PlateReaderWidgets::editingKeepsItsPortsAndTheSharedPortHidesThem()
{
    // Three channels, of which only the first has a reader, so it shows which channels survive the
    // change of type below.
    const int gate = store({QStringLiteral("Gate"), QStringLiteral("10.0.0.5"), 1, 7000, 7001, 3}, {readers.first()});
    QPointer<TestLPRDialog> dialog = openDialog(gate);
    QVERIFY(dialog && dialogReady(*dialog));
    SCREEN_CHILD(QLineEdit, name, dialog, "nameEdit");
    QCOMPARE(name->text(), QStringLiteral("Gate"));
    SCREEN_CHILD(QSpinBox, count, dialog, "numberOfChannelsSpinBox");
    QCOMPARE(count->value(), 3);
    const auto channels = channelsOf(dialog);
    QCOMPARE(channels.size(), 3);
    auto* readersOfFirst = channels.first()->findChild<client::core::CheckableEntityModel*>();
    QCOMPARE(readersOfFirst->getCheckedEntityIds(), QList<int>{readers.first()});

    SCREEN_CHILD(QComboBox, typeBox, dialog, "lprTypeComboBox");
    // The shared-port type allows a single channel: the count drops from 3 to 1 and is locked, and
    // the widgets of channels 2 and 3 go.
    typeBox->setCurrentIndex(1);
    SCREEN_CHILD(QSpinBox, dataPort, dialog, "dataPortSpinBox");
    QVERIFY(dataPort->isHidden());
    QVERIFY(!count->isEnabled());
    QCOMPARE(count->value(), 1);
    QTRY_COMPARE(channelsOf(dialog).size(), 1);
    // Going back to the first type shows the ports again but does not bring back the dropped
    // channels.
    typeBox->setCurrentIndex(0);
    QVERIFY(!dataPort->isHidden());
    // Its own ports are no conflict.
    QTest::mouseClick(saveButton(dialog), Qt::LeftButton);
    // After a successful save the dialog closes and deletes itself, so the pointer turning null is
    // the sign of success.
    QTRY_VERIFY_WITH_TIMEOUT(!dialog, Patience);
    // Of the three stored channels only channel 1 is left, still with its reader.
    QCOMPARE(readersByChannel(gate), (QMap<int, QList<int>>{{1, {readers.first()}}}));
}

// The rules took their list when the dialog opened; a recognizer another
// operator stores meanwhile is refused by the server. The next save must not
// count the dialog's own recognizer, whose ports the refused save set, as another.
void tst_PlateReaderWidgets::aSaveRefusedByTheServerLeavesTheRecognizerOutOfItsOwnRules()
{
    QPointer<TestLPRDialog> dialog = openDialog(0);
    QVERIFY(dialog && dialogReady(*dialog));
    typeInto(dialog, QStringLiteral("nameEdit"), QStringLiteral("Second"));
    typeInto(dialog, QStringLiteral("ipEdit"), QStringLiteral("10.0.0.8"));
    // The same data port as the recognizer stored next. The dialog opened before that one existed,
    // so its own rules let the save through to the server.
    setSpin(dialog, QStringLiteral("dataPortSpinBox"), 7000);
    // Written past the dialog's locks, as an installation's import would.
    auto set = std::make_shared<DataSet>();
    auto meanwhile = std::static_pointer_cast<db::Truck_LPR>(screens.store().create(EntityType::Truck_LPR));
    meanwhile->setName(QStringLiteral("Meanwhile"));
    meanwhile->setLPRType(db::intToTruck_LPRLPRType(1));
    meanwhile->setDataPort(7000);
    meanwhile->setControlPort(7001);
    set->addEntities({meanwhile}, DataSet::createdTag + db::Truck_LPR::typeName);
    screens.store().persistDataSet(set);
    fixtures::AsyncMessageBoxAnswers told;
    fixtures::MessageBoxAnswers asked(QMessageBox::Ok);
    QTest::mouseClick(saveButton(dialog), Qt::LeftButton);
    // The refusal may come as either kind of box, so the counts are added.
    QTRY_VERIFY_WITH_TIMEOUT(told.asked.size() + asked.asked.size() > 0, Patience);
    QVERIFY(dialog);
    // After the refusal the dialog must still be open and let the operator save again.
    QTRY_VERIFY_WITH_TIMEOUT(saveButton(dialog)->isEnabled(), Patience);
    QCOMPARE(idOf(QStringLiteral("Second")), 0);
    // 7100 is used by nobody, so only a wrong comparison could refuse the second save.
    setSpin(dialog, QStringLiteral("dataPortSpinBox"), 7100);
    QTest::mouseClick(saveButton(dialog), Qt::LeftButton);
    // Waits for either outcome. A refusal by the rules ends the wait at once, and the next check
    // then shows its message instead of a timeout.
    QTRY_VERIFY_WITH_TIMEOUT(idOf(QStringLiteral("Second")) > 0 || (dialog && !validation(dialog).isEmpty()), Patience);
    // A saved dialog may already have deleted itself, in which case an empty text stands for no
    // message.
    QCOMPARE(dialog ? validation(dialog) : QString(), QString());
    QCOMPARE(screens.stored<db::Truck_LPR>().size(), 2);
}

void tst_PlateReaderWidgets::anotherOperatorHoldsTheLocks()
{
    screens.addOperator(QStringLiteral("rival"),
                        {{common::Privilege::of<common::IParkingManagementPage>().getKey(), 2}});
    const auto rival = screens.openSession(QStringLiteral("rival"));
    const auto locks = ProgramHarness::facade<common::IResourceLockService>();
    // A write lock on the set of readers alone is enough to make the dialog read-only, although it
    // edits recognizers.
    const QMap<common::LockableResource, common::ResourceLockType> held{
        {{common::LockableResource::EntitySetKind, EntityType::Reader, -1}, common::ResourceLockType::Write}};
    // The last test's dialog may still be letting the same locks go.
    const auto acquired = [&] {
        const auto task = locks->acquireLocks(held, rival->getCallerContext());
        task->runUnmanaged();
        // The task can finish and still report that the locks were not granted, so its result is
        // checked as well. Each attempt makes a new task.
        return QTest::qWaitFor([&] { return task->isEnded(); }, Patience) && task->isFinished() && task->result;
    };
    QVERIFY(QTest::qWaitFor(acquired, Patience));
    // The rival's session stays open, but the dialog has to be opened by the clerk.
    screens.actAs(screens.clerk);
    fixtures::MessageBoxAnswers asked(QMessageBox::Ok);
    // openDialog() is not used here, as it would wait its full time for a Save button that stays
    // disabled.
    auto* dialog = dynamic_cast<TestLPRDialog*>(fixtures::ScreenFixture::dialog<common::IAddLPRDialogBase>(
        std::make_tuple(PageArguments{{QStringLiteral("truckLPRId"), 0}}, static_cast<QWidget*>(nullptr))));
    QVERIFY(dialog);
    QPointer<TestLPRDialog> alive(dialog);
    dialog->initialize();
    dialog->show();
    QTRY_COMPARE_WITH_TIMEOUT(asked.asked.size(), 1, Patience);
    QCOMPARE(asked.asked.first().title, QStringLiteral("Read-only mode"));
    QVERIFY(asked.asked.first().text.contains(QStringLiteral("rival")));
    QVERIFY(!saveButton(dialog)->isEnabled());
    // Once the rival lets go, Retry takes the locks.
    QCOMPARE(ProgramHarness::failureOf(locks->releaseLocks(held, rival->getCallerContext())), QString());
    delete alive.data();
    // A new dialog gets ready only if it was granted the locks, which shows that neither the rival
    // nor the deleted dialog still holds them.
    QPointer<TestLPRDialog> again = openDialog(0);
    QVERIFY(again && dialogReady(*again));
    delete again.data();
}

// A scenario's recognizer at the yard gate reads a plate, then its data
// socket fails and a second plate is lost: the panel's mark and a
// recognition started through the facade follow what the device does.
void tst_PlateReaderWidgets::aScenarioScriptsTheRecognizerThePanelAndTheRecognitionsFollow()
{
    // Three steps in order: a plate at 300, the loss of the data socket at 600 and a plate at 900
    // that can no longer get through. The first plate names no channel and is expected on channel
    // 1.
    const auto scenario = backend::SimScenario::parse(QJsonDocument::fromJson(R"({
        "controllers": [{"serial": "PR-1", "name": "Yard", "doors": [{"name": "Yard gate", "readers": [1]}]}],
        "plateReaders": [{"name": "Yard camera", "host": "10.0.7.7", "controlPort": 7301, "dataPort": 7300,
                          "channels": [{"door": "Yard gate", "reader": 1}]}],
        "events": [{"at": 300, "kind": "plate", "plateReader": "Yard camera", "plate": "ABC-123"},
                   {"at": 600, "kind": "plateSocketLost", "plateReader": "Yard camera", "socket": "data"},
                   {"at": 900, "kind": "plate", "plateReader": "Yard camera", "channel": 1, "plate": "XYZ-9"}]})")
                                                          .object());
    auto& runtime = *client::InjectorHelper::getInstance()->get<backend::BackendRuntime>();
    // The installation comes first, because configure() below reads the recognizers from the
    // store. The simulated device has to be added separately.
    backend::ScenarioInstallation::install(screens.store(), scenario);
    backend::ScenarioRunner::addPlateDevices(devices(), scenario);
    // As the server does once it talks to the devices.
    devices().configure(backend::PlateReaderStore(runtime.store()).recognizers());
    const int camera = idOf(QStringLiteral("Yard camera"));
    QVERIFY(camera);
    QCOMPARE(readersByChannel(camera).value(1).size(), 1);

    LPRWidgetBase* widget = openPanel();
    QVERIFY(widget);
    const auto status = [&] { return widget->getLPRConnectionStatus(row(widget, camera)); };
    QTRY_COMPARE_WITH_TIMEOUT(status(), LPRWidgetBase::Connected, Patience);
    widget->setLookupInterval(50);
    widget->startLookup();

    // Declared before the holder and the callback, since the callback writes to it by reference.
    // It is therefore destroyed after them.
    QList<common::LPRResult> heard;
    common::CallbackHolder holder(true);
    const auto callback = common::Callback<std::optional<common::LPRResult>>::create(
        &holder,
        [&heard](const std::optional<common::LPRResult>& result) {
            // The callback can also be called without a result, and such calls are not counted as
            // plates.
            if (result)
                heard << *result;
        },
        this);
    auto* monitor = ProgramHarness::facade<common::IMonitorAPIService>().get();
    // Started before the scenario runs, so the plate at 300 finds a listener.
    const auto started = monitor->startLicensePlateRecognition(camera, 1, std::nullopt, callback);
    started->runUnmanaged();
    QTRY_VERIFY_WITH_TIMEOUT(started->isEnded(), Patience);
    QVERIFY(started->isFinished());

    backend::ScenarioRunner runner(*runtime.simulator(), *runtime.clock(), scenario);
    // The runner gets the devices before it starts, so its plate events reach the same simulator
    // the panel watches.
    runner.setPlateReaders(&devices());
    runner.start(screens.store());
    QTRY_COMPARE_WITH_TIMEOUT(heard.size(), 1, Patience);
    QCOMPARE(heard.first().lprId_, camera);
    QCOMPARE(heard.first().lprChannel_, 1);
    QCOMPARE(heard.first().licensePlate_, QStringLiteral("ABC-123"));
    // The first read of this recognition has sequence 1.
    QCOMPARE(heard.first().sequence_, quint16(1));
    QTRY_COMPARE_WITH_TIMEOUT(status(), LPRWidgetBase::ControlSocketOnly, Patience);
    // Leaves time for the plate at 900 to be presented. The count must stay at 1, as its data
    // socket is already down.
    QTest::qWait(600);
    QCOMPARE(heard.size(), 1);
    // The read that reached the server is the gate reader's event.
    QVERIFY(screens.devicesWritten());
    const auto events = screens.stored<db::Event>();
    // Exactly one event carries the plate, so the read was neither lost nor written twice on its
    // way to the store.
    QCOMPARE(std::count_if(events.cbegin(), events.cend(),
                           [](const auto& event) { return event->getRecognizedPlate() == QStringLiteral("ABC-123"); }),
             1);
    QVERIFY(std::none_of(events.cbegin(), events.cend(),
                         [](const auto& event) { return event->getRecognizedPlate() == QStringLiteral("XYZ-9"); }));

    // Stopped, the channel's next read, once the device answers again and
    // the server reconnected, reaches the store but not the callback.
    const auto stopped = monitor->stopLicensePlateRecognition(camera, 1);
    stopped->runUnmanaged();
    QTRY_VERIFY_WITH_TIMEOUT(stopped->isEnded(), Patience);
    // An answering device alone does not restore the connection, so the panel's reconnect must
    // follow before the next plate.
    devices().setAnswering(QStringLiteral("10.0.7.7"), Socket::Data, true);
    chooseMore(widget, QStringLiteral("Reconnect all LPRs"));
    QTRY_COMPARE_WITH_TIMEOUT(status(), LPRWidgetBase::Connected, Patience);
    // True shows that the read was delivered, so the unchanged count below comes from the stopped
    // recognition and not from a lost plate.
    QVERIFY(devices().presentPlate(QStringLiteral("10.0.7.7"), 1, QStringLiteral("LMN-4")));
    QTest::qWait(200);
    QCOMPARE(heard.size(), 1);
    widget->stopLookup();
}

// Supplies main() with the application object the widgets need. The moc include below is required
// because the Q_OBJECT classes are defined in this source file and not in a header.
QTEST_MAIN(tst_PlateReaderWidgets)
#include "tst_PlateReaderWidgets.moc"
