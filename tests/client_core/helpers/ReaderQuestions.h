/*
 * Reads a tree depth first: askAll starts a watchdog, walk visits an object before its children,
 * and askOne passes it to the text, table and cell checks for which it has an interface.
 * Contradictory answers are added to wrong and the walk goes on. Many other answers are dropped,
 * because there the test is only that the question returns. The questions run on the caller's
 * thread; the watchdog's thread touches only its own members.
 */
#pragma once

// Every question a screen reader and Qt's bridge to it ask an accessible
// object, with the indexes, offsets and rows at and just outside each range,
// down the whole tree. What the bridge reads without a check (the cell it is
// given, the column count it divides by) is checked here, and a wrong answer
// is told instead of ending the test; a question that never returns ends the
// run (the watchdog).
//
//     fixtures::ReaderQuestions reader;
//     reader.askAll(QAccessible::queryAccessibleInterface(window));
//     QVERIFY2(reader.wrong.isEmpty(), qPrintable(reader.wrong.join('\n')));

#include <QAccessible>
#include <QAccessibleInterface>
#include <QSet>
#include <QString>
#include <QStringList>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace fixtures {

// Ends the process when it is not let go in time: a question that loops for
// ever has no other end.
class Watchdog
{
public:
    // The thread sleeps until done is set or the bound passes. The predicate makes a spurious
    // wake-up harmless: wait_for gives false only if the time is over and done is still false.
    explicit Watchdog(std::chrono::seconds bound)
        : guard([this, bound] {
              std::unique_lock<std::mutex> lock(mutex);
              if (!released.wait_for(lock, bound, [this] { return done; })) {
                  std::fprintf(stderr, "FAIL: an accessible question did not return within %llds\n",
                               static_cast<long long>(bound.count()));
                  // The stuck call is on another thread and cannot be unwound from here, so the
                  // whole process ends, after the reason has gone to stderr.
                  std::abort();
              }
          })
    {
    }
    ~Watchdog()
    {
        {
            // Setting done under the mutex keeps the change from slipping in between the waiter's
            // check and its sleep, which would lose the wake-up.
            const std::lock_guard<std::mutex> lock(mutex);
            done = true;
        }
        released.notify_one();
        // Joined before the members go, since the thread still uses them; destroying a std::thread
        // that is still joinable would terminate the process.
        guard.join();
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    std::mutex mutex;
    std::condition_variable released;
    bool done = false;
    // Declared last on purpose: members are built in order, and the thread uses the mutex, the
    // condition and done as soon as it starts.
    std::thread guard;
};

// Results add up over repeated askAll and ask calls on the same reader; nothing here clears them.
class ReaderQuestions
{
public:
    QStringList wrong;
    // The roles met, and how many objects were read.
    QSet<int> roles;
    // Worth checking beside wrong: a null or invalid root is skipped quietly, leaving wrong empty
    // and this at 0.
    int read = 0;
    // Children read of each object: a large table's first ones and its last.
    int childrenPerObject = 40;

    void askAll(QAccessibleInterface* root)
    {
        // One bound covers the whole tree, not each question, so a very large tree shares the same
        // 60 seconds.
        const Watchdog watchdog(std::chrono::seconds(60));
        QSet<QAccessibleInterface*> seen;
        walk(root, seen, 0);
    }

    // The questions about one object, its children left out.
    void ask(QAccessibleInterface* face)
    {
        const Watchdog watchdog(std::chrono::seconds(60));
        askOne(face);
    }

private:
    // Copes with an interface that has no QObject behind it: the class is then "-" and the object
    // name empty.
    static QString named(QAccessibleInterface* face)
    {
        QObject* object = face->object();
        return QStringLiteral("%1 \"%2\" (%3)")
            .arg(object ? QLatin1String(object->metaObject()->className()) : QLatin1String("-"),
                 face->text(QAccessible::Name), object ? object->objectName() : QString());
    }

    void tell(QAccessibleInterface* face, const QString& what) { wrong << named(face) + QStringLiteral(": ") + what; }

    void walk(QAccessibleInterface* face, QSet<QAccessibleInterface*>& seen, int depth)
    {
        // Validity is asked before anything else. The seen set stops loops and repeated reads when
        // an object is reachable twice, and the depth limit stops a tree that keeps producing new
        // children.
        if (!face || !face->isValid() || seen.contains(face) || depth > 60)
            return;
        seen.insert(face);
        askOne(face);
        const int count = face->childCount();
        for (int index = 0; index < count; ++index) {
            // With 100 children and a limit of 40, indexes 0 to 39 and 99 are read; continue
            // rather than break lets the loop reach the last one.
            if (index >= childrenPerObject && index != count - 1)
                continue;
            walk(face->child(index), seen, depth + 1);
        }
    }

    void askOne(QAccessibleInterface* face)
    {
        ++read;
        roles.insert(face->role());
        askChildren(face);
        if (QAccessibleTextInterface* text = face->textInterface())
            askText(face, text);
        if (face->tableInterface())
            askTable(face, face->tableInterface());
        if (QAccessibleTableCellInterface* cell = face->tableCellInterface())
            askCell(face, cell);
        // Actions are only listed with their keys, never performed, so reading does not press or
        // toggle anything.
        if (QAccessibleActionInterface* actions = face->actionInterface()) {
            for (const QString& name : actions->actionNames())
                actions->keyBindingsForAction(name);
        }
        if (QAccessibleValueInterface* value = face->valueInterface())
            value->currentValue();
    }

    void askChildren(QAccessibleInterface* face)
    {
        const int count = face->childCount();
        // For 3 children the indexes are -1, 3 and 4, and each must give null.
        for (const int outside : {-1, count, count + 1}) {
            if (face->child(outside))
                tell(face, QStringLiteral("child %1 of %2 is one").arg(outside).arg(count));
        }
        // These answers are not judged; asking them exercises the object's own code for each.
        face->text(QAccessible::Name);
        face->text(QAccessible::Description);
        face->text(QAccessible::Value);
        face->state();
        face->rect();
        face->parent();
        face->focusChild();
    }

    void askText(QAccessibleInterface* face, QAccessibleTextInterface* text)
    {
        const int length = text->characterCount();
        const QString all = text->text(0, length);
        // For a text of 5 the offsets are -2, -1, 0, 4, 5 and 6. An empty text repeats some of
        // them, which does no harm.
        for (const int offset : {-2, -1, 0, length - 1, length, length + 1}) {
            for (const auto boundary :
                 {QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::SentenceBoundary,
                  QAccessible::LineBoundary, QAccessible::ParagraphBoundary, QAccessible::NoBoundary}) {
                askAround(face, text, offset, boundary, length);
            }
            text->characterRect(offset);
            int start = 0;
            int end = 0;
            text->attributes(offset, &start, &end);
        }
        // A range reaching past both ends must give a null string; an empty text is exempt.
        if (!text->text(-1, length + 1).isNull() && length > 0)
            tell(face, QStringLiteral("a range outside the text has text"));
        text->text(length, length + 1);
        for (const int selection : {-1, 0, text->selectionCount(), text->selectionCount() + 1}) {
            int start = 0;
            int end = 0;
            text->selection(selection, &start, &end);
        }
        text->cursorPosition();
        Q_UNUSED(all)
    }

    void askAround(QAccessibleInterface* face, QAccessibleTextInterface* text, int offset,
                   QAccessible::TextBoundaryType boundary, int length)
    {
        int start = 0;
        int end = 0;
        // Captures start and end by reference. The question is an argument of check, so it has run
        // and filled them before this body reads them.
        const auto check = [&](const char* question, const QString& answer) {
            // An empty answer is accepted at any offset, and its range is not looked at.
            if (answer.isEmpty())
                return;
            // The range must lie in the text and be as long as the answer: "word" at 1-5 of 5
            // passes, as 5 - 1 is 4, while "word" at 1-4 is told.
            if (start < 0 || end > length || start > end || answer.size() != end - start)
                tell(face,
                     QStringLiteral("%1(%2, %3) answered \"%4\" at %5-%6 of %7")
                         .arg(QLatin1String(question))
                         .arg(offset)
                         .arg(int(boundary))
                         .arg(answer)
                         .arg(start)
                         .arg(end)
                         .arg(length));
            // Past the end even an answer with a consistent range is wrong: in a text of 5, offset
            // 6 must give nothing.
            if (offset > length || offset < -2)
                tell(face,
                     QStringLiteral("%1 outside the text at %2 answered \"%3\"")
                         .arg(QLatin1String(question))
                         .arg(offset)
                         .arg(answer));
        };
        check("textAtOffset", text->textAtOffset(offset, boundary, &start, &end));
        check("textBeforeOffset", text->textBeforeOffset(offset, boundary, &start, &end));
        check("textAfterOffset", text->textAfterOffset(offset, boundary, &start, &end));
    }

    // As Qt's bridge asks a table: the cell it gets is read without a check
    // (a row's header, a cell's extents and selection), and a row header's
    // row is its index modulo the column count.
    void askTable(QAccessibleInterface* face, QAccessibleTableInterface* table)
    {
        const int rows = table->rowCount();
        const int columns = table->columnCount();
        // A table of 3 rows is asked for rows -1, 0, 2, 3 and 4. With no rows the list becomes -1,
        // 0, -1, 0, 1, all of them outside.
        for (const int row : {-1, 0, rows - 1, rows, rows + 1}) {
            for (const int column : {-1, 0, columns - 1, columns, columns + 1}) {
                QAccessibleInterface* cell = table->cellAt(row, column);
                // Positions outside the table must also give an object with a cell interface, not
                // null. Going on to the next column keeps the lines below from using a missing
                // one.
                if (!cell || !cell->tableCellInterface()) {
                    tell(face,
                         QStringLiteral("cell %1,%2 of %3x%4 is none to the bridge")
                             .arg(row)
                             .arg(column)
                             .arg(rows)
                             .arg(columns));
                    continue;
                }
                askCell(cell, cell->tableCellInterface());
                const bool inside = row >= 0 && row < rows && column >= 0 && column < columns;
                // A cell outside must report a negative row, even if only its column is outside:
                // in a 3x4 table that holds for 0,4 as well as 3,0.
                if (!inside && cell->tableCellInterface()->rowIndex() >= 0)
                    tell(face,
                         QStringLiteral("cell %1,%2 outside is at row %3")
                             .arg(row)
                             .arg(column)
                             .arg(cell->tableCellInterface()->rowIndex()));
            }
            // Selecting and unselecting are tried only on rows that do not exist, where they must
            // be refused; real rows are just read, so the table's selection is left alone.
            if (row < 0 || row >= rows) {
                if (!table->rowDescription(row).isEmpty() || table->isRowSelected(row) || table->selectRow(row)
                    || table->unselectRow(row))
                    tell(face, QStringLiteral("row %1 of %2 is one").arg(row).arg(rows));
            } else {
                table->rowDescription(row);
                table->isRowSelected(row);
            }
        }
        // As with rows, only columns outside the table are asked to change their selection.
        for (const int column : {-1, columns, columns + 1}) {
            if (!table->columnDescription(column).isEmpty() || table->isColumnSelected(column)
                || table->selectColumn(column) || table->unselectColumn(column))
                tell(face, QStringLiteral("column %1 of %2 is one").arg(column).arg(columns));
        }
        askChildrenAsTable(face, table);
        for (QAccessibleInterface* selected : table->selectedCells()) {
            if (!selected)
                tell(face, QStringLiteral("a selected cell is none"));
        }
        table->selectedRows();
        table->selectedColumns();
        table->selectedCellCount();
        table->caption();
        table->summary();
    }

    void askChildrenAsTable(QAccessibleInterface* face, QAccessibleTableInterface* table)
    {
        const int count = face->childCount();
        // In an empty table count - 1 is -1, which is turned into null below instead of being
        // asked.
        for (const int index : {0, 1, count - 1}) {
            QAccessibleInterface* child = index >= 0 ? face->child(index) : nullptr;
            // The row is found by index modulo column count, so a row header in a table of 0
            // columns would mean dividing by zero.
            if (child && child->role() == QAccessible::RowHeader && table->columnCount() == 0)
                tell(face, QStringLiteral("child %1 is a row's header in a table of no columns").arg(index));
        }
    }

    void askCell(QAccessibleInterface* face, QAccessibleTableCellInterface* cell)
    {
        cell->rowHeaderCells();
        cell->columnHeaderCells();
        cell->rowExtent();
        cell->columnExtent();
        cell->isSelected();
        cell->rowIndex();
        cell->columnIndex();
        if (!cell->table())
            tell(face, QStringLiteral("a cell has no table"));
    }
};

} // namespace fixtures
