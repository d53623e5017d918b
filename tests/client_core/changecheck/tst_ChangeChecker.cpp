/*
 * Exercises the checker that compares widgets' current values with stored ones, marks changed
 * widgets through a dynamic property and reports by signal. A rule joins a widget to a getter, a
 * stored value, a setter for reverting and the signals that trigger a check. A widget's own signal
 * checks its one rule, whereas checkChanges() goes through the rules and emits once. The tests spy
 * on checkedChanges, compare it with the marks and hasChanges(), and block a widget's signals when
 * a value has to change unnoticed. Further cases cover editors that pass checks on to child
 * editors, and a combo box whose list must follow the mark.
 */
#include "changecheck/ChangeCheckedBase.h"
#include "changecheck/ChangeChecker.h"
#include "sarvik/widgets/CompleterComboBox.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QVBoxLayout>
#include <QtTest>

using sarvik::client::ChangeCheckedBase;
using sarvik::client::ChangeChecker;
using sarvik::client::ChangeRule;

namespace {

// A widget that was never marked lacks the property; the invalid variant converts to false, so it
// counts as unchanged.
bool isMarkedChanged(const QWidget* widget)
{
    return widget->property(ChangeRule::changedPropertyName).toBool();
}

// The getter holds a bare pointer, so it must not be called once the edit is gone;
// ruleGoesWithItsWidget covers that.
ChangeRule::Getter textOf(QLineEdit* edit)
{
    return [edit] { return QVariant(edit->text()); };
}

// The cast is unchecked: this setter fits rules whose widget is a QLineEdit.
ChangeRule::Setter textSetter()
{
    return [](QWidget* widget, const QVariant& value) { static_cast<QLineEdit*>(widget)->setText(value.toString()); };
}

// Two line edits with rules on their textChanged signals.
struct TwoEdits
{
    // The texts are set before the rules are added, because an invalid stored value makes a rule
    // start from what the widget holds at that moment.
    TwoEdits()
    {
        first.setText(QStringLiteral("one"));
        second.setText(QStringLiteral("two"));
        checker.addRule(&first, textOf(&first), {}, textSetter(), ChangeChecker::TextChangedString);
        checker.addRule(&second, textOf(&second), {}, textSetter(), ChangeChecker::TextChangedString);
    }

    QLineEdit first;
    QLineEdit second;
    // Declared last and so destroyed first, while both edits still exist.
    ChangeChecker checker;
};

struct Editor : ChangeCheckedBase
{
    QLineEdit edit;
};

// A widget with a checked rule, how to read its value, and a key that
// changes it.
struct CheckedCase
{
    // Creates the widget without a parent and registers it with the given editor; the test then
    // hands it to a form.
    std::function<QWidget*(ChangeCheckedBase&)> make;
    std::function<QVariant(QWidget*)> value;
    Qt::Key editKey;
};

} // namespace

// Lets a test data column carry the struct. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(CheckedCase)

class ChangeCheckerTest : public QObject
{
    Q_OBJECT

private slots:
    void invalidStoredValueStartsUnchanged()
    {
        TwoEdits edits;
        QVERIFY(!edits.checker.hasChanges());
        QSignalSpy checked(&edits.checker, &ChangeChecker::checkedChanges);
        edits.checker.checkChanges();
        QCOMPARE(checked.takeFirst().at(0), QVariant(false));
        QVERIFY(!isMarkedChanged(&edits.first));
    }

    void senderSignalChecksOnlyItsRule()
    {
        TwoEdits edits;
        QSignalSpy checked(&edits.checker, &ChangeChecker::checkedChanges);
        // One typed character is one textChanged, hence exactly one report.
        QTest::keyClicks(&edits.first, QStringLiteral("x"));
        QCOMPARE(checked.count(), 1);
        QCOMPARE(checked.at(0).at(0), QVariant(true));
        QVERIFY(isMarkedChanged(&edits.first));

        // The second edit's own signal reports the second rule only.
        edits.second.setText(QStringLiteral("two"));
        QTest::keyClicks(&edits.second, QStringLiteral("x"));
        // The text goes from two to twox and back, so the last report for this rule is false.
        QTest::keyClick(&edits.second, Qt::Key_Backspace);
        QCOMPARE(checked.last().at(0), QVariant(false));
        // The signal spoke for the second rule, but hasChanges() covers both, and the first edit
        // still reads onex.
        QVERIFY(edits.checker.hasChanges());
    }

    void fullCheckEmitsOnceWithAnyChange()
    {
        TwoEdits edits;
        // With its signals blocked the edit changes without triggering a check, so the mark
        // appears only after the explicit one.
        edits.second.blockSignals(true);
        edits.second.setText(QStringLiteral("changed"));
        edits.second.blockSignals(false);
        QVERIFY2(!isMarkedChanged(&edits.second), "not checked yet");

        QSignalSpy checked(&edits.checker, &ChangeChecker::checkedChanges);
        edits.checker.checkChanges();
        // Two rules are checked, yet there is one report, true because one of them changed.
        QCOMPARE(checked.count(), 1);
        QCOMPARE(checked.at(0).at(0), QVariant(true));
        QVERIFY(!isMarkedChanged(&edits.first));
        QVERIFY(isMarkedChanged(&edits.second));
    }

    // Every rule is checked: one changed rule does not end the check.
    void fullCheckMarksEveryChangedWidget()
    {
        TwoEdits edits;
        for (QLineEdit* edit : {&edits.first, &edits.second}) {
            // The blocker works until the end of the loop pass, long enough to keep setText() from
            // starting a check.
            const QSignalBlocker silent(edit);
            edit->setText(QStringLiteral("changed"));
        }
        QSignalSpy checked(&edits.checker, &ChangeChecker::checkedChanges);
        edits.checker.checkChanges();
        QCOMPARE(checked.count(), 1);
        QCOMPARE(checked.at(0).at(0), QVariant(true));
        QVERIFY(isMarkedChanged(&edits.first));
        QVERIFY(isMarkedChanged(&edits.second));
    }

    void disabledCheckingReportsNoChanges()
    {
        TwoEdits edits;
        QSignalSpy checked(&edits.checker, &ChangeChecker::checkedChanges);
        edits.checker.enableChecking(false);
        // Typing still produces a report while checking is off, but it says false and leaves the
        // widget unmarked.
        QTest::keyClicks(&edits.first, QStringLiteral("x"));
        QVERIFY(!edits.checker.hasChanges());
        QCOMPARE(checked.last().at(0), QVariant(false));
        QVERIFY(!isMarkedChanged(&edits.first));

        checked.clear();
        // Switching back on runs a full check by itself and reports once; the edit now reads onex
        // against a stored one.
        edits.checker.enableChecking(true);
        QCOMPARE(checked.count(), 1);
        QCOMPARE(checked.at(0).at(0), QVariant(true));
        QVERIFY2(isMarkedChanged(&edits.first), "re-enabling re-checks every rule");
    }

    void secondRuleReplacesFirst()
    {
        TwoEdits edits;
        // The same widget again, this time with a stored value that differs from its text.
        edits.checker.addRule(&edits.first, textOf(&edits.first), QStringLiteral("stored"), textSetter(),
                              ChangeChecker::TextChangedString);
        // Still one rule for each of the two edits, not three.
        QCOMPARE(edits.checker.getRuleCount(), 2);
        QVERIFY2(edits.checker.hasChanges(), "the new rule's stored value counts");

        QSignalSpy checked(&edits.checker, &ChangeChecker::checkedChanges);
        QTest::keyClicks(&edits.first, QStringLiteral("x"));
        // A second report here would mean that the replaced rule was still connected to the edit.
        QCOMPARE(checked.count(), 1);
    }

    void ruleGoesWithItsWidget()
    {
        ChangeChecker checker;
        // On the heap, so that it can be deleted while the checker lives on.
        auto* edit = new QLineEdit;
        checker.addRule(edit, textOf(edit), QStringLiteral("stored"), textSetter(), ChangeChecker::AllSignals);
        QVERIFY(checker.hasChanges());
        delete edit;
        QCOMPARE(checker.getRuleCount(), 0);
        QVERIFY(!checker.hasChanges());
        // Nothing to compare: the check must not call the getter, whose captured pointer now
        // refers to a deleted edit.
        checker.checkChanges();
    }

    void refreshMakesCurrentValuesStored()
    {
        TwoEdits edits;
        QTest::keyClicks(&edits.first, QStringLiteral("x"));
        QSignalSpy checked(&edits.checker, &ChangeChecker::checkedChanges);
        // The stored value moves from one to onex, which clears the mark and reports false.
        edits.checker.refreshRules();
        QCOMPARE(checked.last().at(0), QVariant(false));
        QVERIFY(!isMarkedChanged(&edits.first));

        edits.checker.doRevert();
        // Reverting returns to the refreshed value onex, not to the original text.
        QCOMPARE(edits.first.text(), QStringLiteral("onex"));
    }

    void clearedRulesNoLongerReport()
    {
        TwoEdits edits;
        edits.checker.clearRules();
        QSignalSpy checked(&edits.checker, &ChangeChecker::checkedChanges);
        QTest::keyClicks(&edits.first, QStringLiteral("x"));
        QCOMPARE(edits.checker.getRuleCount(), 0);
        QVERIFY(!edits.checker.hasChanges());
        // Typing gives no report at all, not even false, as the edit no longer triggers the
        // checker.
        QCOMPARE(checked.count(), 0);
    }

    void checkedAddersCannotRevert_data()
    {
        QTest::addColumn<CheckedCase>("checkedCase");
        QTest::newRow("check box") << CheckedCase{
            [](ChangeCheckedBase& editor) {
                auto* box = new QCheckBox(QStringLiteral("Active"));
                editor.addCheckedCheckBox(box);
                return box;
            },
            [](QWidget* w) { return QVariant(static_cast<QCheckBox*>(w)->isChecked()); }, Qt::Key_Space};
        QTest::newRow("combo box") << CheckedCase{
            [](ChangeCheckedBase& editor) {
                auto* box = new QComboBox;
                // Two items are needed for the Down key to have somewhere to go. They are added
                // before the rule, so it starts from index 0 and not from -1.
                box->addItems({QStringLiteral("a"), QStringLiteral("b")});
                editor.addCheckedComboBox(box);
                return box;
            },
            [](QWidget* w) { return QVariant(static_cast<QComboBox*>(w)->currentIndex()); }, Qt::Key_Down};
        QTest::newRow("line edit") << CheckedCase{
            [](ChangeCheckedBase& editor) {
                auto* edit = new QLineEdit;
                editor.addCheckedLineEdit(edit);
                return edit;
            },
            [](QWidget* w) { return QVariant(static_cast<QLineEdit*>(w)->text()); }, Qt::Key_X};
        QTest::newRow("spin box") << CheckedCase{
            [](ChangeCheckedBase& editor) {
                auto* spin = new QSpinBox;
                editor.addCheckedSpinBox(spin);
                return spin;
            },
            [](QWidget* w) { return QVariant(static_cast<QSpinBox*>(w)->value()); }, Qt::Key_Up};
    }

    void checkedAddersCannotRevert()
    {
        QFETCH(CheckedCase, checkedCase);
        // Declared before the form, so the form and the widget in it are destroyed while the
        // editor still exists.
        ChangeCheckedBase editor;
        QWidget form;
        auto* layout = new QVBoxLayout(&form);
        QWidget* widget = checkedCase.make(editor);
        // Adding the widget to the layout makes it a child of the form, which deletes it at the
        // end.
        layout->addWidget(widget);
        form.show();
        const QVariant first = checkedCase.value(widget);
        QSignalSpy checked(editor.getChangeChecker(), &ChangeChecker::checkedChanges);

        QTest::keyClick(widget, checkedCase.editKey);
        QVERIFY(checkedCase.value(widget) != first);
        // How many reports a key press causes is left open; the last one decides.
        QVERIFY(!checked.isEmpty());
        QCOMPARE(checked.last().at(0), QVariant(true));
        QVERIFY(isMarkedChanged(widget));

        // Reverting leaves the edited value in place, and the rule goes on counting as changed.
        editor.getChangeChecker()->doRevert();
        QVERIFY(checkedCase.value(widget) != first);
        QVERIFY(editor.getChangeChecker()->hasChanges());
    }

    void childrenAreCheckedFirstAndRefreshed()
    {
        Editor parent;
        Editor child;
        // The child is registered before either editor has rules; its rules still take part in the
        // parent's check below.
        parent.addChildChecked(&child);
        parent.addCheckedLineEdit(&parent.edit);
        child.addCheckedLineEdit(&child.edit);
        child.edit.blockSignals(true);
        child.edit.setText(QStringLiteral("changed"));
        child.edit.blockSignals(false);

        QSignalSpy childChecked(child.getChangeChecker(), &ChangeChecker::checkedChanges);
        QSignalSpy parentChecked(parent.getChangeChecker(), &ChangeChecker::checkedChanges);
        parent.checkChanges();
        QCOMPARE(childChecked.count(), 1);
        QCOMPARE(childChecked.at(0).at(0), QVariant(true));
        // The parent's signal speaks for its own rules alone: the child reports true and the
        // parent false in the same check.
        QCOMPARE(parentChecked.at(0).at(0), QVariant(false));
        QVERIFY(isMarkedChanged(&child.edit));

        // Refreshing reaches the child too, so its changed text becomes its stored value.
        parent.refreshRules();
        QVERIFY(!child.getChangeChecker()->hasChanges());
        QVERIFY(!isMarkedChanged(&child.edit));

        parent.clearRules();
        QCOMPARE(parent.getChangeChecker()->getRuleCount(), 0);
        // Clearing does not reach the child, unlike checking and refreshing: its one rule remains.
        QCOMPARE(child.getChangeChecker()->getRuleCount(), 1);
    }

    // The box's list is a widget the box's own re-polish does not reach.
    void changeMarkReachesCompleterList()
    {
        QWidget form;
        // The rule colours the list inside a widget marked as changed, which makes the mark
        // visible in the list's palette.
        form.setStyleSheet(QStringLiteral("*[valueChangedCheck=\"true\"] QAbstractItemView { color: red; }"));
        auto* layout = new QVBoxLayout(&form);
        auto* combo = new sarvik::widgets::CompleterComboBox;
        QStandardItemModel model;
        for (const char* name : {"Alice", "Bob"})
            model.appendRow(new QStandardItem(QString::fromLatin1(name)));
        combo->setCompleterModel(&model, Qt::UserRole + 1);
        layout->addWidget(combo);
        form.show();

        ChangeChecker checker;
        checker.addRule(
            combo, [combo] { return QVariant(combo->currentIndex()); }, {},
            [combo](QWidget*, const QVariant& v) { combo->setCurrentIndex(v.toInt()); },
            ChangeChecker::CurrentIndexChanged);
        combo->setCurrentIndex(1);
        QVERIFY(isMarkedChanged(combo));
        // Qt does not apply a property selector again when the property changes, so the text turns
        // red only if the list itself was polished again.
        QCOMPARE(combo->view()->palette().color(QPalette::Text), QColor(Qt::red));
    }

    void markerPropertyAloneIsHarmless()
    {
        QLineEdit edit;
        // A plain line edit carries the property that marks completer boxes. The checker must not
        // take it for a combo box on that ground, and must mark it like other edits.
        edit.setProperty(sarvik::widgets::CompleterComboBox::markerPropertyName, true);
        ChangeChecker checker;
        checker.addRule(&edit, textOf(&edit), {}, textSetter(), ChangeChecker::TextChangedString);
        QTest::keyClicks(&edit, QStringLiteral("x"));
        QVERIFY(isMarkedChanged(&edit));
    }
};

// The test class with Q_OBJECT is defined in this source file, so the moc result has to be
// included after it.
QTEST_MAIN(ChangeCheckerTest)
#include "tst_ChangeChecker.moc"
