// The single-control editors in a real table view: check box, spin box,
// line edits (plain and localized, with length limit and validation rule)
// and the date picker: what they show, what a commit writes, what a
// cancel or an untouched editor leaves alone, and their callbacks.
#include "DelegateTestSupport.h"

#include "delegates/CheckBoxDelegate.h"
#include "delegates/DatePickerDelegate.h"
#include "delegates/LineEditDelegate.h"
#include "delegates/LocalizedLineEditDelegate.h"
#include "delegates/LocalizedLineEditMarginDelegate.h"
#include "delegates/SpinBoxDelegateWidget.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QIdentityProxyModel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSpinBox>
#include <QToolTip>

using namespace sarvik;
using namespace sarvik::client::core;
using delegatetest::ViewFixture;

namespace {

// Shows dates as a text that is no date; editors read the edit role.
class DisplayTextProxy : public QIdentityProxyModel
{
public:
    // For 5 March 2024 the display role gives "on 2024-03-05", which cannot be read as a date,
    // while the edit role passes the QDate through. An editor that read the wrong role would show
    // a wrong date.
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role == Qt::DisplayRole)
            return QStringLiteral("on %1").arg(QIdentityProxyModel::data(index, Qt::EditRole).toString());
        return QIdentityProxyModel::data(index, role);
    }
};

// Replaces the whole text by real key events, so the line edit treats it as the user's input,
// which setText() would not do. An empty text sends no keys and leaves the old text in place,
// merely selected.
void typeOver(QLineEdit* lineEdit, const QString& text)
{
    lineEdit->selectAll();
    QTest::keyClicks(lineEdit, text);
}

} // namespace

class EditorDelegatesTest : public QObject
{
    Q_OBJECT

private slots:
    void checkBoxCommitsItsStateAndReportsOnlyToggles();
    void spinBoxClampsAndWritesInts_data();
    void spinBoxClampsAndWritesInts();
    void spinBoxFunctionsReplaceReadingAndWriting();
    void spinBoxNeverLeavesTheNumberSelected();
    void lineEditWritesAndCallsBackWithSignalsBlocked();
    void localizedLineEditWritesOnlyEditedText_data();
    void localizedLineEditWritesOnlyEditedText();
    void validationRuleFallsBackAndExplains_data();
    void validationRuleFallsBackAndExplains();
    void marginVariant();
    void datePickerReadsTheEditRoleAndCallsBackBeforeWriting();
    void datePickerWithoutADateWritesNothingUnlessPicked();
};

void EditorDelegatesTest::checkBoxCommitsItsStateAndReportsOnlyToggles()
{
    QList<QPair<Qt::CheckState, QModelIndex>> calls;
    auto* delegate = new CheckBoxDelegate(
        [&calls](Qt::CheckState state, const QModelIndex& index) { calls << qMakePair(state, index); });
    ViewFixture fixture(delegate, 2);
    // A partially checked cell opens as unchecked, and committing it writes that state, so the
    // third state is lost even though nobody clicked. The callback stays silent, as a commit is no
    // toggle.
    fixture.set(0, int(Qt::PartiallyChecked), Qt::CheckStateRole);
    fixture.set(1, int(Qt::Checked), Qt::CheckStateRole);

    auto* box = qobject_cast<QCheckBox*>(fixture.open(0));
    QVERIFY(!box->isChecked());
    fixture.commit(box);
    QCOMPARE(fixture.model.data(fixture.cell(0), Qt::CheckStateRole), QVariant(int(Qt::Unchecked)));
    QVERIFY(calls.isEmpty());

    box = qobject_cast<QCheckBox*>(fixture.open(1));
    QVERIFY(box->isChecked());
    QCOMPARE(box->geometry(), fixture.view.visualRect(fixture.cell(1)));
    // Ticking the box while it is being filled from the model must not reach the callback either.
    QVERIFY(calls.isEmpty());
    box->click();
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls.first(), qMakePair(Qt::Unchecked, fixture.cell(1)));
    // The callback has already run when the edit is cancelled, and the model still says checked. A
    // callback therefore must not be taken as a sign that the model has changed.
    fixture.cancel(box);
    QCOMPARE(fixture.model.data(fixture.cell(1), Qt::CheckStateRole), QVariant(int(Qt::Checked)));
}

void EditorDelegatesTest::spinBoxClampsAndWritesInts_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("shown");
    QTest::newRow("within") << QVariant(15) << 15;
    // 75 is above the maximum of 59 and is shown as 59. The commit then writes 59, so such a cell
    // changes even if nothing was typed.
    QTest::newRow("above") << QVariant(75) << 59;
    QTest::newRow("text") << QVariant(QStringLiteral("20")) << 20;
}

void EditorDelegatesTest::spinBoxClampsAndWritesInts()
{
    QFETCH(QVariant, value);
    QFETCH(int, shown);
    ViewFixture fixture(new SpinBoxDelegateWidget(nullptr, 0, 59, QString(), QStringLiteral(" min")));
    fixture.set(0, value);
    auto* box = qobject_cast<QSpinBox*>(fixture.open(0));
    QCOMPARE(box->value(), shown);
    // The suffix belongs to the displayed text alone; the checks below expect the bare number in
    // the model.
    QCOMPARE(box->text(), QStringLiteral("%1 min").arg(shown));
    fixture.commit(box);
    const QVariant written = fixture.model.data(fixture.cell(0));
    // The type is checked on its own because toInt() would also accept the text "20". In that row
    // the commit turns the stored string into an int.
    QCOMPARE(written.userType(), int(QMetaType::Int));
    QCOMPARE(written.toInt(), shown);
}

void EditorDelegatesTest::spinBoxFunctionsReplaceReadingAndWriting()
{
    int reads = 0;
    int writes = 0;
    // The two functions do nothing but count, so whatever the delegate still did by itself would
    // show in the box or in the model.
    ViewFixture fixture(new SpinBoxDelegateWidget(
        nullptr, [&reads](QWidget*, const QModelIndex&) { ++reads; },
        [&writes](QWidget*, const QModelIndex&) { ++writes; }, 0, 59, QString(), QString()));
    fixture.set(0, 15);
    auto* box = qobject_cast<QSpinBox*>(fixture.open(0));
    // The view may fill an editor more than once, so the exact number of reads is left open.
    QVERIFY(reads >= 1);
    // The cell holds 15, but the read function does not pass it on, so the box stays at its
    // initial 0. In the same way the 30 set below must not reach the model, as writing is left to
    // the write function.
    QCOMPARE(box->value(), 0);
    box->setValue(30);
    fixture.commit(box);
    QCOMPARE(writes, 1);
    QCOMPARE(fixture.model.writes, 0);

    // Empty functions count as absent.
    ViewFixture defaults(new SpinBoxDelegateWidget(nullptr, {}, {}, 0, 59, QString(), QString()));
    defaults.set(0, 15);
    box = qobject_cast<QSpinBox*>(defaults.open(0));
    QCOMPARE(box->value(), 15);
    box->setValue(16);
    defaults.commit(box);
    QCOMPARE(defaults.model.data(defaults.cell(0)), QVariant(16));
}

void EditorDelegatesTest::spinBoxNeverLeavesTheNumberSelected()
{
    ViewFixture fixture(new SpinBoxDelegateWidget(nullptr, 0, 59, QString(), QString()));
    fixture.set(0, 15);
    auto* box = qobject_cast<QSpinBox*>(fixture.open(0));
    auto* lineEdit = box->findChild<QLineEdit*>();
    // The selection may be removed a little later, from the event loop, so the check is repeated
    // until it holds or times out.
    QTRY_VERIFY(!lineEdit->hasSelectedText());
    box->stepUp();
    // Selecting explicitly makes the second check independent of whether the step itself has
    // selected the number.
    lineEdit->selectAll();
    QTRY_VERIFY(!lineEdit->hasSelectedText());
}

void EditorDelegatesTest::lineEditWritesAndCallsBackWithSignalsBlocked()
{
    ViewFixture plain(new LineEditDelegate);
    plain.set(0, QStringLiteral("old"));
    auto* lineEdit = qobject_cast<QLineEdit*>(plain.open(0));
    QCOMPARE(lineEdit->text(), QStringLiteral("old"));
    // The line edit starts 2 pixels below the top edge of its cell.
    QCOMPARE(lineEdit->geometry().top(), plain.view.visualRect(plain.cell(0)).top() + 2);
    typeOver(lineEdit, QStringLiteral("new"));
    plain.commit(lineEdit);
    QCOMPARE(plain.model.data(plain.cell(0)), QVariant(QStringLiteral("new")));

    QList<QModelIndex> calls;
    // The callback reads this pointer, which is set once open() has returned. A callback during
    // opening would therefore dereference null; the delegate must call it for a finished edit and
    // not for filling the editor.
    QLineEdit* current = nullptr;
    bool blockedDuringCall = false;
    ViewFixture fixture(new LineEditDelegate([&](const QModelIndex& index) {
        calls << index;
        blockedDuringCall = current->signalsBlocked();
        // Taking the focus away finishes the edit again; nobody may hear it.
        if (calls.size() == 1)
            emit current->editingFinished();
    }));
    current = qobject_cast<QLineEdit*>(fixture.open(1));
    emit current->editingFinished();
    QCOMPARE(calls, QList<QModelIndex>{fixture.cell(1)});
    QVERIFY(blockedDuringCall);
    // The block must be lifted again after the call, or later edits in the same editor would go
    // unheard.
    QVERIFY(!current->signalsBlocked());
}

// An empty "typed" means that the test types nothing. "shown" is the text right after opening,
// before any typing.
void EditorDelegatesTest::localizedLineEditWritesOnlyEditedText_data()
{
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("written");
    QTest::newRow("untouched") << -1 << QStringLiteral("Guards") << QString() << QStringLiteral("Guards")
                               << QStringLiteral("Guards");
    QTest::newRow("edited") << -1 << QStringLiteral("Guards") << QStringLiteral("Night guards")
                            << QStringLiteral("Guards") << QStringLiteral("Night guards");
    // The first ten characters of "Receptionists" are "Receptioni". The shortened text differs
    // from the stored one, so the commit writes it although nothing was typed.
    QTest::newRow("cut to the limit") << 10 << QStringLiteral("Receptionists") << QString()
                                      << QStringLiteral("Reception") + QStringLiteral("i")
                                      << QStringLiteral("Receptioni");
    QTest::newRow("no limit at 0") << 0 << QStringLiteral("Receptionists") << QString()
                                   << QStringLiteral("Receptionists") << QStringLiteral("Receptionists");
}

void EditorDelegatesTest::localizedLineEditWritesOnlyEditedText()
{
    QFETCH(int, maxLength);
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, written);
    int calls = 0;
    ViewFixture fixture(new LocalizedLineEditDelegate(
        QStringLiteral("OperatorGroups"), [&calls](const QModelIndex&) { ++calls; }, maxLength));
    fixture.set(0, stored);
    auto* lineEdit = qobject_cast<QLineEdit*>(fixture.open(0));
    QCOMPARE(lineEdit->text(), shown);
    QCOMPARE(calls, 0);
    // Wait until the initial selection is gone. If it were removed later, it could take away the
    // selection made by typeOver(), and the typed text would be added to the old one instead of
    // replacing it.
    QTRY_VERIFY(!lineEdit->hasSelectedText());
    if (!typed.isEmpty())
        typeOver(lineEdit, typed);
    fixture.commit(lineEdit);
    QCOMPARE(fixture.model.data(fixture.cell(0)).toString(), written);
    // An unchanged text must cause no write at all, not even one with the same value; the cell's
    // content alone would not show the difference.
    QCOMPARE(fixture.model.writes, written == stored ? 0 : 1);
}

void EditorDelegatesTest::validationRuleFallsBackAndExplains_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("shownAfter");
    QTest::addColumn<QString>("written");
    QTest::addColumn<bool>("explained");
    QTest::newRow("accepted entry") << QStringLiteral("Guards") << QStringList{QStringLiteral("Porters")}
                                    << QStringLiteral("Porters") << QStringLiteral("Porters") << false;
    QTest::newRow("rejected entry") << QStringLiteral("Guards") << QStringList{QStringLiteral("ab")}
                                    << QStringLiteral("Guards") << QStringLiteral("Guards") << true;
    // The fallback is the last accepted entry, here "Porters", and not the text the editor was
    // opened with.
    QTest::newRow("rejected after an accepted one")
        << QStringLiteral("Guards") << QStringList{QStringLiteral("Porters"), QStringLiteral("x")}
        << QStringLiteral("Porters") << QStringLiteral("Porters") << true;
    // The stored "G" is itself too short for the rule, so there is no accepted text to return to.
    // The editor becomes empty, but the model keeps "G" instead of receiving the empty text.
    QTest::newRow("first text already rejected")
        << QStringLiteral("G") << QStringList{QStringLiteral("x")} << QString() << QStringLiteral("G") << true;
}

void EditorDelegatesTest::validationRuleFallsBackAndExplains()
{
    QFETCH(QString, stored);
    QFETCH(QStringList, entries);
    QFETCH(QString, shownAfter);
    QFETCH(QString, written);
    QFETCH(bool, explained);
    ViewFixture fixture(
        new LocalizedLineEditDelegate(QStringLiteral("OperatorGroups"), {}, common::ValidationType::Name3To50));
    fixture.set(0, stored);
    auto* lineEdit = qobject_cast<QLineEdit*>(fixture.open(0));
    // Tool tips are shared by the whole application, so one left from an earlier row could be
    // mistaken for this row's explanation.
    QToolTip::hideText();
    for (const QString& entry : entries) {
        typeOver(lineEdit, entry);
        // Finishing the entry by hand runs the validation while the editor stays open, so several
        // entries can follow one another.
        emit lineEdit->editingFinished();
    }
    QCOMPARE(lineEdit->text(), shownAfter);
    const QString message = QStringLiteral("A name must be 3 to 50 characters long.");
    // Both the visibility and the wording count: a row expecting an explanation fails if another
    // text is shown.
    QCOMPARE(QToolTip::isVisible() && QToolTip::text() == message, explained);

    // The view writes before the line edit hears of the finished entry.
    typeOver(lineEdit, entries.last());
    fixture.commit(lineEdit);
    QCOMPARE(fixture.model.data(fixture.cell(0)).toString(), written);
    QToolTip::hideText();
}

// The variant adds a left margin through the style sheet; typing and committing have to work as in
// the plain localized line edit.
void EditorDelegatesTest::marginVariant()
{
    ViewFixture fixture(new LocalizedLineEditMarginDelegate(QStringLiteral("OperatorGroups"), {}));
    fixture.set(0, QStringLiteral("Guards"));
    auto* lineEdit = qobject_cast<QLineEdit*>(fixture.open(0));
    QCOMPARE(lineEdit->styleSheet(), QStringLiteral("QLineEdit {margin-left: 6px;}"));
    typeOver(lineEdit, QStringLiteral("Porters"));
    fixture.commit(lineEdit);
    QCOMPARE(fixture.model.data(fixture.cell(0)), QVariant(QStringLiteral("Porters")));
}

void EditorDelegatesTest::datePickerReadsTheEditRoleAndCallsBackBeforeWriting()
{
    QList<QDate> picked;
    QList<QVariant> modelAtCall;
    auto* delegate = new DatePickerDelegate([&](QDate& date, const QModelIndex& index) {
        // The callback notes the cell's value at the moment of the call, which later shows that
        // the pick is reported before it is written.
        picked << date;
        modelAtCall << index.data(Qt::EditRole);
    });
    ViewFixture fixture(delegate);
    DisplayTextProxy proxy;
    proxy.setSourceModel(&fixture.model);
    fixture.view.setModel(&proxy);
    fixture.set(0, QDate(2024, 3, 5));

    // The view now works on the proxy, so the index has to come from the proxy too. An index of
    // the fixture's own model would not belong to the view.
    const QModelIndex cell = proxy.index(0, 0);
    fixture.view.setCurrentIndex(cell);
    fixture.view.edit(cell);
    QWidget* editor = fixture.view.indexWidget(cell);
    auto* edit = editor->findChild<QDateEdit*>(QStringLiteral("DatePickerDelegate"));
    QCOMPARE(edit->text(), QStringLiteral("2024.03.05"));
    // Filling the editor with the cell's date must not look like a pick.
    QVERIFY(picked.isEmpty());
    edit->setDate(QDate(2024, 3, 9));
    QCOMPARE(picked, QList<QDate>{QDate(2024, 3, 9)});
    // During the callback the model still held 5 March. The 9th arrives with the commit, which
    // passes through the proxy into the fixture's model.
    QCOMPARE(modelAtCall.first(), QVariant(QDate(2024, 3, 5)));
    fixture.commit(editor);
    QCOMPARE(fixture.model.data(fixture.cell(0)), QVariant(QDate(2024, 3, 9)));
}

// The cells hold a text that is no date. Committing an untouched editor must leave that text
// alone, whatever date the widget shows in its place.
void EditorDelegatesTest::datePickerWithoutADateWritesNothingUnlessPicked()
{
    ViewFixture fixture(new DatePickerDelegate, 2);
    fixture.set(0, QStringLiteral("not yet"));
    fixture.set(1, QStringLiteral("not yet"));
    QWidget* editor = fixture.open(0);
    fixture.commit(editor);
    QCOMPARE(fixture.model.writes, 0);
    QCOMPARE(fixture.model.data(fixture.cell(0)), QVariant(QStringLiteral("not yet")));

    // The second row gives a fresh editor whose cell still holds the text. Once a date is picked,
    // the commit replaces the text with a real QDate.
    editor = fixture.open(1);
    editor->findChild<QDateEdit*>()->setDate(QDate(2024, 3, 9));
    fixture.commit(editor);
    QCOMPARE(fixture.model.data(fixture.cell(1)), QVariant(QDate(2024, 3, 9)));
}

QTEST_MAIN(EditorDelegatesTest)
#include "tst_EditorDelegates.moc"
