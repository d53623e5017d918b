// The balance handling editor clicked and typed offscreen: what reaches the
// configuration it edits (relations, minutes, limits by unit, remainder),
// what switching a conversion off removes, and that filling the form from a
// configuration changes nothing in it.
#include "entitymanager/EntityManager.h"
#include "widgets/BalanceHandlingConfigurationEditor.h"

#include "sarvik/db/BalanceHandlingConfiguration.h"
#include "sarvik/db/DayOffType.h"
#include "sarvik/db/OvertimeType.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QtTest>

using namespace sarvik;
using client::BalanceHandlingConfigurationEditor;
using db::DayOffLimitCorrectionUnit;
using ConfigPtr = std::shared_ptr<db::BalanceHandlingConfiguration>;

// Has to stand at global scope, outside the namespace below. It lets a configuration pointer
// travel in a QVariant, which is how the signal spies hand it back.
Q_DECLARE_METATYPE(std::shared_ptr<sarvik::db::BalanceHandlingConfiguration>)

namespace {

// Day-off and overtime types and one configuration in a real manager, so
// that the configuration's relations go through it.
struct Catalogue
{
    std::shared_ptr<client::EntityManager> manager =
        std::make_shared<client::EntityManager>(std::make_shared<client::EntityManager>());
    // One counter serves all types, so no two entities of a catalogue share an id. With eligible
    // types, sick leave gets 1, bonus 2, extra leave 3, overtime 4 and the configuration 5.
    int lastId = 0;
    std::shared_ptr<db::DayOffType> extraLeave;
    std::shared_ptr<db::DayOffType> sickLeave;
    std::shared_ptr<db::OvertimeType> overtime;
    std::shared_ptr<db::OvertimeType> bonus;
    ConfigPtr config;

    // Without eligible types, extraLeave and overtime stay null, and the manager holds only the
    // two types the editor must not offer: a day-off type that cannot override its limit, and an
    // allowance instead of an overtime.
    explicit Catalogue(bool eligibleTypes = true)
    {
        manager->setAsOwnerOfEntities(true);
        sickLeave = dayOffType(QStringLiteral("Sick leave"), false);
        bonus = overtimeType(QStringLiteral("Bonus"), db::OvertimeTypeKind::Allowance, 10);
        if (eligibleTypes) {
            extraLeave = dayOffType(QStringLiteral("Extra leave"), true);
            overtime = overtimeType(QStringLiteral("Evening overtime"), db::OvertimeTypeKind::Overtime, 50);
        }
        config = stored<db::BalanceHandlingConfiguration>();
    }

    template <typename T>
    std::shared_ptr<T> stored()
    {
        // The entity is made without a manager and then added under T::type, so T has to have that
        // static member.
        auto entity = std::make_shared<T>(true, nullptr, ++lastId);
        manager->add(int(T::type), entity);
        return entity;
    }
    std::shared_ptr<db::DayOffType> dayOffType(const QString& name, bool canOverride)
    {
        auto type = stored<db::DayOffType>();
        type->setName(name);
        type->setCanOverrideLimit(canOverride);
        return type;
    }
    std::shared_ptr<db::OvertimeType> overtimeType(const QString& name, db::OvertimeTypeKind kind, int allowance)
    {
        auto type = stored<db::OvertimeType>();
        type->setName(name);
        type->setKind(kind);
        type->setAllowance(allowance);
        return type;
    }
};

template <typename T>
T* child(QWidget& parent, const char* name)
{
    // Matches on the class as well as the name, so a base class such as QWidget or QAbstractButton
    // finds any control derived from it.
    auto* found = parent.findChild<T*>(QString::fromLatin1(name));
    // QVERIFY cannot be used in a function that returns a value. A wrong name therefore ends the
    // whole run, with the name in the message, before a null pointer is used.
    if (!found)
        qFatal("no child %s", name);
    return found;
}

void click(QWidget& editor, const char* name)
{
    auto* button = child<QAbstractButton>(editor, name);
    // A failure here leaves only this helper: the test is marked as failed, but the caller goes on
    // with its next line.
    QVERIFY(button->isEnabled());
    // Aims at the left edge, where the indicator is. A check box or radio button may be wider than
    // its text, and a click in the middle could then miss the part that reacts.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, button->height() / 2));
}

void type(QWidget& editor, const char* name, const QString& text)
{
    auto* spinBox = child<QSpinBox>(editor, name);
    QVERIFY(spinBox->isEnabled());
    spinBox->setFocus();
    // Selects the present text first, so that the typed keys replace it and are not inserted into
    // it.
    QTest::keyClick(spinBox, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(spinBox, text);
}

QStringList itemsOf(QComboBox* box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

} // namespace

// Each test builds its own catalogue and editor, so none depends on what another left behind. Most
// look at both sides: the controls of the form, and the values in the configuration.
class BalanceHandlingConfigurationEditorTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void freshFormOffersEligibleTypes();
    void dayOffConversionWritten();
    void dayOffLimitByUnit_data();
    void dayOffLimitByUnit();
    void overtimeConversionWritten();
    void switchingOffRemovesTheConversion_data();
    void switchingOffRemovesTheConversion();
    void noSuitableTypes();
    void remainderAndMinimum();
    void fillingKeepsTypesNotOffered();
};

void BalanceHandlingConfigurationEditorTest::initTestCase()
{
    // Run once before the tests. The spies can record the argument of configChanged only if its
    // type is known at run time.
    qRegisterMetaType<ConfigPtr>();
}

void BalanceHandlingConfigurationEditorTest::freshFormOffersEligibleTypes()
{
    Catalogue catalogue;
    BalanceHandlingConfigurationEditor editor(catalogue.manager, catalogue.config, DayOffLimitCorrectionUnit::Days);
    QCOMPARE(editor.objectName(), QStringLiteral("sarvik__client__BalanceHandlingConfigurationEditor"));
    // The catalogue holds two types of each sort, and each box lists one. Sick leave is left out
    // because it cannot override its limit, and Bonus because it is an allowance.
    QCOMPARE(itemsOf(child<QComboBox>(editor, "dayOffTypeComboBox")), QStringList{QStringLiteral("Extra leave")});
    QCOMPARE(itemsOf(child<QComboBox>(editor, "convertOvertimeComboBox")),
             QStringList{QStringLiteral("Evening overtime")});
    QVERIFY(!editor.isDayOffChecked());
    QVERIFY(!editor.isOvertimeChecked());
    for (const char* dependent : {"dayOffTypeComboBox", "dayOffUnitSpinBox", "maxDayOffsCheckBox", "maxDayOffsSpinbox",
                                  "convertOvertimeComboBox", "maxConvertToOvertimeCheckbox", "maxOvertimeSpinBox"})
        QVERIFY2(!child<QWidget>(editor, dependent)->isEnabled(), dependent);
    QVERIFY(child<QRadioButton>(editor, "discardBalanceRadioButton")->isChecked());
    QCOMPARE(child<QLabel>(editor, "keepMiniumLabel")->property("dialog-header").toString(), QStringLiteral("h3"));
    // The getter tells what the combo box has selected, even with the conversion switched off. The
    // configuration is still without a type, as the counts below show.
    QCOMPARE(editor.getSelectedDayOffType(), catalogue.extraLeave);
    // In spite of its name, the getter hands out the combo box of the day-off types.
    QCOMPARE(editor.getDayOffSpinBox(), child<QWidget>(editor, "dayOffTypeComboBox"));
    // Opening the editor switched nothing on.
    QCOMPARE(catalogue.config->getConvertDayOffTypeCount(), 0);
    QCOMPARE(catalogue.config->getConvertOvertimeTypeCount(), 0);
}

void BalanceHandlingConfigurationEditorTest::dayOffConversionWritten()
{
    Catalogue catalogue;
    {
        // This editor lives only in the inner block. The one opened after it can have its values
        // from nowhere but the configuration.
        BalanceHandlingConfigurationEditor editor(catalogue.manager, catalogue.config,
                                                  DayOffLimitCorrectionUnit::Hours);
        QSignalSpy changed(&editor, &BalanceHandlingConfigurationEditor::configChanged);
        click(editor, "convertToDayOffCheckbox");
        QCOMPARE(catalogue.config->getConvertDayOffType(), catalogue.extraLeave);
        // The number of signals for one click is left open. What counts is that there was one, and
        // that the last carried the very configuration being edited.
        QVERIFY(changed.count() >= 1);
        QCOMPARE(changed.last().first().value<ConfigPtr>(), catalogue.config);
        // No maximum yet: its spin box stays off.
        QVERIFY(!child<QSpinBox>(editor, "maxDayOffsSpinbox")->isEnabled());
        QCOMPARE(child<QLabel>(editor, "dayOffUnitLabel")->text(),
                 QStringLiteral("balance will be converted to Extra leave as increasing its yearly limit by 1 hour"));

        type(editor, "dayOffUnitSpinBox", QStringLiteral("08:00"));
        // The configuration keeps minutes and the spin box seconds: 08:00 is 480 here, and 8 *
        // 3600 = 28800 as the value of the reopened spin box.
        QCOMPARE(catalogue.config->getDayOffConversionUnit(), 480);
        // 0 stands for a conversion without a maximum. A conversion that is switched off has -1
        // instead.
        QCOMPARE(catalogue.config->getDayOffConversionLimit(), 0);
    }
    BalanceHandlingConfigurationEditor reopened(catalogue.manager, catalogue.config, DayOffLimitCorrectionUnit::Hours);
    QVERIFY(reopened.isDayOffChecked());
    QCOMPARE(child<QSpinBox>(reopened, "dayOffUnitSpinBox")->text(), QStringLiteral("08:00"));
    QCOMPARE(child<QSpinBox>(reopened, "dayOffUnitSpinBox")->value(), 8 * 3600);
    QVERIFY(!child<QCheckBox>(reopened, "maxDayOffsCheckBox")->isChecked());
    QVERIFY(!child<QSpinBox>(reopened, "maxDayOffsSpinbox")->isEnabled());
}

void BalanceHandlingConfigurationEditorTest::dayOffLimitByUnit_data()
{
    QTest::addColumn<DayOffLimitCorrectionUnit>("unit");
    // What the configuration must hold after 5 is typed. Hours are stored as minutes, 5 * 60 =
    // 300, while days are stored as they are.
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<int>("maximum");
    QTest::newRow("hours") << DayOffLimitCorrectionUnit::Hours << 300 << QStringLiteral(" hours") << 999999;
    QTest::newRow("days") << DayOffLimitCorrectionUnit::Days << 5 << QStringLiteral(" days") << 366;
}

void BalanceHandlingConfigurationEditorTest::dayOffLimitByUnit()
{
    QFETCH(DayOffLimitCorrectionUnit, unit);
    QFETCH(int, limit);
    QFETCH(QString, suffix);
    QFETCH(int, maximum);
    Catalogue catalogue;
    // The conversion is on before the editor opens, since click demands that the check box of the
    // maximum be enabled.
    catalogue.config->setConvertDayOffType(catalogue.extraLeave);
    catalogue.config->setDayOffConversionUnit(480);
    {
        BalanceHandlingConfigurationEditor editor(catalogue.manager, catalogue.config, unit);
        editor.setDayOffUnit(unit);
        auto* maximumBox = child<QSpinBox>(editor, "maxDayOffsSpinbox");
        QCOMPARE(maximumBox->suffix(), suffix);
        QCOMPARE(maximumBox->maximum(), maximum);
        click(editor, "maxDayOffsCheckBox");
        type(editor, "maxDayOffsSpinbox", QStringLiteral("5"));
        QCOMPARE(catalogue.config->getDayOffConversionLimit(), limit);
        // Typing a maximum must leave the conversion unit alone.
        QCOMPARE(catalogue.config->getDayOffConversionUnit(), 480);
    }
    {
        BalanceHandlingConfigurationEditor reopened(catalogue.manager, catalogue.config, unit);
        // The way back: 300 minutes are shown as 5 hours, and 5 days as 5.
        QCOMPARE(child<QSpinBox>(reopened, "maxDayOffsSpinbox")->value(), 5);
        QVERIFY(child<QCheckBox>(reopened, "maxDayOffsCheckBox")->isChecked());
        // Without a maximum the limit is 0 (none), not the last number.
        click(reopened, "maxDayOffsCheckBox");
        QCOMPARE(child<QSpinBox>(reopened, "maxDayOffsSpinbox")->value(), 0);
        QCOMPARE(catalogue.config->getDayOffConversionLimit(), 0);
        // Only the maximum was given up. The conversion itself stays on with its type.
        QCOMPARE(catalogue.config->getConvertDayOffType(), catalogue.extraLeave);
    }
}

void BalanceHandlingConfigurationEditorTest::overtimeConversionWritten()
{
    Catalogue catalogue;
    BalanceHandlingConfigurationEditor editor(catalogue.manager, catalogue.config, DayOffLimitCorrectionUnit::Days);
    click(editor, "convertToOvertimeCheckbox");
    QCOMPARE(catalogue.config->getConvertOvertimeType(), catalogue.overtime);
    QCOMPARE(catalogue.config->getOvertimeConversionLimit(), 0);
    // The percentage is the allowance the catalogue gave to the evening overtime.
    QCOMPARE(child<QLabel>(editor, "overtimePercentageLabel")->text(), QStringLiteral("(50%)"));
    QCOMPARE(child<QLabel>(editor, "overtimeConversionUnitLabel")->text(),
             QStringLiteral("Remaining balance will be converted to Evening overtime"));

    click(editor, "maxConvertToOvertimeCheckbox");
    type(editor, "maxOvertimeSpinBox", QStringLiteral("02:30"));
    // Stored in minutes: 2 * 60 + 30 = 150.
    QCOMPARE(catalogue.config->getOvertimeConversionLimit(), 150);

    BalanceHandlingConfigurationEditor reopened(catalogue.manager, catalogue.config, DayOffLimitCorrectionUnit::Days);
    QVERIFY(reopened.isOvertimeChecked());
    QCOMPARE(reopened.getSelectedOvertimeType(), catalogue.overtime);
    QCOMPARE(child<QSpinBox>(reopened, "maxOvertimeSpinBox")->text(), QStringLiteral("02:30"));
    QVERIFY(child<QSpinBox>(reopened, "maxOvertimeSpinBox")->isEnabled());
}

void BalanceHandlingConfigurationEditorTest::switchingOffRemovesTheConversion_data()
{
    // True switches the day-off conversion off, false the overtime one. Either way both are on at
    // first, so that each row can also check that the other one survives.
    QTest::addColumn<bool>("dayOff");
    QTest::newRow("day-off") << true;
    QTest::newRow("overtime") << false;
}

void BalanceHandlingConfigurationEditorTest::switchingOffRemovesTheConversion()
{
    QFETCH(bool, dayOff);
    Catalogue catalogue;
    const ConfigPtr config = catalogue.config;
    config->setConvertDayOffType(catalogue.extraLeave);
    config->setDayOffConversionUnit(480);
    config->setDayOffConversionLimit(300);
    config->setConvertOvertimeType(catalogue.overtime);
    config->setOvertimeConversionLimit(120);
    BalanceHandlingConfigurationEditor editor(catalogue.manager, config, DayOffLimitCorrectionUnit::Hours);
    QVERIFY(editor.isDayOffChecked() && editor.isOvertimeChecked());
    // Made after the editor, so that only the click below is counted.
    QSignalSpy changed(&editor, &BalanceHandlingConfigurationEditor::configChanged);

    click(editor, dayOff ? "convertToDayOffCheckbox" : "convertToOvertimeCheckbox");

    // Switching off changes the configuration without emitting configChanged, unlike switching on,
    // so a listener does not hear of it this way.
    QCOMPARE(changed.count(), 0);
    if (dayOff) {
        QCOMPARE(config->getConvertDayOffTypeCount(), 0);
        // -1 marks both numbers as not in use. It has to differ from 0, which means that the
        // conversion is on and has no maximum.
        QCOMPARE(config->getDayOffConversionLimit(), -1);
        QCOMPARE(config->getDayOffConversionUnit(), -1);
        QCOMPARE(config->getConvertOvertimeType(), catalogue.overtime);
        QVERIFY(!child<QWidget>(editor, "dayOffUnitSpinBox")->isEnabled());
    } else {
        QCOMPARE(config->getConvertOvertimeTypeCount(), 0);
        QCOMPARE(config->getOvertimeConversionLimit(), -1);
        QCOMPARE(config->getConvertDayOffType(), catalogue.extraLeave);
        // The 300 set above must not be touched by the overtime side.
        QCOMPARE(config->getDayOffConversionLimit(), 300);
        QVERIFY(!child<QWidget>(editor, "maxOvertimeSpinBox")->isEnabled());
    }
}

void BalanceHandlingConfigurationEditorTest::noSuitableTypes()
{
    Catalogue catalogue(false);
    BalanceHandlingConfigurationEditor editor(catalogue.manager, catalogue.config, DayOffLimitCorrectionUnit::Days);
    // With nothing to offer, the box holds a single explaining entry. It is no type, so the
    // getters below return null although the box is not empty.
    QCOMPARE(itemsOf(child<QComboBox>(editor, "dayOffTypeComboBox")),
             QStringList{QStringLiteral("No suitable day off type")});
    QCOMPARE(itemsOf(child<QComboBox>(editor, "convertOvertimeComboBox")),
             QStringList{QStringLiteral("No suitable overtime type")});
    QVERIFY(child<QLabel>(editor, "overtimePercentageLabel")->text().isEmpty());
    QVERIFY(!editor.getSelectedDayOffType());
    QVERIFY(!editor.getSelectedOvertimeType());

    QSignalSpy changed(&editor, &BalanceHandlingConfigurationEditor::configChanged);
    // Both check boxes can still be ticked, as click verifies. With no type to convert to, ticking
    // them emits nothing and leaves the configuration as it was.
    click(editor, "convertToDayOffCheckbox");
    click(editor, "convertToOvertimeCheckbox");
    QCOMPARE(changed.count(), 0);
    QCOMPARE(catalogue.config->getConvertDayOffTypeCount(), 0);
    // Still -1 and not 0, so the configuration does not look like one with an unlimited
    // conversion.
    QCOMPARE(catalogue.config->getDayOffConversionLimit(), -1);
    QCOMPARE(catalogue.config->getOvertimeConversionLimit(), -1);
    QCOMPARE(child<QLabel>(editor, "dayOffUnitLabel")->text(),
             QStringLiteral("balance will not be converted, since there is no valid day off type"));
    QCOMPARE(child<QLabel>(editor, "overtimeConversionUnitLabel")->text(),
             QStringLiteral("Remaining balance will not be converted to overtime, since there is no valid type."));
}

void BalanceHandlingConfigurationEditorTest::remainderAndMinimum()
{
    Catalogue catalogue;
    // Set before the editor is made, so that the form has to show them: 90 minutes read as 01:30.
    catalogue.config->setRemainder(db::RollingOptions::RollOver);
    catalogue.config->setKeepMinimumBalance(90);
    BalanceHandlingConfigurationEditor editor(catalogue.manager, catalogue.config, DayOffLimitCorrectionUnit::Days);
    QVERIFY(child<QRadioButton>(editor, "rollOverBalanceRadioButton")->isChecked());
    QCOMPARE(child<QSpinBox>(editor, "keepMinimumSpinBox")->text(), QStringLiteral("01:30"));
    QSignalSpy changed(&editor, &BalanceHandlingConfigurationEditor::configChanged);

    click(editor, "discardBalanceRadioButton");
    // Compared as int, which QCOMPARE can print when the values differ.
    QCOMPARE(int(catalogue.config->getRemainder()), int(db::RollingOptions::Discard));
    // Two radio buttons change with this click, one going on and one off, yet only one signal may
    // come.
    QCOMPARE(changed.count(), 1);
    type(editor, "keepMinimumSpinBox", QStringLiteral("02:00"));
    QCOMPARE(catalogue.config->getKeepMinimumBalance(), 120);
    // The whole typed time adds a single signal, not one for each key.
    QCOMPARE(changed.count(), 2);

    // A configuration swapped in fills the form; the old one is left alone.
    Catalogue other;
    // The opposite of what the editor shows at this moment, so that filling the form really has to
    // move the radio buttons. The checks on the old configuration then show that this move was not
    // written into it.
    other.config->setRemainder(db::RollingOptions::RollOver);
    editor.setConfig(other.config);
    QVERIFY(child<QRadioButton>(editor, "rollOverBalanceRadioButton")->isChecked());
    QCOMPARE(int(catalogue.config->getRemainder()), int(db::RollingOptions::Discard));
    QCOMPARE(catalogue.config->getKeepMinimumBalance(), 120);
    // A null configuration leaves the form as it is, so the choice filled in before remains.
    editor.setConfig(nullptr);
    QVERIFY(child<QRadioButton>(editor, "rollOverBalanceRadioButton")->isChecked());
}

void BalanceHandlingConfigurationEditorTest::fillingKeepsTypesNotOffered()
{
    Catalogue catalogue;
    const ConfigPtr config = catalogue.config;
    // Both types are ones the editor does not offer, as could be the case for a type that became
    // unsuitable after it was chosen.
    config->setConvertDayOffType(catalogue.sickLeave);
    config->setDayOffConversionUnit(60);
    config->setConvertOvertimeType(catalogue.bonus);
    config->setOvertimeConversionLimit(30);
    BalanceHandlingConfigurationEditor editor(catalogue.manager, config, DayOffLimitCorrectionUnit::Days);

    // Index -1 means that no entry is selected. The box does have one, Extra leave, but must not
    // fall back on it.
    QCOMPARE(child<QComboBox>(editor, "dayOffTypeComboBox")->currentIndex(), -1);
    QCOMPARE(child<QComboBox>(editor, "convertOvertimeComboBox")->currentIndex(), -1);
    QCOMPARE(child<QLabel>(editor, "dayOffUnitLabel")->text(),
             QStringLiteral("balance will not be converted, since there is no valid day off type"));
    // Filling the form must not write the empty selection back, or merely opening the editor would
    // lose the stored types.
    QCOMPARE(config->getConvertDayOffType(), catalogue.sickLeave);
    QCOMPARE(config->getConvertOvertimeType(), catalogue.bonus);
    QCOMPARE(config->getOvertimeConversionLimit(), 30);

    // The operator's next change of a day-off control drops the type.
    type(editor, "dayOffUnitSpinBox", QStringLiteral("02:00"));
    QCOMPARE(config->getConvertDayOffTypeCount(), 0);
    // The typed 120 minutes are not kept either: with no type selected, the change ends the
    // conversion, and its unit goes to -1.
    QCOMPARE(config->getDayOffConversionUnit(), -1);
}

// The moc output is included below because the class with Q_OBJECT is declared in a source file
// and not in a header.
QTEST_MAIN(BalanceHandlingConfigurationEditorTest)
#include "tst_BalanceHandlingConfigurationEditor.moc"
