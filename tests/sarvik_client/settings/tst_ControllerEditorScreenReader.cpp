// The controller editor's Finish pressed as a screen reader presses it,
// through its accessible action, while a field of a stage is still being
// edited, judged by what the store then holds.
#include "ControllerEditorFixture.h"
#include "ScreenReaderPress.h"

#include "wizard/WizardDialogBase.h"

#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/ACUHelper.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/PowerSupplyUnit.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

using namespace sarvik;
using namespace controllereditor;
using common::DataSet;

// Runs one test over a table of rows, each naming a stage of the controller editor, a field on it,
// the text to type and the stored value expected afterwards. For each row a controller is stored,
// seed() adds what the stage needs before it can show the field, and the editor is opened on that
// stage. The typing and the press happen in a callback handed over before the editor opens, and
// storedValue() reads the store once the editor has closed. The fixture's start and stop frame the
// whole run, its begin and end each row.
class tst_ControllerEditorScreenReader : public QObject, public ControllerEditorFixture
{
    Q_OBJECT

private slots:
    void initTestCase() { start(); }
    void cleanupTestCase() { stop(); }
    void init() { begin(); }
    void cleanup() { end(); }

    void finishByScreenReaderTakesTheFieldBeingEdited_data();
    void finishByScreenReaderTakesTheFieldBeingEdited();

private:
    // Stores what a test row's "seeded" names for the controller.
    void seed(const QString& what, int acuId);
    // What the store holds of the controller for a test row's "stored".
    QString storedValue(const QString& what, int acuId);
};

void tst_ControllerEditorScreenReader::finishByScreenReaderTakesTheFieldBeingEdited_data()
{
    QTest::addColumn<Args>("stage");
    QTest::addColumn<QString>("seeded");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("value");
    const Args controller{{QStringLiteral("pageId"), QStringLiteral("controller_settings")}};
    QTest::newRow("notes") << controller << ""
                           << "notesEditor"
                           << "Key at the front desk"
                           << "comment"
                           << "Key at the front desk";
    QTest::newRow("name") << controller << ""
                          << "controllerNameEdit"
                          << "Main building east"
                          << "name"
                          << "Main building east";
    QTest::newRow("custom host") << controller << ""
                                 << "customHostEdit"
                                 << "gate.example.com"
                                 << "custom host"
                                 << "gate.example.com";
    QTest::newRow("door name, doors stage") << Args{{QStringLiteral("pageId"), QStringLiteral("door_config")}} << ""
                                            << "doorNameEdit"
                                            << "Front door"
                                            << "door 1"
                                            << "Front door";
    QTest::newRow("door name, door stage") << Args{{QStringLiteral("page"), 2}} << ""
                                           << "nameEdit"
                                           << "Front door"
                                           << "door 1"
                                           << "Front door";
    // The typed digits carry no colon, while the stored time is compared as HH:mm. The seeded time
    // is 22:00, so finding 21:30 proves that the typed value was saved and not the seeded one left
    // in place.
    QTest::newRow("battery test time") << Args{{QStringLiteral("pageId"), QStringLiteral("power_supply")}}
                                       << "weekly battery test"
                                       << "batteryTestTimeEdit"
                                       << "2130"
                                       << "battery test time"
                                       << "21:30";
    // The seeded repetition is 10 minutes, so a stored 7 can come only from the typing.
    QTest::newRow("AUX output repetition") << Args{{QStringLiteral("page"), 6}} << "periodic AUX output 1"
                                           << "repetitionSpinBox"
                                           << "7"
                                           << "AUX output 1 repetition"
                                           << "7";
}

// Finish pressed through its accessible action, as a screen reader does,
// while the cursor is still in a field: the field's value is saved, as after
// a click or Return.
void tst_ControllerEditorScreenReader::finishByScreenReaderTakesTheFieldBeingEdited()
{
    QFETCH(Args, stage);
    QFETCH(QString, seeded);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(QString, value);
    const int id =
        storeController(QStringLiteral("Main building"), QStringLiteral("VX-00M1"), QStringLiteral("10.0.18.20"));
    // QFETCH makes a local copy, so the id goes into this run's arguments and the row's own data
    // stays unchanged.
    stage.insert(QStringLiteral("id"), id);
    seed(seeded, id);
    // A failing QVERIFY inside the callback leaves the callback and not the test. The flag then
    // stays false, and the check after openEditor stops the test before it compares stored values.
    bool pressed = false;
    // The callback has to be registered before openEditor, because it is what works the dialog
    // while that call is under way.
    inNextEditor([&](QDialog& dialog) {
        QWidget* page = currentPage(wizardOf(dialog));
        auto* input = page->findChild<QWidget*>(field);
        QVERIFY(input);
        QVERIFY(fixtures::typeAndStay(input, typed));
        pressed = fixtures::pressThroughAccessibleAction(button(dialog, "finishButton"));
        // Finish counts as done when the dialog is hidden. If it stays open until the timeout, the
        // text of the host validation label is printed as the likely reason.
        QTRY_VERIFY2_WITH_TIMEOUT(!dialog.isVisible(), qPrintable(wizardOf(dialog)->getHostValidationLabel()->text()),
                                  Patience);
    });
    openEditor(context(), stage);

    QVERIFY(pressed);
    QCOMPARE(storedValue(stored, id), value);
}

// Reads the stored entity, changes it and persists it again as an update, all before the editor
// opens. Any text other than the two handled here, the empty one included, leaves the store as it
// is.
void tst_ControllerEditorScreenReader::seed(const QString& what, int acuId)
{
    auto set = std::make_shared<DataSet>();
    if (what == QLatin1String("weekly battery test")) {
        auto power = screens.stored<db::PowerSupplyUnit>().first();
        power->setTestBatteryFrequency(1);
        power->setTestBatteryDayOfWeek(1);
        power->setTestBatteryTime(QTime(22, 0));
        set->addEntities({power}, DataSet::updatedTag + db::PowerSupplyUnit::typeName);
    } else if (what == QLatin1String("periodic AUX output 1")) {
        using Unit = common::ACUHelper::TimeUnit;
        auto acu = screens.stored<db::ACU>().first();
        // The first stored controller must be the one the test has just made. On a mismatch
        // QCOMPARE returns from here, before anything is persisted.
        QCOMPARE(acu->getId(), acuId);
        acu->setAuxRelay1Config(int(common::ACUHelper::AUXOutputFunction::Periodic));
        // Two time spans share one integer: 5 seconds in the upper 16 bits, 10 minutes in the
        // lower 16. The lower half is the repetition that the test edits and storedValue() reads
        // back.
        acu->setAuxRelay1Schedule(int(common::ACUHelper::getAcuTimeSpan(5, Unit::Second)) << 16
                                  | common::ACUHelper::getAcuTimeSpan(10, Unit::Minute));
        acu->setAuxRelay1BaseTime(QDateTime(QDate(2026, 5, 4), QTime(8, 0)));
        set->addEntities({acu}, DataSet::updatedTag + db::ACU::typeName);
    } else {
        // Returning here skips persistDataSet, so no empty set is written for rows that need no
        // seeding.
        return;
    }
    screens.store().persistDataSet(set);
}

// Turns the stored state into text, so that rows about names, times and numbers can share one
// comparison.
QString tst_ControllerEditorScreenReader::storedValue(const QString& what, int acuId)
{
    if (what == QLatin1String("door 1"))
        return storedWiring(acuId).value(1).first;
    // The controller's own, the only one stored.
    if (what == QLatin1String("battery test time")) {
        const auto power = screens.stored<db::PowerSupplyUnit>();
        // With no unit or more than one the result is an empty string, which matches no row's
        // expected value, so the test fails instead of reading an arbitrary unit.
        return power.size() == 1 ? power.first()->getTestBatteryTime().toString(QStringLiteral("HH:mm")) : QString();
    }
    for (const auto& acu : screens.stored<db::ACU>()) {
        if (acu->getId() != acuId)
            continue;
        if (what == QLatin1String("comment"))
            return acu->getComment();
        if (what == QLatin1String("name"))
            return acu->getName();
        if (what == QLatin1String("custom host"))
            return acu->getCustomHost();
        if (what == QLatin1String("AUX output 1 repetition"))
            return QString::number(
                common::ACUHelper::parseAcuTimeSpan(quint16(quint32(acu->getAuxRelay1Schedule()) & 0xFFFF)).first);
    }
    // Reached when no controller has the id or the name is not handled above. The text then shows
    // up in the failed comparison and tells which lookup found nothing.
    return QStringLiteral("(nothing for %1)").arg(what);
}

QTEST_MAIN(tst_ControllerEditorScreenReader)
#include "tst_ControllerEditorScreenReader.moc"
