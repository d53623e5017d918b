#pragma once

#include "porvane_client_core_export.h"

#include "sarvik/common/dto/EventSeverity.h"
#include "sarvik/db/EventCode.h"
#include "sarvik/db/SavedComponent.h"
#include "sarvik/db/SavedFilterFilter.h"
#include "sarvik/db/SavedPage.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

class QAbstractItemModel;
class QSettings;
class QSortFilterProxyModel;
class QAbstractTableModel;
class QSplitter;
class QTableView;

namespace sarvik::common {
class IEntityService;
}
namespace sarvik::db {
class Event;
class SavedFilter;
} // namespace sarvik::db

// The same look and header sorting for every table, and the conversions
// between what a page shows and the state it keeps: sort columns, tab
// states, the filter in force, splitter sizes.
namespace sarvik::client {
class SummaryTableProxyModel;
}

namespace sarvik::client::uihelper {

enum class TableGridStyle { NoGrid = 0, GridLines = 2 };

// Row selection, no in-place editing, alternating rows, an interactive
// header whose last section stretches, sorting on; grid lines only for
// GridLines.
PORVANE_CLIENT_CORE_EXPORT void initTable(QTableView* view, TableGridStyle style);

// The view never sorts the model itself: on a sizeable view the header's
// sort requests go to a model that keeps its own order (one offering
// setSortIndicator(int, Qt::SortOrder)), unless noSortWiring.
PORVANE_CLIENT_CORE_EXPORT void initializeTable(QTableView* view, QAbstractItemModel* model, bool noSortWiring);
PORVANE_CLIENT_CORE_EXPORT void initializeTable(QTableView* view, const std::shared_ptr<QAbstractItemModel>& model,
                                                bool noSortWiring);
// Sorting through the proxy stays on; a source that keeps its own order is
// told the header's sort requests as well.
PORVANE_CLIENT_CORE_EXPORT void initializeTable(QTableView* view, QSortFilterProxyModel* proxy,
                                                QAbstractItemModel* source, bool noSortWiring);
PORVANE_CLIENT_CORE_EXPORT void initializeTable(QTableView* view, const std::shared_ptr<QSortFilterProxyModel>& proxy,
                                                const std::shared_ptr<QAbstractItemModel>& source, bool noSortWiring);
// A footer table under the main one: its columns follow the main table's
// widths and its scroll bar scrolls both. An empty raw summation is not
// handed over.
PORVANE_CLIENT_CORE_EXPORT void
initializeSummaryTable(QTableView* summaryView, QTableView* mainView,
                       const std::shared_ptr<SummaryTableProxyModel>& proxy, QAbstractTableModel* source,
                       const std::function<QVariant(const QList<QVariant>&, int)>& summation,
                       const std::function<QVariant(const QList<QVariant>&, int)>& rawSummation, bool noSortWiring);
// The proxy form, then a check box centred in the selector column of every
// row present now; rows added later get none.
PORVANE_CLIENT_CORE_EXPORT void initializeTableWithSelectors(QTableView* view, QSortFilterProxyModel* proxy,
                                                             QAbstractItemModel* source, int selectorColumn,
                                                             bool noSortWiring);
PORVANE_CLIENT_CORE_EXPORT void setTableColumnWidth(QTableView* view, int column, int width);

PORVANE_CLIENT_CORE_EXPORT sarvik::db::SavedComponent_TablesSort serializeSorting(QTableView* view);
PORVANE_CLIENT_CORE_EXPORT void restoreSorting(QTableView* view, const sarvik::db::SavedComponent_Tables& table);
PORVANE_CLIENT_CORE_EXPORT void restoreSorting(QTableView* view, const sarvik::db::SavedComponent_TablesSort& sort);

// The first table (of that name, when one is asked for); empty when none.
PORVANE_CLIENT_CORE_EXPORT sarvik::db::SavedComponent_Tables
getPageTable(const sarvik::db::SavedPage& page, const std::optional<QString>& name = std::nullopt);
PORVANE_CLIENT_CORE_EXPORT sarvik::db::SavedComponent_Tables
getComponentTable(const sarvik::db::SavedComponent& component, const std::optional<QString>& name = std::nullopt);
PORVANE_CLIENT_CORE_EXPORT std::optional<sarvik::db::SavedComponent>
getTabState(const sarvik::db::SavedPage& page, const std::optional<QString>& name = std::nullopt);

// The inline filter, else the linked one read through the service, else an
// empty filter.
PORVANE_CLIENT_CORE_EXPORT sarvik::db::SavedFilterFilter
getPageFilter(const sarvik::db::SavedPage& page, const std::shared_ptr<sarvik::common::IEntityService>& service);
PORVANE_CLIENT_CORE_EXPORT sarvik::db::SavedFilterFilter
getComponentFilter(const sarvik::db::SavedComponent& component,
                   const std::shared_ptr<sarvik::common::IEntityService>& service);
PORVANE_CLIENT_CORE_EXPORT sarvik::db::SavedPage wrapPageFilter(const sarvik::db::SavedFilterFilter& filter);
// A stored filter is linked by id when link is set, so later edits of it
// apply; otherwise its current filter is copied.
PORVANE_CLIENT_CORE_EXPORT sarvik::db::SavedPage wrapPageFilter(const std::shared_ptr<sarvik::db::SavedFilter>& filter,
                                                                bool link);
PORVANE_CLIENT_CORE_EXPORT sarvik::db::SavedComponent wrapComponentFilter(const sarvik::db::SavedFilterFilter& filter);
PORVANE_CLIENT_CORE_EXPORT sarvik::db::SavedComponent
wrapComponentFilter(const std::shared_ptr<sarvik::db::SavedFilter>& filter, bool link);

// Restores the splitter's sizes from the settings (or the defaults) and
// stores them there whenever the handle moves. The settings must outlive
// the splitter.
PORVANE_CLIENT_CORE_EXPORT void setupLocalPersistentSplitterConfig(QSplitter* splitter, const QString& key,
                                                                   QList<int> defaultSizes, QSettings* settings);

} // namespace sarvik::client::uihelper

// The row colours of the event and monitoring tables, by the events'
// severity, and the status icons of event codes.
namespace sarvik::client::tablehelper {

enum class RowColor { Yellow = 0, Orange = 1, Red = 2, Green = 3, Blue = 4, Purple = 5, NoColor = 6 };

PORVANE_CLIENT_CORE_EXPORT RowColor eventCodeColor(const std::shared_ptr<sarvik::db::Event>& event);
PORVANE_CLIENT_CORE_EXPORT RowColor eventCodeColor(sarvik::db::EventCode code, bool isAlert);
PORVANE_CLIENT_CORE_EXPORT QColor eventCodeQColor(sarvik::db::EventCode code);
PORVANE_CLIENT_CORE_EXPORT RowColor severityColor(sarvik::common::EventSeverity severity);
// Opaque, except NoColor and numbers outside the enumeration: transparent.
PORVANE_CLIENT_CORE_EXPORT QColor toQColor(RowColor color);
// The resource of the code's status icon; empty for a code without one.
PORVANE_CLIENT_CORE_EXPORT QString eventCodeIconPath(sarvik::db::EventCode code);

} // namespace sarvik::client::tablehelper
