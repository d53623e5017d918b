// The controller datasheet's door line, former-test line and battery-test
// curve over entities of a small entity manager, read from their labels,
// style properties and the pixels of the curve.
#include "settings/BatteryTestDiagram.h"
#include "settings/DoorDataLineWidget.h"
#include "settings/FormerBatteryTestLineWidget.h"

#include "entitymanager/EntityManager.h"

#include "sarvik/common/DateTimeFormats.h"
#include "sarvik/db/BatteryTest.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorProfile.h"
#include "sarvik/db/DoorProfileDoorRelation.h"
#include "sarvik/db/DoorReaderRelation.h"
#include "sarvik/db/Reader.h"

#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include <functional>
#include <optional>

using namespace sarvik;
using client::BatteryTestDiagram;
using client::DoorDataLineWidget;
using client::FormerBatteryTestLineWidget;

namespace {

struct Entities
{
    std::shared_ptr<client::EntityManager> manager =
        std::make_shared<client::EntityManager>(std::make_shared<client::EntityManager>());

    Entities() { manager->setAsOwnerOfEntities(true); }

    template <typename T>
    std::shared_ptr<T> make()
    {
        return std::static_pointer_cast<T>(manager->create(T::type));
    }
};

struct Sample
{
    int voltage;
    int current;
};

// A test whose data holds the samples; no data at all when samples is empty.
std::shared_ptr<db::BatteryTest> testWith(Entities& entities, const std::optional<QList<Sample>>& samples)
{
    auto test = entities.make<db::BatteryTest>();
    if (!samples)
        return test;
    QList<db::BatteryTestData_Data> list;
    for (const Sample& sample : *samples) {
        db::BatteryTestData_Data data;
        data.setVoltage(sample.voltage);
        data.setCurrent(sample.current);
        list << data;
    }
    db::BatteryTestData data;
    data.setData(list);
    test->setData(data);
    return test;
}

QList<Sample> voltages(const QList<int>& millivolts)
{
    QList<Sample> samples;
    for (const int voltage : millivolts)
        samples << Sample{voltage, 1000};
    return samples;
}

QList<Sample> count(int n)
{
    return voltages(QVector<int>(n, 12000).toList());
}

// The diagram drawn on white (without the window's background), as the
// datasheet shows it in a 400 x 40 box.
QImage rendered(BatteryTestDiagram& diagram, QSize size = {400, 40})
{
    diagram.resize(size);
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    diagram.render(&image, {}, {}, QWidget::DrawChildren);
    return image;
}

// The darkest grey within one pixel of (x, y).
int darkestNear(const QImage& image, int x, int y)
{
    int darkest = 255;
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            if (image.valid(x + dx, y + dy))
                darkest = std::min(darkest, qGray(image.pixel(x + dx, y + dy)));
        }
    }
    return darkest;
}

bool blackNear(const QImage& image, int x, int y)
{
    return darkestNear(image, x, y) < 128;
}

// Light grey, as the grid is, and neither white nor the curve's black.
bool gridNear(const QImage& image, int x, int y)
{
    const int grey = darkestNear(image, x, y);
    return grey >= 200 && grey < 250;
}

// Stretches of drawn pixels along a row (or a column), from 3 pixels in, past
// the frame's top and left edges and the grid lines on them.
int marksAlong(const QImage& image, int at, Qt::Orientation orientation)
{
    const bool row = orientation == Qt::Horizontal;
    int marks = 0;
    bool inMark = false;
    for (int i = 3; i < (row ? image.width() : image.height()); ++i) {
        const bool drawn = qGray(row ? image.pixel(i, at) : image.pixel(at, i)) < 255;
        marks += drawn && !inMark;
        inMark = drawn;
    }
    return marks;
}

// Dark pixels inside the frame: the curve.
int curvePixels(const QImage& image)
{
    int dark = 0;
    for (int y = 3; y < image.height() - 3; ++y) {
        for (int x = 3; x < image.width() - 3; ++x)
            dark += qGray(image.pixel(x, y)) < 128;
    }
    return dark;
}

} // namespace

Q_DECLARE_METATYPE(std::optional<QList<Sample>>)

using BuildDoor = std::function<std::shared_ptr<db::Door>(Entities&)>;
Q_DECLARE_METATYPE(BuildDoor)

class tst_DatasheetLines : public QObject
{
    Q_OBJECT

private slots:
    void doorLine_data();
    void doorLine();
    void doorLineAsksForItsDatasheet();
    void formerTestLine_data();
    void formerTestLine();
    void diagramFigures_data();
    void diagramFigures();
    void diagramHidesForATestWithoutData();
    void curveIsDrawnBetweenTheMargins();
    void gridColumns_data();
    void gridColumns();
    void oneSampleDrawsNoCurve();
    void equalVoltagesDrawALevelLine();
    void resizingRepaintsAtOnce();
};

void tst_DatasheetLines::doorLine_data()
{
    QTest::addColumn<BuildDoor>("build");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("typeAndKind");
    QTest::addColumn<QString>("profile");
    QTest::addColumn<QString>("swatch");

    const auto door = [](Entities& e, db::DoorKind kind, int readers) {
        auto door = e.make<db::Door>();
        door->setName(QStringLiteral("Entrance"));
        door->setKind(kind);
        for (int i = 0; i < readers; ++i)
            door->addReader(e.make<db::Reader>(),
                            std::make_shared<db::DoorReaderRelation>(db::DoorReaderRelationDirection::In));
        return door;
    };
    const auto assign = [](Entities& e, const std::shared_ptr<db::Door>& door, int colour, int fromSecs, int toSecs) {
        auto profile = e.make<db::DoorProfile>();
        profile->setName(QStringLiteral("Office hours"));
        profile->setColor(colour);
        const QDateTime now = QDateTime::currentDateTime();
        door->addDoorProfile(profile,
                             std::make_shared<db::DoorProfileDoorRelation>(now.addSecs(fromSecs),
                                                                           toSecs ? now.addSecs(toSecs) : QDateTime()));
    };
    const QString controlledSwatch = QStringLiteral("QLabel { background-color : #ffff40; }");

    QTest::newRow("no reader, no profile")
        << BuildDoor([=](Entities& e) { return door(e, db::DoorKind::Door, 0); }) << "Entrance"
        << "One-way, Door"
        << "(Controlled)" << controlledSwatch;
    QTest::newRow("one reader, deleted") << BuildDoor([=](Entities& e) {
        auto d = door(e, db::DoorKind::Gate, 1);
        d->setHistoricValidTo(QDateTime::currentDateTime().addDays(-1));
        return d;
    }) << "Entrance - Deleted"
                                         << "One-way, Gate"
                                         << "(Controlled)" << controlledSwatch;
    QTest::newRow("two readers, green profile with an alpha byte") << BuildDoor([=](Entities& e) {
        auto d = door(e, db::DoorKind::Tripod, 2);
        assign(e, d, int(0x7f00ff00), -3600, 0);
        return d;
    }) << "Entrance"
                                                                   << "Two-way, Tripod"
                                                                   << "Office hours"
                                                                   << "QLabel { background-color : #00ff00; }";
    QTest::newRow("three readers, profile ended an hour ago") << BuildDoor([=](Entities& e) {
        auto d = door(e, db::DoorKind::Barrier, 3);
        assign(e, d, 0x123456, -7200, -3600);
        return d;
    }) << "Entrance"
                                                              << "Two-way, Barrier"
                                                              << "(Controlled)" << controlledSwatch;
    QTest::newRow("profile not yet begun") << BuildDoor([=](Entities& e) {
        auto d = door(e, db::DoorKind::Bistable, 1);
        assign(e, d, 0x123456, 3600, 0);
        return d;
    }) << "Entrance"
                                           << "One-way, Bistable door"
                                           << "(Controlled)" << controlledSwatch;
}

void tst_DatasheetLines::doorLine()
{
    QFETCH(BuildDoor, build);
    QFETCH(QString, name);
    QFETCH(QString, typeAndKind);
    QFETCH(QString, profile);
    QFETCH(QString, swatch);
    Entities entities;
    DoorDataLineWidget line(build(entities));
    QCOMPARE(line.findChild<QLabel*>("doorNameLabel")->text(), name);
    QVERIFY(line.findChild<QLabel*>("doorIconLabel")->isHidden());
    QCOMPARE(line.findChild<QLabel*>("typeAndKindLabel")->text(), typeAndKind);
    QCOMPARE(line.findChild<QLabel*>("doorProfileLabel")->text(), profile);
    QCOMPARE(line.findChild<QLabel*>("profileColorLabel")->styleSheet(), swatch);
    auto* button = line.findChild<QPushButton*>("datasheetButton");
    QCOMPARE(button->property("iconButton").toString(), QStringLiteral("doorDatasheet"));
    QVERIFY(button->text().isEmpty());
    QVERIFY(!button->accessibleName().isEmpty());
}

void tst_DatasheetLines::doorLineAsksForItsDatasheet()
{
    Entities entities;
    const auto door = entities.make<db::Door>();
    DoorDataLineWidget line(door);
    QList<std::shared_ptr<db::Door>> asked;
    connect(&line, &DoorDataLineWidget::doorDatasheetRequested, this,
            [&asked](const std::shared_ptr<db::Door>& door) { asked << door; });
    QTest::mouseClick(line.findChild<QPushButton*>("datasheetButton"), Qt::LeftButton);
    QCOMPARE(asked, QList<std::shared_ptr<db::Door>>{door});
}

void tst_DatasheetLines::formerTestLine_data()
{
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVariant>("indicator");
    QTest::newRow("passed") << 0 << "Passed" << QVariant(QStringLiteral("ok"));
    QTest::newRow("interrupted") << 1 << "Interrupted" << QVariant(QStringLiteral("warning"));
    QTest::newRow("failed") << 2 << "Failed" << QVariant(QStringLiteral("failed"));
    QTest::newRow("no battery") << 3 << "No battery" << QVariant(QStringLiteral("failed"));
    QTest::newRow("low capacity has no indicator") << 11 << "Low capacity" << QVariant();
    QTest::newRow("unknown value has no indicator") << 5 << "5" << QVariant();
}

void tst_DatasheetLines::formerTestLine()
{
    QFETCH(int, result);
    QFETCH(QString, text);
    QFETCH(QVariant, indicator);
    Entities entities;
    auto test = entities.make<db::BatteryTest>();
    const QDateTime performed(QDate(2026, 3, 14), QTime(9, 26, 53));
    test->setPerformed(performed);
    test->setResult(db::BatteryTestResult(result));
    FormerBatteryTestLineWidget line(test);
    QCOMPARE(line.findChild<QLabel*>("dateLabel")->text(),
             performed.toString(common::DateTimeFormats::defaultDateTimeFormat));
    QCOMPARE(line.findChild<QLabel*>("resultLabel")->text(), text);
    auto* icon = line.findChild<QLabel*>("resultIcon");
    QCOMPARE(icon->property("indicatorStyle").toString(), QStringLiteral("round"));
    QCOMPARE(icon->property("indicator"), indicator);
}

void tst_DatasheetLines::diagramFigures_data()
{
    QTest::addColumn<std::optional<QList<Sample>>>("samples");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<int>("duration");
    QTest::addColumn<double>("averageCurrent");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    using Samples = std::optional<QList<Sample>>;
    QTest::newRow("no data") << Samples() << false << 0 << 0.0 << 0 << 0;
    QTest::newRow("empty sample list") << Samples(QList<Sample>()) << false << 0 << 0.0 << 0 << 0;
    QTest::newRow("one sample") << Samples({{12700, 800}}) << true << -10 << 0.8 << 12700 << 12700;
    QTest::newRow("two currents average")
        << Samples({{13000, 1500}, {12000, 2500}}) << true << -20 << 2.0 << 13000 << 12000;
    QTest::newRow("five samples: seconds") << Samples(count(5)) << true << -50 << 1.0 << 12000 << 12000;
    QTest::newRow("six samples: a minute") << Samples(count(6)) << true << 1 << 1.0 << 12000 << 12000;
    QTest::newRow("thirteen samples: whole minutes") << Samples(count(13)) << true << 2 << 1.0 << 12000 << 12000;
}

void tst_DatasheetLines::diagramFigures()
{
    QFETCH(std::optional<QList<Sample>>, samples);
    QFETCH(bool, shown);
    QFETCH(int, duration);
    QFETCH(double, averageCurrent);
    QFETCH(int, first);
    QFETCH(int, last);
    Entities entities;
    QWidget box;
    BatteryTestDiagram diagram(testWith(entities, samples), &box);
    QCOMPARE(!diagram.isHidden(), shown);
    QCOMPARE(diagram.getDuration(), duration);
    QCOMPARE(diagram.getAverageCurrent(), averageCurrent);
    QCOMPARE(diagram.getFirstVoltage(), first);
    QCOMPARE(diagram.getLastVoltage(), last);
    QCOMPARE(diagram.sizeHint(), QSize(400, 40));
}

// The datasheet hands the one diagram each new latest test.
void tst_DatasheetLines::diagramHidesForATestWithoutData()
{
    Entities entities;
    QWidget box;
    BatteryTestDiagram diagram(testWith(entities, count(8)), &box);
    QVERIFY(!diagram.isHidden());
    diagram.setBatteryTest(testWith(entities, std::nullopt));
    QVERIFY(diagram.isHidden());
    QCOMPARE(diagram.getDuration(), 0);
    diagram.setBatteryTest(testWith(entities, count(12)));
    QVERIFY(!diagram.isHidden());
    QCOMPARE(diagram.getDuration(), 2);
}

// 12000 at the bottom margin, 13000 at the top one: (0, 31)-(200, 20)-(400, 9).
void tst_DatasheetLines::curveIsDrawnBetweenTheMargins()
{
    Entities entities;
    BatteryTestDiagram diagram(testWith(entities, voltages({12000, 12500, 13000})));
    const QImage image = rendered(diagram);
    QVERIFY(blackNear(image, 100, 25));
    QVERIFY(blackNear(image, 300, 14));
    QVERIFY(blackNear(image, 200, 20));
    QVERIFY(!blackNear(image, 100, 14));
    QVERIFY(!blackNear(image, 300, 25));
    QVERIFY(gridNear(image, 133, 4));
    QVERIFY(gridNear(image, 50, 13));
    QVERIFY(!gridNear(image, 100, 9));
}

void tst_DatasheetLines::gridColumns_data()
{
    QTest::addColumn<int>("samples");
    QTest::addColumn<int>("columns");
    QTest::newRow("one sample") << 1 << 1;
    QTest::newRow("eight samples") << 8 << 8;
    QTest::newRow("twenty samples") << 20 << 20;
    QTest::newRow("thirty samples, at most twenty") << 30 << 20;
}

// Along row 3, above the curve: the columns but the first, on the frame's
// left edge, and the frame's right edge.
void tst_DatasheetLines::gridColumns()
{
    QFETCH(int, samples);
    QFETCH(int, columns);
    Entities entities;
    BatteryTestDiagram diagram(testWith(entities, count(samples)));
    QCOMPARE(marksAlong(rendered(diagram), 3, Qt::Horizontal), columns);
}

// One grid column, six grid rows and the frame; nothing dark inside.
void tst_DatasheetLines::oneSampleDrawsNoCurve()
{
    Entities entities;
    BatteryTestDiagram diagram(testWith(entities, voltages({12500})));
    const QImage image = rendered(diagram);
    QCOMPARE(curvePixels(image), 0);
    QCOMPARE(marksAlong(image, 3, Qt::Horizontal), 1);
    // The rows but the first, on the frame's top edge, and the frame's bottom edge.
    QCOMPARE(marksAlong(image, 200, Qt::Vertical), 6);
    QVERIFY(gridNear(image, 200, 13));
}

void tst_DatasheetLines::equalVoltagesDrawALevelLine()
{
    Entities entities;
    BatteryTestDiagram diagram(testWith(entities, voltages({12600, 12600, 12600, 12600})));
    const QImage image = rendered(diagram);
    for (const int x : {10, 133, 200, 390})
        QVERIFY2(blackNear(image, x, 20), qPrintable(QString::number(x)));
    QVERIFY(!blackNear(image, 200, 31));
    QVERIFY(!blackNear(image, 200, 9));
}

void tst_DatasheetLines::resizingRepaintsAtOnce()
{
    Entities entities;
    QWidget window;
    window.resize(500, 100);
    auto* diagram = new BatteryTestDiagram(testWith(entities, count(6)), &window);
    diagram->setGeometry(0, 0, 400, 40);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();

    struct PaintCounter : QObject
    {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            paints += event->type() == QEvent::Paint;
            return false;
        }
    } counter;
    diagram->installEventFilter(&counter);
    diagram->resize(300, 40);
    QCOMPARE(counter.paints, 1);
}

QTEST_MAIN(tst_DatasheetLines)
#include "tst_DatasheetLines.moc"
