// Live door statuses on a floor map, offscreen. A map of 2400 × 1350 pixels
// with 500 doors, 50 controllers and 20 cameras, each label clear of the
// others, is shown in a 1920 × 1080 scroll area; in each of 100 rounds 50
// doors change status. Ours: the map widget,
// told through eventHandler_doorsStatusChanged, which renews the doors'
// pictures and repaints. The baseline: a plain widget drawing the same
// background and pre-tinted pixmaps, swapping the changed doors' pixmaps and
// repainting. After every round both must show each door's same picture at
// the same place. The ratio compares the median round times.
#include "BenchTiming.h"
#include "ContainerMapServices.h"
#include "ProgramHarness.h"
#include "ScreenFixture.h"

#include "entitymanager/EntityManager.h"
#include "helpers/doorhelper.h"
#include "injection/InjectorHelper.h"
#include "maps/DoorMapObject.h"
#include "maps/MapObject.h"
#include "maps/MapWidget.h"

#include "qorb/common/AsyncFunction.h"
#include "sarvik/common/IUploadFileService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/ui/IDoorsAndMapsPage.h"
#include "sarvik/common/ui/IMonitoringPageVexa.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/AdminPrivilegeAccessLevel.h"
#include "sarvik/db/Camera.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorStatus.h"
#include "sarvik/db/DoorStatusCommunicationStatus.h"
#include "sarvik/db/Map.h"
#include "sarvik/db/MapACURelation.h"
#include "sarvik/db/MapCameraRelation.h"
#include "sarvik/db/MapDoorRelation.h"
#include "session/IAlertsManager.h"

#include <QApplication>
#include <QBuffer>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QtTest>

#include <cstdio>
#include <optional>
#include <vector>

using namespace sarvik;
using Level = db::AdminPrivilegeAccessLevel;

namespace {

constexpr int Rounds = 100;
// The doors fill a grid of 25 columns by 20 rows. With the spacing in doorCentre the last row lies
// at y = 30 + 19 * 56 = 1094, which leaves the rows at 1170 and 1300 free for controllers and
// cameras. More doors would run into them.
constexpr int Doors = 500;
constexpr int Controllers = 50;
constexpr int Cameras = 20;
// roundChanges steps by 10 through the 500 doors, so 50 steps hit 50 different doors. A larger
// number would come round to the same doors again and change fewer than it says.
constexpr int ChangedPerRound = 50;
constexpr int Columns = 25;
const QSize MapSize(2400, 1350);
const QSize ViewSize(1920, 1080);
// Size step -3: the pictures at a quarter of their size.
constexpr int DoorSizeStep = -3;
constexpr QRgb DefaultColour = 0xff3080c0;
// The largest channel difference allowed where both sides draw one picture
// (alpha blending in one or two passes rounds apart).
constexpr int Tolerance = 16;

// Leaves the process with status 1 from any depth. std::exit does not unwind the stack, so the
// destructors of a live Scene or fixture do not run.
[[noreturn]] void fail(const QString& what)
{
    std::fprintf(stderr, "map_bench: %s\n", qPrintable(what));
    std::exit(1);
}

// Door 0 sits at (48, 30) and door 27, in column 2 of row 1, at (48 + 2 * 96, 30 + 56) = (240,
// 86). The map relations and the baseline's places both come from here, so the two sides agree on
// positions.
QPoint doorCentre(int index)
{
    return {48 + (index % Columns) * 96, 30 + (index / Columns) * 56};
}

// Three kinds of news a door sends: closed, open, gone silent.
std::shared_ptr<db::DoorStatus> statusOfKind(int kind)
{
    auto status = std::make_shared<db::DoorStatus>();
    // Kind 2 differs from kind 0 in this field alone; kind 1 differs from kind 0 in the sensor and
    // the relay.
    status->setCommunicationStatus(db::DoorStatusCommunicationStatus(kind == 2 ? 0 : 1));
    status->setSensorStatus(kind == 1);
    status->setRelayStatus(kind == 1);
    return status;
}

QPixmap background()
{
    QPixmap picture(MapSize);
    QPainter painter(&picture);
    QLinearGradient gradient(0, 0, MapSize.width(), MapSize.height());
    gradient.setColorAt(0, QColor(235, 240, 245));
    gradient.setColorAt(1, QColor(200, 210, 225));
    painter.fillRect(picture.rect(), gradient);
    painter.setPen(QColor(120, 130, 150));
    for (int x = 0; x < MapSize.width(); x += 120)
        painter.drawLine(x, 0, x, MapSize.height());
    for (int y = 0; y < MapSize.height(); y += 120)
        painter.drawLine(0, y, MapSize.width(), y);
    return picture;
}

// PNG keeps each pixel as it is, so the widget, which loads the picture by this id, and the
// baseline, which draws the pixmap directly, start from the same background.
QUuid storedPicture(const QPixmap& picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.toImage().save(&buffer, "PNG");
    QUuid id;
    const auto task = ProgramHarness::facade<common::IUploadFileService>()->storeFile(bytes);
    // The handler writes to a local variable, so the task has to be over before this function
    // returns; that is why it is run synchronously below. If the handler is not called, the id
    // stays null.
    task->onFinished([&id](QUuid stored) { id = stored; }, false);
    task->runSync(true);
    return id;
}

// The baseline's own tint: white mask pixels take the colour.
QImage tinted(QImage mask, QColor colour)
{
    // In this format each scan line can be read as an array of QRgb with colours not multiplied by
    // alpha, so the test for white looks at the plain colour channels. With DefaultColour a white
    // pixel becomes about (48, 128, 192), and other pixels keep their value.
    mask = mask.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < mask.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(mask.scanLine(y));
        for (int x = 0; x < mask.width(); ++x)
            if ((line[x] & 0xffffff) == 0xffffff)
                line[x] = qRgb(qRed(line[x]) * colour.redF(), qGreen(line[x]) * colour.greenF(),
                               qBlue(line[x]) * colour.blueF());
    }
    return mask;
}

// The door's picture over its tinted mask, as drawn at the object's size.
QPixmap composed(const QImage& picture, const QImage& mask, QSize size)
{
    QPixmap result(size);
    // A new pixmap has undefined content. Where neither mask nor picture paints, the map's
    // background must show through.
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.drawPixmap(result.rect(),
                       QPixmap::fromImage(tinted(mask, QColor::fromRgb(DefaultColour)))
                           .scaled(size, Qt::KeepAspectRatio, Qt::FastTransformation));
    painter.drawPixmap(result.rect(),
                       QPixmap::fromImage(picture).scaled(size, Qt::KeepAspectRatio, Qt::FastTransformation));
    return result;
}

// The plain widget: the background and one pixmap per object.
class Baseline : public QWidget
{
public:
    QPixmap map;
    // Runs parallel to places: entry i is drawn into places[i]. The first 500 entries are the
    // doors in the order of their index, which the swap in measure and the comparison in sameDoors
    // rely on; controllers and cameras follow.
    std::vector<QPixmap> pictures;
    std::vector<QRect> places;
    // Counts paint events, so that measure can tell whether a repaint really took place inside the
    // timed call.
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override
    {
        ++paints;
        QPainter painter(this);
        painter.drawPixmap(0, 0, map);
        for (size_t i = 0; i < pictures.size(); ++i)
            painter.drawPixmap(places[i], pictures[i]);
    }
};

struct Figures
{
    // Both times are medians over the rounds; changes is the sum over all rounds.
    double oursMs = 0;
    double baselineMs = 0;
    int changes = 0;
};

// Holds both sides of the comparison and the state they share. build must run before anything else
// is called, since widget is null until then. The manager and the map are declared before the
// scroll areas and so are destroyed after them, which keeps them alive while ourArea deletes its
// widget.
class Scene
{
public:
    std::shared_ptr<client::EntityManager> manager = std::make_shared<client::EntityManager>();
    std::shared_ptr<db::Map> map;
    QList<std::shared_ptr<db::Door>> doors;
    QScrollArea ourArea;
    QScrollArea baselineArea;
    client::MapWidget* widget = nullptr;
    // Has no parent until buildBaseline hands it to baselineArea, which owns it from then on.
    Baseline* baseline = new Baseline;
    // By status kind: the baseline's pre-tinted door pixmaps.
    QMap<int, QPixmap> kinds;
    // By door index, the kind last sent to both sides, or -1 before the first news. roundChanges
    // reads it to choose the next kinds, so measure must update it after every round.
    std::vector<int> shownKind;

    void build(const QPixmap& picture, const QUuid& pictureId)
    {
        manager->setAsOwnerOfEntities(true);
        map = std::static_pointer_cast<db::Map>(manager->create(db::EntityType::Map));
        map->setName(QStringLiteral("Plant"));
        map->setImageUrl(pictureId.toString());
        map->setZoomLevel(1.0);
        // Must be the step that buildBaseline passes to sizeFactor, or the two sides draw doors of
        // different sizes.
        map->setDefaultDoorSize(DoorSizeStep);
        // The same colour that composed uses for the baseline's masks.
        map->setDefaultColorization(int(DefaultColour));
        for (int i = 0; i < Doors; ++i) {
            auto door = std::static_pointer_cast<db::Door>(manager->create(db::EntityType::Door));
            door->setName(QStringLiteral("Door %1").arg(i + 1));
            const QPoint at = doorCentre(i);
            map->addDoor(door, std::make_shared<db::MapDoorRelation>(at.x(), at.y(), 0, 1));
            // The position in this list is the door index used throughout: the door's grid cell,
            // its entry in the baseline and its place in shownKind.
            doors << door;
        }
        for (int i = 0; i < Controllers; ++i) {
            auto controller = std::static_pointer_cast<db::ACU>(manager->create(db::EntityType::ACU));
            controller->setName(QStringLiteral("C%1").arg(i + 1));
            map->addAcu(controller, std::make_shared<db::MapACURelation>(24 + i * 48, 1170, 0, 1));
        }
        for (int i = 0; i < Cameras; ++i) {
            auto camera = std::static_pointer_cast<db::Camera>(manager->create(db::EntityType::Camera));
            camera->setName(QStringLiteral("Camera %1").arg(i + 1));
            auto relation = std::make_shared<db::MapCameraRelation>();
            relation->setPosX(60 + i * 120);
            relation->setPosY(1300);
            relation->setOrientation(960);
            relation->setFieldOfView(1440);
            map->addCamera(camera, relation);
        }
        // Both areas get the same size and settings, because sameDoors rejects grabs of different
        // sizes.
        for (QScrollArea* area : {&ourArea, &baselineArea}) {
            area->resize(ViewSize);
            area->setWidgetResizable(true);
        }
        widget = new client::MapWidget(fixtures::containerMapServices(nullptr), &ourArea, map, 0, 0, manager);
        ourArea.setWidget(widget);
        ourArea.show();
        // The wait keeps the event loop running while the stored picture is loaded, and gives up
        // after 20 seconds.
        if (!QTest::qWaitFor([this] { return widget->isMapImageReady(); }, 20000))
            fail(QStringLiteral("the map picture did not arrive"));
        // Comes after the widget, because the baseline copies its controller and camera pictures
        // from the widget's own map objects.
        buildBaseline(picture);
    }

    void buildBaseline(const QPixmap& picture)
    {
        baseline->map = picture;
        // The scroll area may resize its content. The fixed size holds the plain widget at the
        // full map, so that it scrolls instead of shrinking to the view.
        baseline->setFixedSize(MapSize);
        const double factor = client::MapObject::sizeFactor(DoorSizeStep);
        auto* alerts = client::InjectorHelper::getInstance()->get<client::core::IAlertsManager>().get();
        // One pixmap per kind serves all 500 doors, taken from the first. This holds as long as
        // the doors are created alike and differ only in name and position; doors with pictures of
        // their own would need their own entries.
        for (int kind = 0; kind < 3; ++kind) {
            const auto status = statusOfKind(kind);
            const QImage door = client::doorhelper::getDoorImage(alerts, doors.first(), status);
            const QSize size(int(door.width() * factor), int(door.height() * factor));
            kinds.insert(kind, composed(door, client::doorhelper::getDoorMask(doors.first(), status), size));
        }
        // Until the first news every door shows its "no status" picture.
        const auto none = std::shared_ptr<db::DoorStatus>();
        const QImage silent = client::doorhelper::getDoorImage(alerts, doors.first(), none);
        // This size also sets the place of every door. A pixmap of another kind swapped in later
        // is drawn into the same rectangle and scaled if its size differs.
        const QSize size(int(silent.width() * factor), int(silent.height() * factor));
        kinds.insert(-1, composed(silent, client::doorhelper::getDoorMask(doors.first(), none), size));
        for (int i = 0; i < Doors; ++i) {
            const QPoint at = doorCentre(i);
            baseline->pictures.push_back(kinds.value(-1));
            // Turns the centre into a top left corner, cutting fractions off. A picture of 20 by
            // 21 pixels at door 0 would start at (48 - 10, 30 - 10.5), which gives (38, 19).
            baseline->places.push_back(QRect(int(at.x() - size.width() * 0.5), int(at.y() - size.height() * 0.5),
                                             size.width(), size.height()));
            shownKind.push_back(-1);
        }
        for (const auto& object : widget->mapObjects()) {
            // Doors are in the lists already, and objects that are no MapEntity have no picture to
            // copy.
            auto* entity = qobject_cast<client::MapEntity*>(object);
            if (!entity || entity->entityType() == int(db::EntityType::Door))
                continue;
            // Changes the widget's own object, so both sides show it at this size. It has to come
            // before boundingRect is read, as the pixmap and its place are taken from that.
            object->setScale(DoorSizeStep);
            QPixmap drawn(object->boundingRect().size());
            drawn.fill(Qt::transparent);
            QPainter painter(&drawn);
            painter.drawPixmap(drawn.rect(), entity->colouredMask());
            painter.drawPixmap(drawn.rect(), entity->picture());
            baseline->pictures.push_back(drawn);
            baseline->places.push_back(object->boundingRect());
        }
        baselineArea.setWidget(baseline);
        baselineArea.show();
        // The comparison reads what is on the screen, so both windows have to be up before the
        // first one.
        if (!QTest::qWaitForWindowExposed(&ourArea) || !QTest::qWaitForWindowExposed(&baselineArea))
            fail(QStringLiteral("the windows were not shown"));
    }

    // The doors changed in the round and their new kinds.
    QMap<int, int> roundChanges(int round) const
    {
        QMap<int, int> changes;
        for (int i = 0; i < ChangedPerRound; ++i) {
            // The offset moves by 37 each round: round 0 takes doors 0, 10, ... 490, round 1 takes
            // 37, 47, ... 497, 7, 17, 27. The last digit differs in ten successive rounds, so ten
            // rounds reach each door exactly once.
            const int index = (round * 37 + i * 10) % Doors;
            // Adds 1 or 2 modulo 3, so the new kind is never the one shown. From kind 2 a door
            // goes to 0 or 1, and from the initial -1 also to 0 or 1.
            changes.insert(index, (shownKind[size_t(index)] + 1 + (round + i) % 2 + 3) % 3);
        }
        return changes;
    }

    // What the window shows, as its backing store holds it: painted, not
    // drawn afresh.
    static QImage shown(QScrollArea& area, QWidget* content)
    {
        // The grab starts at the content's top left corner. While the areas are not scrolled, a
        // pixel of the image therefore has the same coordinates as in the content, and sameDoors
        // can use the places unchanged.
        const QPoint origin = content->mapTo(&area, QPoint(0, 0));
        const QRect visible = area.viewport()->geometry().translated(0, 0);
        return area.screen()
            ->grabWindow(area.winId(), origin.x(), origin.y(), visible.width(), visible.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }

    // Each door's picture region on both sides, on the screen where the door
    // is in view and drawn afresh everywhere; false names the first door
    // that differs.
    bool sameDoors(QString& difference) const
    {
        // The screen is compared first, as grab draws the widgets anew and would hide a picture
        // that had not been repainted. The second pass covers the doors outside the view.
        return sameDoors(shown(const_cast<QScrollArea&>(ourArea), widget),
                         shown(const_cast<QScrollArea&>(baselineArea), baseline), QStringLiteral("on the screen"),
                         difference)
            && sameDoors(widget->grab().toImage().convertToFormat(QImage::Format_RGB32),
                         baseline->grab().toImage().convertToFormat(QImage::Format_RGB32), QStringLiteral("drawn"),
                         difference);
    }

    bool sameDoors(const QImage& ours, const QImage& theirs, const QString& where, QString& difference) const
    {
        if (ours.isNull() || ours.size() != theirs.size()) {
            difference = QStringLiteral("pictures of different sizes ") + where;
            return false;
        }
        int compared = 0;
        for (int i = 0; i < Doors; ++i) {
            const QRect place = baseline->places[size_t(i)];
            // A door that is cut off or out of view is skipped. Door index 20 is centred at x =
            // 1968, beyond a view of at most 1920 pixels, so only the drawn pass checks it.
            if (!ours.rect().contains(place))
                continue;
            ++compared;
            for (int y = place.top(); y <= place.bottom(); ++y)
                for (int x = place.left(); x <= place.right(); ++x) {
                    const QRgb a = ours.pixel(x, y);
                    const QRgb b = theirs.pixel(x, y);
                    if (qAbs(qRed(a) - qRed(b)) > Tolerance || qAbs(qGreen(a) - qGreen(b)) > Tolerance
                        || qAbs(qBlue(a) - qBlue(b)) > Tolerance) {
                        difference = QStringLiteral("door %1 at (%2, %3) %4").arg(i + 1).arg(x).arg(y).arg(where);
                        return false;
                    }
                }
        }
        // With nothing compared the loop finds no difference, so this case must count as a failure
        // and not as a match.
        if (compared == 0)
            difference = QStringLiteral("no door in view ") + where;
        return compared > 0;
    }
};

void measure(std::optional<Figures>& figures)
{
    fixtures::ScreenFixture screens{
        {{common::Privilege::of<common::IDoorsAndMapsPage>().getKey(), int(Level::FullAccess)},
         {common::Privilege::of<common::IMonitoringPageVexa>().getKey(), int(Level::ReadAccess)}}};
    screens.start();
    // A failed QtTest check inside start only returns from the function it stands in, so the
    // outcome has to be asked for here. Returning leaves figures empty.
    if (!screens.isStarted())
        return;
    auto* injector = client::InjectorHelper::getInstance();
    // Door pictures ask the session's alerts manager.
    injector->enterSessionScope();
    {
        const QPixmap picture = background();
        Scene scene;
        scene.build(picture, storedPicture(picture));
        QString difference;
        // Before any news each door must already look the same on both sides, or a later
        // difference could not be put down to a round.
        if (!scene.sameDoors(difference))
            fail(QStringLiteral("the sides start apart: ") + difference);

        std::vector<double> ours, theirs;
        Figures result;
        for (int round = 0; round < Rounds; ++round) {
            const QMap<int, int> changes = scene.roundChanges(round);
            QMap<int, std::shared_ptr<db::DoorStatus>> statuses;
            // The widget takes statuses by entity id, while changes is keyed by door index. The
            // map is built before the clock starts, so only the handler's work is timed.
            for (auto it = changes.cbegin(); it != changes.cend(); ++it)
                statuses.insert(scene.doors.at(it.key())->getId(), statusOfKind(it.value()));
            // No event loop turns before sameDoors reads the screen, so the handler must have
            // painted by the time it returns. A repaint merely scheduled would show up as a
            // difference.
            ours.push_back(bench::elapsedMs([&] { scene.widget->eventHandler_doorsStatusChanged(statuses); }));
            // Read anew in each round, because the grab in sameDoors also sends the plain widget a
            // paint event and raises the count.
            const int paintsBefore = scene.baseline->paints;
            theirs.push_back(bench::elapsedMs([&] {
                for (auto it = changes.cbegin(); it != changes.cend(); ++it)
                    scene.baseline->pictures[size_t(it.key())] = scene.kinds.value(it.value());
                // repaint paints before it returns, where update would only queue a paint event
                // outside the timed span. On a hidden widget it does nothing, which the check
                // below catches.
                scene.baseline->repaint();
            }));
            if (scene.baseline->paints == paintsBefore)
                fail(QStringLiteral("round %1: the plain widget did not paint").arg(round));
            int changed = 0;
            for (auto it = changes.cbegin(); it != changes.cend(); ++it) {
                // Counts real changes only. With roundChanges as it is each round adds 50, which
                // makes 5000 over the run.
                changed += scene.shownKind[size_t(it.key())] != it.value();
                scene.shownKind[size_t(it.key())] = it.value();
            }
            if (changed == 0)
                fail(QStringLiteral("round %1 changed nothing").arg(round));
            result.changes += changed;
            if (!scene.sameDoors(difference))
                fail(QStringLiteral("round %1: the sides differ at %2").arg(round).arg(difference));
        }
        result.oursMs = bench::median(ours);
        result.baselineMs = bench::median(theirs);
        // Set only after every round has passed, so filled figures mean a complete measurement.
        figures = result;
    }
    // The block above has ended, so the scene and its widgets are gone before the session scope
    // and the fixture they were built in are closed.
    injector->exitScope();
    screens.stop();
}

} // namespace

// The screen fixture checks with QtTest's macros: the measurement runs as a
// test function, the ratio line comes after.
class MapBench : public QObject
{
    Q_OBJECT

public:
    std::optional<Figures> figures;

private slots:
    void measureStatusRepaint()
    {
        measure(figures);
        // Turns an early return from measure into a failed test, even if no check has reported
        // one.
        QVERIFY(figures);
    }
};

int main(int argc, char** argv)
{
    // Qt reads the logging rules when the application object is created, so the variable has to be
    // set before that.
    qputenv("QT_LOGGING_RULES", "*.debug=false");
    qunsetenv("VEXA_TEST_STORE"); // SQLite
    QApplication app(argc, argv);
    MapBench bench;
    // qExec returns the number of failed tests. The second condition also keeps the lines below
    // from reading empty figures, for instance when the arguments make QtTest run no test.
    if (QTest::qExec(&bench, argc, argv) != 0 || !bench.figures)
        return 1;
    const Figures& f = *bench.figures;
    std::printf("map_status_repaint: %d rounds, %d door changes on %d doors, %d controllers, %d cameras; "
                "map widget %.2f ms a round, plain widget %.2f ms\n",
                Rounds, f.changes, Doors, Controllers, Cameras, f.oursMs, f.baselineMs);
    // Above 1 the map widget is the slower side: 3 ms against 2 ms prints 1.50.
    std::printf("ratio map_status_repaint %.2f\n", f.oursMs / f.baselineMs);
    return 0;
}

#include "map_bench.moc"
