// The battery-test curve of 720 samples (two hours of a discharge) painted
// 1,000 times into a 400 x 40 image, against QPainter::drawLine of the same
// grid, curve and frame worked out once beforehand. The two images must be
// identical.
#include "DatasheetCases.h"

#include "BenchTiming.h"

#include "entitymanager/EntityManager.h"
#include "settings/BatteryTestDiagram.h"

#include "sarvik/db/BatteryTest.h"

#include <QImage>
#include <QLine>
#include <QPainter>
#include <QVector>

#include <algorithm>
#include <cmath>
#include <cstdio>

using namespace sarvik;

namespace datasheet_bench {

namespace {

// Checks that the diagram widget paints exactly the lines worked out here, and times both ways of
// painting them. One set of voltages feeds both sides: it is wrapped in a battery test for the
// widget and turned into fixed lines for the painter. The two paint loops write into separate
// images of the same size and format, and a time ratio comes back only when the last comparison
// found them equal.
constexpr int samples = 720;
constexpr int paints = 1000;
constexpr int rounds = 5;
const QSize size(400, 40);

// 13.5 V falling to 11.5 V with a small ripple, as a battery under load.
QVector<int> discharge()
{
    // The ripple adds 0 to 18, so neither end of the curve is an extreme: the highest value is
    // 13502 at i = 5 and the lowest 11514 at i = 714.
    QVector<int> voltages;
    for (int i = 0; i < samples; ++i)
        voltages << 13500 - i * 2000 / (samples - 1) + (i % 7) * 3;
    return voltages;
}

std::shared_ptr<db::BatteryTest> testOf(client::EntityManager& manager, const QVector<int>& voltages)
{
    auto test = std::static_pointer_cast<db::BatteryTest>(manager.create(db::BatteryTest::type));
    QList<db::BatteryTestData_Data> list;
    for (const int voltage : voltages) {
        db::BatteryTestData_Data sample;
        sample.setVoltage(voltage);
        sample.setCurrent(1500);
        list << sample;
    }
    db::BatteryTestData data;
    data.setData(list);
    test->setData(data);
    return test;
}

struct Lines
{
    QVector<QLine> grid, curve, frame;
};

// The lines the curve is made of, worked out directly from the samples.
Lines linesOf(const QVector<int>& voltages, int w, int h)
{
    Lines lines;
    const double columnStep = double(w) / std::min(int(voltages.size()), 20);
    for (double x = 0; x < w; x += columnStep)
        lines.grid << QLine(int(x), 0, int(x), h);
    for (double y = 0; y < h; y += h / 6.0)
        lines.grid << QLine(0, int(y), w, int(y));
    const int low = *std::min_element(voltages.cbegin(), voltages.cend());
    const int high = *std::max_element(voltages.cbegin(), voltages.cend());
    const int margin = 9;
    const double xStep = w / (voltages.size() - 1.0);
    // Needs at least two different voltages, as this divides by high - low. Here 22 pixels span
    // 1988, so 13502 lands on y = 40 - 22 - 9 = 9 and 11514 on y = 31.
    const double yScale = double(h - 2 * margin) / (high - low);
    const auto yOf = [&](int v) { return int(h - std::round((v - low) * yScale) - margin); };
    double x = 0;
    // xStep is 400 / 719, about 0.56, so x advances by fractions while both ends of a segment
    // truncate to the same column. The truncation has to match the diagram's, or the images
    // differ.
    for (int i = 0; i + 1 < voltages.size(); ++i, x += xStep)
        lines.curve << QLine(int(x), yOf(voltages[i]), int(int(x) + xStep), yOf(voltages[i + 1]));
    lines.frame = {QLine(1, 1, w, 1), QLine(1, 1, 1, h), QLine(w, h, w, 1), QLine(w, h, 1, h)};
    return lines;
}

void drawBaseline(QImage& image, const Lines& lines)
{
    // Antialiased edges blend with what is already in the image, so without this fill the paints
    // would build up on one another.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto draw = [&painter](const QColor& colour, const QVector<QLine>& set) {
        painter.setPen(QPen(colour, 1));
        for (const QLine& line : set)
            painter.drawLine(line);
    };
    draw(QColor(224, 224, 224), lines.grid);
    draw(Qt::black, lines.curve);
    draw(Qt::black, lines.frame);
}

void drawOurs(QImage& image, QWidget& diagram)
{
    image.fill(Qt::white);
    // DrawChildren alone leaves out the window background that render() draws by default, so the
    // white fill stays beneath the diagram.
    diagram.render(&image, {}, {}, QWidget::DrawChildren);
}

} // namespace

std::optional<double> runBatteryPaintCase()
{
    auto manager = std::make_shared<client::EntityManager>(std::make_shared<client::EntityManager>());
    manager->setAsOwnerOfEntities(true);
    const QVector<int> voltages = discharge();
    // Declared before the diagram so that it is destroyed after it: a parent that went first would
    // delete its child, which lives on the stack.
    QWidget box;
    client::BatteryTestDiagram diagram(testOf(*manager, voltages), &box);
    diagram.resize(size);
    const Lines lines = linesOf(voltages, size.width(), size.height());

    QImage mine(size, QImage::Format_RGB32);
    QImage theirs(size, QImage::Format_RGB32);
    bool identical = false;
    const bench::Medians medians = bench::medianRounds(
        rounds,
        [&] {
            for (int i = 0; i < paints; ++i)
                drawOurs(mine, diagram);
        },
        [&] {
            for (int i = 0; i < paints; ++i)
                drawBaseline(theirs, lines);
        },
        [&] { identical = mine == theirs; });
    if (!identical) {
        std::fprintf(stderr, "datasheet_bench: the curve differs from the drawn lines\n");
        return std::nullopt;
    }
    std::printf("battery curve, %d samples, %d paints: the diagram %.1f ms, drawLine %.1f ms\n", samples, paints,
                medians.ours, medians.baseline);
    return medians.ours / medians.baseline;
}

} // namespace datasheet_bench
