// Report widgets edited one at a time: the manager tells the others to stop
// while one edits, and everyone to go on when editing ends or the editing
// widget goes.
#include "../ui/TestComponents.h"
#include "session/DockableWidgetManager.h"

#include "sarvik/common/ui/IReportWidgetBase.h"

#include <QtTest>

#include <memory>
#include <vector>

using sarvik::client::core::DockableWidgetManager;
using sarvik::client::core::IDockableWidgetManager;

namespace {

// Records what it was told; nothing of a real widget beyond that.
class ReportWidget : public fixtures::IdleDockable<sarvik::common::IReportWidgetBase>
{
public:
    // Keeps the calls in order, repeats included, so that a row can tell one stop from two.
    void setEditingEnabled(bool enabled) override { told << enabled; }
    void setWorktimeDataFetcher(std::shared_ptr<sarvik::common::WorktimeDataFetcher>) override {}
    void startEditing() { emit signalObject()->editingStarted(); }
    void finishEditing() { emit signalObject()->editingFinished(); }

    QList<bool> told;
};

// What each widget was told since the last look, by registration order.
using Told = QList<QList<bool>>;

} // namespace

class DockableWidgetManagerTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void editingIsRelayed_data();
    void editingIsRelayed();
    void numbersAreNotReusedAndFlagsKept();

private:
    Told toldSinceLastLook();

    // Declared before the widgets and so destroyed after them: when the test object goes, the
    // manager still exists while its widgets die.
    std::unique_ptr<DockableWidgetManager> manager;
    std::vector<std::unique_ptr<ReportWidget>> widgets;
};

void DockableWidgetManagerTest::init()
{
    // The previous row's manager goes before its widgets are cleared, so it hears nothing of their
    // end, and numbering starts afresh.
    manager = std::make_unique<DockableWidgetManager>();
    widgets.clear();
    for (int i = 0; i < 3; ++i) {
        widgets.push_back(std::make_unique<ReportWidget>());
        // Added in order to a fresh manager, the widgets get the numbers 0, 1 and 2, the same as
        // their places in the vector. Just widget 1 carries the flag, so a flag kept with the
        // wrong widget would show.
        manager->addWidget(widgets.back().get(), i == 1);
    }
}

Told DockableWidgetManagerTest::toldSinceLastLook()
{
    Told told;
    for (const auto& widget : widgets) {
        // A destroyed widget leaves an empty slot and counts as told nothing, so the lists stay
        // lined up with the registration numbers.
        told << (widget ? widget->told : QList<bool>{});
        if (widget)
            widget->told.clear();
    }
    return told;
}

void DockableWidgetManagerTest::editingIsRelayed_data()
{
    // A step is "<verb> <widget>": start, finish or destroy.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<Told>("told");
    QTest::addColumn<bool>("editingEnabled");
    QTest::addColumn<int>("registered");

    QTest::newRow("one starts: the others stop") << QStringList{"start 1"} << Told{{false}, {}, {false}} << false << 3;
    QTest::newRow("it finishes: everyone goes on")
        << QStringList{"start 1", "finish 1"} << Told{{false, true}, {true}, {false, true}} << true << 3;
    // start 0 tells 1 and 2 to stop, then start 1 tells 0 and 2. Widget 2 hears false twice, while
    // each starter hears just of the other's start.
    QTest::newRow("a second starts: the first stops too")
        << QStringList{"start 0", "start 1"} << Told{{false}, {false}, {false, false}} << false << 3;
    // One finish is enough: finish 0 sends true to all three, though widget 1 has not finished,
    // and the manager's own flag turns true as well.
    QTest::newRow("first finish of two enables all, the one still editing too")
        << QStringList{"start 0", "start 1", "finish 0"} << Told{{false, true}, {false, true}, {false, false, true}}
        << true << 3;
    // The widget sends no finish; its destruction alone brings the others their true. Its own
    // record dies with it, hence the empty list.
    QTest::newRow("the editing one goes: the others go on")
        << QStringList{"start 1", "destroy 1"} << Told{{false, true}, {}, {false, true}} << true << 2;
    QTest::newRow("an idle one goes: nothing is told")
        << QStringList{"start 1", "destroy 2"} << Told{{false}, {}, {}} << false << 2;
}

void DockableWidgetManagerTest::editingIsRelayed()
{
    QFETCH(QStringList, steps);
    QFETCH(Told, told);
    QFETCH(bool, editingEnabled);
    QFETCH(int, registered);

    QVERIFY(manager->getIsEditingEnabled());
    for (const QString& step : steps) {
        const QStringList parts = step.split(QLatin1Char(' '));
        // A reference to the slot, so that destroy empties the vector's own pointer. Later steps
        // on that widget would go through null, so a row destroys a widget last.
        auto& widget = widgets.at(std::size_t(parts.at(1).toInt()));
        if (parts.at(0) == QLatin1String("start"))
            widget->startEditing();
        else if (parts.at(0) == QLatin1String("finish"))
            widget->finishEditing();
        else
            widget.reset();
    }
    QCOMPARE(toldSinceLastLook(), told);
    QCOMPARE(manager->getIsEditingEnabled(), editingEnabled);
    QCOMPARE(manager->getDockableWidgets().size(), registered);
}

void DockableWidgetManagerTest::numbersAreNotReusedAndFlagsKept()
{
    // Number 2 falls free here, yet the late widget below gets 3.
    widgets.at(2).reset();
    auto late = std::make_unique<ReportWidget>();
    manager->addWidget(late.get(), true);

    const IDockableWidgetManager::Widgets registered = manager->getDockableWidgets();
    QCOMPARE(registered.keys(), (QList<int>{0, 1, 3}));
    // The pointer type is spelled out so that the pair matches the map's: deduced, it would hold a
    // ReportWidget pointer.
    QCOMPARE(registered.value(0), qMakePair<sarvik::common::IReportWidgetBase*>(widgets.at(0).get(), false));
    QCOMPARE(registered.value(1), qMakePair<sarvik::common::IReportWidgetBase*>(widgets.at(1).get(), true));
    QCOMPARE(registered.value(3), qMakePair<sarvik::common::IReportWidgetBase*>(late.get(), true));
    QCOMPARE(manager->getServiceType(), std::type_index(typeid(IDockableWidgetManager)));
}

QTEST_GUILESS_MAIN(DockableWidgetManagerTest)
#include "tst_DockableWidgetManager.moc"
