// The controller editor's installation guide: the labels and captions a controller's doors, readers and settings
// give, the stage rebuilding them on entry, tool tips, and the PDF export (one landscape A4 page showing what the
// screen shows; a file that cannot be written is reported). Stands on a small real entity manager: nothing here
// reaches the store.
#include "../../client_core/models/columns/ColumnFixture.h"
#include "MessageBoxAnswers.h"
#include "ScreenFixture.h"

#include "registration/ApplicationFonts.h"
#include "settings/controllereditor/InstallationGuideStage.h"
#include "settings/controllereditor/InstallationGuideWidget.h"

#include "qorb/common/AsyncTaskService.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorReaderRelation.h"
#include "sarvik/db/PowerSupplyUnit.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/ReaderACURelation.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolTip>
#include <QtTest>

#include <functional>

using namespace sarvik;
using client::InstallationGuideWidget;
using Captions = QMap<QPair<int, int>, QString>;
using Labels = QMap<int, QString>;

namespace {

// A controller with its doors and readers in a small entity manager.
struct Controller
{
    // Declared before acu, whose initialiser calls f.make(). Members are initialised in the order
    // of declaration, so with the two swapped acu would use a fixture that does not exist yet.
    columntest::ColumnFixture f;
    std::shared_ptr<db::ACU> acu = f.make<db::ACU>();

    // The name and the serial set here come back in the expected texts: a title is C, the model
    // and TX-0001 on three lines, and a reader without a door is captioned C-[Reader]1.
    explicit Controller(db::ACUAcuType type)
    {
        acu->setAcuType(type);
        acu->setName(QStringLiteral("C"));
        acu->setSerial(QStringLiteral("TX-0001"));
    }

    // Nothing here ties the door to acu. It gets its place on the guide through the readers that
    // reader() puts on it, so a door has to be made before its readers.
    std::shared_ptr<db::Door> door(const QString& name, bool sensor = false, db::DoorKind kind = db::DoorKind::Door)
    {
        auto made = f.make<db::Door>();
        made->setName(name);
        made->setHasSensor(sensor);
        made->setKind(kind);
        return made;
    }

    // A general reader on input `number`, on the door in `direction` when there is a door.
    std::shared_ptr<db::Reader> reader(const std::shared_ptr<db::Door>& on, int number, int direction = 1,
                                       int doNotDisturb = 0)
    {
        auto made = f.make<db::Reader>();
        // The tests pass 0, 1 or 2: on a door, 1 brings label 20 and 2 brings label 21, while the
        // default 0 brings neither.
        made->setDoNotDisturbConfig(db::ReaderDoNotDisturbConfig(doNotDisturb));
        // Direction 1 is expected as [In] and -1 as [Out]. Without a door there is no relation to
        // carry it, so the argument then has no effect.
        if (on)
            on->addReader(made, std::make_shared<db::DoorReaderRelation>(db::DoorReaderRelationDirection(direction)));
        // The input number is kept in the relation between reader and controller, not in the
        // reader. It is not checked here, which lets a case pass 7 to get a reader outside inputs
        // 1-4.
        made->setAcu(acu, std::make_shared<db::ReaderACURelation>(number));
        return made;
    }

    // With own set, the guide is expected to show label 0; a unit with own false adds no label at
    // all.
    void powerSupply(bool own)
    {
        auto unit = f.make<db::PowerSupplyUnit>();
        unit->setIsSarvikPSU(own);
        acu->setPowerSupply(unit);
    }
};

using Build = std::function<void(Controller&)>;

// An aggregate with one field for each of the four getters that labels() compares. Rows that give
// only labels and captions leave the last two empty, and these are compared too, so a note nobody
// expected fails the case.
struct Expected
{
    // The keys are the numbers of the guide's connections. A caption is keyed by the pair of
    // numbers it spans, so {9, 10} is the caption over the labels 9 and 10.
    Labels labels;
    Captions captions;
    Labels notes = {};
    QMap<int, int> noteKinds = {};
};

// Fire, tamper and network are labelled on every controller.
Labels withFixed(Labels labels)
{
    // The map is taken by value, so the caller's own map stays as it was. withFixed({}) gives what
    // a controller without any wiring shows.
    labels.insert(17, QStringLiteral("Fire"));
    labels.insert(18, QStringLiteral("Tamper"));
    labels.insert(19, QStringLiteral("Network"));
    return labels;
}

// These short names do not clash with the entity classes, because the entities are written with
// their namespace, as in db::Reader.
const QString Reader = QStringLiteral("Reader");
const QString Button = QStringLiteral("Button");
const QString Sensor = QStringLiteral("Opening sensor");

// The rendered page and the reference drawing agree when, both averaged over blocks of Block x Block pixels, the mean
// absolute difference per channel stays under MaxMeanDifference (of 255) and under MaxDifferingShare of the blocks
// differ by more than BlockThreshold in some channel. Averaging evens out what two text rasterisers and a margin of
// a fractional pixel do to single edge pixels (unaveraged, a third of a percent of the pixels differ); a missing or
// moved label still changes its blocks by far more (the guide of wireTx with one door and reader only: mean 1.6, 0.6%
// of the blocks).
constexpr int Block = 3;
// The mean is on the scale 0-255, so 1.2 is just under half a percent of the full range.
constexpr double MaxMeanDifference = 1.2;
// A page of 1076 x 761 pixels shrinks to 359 x 254 = 91186 blocks, so up to 91 of them may differ
// strongly before the pictures count as different.
constexpr double MaxDifferingShare = 0.001;
// The comparison is strict: a block that is off by exactly 64 in its worst channel does not count
// as differing.
constexpr int BlockThreshold = 64;

// The defaults are the worst possible values, so a Difference that was never filled in does not
// pass within().
struct Difference
{
    double mean = 255;
    double differingShare = 1;

    // Both limits have to hold. The mean notices a faint change spread over the page, the share a
    // strong one confined to few blocks, which the mean would hide.
    bool within() const { return mean < MaxMeanDifference && differingShare < MaxDifferingShare; }
    QByteArray describe() const { return QString("mean %1, differing %2").arg(mean).arg(differingShare).toUtf8(); }
};

// Both pictures must have the same size, as the loops take width and height from the first one and
// read the second by them. Both are shrunk first and then compared block by block.
Difference compare(const QImage& first, const QImage& second)
{
    Q_ASSERT(first.size() == second.size());
    const auto averaged = [](const QImage& image) {
        // RGB32 keeps one QRgb per pixel, which the row pointers below rely on. The smooth scaling
        // to a third of the size is what does the averaging.
        return image.convertToFormat(QImage::Format_RGB32)
            .scaled(image.size() / Block, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    };
    const QImage a = averaged(first);
    const QImage b = averaged(second);
    double sum = 0;
    qint64 differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* rowA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* rowB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const int dr = qAbs(qRed(rowA[x]) - qRed(rowB[x]));
            const int dg = qAbs(qGreen(rowA[x]) - qGreen(rowB[x]));
            // This db is the blue difference and hides the namespace db up to the end of the loop
            // body.
            const int db = qAbs(qBlue(rowA[x]) - qBlue(rowB[x]));
            sum += dr + dg + db;
            // The worst single channel decides, not the sum: 65 in red alone counts, while 60 in
            // all three channels does not.
            if (qMax(dr, qMax(dg, db)) > BlockThreshold)
                ++differing;
        }
    }
    // A double, so that both quotients keep their fractions. With 2 x 2 blocks, one of them off by
    // 90 in red alone, the mean is 90 / 12 = 7.5 and the share 1 / 4 = 0.25.
    const double blocks = double(a.width()) * a.height();
    return {sum / (3 * blocks), differing / blocks};
}

// Gives an empty path when the program is not installed; the export test turns that into a
// failure.
QString tool(const QString& name)
{
    const QString path = QStandardPaths::findExecutable(name);
    if (path.isEmpty())
        qWarning("%s not found: install the Debian package poppler-utils", qPrintable(name));
    return path;
}

// Whether the program ran and succeeded; its standard output goes to output.
bool run(const QString& program, const QStringList& arguments, QString* output = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    // The wait ends without success when the program could not be started or takes longer than a
    // minute. The exit status is looked at before the exit code, since the code means nothing
    // after a crash.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return false;
    // Reached only after success, so a failed run leaves the caller's text as it was. The program
    // has ended by now, so its output is complete.
    if (output)
        *output = QString::fromUtf8(process.readAllStandardOutput());
    return true;
}

// The writer's paint area on the page, in its pixels, as the export sets it up.
// The page layout the export sets up.
QPageLayout exportLayout()
{
    // No painter is started on this writer; it serves only to work out the layout, and the file
    // name goes unused.
    QPdfWriter writer(QStringLiteral("unused.pdf"));
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(30, 30, 30, 30));
    // The margins are equal on all four sides, so turning the page after setting them makes no
    // difference to them.
    writer.setPageOrientation(QPageLayout::Landscape);
    return writer.pageLayout();
}

// A TX controller whose guide has labels on the left, right and bottom sides, notes and icons.
void wireTx(Controller& c)
{
    // One door with readers in both directions on inputs 1 and 2. The first of them also has
    // do-not-disturb setting 1, which brings a label on the left side.
    const auto hall = c.door(QStringLiteral("Hall"), true);
    c.reader(hall, 1, 1, 1);
    c.reader(hall, 2, -1);
    c.reader(c.door(QStringLiteral("Store room with a long name")), 3, 1, 1);
    c.powerSupply(true);
    // The low byte picks the relay's function and the bits from 8 up pick inputs, the lowest bit
    // being input 1. 0x5 has the first and third bit set, so 12 | (0x5 << 8) = 1292 means function
    // 12 for inputs 1 and 3, here Hall and the store room.
    c.acu->setAuxRelay1Config(12 | (0x5 << 8));
    c.acu->setAuxRelay2Config(40 | (0x1 << 8));
}

} // namespace

// QTest's columns and QFETCH need both types known to Qt's meta type system. The macro specialises
// a Qt template, so it stands outside the unnamed namespace and before the first use.
Q_DECLARE_METATYPE(Build)
Q_DECLARE_METATYPE(Expected)

class tst_InstallationGuide : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void labels_data();
    void labels();
    void titleNamesTheModel_data();
    void titleNamesTheModel();
    void enteringTheStageRebuildsTheGuide();
    void toolTipsShowTheNotesOfLeftLabels();
    void exportedPdfIsTheScreensGuideOnOneLandscapeA4Page();
    void exportOutcome_data();
    void exportOutcome();

private:
    // Shared by all tests of the class, so answers and recorded questions carry over from one to
    // the next. A test that exports sets its answers first.
    std::shared_ptr<fixtures::FileDialogAnswers> files = std::make_shared<fixtures::FileDialogAnswers>();
};

void tst_InstallationGuide::initTestCase()
{
    // The program's own font, as the guide is drawn in it.
    client::installApplicationFonts(*qApp);
}

void tst_InstallationGuide::labels_data()
{
    using Type = db::ACUAcuType;
    QTest::addColumn<Type>("type");
    QTest::addColumn<Build>("build");
    QTest::addColumn<Expected>("expected");

    // The numbering the rows follow: a reader on input n has Reader at 7 + 2n and Button at 8 +
    // 2n, and its door's caption spans 2n - 1 and 2n with the lock on the first. Input 1 gives 9,
    // 10 and 1-2; input 3 gives 13, 14 and 5-6.
    QTest::newRow("one door with a sensor, one reader")
        << Type::Vx << Build([](Controller& c) { c.reader(c.door("Front", true), 1); })
        << Expected{withFixed({{1, "Lock"}, {2, Sensor}, {9, Reader}, {10, Button}}),
                    {{{1, 2}, "Front"}, {{9, 10}, "Front-[In]"}}};
    // The caption still spans 1 and 2, although only 1 carries a label.
    QTest::newRow("a door without a sensor has no sensor label")
        << Type::Vx << Build([](Controller& c) { c.reader(c.door("Front"), 1); })
        << Expected{withFixed({{1, "Lock"}, {9, Reader}, {10, Button}}), {{{1, 2}, "Front"}, {{9, 10}, "Front-[In]"}}};
    // The reader on input 2 comes first from the store: the lock still goes to the door's first input.
    QTest::newRow("two readers on one door: lock and mirror")
        << Type::Tarnix << Build([](Controller& c) {
               // The second input's relay is called Mirror, not Lock, and the one sensor is
               // labelled once, at 2. The caption still appears over both pairs.
               const auto hall = c.door("Hall", true);
               c.reader(hall, 2, -1);
               c.reader(hall, 1, 1);
           })
        << Expected{
               withFixed(
                   {{1, "Lock"}, {2, Sensor}, {3, "Mirror"}, {9, Reader}, {10, Button}, {11, Reader}, {12, Button}}),
               {{{1, 2}, "Hall"}, {{3, 4}, "Hall"}, {{9, 10}, "Hall-[In]"}, {{11, 12}, "Hall-[Out]"}}};
    QTest::newRow("a tripod: inwards and outwards, both sensors") << Type::M2 << Build([](Controller& c) {
        // A tripod has a relay and a sensor for each direction, so the sensor label appears twice,
        // at 2 and at 4, where an ordinary door with two readers has it once.
        const auto tripod = c.door("Turnstile", true, db::DoorKind::Tripod);
        c.reader(tripod, 1, 1);
        c.reader(tripod, 2, -1);
    })
                                                                  << Expected{withFixed({{1, "Inwards"},
                                                                                         {2, Sensor},
                                                                                         {3, "Outwards"},
                                                                                         {4, Sensor},
                                                                                         {9, Reader},
                                                                                         {10, Button},
                                                                                         {11, Reader},
                                                                                         {12, Button}}),
                                                                              {{{1, 2}, "Turnstile"},
                                                                               {{3, 4}, "Turnstile"},
                                                                               {{9, 10}, "Turnstile-[In]"},
                                                                               {{11, 12}, "Turnstile-[Out]"}}};
    // By the numbering of the other rows, input 7 would land on 21 and 22, which belong to
    // do-not-disturb and AUX labels. The port is therefore expected to be left out, and the door
    // falls back to 1 and 2.
    QTest::newRow("a reader numbered outside 1-4 uses the first relay and no port")
        << Type::Vx << Build([](Controller& c) { c.reader(c.door("Side", true), 7); })
        << Expected{withFixed({{1, "Lock"}, {2, Sensor}}), {{{1, 2}, "Side"}}};
    // The caption is made from the controller's name and the input number instead of a door's
    // name. The do-not-disturb setting is given as well and must bring no label, as there is no
    // door it could apply to.
    QTest::newRow("a reader without a door labels only its port")
        << Type::Vx << Build([](Controller& c) { c.reader(nullptr, 1, 1, 1); })
        << Expected{withFixed({{9, Reader}, {10, Button}}), {{{9, 10}, "C-[Reader]1"}}};
    QTest::newRow("the own power supply") << Type::Tarnix << Build([](Controller& c) { c.powerSupply(true); })
                                          << Expected{withFixed({{0, "Sarvik Veltra power supply"}}), {}};
    QTest::newRow("another power supply")
        << Type::Tarnix << Build([](Controller& c) { c.powerSupply(false); }) << Expected{withFixed({}), {}};
    QTest::newRow("two doors' readers on do-not-disturb input 1 are counted and listed")
        << Type::Tarnix << Build([](Controller& c) {
               // A and B share setting 1, so label 20 counts 2 and its note lists both names, one
               // per line. D alone has setting 2 and appears under 21.
               c.reader(c.door("A"), 1, 1, 1);
               c.reader(c.door("B"), 2, 1, 1);
               c.reader(c.door("D"), 3, 1, 2);
           })
        << Expected{withFixed({{1, "Lock"},
                               {3, "Lock"},
                               {5, "Lock"},
                               {9, Reader},
                               {10, Button},
                               {11, Reader},
                               {12, Button},
                               {13, Reader},
                               {14, Button},
                               {20, "Do not disturb\n(2)"},
                               {21, "Do not disturb\n(1)"}}),
                    {{{1, 2}, "A"},
                     {{3, 4}, "B"},
                     {{5, 6}, "D"},
                     {{9, 10}, "A-[In]"},
                     {{11, 12}, "B-[In]"},
                     {{13, 14}, "D-[In]"}},
                    {{20, "A\nB"}, {21, "D"}},
                    {{20, InstallationGuideWidget::DoorList}, {21, InstallationGuideWidget::DoorList}}};
    // A VX board shows the plain text for the setting that gets a count and a door list on the TX
    // board above.
    QTest::newRow("do not disturb on a VX board stays plain")
        << Type::Vx << Build([](Controller& c) { c.reader(c.door("A"), 1, 1, 1); })
        << Expected{withFixed({{1, "Lock"}, {9, Reader}, {10, Button}, {20, "Do not disturb"}}),
                    {{{1, 2}, "A"}, {{9, 10}, "A-[In]"}}};
    // Relay 1 opens on the doors of inputs 1 and 3, relay 2 follows unknown cards at input 1.
    QTest::newRow("AUX relays list the doors of their readers")
        << Type::Tarnix << Build([](Controller& c) {
               c.reader(c.door("A"), 1, 1);
               c.reader(c.door("B"), 2, 1);
               c.reader(c.door("D"), 3, -1);
               // B sits on input 2, which 0x5 leaves out, so the count is 2 and the note lists A
               // and D. The 30 in the bits from 16 up must not show in any text.
               c.acu->setAuxRelay1Config(12 | (0x5 << 8) | (30 << 16));
               // Function 40 concerns readers rather than doors, so its note names the direction
               // too, as A [In], and has the other note kind.
               c.acu->setAuxRelay2Config(40 | (0x1 << 8));
           })
        << Expected{withFixed({{1, "Lock"},
                               {3, "Lock"},
                               {5, "Lock"},
                               {9, Reader},
                               {10, Button},
                               {11, Reader},
                               {12, Button},
                               {13, Reader},
                               {14, Button},
                               {22, "Door open\n(2)"},
                               {23, "Unknown card on reader\n(1)"}}),
                    {{{1, 2}, "A"},
                     {{3, 4}, "B"},
                     {{5, 6}, "D"},
                     {{9, 10}, "A-[In]"},
                     {{11, 12}, "B-[In]"},
                     {{13, 14}, "D-[Out]"}},
                    {{22, "A\nD"}, {23, "A [In]"}},
                    {{22, InstallationGuideWidget::DoorList}, {23, InstallationGuideWidget::DoorDirectionList}}};
    QTest::newRow("an AUX door function without readers counts none; other functions list nothing")
        << Type::M2 << Build([](Controller& c) {
               // No input is picked, so the count is 0 and the note is there but empty, which is
               // not the same as no note. Function 35 gets neither a count nor a note, even with
               // all four input bits set.
               c.acu->setAuxRelay1Config(21);
               c.acu->setAuxRelay2Config(35 | (0xF << 8));
           })
        << Expected{withFixed({{22, "Follow door relay\n(0)"}, {23, "Fire alert"}}),
                    {},
                    {{22, ""}},
                    {{22, InstallationGuideWidget::DoorList}}};
    QTest::newRow("a VX board: AUX relay 1 plain, no relay 2")
        << Type::Vx << Build([](Controller& c) {
               // Relay 2 is configured as well and must still bring no label 23.
               c.reader(c.door("A"), 1, 1);
               c.acu->setAuxRelay1Config(12 | (0x1 << 8));
               c.acu->setAuxRelay2Config(35);
           })
        << Expected{withFixed({{1, "Lock"}, {9, Reader}, {10, Button}, {22, "Door open"}}),
                    {{{1, 2}, "A"}, {{9, 10}, "A-[In]"}}};
}

void tst_InstallationGuide::labels()
{
    QFETCH(db::ACUAcuType, type);
    QFETCH(Build, build);
    QFETCH(Expected, expected);
    Controller c(type);
    // The wiring has to be complete before the guide is made: the first round below checks what
    // the constructor gathered, the second what refresh() rebuilt.
    build(c);
    InstallationGuideWidget guide(files, c.f.manager, c.acu);
    // A second refresh must not pile up on the first.
    for (int round = 0; round < 2; ++round) {
        QCOMPARE(guide.getLabels(), expected.labels);
        QCOMPARE(guide.getGroupCaptions(), expected.captions);
        QCOMPARE(guide.getNotes(), expected.notes);
        QCOMPARE(guide.getNoteKinds(), expected.noteKinds);
        guide.refresh();
    }
}

void tst_InstallationGuide::titleNamesTheModel_data()
{
    QTest::addColumn<db::ACUAcuType>("type");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QSize>("board");
    // The name of a row is also the ending of the board picture's file name, so renaming a row
    // makes its picture impossible to find.
    QTest::newRow("VX") << db::ACUAcuType::Vx << "C\nPorvane ACU\nTX-0001" << QSize(500, 368);
    QTest::newRow("TX") << db::ACUAcuType::Tarnix << "C\nSarvik Tarnix\nTX-0001" << QSize(500, 411);
    QTest::newRow("M2") << db::ACUAcuType::M2 << "C\nSarvik K. M2\nTX-0001" << QSize(502, 405);
    // The model line stays in the title but is empty. There is no board for this type: an image
    // that cannot be loaded has the size 0 x 0, which is what the row expects.
    QTest::newRow("another type") << db::ACUAcuType::SingleDoor << "C\n\nTX-0001" << QSize(0, 0);
}

void tst_InstallationGuide::titleNamesTheModel()
{
    QFETCH(db::ACUAcuType, type);
    QFETCH(QString, title);
    QFETCH(QSize, board);
    Controller c(type);
    InstallationGuideWidget guide(files, c.f.manager, c.acu);
    QCOMPARE(guide.getTitle(), title);

    // Each model's board is a picture of the stated size, drawn centred and raised by the model's offset.
    const QImage picture = QImage(QStringLiteral(":/images/controllers/schematics_%1.png").arg(QTest::currentDataTag()))
                               .convertToFormat(QImage::Format_RGB32);
    // A picture missing from the resources shows up here as a wrong size, before anything is
    // drawn.
    QCOMPARE(picture.size(), board);
    if (board.isEmpty())
        return;
    QImage canvas(1000, 700, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    guide.drawGuide(painter);
    painter.end();
    // The canvas centre is (500, 350). For VX, 500 x 368 and raised by 50, the top left corner is
    // (250, 350 - 50 - 184) = (250, 116); for TX, 500 x 411 and raised by 46, it is (250, 99).
    const int offset = type == db::ACUAcuType::Vx ? -50 : -46;
    const QPoint topLeft(500 - board.width() / 2, 350 + offset - board.height() / 2);
    // Below the title area nothing is drawn over the board.
    const QRect lower(0, 250, board.width(), board.height() - 250);
    // The pixels must match exactly, without the tolerance of compare(). That works because the
    // board is drawn unscaled and both images are in the same format.
    QCOMPARE(canvas.copy(lower.translated(topLeft)), picture.copy(lower));
}

void tst_InstallationGuide::enteringTheStageRebuildsTheGuide()
{
    auto service = std::make_shared<qorb::common::AsyncTaskService>();
    qorb::common::TaskManager<qorb::common::WaitOnExitEnabledRoot> manager{service};
    QLabel validation;
    Controller c(db::ACUAcuType::Vx);
    // The stage is given plain pointers to manager and validation, so both are declared before it
    // and outlive it.
    client::InstallationGuideStage stage(service, &manager, files, c.f.manager, c.acu, &validation);
    auto* guide = stage.findChild<InstallationGuideWidget*>();
    QVERIFY(guide);
    QCOMPARE(guide->getLabels(), withFixed({}));

    // Changed only after the stage has built its guide, which was empty a line ago, so the new
    // labels and the new name can come only from the rebuilding on entry.
    c.reader(c.door("Front"), 1);
    c.acu->setName("Renamed");
    stage.onPageEnter();
    QCOMPARE(guide->getLabels(), withFixed({{1, "Lock"}, {9, Reader}, {10, Button}}));
    QCOMPARE(guide->getTitle(), "Renamed\nPorvane ACU\nTX-0001");
}

void tst_InstallationGuide::toolTipsShowTheNotesOfLeftLabels()
{
    Controller c(db::ACUAcuType::Tarnix);
    c.reader(c.door("A"), 1, 1, 1);
    InstallationGuideWidget guide(files, c.f.manager, c.acu);
    guide.resize(1100, 800);
    guide.show();
    QVERIFY(QTest::qWaitForWindowExposed(&guide));
    // Paints the whole widget at once, so the guide has been drawn at its final size when the
    // hover rectangles are read.
    guide.grab();
    const auto rects = guide.getHoverRects();
    // Left-side labels: do not disturb (with its note), fire, tamper, network; not the right or bottom ones.
    QCOMPARE(rects.keys(), (QList<int>{17, 18, 19, 20}));

    // Sends the tool tip event straight to the guide, without moving the mouse or waiting for the
    // tool tip delay. A failing QVERIFY in here leaves only the lambda, but the test still counts
    // as failed.
    const auto hover = [&guide](const QPoint& at) {
        QHelpEvent help(QEvent::ToolTip, at, guide.mapToGlobal(at));
        QVERIFY(QApplication::sendEvent(&guide, &help));
    };
    hover(rects.value(20).center());
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), "A");
    hover(rects.value(17).center());
    QTRY_VERIFY(!QToolTip::isVisible());
    // The tip is brought back first, so that the last step has one to hide when it points at the
    // right edge, away from the left labels.
    hover(rects.value(20).center());
    QTRY_VERIFY(QToolTip::isVisible());
    hover({guide.width() - 5, guide.height() / 2});
    QTRY_VERIFY(!QToolTip::isVisible());
}

void tst_InstallationGuide::exportedPdfIsTheScreensGuideOnOneLandscapeA4Page()
{
    const QString pdfinfo = tool("pdfinfo");
    const QString pdftoppm = tool("pdftoppm");
    if (pdfinfo.isEmpty() || pdftoppm.isEmpty())
        QFAIL("pdfinfo and pdftoppm are needed: install the Debian package poppler-utils");
    QTemporaryDir folder;
    const QString pdf = folder.filePath("guide.pdf");
    Controller c(db::ACUAcuType::Tarnix);
    wireTx(c);
    InstallationGuideWidget guide(files, c.f.manager, c.acu);
    files->answers = QStringList{pdf};
    files->asked.clear();
    // The export has to be complete when the click returns, as pdfinfo reads the file right after
    // it.
    QTest::mouseClick(guide.findChild<QPushButton*>("exportButton"), Qt::LeftButton);
    // value() gives an empty entry when no dialog was opened, so the comparison then fails instead
    // of reading past the end.
    QCOMPARE(files->asked.value(0).value(0), "Export installation guide");
    QCOMPARE(files->askedParent, &guide);

    QString info;
    QVERIFY2(run(pdfinfo, {pdf}, &info), "pdfinfo could not read the export");
    // pdfinfo prints one entry per line; with the multiline option ^ and $ match at each line
    // instead of only at the ends of the whole text.
    QVERIFY2(info.contains(QRegularExpression("^Pages:\\s+1$", QRegularExpression::MultilineOption)), qPrintable(info));
    const auto size =
        QRegularExpression("^Page size:\\s+([0-9.]+) x ([0-9.]+) pts", QRegularExpression::MultilineOption).match(info);
    QVERIFY2(size.hasMatch(), qPrintable(info));
    // A4 landscape: 297 x 210 mm.
    QVERIFY(qAbs(size.captured(1).toDouble() - 841.89) < 1);
    // 210 mm / 25.4 * 72 = 595.28 points, and the width of 841.89 comes from 297 mm in the same
    // way. A point of leeway covers rounding.
    QVERIFY(qAbs(size.captured(2).toDouble() - 595.28) < 1);

    // With -singlefile no page number is added to the name, so the result is page.png.
    QVERIFY(run(pdftoppm, {"-r", "92", "-png", "-singlefile", pdf, folder.filePath("page")}));
    const QImage page(folder.filePath("page.png"));
    QVERIFY(!page.isNull());
    // At 92 dots per inch 841.89 points are 1075.7 pixels and 595.28 points are 760.6, hence 1076
    // x 761 with one pixel of leeway for rounding.
    QVERIFY(qAbs(page.width() - 1076) <= 1 && qAbs(page.height() - 761) <= 1);

    // The screen's drawing at the page's resolution, so that both set the fonts alike, on a page of the same size
    // with the guide where the margins put it (a third of a pixel included).
    const QPageLayout layout = exportLayout();
    const QSize area = layout.paintRectPixels(92).size();
    // Taken from points, not from the whole-pixel rectangle, to keep the fraction of a pixel. The
    // product is formed before the division: 92 / 72 on its own would be an integer division and
    // give 1.
    const QPointF margin = layout.paintRect(QPageLayout::Point).topLeft() * 92 / 72;
    const auto reference = [&](InstallationGuideWidget& of) {
        // Takes the rendered page's size, as compare() needs two pictures of the same size.
        QImage image(page.size(), QImage::Format_RGB32);
        // 92 dots per inch are 92 / 0.0254 = 3622 dots per metre. Font sizes given in points
        // follow this value.
        image.setDotsPerMeterX(qRound(92 / 0.0254));
        image.setDotsPerMeterY(qRound(92 / 0.0254));
        image.fill(Qt::white);
        QPainter painter(&image);
        // Window and viewport are the same rectangle, so nothing is scaled; they give the painter
        // the size of the paint area instead of that of the whole page. The shift by the margin
        // comes on top.
        painter.setViewport(QRect(QPoint(), area));
        painter.setWindow(QRect(QPoint(), area));
        painter.translate(margin);
        of.drawGuide(painter);
        return image;
    };
    const Difference same = compare(page, reference(guide));
    QVERIFY2(same.within(), same.describe().constData());

    // The tolerance tells guides apart: the same board with one door and reader only does not pass for it.
    Controller fewer(db::ACUAcuType::Tarnix);
    fewer.reader(fewer.door("Hall", true), 1);
    InstallationGuideWidget other(files, fewer.f.manager, fewer.acu);
    const Difference different = compare(page, reference(other));
    QVERIFY2(!different.within(), different.describe().constData());
}

void tst_InstallationGuide::exportOutcome_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("reported");
    // An empty answer stands for a cancelled dialog, which must pass without any message.
    QTest::newRow("cancelled") << QString() << false;
    QTest::newRow("a folder that does not exist") << "/no-such-folder/guide.pdf" << true;
}

void tst_InstallationGuide::exportOutcome()
{
    QFETCH(QString, answer);
    QFETCH(bool, reported);
    Controller c(db::ACUAcuType::M2);
    InstallationGuideWidget guide(files, c.f.manager, c.acu);
    files->answers = QStringList{answer};
    // Has to exist before the click, as it answers the message box that the failed export opens.
    fixtures::MessageBoxAnswers boxes(QMessageBox::Ok);
    QTest::mouseClick(guide.findChild<QPushButton*>("exportButton"), Qt::LeftButton);
    // Exactly one message for a failure and none for a cancelled dialog. The text has to contain
    // the path, so the operator learns which file could not be written.
    QCOMPARE(boxes.asked.size(), reported ? 1 : 0);
    if (reported) {
        QCOMPARE(boxes.asked.first().icon, QMessageBox::Critical);
        QVERIFY2(boxes.asked.first().text.contains(answer), qPrintable(boxes.asked.first().text));
    }
}

// Makes the QApplication that initTestCase() reaches through qApp. The include below is needed
// because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(tst_InstallationGuide)
#include "tst_InstallationGuide.moc"
