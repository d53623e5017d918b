// The monitor pages, and the upload history, in the program's main window at
// its normal size, where the operator first meets them: the alert counter
// over a page's hint and tool bars hides none of their texts, each of those
// texts is whole, the From and To of the event list, of a plug-in's vehicle
// activity page and of the upload history show whole dates, and every text
// of their filters and, on every page, of their pagers is whole, in each of
// the program's languages.
#include "ProgramScreens.h"
#include "ScreenFixture.h"
#include "ScreenClicks.h"
#include "ScreenPicture.h"
#include "StoreSeeding.h"

#include "chrome/TimeWidget.h"
#include "helpers/ClientClock.h"
#include "injection/InjectorHelper.h"
#include "models/ProjectionModel.h"
#include "monitoring/AlertWidget.h"
#include "pages/VehicleActivityPageAbstract.h"
#include "registration/ProviderProtocol.h"
#include "session/IAlertsManager.h"
#include "session/IMainWindow.h"
#include "ui_VehicleActivityPageAbstract.h"
#include "ui/MainMenus.h"
#include "ui/MenuRegistry.h"
#include "widgets/InfoBar.h"
#include "widgets/TablePager.h"

#include "sarvik/backend/BackendRuntime.h"
#include "sarvik/backend/devices/private/ManualClock.h"
#include "sarvik/backend/simulator/DeviceSimulator.h"
#include "sarvik/common/IAdditionalAPIService.h"
#include "sarvik/common/IEntitySignalService.h"
#include "sarvik/common/IMonitorAPIService.h"
#include "sarvik/common/IUsersAPIService.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/Event.h"

#include <QAbstractButton>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTranslator>
#include <QCheckBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QtTest>

#include <algorithm>
#include <tuple>

using namespace sarvik;

namespace {

constexpr int Patience = 20000;
// The main window's size when it is not maximised.
const QSize NormalSize(939, 629);
const QString Serial = QStringLiteral("NS-1");
const char* Installation = R"({"controllers": [{"serial": "NS-1", "name": "Hall",
                                                "doors": [{"name": "Front", "readers": [1]}]}]})";
// Enough events that the pagers offer every page size, from 10 to 5000.
constexpr int StoredEvents = 1234;
// Of its 25 pages of 50: the first, the last and those between whose strips
// differ, the widest (21: 1 ... 19 20 21 22 23 ... 25) among them.
const QList<int> PagerPages{1, 2, 3, 4, 5, 12, 21, 22, 23, 24, 25};

// A plug-in's vehicle activity page, as the program builds none itself.
class PlugInVehiclePage : public client::VehicleActivityPageAbstract
{
public:
    PlugInVehiclePage(std::shared_ptr<client::core::SessionServiceBundle> bundle,
                      std::shared_ptr<qorb::common::AsyncTaskService> tasks,
                      std::shared_ptr<common::IUsersAPIService> users,
                      std::shared_ptr<common::IMonitorAPIService> monitor,
                      std::shared_ptr<common::IEntitySignalService> entitySignals,
                      std::shared_ptr<common::IAdditionalAPIService> additional,
                      std::shared_ptr<client::core::IFileDialogHandler> files, const QMap<QString, QVariant>& args)
        : VehicleActivityPageAbstract(std::move(bundle), std::move(tasks), std::move(users), std::move(monitor),
                                      std::move(entitySignals), std::move(additional), std::move(files), args)
    {
    }

protected:
    void initTable() override
    {
        ui->tableView->setModel(projectionModel);
        projectionModel->addColumn(QStringLiteral("Plate"),
                                   [](const Row& row) { return row.vehiclePlate.value_or(QString()); });
    }
    QString getTableCaption() const override { return QStringLiteral("Vehicles"); }
    void onExportClicked() override {}
    void refreshClicked() override { revert(); }
};

std::shared_ptr<client::core::IAlertsManager> alerts()
{
    return client::InjectorHelper::getInstance()->get<client::core::IAlertsManager>();
}

QString textOf(const QWidget* widget)
{
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    return {};
}

// Why the widget's text is not wholly in its own rectangle; empty when it is.
QString cutText(const QWidget* widget)
{
    const QString text = textOf(widget);
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        const QRect room = label->contentsRect();
        const bool fits = label->wordWrap() ? label->heightForWidth(label->width()) <= label->height()
                                            : label->fontMetrics().horizontalAdvance(text) <= room.width();
        return fits ? QString() : QStringLiteral("label \"%1\" in %2 px").arg(text).arg(room.width());
    }
    const int needed = widget->sizeHint().width();
    return needed <= widget->width()
        ? QString()
        : QStringLiteral("button \"%1\" in %2 of %3 px").arg(text).arg(widget->width()).arg(needed);
}

// Every text in the widget that is not wholly in its own rectangle.
QStringList cutTextsIn(const QWidget* area)
{
    QStringList cut;
    for (QWidget* widget : area->findChildren<QWidget*>()) {
        if (!textOf(widget).isEmpty() && widget->isVisible()) {
            const QString why = cutText(widget);
            if (!why.isEmpty())
                cut << why;
        }
    }
    return cut;
}

QString menuText(const char* name)
{
    return QCoreApplication::translate("MenuRegistry", name);
}

} // namespace

class tst_MonitorPagesAtNormalSize : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void theAlertCounterHidesNoTextOfThePagesBars_data();
    void theAlertCounterHidesNoTextOfThePagesBars();
    void theRangeShowsWholeDates_data();
    void theRangeShowsWholeDates();
    void everyTextOfThePagerIsWhole_data();
    void everyTextOfThePagerIsWhole();
    void everyTextOfTheFiltersIsWhole_data();
    void everyTextOfTheFiltersIsWhole();
    void aPageWiderThanTheWindowScrolls();
    void thePagerCountsOneEventInTheSingular();
    void theSmallestWindowKeepsItsWidthAsTheClockTicks_data();
    void theSmallestWindowKeepsItsWidthAsTheClockTicks();
    void cleanup();

private:
    // The id of the newest alert stored for the door, once the door was forced.
    int forceFront();
    // The page of the menu's item, loaded in a new window at the normal
    // size; the menus read in the language spoken.
    QWidget* openAtNormalSize(const char* menu, const char* item);
    // The program's texts in the language ("en", "hu", "pl") from now on.
    void speak(const QString& language);

    fixtures::ScreenFixture screens;
    fixtures::ProgramScreens program{screens};
    QTranslator translator;
    std::shared_ptr<backend::ManualClock> clock =
        std::make_shared<backend::ManualClock>(QDateTime::currentDateTimeUtc());
    int front = 0;
};

void tst_MonitorPagesAtNormalSize::initTestCase()
{
    backend::BackendRuntime::setDefaultClockForTesting(clock);
    client::ClientClock::setSource([clock = clock] { return clock->now(); });
    program.start();
    if (!screens.isStarted())
        return;
    // Sizes as the program shows them: its fonts and style sheet.
    qApp->setStyleSheet(programStyleSheet());
    program.installSite(Installation);
    for (const auto& door : screens.stored<db::Door>())
        if (door->getName() == QLatin1String("Front"))
            front = door->getId();
    QVERIFY(front > 0);
    fixtures::StoreChanges events(screens.store());
    for (int n = 1; n <= StoredEvents; ++n) {
        auto event = events.create<db::Event>();
        event->setCode(db::EventCode::AccessGranted);
        event->setDeviceType(db::EventDeviceType::Reader);
        event->setTime(clock->now().addSecs(-60 * n));
        event->setReceivedTime(event->getTime());
        event->setDoorId(front);
    }
    events.persist();
    using namespace client::registration;
    bindPage<common::IVehicleActivityPage, PlugInVehiclePage, qorb::common::AsyncTaskService,
             Proxy<common::IUsersAPIService>, Proxy<common::IMonitorAPIService>, Proxy<common::IEntitySignalService>,
             Proxy<common::IAdditionalAPIService>, Unnamed<client::core::IFileDialogHandler>>();
    if (client::core::MenuRegistry::getSubMenuData(typeid(common::IVehicleActivityPage)).name.isEmpty())
        client::core::MenuRegistry::registerSubMenu<client::core::MonitorMenu, common::IVehicleActivityPage>(
            QStringLiteral("Vehicle activity"), QString(), QString());
}

void tst_MonitorPagesAtNormalSize::cleanupTestCase()
{
    program.stop();
    qApp->setStyleSheet(QString());
    client::ClientClock::setSource({});
    backend::BackendRuntime::setDefaultClockForTesting(nullptr);
}

void tst_MonitorPagesAtNormalSize::theSmallestWindowKeepsItsWidthAsTheClockTicks_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("item");
    QTest::newRow("doors and maps") << "Monitor"
                                    << "Doors and maps";
    QTest::newRow("upload history") << "Upload"
                                    << "Upload history";
}

// The clock's digits differ in width in the program's font; the window at its
// least width neither widens nor asks for its size anew as the seconds go.
void tst_MonitorPagesAtNormalSize::theSmallestWindowKeepsItsWidthAsTheClockTicks()
{
    QFETCH(QString, menu);
    QFETCH(QString, item);
    QDateTime shown(QDate(2026, 3, 5), QTime(11, 11, 11));
    client::TimeWidget::setClockForTesting([&shown] { return shown; });
    const auto systemClock = qScopeGuard([] { client::TimeWidget::setClockForTesting({}); });
    QWidget* page = openAtNormalSize(qPrintable(menu), qPrintable(item));
    QVERIFY(page);
    QWidget* window = program.mainWindow()->widget();
    auto* time = window->findChild<QLabel*>(QStringLiteral("currentDateTime"));
    QVERIFY(time);
    QTRY_COMPARE(time->text(), QStringLiteral("11:11:11"));
    window->resize(window->minimumSizeHint());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const int least = window->width();
    const QSize timeHint = time->minimumSizeHint().expandedTo(time->minimumSize());
    for (const QTime& at : {QTime(20, 48, 58), QTime(0, 0, 0), QTime(17, 17, 17)}) {
        shown.setTime(at);
        QTRY_COMPARE(time->text(), at.toString(QStringLiteral("HH:mm:ss")));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCOMPARE(time->minimumSizeHint().expandedTo(time->minimumSize()), timeHint);
        QCOMPARE(window->width(), least);
    }
}

void tst_MonitorPagesAtNormalSize::cleanup()
{
    speak(QStringLiteral("en"));
}

void tst_MonitorPagesAtNormalSize::speak(const QString& language)
{
    QCoreApplication::removeTranslator(&translator);
    if (language == QLatin1String("en"))
        return;
    QVERIFY(translator.load(QStringLiteral(":/translations/porvane_%1.qm").arg(language)));
    QCoreApplication::installTranslator(&translator);
}

QWidget* tst_MonitorPagesAtNormalSize::openAtNormalSize(const char* menu, const char* item)
{
    if (!program.openMainWindow(fixtures::Warden))
        return nullptr;
    QWidget* window = program.mainWindow()->widget();
    window->showNormal();
    window->resize(NormalSize);
    if (!QTest::qWaitForWindowExposed(window) || !program.openMenu(menuText(menu), menuText(item)))
        return nullptr;
    // Navigation may go on in later turns: the page is the one shown once loaded.
    QWidget* page = nullptr;
    const auto loaded = [this, &page] {
        const auto current = program.mainWindow()->currentPage();
        page = current ? dynamic_cast<QWidget*>(current.get()) : nullptr;
        return page && current->isInitialized() && page->isVisible();
    };
    if (!QTest::qWaitFor(loaded, Patience))
        return nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    return page;
}

void tst_MonitorPagesAtNormalSize::theAlertCounterHidesNoTextOfThePagesBars_data()
{
    QTest::addColumn<QString>("item");
    QTest::newRow("monitoring") << "Monitoring";
    QTest::newRow("event list") << "Event list";
}

void tst_MonitorPagesAtNormalSize::theAlertCounterHidesNoTextOfThePagesBars()
{
    QFETCH(QString, item);
    QWidget* page = openAtNormalSize("Monitor", qPrintable(item));
    QVERIFY(page);
    client::InfoBar* hints = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((hints = page->findChild<client::InfoBar*>()) != nullptr, Patience);
    QWidget* window = program.mainWindow()->widget();
    const int forced = forceFront();
    QVERIFY(forced > 0);
    const auto dismiss = qScopeGuard([forced] { alerts()->dismissAlert(forced); });
    auto* counter = window->findChild<client::AlertWidget*>();
    QVERIFY(counter);
    QTRY_VERIFY_WITH_TIMEOUT(counter->isVisible(), Patience);
    window->resize(NormalSize);
    QTRY_COMPARE_WITH_TIMEOUT(counter->geometry().right(), window->width() - 1, Patience);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);

    const QRect strip(counter->mapTo(window, QPoint()), counter->size());
    const auto areaOf = [window](const QWidget* widget) {
        return QRect(widget->mapTo(window, QPoint()), widget->size());
    };
    QStringList covered;
    if (areaOf(hints).intersects(strip))
        covered << QStringLiteral("the hint bar");
    QStringList cut;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (textOf(widget).isEmpty() || !widget->isVisible() || counter->isAncestorOf(widget))
            continue;
        const QRect area = areaOf(widget);
        if (area.intersects(strip))
            covered << textOf(widget);
        // The bars at the page's top: the hint bar and the page's tool bar.
        if (area.bottom() <= areaOf(hints).bottom() && page->isAncestorOf(widget)) {
            const QString why = cutText(widget);
            if (!why.isEmpty())
                cut << why;
        }
    }
    QVERIFY2(covered.isEmpty(), qPrintable(covered.join(QStringLiteral(", "))));
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
}

void tst_MonitorPagesAtNormalSize::theRangeShowsWholeDates_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("item");
    QTest::newRow("event list") << "Monitor"
                                << "Event list";
    QTest::newRow("vehicle activity") << "Monitor"
                                      << "Vehicle activity";
    QTest::newRow("upload history") << "Upload"
                                    << "Upload history";
}

void tst_MonitorPagesAtNormalSize::theRangeShowsWholeDates()
{
    QFETCH(QString, menu);
    QFETCH(QString, item);
    QWidget* page = openAtNormalSize(qPrintable(menu), qPrintable(item));
    QVERIFY(page);
    for (const char* name : {"eventsFrom", "eventsTo"}) {
        SCREEN_CHILD(QDateTimeEdit, field, page, name);
        auto* edit = field->findChild<QLineEdit*>();
        QVERIFY(edit);
        // The filter row shows once the page has set it up.
        QTRY_VERIFY_WITH_TIMEOUT(field->isVisible(), Patience);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        // The widest text of the field's format: two-digit days, every month.
        int widest = 0;
        for (int month = 1; month <= 12; ++month) {
            const QDateTime at(QDate(2027, month, 28), QTime(23, 58, 58));
            widest = std::max(
                widest, edit->fontMetrics().horizontalAdvance(field->locale().toString(at, field->displayFormat())));
        }
        // A line edit keeps two pixels each side of its text and one for the cursor.
        QVERIFY2(
            widest + 5 <= edit->contentsRect().width(),
            qPrintable(
                QStringLiteral("%1: %2 px of text in %3 px").arg(name).arg(widest).arg(edit->contentsRect().width())));
    }
}

void tst_MonitorPagesAtNormalSize::everyTextOfThePagerIsWhole_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("picture");
    for (const char* language : {"en", "hu", "pl"}) {
        for (const char* item : {"Event list", "Vehicle activity"}) {
            const bool pictured = QLatin1String(language) == QLatin1String("en")
                && QLatin1String(item) == QLatin1String("Vehicle activity");
            QTest::addRow("%s, %s", language, item) << language << item << (pictured ? "vehicle-activity" : "");
        }
    }
}

void tst_MonitorPagesAtNormalSize::everyTextOfThePagerIsWhole()
{
    QFETCH(QString, language);
    QFETCH(QString, item);
    QFETCH(QString, picture);
    speak(language);
    QWidget* page = openAtNormalSize("Monitor", qPrintable(item));
    QVERIFY(page);
    QWidget* window = program.mainWindow()->widget();
    // The window kept its normal size, or took the least the page needs.
    QCOMPARE(window->width(), std::max(NormalSize.width(), window->minimumSizeHint().width()));
    SCREEN_CHILD(client::TablePager, pager, page, "pager");
    QTRY_VERIFY_WITH_TIMEOUT(pager->isVisible() && pager->getItemCount() >= StoredEvents, Patience);
    for (int shown : PagerPages) {
        pager->setCurrentPage(shown);
        // The strip's new buttons show a queued call later, and it lays them out then.
        QTRY_VERIFY2(
            cutTextsIn(pager).isEmpty(),
            qPrintable(QStringLiteral("page %1: %2").arg(shown).arg(cutTextsIn(pager).join(QStringLiteral("; ")))));
    }
    if (!picture.isEmpty()) {
        pager->setCurrentPage(1);
        // The rows of the page shown, not the page held while they load.
        QTRY_VERIFY_WITH_TIMEOUT(page->isEnabled(), Patience);
        takeScreenPicture(window, picture);
    }
}

void tst_MonitorPagesAtNormalSize::everyTextOfTheFiltersIsWhole_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("item");
    const QList<QPair<const char*, const char*>> pages{
        {"Monitor", "Event list"}, {"Monitor", "Vehicle activity"}, {"Upload", "Upload history"}};
    for (const char* language : {"en", "hu", "pl"}) {
        for (const auto& [menu, item] : pages)
            QTest::addRow("%s, %s", language, item) << language << menu << item;
    }
}

// The selectors' titles, counts and clear buttons, and the range's boxes.
void tst_MonitorPagesAtNormalSize::everyTextOfTheFiltersIsWhole()
{
    QFETCH(QString, language);
    QFETCH(QString, menu);
    QFETCH(QString, item);
    speak(language);
    QWidget* page = openAtNormalSize(qPrintable(menu), qPrintable(item));
    QVERIFY(page);
    SCREEN_CHILD(QWidget, filters, page, "filterWrapper");
    QTRY_VERIFY_WITH_TIMEOUT(filters->isVisible(), Patience);
    QTRY_VERIFY2(cutTextsIn(filters).isEmpty(), qPrintable(cutTextsIn(filters).join(QStringLiteral("; "))));
}

// The window keeps the size the operator gave it: a page wider and taller
// than its room is whole and scrolls, and the next page finds the window as
// it was.
void tst_MonitorPagesAtNormalSize::aPageWiderThanTheWindowScrolls()
{
    QWidget* page = openAtNormalSize("Monitor", "Vehicle activity");
    QVERIFY(page);
    QWidget* window = program.mainWindow()->widget();
    page->setMinimumSize(1400, 900);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QTRY_VERIFY_WITH_TIMEOUT(page->width() >= 1400 && page->height() >= 900, Patience);
    QCOMPARE(window->size(), NormalSize);
    auto* area = window->findChild<QScrollArea*>(QStringLiteral("pageScrollArea"));
    QVERIFY(area);
    QTRY_VERIFY_WITH_TIMEOUT(area->horizontalScrollBar()->maximum() > 0 && area->verticalScrollBar()->maximum() > 0,
                             Patience);

    // Monitoring fits the window at its normal size.
    QVERIFY(program.openMenu(menuText("Monitor"), menuText("Monitoring")));
    // The wide page goes in a later turn.
    QTRY_COMPARE_WITH_TIMEOUT(area->horizontalScrollBar()->maximum(), 0, Patience);
    QCOMPARE(window->size(), NormalSize);
}

// The range's fields show whole minutes: from one minute to the next, where
// the store holds one event, the list holds that one alone.
void tst_MonitorPagesAtNormalSize::thePagerCountsOneEventInTheSingular()
{
    QWidget* page = openAtNormalSize("Monitor", "Event list");
    QVERIFY(page);
    SCREEN_CHILD(client::TablePager, pager, page, "pager");
    QTRY_VERIFY_WITH_TIMEOUT(pager->isVisible() && pager->getItemCount() >= StoredEvents, Patience);
    QList<QDateTime> times;
    for (const auto& event : screens.stored<db::Event>())
        times << event->getTime().toLocalTime();
    const auto heldFrom = [&times](const QDateTime& minute) {
        return std::count_if(times.cbegin(), times.cend(),
                             [&minute](const QDateTime& at) { return at >= minute && at <= minute.addSecs(60); });
    };
    QDateTime from;
    for (const QDateTime& at : times) {
        const QDateTime minute(at.date(), QTime(at.time().hour(), at.time().minute()));
        if (heldFrom(minute) == 1) {
            from = minute;
            break;
        }
    }
    QVERIFY(from.isValid());
    for (const auto& [box, field, at] :
         {std::tuple("enableFrom", "eventsFrom", from), std::tuple("enableTo", "eventsTo", from.addSecs(60))}) {
        SCREEN_CHILD(QCheckBox, enabled, page, box);
        SCREEN_CHILD(QDateTimeEdit, edit, page, field);
        if (!enabled->isChecked())
            QTest::mouseClick(enabled, Qt::LeftButton, {}, QPoint(2, enabled->height() / 2));
        QVERIFY(enabled->isChecked());
        edit->setDateTime(at);
    }
    QToolButton* refresh = fixtures::pageButton(page, QStringLiteral("refresh"));
    QVERIFY(refresh);
    QTest::mouseClick(refresh, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(pager->getItemCount(), 1, Patience);
    SCREEN_CHILD(QLabel, count, pager, "itemCountLabel");
    QCOMPARE(count->text(), QStringLiteral("1 event"));
}

int tst_MonitorPagesAtNormalSize::forceFront()
{
    return program.forceDoorOpen(Serial, front, *clock);
}

QTEST_MAIN(tst_MonitorPagesAtNormalSize)
#include "tst_MonitorPagesAtNormalSize.moc"
