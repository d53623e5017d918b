/*
 * Shows a list of rows through columns that are described by functions instead of a subclass per
 * table. Columns and role handlers are registered first, then setRows supplies a page and can be
 * called again for the next one. For the display role, data() announces the access, then runs the
 * column's getter and passes its value to the formatter together with the row. For other roles it
 * looks up a handler, and a role without one yields an empty variant.
 */
#pragma once

#include "models/CustomRoles.h"
#include "models/ProjectionModelBase.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVector>

#include <functional>

namespace sarvik::client::core {

// A read-only table over the rows of one page of a projection query: the
// page fetches and sorts the rows, the model only shows them. Each column
// takes a value from the row and formats it; other roles have handlers.
template <typename Row>
class ProjectionModel : public ProjectionModelBase
{
public:
    using Getter = std::function<QVariant(const Row&)>;
    using Formatter = std::function<QVariant(const QVariant& value, const Row&)>;
    using RoleHandler = std::function<QVariant(const QModelIndex&, const Row&)>;

    explicit ProjectionModel(QObject* parent = nullptr) : ProjectionModelBase(parent) {}

    // Both functions are called without a further check in data(). No column signal is sent, so
    // columns belong in place before a view is attached.
    void addColumn(const QString& title, Getter getter, Formatter formatter)
    {
        Q_ASSERT(getter && formatter);
        columns.append({title, std::move(getter), std::move(formatter)});
    }
    // The value itself, or "-" when its text is empty.
    void addColumn(const QString& title, Getter getter)
    {
        // Only empty text is replaced: a number 0 reads as "0" and stays 0, while an empty string
        // or an unset variant becomes "-".
        addColumn(title, std::move(getter), [](const QVariant& value, const Row&) {
            return value.toString().isEmpty() ? QVariant(QStringLiteral("-")) : value;
        });
    }
    // A second handler for the same role replaces the first.
    void setRoleHandler(int role, RoleHandler handler) { roleHandlers.insert(role, std::move(handler)); }

    void setRows(const QList<Row>& newRows)
    {
        // A layout change, unlike a reset, does not invalidate persistent indexes; they keep their
        // row numbers and now refer to the new rows. One left beyond a shorter list is caught by
        // isIndexValid.
        Q_EMIT layoutAboutToBeChanged();
        rows = newRows;
        Q_EMIT layoutChanged();
        // Tells views that the values changed as well as the arrangement.
        if (!rows.isEmpty() && !columns.isEmpty())
            Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {});
    }
    const QList<Row>& getRows() const { return rows; }

    int rowCount(const QModelIndex& = QModelIndex()) const override { return rows.size(); }
    int columnCount(const QModelIndex& = QModelIndex()) const override { return columns.size(); }

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override
    {
        if (role == Qt::DisplayRole)
            Q_EMIT rowAccessed(index.parent(), index.row());
        // Checked after the signal, so if a directly connected slot replaces the rows, the index
        // is measured against the new list.
        if (!isIndexValid(index))
            return {};
        if (role != Qt::DisplayRole)
            return roleData(index, role);
        const Column& column = columns.at(index.column());
        const Row& row = rows.at(index.row());
        return column.formatter(column.getter(row), row);
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override
    {
        // SorterRole gets the same title as the display role.
        if ((role != Qt::DisplayRole && role != SorterRole) || orientation != Qt::Horizontal || section < 0
            || section >= columns.size())
            return {};
        return columns.at(section).title;
    }

    virtual bool isIndexValid(const QModelIndex& index) const
    {
        return index.isValid() && index.row() >= 0 && index.row() < rows.size() && index.column() >= 0
            && index.column() < columns.size();
    }
    virtual QVariant roleData(const QModelIndex& index, int role) const
    {
        const auto handler = roleHandlers.constFind(role);
        // Repeats the check made in data(), because cellRoleData comes here directly and may carry
        // an invalid index.
        if (handler == roleHandlers.constEnd() || !isIndexValid(index))
            return {};
        return (*handler)(index, rows.at(index.row()));
    }
    // Goes straight to the handlers, so the display role gives the column's value here only if a
    // handler is registered for it.
    virtual QVariant cellRoleData(int row, int column, int role) const { return roleData(index(row, column), role); }

private:
    struct Column
    {
        QString title;
        Getter getter;
        Formatter formatter;
    };

    QVector<Column> columns;
    QHash<int, RoleHandler> roleHandlers;
    QList<Row> rows;
};

} // namespace sarvik::client::core
