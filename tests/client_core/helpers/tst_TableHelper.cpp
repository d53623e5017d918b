// A page's kept state made and read back through the table helpers: sort
// order, tables and tabs by name, the filter inline or linked, splitter
// sizes; and how tables are wired to models that keep their own order.
// The row colours of events by their severity, and their status icons.
#include "TestMetaTypes.h"
#include "entitymanager/EntityManager.h"
#include "models/SummaryTableProxyModel.h"
#include "setup/tablehelper.h"
#include "widgets/SizeableTableView.h"

#include "sarvik/db/Event.h"
#include "sarvik/db/SavedFilter.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

using namespace sarvik;
using client::core::SizeableTableView;
using db::SavedComponent;
using db::SavedComponent_Tables;
using db::SavedComponent_TablesSort;
using db::SavedFilterFilter;
using db::SavedPage;
namespace uihelper = client::uihelper;
namespace tablehelper = client::tablehelper;
using tablehelper::RowColor;

Q_DECLARE_METATYPE(sarvik::client::tablehelper::RowColor)

namespace {

// A table model that keeps its own order: the view only tells it what the
// header asks for.
class OrderedModel : public QStandardItemModel
{
    Q_OBJECT

public:
    OrderedModel() : QStandardItemModel(3, 2) {}

    QList<QPair<int, Qt::SortOrder>> requests;

public Q_SLOTS:
    void setSortIndicator(int column, Qt::SortOrder order) { requests.append({column, order}); }
};

// Three rows of eight columns; a cell holds row + column.
class GridModel : public QAbstractTableModel
{
public:
    int rowCount(const QModelIndex& = {}) const override { return 3; }
    int columnCount(const QModelIndex& = {}) const override { return 8; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        return role == Qt::DisplayRole ? QVariant(index.row() + index.column()) : QVariant();
    }
};

SavedFilterFilter filterFor(const QString& page)
{
    SavedFilterFilter filter(0);
    filter.setPageType(page);
    return filter;
}

SavedComponent_Tables table(const std::optional<QString>& name, int column)
{
    SavedComponent_Tables entry;
    entry.setName(name);
    SavedComponent_TablesSort sort;
    sort.setColumn(column);
    entry.setSort({sort});
    return entry;
}

std::shared_ptr<db::SavedFilter> savedFilter(bool persistent, int id, const QString& page)
{
    auto entity = std::make_shared<db::SavedFilter>(persistent, nullptr, id);
    entity->setFilter(filterFor(page));
    return entity;
}

std::optional<QString> pageOf(const SavedFilterFilter& filter)
{
    return filter.getPageType();
}

void clickHeader(QTableView& view, int column)
{
    QHeaderView* header = view.horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2),
                      QApplication::doubleClickInterval() + 50);
}

} // namespace

class TableHelperTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void savedViewRoundTrip();
    void tablesAndTabsByName_data();
    void tablesAndTabsByName();
    void filterInlineOrLinked_data();
    void filterInlineOrLinked();
    void wrappingAStoredFilter_data();
    void wrappingAStoredFilter();
    void sortRestoredOnlyWithAColumn();
    void splitterSizesKept();
    void selectorsOnTheRowsPresent();
    void sortWiring_data();
    void sortWiring();
    void summaryFollowsTheMainTable_data();
    void summaryFollowsTheMainTable();
    void severityColours_data();
    void severityColours();
    void eventColours_data();
    void eventColours();
    void statusIcons_data();
    void statusIcons();

private:
    QTemporaryDir settingsDir;
};

void TableHelperTest::initTestCase()
{
    QVERIFY(settingsDir.isValid());
    qRegisterMetaType<Qt::SortOrder>();
    QCoreApplication::setOrganizationName(QStringLiteral("Porvane Tests"));
    QCoreApplication::setApplicationName(QStringLiteral("table_helper_test"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
}

void TableHelperTest::savedViewRoundTrip()
{
    QStandardItemModel model(3, 2);
    for (int row = 0; row < 3; ++row)
        model.setItem(row, 1, new QStandardItem(QString::number(row)));
    QSortFilterProxyModel proxy;
    QTableView shown;
    uihelper::initializeTable(&shown, &proxy, &model, true);
    shown.sortByColumn(1, Qt::DescendingOrder);

    // What the page keeps when it closes...
    SavedPage kept = uihelper::wrapPageFilter(filterFor(QStringLiteral("EventList")));
    SavedComponent_Tables sorted;
    sorted.setName(QStringLiteral("events"));
    sorted.setSort({uihelper::serializeSorting(&shown)});
    kept.getPageData()->getTables().isNull() ? kept.getPageData()->setTables({sorted})
                                             : kept.getPageData()->getTables().append(sorted);
    const SavedPage stored = kept;

    // ...and what the page opened again makes of it.
    QSortFilterProxyModel otherProxy;
    QTableView reopened;
    uihelper::initializeTable(&reopened, &otherProxy, &model, true);
    uihelper::restoreSorting(&reopened, uihelper::getPageTable(stored, QStringLiteral("events")));
    QCOMPARE(reopened.horizontalHeader()->sortIndicatorSection(), 1);
    QCOMPARE(reopened.horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
    QCOMPARE(otherProxy.index(0, 1).data().toString(), QStringLiteral("2"));
    QCOMPARE(pageOf(uihelper::getPageFilter(stored, nullptr)), QStringLiteral("EventList"));
}

void TableHelperTest::tablesAndTabsByName_data()
{
    QTest::addColumn<std::optional<QString>>("name");
    QTest::addColumn<int>("column");
    QTest::newRow("no name: the first") << std::optional<QString>() << 1;
    QTest::newRow("second by name") << std::optional<QString>(QStringLiteral("cards")) << 3;
    QTest::newRow("unknown name") << std::optional<QString>(QStringLiteral("doors")) << -1;
    QTest::newRow("case matters") << std::optional<QString>(QStringLiteral("Cards")) << -1;
}

void TableHelperTest::tablesAndTabsByName()
{
    QFETCH(std::optional<QString>, name);
    QFETCH(int, column);
    SavedComponent component(0);
    // An unnamed table is never found by a name.
    component.setTables({table(std::nullopt, 1), table(QStringLiteral("users"), 2), table(QStringLiteral("cards"), 3)});
    const SavedComponent_Tables found = uihelper::getComponentTable(component, name);
    const auto sorts = found.getSort();
    QCOMPARE(sorts.isNull() ? -1 : sorts.at(0).getColumn().value_or(-1), column);

    SavedPage page(0);
    db::SavedPage_TabData unnamedTab;
    unnamedTab.setTabData(component);
    db::SavedPage_TabData cardsTab;
    cardsTab.setName(QStringLiteral("cards"));
    SavedComponent cardsState(0);
    cardsState.setLayout(3);
    cardsTab.setTabData(cardsState);
    page.setTabData({unnamedTab, cardsTab});
    const std::optional<SavedComponent> tab = uihelper::getTabState(page, name);
    QCOMPARE(tab ? tab->getLayout().value_or(1) : -1, column == 2 ? -1 : column);
}

void TableHelperTest::filterInlineOrLinked_data()
{
    QTest::addColumn<bool>("inlineFilter");
    QTest::addColumn<std::optional<int>>("linkedId");
    QTest::addColumn<std::optional<QString>>("expected");
    QTest::newRow("inline wins over the link") << true << std::optional<int>(5) << std::optional<QString>("Inline");
    QTest::newRow("linked") << false << std::optional<int>(5) << std::optional<QString>("Stored");
    QTest::newRow("link to nothing") << false << std::optional<int>(9) << std::optional<QString>();
    QTest::newRow("neither") << false << std::optional<int>() << std::optional<QString>();
}

void TableHelperTest::filterInlineOrLinked()
{
    QFETCH(bool, inlineFilter);
    QFETCH(std::optional<int>, linkedId);
    QFETCH(std::optional<QString>, expected);
    auto entities = std::make_shared<client::EntityManager>();
    entities->add(int(db::EntityType::SavedFilter), savedFilter(true, 5, QStringLiteral("Stored")));

    SavedComponent component(0);
    db::SavedComponent_SavedFilter saved;
    if (inlineFilter)
        saved.setCustomFilter(filterFor(QStringLiteral("Inline")));
    saved.setLinkedId(linkedId);
    component.setSavedFilter(saved);
    QCOMPARE(pageOf(uihelper::getComponentFilter(component, entities)), expected);

    SavedPage page(0);
    page.setPageData(component);
    QCOMPARE(pageOf(uihelper::getPageFilter(page, entities)), expected);
    QCOMPARE(pageOf(uihelper::getPageFilter(SavedPage(0), entities)), std::optional<QString>());
}

void TableHelperTest::wrappingAStoredFilter_data()
{
    QTest::addColumn<bool>("persistent");
    QTest::addColumn<bool>("link");
    QTest::addColumn<std::optional<int>>("linkedId");
    QTest::addColumn<bool>("copied");
    QTest::newRow("stored and linked") << true << true << std::optional<int>(5) << false;
    QTest::newRow("stored, copied") << true << false << std::optional<int>() << true;
    QTest::newRow("new filter is copied") << false << true << std::optional<int>() << true;
}

void TableHelperTest::wrappingAStoredFilter()
{
    QFETCH(bool, persistent);
    QFETCH(bool, link);
    QFETCH(std::optional<int>, linkedId);
    QFETCH(bool, copied);
    const auto entity = savedFilter(persistent, 5, QStringLiteral("Visitors"));
    const SavedPage page = uihelper::wrapPageFilter(entity, link);
    const auto saved = page.getPageData()->getSavedFilter();
    QCOMPARE(saved->getLinkedId(), linkedId);
    QCOMPARE(bool(saved->getCustomFilter()), copied);
    if (copied) {
        // A copy: later edits of the entity do not reach it.
        entity->setFilter(filterFor(QStringLiteral("Edited")));
        QCOMPARE(saved->getCustomFilter()->getPageType(), std::optional<QString>("Visitors"));
    }
    QVERIFY(uihelper::wrapPageFilter(std::shared_ptr<db::SavedFilter>(), true).getPageData().isNull());
    QVERIFY(uihelper::wrapComponentFilter(std::make_shared<db::SavedFilter>(true, nullptr, 6), true)
                .getSavedFilter()
                .isNull());
}

void TableHelperTest::sortRestoredOnlyWithAColumn()
{
    QStandardItemModel model(2, 3);
    QTableView view;
    view.setModel(&model);
    view.sortByColumn(0, Qt::DescendingOrder);
    uihelper::restoreSorting(&view, SavedComponent_TablesSort());
    uihelper::restoreSorting(&view, SavedComponent_Tables());
    QCOMPARE(view.horizontalHeader()->sortIndicatorSection(), 0);
    QCOMPARE(view.horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);

    SavedComponent_TablesSort columnOnly;
    columnOnly.setColumn(2);
    uihelper::restoreSorting(&view, columnOnly);
    QCOMPARE(view.horizontalHeader()->sortIndicatorSection(), 2);
    QCOMPARE(view.horizontalHeader()->sortIndicatorOrder(), Qt::AscendingOrder);

    // A stored direction that names no order sorts ascending.
    SavedComponent_TablesSort unknown;
    unknown.setColumn(1);
    unknown.setDirection(7);
    view.sortByColumn(0, Qt::DescendingOrder);
    uihelper::restoreSorting(&view, unknown);
    QCOMPARE(view.horizontalHeader()->sortIndicatorSection(), 1);
    QCOMPARE(view.horizontalHeader()->sortIndicatorOrder(), Qt::AscendingOrder);
}

void TableHelperTest::splitterSizesKept()
{
    QSettings settings;
    settings.remove(QStringLiteral("UsersPage/splitter"));
    QSplitter splitter;
    splitter.addWidget(new QWidget);
    splitter.addWidget(new QWidget);
    splitter.resize(400, 300);
    splitter.show();
    QVERIFY(QTest::qWaitForWindowExposed(&splitter));
    uihelper::setupLocalPersistentSplitterConfig(&splitter, QStringLiteral("UsersPage/splitter"), {100, 300},
                                                 &settings);
    const QList<int> defaults = splitter.sizes();
    QCOMPARE(defaults.at(0) * 3, defaults.at(1));

    // The operator drags the handle.
    QSplitterHandle* handle = splitter.handle(1);
    const QPoint middle(handle->width() / 2, handle->height() / 2);
    QTest::mousePress(handle, Qt::LeftButton, {}, middle);
    QMouseEvent move(QEvent::MouseMove, middle + QPoint(100, 0), handle->mapToGlobal(middle + QPoint(100, 0)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(handle, &move);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, middle + QPoint(100, 0));
    QVariantList stored;
    for (const int size : splitter.sizes())
        stored << size;
    QVERIFY(splitter.sizes() != defaults);
    QCOMPARE(settings.value(QStringLiteral("UsersPage/splitter")).toList(), stored);

    QSplitter reopened;
    reopened.addWidget(new QWidget);
    reopened.addWidget(new QWidget);
    uihelper::setupLocalPersistentSplitterConfig(&reopened, QStringLiteral("UsersPage/splitter"), {100, 300},
                                                 &settings);
    reopened.resize(400, 300);
    reopened.show();
    QVERIFY(QTest::qWaitForWindowExposed(&reopened));
    QCOMPARE(reopened.sizes(), splitter.sizes());
}

void TableHelperTest::selectorsOnTheRowsPresent()
{
    QStandardItemModel model(3, 2);
    QSortFilterProxyModel proxy;
    QTableView view;
    uihelper::initializeTableWithSelectors(&view, &proxy, &model, 1, true);
    view.sortByColumn(0, Qt::DescendingOrder);
    for (int row = 0; row < 3; ++row) {
        QWidget* selector = view.indexWidget(proxy.index(row, 1));
        QVERIFY(selector);
        QCOMPARE(selector->findChildren<QCheckBox*>().size(), 1);
        QVERIFY(!view.indexWidget(proxy.index(row, 0)));
    }
    model.appendRow({new QStandardItem, new QStandardItem});
    QVERIFY(!view.indexWidget(proxy.mapFromSource(model.index(3, 1))));
}

void TableHelperTest::sortWiring_data()
{
    QTest::addColumn<bool>("sizeable");
    QTest::addColumn<bool>("withProxy");
    QTest::addColumn<bool>("noSortWiring");
    QTest::addColumn<bool>("told");
    QTest::newRow("plain view, plain model") << false << false << false << false;
    QTest::newRow("sizeable view, plain model") << true << false << false << true;
    QTest::newRow("sizeable view, wiring refused") << true << false << true << false;
    QTest::newRow("plain view behind a proxy") << false << true << false << true;
    QTest::newRow("sizeable view behind a proxy") << true << true << false << true;
    QTest::newRow("proxy, wiring refused") << false << true << true << false;
}

void TableHelperTest::sortWiring()
{
    QFETCH(bool, sizeable);
    QFETCH(bool, withProxy);
    QFETCH(bool, noSortWiring);
    QFETCH(bool, told);
    OrderedModel model;
    QSortFilterProxyModel proxy;
    std::unique_ptr<QTableView> view(sizeable ? new SizeableTableView : new QTableView);
    if (withProxy)
        uihelper::initializeTable(view.get(), &proxy, &model, noSortWiring);
    else
        uihelper::initializeTable(view.get(), &model, noSortWiring);
    QVERIFY(view->itemDelegate()->inherits("sarvik::client::DecoratedTableDelegate"));
    QCOMPARE(view->isSortingEnabled(), withProxy);
    QCOMPARE(view->horizontalHeader()->isSortIndicatorShown(), !told && withProxy);
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view.get()));

    // A sort request as a sizeable view makes one for a sortable column, or
    // a click on a plain view's header.
    if (sizeable)
        static_cast<SizeableTableView*>(view.get())->sortByColumn(1, Qt::DescendingOrder);
    else
        clickHeader(*view, 1);
    QCOMPARE(model.requests.size(), told ? 1 : 0);
    if (told) {
        QCOMPARE(model.requests.first().first, 1);
        QCOMPARE(model.requests.first().second, view->horizontalHeader()->sortIndicatorOrder());
    }
}

void TableHelperTest::summaryFollowsTheMainTable_data()
{
    QTest::addColumn<bool>("withRaw");
    QTest::newRow("with a raw summation") << true;
    QTest::newRow("without one") << false;
}

void TableHelperTest::summaryFollowsTheMainTable()
{
    QFETCH(bool, withRaw);
    constexpr int rawRole = Qt::UserRole + 30;
    GridModel model;
    const auto sum = [](const QList<QVariant>& values, int) {
        int total = 0;
        for (const QVariant& value : values)
            total += value.toInt();
        return QVariant(total);
    };
    const auto raw = [](const QList<QVariant>& values, int column) { return QVariant(values.size() * 100 + column); };
    QWidget window;
    auto* main = new QTableView(&window);
    auto* summary = new QTableView(&window);
    main->setGeometry(0, 0, 300, 200);
    summary->setGeometry(0, 200, 300, 60);
    main->setModel(&model);
    auto proxy = std::make_shared<client::SummaryTableProxyModel>();
    uihelper::initializeSummaryTable(summary, main, proxy, &model, sum,
                                     withRaw ? std::function<QVariant(const QList<QVariant>&, int)>(raw)
                                             : std::function<QVariant(const QList<QVariant>&, int)>(),
                                     true);

    QCOMPARE(summary->model(), proxy.get());
    QCOMPARE(proxy->index(0, 2).data().toInt(), 2 + 3 + 4);
    QCOMPARE(proxy->index(0, 2).data(rawRole), withRaw ? QVariant(302) : QVariant());
    QVERIFY(summary->horizontalHeader()->isHidden());
    QCOMPARE(summary->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(main->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    main->horizontalHeader()->resizeSection(1, 170);
    QCOMPARE(summary->horizontalHeader()->sectionSize(1), 170);
    QVERIFY(summary->horizontalScrollBar()->maximum() > 0);
    summary->horizontalScrollBar()->setValue(summary->horizontalScrollBar()->maximum());
    QCOMPARE(main->horizontalScrollBar()->value(), summary->horizontalScrollBar()->value());
    QVERIFY(main->horizontalScrollBar()->value() > 0);
}

void TableHelperTest::severityColours_data()
{
    QTest::addColumn<int>("severity");
    QTest::addColumn<RowColor>("color");
    QTest::addColumn<QColor>("shown");
    QTest::newRow("alert") << 1 << RowColor::Red << QColor(226, 94, 87);
    QTest::newRow("critical") << 2 << RowColor::Orange << QColor(244, 105, 0);
    QTest::newRow("warning") << 3 << RowColor::Yellow << QColor(231, 185, 38);
    QTest::newRow("grant") << 4 << RowColor::Green << QColor(112, 172, 71);
    QTest::newRow("system") << 5 << RowColor::Blue << QColor(8, 124, 181);
    QTest::newRow("unknown") << 6 << RowColor::Purple << QColor(167, 92, 162);
    QTest::newRow("general") << 0 << RowColor::NoColor << QColor(Qt::transparent);
    QTest::newRow("beyond the list") << 7 << RowColor::NoColor << QColor(Qt::transparent);
}

void TableHelperTest::severityColours()
{
    QFETCH(int, severity);
    QFETCH(RowColor, color);
    QFETCH(QColor, shown);
    QCOMPARE(tablehelper::severityColor(common::EventSeverity(severity)), color);
    const QColor drawn = tablehelper::toQColor(color);
    QCOMPARE(drawn, shown);
    QCOMPARE(drawn.alpha(), shown == QColor(Qt::transparent) ? 0 : 255);
    // Numbers outside the enumeration draw nothing either.
    QCOMPARE(tablehelper::toQColor(RowColor(9)), QColor(Qt::transparent));
}

void TableHelperTest::eventColours_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("alert");
    QTest::addColumn<RowColor>("color");
    QTest::newRow("raised as an alert") << 400 << true << RowColor::Red;
    QTest::newRow("alarm code not raised") << 300 << false << RowColor::Yellow;
    QTest::newRow("controller error") << 101 << false << RowColor::Orange;
    QTest::newRow("internal controller error") << 290 << false << RowColor::Orange;
    QTest::newRow("anti-passback") << 230 << false << RowColor::Yellow;
    QTest::newRow("missing events") << 20 << false << RowColor::Yellow;
    QTest::newRow("valid read") << 42 << false << RowColor::Green;
    QTest::newRow("system event") << 1 << false << RowColor::Blue;
    QTest::newRow("undefined") << 0 << false << RowColor::Purple;
    QTest::newRow("code this program does not know") << 9999 << false << RowColor::Purple;
    QTest::newRow("ordinary event") << 400 << false << RowColor::NoColor;
}

void TableHelperTest::eventColours()
{
    QFETCH(int, code);
    QFETCH(bool, alert);
    QFETCH(RowColor, color);
    QCOMPARE(tablehelper::eventCodeColor(db::EventCode(code), alert), color);

    auto event = std::make_shared<db::Event>();
    event->setCode(db::EventCode(code));
    event->setIsAlert(alert);
    QCOMPARE(tablehelper::eventCodeColor(event), color);
    if (!alert)
        QCOMPARE(tablehelper::eventCodeQColor(db::EventCode(code)), tablehelper::toQColor(color));
}

void TableHelperTest::statusIcons_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("path");
    QTest::newRow("alarm") << 380 << QStringLiteral(":/images/monitor/sarvik_status_02");
    QTest::newRow("door alarm") << 480 << QStringLiteral(":/images/monitor/sarvik_status_02");
    QTest::newRow("failure") << 101 << QStringLiteral(":/images/monitor/sarvik_status_03");
    QTest::newRow("last failure") << 693 << QStringLiteral(":/images/monitor/sarvik_status_03");
    QTest::newRow("next to an alarm") << 381 << QString();
    QTest::newRow("valid read") << 42 << QString();
}

void TableHelperTest::statusIcons()
{
    QFETCH(int, code);
    QFETCH(QString, path);
    QCOMPARE(tablehelper::eventCodeIconPath(db::EventCode(code)), path);
    if (path.isEmpty())
        return;
    // The path as given and the picture's .png name both load the picture.
    const QImage picture = QPixmap(path).toImage();
    QVERIFY(!picture.isNull());
    QCOMPARE(QPixmap(path + QStringLiteral(".png")).toImage(), picture);
}

QTEST_MAIN(TableHelperTest)
#include "tst_TableHelper.moc"
