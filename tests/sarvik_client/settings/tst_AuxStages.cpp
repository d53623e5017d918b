// The controller editor's AUX stage and its input and output editors, driven
// offscreen on a small installation held in the dialog's kind of entity
// manager: one controller with four readers, two doors, a disaster plan, a
// masterlock configuration and headcount areas. Judged by what reaches the
// controller and its readers' random checking configurations.
#include "MessageBoxAnswers.h"

#include "settings/controllereditor/AUXInputWidget.h"
#include "settings/controllereditor/AUXOutputWidget.h"
#include "settings/controllereditor/AUXSettingsStage.h"

#include "entitymanager/EntityManager.h"
#include "models/CheckableEntityModel.h"
#include "selectors/EntitySelector.h"

#include "qorb/common/AsyncTaskService.h"
#include "qorb/common/TaggedTaskManager.h"
#include "sarvik/common/ACUHelper.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/ACUHeadcountAreaRelation.h"
#include "sarvik/db/BagcheckConfig.h"
#include "sarvik/db/DisasterPlan.h"
#include "sarvik/db/DisasterPlanTriggerAuxInputACUsRelation.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorReaderRelation.h"
#include "sarvik/db/HeadcountAreaACU.h"
#include "sarvik/db/HeadcountAreaGlobal.h"
#include "sarvik/db/MasterlockConfigACU.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/ReaderACURelation.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPointer>
#include <QStackedWidget>
#include <QtTest>

#include <functional>

using namespace sarvik;
using client::AUXInputWidget;
using client::AUXOutputWidget;
using client::AUXSettingsStage;
using Function = common::ACUHelper::AUXOutputFunction;
using TimeUnit = common::ACUHelper::TimeUnit;

namespace {

// Packs a relay word as the controller holds it: function in the low byte, sources in the second
// byte, time from bit 16 up in steps of 100 ms. Mask 3 with time 25 adds 768 and 1638400 to the
// function. Function and mask must each stay below 256, or they would spill into the next part.
int word(Function function, int mask, int time)
{
    return int(function) + mask * 256 + time * 65536;
}

// Readers 1 and 2 at "Entrance", reader 3 at "Store", reader 4 at no door.
struct Installation
{
    std::shared_ptr<client::EntityManager> manager =
        std::make_shared<client::EntityManager>(std::make_shared<client::EntityManager>());
    std::shared_ptr<db::ACU> acu;
    QMap<int, std::shared_ptr<db::Reader>> readers;
    std::shared_ptr<db::Door> entrance;
    std::shared_ptr<db::Door> store;
    std::shared_ptr<db::DisasterPlan> flood;
    std::shared_ptr<db::HeadcountAreaACU> canteen;

    Installation()
    {
        // The manager has to own the entities because some of those made below, such as the global
        // headcount area, are held by no member of this struct.
        manager->setAsOwnerOfEntities(true);
        acu = make<db::ACU>();
        acu->setName(QStringLiteral("Main building"));
        const QStringList names{"Entrance in", "Entrance out", "Store room", "Yard"};
        for (int number = 1; number <= 4; ++number) {
            auto reader = make<db::Reader>();
            reader->setDerivedName(names[number - 1]);
            // The relation carries the reader's number on the controller. In the relay words
            // reader n is bit n - 1: readers 1 to 4 count 1, 2, 4 and 8.
            reader->setAcu(acu, std::make_shared<db::ReaderACURelation>(number));
            readers.insert(number, reader);
        }
        // The doors come after the readers, because door() takes its readers from the map filled
        // above.
        entrance = door(QStringLiteral("Entrance"), {1, 2});
        store = door(QStringLiteral("Store"), {3});
        flood = make<db::DisasterPlan>();
        flood->setName(QStringLiteral("Flood"));
        canteen = make<db::HeadcountAreaACU>();
        canteen->setName(QStringLiteral("Canteen"));
        // The area is linked under number 2, the same number the headcount test puts into the
        // relay word beside this area's id.
        acu->addHeadcountArea(canteen, std::make_shared<db::ACUHeadcountAreaRelation>(2));
        // Not linked to the controller; the output editor is still expected to list it, marked as
        // global.
        make<db::HeadcountAreaGlobal>()->setName(QStringLiteral("Campus"));
    }

    template <typename T>
    std::shared_ptr<T> make()
    {
        // The cast relies on the manager creating the class that belongs to T::type.
        return std::static_pointer_cast<T>(manager->create(T::type));
    }

    // Numbers must be 1 to 4: for any other, the map's operator[] would insert a null reader and
    // hand that to the door.
    std::shared_ptr<db::Door> door(const QString& name, const QList<int>& numbers)
    {
        auto door = make<db::Door>();
        door->setName(name);
        for (const int number : numbers)
            door->addReader(readers[number],
                            std::make_shared<db::DoorReaderRelation>(db::DoorReaderRelationDirection::In));
        return door;
    }

    // Release and fail are AUX input numbers, with 0 for none. The default mode 2 is one for which
    // the stage's input rule applies; a case below passes 1 to show a mode for which it does not.
    std::shared_ptr<db::BagcheckConfig> randomChecking(int reader, int release, int fail, int mode = 2)
    {
        auto check = make<db::BagcheckConfig>();
        check->setMode(db::intToBagcheckConfigMode(mode));
        check->setReleaseMode(db::intToAuxInputValue(release));
        check->setFailMode(db::intToAuxInputValue(fail));
        check->setReader(readers[reader]);
        return check;
    }

    void masterlock(const QString& name, int input)
    {
        auto config = make<db::MasterlockConfigACU>();
        config->setName(name);
        config->setTriggerAux(input);
        acu->addMasterlockConfig(config);
    }
};

// Searches the whole subtree by type and object name. A missing child ends the test program, so
// callers use the result without a null check.
template <typename T>
T* child(const QObject* parent, const char* name)
{
    T* found = parent->findChild<T*>(QString::fromLatin1(name));
    if (!found)
        qFatal("no child %s", name);
    return found;
}

void choose(QComboBox* box, int data)
{
    // Data that no item has gives index -1, which clears the selection. A wrong value therefore
    // shows up later as an empty box and not as an error here.
    box->setCurrentIndex(box->findData(data));
}

// Typed into the field and confirmed, as an operator ends an edit.
void type(QAbstractSpinBox* field, const QString& text)
{
    field->setFocus();
    // Selected first, so that the typed keys replace the old value instead of being inserted into
    // it.
    field->selectAll();
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
}

// The page is found by name and the selector in it by type, so the page has to hold a selector.
// Tests tick entities through this model instead of clicking.
client::core::CheckableEntityModel* selectorModel(const QWidget* widget, const char* page)
{
    return child<QWidget>(widget, page)->findChild<client::core::EntitySelector*>()->model();
}

// The output indexes the widget announces, in order.
std::shared_ptr<QList<int>> announcements(AUXOutputWidget* widget)
{
    // Shared with the connected lambda, which lives on in the connection after this function has
    // returned.
    auto indexes = std::make_shared<QList<int>>();
    QObject::connect(widget, &AUXOutputWidget::outputConfigurationChanged,
                     [indexes](const std::shared_ptr<db::ACU>&, int index) { indexes->append(index); });
    return indexes;
}

// A copy of what the controller stores for relay 1 at the moment of construction. Later writes do
// not change it, so two of them tell whether an editor altered anything.
struct Relay1
{
    int config;
    int schedule;
    QDateTime baseTime;
    bool events;

    explicit Relay1(const std::shared_ptr<db::ACU>& acu)
        : config(acu->getAuxRelay1Config()), schedule(acu->getAuxRelay1Schedule()),
          baseTime(acu->getAuxRelay1BaseTime()), events(acu->getGenerateAuxRelay1Events())
    {
    }
    bool operator==(const Relay1& other) const
    {
        return config == other.config && schedule == other.schedule && baseTime == other.baseTime
            && events == other.events;
    }
};

// QCOMPARE finds this overload through the argument's namespace and prints both values with it on
// failure. Qt Test frees the text with delete[], hence qstrdup.
char* toString(const Relay1& relay)
{
    return qstrdup(qPrintable(QStringLiteral("config %1 schedule %2 base %3 events %4")
                                  .arg(relay.config)
                                  .arg(relay.schedule)
                                  .arg(relay.baseTime.toString(Qt::ISODateWithMs))
                                  .arg(relay.events)));
}

// The stage as the dialog makes it, with the wizard's validation label.
struct Stage
{
    // The order of the members matters: the stage gets pointers to the manager and the label, so
    // both must be built before it and destroyed after it.
    std::shared_ptr<qorb::common::AsyncTaskService> tasks = std::make_shared<qorb::common::AsyncTaskService>();
    qorb::common::TaggedTaskManager<qorb::common::WaitOnExitEnabled> manager{tasks};
    QLabel validationLabel;
    AUXSettingsStage stage;

    explicit Stage(Installation& installation)
        : stage(tasks, &manager, installation.manager, installation.acu, &validationLabel)
    {
        // Shown first, since isVisible() is false for children of a hidden parent. Whatever the
        // editors are to show must already be in the installation when a Stage is made.
        stage.show();
        stage.onPageEnter();
    }

    // Looked up afresh at each call, because a rebuild replaces the editors and would leave a
    // stored list dangling.
    QList<AUXInputWidget*> inputs() const { return stage.findChildren<AUXInputWidget*>(); }
    QList<AUXOutputWidget*> outputs() const { return stage.findChildren<AUXOutputWidget*>(); }
    AUXInputWidget* input(int number) const
    {
        // Goes by the header text, as the order of the children says nothing about the input.
        // Numbers count from 1.
        for (auto* editor : inputs()) {
            if (child<QLabel>(editor, "inputHeader")->text() == QStringLiteral("Input %1").arg(number))
                return editor;
        }
        qFatal("no input %d", number);
        return nullptr;
    }
    AUXOutputWidget* output(int number) const
    {
        for (auto* widget : outputs()) {
            if (widget->getOutputHeaderText() == QStringLiteral("Output %1").arg(number))
                return widget;
        }
        // Null and not fatal, unlike input(): a relay that belongs to a disaster plan has no
        // editor, and tests check for that.
        return nullptr;
    }
    // Whether the wizard may move on; the stage's questions are answered.
    bool passes() { return !stage.hasValidationErrors(); }
};

} // namespace

// Puts the uses or settings of a case into its installation.
using Setup = std::function<void(Installation&)>;
// Lets a Setup be stored in a QVariant, which the _data functions need to use it as a column type.
Q_DECLARE_METATYPE(Setup)

class tst_AuxStages : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test fills a table from the slot ending in _data and then runs the slot of the same name
    // once for each row.
    void outputFunctionShowsItsFieldsAndWritesItsWord_data();
    void outputFunctionShowsItsFieldsAndWritesItsWord();
    void periodicOutputKeepsItsScheduleToTheMinute();
    void unofferedStoredFunctionIsLeftAlone();
    void storedDoorsAreCheckedAndWrittenBackByTheirReaders();
    void bothEventBoxesFollowEachOther();
    void storedHeadcountFunctionOfAGoneAreaIsSwitchedOff();

    void inputShowsItsUseAndKeepsDisabledFromBeingChosen_data();
    void inputShowsItsUseAndKeepsDisabledFromBeingChosen();
    void inputWritesTheChosenStateAtOnce_data();
    void inputWritesTheChosenStateAtOnce();

    void inputRuleFailsWhileTheUsedInputIsDisabled_data();
    void inputRuleFailsWhileTheUsedInputIsDisabled();
    void outputFollowingADisabledInputFails();
    void outputTakingADisasterPlanRelayFails();
    void disasterPlanRelayShowsOnlyANote();
    void ineffectiveOutputAsksBeforeMovingOn_data();
    void ineffectiveOutputAsksBeforeMovingOn();
    void doorConfigurationChangeTakesSourcesOutOfTheRelays_data();
    void doorConfigurationChangeTakesSourcesOutOfTheRelays();
    void leavingPointsRandomCheckingAlertsAtTheRelay();
    void stageRebuildsOnlyWhenAsked();
};

void tst_AuxStages::outputFunctionShowsItsFieldsAndWritesItsWord_data()
{
    QTest::addColumn<int>("function");
    // The index expected in the stack of source pages. It is compared even where the selector
    // column says that the stack is hidden; those rows expect page 0.
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("selector");
    QTest::addColumn<bool>("probability");
    QTest::addColumn<bool>("timed");
    // The complete relay word after all edits. Disabled is not an empty word: 65536 is function 0
    // without sources and with time 1.
    QTest::addColumn<int>("config");
    QTest::addColumn<int>("schedule");

    // Every timed case has 2500 ms typed into the activation time.
    QTest::newRow("disabled") << int(Function::Disabled) << 0 << false << false << false << 65536 << 0;
    // For AUX functions the second byte holds the input's number, not a bit mask. The function is
    // not timed, so the word has time 1 in spite of the 2500 ms typed.
    QTest::newRow("follow AUX input 2") << int(Function::FollowAuxIn) << 5 << true << false << false
                                        << word(Function::FollowAuxIn, 2, 1) << 0;
    // The test picks no source for this function, so input 1 is what the box holds without a
    // choice. 2500 ms become 25 steps of 100 ms.
    QTest::newRow("AUX input 1 activated")
        << int(Function::AuxInActivated) << 5 << true << false << true << word(Function::AuxInActivated, 1, 25) << 0;
    // The probability goes into the schedule word in hundredths of a percent: 33.33 becomes 3333.
    QTest::newRow("random selection") << int(Function::RandomSelection) << 5 << true << true << true
                                      << word(Function::RandomSelection, 2, 25) << 3333;
    // A door is stored as its readers: Entrance has readers 1 and 2, and 1 + 2 = 3.
    QTest::newRow("follow one door") << int(Function::FollowDoorOpeningSensor) << 6 << true << false << false
                                     << word(Function::FollowDoorOpeningSensor, 3, 1) << 0;
    // Store has reader 3 alone, which is bit 4.
    QTest::newRow("door open") << int(Function::DoorOpen) << 2 << true << false << true
                               << word(Function::DoorOpen, 4, 25) << 0;
    // Both doors together give the bits of readers 1, 2 and 3: 1 + 2 + 4 = 7. Reader 4 is at no
    // door and stays out.
    QTest::newRow("interlock on both doors")
        << int(Function::InterlockBroken) << 2 << true << false << false << word(Function::InterlockBroken, 7, 1) << 0;
    // There is no source to pick, and the word still carries 15, the bits of all four readers.
    QTest::newRow("fire alert") << int(Function::FireAlert) << 0 << false << false << true
                                << word(Function::FireAlert, 15, 25) << 0;
    QTest::newRow("follow fire alert") << int(Function::FollowFireAlert) << 0 << false << false << false
                                       << word(Function::FollowFireAlert, 15, 1) << 0;
    // Readers 1 and 4 give 1 + 8 = 9. Reader 4 can be chosen here although it has no door, because
    // this page lists readers.
    QTest::newRow("invalid card on readers 1 and 4")
        << int(Function::InvalidCard) << 3 << true << false << true << word(Function::InvalidCard, 9, 25) << 0;
    QTest::newRow("manager user") << int(Function::ManagerUser) << 3 << true << false << true
                                  << word(Function::ManagerUser, 4, 25) << 0;
}

void tst_AuxStages::outputFunctionShowsItsFieldsAndWritesItsWord()
{
    QFETCH(int, function);
    QFETCH(int, page);
    QFETCH(bool, selector);
    QFETCH(bool, probability);
    QFETCH(bool, timed);
    QFETCH(int, config);
    QFETCH(int, schedule);

    Installation installation;
    // Editors count relays from 0, so index 0 is relay 1 of the controller and "Output 1" on the
    // screen.
    AUXOutputWidget widget(installation.manager, installation.acu, 0, false);
    widget.show();
    // Connected after construction, so the list holds what the edits announce and not what
    // building the editor might have.
    const auto announced = announcements(&widget);
    choose(child<QComboBox>(&widget, "outputComboBox"), function);
    // Typed for untimed functions too. Their rows expect time 1, which shows that a value left in
    // a hidden field does not get into the word.
    type(child<QSpinBox>(&widget, "timedSpinBox"), QStringLiteral("2500"));
    // The sources an operator picks for the function.
    switch (Function(function)) {
    case Function::FollowAuxIn:
    case Function::RandomSelection:
        choose(child<QComboBox>(&widget, "auxFollowComboBox"), 2);
        break;
    case Function::FollowDoorOpeningSensor:
        // The door box holds entity ids as its data, unlike the AUX box above, which holds input
        // numbers.
        choose(child<QComboBox>(&widget, "doorFollowComboBox"), installation.entrance->getId());
        break;
    case Function::DoorOpen:
        selectorModel(&widget, "doorSelectorPage")->setEntityChecked(installation.store, true);
        break;
    case Function::InterlockBroken:
        selectorModel(&widget, "doorSelectorPage")->setEntityChecked(installation.entrance, true);
        selectorModel(&widget, "doorSelectorPage")->setEntityChecked(installation.store, true);
        break;
    case Function::InvalidCard:
        selectorModel(&widget, "readerSelectorPage")->setEntityChecked(installation.readers[1], true);
        selectorModel(&widget, "readerSelectorPage")->setEntityChecked(installation.readers[4], true);
        break;
    case Function::ManagerUser:
        selectorModel(&widget, "readerSelectorPage")->setEntityChecked(installation.readers[3], true);
        break;
    default:
        break;
    }
    if (function == int(Function::RandomSelection))
        type(child<QDoubleSpinBox>(&widget, "probablitySpinBox"), QStringLiteral("33.33"));

    QCOMPARE(child<QStackedWidget>(&widget, "primaryEntitySelector")->currentIndex(), page);
    QCOMPARE(child<QWidget>(&widget, "primaryEntitySelector")->isVisible(), selector);
    QCOMPARE(child<QWidget>(&widget, "probablitySpinBox")->isVisible(), probability);
    QCOMPARE(child<QWidget>(&widget, "probablityHeader")->isVisible(), probability);
    QCOMPARE(child<QWidget>(&widget, "timedSpinBox")->isVisible(), timed);
    QCOMPARE(child<QWidget>(&widget, "timedHeader")->isVisible(), timed);
    QCOMPARE(child<QWidget>(&widget, "eventCheckBox")->isVisible(), function != 0);
    // The spacer fills the row when a field is missing, so it is hidden just where selector,
    // probability and time all show, as for random selection.
    QCOMPARE(child<QWidget>(&widget, "detailsSpacer")->isVisible(), !(selector && probability && timed));
    QVERIFY(child<QWidget>(&widget, "outputDetailsWrapper")->isVisible());
    QVERIFY(!child<QWidget>(&widget, "periodicWrapper")->isVisible());

    QCOMPARE(installation.acu->getAuxRelay1Config(), config);
    QCOMPARE(installation.acu->getAuxRelay1Schedule(), schedule);
    // A base time belongs to the periodic function. Neither it nor relay 2 may be touched by the
    // functions of this table.
    QVERIFY(installation.acu->getAuxRelay1BaseTime().isNull());
    QCOMPARE(installation.acu->getAuxRelay2Config(), 0);
    QVERIFY(!announced->isEmpty());
    QCOMPARE(announced->last(), 0);

    // Read back by a new editor, which shows and writes the same.
    const Relay1 written(installation.acu);
    AUXOutputWidget reread(installation.manager, installation.acu, 0, false);
    // Building an editor on a stored relay must not alter the relay; the explicit write further
    // down must then produce the same word again.
    QCOMPARE(Relay1(installation.acu), written);
    QCOMPARE(reread.getOutputFunction(), function);
    // The parameter is the second byte of the word: for invalid card on readers 1 and 4 it is 9.
    QCOMPARE(reread.getFunctionParameter(), (config >> 8) & 0xFF);
    reread.applyToController();
    QCOMPARE(Relay1(installation.acu), written);
}

void tst_AuxStages::periodicOutputKeepsItsScheduleToTheMinute()
{
    Installation installation;
    // Index 1 is relay 2 here, so that relay 1 can show that the editor writes to its own relay.
    AUXOutputWidget widget(installation.manager, installation.acu, 1, false);
    widget.show();
    choose(child<QComboBox>(&widget, "outputComboBox"), int(Function::Periodic));
    QVERIFY(!child<QWidget>(&widget, "outputDetailsWrapper")->isVisible());
    QVERIFY(child<QWidget>(&widget, "periodicWrapper")->isVisible());

    auto* start = child<QDateTimeEdit>(&widget, "periodicStartDateTimeEdit");
    // The 45 seconds and 120 milliseconds are there to be dropped: the stored start is expected at
    // 8:30 sharp.
    start->setDateTime(QDateTime(QDate(2026, 3, 2), QTime(8, 30, 45, 120)));
    // setDateTime() does not emit editingFinished, so the end of an operator's edit is signalled
    // by hand.
    emit start->editingFinished();
    type(child<QSpinBox>(&widget, "repetitionSpinBox"), QStringLiteral("12"));
    choose(child<QComboBox>(&widget, "repetitionUnitComboBox"), int(TimeUnit::Minute));
    // Days set the top bit of the schedule word.
    type(child<QSpinBox>(&widget, "activeTimeSpinBox"), QStringLiteral("3"));
    choose(child<QComboBox>(&widget, "activeTimeComboBox"), int(TimeUnit::Day));

    // The word itself has no source and time 1; when the relay switches is held in the schedule
    // and the base time.
    QCOMPARE(installation.acu->getAuxRelay2Config(), word(Function::Periodic, 0, 1));
    QCOMPARE(installation.acu->getAuxRelay2BaseTime(), QDateTime(QDate(2026, 3, 2), QTime(8, 30), Qt::LocalTime));
    QCOMPARE(installation.acu->getAuxRelay1Config(), 0);

    AUXOutputWidget reread(installation.manager, installation.acu, 1, false);
    QCOMPARE(child<QDateTimeEdit>(&reread, "periodicStartDateTimeEdit")->dateTime(),
             QDateTime(QDate(2026, 3, 2), QTime(8, 30)));
    // The schedule word is not compared directly. That 12 minutes and 3 days come back shows that
    // both numbers and both units survive packing, the top bit included.
    QCOMPARE(child<QSpinBox>(&reread, "repetitionSpinBox")->value(), 12);
    QCOMPARE(child<QComboBox>(&reread, "repetitionUnitComboBox")->currentData().toInt(), int(TimeUnit::Minute));
    QCOMPARE(child<QSpinBox>(&reread, "activeTimeSpinBox")->value(), 3);
    QCOMPARE(child<QComboBox>(&reread, "activeTimeComboBox")->currentData().toInt(), int(TimeUnit::Day));

    // Another function drops the schedule and the start.
    choose(child<QComboBox>(&reread, "outputComboBox"), int(Function::DoorOpen));
    // A schedule left over would be read as something else by the new function: random selection,
    // for one, keeps its probability in the same word.
    QCOMPARE(installation.acu->getAuxRelay2Schedule(), 0);
    QVERIFY(installation.acu->getAuxRelay2BaseTime().isNull());
}

void tst_AuxStages::unofferedStoredFunctionIsLeftAlone()
{
    Installation installation;
    // The function box has no item for this function, so nothing is selected and the editor
    // reports function 0.
    const int stored = word(Function::RandomChecking, 5, 3);
    installation.acu->setAuxRelay1Config(stored);
    AUXOutputWidget widget(installation.manager, installation.acu, 0, false);
    widget.show();

    QCOMPARE(child<QComboBox>(&widget, "outputComboBox")->currentIndex(), -1);
    QCOMPARE(widget.getOutputFunction(), 0);
    QVERIFY(!child<QWidget>(&widget, "primaryEntitySelector")->isVisible());
    QVERIFY(!child<QWidget>(&widget, "timedSpinBox")->isVisible());
    QVERIFY(!child<QWidget>(&widget, "eventCheckBox")->isVisible());
    // The field keeps its 100 ms; the 300 ms of the stored word are not shown for a function the
    // editor does not offer.
    QCOMPARE(child<QSpinBox>(&widget, "timedSpinBox")->value(), 100);
    // Gives writes that wait for the event loop a chance to happen before the stored word is
    // compared.
    QCoreApplication::processEvents();
    QCOMPARE(installation.acu->getAuxRelay1Config(), stored);
}

void tst_AuxStages::storedDoorsAreCheckedAndWrittenBackByTheirReaders()
{
    Installation installation;
    // Mask 5 is readers 1 and 3. The bit of reader 1 is enough to check Entrance, although that of
    // reader 2 is missing, and time 4 shows as 400 ms.
    installation.acu->setAuxRelay1Config(word(Function::DoorOpen, 5, 4));
    AUXOutputWidget widget(installation.manager, installation.acu, 0, false);
    auto* doors = selectorModel(&widget, "doorSelectorPage");
    QVERIFY(doors->isEntityChecked(installation.entrance));
    QVERIFY(doors->isEntityChecked(installation.store));
    QCOMPARE(child<QSpinBox>(&widget, "timedSpinBox")->value(), 400);

    // The door of readers 1 and 2 alone sets both their bits.
    doors->setEntityChecked(installation.store, false);
    QCOMPARE(installation.acu->getAuxRelay1Config(), word(Function::DoorOpen, 3, 4));
}

void tst_AuxStages::bothEventBoxesFollowEachOther()
{
    Installation installation;
    // Set before the editor is made, because both boxes take their first state from the
    // controller.
    installation.acu->setGenerateAuxRelay2Events(true);
    AUXOutputWidget widget(installation.manager, installation.acu, 1, false);
    auto* event = child<QCheckBox>(&widget, "eventCheckBox");
    auto* periodicEvent = child<QCheckBox>(&widget, "createPeriodicEventCheckbox");
    QVERIFY(event->isChecked());
    QVERIFY(periodicEvent->isChecked());
    const auto announced = announcements(&widget);

    event->setChecked(false);
    QVERIFY(!periodicEvent->isChecked());
    QVERIFY(!installation.acu->getGenerateAuxRelay2Events());
    periodicEvent->setChecked(true);
    QVERIFY(event->isChecked());
    QVERIFY(installation.acu->getGenerateAuxRelay2Events());
    QVERIFY(!installation.acu->getGenerateAuxRelay1Events());
    // The flag is written to the controller, but outputConfigurationChanged stays silent: it is
    // about the function and its sources, not about events.
    QVERIFY(announced->isEmpty());
}

void tst_AuxStages::storedHeadcountFunctionOfAGoneAreaIsSwitchedOff()
{
    Installation installation;
    installation.acu->setAuxRelay1Config(word(Function::HeadcountFull, 2, 1));
    // Headcount functions keep the id of their area in the schedule word.
    installation.acu->setAuxRelay1Schedule(installation.canteen->getId());
    installation.acu->setAuxRelay2Config(word(Function::HeadcountNotEmpty, 0, 1));
    // An id that no area of the installation has.
    installation.acu->setAuxRelay2Schedule(987654);
    AUXOutputWidget listed(installation.manager, installation.acu, 0, false);
    AUXOutputWidget gone(installation.manager, installation.acu, 1, false);
    auto* areas = child<QComboBox>(&listed, "headcountAreaComboBox");
    // The controller's own area comes first, then the global one with its prefix.
    QCOMPARE(areas->count(), 2);
    QCOMPARE(areas->itemText(0), QStringLiteral("Canteen"));
    QCOMPARE(areas->itemText(1), QStringLiteral("(Global) Campus"));

    // Waits with the event loop running, as the switch-off need not happen while the editor is
    // being built. The result is a disabled word with time 1, and the area's id is gone as well.
    QTRY_COMPARE(installation.acu->getAuxRelay2Config(), 65536);
    QCOMPARE(installation.acu->getAuxRelay2Schedule(), 0);
    QCOMPARE(installation.acu->getAuxRelay1Config(), word(Function::HeadcountFull, 2, 1));
}

void tst_AuxStages::inputShowsItsUseAndKeepsDisabledFromBeingChosen_data()
{
    QTest::addColumn<Setup>("uses");
    QTest::addColumn<QString>("input1");
    QTest::addColumn<QString>("input2");
    // Whether the item "Disabled" can be chosen for the input; it is withheld while something uses
    // the input.
    QTest::addColumn<bool>("offers1");
    QTest::addColumn<bool>("offers2");

    QTest::newRow("unused") << Setup([](Installation&) {}) << "Available"
                            << "Available" << true << true;
    // The text names the readers by their derived names, joined with a comma.
    QTest::newRow("do not disturb on two readers") << Setup([](Installation& i) {
        i.readers[1]->setDoNotDisturbConfig(db::ReaderDoNotDisturbConfig::AuxInput2);
        i.readers[3]->setDoNotDisturbConfig(db::ReaderDoNotDisturbConfig::AuxInput2);
    }) << "Available"
                                                   << "Activates do not disturb on Entrance in, Store room" << true
                                                   << false;
    // Release on input 1 and fail on input 2 give each input its own text. It names the door of
    // reader 1, not the reader.
    QTest::newRow("random checking release and fail")
        << Setup([](Installation& i) { i.randomChecking(1, 1, 2); }) << "Activates a random checking at Entrance"
        << "Signals a failed random checking at Entrance" << false << false;
    // Reader 4 has no door to name; the input is used all the same.
    QTest::newRow("random checking at no door")
        << Setup([](Installation& i) { i.randomChecking(4, 2, 0); }) << "Available"
        << "Available" << true << false;
    // Both uses are on input 1, but the label has room for one: the disaster plan wins.
    QTest::newRow("disaster plan after random checking") << Setup([](Installation& i) {
        i.randomChecking(3, 1, 0);
        i.acu->addDisasterPlanToTrigger(i.flood, std::make_shared<db::DisasterPlanTriggerAuxInputACUsRelation>(1));
    }) << "Activates a disaster plan: Flood"
                                                         << "Available" << false << true;
    // The relation holds a bit mask of inputs, so 3 means inputs 1 and 2 together.
    QTest::newRow("disaster plan on both") << Setup([](Installation& i) {
        i.acu->addDisasterPlanToTrigger(i.flood, std::make_shared<db::DisasterPlanTriggerAuxInputACUsRelation>(3));
    }) << "Activates a disaster plan: Flood"
                                           << "Activates a disaster plan: Flood" << false << false;
    QTest::newRow("masterlock") << Setup([](Installation& i) { i.masterlock(QStringLiteral("Night lock"), 2); })
                                << "Available"
                                << "Activates masterlock at Night lock" << true << false;
}

void tst_AuxStages::inputShowsItsUseAndKeepsDisabledFromBeingChosen()
{
    QFETCH(Setup, uses);
    QFETCH(QString, input1);
    QFETCH(QString, input2);
    QFETCH(bool, offers1);
    QFETCH(bool, offers2);

    Installation installation;
    // The uses go in before the stage is built, since the editors take labels and choices from
    // them.
    uses(installation);
    Stage stage(installation);
    QCOMPARE(stage.inputs().size(), 2);
    const auto check = [&](int number, const QString& text, bool offered) {
        AUXInputWidget* editor = stage.input(number);
        QCOMPARE(child<QLabel>(editor, "doNotDisturbLabel")->text(), text);
        auto* box = editor->getComboBox();
        QCOMPARE(box->itemText(0), QStringLiteral("Disabled"));
        const auto enabled = [box](int row) {
            // Asks the model's flags, because a combo box keeps an item that cannot be chosen in
            // its list and only its flags give that away.
            return bool(box->model()->flags(box->model()->index(row, 0)) & Qt::ItemIsEnabled);
        };
        QCOMPARE(enabled(0), offered);
        // The next item must stay available in each case, or a used input could not be switched
        // on.
        QVERIFY(enabled(1));
    };
    check(1, input1, offers1);
    check(2, input2, offers2);
}

void tst_AuxStages::inputWritesTheChosenStateAtOnce_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("storedAfter");

    QTest::newRow("disabled") << 0 << 0 << 0;
    QTest::newRow("normally closed") << 2 << 2 << 2;
    // A state no item has leaves no selection, which reads as disabled.
    QTest::newRow("unknown") << 7 << -1 << 0;
}

void tst_AuxStages::inputWritesTheChosenStateAtOnce()
{
    QFETCH(int, stored);
    QFETCH(int, shown);
    QFETCH(int, storedAfter);

    Installation installation;
    // A value in the other input, to show at the end that this editor leaves it alone.
    installation.acu->setAuxInput1Config(1);
    installation.acu->setAuxInput2Config(stored);
    // Index 1 is input 2: the editor counts from 0, the header from 1.
    AUXInputWidget editor(installation.acu, 1);
    QCOMPARE(child<QLabel>(&editor, "inputHeader")->text(), QStringLiteral("Input 2"));
    auto* box = editor.getComboBox();
    // An empty selection is turned into -1 by hand. currentData().toInt() would give 0 for it,
    // which is the same as "Disabled".
    QCOMPARE(box->currentIndex() < 0 ? -1 : box->currentData().toInt(), shown);
    // Compared before anything is chosen: building the editor already writes its state back, so
    // the unknown 7 has become 0 here.
    QCOMPARE(installation.acu->getAuxInput2Config(), storedAfter);

    choose(box, 1);
    QCOMPARE(installation.acu->getAuxInput2Config(), 1);
    QCOMPARE(installation.acu->getAuxInput1Config(), 1);
}

void tst_AuxStages::inputRuleFailsWhileTheUsedInputIsDisabled_data()
{
    QTest::addColumn<Setup>("use");
    QTest::addColumn<int>("input");
    // The exact text expected in the wizard's label on the first attempt.
    QTest::addColumn<QString>("message"); // empty: no rule fails

    QTest::newRow("do not disturb") << Setup([](Installation& i) {
        i.readers[4]->setDoNotDisturbConfig(db::ReaderDoNotDisturbConfig::AuxInput2);
    }) << 2 << "A reader uses AUX input 2 for do not disturb function, but the AUX input is disabled.";
    QTest::newRow("random checking release")
        << Setup([](Installation& i) { i.randomChecking(3, 1, 0); }) << 1
        << "A random checking rule uses AUX input 1 as release signal, but the AUX input is disabled.";
    // The same random checking as above but with mode 1: its release input may stay disabled.
    QTest::newRow("random checking of another mode")
        << Setup([](Installation& i) { i.randomChecking(3, 1, 0, 1); }) << 1 << QString();
    QTest::newRow("disaster plan") << Setup([](Installation& i) {
        i.acu->addDisasterPlanToTrigger(i.flood, std::make_shared<db::DisasterPlanTriggerAuxInputACUsRelation>(2));
    }) << 2 << "A disaster plan uses the AUX input 2 as a trigger but it is disabled.";
    QTest::newRow("disaster plan on both inputs") << Setup([](Installation& i) {
        i.acu->addDisasterPlanToTrigger(i.flood, std::make_shared<db::DisasterPlanTriggerAuxInputACUsRelation>(3));
    }) << 1 << QString();
}

void tst_AuxStages::inputRuleFailsWhileTheUsedInputIsDisabled()
{
    QFETCH(Setup, use);
    QFETCH(int, input);
    QFETCH(QString, message);

    Installation installation;
    use(installation);
    Stage stage(installation);
    // Answers any box, so that the test cannot hang in one. The check at the end proves that a
    // failed rule speaks through the label and opens no box.
    fixtures::MessageBoxAnswers answers(QMessageBox::Yes);
    QCOMPARE(stage.passes(), message.isEmpty());
    QCOMPARE(stage.validationLabel.text(), message);

    // State 2 is normally closed, so the input counts as enabled and the next attempt must also
    // clear the old message.
    choose(stage.input(input)->getComboBox(), 2);
    QVERIFY(stage.passes());
    QVERIFY(stage.validationLabel.text().isEmpty());
    QVERIFY(answers.asked.isEmpty());
}

void tst_AuxStages::outputFollowingADisabledInputFails()
{
    Installation installation;
    installation.acu->setAuxInput1Config(1);
    // Relay 2 follows input 1, which is enabled above, while input 2 is still disabled. The stage
    // passes until the source is moved to input 2.
    installation.acu->setAuxRelay2Config(word(Function::AuxInChanged, 1, 5));
    Stage stage(installation);
    QVERIFY(stage.passes());

    choose(child<QComboBox>(stage.output(2), "auxFollowComboBox"), 2);
    QVERIFY(!stage.passes());
    QCOMPARE(stage.validationLabel.text(), QStringLiteral("Disabled input controls an output"));
    choose(stage.input(2)->getComboBox(), 2);
    QVERIFY(stage.passes());
}

void tst_AuxStages::outputTakingADisasterPlanRelayFails()
{
    Installation installation;
    // With a timed relay mode the plan takes part in switching the relays, which is what brings
    // the conflict about.
    installation.flood->setAuxRelayTimingMode(db::DisasterPlanAuxRelayTimingMode::Timed);
    installation.acu->addAuxRelayDisasterPlan(installation.flood);
    Stage stage(installation);
    QVERIFY(stage.passes());

    // Fire alert needs no door or reader, so no question about missing sources gets in the way of
    // the conflict.
    choose(child<QComboBox>(stage.output(1), "outputComboBox"), int(Function::FireAlert));
    QVERIFY(!stage.passes());
    QCOMPARE(stage.validationLabel.text(), QStringLiteral("Conflicting disaster plan relay operation"));
    choose(child<QComboBox>(stage.output(1), "outputComboBox"), int(Function::Disabled));
    QVERIFY(stage.passes());

    // A plan that leaves the relays alone takes none.
    installation.flood->setAuxRelayTimingMode(db::DisasterPlanAuxRelayTimingMode::Off);
    choose(child<QComboBox>(stage.output(1), "outputComboBox"), int(Function::FireAlert));
    QVERIFY(stage.passes());
}

void tst_AuxStages::disasterPlanRelayShowsOnlyANote()
{
    Installation installation;
    installation.flood->setAuxRelayTimingMode(db::DisasterPlanAuxRelayTimingMode::On);
    installation.acu->addAuxRelayDisasterPlan(installation.flood);
    // The function stored in relay 2 makes the stage show a note in place of an editor.
    installation.acu->setAuxRelay2Config(word(Function::FollowDisasterPlan, 1, 1));
    // Mask 0 means that no door is selected, which is enough for the question about an ineffective
    // output.
    installation.acu->setAuxRelay1Config(word(Function::DoorClose, 0, 5));
    Stage stage(installation);
    QCOMPARE(stage.outputs().size(), 1);
    QVERIFY(stage.output(1));
    QStringList texts;
    // Direct children only, which leaves out the labels inside the input and output editors;
    // header and note belong to the stage itself.
    for (auto* label : stage.stage.findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
        texts << label->text();
    QVERIFY(texts.contains(QStringLiteral("Output 2")));
    QVERIFY(texts.contains(QStringLiteral("AUX relay 2 is used by a disaster plan and thus it can be configured only "
                                          "on the Disaster Recovery page.")));

    // Relay 2 holds the plan: relay 1 may do something else, and only
    // relay 1's empty door list is asked about.
    fixtures::MessageBoxAnswers answers(QMessageBox::Yes);
    QVERIFY(stage.passes());
    QCOMPARE(answers.asked.size(), 1);
    QVERIFY(answers.asked[0].text.contains(QStringLiteral("Output 1: Door close")));
    // Passing the check must not rewrite a relay that has no editor here.
    QCOMPARE(installation.acu->getAuxRelay2Config(), word(Function::FollowDisasterPlan, 1, 1));
}

void tst_AuxStages::ineffectiveOutputAsksBeforeMovingOn_data()
{
    QTest::addColumn<int>("relay1");
    QTest::addColumn<int>("relay2");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("passes");
    QTest::addColumn<QString>("question"); // empty: none asked

    // Filled with the output's header and the function's name. The texts are compared exactly: the
    // door text has a space before its second blank line, the reader text has none.
    const QString doors = QStringLiteral(
        "The output uses door information but no doors were selected. The output will never be activated. "
        "\n\n%1: %2 \n\nAre you sure you want to continue?");
    const QString readers = QStringLiteral(
        "The output uses reader information but no readers were selected. The output will never be activated. "
        "\n\n%1: %2\n\nAre you sure you want to continue?");
    QTest::newRow("no door, stay") << word(Function::DoorClose, 0, 5) << 0 << int(QMessageBox::No) << false
                                   << doors.arg("Output 1", "Door close");
    QTest::newRow("no door, go on") << word(Function::DoorClose, 0, 5) << 0 << int(QMessageBox::Yes) << true
                                    << doors.arg("Output 1", "Door close");
    // The fault is on relay 2 while relay 1 is disabled, so the question has to name "Output 2".
    QTest::newRow("no reader on output 2") << 0 << word(Function::InvalidCard, 0, 5) << int(QMessageBox::No) << false
                                           << readers.arg("Output 2", "Invalid card on reader");
    // Mask 8 selects reader 4. The answer would be No, so passing also shows that no question was
    // asked.
    QTest::newRow("reader chosen") << word(Function::InvalidCard, 8, 5) << 0 << int(QMessageBox::No) << true
                                   << QString();
    // A function that follows a single door is not asked about, even with mask 0.
    QTest::newRow("single door function")
        << word(Function::FollowDoorRelay, 0, 1) << 0 << int(QMessageBox::No) << true << QString();
}

void tst_AuxStages::ineffectiveOutputAsksBeforeMovingOn()
{
    QFETCH(int, relay1);
    QFETCH(int, relay2);
    QFETCH(int, answer);
    QFETCH(bool, passes);
    QFETCH(QString, question);

    Installation installation;
    installation.acu->setAuxRelay1Config(relay1);
    installation.acu->setAuxRelay2Config(relay2);
    Stage stage(installation);
    // Braces are needed: with parentheses this line would declare a function that takes a
    // parameter named answer.
    fixtures::MessageBoxAnswers answers{QMessageBox::StandardButton(answer)};
    QCOMPARE(stage.passes(), passes);
    QCOMPARE(answers.asked.size(), question.isEmpty() ? 0 : 1);
    if (!question.isEmpty()) {
        QCOMPARE(answers.asked[0].title, QStringLiteral("Ineffective output settings"));
        QCOMPARE(answers.asked[0].text, question);
        // The exact set of buttons, so an added or missing one fails the case.
        QCOMPARE(answers.asked[0].buttons, QMessageBox::Yes | QMessageBox::No);
    }
}

void tst_AuxStages::doorConfigurationChangeTakesSourcesOutOfTheRelays_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");

    // The change: the door "Store" (reader 3) is gone and reader 1 moved.
    QTest::newRow("door list left empty") << word(Function::DoorOpen, 4, 7) << 0;
    // Mask 6 is readers 2 and 3. Reader 3 goes with its door, and bit 2 stays with function and
    // time unchanged.
    QTest::newRow("door list keeps a door") << word(Function::OnDoorLock, 6, 7) << word(Function::OnDoorLock, 2, 7);
    QTest::newRow("followed door gone") << word(Function::FollowDoorRelay, 4, 1) << 0;
    // Mask 9 is readers 1 and 4; the moved reader 1 is taken out, which leaves 8.
    QTest::newRow("moved reader") << word(Function::InvalidCard, 9, 3) << word(Function::InvalidCard, 8, 3);
    QTest::newRow("moved reader only") << word(Function::Supercode, 1, 3) << 0;
    // The 15 here is no choice of readers, so it stays complete although readers 1 and 3 are
    // affected.
    QTest::newRow("fire alert") << word(Function::FireAlert, 15, 2) << word(Function::FireAlert, 15, 2);
    // The 1 is the number of an input. Taking it for the bit of reader 1 would wrongly clear the
    // relay.
    QTest::newRow("AUX input") << word(Function::AuxInActivated, 1, 2) << word(Function::AuxInActivated, 1, 2);
}

void tst_AuxStages::doorConfigurationChangeTakesSourcesOutOfTheRelays()
{
    QFETCH(int, before);
    QFETCH(int, after);

    Installation installation;
    installation.acu->setAuxRelay1Config(before);
    // Readers 1 and 2, of which 2 must remain: one change has to adjust both relays.
    installation.acu->setAuxRelay2Config(word(Function::ManagerUser, 3, 4));
    Stage stage(installation);
    client::DoorConfigurationChanges changes;
    changes.removedDoors << installation.store;
    changes.movedReaders << installation.readers[1];
    stage.stage.onDoorConfigurationChanged(db::ACUDoorMode(2), changes);

    // The relays are corrected at the notification itself, before the page is entered again.
    QCOMPARE(installation.acu->getAuxRelay1Config(), after);
    QCOMPARE(installation.acu->getAuxRelay2Config(), word(Function::ManagerUser, 2, 4));
    // The editors are built again from the adjusted relays.
    const QPointer<AUXOutputWidget> shown = stage.output(1);
    stage.stage.onPageEnter();
    QVERIFY(!shown);
    // The low byte is the function; a cleared relay gives 0 and shows as disabled.
    QCOMPARE(stage.output(1)->getOutputFunction(), (after & 0xFF));
}

void tst_AuxStages::leavingPointsRandomCheckingAlertsAtTheRelay()
{
    Installation installation;
    const auto first = installation.randomChecking(1, 0, 0);
    const auto second = installation.randomChecking(2, 0, 0);
    // Readers 2 and 4 start with an alert at relay 2, which the relay words below do not confirm,
    // so both have to change.
    second->setAuxAlertMode(db::BagcheckConfigAuxAlertMode::Relay2);
    const auto fourth = installation.randomChecking(4, 0, 0);
    fourth->setAuxAlertMode(db::BagcheckConfigAuxAlertMode::Relay2);
    // Mask 8 puts reader 4 on relay 1, and mask 5 below puts readers 1 and 3 on relay 2. Reader 2
    // is on neither.
    installation.acu->setAuxRelay1Config(word(Function::RandomCheckingInProgress, 8, 1));
    installation.acu->setAuxRelay2Config(word(Function::RandomChecking, 5, 3));
    Stage stage(installation);
    QVERIFY(stage.stage.preFinishOperations());

    // Each configuration follows the masks: reader 1 gains relay 2, reader 2 loses its alert and
    // reader 4 changes from relay 2 to relay 1.
    QCOMPARE(int(first->getAuxAlertMode()), int(db::BagcheckConfigAuxAlertMode::Relay2));
    QCOMPARE(int(second->getAuxAlertMode()), int(db::BagcheckConfigAuxAlertMode::None));
    QCOMPARE(int(fourth->getAuxAlertMode()), int(db::BagcheckConfigAuxAlertMode::Relay1));
    // Reader 3 is in the mask but had no configuration. One is made to hold the alert mode, named
    // after the reader and disabled, so that it starts no random checking.
    const auto made = installation.readers[3]->getBagcheckConfig();
    QVERIFY(made);
    QCOMPARE(made->getName(), QStringLiteral("Store room"));
    QVERIFY(made->getIsDisabled());
    QCOMPARE(int(made->getAuxAlertMode()), int(db::BagcheckConfigAuxAlertMode::Relay2));
    // Three made by the test and the one added for reader 3.
    QCOMPARE(installation.manager->getAll<db::BagcheckConfig>().size(), 4);

    // Leaving again changes nothing more.
    stage.stage.onPageLeave();
    // Were reader 3's new configuration not found again, a second one would be made here.
    QCOMPARE(installation.manager->getAll<db::BagcheckConfig>().size(), 4);
}

void tst_AuxStages::stageRebuildsOnlyWhenAsked()
{
    Installation installation;
    Stage stage(installation);
    const QPointer<AUXOutputWidget> shown = stage.output(1);
    stage.stage.onPageEnter();
    // Entering the page again without a request must keep the same widget, not just an equal one.
    QCOMPARE(stage.output(1), shown.data());
    QCOMPARE(stage.outputs().size(), 2);

    stage.stage.markForRebuild();
    stage.stage.onPageEnter();
    // No event loop runs in between, so this holds only if the rebuild deletes the old editors at
    // once and not through deleteLater().
    QVERIFY(!shown);
    QCOMPARE(stage.outputs().size(), 2);
    QCOMPARE(stage.inputs().size(), 2);

    // While relay 1 shows the disaster plan note, every entry builds anew.
    installation.acu->setAuxRelay1Config(word(Function::DisasterPlanActivated, 0, 5));
    // The relay was changed behind the stage's back, so it has to be told to build from the new
    // word.
    stage.stage.markForRebuild();
    stage.stage.onPageEnter();
    const QPointer<AUXOutputWidget> second = stage.output(2);
    stage.stage.onPageEnter();
    // No rebuild was requested this time, yet the editor has been replaced, as the note's relay
    // demands.
    QVERIFY(!second);
    QVERIFY(stage.output(2));
    QCOMPARE(stage.outputs().size(), 1);
    // The inputs are rebuilt along with the outputs; editors left over from an earlier build would
    // raise this count.
    QCOMPARE(stage.inputs().size(), 2);
}

// Creates the QApplication the widgets need and runs the slots. The .moc file is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(tst_AuxStages)
#include "tst_AuxStages.moc"
