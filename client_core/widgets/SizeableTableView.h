#pragma once

#include "porvane_client_core_export.h"

#include <QList>
#include <QSettings>
#include <QSize>
#include <QString>
#include <QTableView>

namespace sarvik::client::core {

// A table view whose columns are sized by relative weights: resizing the
// view keeps the proportions, and an operator's column resize is stored in
// the settings under the table's name and announced, so that every view of
// that table adopts it. Until the operator has resized a column, a table
// with content-sized columns fits its viewport instead (see
// setContentSizedColumns). A header click sorts only when the model says the
// column may be sorted (row 0, SortableRole).
class PORVANE_CLIENT_CORE_EXPORT SizeableTableView : public QTableView
{
    Q_OBJECT

public:
    // The role under which table models tell whether a column sorts.
    static constexpr int SortableRole = Qt::UserRole + 10;

    explicit SizeableTableView(QWidget* parent = nullptr);
    ~SizeableTableView() override;

    // Stored proportions win over the defaults; does not resize.
    void setTableName(const QString& name, const QList<float>& defaultWeights = {}, bool normalize = true);
    void setColumnWidthWeighting(const QList<float>& weights, bool normalize = true);
    void resizeAll();
    void resetColumnWidths();
    bool hasSettings() const;
    void clearSettings();
    void clearSettingsAndName();
    // Suspends reacting to resizes (nestable); the last enable replays the
    // last view resize and the last column resize missed meanwhile.
    void disableResizeHandling();
    void enableResizeHandling();
    void sortByColumn(int column, Qt::SortOrder order);
    // While no proportions are stored, these columns take the width of their
    // header and shown rows and the others share the rest of the viewport by
    // their weights; refitted at each resize and once when the first rows
    // arrive, so that no column lies beyond the viewport's right edge.
    void setContentSizedColumns(const QList<int>& columns);

    QString getTableName() const { return tableName; }
    QList<float> getWeights() const { return weights; }

public Q_SLOTS:
    void resizeByWeighting(const QString& tableName, const QList<float>& weights);
    void reset() override;

Q_SIGNALS:
    void weightingChanged(const QString& tableName, const QList<float>& weights);
    void sortRequested(int col, Qt::SortOrder order);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void rowsInserted(const QModelIndex& parent, int start, int end) override;

private Q_SLOTS:
    void sectionResized(int logicalIndex, int oldSize, int newSize);

private:
    QString settingsKey() const;
    float weightAt(int column) const;
    void applyWidths(int count);
    void onHeaderClicked(int column);
    bool fitsContents() const;
    void fitToContents();
    void fitOnceRowsArrive();

    QString tableName;
    QList<float> weights;
    QList<float> widths;
    bool tracking = true;
    bool broadcasting = false;
    bool pendingResize = false;
    QSize pendingNewSize;
    QSize pendingOldSize;
    QSettings settings;
    bool pendingSectionResize = false;
    int pendingLogicalIndex = 0;
    int pendingOldSectionSize = 0;
    int pendingNewSectionSize = 0;
    int disableCount = 0;
    QList<int> contentSized;
    bool rowsFitted = false;
};

} // namespace sarvik::client::core
