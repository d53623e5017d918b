/*
 * Drives the revert buttons with real mouse and key events and checks that they show, hide and
 * restore as the edited value moves away from the remembered one. One data-driven test runs the
 * same script over each editor kind: a RevertCase creates the editor, attaches the button, edits
 * and reads the value through type-erased functions. Form puts the editor into an active window,
 * which has to happen before the key events, since focus depends on it. The remaining tests cover
 * editing back by hand, refreshing the remembered value and switching the checking off.
 */
#include "changecheck/ChangeChecker.h"
#include "changecheck/RevertButtonForCheckBox.h"
#include "changecheck/RevertButtonForComboBox.h"
#include "changecheck/RevertButtonForDateEdit.h"
#include "changecheck/RevertButtonForKColorComboBox.h"
#include "changecheck/RevertButtonForKTimeComboBox.h"
#include "changecheck/RevertButtonForLineEdit.h"
#include "changecheck/RevertButtonForSpinBox.h"

#include <KColorCombo>
#include <KDateComboBox>
#include <KTimeComboBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QtTest>

using sarvik::client::ChangeChecker;
using sarvik::client::ChangeRule;
using sarvik::client::RevertButton;

namespace {

// An editor kind: the editor with its first value, its revert button, a real
// edit by mouse or keyboard, and how to read the value.
struct RevertCase
{
    // Returns an editor without a parent; Form takes it over by adding it to its layout.
    std::function<QWidget*()> make;
    // Runs after make, so the editor already holds the value that the button has to restore.
    std::function<RevertButton*(QWidget*)> attach;
    std::function<void(QWidget*)> edit;
    std::function<QVariant(QWidget*)> value;
};

// The cast is unchecked, so the attach, edit and value functions of a row must name the type that
// its make function creates.
template <typename Editor>
Editor* as(QWidget* widget)
{
    return static_cast<Editor*>(widget);
}

// Once both types are given, this has the signature of RevertCase::attach, so a row can name it
// directly. It fits buttons whose constructor needs nothing but the editor.
template <typename Button, typename Editor>
RevertButton* attach(QWidget* editor)
{
    return new Button(as<Editor>(editor));
}

std::function<void(QWidget*)> press(Qt::Key key)
{
    // The key is captured by value because the returned function outlives this call.
    return [key](QWidget* editor) { QTest::keyClick(editor, key); };
}

// A shown, active window holding the editor, as in a real form.
struct Form
{
    explicit Form(QWidget* editor) : editor(editor)
    {
        auto* layout = new QVBoxLayout(&window);
        // Adding the editor makes it a child of the window, which then deletes it when the Form
        // goes out of scope.
        layout->addWidget(editor);
        // A second widget that can take the focus. Without it, the check that the editor still has
        // the focus after a revert would say little.
        layout->addWidget(new QLineEdit);
        window.resize(320, 120);
        window.show();
        // hasFocus() is true only in the active window, so showing the window is not enough.
        QApplication::setActiveWindow(&window);
    }

    QWidget window;
    QWidget* editor;
};

void clickCentre(QWidget* widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

} // namespace

// QTest::addColumn and QFETCH carry the struct inside a QVariant, which needs this declaration at
// global scope, ahead of its first use.
Q_DECLARE_METATYPE(RevertCase)

class RevertButtonTest : public QObject
{
    Q_OBJECT

private slots:
    void restoresFirstValueAndHides_data()
    {
        QTest::addColumn<RevertCase>("revertCase");
        // The click goes to x = 6 at half the height, near the left edge where the box is drawn.
        // The layout may stretch the widget well past its text, where a click at the centre would
        // not toggle it.
        QTest::newRow("check box") << RevertCase{
            [] { return new QCheckBox(QStringLiteral("Active")); },
            attach<sarvik::client::RevertButtonForCheckBox, QCheckBox>,
            [](QWidget* editor) { QTest::mouseClick(editor, Qt::LeftButton, {}, QPoint(6, editor->height() / 2)); },
            [](QWidget* editor) { return QVariant(as<QCheckBox>(editor)->isChecked()); }};
        // Filling the empty box selects index 0, so Down moves it to index 1 and the revert has to
        // bring back 0.
        QTest::newRow("combo box") << RevertCase{
            [] {
                auto* box = new QComboBox;
                box->addItems({QStringLiteral("Mode A"), QStringLiteral("Mode B")});
                return box;
            },
            attach<sarvik::client::RevertButtonForComboBox, QComboBox>, press(Qt::Key_Down),
            [](QWidget* editor) { return QVariant(as<QComboBox>(editor)->currentIndex()); }};
        QTest::newRow("date edit") << RevertCase{
            [] { return new QDateEdit(QDate(2024, 5, 10)); },
            attach<sarvik::client::RevertButtonForDateEdit, QDateEdit>, press(Qt::Key_Up),
            [](QWidget* editor) { return QVariant(as<QDateEdit>(editor)->date()); }};
        // The same button class serves this editor too; only the Editor argument of attach differs
        // from the row above.
        QTest::newRow("date combo box") << RevertCase{
            [] {
                auto* box = new KDateComboBox;
                box->setDate(QDate(2024, 5, 10));
                return box;
            },
            attach<sarvik::client::RevertButtonForDateEdit, KDateComboBox>, press(Qt::Key_Up),
            [](QWidget* editor) { return QVariant(as<KDateComboBox>(editor)->date()); }};
        QTest::newRow("colour combo box")
            << RevertCase{[] {
                              auto* box = new KColorCombo;
                              box->setColor(Qt::blue);
                              return box;
                          },
                          attach<sarvik::client::RevertButtonForKColorComboBox, KColorCombo>, press(Qt::Key_Down),
                          [](QWidget* editor) { return QVariant(as<KColorCombo>(editor)->color()); }};
        QTest::newRow("time combo box") << RevertCase{
            [] {
                auto* box = new KTimeComboBox;
                box->setTime(QTime(9, 0));
                return box;
            },
            attach<sarvik::client::RevertButtonForKTimeComboBox, KTimeComboBox>, press(Qt::Key_Up),
            [](QWidget* editor) { return QVariant(as<KTimeComboBox>(editor)->time()); }};
        // A lambda replaces attach here because this constructor call passes a second argument.
        QTest::newRow("line edit") << RevertCase{
            [] { return new QLineEdit(QStringLiteral("Main entrance")); },
            [](QWidget* editor) { return new sarvik::client::RevertButtonForLineEdit(as<QLineEdit>(editor), 4); },
            [](QWidget* editor) { QTest::keyClicks(editor, QStringLiteral(" 2")); },
            [](QWidget* editor) { return QVariant(as<QLineEdit>(editor)->text()); }};
        // This row uses the base RevertButton directly: it is created, attached to the editor, and
        // then told to watch the text.
        QTest::newRow("plain text edit") << RevertCase{
            [] { return new QPlainTextEdit(QStringLiteral("Note")); },
            [](QWidget* editor) {
                auto* button = new RevertButton(editor, editor);
                button->attachDefault(editor);
                button->addRevertablePlainTextEdit(as<QPlainTextEdit>(editor));
                return button;
            },
            [](QWidget* editor) { QTest::keyClicks(editor, QStringLiteral("s")); },
            [](QWidget* editor) { return QVariant(as<QPlainTextEdit>(editor)->toPlainText()); }};
        // Up turns 5 into 6, and the revert must give 5 again. A start other than the spin box's
        // default of 0 shows that the value is remembered and not just cleared.
        QTest::newRow("spin box") << RevertCase{
            [] {
                auto* spin = new QSpinBox;
                spin->setValue(5);
                return spin;
            },
            attach<sarvik::client::RevertButtonForSpinBox, QSpinBox>, press(Qt::Key_Up),
            [](QWidget* editor) { return QVariant(as<QSpinBox>(editor)->value()); }};
    }

    void restoresFirstValueAndHides()
    {
        QFETCH(RevertCase, revertCase);
        Form form(revertCase.make());
        QWidget* editor = form.editor;
        RevertButton* button = revertCase.attach(editor);
        // Key events and focus are dependable only once the window is active, so this wait comes
        // before the edit.
        QVERIFY(QTest::qWaitForWindowActive(&form.window));
        const QVariant first = revertCase.value(editor);
        QVERIFY2(!button->isVisible(), "hidden while unchanged");

        editor->setFocus();
        revertCase.edit(editor);
        // Proves that the simulated edit took effect. Otherwise the comparison after the revert
        // would hold without a revert having happened.
        QVERIFY(revertCase.value(editor) != first);
        QVERIFY(button->isVisible());
        // The changed flag is a dynamic property on the editor itself, and it has to switch on and
        // off together with the button.
        QVERIFY(editor->property(ChangeRule::changedPropertyName).toBool());
        // The button sits inside the editor, at its right.
        QVERIFY(editor->rect().contains(button->geometry()));
        QVERIFY(button->geometry().left() > editor->width() / 2);

        // The spy starts after the edit, so the single signal counted below belongs to the click.
        QSignalSpy reverted(button->getChangeChecker(), &ChangeChecker::reverted);
        clickCentre(button);
        QCOMPARE(revertCase.value(editor), first);
        QVERIFY(!button->isVisible());
        QVERIFY(!editor->property(ChangeRule::changedPropertyName).toBool());
        QCOMPARE(reverted.count(), 1);
        // Clicking the button must leave the operator in the editor, ready to type on.
        QVERIFY(editor->hasFocus());
    }

    // The button depends on comparing values, not on whether a key was pressed: "Gate" becomes
    // "Gates" and shows it, then Backspace gives "Gate" again and hides it.
    void editingBackHidesTheButton()
    {
        Form form(new QLineEdit(QStringLiteral("Gate")));
        auto* edit = as<QLineEdit>(form.editor);
        auto* button = new sarvik::client::RevertButtonForLineEdit(edit);
        // The room for the button is reserved as soon as it is attached, before the first edit, so
        // the text does not shift when the button appears.
        QCOMPARE(edit->textMargins().right(), 16);
        edit->setFocus();
        QTest::keyClicks(edit, QStringLiteral("s"));
        QVERIFY(button->isVisible());
        QTest::keyClick(edit, Qt::Key_Backspace);
        QVERIFY(!button->isVisible());
        QVERIFY(!edit->property(ChangeRule::changedPropertyName).toBool());
    }

    // The spin box starts at 0 and Up makes it 1. The refresh takes 1 as the new remembered value,
    // the next Up makes it 2, and the click must return to 1, not to 0.
    void refreshedValueBecomesTheOneToRestore()
    {
        Form form(new QSpinBox);
        auto* spin = as<QSpinBox>(form.editor);
        auto* button = new sarvik::client::RevertButtonForSpinBox(spin);
        spin->setFocus();
        QTest::keyClick(spin, Qt::Key_Up);
        QVERIFY(button->isVisible());

        button->refreshRules();
        QVERIFY2(!button->isVisible(), "a refresh, as after a save, hides the button");
        QTest::keyClick(spin, Qt::Key_Up);
        clickCentre(button);
        QCOMPARE(spin->value(), 1);
    }

    void disabledCheckingKeepsTheButtonHidden()
    {
        Form form(new QLineEdit);
        auto* edit = as<QLineEdit>(form.editor);
        auto* button = new sarvik::client::RevertButtonForLineEdit(edit);
        button->enableChecking(false);
        QVERIFY(!button->isCheckingEnabled());
        edit->setFocus();
        QTest::keyClicks(edit, QStringLiteral("x"));
        QVERIFY(!button->isVisible());

        // Enabling compares at once: the "x" typed while checking was off differs from the empty
        // start, so the button shows without a further edit.
        button->enableChecking(true);
        QVERIFY(button->isVisible());
    }
};

QTEST_MAIN(RevertButtonTest)
#include "tst_RevertButton.moc"
