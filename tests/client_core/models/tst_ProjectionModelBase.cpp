/*
 * Reads the last row of a ProjectionModelBase subclass and of an EntityModel through the plain
 * QAbstractItemModel interface, and checks that both emit the same rowAccessed signal, once, for
 * the display role.
 */
#include "models/EntityModel.h"
#include "models/ProjectionModelBase.h"

#include <QSignalSpy>
#include <QtTest>

using sarvik::client::core::EntityModel;
using sarvik::client::core::ProjectionModelBase;

namespace {

// Two rows of projected numbers, announcing each row read for display.
class Squares : public ProjectionModelBase
{
public:
    int rowCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : 2; }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : 1; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole)
            return QVariant();
        Q_EMIT rowAccessed(index.parent(), index.row());
        return index.row() * index.row();
    }
};

} // namespace

class ProjectionModelBaseTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void bothModelKindsAnnounceRowsAlike();
};

void ProjectionModelBaseTest::bothModelKindsAnnounceRowsAlike()
{
    // Lazy loaders connect by the signal's signature, whatever the model.
    Squares projection;
    EntityModel entities(nullptr);
    entities.addAuxItem({"only"}, 1);
    for (QAbstractItemModel* model :
         {static_cast<QAbstractItemModel*>(&projection), static_cast<QAbstractItemModel*>(&entities)}) {
        // QAbstractItemModel declares no rowAccessed, so the spy has to find it by its text;
        // isValid() is false if a model's signature differs.
        QSignalSpy accessed(model, SIGNAL(rowAccessed(QModelIndex, int)));
        QVERIFY(accessed.isValid());
        // The tooltip read must stay silent. It comes before the display read, so a count of one
        // rules out an emission here.
        model->index(model->rowCount() - 1, 0).data(Qt::ToolTipRole);
        model->index(model->rowCount() - 1, 0).data();
        QCOMPARE(accessed.count(), 1);
        QCOMPARE(accessed.at(0).at(1).toInt(), model->rowCount() - 1);
    }
}

QTEST_GUILESS_MAIN(ProjectionModelBaseTest)
#include "tst_ProjectionModelBase.moc"
