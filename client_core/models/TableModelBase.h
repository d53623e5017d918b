#pragma once

#include "porvane_client_core_export.h"

#include "models/SortFilterIndicators.h"

#include <QAbstractTableModel>
#include <QStringList>

namespace sarvik::client {

// The base of the flat tables whose columns are fixed by their header texts;
// it shows the sort and filter marks in the horizontal header. Rows and cells
// are the subclasses' business.
class PORVANE_CLIENT_CORE_EXPORT TableModelBase : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit TableModelBase(const QStringList& headers, QObject* parent = nullptr);
    ~TableModelBase() override;

    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Throws std::runtime_error for a column of 64 or more.
    void setFilterMarker(int column, bool filtered);
    void setAllFilterMarker(quint64 mask);
    void setSortIndicator(int column, Qt::SortOrder order);
    void setEnableFilterIcons(bool enabled);
    bool getEnableFilterIcons() const;

protected:
    QStringList headers;
    int columns;

private:
    SortFilterIndicators indicators{false};
};

} // namespace sarvik::client
