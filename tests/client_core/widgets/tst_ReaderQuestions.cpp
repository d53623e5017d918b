// A screen reader's questions at the ends and edges of text fields and item
// views, with accessibility on: Qt's own interfaces looped for ever over the
// word at the end of a field, and gave Qt's bridge no cell for a row outside
// a table (which it then read) and a row header in a table of no columns
// (whose row it divides by the column count).
#include "ActiveAccessibility.h"
#include "ReaderQuestions.h"

#include "widgets/AccessibleFactories.h"
#include "widgets/ItemViewAccessible.h"
#include "widgets/TextFieldAccessible.h"

#include <QAccessible>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QtTest>

#include <functional>
#include <memory>

using namespace sarvik::client;

namespace {

using Make = std::function<QWidget*(QWidget* parent)>;

// Leaves the caret behind the last character, which the row asking at the caret relies on.
QLineEdit* lineEdit(QWidget* parent, const QString& text, QLineEdit::EchoMode mode = QLineEdit::Normal)
{
    auto* edit = new QLineEdit(text, parent);
    edit->setEchoMode(mode);
    edit->setCursorPosition(text.size());
    return edit;
}

// Builds the cells "row.column" and a named header for each row. The headers are set outside the
// column loop, so a table of no columns still has them. The view owns the model and the model its
// items, so nothing needs deleting.
QTableView* table(QWidget* parent, int rows, int columns)
{
    auto* view = new QTableView(parent);
    auto* model = new QStandardItemModel(rows, columns, view);
    for (int row = 0; row < rows; ++row) {
        model->setVerticalHeaderItem(row, new QStandardItem(QStringLiteral("operator %1").arg(row)));
        for (int column = 0; column < columns; ++column)
            model->setItem(row, column, new QStandardItem(QStringLiteral("%1.%2").arg(row).arg(column)));
    }
    view->setModel(model);
    view->verticalHeader()->show();
    return view;
}

QListWidget* list(QWidget* parent, int rows)
{
    auto* view = new QListWidget(parent);
    for (int row = 0; row < rows; ++row)
        view->addItem(QStringLiteral("entry %1").arg(row));
    return view;
}

// One top item with one child, expanded so that the child is a visible row as well. Each item
// belongs to the parent it is given.
QTreeWidget* tree(QWidget* parent)
{
    auto* view = new QTreeWidget(parent);
    view->setColumnCount(2);
    auto* top = new QTreeWidgetItem(view, {QStringLiteral("Site"), QStringLiteral("2 doors")});
    new QTreeWidgetItem(top, {QStringLiteral("Door 1"), QStringLiteral("closed")});
    view->expandAll();
    return view;
}

// A window holding the widget, shown.
struct Shown
{
    // The widget is made as a child of the window and then put into its layout, so it goes away
    // with the window.
    explicit Shown(const Make& make) : widget(make(&window))
    {
        new QVBoxLayout(&window);
        window.layout()->addWidget(widget);
        window.resize(400, 300);
        window.show();
    }
    // Must stay declared before the widget: members are built in this order, and make(&window)
    // needs a window that already exists.
    QWidget window;
    QWidget* widget;
};

} // namespace

// Lets a test data column hold a factory, so that each row can build its widget afresh inside the
// test. It has to stand at global scope, outside the unnamed namespace, because the macro
// specialises a Qt template.
Q_DECLARE_METATYPE(Make)

class tst_ReaderQuestions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void theWordAtTheEndOfAFieldIsItsLastWord_data();
    void theWordAtTheEndOfAFieldIsItsLastWord();
    void everyEndAndEdgeOfAFieldAnswers_data();
    void everyEndAndEdgeOfAFieldAnswers();
    void aRowOutsideAViewHasNoCellButAnswers_data();
    void aRowOutsideAViewHasNoCellButAnswers();
    void aTableWithoutColumnsOffersNoTableFace();
    void aListsRowWidgetsFollowItsCells();

private:
    std::unique_ptr<fixtures::ActiveAccessibility> accessibility;
};

// Runs once before the tests. If accessibility did not come on, the check fails here and QtTest
// runs none of the test functions, whose answers would mean nothing. The factories installed last
// are what make queryAccessibleInterface() return the client's own classes.
void tst_ReaderQuestions::initTestCase()
{
    accessibility = std::make_unique<fixtures::ActiveAccessibility>();
    QVERIFY(QAccessible::isActive());
    AccessibleFactories::install();
}

void tst_ReaderQuestions::cleanupTestCase()
{
    accessibility.reset();
}

// Each row gives a field, the kind of boundary, the offset asked for and the text expected back.
// Boundaries travel as int and are cast back to Qt's enum in the test.
void tst_ReaderQuestions::theWordAtTheEndOfAFieldIsItsLastWord_data()
{
    QTest::addColumn<Make>("make");
    QTest::addColumn<int>("boundary");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("answer");
    const Make keeper = [](QWidget* parent) { return lineEdit(parent, QStringLiteral("keeper")); };
    const int word = QAccessible::WordBoundary;
    const int sentence = QAccessible::SentenceBoundary;
    // The log-in window's user name as typed: the caret stands at the end.
    QTest::newRow("word at the end") << keeper << word << 6 << QStringLiteral("keeper");
    // As an offset, -1 stands for the end of the text and -2, in the next row, for the caret. Both
    // come to 6 in "keeper", so all three rows must give the same word.
    QTest::newRow("word at -1, the end") << keeper << word << -1 << QStringLiteral("keeper");
    QTest::newRow("word at the caret") << keeper << word << -2 << QStringLiteral("keeper");
    QTest::newRow("sentence at the end") << keeper << sentence << 6 << QStringLiteral("keeper");
    // "door keeper" has 11 characters, so offset 11 lies behind the last one. The answer is the
    // word that ends there, from 5 to 11, not the whole text and not an empty string.
    QTest::newRow("two words, the last") << Make([](QWidget* parent) {
        return lineEdit(parent, QStringLiteral("door keeper"));
    }) << word << 11 << QStringLiteral("keeper");
    // Qt's walk started before the text and never came back.
    QTest::newRow("a field starting with a space, at its start")
        << Make([](QWidget* parent) { return lineEdit(parent, QStringLiteral(" keeper")); }) << word << 0
        << QStringLiteral(" ");
    // The sign is a word of its own: at offset 0 the answer is "-", not "-12".
    QTest::newRow("a negative number, at its start")
        << Make([](QWidget* parent) { return lineEdit(parent, QStringLiteral("-12")); }) << word << 0
        << QStringLiteral("-");
    // With no text the end and the start are both 0, and the only possible answer is an empty
    // string.
    QTest::newRow("empty field") << Make([](QWidget* parent) { return lineEdit(parent, QString()); }) << word << 0
                                 << QString();
    // A spin box is asked as a whole, not through its inner edit; offset 2 is the end of "42".
    QTest::newRow("spin box") << Make([](QWidget* parent) {
        auto* spin = new QSpinBox(parent);
        spin->setValue(42);
        return spin;
    }) << word << 2 << QStringLiteral("42");
    QTest::newRow("editable combo box's edit") << Make([](QWidget* parent) {
        auto* combo = new QComboBox(parent);
        combo->setEditable(true);
        combo->setEditText(QStringLiteral("keeper"));
        return combo->lineEdit();
    }) << word << 6 << QStringLiteral("keeper");
}

// A reader that speaks the word at the caret asks this after every typed
// character; Qt's walk never came back.
void tst_ReaderQuestions::theWordAtTheEndOfAFieldIsItsLastWord()
{
    QFETCH(Make, make);
    QFETCH(int, boundary);
    QFETCH(int, offset);
    QFETCH(QString, answer);
    const Shown shown(make);
    // Qt keeps the interface in its cache and owns it, so the test must not delete it.
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(shown.widget);
    QVERIFY(face && face->textInterface());
    int start = -1;
    int end = -1;
    QString text;
    {
        // The inner braces keep the watchdog alive for this one call only. The 20 seconds are for
        // a call that never returns, so showing the window and the comparisons below do not count
        // against them.
        const fixtures::Watchdog watchdog(std::chrono::seconds(20));
        text = face->textInterface()->textAtOffset(offset, QAccessible::TextBoundaryType(boundary), &start, &end);
    }
    QCOMPARE(text, answer);
    // The reported range has to cut out the same text, so a right word with wrong offsets fails
    // too. For an empty answer the offsets are left unchecked.
    if (!answer.isEmpty())
        QCOMPARE(face->textInterface()->text(start, end), answer);
}

// Only fields and no expected answers: the test puts one fixed set of questions to each of them.
// The rows cover filled and empty fields, hidden text, number and date editors, and text of more
// than one line.
void tst_ReaderQuestions::everyEndAndEdgeOfAFieldAnswers_data()
{
    QTest::addColumn<Make>("make");
    QTest::newRow("line edit") << Make([](QWidget* parent) { return lineEdit(parent, QStringLiteral("keeper")); });
    QTest::newRow("password") << Make(
        [](QWidget* parent) { return lineEdit(parent, QStringLiteral("Sesame-4711"), QLineEdit::Password); });
    QTest::newRow("empty line edit") << Make([](QWidget* parent) { return lineEdit(parent, QString()); });
    QTest::newRow("spin box") << Make([](QWidget* parent) { return new QSpinBox(parent); });
    QTest::newRow("double spin box") << Make([](QWidget* parent) { return new QDoubleSpinBox(parent); });
    QTest::newRow("date edit") << Make([](QWidget* parent) { return new QDateEdit(QDate(2026, 5, 4), parent); });
    QTest::newRow("text edit") << Make(
        [](QWidget* parent) { return new QTextEdit(QStringLiteral("One door. Two readers.\nThird line"), parent); });
    QTest::newRow("plain text edit") << Make(
        [](QWidget* parent) { return new QPlainTextEdit(QStringLiteral("One door.\nTwo"), parent); });
    QTest::newRow("empty text edit") << Make([](QWidget* parent) { return new QTextEdit(parent); });
}

void tst_ReaderQuestions::everyEndAndEdgeOfAFieldAnswers()
{
    QFETCH(Make, make);
    const Shown shown(make);
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(shown.widget);
    QVERIFY(face && face->textInterface());
    // Makes sure the factory's own class answers. Qt's standard interface also offers a
    // textInterface(), so the check above would not notice a factory that was not used.
    QVERIFY(dynamic_cast<TextFieldAccessible*>(face));
    fixtures::ReaderQuestions reader;
    reader.askAll(face);
    // The reader collects wrong answers instead of stopping at the first, and the failure message
    // lists them one to a line.
    QVERIFY2(reader.wrong.isEmpty(), qPrintable(reader.wrong.join(QLatin1Char('\n'))));
}

// The empty views matter because there row 0 is already outside.
void tst_ReaderQuestions::aRowOutsideAViewHasNoCellButAnswers_data()
{
    QTest::addColumn<Make>("make");
    QTest::newRow("table") << Make([](QWidget* parent) { return table(parent, 3, 2); });
    QTest::newRow("empty table") << Make([](QWidget* parent) { return table(parent, 0, 2); });
    QTest::newRow("list") << Make([](QWidget* parent) { return list(parent, 3); });
    QTest::newRow("empty list") << Make([](QWidget* parent) { return list(parent, 0); });
    QTest::newRow("tree") << Make([](QWidget* parent) { return tree(parent); });
    QTest::newRow("empty tree") << Make([](QWidget* parent) { return new QTreeWidget(parent); });
}

// Table.GetRowHeader(-1), (the row count), (0 of an empty list), the extents
// and selection of a cell outside: the bridge reads the cell it is given.
void tst_ReaderQuestions::aRowOutsideAViewHasNoCellButAnswers()
{
    QFETCH(Make, make);
    const Shown shown(make);
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(shown.widget);
    QVERIFY(dynamic_cast<ItemViewAccessible*>(face));
    QVERIFY(face->tableInterface());
    const int rows = face->tableInterface()->rowCount();
    // The nearest rows outside on both sides: -1 and 3 for the table of three rows, -1 and 0 for
    // an empty view.
    for (const int row : {-1, rows}) {
        QAccessibleInterface* cell = face->tableInterface()->cellAt(row, 0);
        // The answer is an object, not null, because a caller may use the cell without looking.
        // What marks it as outside is isValid() being false, a row index of -1, no headers and no
        // place among the view's children.
        QVERIFY(cell && cell->tableCellInterface());
        QVERIFY(!cell->isValid());
        QVERIFY(cell->tableCellInterface()->rowHeaderCells().isEmpty());
        QCOMPARE(cell->tableCellInterface()->rowIndex(), -1);
        // A cell from outside must not be mistaken for a child: an index of 0 or more would lead a
        // reader back to a real one.
        QCOMPARE(face->indexOfChild(cell), -1);
    }
    fixtures::ReaderQuestions reader;
    reader.askAll(face);
    QVERIFY2(reader.wrong.isEmpty(), qPrintable(reader.wrong.join(QLatin1Char('\n'))));
}

// Settings > Operators' departments with no department: 3 rows of operators
// in the rows' header, no column. Table.GetRowAtIndex(1) divided by none.
void tst_ReaderQuestions::aTableWithoutColumnsOffersNoTableFace()
{
    const Shown shown([](QWidget* parent) { return table(parent, 3, 0); });
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(shown.widget);
    // With no table interface a reader has no row or column question to ask, so nothing is left to
    // divide by a column count of 0.
    QVERIFY(!face->tableInterface());
    // The rows' headers are still read, by name.
    QAccessibleInterface* header = face->child(1);
    QVERIFY(header);
    // Child 1 is the header of the first row, although the table has no cells at all.
    QCOMPARE(header->role(), QAccessible::RowHeader);
    QCOMPARE(header->text(QAccessible::Name), QStringLiteral("operator 0"));
    fixtures::ReaderQuestions reader;
    reader.askAll(face);
    QVERIFY2(reader.wrong.isEmpty(), qPrintable(reader.wrong.join(QLatin1Char('\n'))));

    // Once it has columns, its cells stand where the new columns put them.
    auto* model = qobject_cast<QStandardItemModel*>(static_cast<QTableView*>(shown.widget)->model());
    // The model changes under an interface that was fetched before. The same face must now offer a
    // table, so whether it does cannot be settled once when it is created.
    model->setColumnCount(1);
    model->setItem(1, 0, new QStandardItem(QStringLiteral("Lab")));
    QVERIFY(face->tableInterface());
    // Row 1, column 0 did not exist when the first questions were asked. Children remembered from
    // the table without columns would give a header or nothing here.
    QCOMPARE(face->tableInterface()->cellAt(1, 0)->text(QAccessible::Name), QStringLiteral("Lab"));
    // The reader is used a second time. Its list was just found empty, so whatever stands in it
    // afterwards comes from the table with a column.
    reader.askAll(face);
    QVERIFY2(reader.wrong.isEmpty(), qPrintable(reader.wrong.join(QLatin1Char('\n'))));
}

// A saved connection's ✓ and × stand in its row's widget: a reader walking
// the list meets them after the rows.
void tst_ReaderQuestions::aListsRowWidgetsFollowItsCells()
{
    Shown shown([](QWidget* parent) { return list(parent, 2); });
    auto* view = static_cast<QListWidget*>(shown.widget);
    auto* row = new QPushButton(QStringLiteral("Connect to site"));
    // The list takes ownership of the button, which is why it was made without a parent.
    view->setItemWidget(view->item(1), row);
    QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(view);
    const int cells = view->count();
    // Retried for a while, because the view may only lay out the row's widget once events are
    // processed. Two cells and one button make 3 children.
    QTRY_COMPARE(face->childCount(), cells + 1);
    // Cells take the indexes 0 and 1, so the button is child 2. Its index must lead back to it and
    // child 3 must be null, or a reader stepping through the children would skip something or
    // never find the end.
    QAccessibleInterface* button = face->child(cells);
    QVERIFY(button);
    QCOMPARE(button->object(), row);
    QCOMPARE(face->indexOfChild(button), cells);
    QVERIFY(!face->child(cells + 1));
}

QTEST_MAIN(tst_ReaderQuestions)
#include "tst_ReaderQuestions.moc"
