// The event list's event type tree: its categories and codes, what a
// checked category reports, and a filter that empties a category.

#include "selectors/EventTypeEmptyFilter.h"
#include "selectors/FilteredEventTypeSelectorModel.h"

#include "entitymanager/EntityManager.h"
#include "models/EntityModelItem.h"

#include <QtTest>

using namespace sarvik;
using namespace sarvik::client::core;

namespace {

// Keeps every code but the anti-passback ones.
struct NoAntiPassback
{
    // Static, as the class is passed to the model as a template argument and no object of it is
    // made.
    static bool accepts(db::EventCode code) { return db::toInt(code) != 230 && db::toInt(code) != 231; }
};

// Top-level rows in model order, so comparisons with this list check the order of the categories
// too.
QStringList groups(const QAbstractItemModel& model)
{
    QStringList names;
    for (int row = 0; row < model.rowCount(); ++row)
        names << model.index(row, 0).data().toString();
    return names;
}

// An unknown name gives an invalid index, which stands for the root: rowCount() would then count
// the categories, 7 in the full tree, instead of failing.
QModelIndex group(const QAbstractItemModel& model, const QString& name)
{
    for (int row = 0; row < model.rowCount(); ++row)
        if (model.index(row, 0).data().toString() == name)
            return model.index(row, 0);
    return {};
}

} // namespace

class EventTypeSelectorModelTest : public QObject
{
    Q_OBJECT

private slots:
    void theCategoriesHoldTheirOfferedCodes();
    void aCheckedCategoryReportsItsCodesOnly();
    void aCategoryWithoutCodesIsLeftOut();
};

void EventTypeSelectorModelTest::theCategoriesHoldTheirOfferedCodes()
{
    // A fresh EntityManager will do, since the tree is made of event codes and not of entities.
    FilteredEventTypeSelectorModel<EventTypeEmptyFilter> model(std::make_shared<client::EntityManager>());
    QCOMPARE(groups(model),
             (QStringList{"System events", "Error events", "Anti-passback", "Alerts", "Open/close events",
                          "Door events", "External I/O events"}));
    QCOMPARE(model.rowCount(group(model, "Anti-passback")), 2);
    // Codes in the listed order: 1, 2, 3, 50 ...
    const QModelIndex system = group(model, "System events");
    QList<int> first;
    for (int row = 0; row < 4; ++row)
        first << model.item(model.index(row, 0, system))->auxData();
    // A code is stored as its value times -8: 1 gives -8 and 50 gives -400. Being negative, it
    // cannot be mistaken for a category value.
    QCOMPARE(first, (QList<int>{-8, -16, -24, -400}));
    // Door events list 311 of their own; codes never offered (502, 505) are absent.
    QCOMPARE(model.rowCount(group(model, "Door events")), 14);
    QCOMPARE(model.rowCount(group(model, "External I/O events")), 15);
}

void EventTypeSelectorModelTest::aCheckedCategoryReportsItsCodesOnly()
{
    FilteredEventTypeSelectorModel<EventTypeEmptyFilter> model(std::make_shared<client::EntityManager>());
    model.setChecked(group(model, "Anti-passback"), true);
    // Only the category was checked, yet the report holds its two codes and not the category's own
    // value.
    QCOMPARE(model.getCheckedAuxItems(), (QList<int>{-8 * 230, -8 * 231}));
    QCOMPARE(EventTypeSelectorModel::codesOf(model.getCheckedAuxItems()), (QList<int>{230, 231}));
    // Category values (1 to 7) are no codes.
    QCOMPARE(EventTypeSelectorModel::codesOf({3, 4, -8 * 500}), QList<int>{500});
}

void EventTypeSelectorModelTest::aCategoryWithoutCodesIsLeftOut()
{
    // This filter rejects both codes of the category, which leaves it empty; it vanishes and six
    // of the seven categories remain.
    FilteredEventTypeSelectorModel<NoAntiPassback> model(std::make_shared<client::EntityManager>());
    QVERIFY(!groups(model).contains("Anti-passback"));
    QCOMPARE(groups(model).size(), 6);
}

QTEST_MAIN(EventTypeSelectorModelTest)
#include "tst_EventTypeSelectorModel.moc"
