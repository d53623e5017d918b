// The monitor pages in the program's main window at its normal size, where
// the operator first meets them: the alert counter over a page's hint and
// tool bars hides none of their texts, each of those texts is whole, and
// the event list's From and To show whole dates.
#include "ProgramScreens.h"
#include "ScreenFixture.h"
#include "ScreenPicture.h"

#include "helpers/ClientClock.h"
#include "injection/InjectorHelper.h"
#include "monitoring/AlertWidget.h"
#include "session/IAlertsManager.h"
#include "session/IMainWindow.h"
#include "widgets/InfoBar.h"

#include "sarvik/backend/BackendRuntime.h"
#include "sarvik/backend/devices/private/ManualClock.h"
#include "sarvik/backend/simulator/DeviceSimulator.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/Event.h"

#include <QAbstractButton>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QtTest>

using namespace sarvik;

namespace {

constexpr int Patience = 20000;
// The main window's size when it is not maximised.
const QSize NormalSize(939, 629);
const QString Serial = QStringLiteral("NS-1");
const char* Installation = R"({"controllers": [{"serial": "NS-1", "name": "Hall",
                                                "doors": [{"name": "Front", "readers": [1]}]}]})";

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

} // namespace

class tst_MonitorPagesAtNormalSize : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void theAlertCounterHidesNoTextOfThePagesBars_data();
    void theAlertCounterHidesNoTextOfThePagesBars();
    void theEventListsRangeShowsWholeDates();

private:
    // The id of the newest alert stored for the door, once the door was forced.
    int forceFront();
    QWidget* openAtNormalSize(const QString& item);

    fixtures::ScreenFixture screens;
    fixtures::ProgramScreens program{screens};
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
}

void tst_MonitorPagesAtNormalSize::cleanupTestCase()
{
    program.stop();
    qApp->setStyleSheet(QString());
    client::ClientClock::setSource({});
    backend::BackendRuntime::setDefaultClockForTesting(nullptr);
}

QWidget* tst_MonitorPagesAtNormalSize::openAtNormalSize(const QString& item)
{
    if (!program.openMainWindow(fixtures::Warden))
        return nullptr;
    QWidget* window = program.mainWindow()->widget();
    window->showNormal();
    window->resize(NormalSize);
    if (!QTest::qWaitForWindowExposed(window) || !program.openMenu(QStringLiteral("Monitor"), item))
        return nullptr;
    // Navigation may go on in later turns: the page is the one shown once loaded.
    QWidget* page = nullptr;
    const auto loaded = [this, &page] {
        const auto current = program.mainWindow()->currentPage();
        page = current ? dynamic_cast<QWidget*>(current.get()) : nullptr;
        return page && current->isInitialized() && page->isVisible() && page->findChild<client::InfoBar*>();
    };
    if (!QTest::qWaitFor(loaded, Patience))
        return nullptr;
    // What the page loaded may have widened the window: back to the normal
    // size, or to the least the page needs when that is more.
    window->resize(NormalSize);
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
    QWidget* page = openAtNormalSize(item);
    QVERIFY(page);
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
    auto* hints = page->findChild<client::InfoBar*>();
    QVERIFY(hints);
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

void tst_MonitorPagesAtNormalSize::theEventListsRangeShowsWholeDates()
{
    QWidget* page = openAtNormalSize(QStringLiteral("Event list"));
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

int tst_MonitorPagesAtNormalSize::forceFront()
{
    if (!fixtures::ProgramScreens::alertsFollowTheStore())
        return 0;
    clock->advance(1000);
    if (!program.simulator().raiseLiveEvent(
            {Serial, backend::DeviceGateway::LiveEventKind::ForcedOpen, front, 0, clock->now()}))
        return 0;
    if (!screens.devicesWritten())
        return 0;
    int forced = 0;
    for (const auto& event : screens.stored<db::Event>())
        if (event->getIsAlert() && event->getDoorId() == front && event->getCode() == db::EventCode::AlertEvent300)
            forced = std::max(forced, event->getId());
    return forced;
}

QTEST_MAIN(tst_MonitorPagesAtNormalSize)
#include "tst_MonitorPagesAtNormalSize.moc"
