/*
 * Runs the validation rules, the validator that collects them and the base class for validated
 * editors against real Qt widgets. Some tests feed a bare validator with rules whose outcome is a
 * bool in the test's own scope: flipping it and calling validate again plays a user correcting a
 * field. Others go through a small editor, where key presses and clicks reach the same rules and
 * come back as a marked field, a label text, a message box or a counted save. Message boxes are
 * answered by a fixture, so it has to exist before the step that opens one.
 */
#include "MessageBoxAnswers.h"

#include "validation/CustomValidationRule.h"
#include "validation/RegexValidationRule.h"
#include "validation/ValidatedBase.h"
#include "validation/ValidationHelper.h"
#include "validation/Validator.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

using fixtures::MessageBoxAnswers;
using sarvik::client::CustomValidationRule;
using sarvik::client::RegexValidationRule;
using sarvik::client::ValidatedBase;
using sarvik::client::ValidationHelper;
using sarvik::client::ValidationRule;
using sarvik::client::Validator;

namespace {

const QString errorStyle = QString::fromLatin1(ValidationHelper::errorStyleSheet);

// Compares the whole style sheet, so a widget carrying other style text beside the error style
// would count as unmarked.
bool isMarked(const QWidget* widget)
{
    return widget->styleSheet() == errorStyle;
}

// A rule whose outcome the test sets.
std::shared_ptr<CustomValidationRule> rule(QWidget* widget, const bool& passes, const QString& message, int importance,
                                           bool autoValidate = true)
{
    // The lambda keeps a reference to the caller's bool, so that must be a named variable that
    // lives as long as the rule may run; a literal true or false would leave it dangling. The
    // constructor takes autoValidate before importance, the helper the other way round, and as
    // bool and int convert silently a swap would still compile.
    return std::make_shared<CustomValidationRule>(
        widget, [&passes] { return passes; }, message, autoValidate, importance);
}

// A validator whose callbacks count their calls.
struct CountingValidator
{
    int errorsReported = 0;
    int clearedCalls = 0;
    QString lastError;
    // The callbacks capture this, so the struct must stay where it was built. Declared last, the
    // validator is destroyed first, while the counters and the string it writes to still exist.
    Validator validator{[this](const QString& message) {
                            ++errorsReported;
                            lastError = message;
                        },
                        [this] { ++clearedCalls; }};
};

// An editor as the component bases build one: a name field with a rule, a
// validation label, and a save button that clears the errors, validates with
// force and warns instead of saving when that fails.
class NameEditor : public QWidget, public ValidatedBase
{
public:
    NameEditor()
    {
        auto* layout = new QVBoxLayout(this);
        // The member initialisers create the three widgets without a parent; the layout makes the
        // editor their parent, which then deletes them.
        for (QWidget* widget : QList<QWidget*>{name, label, saveButton})
            layout->addWidget(widget);
        // An explicitly hidden child stays hidden when its parent is shown. Without this the label
        // would appear together with the editor, before there is an error.
        label->hide();
        getValidator()->addValidationRule(std::make_shared<RegexValidationRule>(
            name, QRegExp(QStringLiteral(".{3,50}")), true, QStringLiteral("The name needs 3-50 characters"), true, 1));
        connect(saveButton, &QPushButton::clicked, this, [this] { save(); });
    }

    QLabel* getValidationLabel() override { return label; }

    void save()
    {
        // Old marks and messages go first, so what is shown afterwards comes from this run alone.
        getValidator()->clearErrors();
        // Force also runs the rules that are not validated automatically; without it they would be
        // judged by their last result.
        if (!getValidator()->validate(true)) {
            getValidator()->makeWarning(this);
            return;
        }
        // Reached only when every rule passed, so the tests read this counter to tell a blocked
        // save from a completed one.
        ++saves;
    }

    QLineEdit* name = new QLineEdit;
    QLabel* label = new QLabel;
    QPushButton* saveButton = new QPushButton(QStringLiteral("Save"));
    int saves = 0;
};

} // namespace

// Qt Test finds the private slots through the meta-object and runs each as a test; a slot whose
// name ends in _data supplies the rows for the slot it is named after.
class ValidatorTest : public QObject
{
    Q_OBJECT

private slots:
    // Nothing can fail without rules, and success is announced even though no error stood before:
    // the callback and the signal fire once each.
    void withoutRulesPassesAndClears()
    {
        CountingValidator counting;
        QSignalSpy cleared(&counting.validator, &Validator::errorsCleared);
        QVERIFY(counting.validator.validate(false));
        QCOMPARE(counting.clearedCalls, 1);
        QCOMPARE(cleared.count(), 1);
        QCOMPARE(counting.errorsReported, 0);
    }

    void failureIsReportedAndMarked()
    {
        CountingValidator counting;
        QLineEdit edit;
        bool passes = false;
        counting.validator.addValidationRule(rule(&edit, passes, QStringLiteral("Required"), 1));
        QSignalSpy errors(&counting.validator, &Validator::validationError);

        QVERIFY(!counting.validator.validate(false));
        QCOMPARE(counting.lastError, QStringLiteral("Required"));
        QCOMPARE(errors.takeFirst().at(0).toString(), QStringLiteral("Required"));
        QVERIFY(isMarked(&edit));
        QCOMPARE(edit.toolTip(), QStringLiteral("Required"));
        QCOMPARE(counting.validator.getMostImportantValidationError(), QStringLiteral("Required"));

        // The rule reads this variable by reference, so the next run sees the corrected value
        // without a new rule.
        passes = true;
        QVERIFY(counting.validator.validate(false));
        QVERIFY(!isMarked(&edit));
        QCOMPARE(edit.toolTip(), QString());
        // The failed run must not report a clearing, so the single call belongs to the second,
        // successful run.
        QCOMPARE(counting.clearedCalls, 1);
    }

    // Follows a rule with autoValidate off through four runs: unforced it is skipped and does not
    // block, forced it fails, unforced again it keeps that failure although its condition now
    // holds, and only the next forced run lifts it.
    void forcedOnlyRuleKeepsItsPlace()
    {
        // Both callbacks may be left empty; the outcome can still be read from the return value
        // and the error list.
        Validator validator({}, {});
        QLineEdit edit;
        bool passes = false;
        validator.addValidationRule(rule(&edit, passes, QStringLiteral("Checked on save"), 1, false));
        QVERIFY2(validator.validate(false), "not run without force");
        QVERIFY(!validator.validate(true));

        passes = true;
        QVERIFY2(!validator.validate(false), "not re-run: the old failure stands");
        QCOMPARE(validator.getMostImportantValidationError(), QStringLiteral("Checked on save"));
        QVERIFY(validator.validate(true));
    }

    void importanceOrdersErrors_data()
    {
        QTest::addColumn<int>("firstImportance");
        QTest::addColumn<int>("secondImportance");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("order");
        // The smaller number is the more important one: with 5 and 2 the second rule leads. At 3
        // and 3 the order of adding decides.
        QTest::newRow("second more important") << 5 << 2 << "second" << QStringList{"second", "first"};
        QTest::newRow("first more important") << 2 << 5 << "first" << QStringList{"first", "second"};
        QTest::newRow("tie: first added") << 3 << 3 << "first" << QStringList{"first", "second"};
    }

    void importanceOrdersErrors()
    {
        QFETCH(int, firstImportance);
        QFETCH(int, secondImportance);
        QFETCH(QString, shown);
        QFETCH(QStringList, order);
        Validator validator({}, {});
        // Both rules share one widget, which has room for a single tool tip, so the test also
        // shows which message wins there.
        QLineEdit edit;
        const bool fails = false;
        validator.addValidationRule(rule(&edit, fails, QStringLiteral("first"), firstImportance));
        validator.addValidationRule(rule(&edit, fails, QStringLiteral("second"), secondImportance));

        QVERIFY(!validator.validate(false));
        QCOMPARE(edit.toolTip(), shown);
        QCOMPARE(validator.getMostImportantValidationError(), shown);
        QStringList messages;
        for (const auto& error : validator.getValidationErrors())
            messages << error->getMessage();
        QCOMPARE(messages, order);
    }

    // Between equal importances the failure that came first keeps the lead, even over a rule that
    // was added earlier. The first run records only "second"; when "first" fails in the next run
    // it is placed behind it, giving two errors with "second" still on top.
    void earlierFailureStaysFirstAmongEquals()
    {
        Validator validator({}, {});
        QLineEdit first;
        QLineEdit second;
        bool firstPasses = true;
        const bool secondPasses = false;
        validator.addValidationRule(rule(&first, firstPasses, QStringLiteral("first"), 1));
        validator.addValidationRule(rule(&second, secondPasses, QStringLiteral("second"), 1));
        QVERIFY(!validator.validate(false));
        firstPasses = false;
        QVERIFY(!validator.validate(false));
        QCOMPARE(validator.getMostImportantValidationError(), QStringLiteral("second"));
        QCOMPARE(validator.getValidationErrors().size(), 2);
    }

    // Importance ranks failures only. The passing rule has the stronger importance, 1 against 9,
    // and still must not wipe the mark that the failing rule sets on the same widget.
    void failedRuleWinsOverPassedOne()
    {
        Validator validator({}, {});
        QLineEdit edit;
        const bool passes = true;
        const bool fails = false;
        validator.addValidationRule(rule(&edit, passes, QStringLiteral("fine"), 1));
        validator.addValidationRule(rule(&edit, fails, QStringLiteral("broken"), 9));
        QVERIFY(!validator.validate(false));
        QVERIFY(isMarked(&edit));
        QCOMPARE(edit.toolTip(), QStringLiteral("broken"));
    }

    // A rule that has not run yet does not block validation on its own, but once another rule
    // fails its widget is marked too, with its own message, although its condition would hold.
    void ruleNotRunYetMarksItsWidget()
    {
        Validator validator({}, {});
        QLineEdit failing;
        QLineEdit unchecked;
        const bool fails = false;
        const bool passes = true;
        validator.addValidationRule(rule(&failing, fails, QStringLiteral("failing"), 1));
        validator.addValidationRule(rule(&unchecked, passes, QStringLiteral("not run"), 1, false));
        QVERIFY(!validator.validate(false));
        QVERIFY(isMarked(&unchecked));
        QCOMPARE(unchecked.toolTip(), QStringLiteral("not run"));
    }

    void clearErrorsUnmarksWidgets()
    {
        CountingValidator counting;
        QLineEdit edit;
        const bool fails = false;
        auto failing = rule(&edit, fails, QStringLiteral("Required"), 1);
        counting.validator.addValidationRule(failing);
        QVERIFY(!counting.validator.validate(false));
        counting.validator.clearErrors();
        QVERIFY(!isMarked(&edit));
        QCOMPARE(edit.toolTip(), QString());
        QVERIFY(counting.validator.getValidationErrors().isEmpty());
        // Clearing removes what the user sees and the error list, but does not change the verdict
        // of the rule: it stays Invalid until it is run again.
        QCOMPARE(failing->getState(), ValidationRule::Invalid);
        // Validation failed, so this one call comes from clearErrors itself.
        QCOMPARE(counting.clearedCalls, 1);
    }

    void removingRules()
    {
        Validator validator({}, {});
        QLineEdit first;
        QLineEdit second;
        const bool fails = false;
        auto firstRule = rule(&first, fails, QStringLiteral("first"), 1);
        auto secondRule = rule(&second, fails, QStringLiteral("second"), 2);
        validator.addValidationRule(firstRule);
        validator.addValidationRule(secondRule);
        QVERIFY(!validator.validate(false));

        QVERIFY(validator.removeValidationRule(firstRule));
        QVERIFY(!validator.removeValidationRule(firstRule));
        // The error left the list together with its rule, so the less important one, 2 against 1,
        // moves up.
        QCOMPARE(validator.getMostImportantValidationError(), QStringLiteral("second"));
        QVERIFY2(isMarked(&first), "styles stay as they are");

        QVERIFY(validator.removeValidationRulesByWidget(&second));
        QVERIFY(!validator.removeValidationRulesByWidget(&second));
        QVERIFY(validator.getValidationRules().isEmpty());
        // With the last rule gone the validator passes again, as one that never had rules.
        QVERIFY(validator.validate(false));
    }

    // Unlike removing a single rule, clearing all rules keeps the recorded errors.
    void clearedRulesLeaveOldErrors()
    {
        Validator validator({}, {});
        QLineEdit edit;
        const bool fails = false;
        auto failing = rule(&edit, fails, QStringLiteral("old"), 1);
        validator.addValidationRule(failing);
        QVERIFY(!validator.validate(false));
        validator.clearValidationRules();
        QCOMPARE(validator.getMostImportantValidationError(), QStringLiteral("old"));

        // Created after the failing run, so the spy sees only what the emit below causes. The
        // test's own shared pointer keeps the rule alive for that emit once the validator has
        // dropped it.
        QSignalSpy errors(&validator, &Validator::validationError);
        emit failing->revalidationSuggested(failing.get());
        QVERIFY2(errors.isEmpty(), "a removed rule no longer triggers validation");
    }

    // Soft validation makes the editor report errors even with a valid name. Switching it off
    // brings back the verdict of the rules, here a failure, since "x" has one character and three
    // are needed.
    void softValidationCountsAsInvalid()
    {
        NameEditor editor;
        editor.name->setText(QStringLiteral("Valid name"));
        QVERIFY(!editor.hasValidationErrors());
        editor.setSoftValidation(true);
        QVERIFY(editor.hasValidationErrors());
        editor.setSoftValidation(false);
        editor.name->setText(QStringLiteral("x"));
        QVERIFY(editor.hasValidationErrors());
    }

    void warningUnlessSilent()
    {
        Validator validator({}, {});
        QWidget parent;
        // Has to be in place before makeWarning, which would otherwise open a modal box and wait
        // for a person.
        MessageBoxAnswers answers(QMessageBox::Ok);
        validator.makeWarning(&parent);
        QCOMPARE(answers.asked.size(), 1);
        QCOMPARE(answers.asked.first().icon, QMessageBox::Warning);
        QCOMPARE(answers.asked.first().parent, &parent);
        QCOMPARE(answers.asked.first().title, QStringLiteral("Validation error"));
        QCOMPARE(answers.asked.first().text,
                 QStringLiteral("There are some validation errors which must be corrected in order to continue."));
        QCOMPARE(answers.asked.first().buttons, QMessageBox::StandardButtons(QMessageBox::Ok));

        validator.setSilentWarning(true);
        validator.makeWarning(&parent);
        // Still one: the silent validator asked nothing.
        QCOMPARE(answers.asked.size(), 1);
    }

    void invalidFieldBlocksTheSave()
    {
        NameEditor editor;
        // isVisible is true only while all ancestors are shown too, so the label checks need a
        // shown editor.
        editor.show();
        MessageBoxAnswers answers(QMessageBox::Ok);

        QTest::keyClicks(editor.name, QStringLiteral("ab"));
        QTest::mouseClick(editor.saveButton, Qt::LeftButton);
        QCOMPARE(editor.saves, 0);
        QCOMPARE(answers.asked.size(), 1);
        QVERIFY(isMarked(editor.name));
        QCOMPARE(editor.name->toolTip(), QStringLiteral("The name needs 3-50 characters"));
        QVERIFY(editor.label->isVisible());
        QCOMPARE(editor.label->text(), QStringLiteral("The name needs 3-50 characters"));

        // The key is added to the text already there: "ab" becomes "abc", which just reaches the
        // minimum of three. The save goes through, and the box count stays at one from the first
        // attempt.
        QTest::keyClicks(editor.name, QStringLiteral("c"));
        QTest::mouseClick(editor.saveButton, Qt::LeftButton);
        QCOMPARE(editor.saves, 1);
        QCOMPARE(answers.asked.size(), 1);
        QVERIFY(!isMarked(editor.name));
        QVERIFY(!editor.label->isVisible());
    }

    void editingFinishedRevalidates()
    {
        NameEditor editor;
        editor.show();
        QTest::keyClicks(editor.name, QStringLiteral("ab"));
        // Return makes a line edit emit editingFinished, so the field is checked without a click
        // on the save button.
        QTest::keyClick(editor.name, Qt::Key_Return);
        QVERIFY(isMarked(editor.name));
        QVERIFY(editor.label->isVisible());

        QTest::keyClicks(editor.name, QStringLiteral("c"));
        QTest::keyClick(editor.name, Qt::Key_Return);
        QVERIFY(!isMarked(editor.name));
        QVERIFY(!editor.label->isVisible());
    }

    // An error can also be set by hand, with a text that belongs to no rule; hiding it takes back
    // both the mark and the label.
    void showAndHideValidationError()
    {
        NameEditor editor;
        editor.show();
        editor.showValidationError(editor.name, QStringLiteral("Taken"), false);
        QVERIFY(isMarked(editor.name));
        QCOMPARE(editor.label->text(), QStringLiteral("Taken"));
        QVERIFY(editor.label->isVisible());
        editor.hideValidationError(editor.name);
        QVERIFY(!isMarked(editor.name));
        QVERIFY(!editor.label->isVisible());
    }
};

// Creates the application object that widgets require, then runs the slots. The test class is
// declared in a source file, so its moc output has to be included after it.
QTEST_MAIN(ValidatorTest)
#include "tst_Validator.moc"
