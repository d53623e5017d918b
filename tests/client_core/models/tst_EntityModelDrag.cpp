/*
 * Tests dragging rows out of one entity model and dropping them into another, through real views
 * and through the payload text alone. A fixture shares one manager between a source and a target
 * model, so an id read from a payload leads back to the very object that was dragged. The source
 * writes the text in mimeData(), the target reads it in decodeMimeData(), and dropMimeData() turns
 * the result into rows under the drop parent. Decoding returns entities and aux rows as two lists,
 * so their order relative to each other in the payload is lost.
 */
#include "ModelTestSupport.h"

#include "entitymanager/EntityManager.h"
#include "models/EntityModel.h"
#include "models/EntityModelMimeData.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QTreeView>
#include <QtTest>

using namespace sarvik;
using client::EntityManager;
using client::core::EntityModel;
using client::core::EntityModelMimeData;

namespace {

// A model that takes drops of entity rows, as a page's target view does.
class DropModel : public EntityModel
{
public:
    using EntityModel::decodeMimeData;
    using EntityModel::EntityModel;

    // A view compares these formats with the dragged data before it accepts the drag enter event.
    QStringList mimeTypes() const override { return {mimeType()}; }
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        // The flag is added for an invalid index too, so a drop on the empty part of a view is
        // possible as well.
        return EntityModel::flags(index) | Qt::ItemIsDropEnabled;
    }

    // The row and column of the drop are ignored: entries go under parent with no position passed
    // on. The result is false when nothing was decoded, which readPayload() relies on.
    bool dropMimeData(const QMimeData* data, Qt::DropAction, int, int, const QModelIndex& parent) override
    {
        const DecodedMimeData decoded = decodeMimeData(data);
        for (const auto& entity : decoded.first)
            addEntity(entity, parent);
        for (const auto& aux : decoded.second)
            addAuxItem(aux.first, aux.second, parent);
        return !decoded.first.isEmpty() || !decoded.second.isEmpty();
    }
};

struct Fixture
{
    Fixture()
    {
        for (const char* name : {"Cecil", "Anna", "Bela"}) {
            // The size is read before the user is appended, so the ids are Cecil 1, Anna 2 and
            // Bela 3.
            users << modeltest::user(users.size() + 1, name);
            manager->add(int(db::EntityType::User), users.last());
        }
        source.addEntities(users);
        source.setEntityTypeDraggable(db::EntityType::User, true);
    }

    // Entries as "E:<id>" and "A:<id>:[text,...]".
    QStringList decoded(const QMimeData* mime) const
    {
        QStringList entries;
        const auto result = target.decodeMimeData(mime);
        // A null entity is written as "E:null", so it would show up in a comparison instead of
        // crashing the test.
        for (const auto& entity : result.first)
            entries << QStringLiteral("E:%1").arg(entity ? QString::number(entity->getId()) : "null");
        for (const auto& aux : result.second)
            entries << QStringLiteral("A:%1:[%2]").arg(aux.second).arg(QStringList(aux.first).join(','));
        return entries;
    }

    std::shared_ptr<EntityManager> manager = std::make_shared<EntityManager>();
    QList<std::shared_ptr<db::User>> users;
    // The columns stand before the models, which get their addresses. Members are destroyed in
    // reverse order, so the columns outlive both models.
    modeltest::NameColumn name;
    modeltest::NameColumn second{QStringLiteral("Second")};
    DropModel source{manager, {&name, &second}};
    DropModel target{manager, {&name, &second}};
};

std::unique_ptr<QMimeData> ownPayload(const QString& text)
{
    // The class matters, not just the format: foreignPayloadIsRefused() fills a plain QMimeData
    // and gets nothing back.
    auto mime = std::make_unique<EntityModelMimeData>();
    mime->setData(EntityModelMimeData::mimeType(), text.toUtf8());
    return mime;
}

} // namespace

class EntityModelDragTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void dragBetweenTwoViews();
    void writtenPayload();
    void readPayload_data();
    void readPayload();
    void foreignPayloadIsRefused();
};

void EntityModelDragTest::dragBetweenTwoViews()
{
    Fixture f;
    f.target.addAuxItem({"Dropped here"}, 1);
    QTreeView from, to;
    from.setModel(&f.source);
    from.setSelectionMode(QAbstractItemView::ExtendedSelection);
    from.setDragEnabled(true);
    to.setModel(&f.target);
    to.setAcceptDrops(true);
    to.setDragDropMode(QAbstractItemView::DragDrop);
    from.show();
    to.show();
    QVERIFY(QTest::qWaitForWindowExposed(&to));

    // Anna and Cecil picked with the mouse; the view drags what its model gives.
    QTest::mouseClick(from.viewport(), Qt::LeftButton, {}, from.visualRect(f.source.index(0, 0)).center());
    QTest::mouseClick(from.viewport(), Qt::LeftButton, Qt::ControlModifier,
                      from.visualRect(f.source.index(2, 1)).center());
    QModelIndexList dragged;
    for (const QModelIndex& index : from.selectionModel()->selectedIndexes()) {
        if (f.source.flags(index) & Qt::ItemIsDragEnabled)
            dragged << index;
    }
    // A tree view selects whole rows by default, so two clicked rows of two columns give four
    // indexes.
    QCOMPARE(dragged.size(), 4);
    // The caller owns the data. The events below hold just a raw pointer to it, so it has to live
    // until the drop is handled.
    std::unique_ptr<QMimeData> mime(f.source.mimeData(dragged));

    // Dropped onto the aux row of the other view.
    const QPoint at = to.visualRect(f.target.index(0, 0)).center();
    // The centre of a row counts as on the item, so the view passes the aux row as parent. Near an
    // edge the drop would go beside it, under the root.
    QDragEnterEvent enter(at, Qt::CopyAction, mime.get(), Qt::LeftButton, {});
    QApplication::sendEvent(to.viewport(), &enter);
    QVERIFY(enter.isAccepted());
    QDragMoveEvent move(at, Qt::CopyAction, mime.get(), Qt::LeftButton, {});
    QApplication::sendEvent(to.viewport(), &move);
    QVERIFY(move.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, mime.get(), Qt::LeftButton, {});
    QApplication::sendEvent(to.viewport(), &drop);
    QVERIFY(drop.isAccepted());

    // One entry per cell: each user twice, the very objects of the manager.
    const QModelIndex group = f.target.index(0, 0);
    QCOMPARE(modeltest::dump(f.target, group), (QStringList{"Anna|Anna", "Anna|Anna", "Cecil|Cecil", "Cecil|Cecil"}));
    QCOMPARE(f.target.getEntity(f.target.index(0, 0, group)), std::shared_ptr<db::Entity>(f.users[1]));

    // Aux rows are never dragged; other entity types only when made draggable.
    const QModelIndex aux = f.source.addAuxItem({"Aux"}, 3);
    QVERIFY(!(f.source.flags(aux) & Qt::ItemIsDragEnabled));
    f.source.setEntityTypeDraggable(db::EntityType::User, false);
    QVERIFY(!(f.source.flags(f.source.index(1, 0)) & Qt::ItemIsDragEnabled));
    QCOMPARE(f.source.supportedDragActions(), Qt::CopyAction | Qt::MoveAction);
}

void EntityModelDragTest::writtenPayload()
{
    Fixture f;
    const QModelIndex plain = f.source.addAuxItem({"All", "Everyone"}, -1);
    const QModelIndex single = f.source.addAuxItem({"One"}, 5);
    const QModelIndex empty = f.source.addAuxItem({"", "", ""}, 7);
    const QModelIndex special = f.source.addAuxItem({"a;b", "c:d|e\\"}, 8);
    const QModelIndex anna = f.source.indexOfEntity(f.users[1]);

    const auto payload = [&f](const QModelIndexList& indexes) {
        std::unique_ptr<QMimeData> mime(f.source.mimeData(indexes));
        return QString::fromUtf8(mime->data(EntityModel::mimeType()));
    };
    // The second column of Anna writes her entry again, and the invalid index writes nothing. E
    // entries end in the entity id; A entries hold the aux id and then the texts joined by "|".
    QCOMPARE(payload({anna, anna.sibling(anna.row(), 1), plain, single, QModelIndex()}),
             QString("E:63:2;E:63:2;A:-1:All|Everyone;A:5:One"));
    // Three empty texts leave two separators, so their number can still be read back.
    QCOMPARE(payload({empty}), QString("A:7:||"));
    QCOMPARE(payload({special}), QString("A:8:a\\;b|c\\:d\\|e\\\\"));

    // Read back, texts and all.
    std::unique_ptr<QMimeData> mime(f.source.mimeData({special, empty, anna}));
    QCOMPARE(f.decoded(mime.get()), (QStringList{"E:2", "A:8:[a;b,c:d|e\\]", "A:7:[,,]"}));
    QCOMPARE(f.target.decodeMimeData(mime.get()).first.first(), std::shared_ptr<db::Entity>(f.users[1]));
}

void EntityModelDragTest::readPayload_data()
{
    QTest::addColumn<QString>("payload");
    QTest::addColumn<QStringList>("decoded");

    QTest::newRow("entities") << "E:63:1;E:63:3" << QStringList{"E:1", "E:3"};
    QTest::newRow("unknown entities are left out") << "E:63:1;E:63:999;E:23:1" << QStringList{"E:1"};
    QTest::newRow("empty aux texts") << "A:-1:||" << QStringList{"A:-1:[,,]"};
    QTest::newRow("empty payload") << "" << QStringList{};
    // One bad entry voids the whole payload: "E:63:1;" starts with a valid entry, yet the empty
    // one after it leaves nothing decoded.
    const QStringList malformed{"E:63",    "E:x:1",   "E:63:1:9", "X:1:a",         "A:1",    "A:y:a",
                                "A:1:a\\", "E:63:1;", ";E:63:1",  "E:63:1;;A:1:a", "e:63:1", "E:63:1.5"};
    for (const QString& payload : malformed)
        QTest::addRow("malformed %s", qPrintable(payload)) << payload << QStringList{};
}

void EntityModelDragTest::readPayload()
{
    QFETCH(QString, payload);
    QFETCH(QStringList, decoded);

    Fixture f;
    const auto mime = ownPayload(payload);
    QCOMPARE(f.decoded(mime.get()), decoded);
    QCOMPARE(f.target.dropMimeData(mime.get(), Qt::CopyAction, -1, -1, QModelIndex()), !decoded.isEmpty());
}

void EntityModelDragTest::foreignPayloadIsRefused()
{
    // Data in our format that another program put there: nothing is read.
    Fixture f;
    QMimeData foreign;
    // The same kind of entries decode well in readPayload(), so the refusal comes from the
    // container and not from the text.
    foreign.setData(EntityModel::mimeType(), "E:63:1;A:1:x");
    QVERIFY(f.decoded(&foreign).isEmpty());
    QCOMPARE(f.target.rowCount(), 0);
}

QTEST_MAIN(EntityModelDragTest)
#include "tst_EntityModelDrag.moc"
