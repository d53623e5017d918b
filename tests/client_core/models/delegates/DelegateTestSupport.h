#pragma once

// A table view with one delegate over a model that counts its writes, and
// the operator's ways to open, commit and cancel an editor.
#include <QAbstractItemDelegate>
#include <QKeyEvent>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

#include <memory>

namespace delegatetest {

// Counts setData calls; keeps the data like a standard model.
class CountingModel : public QStandardItemModel
{
public:
    using QStandardItemModel::QStandardItemModel;

    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override
    {
        ++writes;
        lastRole = role;
        return QStandardItemModel::setData(index, value, role);
    }

    int writes = 0;
    int lastRole = -1;
};

struct ViewFixture
{
    // rows × columns cells, each holding its value in Qt::EditRole.
    explicit ViewFixture(QAbstractItemDelegate* delegate, int rows = 2, int columns = 1)
    {
        model.setRowCount(rows);
        model.setColumnCount(columns);
        view.setModel(&model);
        view.setItemDelegate(delegate);
        delegate->setParent(&view);
        view.resize(500, 300);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
    }

    QModelIndex cell(int row, int column = 0) const { return model.index(row, column); }

    void set(int row, const QVariant& value, int role = Qt::EditRole)
    {
        model.setData(cell(row), value, role);
        model.writes = 0;
    }

    // Opens the editor as a double click would; null when none opened.
    QWidget* open(int row, int column = 0)
    {
        const QModelIndex index = cell(row, column);
        view.setCurrentIndex(index);
        view.edit(index);
        return view.indexWidget(index);
    }

    // Return: the view writes the editor back and closes it, once the
    // event loop turns.
    void commit(QWidget* editor)
    {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(editor, &press);
        QCoreApplication::processEvents();
    }

    // Escape: the view closes the editor without writing.
    void cancel(QWidget* editor)
    {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(editor, &press);
        QCoreApplication::processEvents();
    }

    CountingModel model;
    QTableView view;
};

} // namespace delegatetest
