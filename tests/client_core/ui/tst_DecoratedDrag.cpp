/*
 * Runs one drag from a plain widget and counts the signals it sends.
 */
#include "ui/DecoratedDrag.h"

#include <QMimeData>
#include <QSignalSpy>
#include <QtTest>

using sarvik::client::DecoratedDrag;

Q_DECLARE_METATYPE(QMimeData*)

class DecoratedDragTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { qRegisterMetaType<QMimeData*>(); }

    // Nothing takes the data here (no window system drags offscreen): the
    // start is told, a drop is not.
    void aDragNobodyTakesIsNotReportedAsDropped()
    {
        QWidget source;
        auto* drag = new DecoratedDrag(&source);
        auto* mime = new QMimeData;
        mime->setText(QStringLiteral("E:63:7"));
        drag->setMimeData(mime);
        // Both spies must be made before exec(), since a spy records only what is emitted after
        // its construction.
        QSignalSpy started(drag, &DecoratedDrag::dragStarted);
        QSignalSpy dropped(drag, &DecoratedDrag::dropped);

        drag->exec();

        QCOMPARE(started.size(), 1);
        QCOMPARE(started.first().first().value<QMimeData*>(), mime);
        QCOMPARE(dropped.size(), 0);
        // The drag still belongs to the source widget, which deletes it when it goes out of scope
        // at the end of the test.
        QCOMPARE(drag->parent(), &source);
    }
};

QTEST_MAIN(DecoratedDragTest)
#include "tst_DecoratedDrag.moc"
