// The pinned door tiles' model and delegate on a store of a few doors: the
// order of the tiles, a profile's restriction, terminal tiles, drops and the
// painting of a tile.
#include "entitymanager/EntityManager.h"
#include "monitoring/PinnedDoorsDelegate.h"
#include "monitoring/PinnedDoorsModel.h"

#include "sarvik/db/Door.h"
#include "sarvik/db/DoorsMonitorRelation.h"
#include "sarvik/db/EntityType.h"
#include "sarvik/db/MonitorProfile.h"

#include <QDataStream>
#include <QMimeData>
#include <QPainter>
#include <QSignalSpy>
#include <QStyleOptionViewItem>
#include <QtTest>

#include <memory>

using namespace sarvik;
using client::PinnedDoorsModel;
using Item = PinnedDoorsModel::DoorItem;

namespace {

// The image is filled because a QImage built from a size and a format starts with uninitialised
// pixels. The terminal flag keeps its default, so a test that wants a terminal tile sets it
// afterwards.
Item tile(int id, int order, const QString& name = QStringLiteral("Door"))
{
    Item item;
    item.id = id;
    item.order = order;
    item.name = name;
    item.image = QImage(20, 20, QImage::Format_ARGB32);
    item.image.fill(Qt::darkGreen);
    return item;
}

// Doors 3, 5, 7 and 9; the profile 1 holds 5 and 9.
struct Store
{
    std::shared_ptr<client::EntityManager> manager = std::make_shared<client::EntityManager>();
    std::shared_ptr<db::MonitorProfile> profile;

    // Builds the same four doors either way; only the profile's built-in flag differs, so a test
    // can show the flag's effect alone. Each linked door's relation takes the door's id as its
    // place: 5 for door 5, 9 for door 9.
    explicit Store(bool builtIn)
    {
        manager->setAsOwnerOfEntities(true);
        profile = add<db::MonitorProfile>(1);
        profile->setIsBuiltIn(builtIn);
        for (const int id : {3, 5, 7, 9}) {
            auto door = add<db::Door>(id);
            if (id == 5 || id == 9)
                door->addMonitorProfile(profile, std::make_shared<db::DoorsMonitorRelation>(id, true, false));
        }
    }
    template <typename T>
    std::shared_ptr<T> add(int id)
    {
        auto entity = std::make_shared<T>(true, nullptr, id);
        // Filing the entity under its own type number lets one template serve both profiles and
        // doors.
        manager->add(int(entity->getType()), entity);
        return entity;
    }
};

// Reads the tiles through index and data, as a view does, so the list is in row order. A
// terminal's id is raised by 999999 to keep it apart from door ids: terminal 7 would be listed as
// 1000006.
QList<int> idsOf(const PinnedDoorsModel& model)
{
    QList<int> ids;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex index = model.index(row, 0);
        // Validity is tested first because toInt() on an invalid variant gives 0, which would pass
        // for an id.
        const QVariant door = index.data(PinnedDoorsModel::DoorIdRole);
        ids << (door.isValid() ? door.toInt() : index.data(PinnedDoorsModel::TerminalIdRole).toInt() + 999999);
    }
    return ids;
}

// Encodes each entity as its type followed by its id, both qint32, so one entity takes 8 bytes.
// The casts fix that width, and the order must match what the model writes for a drag.
std::unique_ptr<QMimeData> payload(const QList<QPair<int, int>>& entities)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    for (const auto& [type, id] : entities)
        stream << qint32(type) << qint32(id);
    auto data = std::make_unique<QMimeData>();
    data->setData(QStringLiteral("application/sarvik.entity"), bytes);
    return data;
}

// The canvas is exactly one tile large and starts white, so a corner pixel that is still white
// means no ground was painted there.
QImage painted(const QString& name, bool selected)
{
    PinnedDoorsModel model(std::make_shared<client::EntityManager>(), std::nullopt);
    model.loadData({tile(1, 1, name)});
    QImage canvas(PinnedDoorsDelegate::m_widgetSize, QImage::Format_ARGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    QStyleOptionViewItem option;
    option.rect = QRect(QPoint(0, 0), PinnedDoorsDelegate::m_widgetSize);
    option.fontMetrics = painter.fontMetrics();
    if (selected)
        option.state |= QStyle::State_Selected;
    PinnedDoorsDelegate().paint(&painter, option, model.index(0, 0));
    return canvas;
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot whose name ends in _data
// fills the table for its namesake, which then runs once per row. The class has no fields, so no
// test depends on what another left behind.
class tst_PinnedDoorsModel : public QObject
{
    Q_OBJECT

private slots:
    void tilesAreSortedByOrderThenIdAndReplacedById();
    void aProfileThatIsNotBuiltInShowsOnlyItsDoors_data();
    void aProfileThatIsNotBuiltInShowsOnlyItsDoors();
    void aTerminalTileCarriesTheTerminalId();
    void aDragCarriesTheDoorTypeAndTileIds();
    void aDropNamesTheDoorAndTheTileItLandsOn_data();
    void aDropNamesTheDoorAndTheTileItLandsOn();
    void aTileIsPaintedOnlyWithAName_data();
    void aTileIsPaintedOnlyWithAName();
    void aWordTooWideEndsTheCaption();
};

void tst_PinnedDoorsModel::tilesAreSortedByOrderThenIdAndReplacedById()
{
    // Without a profile no tile is held back, even though this manager holds no doors.
    PinnedDoorsModel model(std::make_shared<client::EntityManager>(), std::nullopt);
    model.loadData({tile(5, 2), tile(9, 1), tile(3, 1)});
    // Doors 3 and 9 share order 1, so the id decides between them; door 5 has order 2 and comes
    // last.
    QCOMPARE(idsOf(model), QList<int>({3, 9, 5}));

    // A load merges: only door 9 is given, and 3 and 5 stay. Its new order 7 moves it from the
    // second row to the third.
    model.loadData({tile(9, 7, QStringLiteral("Back door"))});
    QCOMPARE(idsOf(model), QList<int>({3, 5, 9}));
    QCOMPARE(model.index(2, 0).data(Qt::DisplayRole).toString(), QStringLiteral("Back door"));
    QVERIFY(!model.indexOfDoor(4).isValid());
    QCOMPARE(model.indexOfDoor(5).row(), 1);
}

void tst_PinnedDoorsModel::aProfileThatIsNotBuiltInShowsOnlyItsDoors_data()
{
    QTest::addColumn<bool>("builtIn");
    QTest::addColumn<QList<int>>("shown");
    QTest::newRow("own profile") << false << QList<int>({5, 9});
    QTest::newRow("built-in profile") << true << QList<int>({3, 5, 7, 9});
}

void tst_PinnedDoorsModel::aProfileThatIsNotBuiltInShowsOnlyItsDoors()
{
    QFETCH(bool, builtIn);
    QFETCH(QList<int>, shown);
    Store store(builtIn);
    PinnedDoorsModel model(store.manager, 1);
    model.loadData({tile(3, 3), tile(5, 5), tile(7, 7), tile(9, 9)});
    QCOMPARE(idsOf(model), shown);

    // A door that leaves the profile loses its tile at the next load.
    const auto door = store.manager->getById<db::Door>(9);
    // Unlinking takes the profile and the relation itself, which is the second part of the pair
    // fetched here.
    door->removeMonitorProfile(store.profile, door->getOneMonitorProfile<1>(common::ConstantPredicate::All).second);
    // An empty load brings no tiles but still applies the profile again. Tile 9 goes for the
    // operator's own profile and stays for the built-in one, so the expected answer equals
    // builtIn.
    model.loadData({});
    QCOMPARE(idsOf(model).contains(9), builtIn);
}

void tst_PinnedDoorsModel::aTerminalTileCarriesTheTerminalId()
{
    PinnedDoorsModel model(std::make_shared<client::EntityManager>(), std::nullopt);
    // The offset is in the order as well as the id, which sorts the terminal behind door 4 and
    // puts it in row 1.
    Item terminal = tile(PinnedDoorsModel::TerminalIdOffset + 7, PinnedDoorsModel::TerminalIdOffset + 7);
    terminal.terminal = true;
    model.loadData({terminal, tile(4, 4)});
    const QModelIndex index = model.index(1, 0);
    QVERIFY(!index.data(PinnedDoorsModel::DoorIdRole).isValid());
    QCOMPARE(index.data(PinnedDoorsModel::TerminalIdRole).toInt(), 7);
    QVERIFY(!model.index(0, 0).data(PinnedDoorsModel::TerminalIdRole).isValid());
}

void tst_PinnedDoorsModel::aDragCarriesTheDoorTypeAndTileIds()
{
    PinnedDoorsModel model(std::make_shared<client::EntityManager>(), std::nullopt);
    model.loadData({tile(3, 1), tile(8, 2)});
    // The caller owns the returned object, hence the unique_ptr. The indexes are passed in reverse
    // row order with an invalid one between them.
    std::unique_ptr<QMimeData> data(model.mimeData({model.index(1, 0), QModelIndex(), model.index(0, 0)}));
    QByteArray bytes = data->data(QStringLiteral("application/sarvik.entity"));
    QDataStream stream(&bytes, QIODevice::ReadOnly);
    QList<qint32> values;
    while (!stream.atEnd()) {
        qint32 value = 0;
        stream >> value;
        values << value;
    }
    // The pairs follow the order of the indexes passed, not the rows, and the invalid index adds
    // nothing: type 24 with door 8, then type 24 with door 3.
    QCOMPARE(values, QList<qint32>({24, 8, 24, 3}));

    PinnedDoorsModel other(std::make_shared<client::EntityManager>(), std::nullopt);
    other.loadData({tile(1, 1)});
    // An index that belongs to another model is refused with an exception.
    QVERIFY_EXCEPTION_THROWN(model.mimeData({other.index(0, 0)}), std::runtime_error);
}

void tst_PinnedDoorsModel::aDropNamesTheDoorAndTheTileItLandsOn_data()
{
    QTest::addColumn<int>("ontoRow");
    QTest::addColumn<int>("beforeRow"); // a drop between tiles, before this one
    QTest::addColumn<int>("action");
    QTest::addColumn<int>("doorId");
    QTest::addColumn<QList<int>>("emitted"); // id, pos among the others; empty: none
    // The position counts the other tiles before the new place. Door 5 dropped onto door 7 leaves
    // 3, 7, 9 and goes in at 2, giving 3, 7, 5, 9.
    QTest::newRow("onto the third tile") << 2 << -1 << int(Qt::MoveAction) << 5 << QList<int>({5, 2});
    QTest::newRow("past the last tile") << -1 << -1 << int(Qt::MoveAction) << 5 << QList<int>({5, 3});
    QTest::newRow("a later door between the first two") << -1 << 1 << int(Qt::MoveAction) << 9 << QList<int>({9, 1});
    // Before row 2 lies between 5 and 7. Door 3 itself stood ahead of that place, so the position
    // is 2 - 1 = 1, giving 5, 3, 7, 9.
    QTest::newRow("the first door between the second and third")
        << -1 << 2 << int(Qt::MoveAction) << 3 << QList<int>({3, 1});
    QTest::newRow("ignored") << 2 << -1 << int(Qt::IgnoreAction) << 5 << QList<int>();
    QTest::newRow("not in the store") << 2 << -1 << int(Qt::MoveAction) << 42 << QList<int>();
}

void tst_PinnedDoorsModel::aDropNamesTheDoorAndTheTileItLandsOn()
{
    QFETCH(int, ontoRow);
    QFETCH(int, beforeRow);
    QFETCH(int, action);
    QFETCH(int, doorId);
    QFETCH(QList<int>, emitted);
    Store store(true);
    PinnedDoorsModel model(store.manager, std::nullopt);
    model.loadData({tile(3, 1), tile(5, 2), tile(7, 3), tile(9, 4)});
    QSignalSpy dropped(&model, &PinnedDoorsModel::doorDropped);
    const auto data = payload({{24, doorId}});
    const QModelIndex onto = ontoRow < 0 ? QModelIndex() : model.index(ontoRow, 0);

    // The question is put with MoveAction in every row, so only the door missing from the store is
    // turned down, not the ignored drop.
    QCOMPARE(model.canDropMimeData(data.get(), Qt::MoveAction, beforeRow, -1, onto), doorId != 42);
    // The drop returns true even when nothing comes of it; only the signal tells whether a door is
    // to move.
    QVERIFY(model.dropMimeData(data.get(), Qt::DropAction(action), beforeRow, -1, onto));
    QCOMPARE(dropped.size(), emitted.isEmpty() ? 0 : 1);
    if (!emitted.isEmpty())
        QCOMPARE(QList<int>({dropped[0][0].toInt(), dropped[0][1].toInt()}), emitted);
}

// The names "0" and "False" count as no name, like an empty one. The "False" row is selected too,
// which shows that selection alone paints no ground.
void tst_PinnedDoorsModel::aTileIsPaintedOnlyWithAName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<QColor>("ground");
    QTest::newRow("empty") << QString() << false << QColor(Qt::white);
    QTest::newRow("zero") << QStringLiteral("0") << false << QColor(Qt::white);
    QTest::newRow("false") << QStringLiteral("False") << true << QColor(Qt::white);
    QTest::newRow("named") << QStringLiteral("Lobby") << false << QColor(242, 242, 242);
    QTest::newRow("named, selected") << QStringLiteral("Lobby") << true << QColor(QStringLiteral("#C1DEEC"));
}

void tst_PinnedDoorsModel::aTileIsPaintedOnlyWithAName()
{
    QFETCH(QString, name);
    QFETCH(bool, selected);
    QFETCH(QColor, ground);
    const QImage canvas = painted(name, selected);
    QCOMPARE(QColor(canvas.pixel(0, 0)), ground);
    QCOMPARE(PinnedDoorsDelegate().sizeHint({}, {}), QSize(82, 97));
}

void tst_PinnedDoorsModel::aWordTooWideEndsTheCaption()
{
    const QFontMetrics metrics(QFont(QStringLiteral("Sans"), 10));
    // Forty wide letters far exceed the 72 pixels checked below, whatever font stands in for Sans.
    const QString wide(40, QLatin1Char('W'));
    const QString caption =
        PinnedDoorsDelegate::caption(QStringLiteral("Main ") + wide + QStringLiteral(" door"), metrics);
    QVERIFY2(caption.startsWith(QStringLiteral("Main ")) && !caption.endsWith(QStringLiteral("door")),
             qPrintable(caption));
    // Skips the five characters of "Main " and measures what is left of the wide word, which must
    // fit the line by itself.
    QVERIFY(metrics.horizontalAdvance(caption.mid(5)) <= 72);
    QCOMPARE(PinnedDoorsDelegate::caption(QStringLiteral("Side door"), metrics), QStringLiteral("Side door"));
}

// Supplies main() with the application object that fonts and painting need. The .moc include below
// is required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(tst_PinnedDoorsModel)
#include "tst_PinnedDoorsModel.moc"
