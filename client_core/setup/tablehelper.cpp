/*
 * Gives table views a common look and way of sorting, converts between views and their stored
 * state, and picks colours and icons for events. The initializeTable overloads run initTable
 * first, then attach model and delegate, then forward the header's sort requests to a model that
 * has the sort slot. The state helpers treat missing stored data as an empty object or no value,
 * and the filter wrappers write what the filter getters read back. Event colours go from code to
 * severity, from severity to RowColor, and from there to QColor.
 */
#include "setup/tablehelper.h"

#include "helpers/uihelper.h"
#include "models/SummaryTableProxyModel.h"

#include "widgets/DecoratedTableDelegate.h"
#include "widgets/SizeableTableView.h"

#include "sarvik/common/IEntityService.h"
#include "sarvik/common/dto/EventProjection.h"
#include "sarvik/db/SavedFilter.h"

#include <QHeaderView>
#include <QMetaMethod>
#include <QScrollBar>
#include <QSettings>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QTableView>

namespace sarvik::client::uihelper {

using db::SavedComponent;
using db::SavedComponent_Tables;
using db::SavedComponent_TablesSort;
using db::SavedFilterFilter;
using db::SavedPage;

namespace {

constexpr int MinimumSectionSize = 80;

// Table models that keep their own order take the header's sort requests
// through this slot instead of being sorted by the view.
const char* const SetSortIndicator = "setSortIndicator(int,Qt::SortOrder)";

// Finds the slot through the meta-object by its exact normalized signature, base classes included.
// A model whose method is not known to the meta-object, or has other parameter types, counts as
// not keeping its own order.
bool keepsItsOwnOrder(QAbstractItemModel* model)
{
    return model->metaObject()->indexOfMethod(SetSortIndicator) >= 0;
}

void tellSortIndicator(QAbstractItemModel* model, int column, Qt::SortOrder order)
{
    // The direct call finishes the model's reordering before this returns. The result is ignored,
    // so callers check keepsItsOwnOrder first.
    QMetaObject::invokeMethod(model, "setSortIndicator", Qt::DirectConnection, Q_ARG(int, column),
                              Q_ARG(Qt::SortOrder, order));
}

void wireSortRequests(core::SizeableTableView* view, QAbstractItemModel* model)
{
    view->horizontalHeader()->setSortIndicatorShown(false);
    // The model is the connection's context object, so the connection ends with it and the
    // captured pointer is not used afterwards.
    QObject::connect(view, &core::SizeableTableView::sortRequested, model,
                     [model](int column, Qt::SortOrder order) { tellSortIndicator(model, column, order); });
}

// The model has to be set before the sort, which acts on the view's current model and leaves the
// header's sort indicator on column 0. The view does not take ownership of a delegate, so making
// it a child of the view is what frees it.
void setModelAndDelegate(QTableView* view, QAbstractItemModel* model)
{
    view->setModel(model);
    view->sortByColumn(0, Qt::AscendingOrder);
    view->setItemDelegate(new DecoratedTableDelegate(view));
}

// Without a name the first entry wins. With one, unnamed entries are passed over and the first
// exact match is returned: looking for "b" among an unnamed entry, "a" and "b" gives the third. A
// null list gives no value, as does a name that is not found.
template <typename List, typename Entry, typename Get>
std::optional<Entry> firstNamed(const List& list, const std::optional<QString>& name, Get getName)
{
    if (list.isNull())
        return std::nullopt;
    for (int i = 0; i < list.size(); ++i) {
        const Entry entry = list.at(i);
        if (!name)
            return entry;
        const std::optional<QString> entryName = getName(entry);
        if (entryName && *entryName == *name)
            return entry;
    }
    return std::nullopt;
}

// The page's own state; empty when it has none.
SavedComponent pageState(const SavedPage& page)
{
    const auto state = page.getPageData();
    return state ? *state : SavedComponent(0);
}

// The filter of a stored SavedFilter, when it can be read.
std::optional<SavedFilterFilter> filterOf(const std::shared_ptr<db::SavedFilter>& entity)
{
    if (!entity)
        return std::nullopt;
    const auto holder = entity->getFilter();
    if (!holder)
        return std::nullopt;
    return *holder;
}

} // namespace

void initTable(QTableView* view, TableGridStyle style)
{
    view->verticalHeader()->hide();
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view->setAlternatingRowColors(true);
    QHeaderView* header = view->horizontalHeader();
    header->setDefaultAlignment(Qt::AlignLeft);
    header->setMinimumSectionSize(MinimumSectionSize);
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setStretchLastSection(true);
    header->setCascadingSectionResizes(true);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Sorting is on for every caller at this point; the initializeTable overload without a proxy
    // turns it off again once the model is attached.
    view->setSortingEnabled(true);
    view->setWordWrap(false);
    view->setTextElideMode(Qt::ElideRight);
    view->setShowGrid(style == TableGridStyle::GridLines);
}

void initializeTable(QTableView* view, QAbstractItemModel* model, bool noSortWiring)
{
    initTable(view, TableGridStyle::NoGrid);
    setModelAndDelegate(view, model);
    // This has to come after initTable, which turns sorting on. From here a header click reaches
    // the model only through the wiring below, so a plain QTableView, for which the cast gives
    // null, is left without header sorting.
    view->setSortingEnabled(false);
    auto* sizeable = dynamic_cast<core::SizeableTableView*>(view);
    if (noSortWiring || !sizeable || !keepsItsOwnOrder(model))
        return;
    wireSortRequests(sizeable, model);
}

void initializeTable(QTableView* view, const std::shared_ptr<QAbstractItemModel>& model, bool noSortWiring)
{
    // Only the raw pointer goes to the view, which does not own its model; the caller has to keep
    // the shared pointer alive as long as the view uses it.
    initializeTable(view, model.get(), noSortWiring);
}

void initializeTable(QTableView* view, QSortFilterProxyModel* proxy, QAbstractItemModel* source, bool noSortWiring)
{
    proxy->setDynamicSortFilter(true);
    proxy->setSourceModel(source);
    initTable(view, TableGridStyle::NoGrid);
    setModelAndDelegate(view, proxy);
    // The source is asked, not the proxy. It later receives the view's column numbers unmapped, so
    // they suit only a proxy that keeps the source's columns in place.
    if (noSortWiring || !keepsItsOwnOrder(source))
        return;
    if (auto* sizeable = dynamic_cast<core::SizeableTableView*>(view)) {
        wireSortRequests(sizeable, source);
        return;
    }
    QHeaderView* header = view->horizontalHeader();
    header->setSortIndicatorShown(false);
    // sectionClicked carries no direction, so the order is read from the header at the time of the
    // click. The connection ends when either the header or the source is destroyed.
    QObject::connect(header, &QHeaderView::sectionClicked, source, [source, header](int section) {
        tellSortIndicator(source, section, header->sortIndicatorOrder());
    });
}

void initializeTable(QTableView* view, const std::shared_ptr<QSortFilterProxyModel>& proxy,
                     const std::shared_ptr<QAbstractItemModel>& source, bool noSortWiring)
{
    initializeTable(view, proxy.get(), source.get(), noSortWiring);
}

void initializeSummaryTable(QTableView* summaryView, QTableView* mainView,
                            const std::shared_ptr<SummaryTableProxyModel>& proxy, QAbstractTableModel* source,
                            const std::function<QVariant(const QList<QVariant>&, int)>& summation,
                            const std::function<QVariant(const QList<QVariant>&, int)>& rawSummation, bool noSortWiring)
{
    proxy->setSourceModel(source);
    initializeTable(summaryView, proxy.get(), noSortWiring);
    QHeaderView* summaryHeader = summaryView->horizontalHeader();
    summaryHeader->hide();
    summaryView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mainView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    summaryHeader->setCascadingSectionResizes(true);
    summaryHeader->setSectionResizeMode(QHeaderView::Interactive);
    proxy->setSummationDelegate(summation);
    if (rawSummation)
        proxy->setRawSummationDelegate(rawSummation);
    // Only later size changes are passed on; widths the main table had before this call are not
    // copied to the footer.
    QObject::connect(
        mainView->horizontalHeader(), &QHeaderView::sectionResized, summaryHeader,
        [summaryHeader](int section, int, int size) { summaryHeader->resizeSection(section, size); },
        Qt::DirectConnection);
    // The link runs one way, from the footer's bar to the main table's, which is hidden but still
    // holds that table's scroll position.
    QObject::connect(summaryView->horizontalScrollBar(), &QScrollBar::valueChanged, mainView->horizontalScrollBar(),
                     &QScrollBar::setValue, Qt::DirectConnection);
}

void initializeTableWithSelectors(QTableView* view, QSortFilterProxyModel* proxy, QAbstractItemModel* source,
                                  int selectorColumn, bool noSortWiring)
{
    initializeTable(view, proxy, source, noSortWiring);
    // The view knows only proxy indexes, so each source cell is mapped first. That needs the
    // initializeTable call above, which gives the proxy its source.
    for (int row = 0; row < source->rowCount(); ++row)
        view->setIndexWidget(proxy->mapFromSource(source->index(row, selectorColumn)), createSelectorCheckbox(view));
}

void setTableColumnWidth(QTableView* view, int column, int width)
{
    // The mode is set for one section, so the column must already exist in the header, which means
    // the model is set first. Fixed also stops the user from dragging it to another width.
    view->horizontalHeader()->setSectionResizeMode(column, QHeaderView::Fixed);
    view->setColumnWidth(column, width);
}

// Takes the sort from the header's indicator, which is kept even while it is hidden. A table
// sorted descending by column 3 is stored as column 3, direction 1.
SavedComponent_TablesSort serializeSorting(QTableView* view)
{
    SavedComponent_TablesSort sort;
    sort.setColumn(view->horizontalHeader()->sortIndicatorSection());
    sort.setDirection(int(view->horizontalHeader()->sortIndicatorOrder()));
    return sort;
}

void restoreSorting(QTableView* view, const SavedComponent_TablesSort& sort)
{
    const std::optional<int> column = sort.getColumn();
    if (!column)
        return;
    // The direction comes from stored settings: anything but descending sorts ascending.
    const bool descending = sort.getDirection() == int(Qt::DescendingOrder);
    view->sortByColumn(*column, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void restoreSorting(QTableView* view, const SavedComponent_Tables& table)
{
    const auto sorts = table.getSort();
    if (sorts.isNull() || sorts.isEmpty())
        return;
    // Just the first stored sort is applied; further entries are ignored.
    restoreSorting(view, sorts.at(0));
}

SavedComponent_Tables getComponentTable(const SavedComponent& component, const std::optional<QString>& name)
{
    return firstNamed<decltype(component.getTables()), SavedComponent_Tables>(
               component.getTables(), name, [](const SavedComponent_Tables& table) { return table.getName(); })
        .value_or(SavedComponent_Tables());
}

SavedComponent_Tables getPageTable(const SavedPage& page, const std::optional<QString>& name)
{
    return getComponentTable(pageState(page), name);
}

// No value means either that no tab matched or that the matching tab holds no data; callers cannot
// tell the two apart. getPageTable differs in that it returns an empty table instead.
std::optional<SavedComponent> getTabState(const SavedPage& page, const std::optional<QString>& name)
{
    const auto tab = firstNamed<decltype(page.getTabData()), db::SavedPage_TabData>(
        page.getTabData(), name, [](const db::SavedPage_TabData& entry) { return entry.getName(); });
    if (!tab)
        return std::nullopt;
    const auto state = tab->getTabData();
    if (!state)
        return std::nullopt;
    return *state;
}

SavedFilterFilter getComponentFilter(const SavedComponent& component,
                                     const std::shared_ptr<common::IEntityService>& service)
{
    const auto saved = component.getSavedFilter();
    if (!saved)
        return SavedFilterFilter(0);
    // An inline filter wins even when a linked id is stored beside it, and needs no service.
    if (const auto inline_ = saved->getCustomFilter())
        return *inline_;
    const std::optional<int> linkedId = saved->getLinkedId();
    if (!linkedId || !service)
        return SavedFilterFilter(0);
    // The cast gives null when the entity is missing or of another type; filterOf accepts null, so
    // both cases end in the empty filter.
    const auto entity = std::dynamic_pointer_cast<db::SavedFilter>(
        service->getById(db::EntityType::SavedFilter, *linkedId, common::EntityQueryMethod::Current));
    return filterOf(entity).value_or(SavedFilterFilter(0));
}

SavedFilterFilter getPageFilter(const SavedPage& page, const std::shared_ptr<common::IEntityService>& service)
{
    const auto state = page.getPageData();
    return state ? getComponentFilter(*state, service) : SavedFilterFilter(0);
}

SavedComponent wrapComponentFilter(const SavedFilterFilter& filter)
{
    SavedComponent component(0);
    db::SavedComponent_SavedFilter saved;
    saved.setCustomFilter(filter);
    component.setSavedFilter(saved);
    return component;
}

SavedPage wrapPageFilter(const SavedFilterFilter& filter)
{
    SavedPage page(0);
    page.setPageData(wrapComponentFilter(filter));
    return page;
}

SavedComponent wrapComponentFilter(const std::shared_ptr<db::SavedFilter>& filter, bool link)
{
    const std::optional<SavedFilterFilter> current = filterOf(filter);
    if (!current)
        return SavedComponent(0);
    // A filter that is not persistent is copied even when link is set, because a link stores
    // nothing but the id, which getComponentFilter must look up through the service.
    if (!filter->isPersistent() || !link)
        return wrapComponentFilter(*current);
    SavedComponent component(0);
    db::SavedComponent_SavedFilter saved;
    saved.setLinkedId(filter->getId());
    component.setSavedFilter(saved);
    return component;
}

SavedPage wrapPageFilter(const std::shared_ptr<db::SavedFilter>& filter, bool link)
{
    // Checked here as well, so that an unreadable filter gives a page with no page data rather
    // than one holding an empty component.
    if (!filterOf(filter))
        return SavedPage(0);
    SavedPage page(0);
    page.setPageData(wrapComponentFilter(filter, link));
    return page;
}

void setupLocalPersistentSplitterConfig(QSplitter* splitter, const QString& key, QList<int> defaultSizes,
                                        QSettings* settings)
{
    // The key is captured by value and the settings as a bare pointer. The restoring setSizes call
    // below does not emit splitterMoved, so it writes nothing back.
    QObject::connect(splitter, &QSplitter::splitterMoved, splitter, [splitter, key, settings](int, int) {
        QVariantList sizes;
        for (const int size : splitter->sizes())
            sizes.append(size);
        settings->setValue(key, sizes);
    });
    QList<int> sizes = std::move(defaultSizes);
    // An existing key replaces the defaults entirely, even if its list is empty; an entry that is
    // not a number reads as 0.
    if (settings->contains(key)) {
        sizes.clear();
        for (const QVariant& size : settings->value(key).toList())
            sizes.append(size.toInt());
    }
    splitter->setSizes(sizes);
}

} // namespace sarvik::client::uihelper

namespace sarvik::client::tablehelper {

using common::EventSeverity;

RowColor eventCodeColor(const std::shared_ptr<db::Event>& event)
{
    return severityColor(common::EventProjection::getSeverityForEvent(event));
}

RowColor eventCodeColor(db::EventCode code, bool isAlert)
{
    return severityColor(common::EventProjection::getSeverityForEventCode(code, isAlert));
}

QColor eventCodeQColor(db::EventCode code)
{
    // The alert flag is fixed to false, so this colour reflects the code alone. A code of Warning
    // severity becomes Yellow and then QColor(231, 185, 38).
    return toQColor(eventCodeColor(code, false));
}

RowColor severityColor(EventSeverity severity)
{
    switch (severity) {
    case EventSeverity::Alert:
        return RowColor::Red;
    case EventSeverity::Critical:
        return RowColor::Orange;
    case EventSeverity::Warning:
        return RowColor::Yellow;
    case EventSeverity::Grant:
        return RowColor::Green;
    case EventSeverity::System:
        return RowColor::Blue;
    case EventSeverity::Unknown:
        return RowColor::Purple;
    // A severity without a case above gets no colour, which toQColor turns into transparent.
    default:
        return RowColor::NoColor;
    }
}

QColor toQColor(RowColor color)
{
    switch (color) {
    case RowColor::Yellow:
        return QColor(231, 185, 38);
    case RowColor::Orange:
        return QColor(244, 105, 0);
    case RowColor::Red:
        return QColor(226, 94, 87);
    case RowColor::Green:
        return QColor(112, 172, 71);
    case RowColor::Blue:
        return QColor(8, 124, 181);
    case RowColor::Purple:
        return QColor(167, 92, 162);
    default:
        return QColor(Qt::transparent);
    }
}

QString eventCodeIconPath(db::EventCode code)
{
    // The two lists share no number, so the order of the checks does not matter now; a code put in
    // both would get the icon of the first. For example, 320 gives sarvik_status_03, 310 gives
    // sarvik_status_02 and 311 an empty path.
    static const QList<int> failures{101, 102, 105, 106, 110, 150, 160, 161, 162, 170,
                                     230, 231, 232, 270, 271, 272, 320, 673, 683, 693};
    static const QList<int> alarms{300, 301, 310, 380, 390, 480};
    const int value = static_cast<int>(code);
    if (failures.contains(value))
        return QStringLiteral(":/images/monitor/sarvik_status_03");
    if (alarms.contains(value))
        return QStringLiteral(":/images/monitor/sarvik_status_02");
    return QString();
}

} // namespace sarvik::client::tablehelper
