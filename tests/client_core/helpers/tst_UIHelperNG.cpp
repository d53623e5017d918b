// The ready-made row icons, stacked cell delegates and the user selectors'
// order, through the helper plug-ins call.
#include "selectors/UIHelperNG.h"

#include "entitymanager/EntityManager.h"
#include "models/CustomRoles.h"
#include "models/EntityModel.h"
#include "models/EntityModelItem.h"
#include "delegates/DelegateWidget.h"
#include "delegates/WidgetStackerDelegate.h"

#include "sarvik/db/Department.h"
#include "sarvik/db/User.h"

#include <QLabel>
#include <QStandardItemModel>
#include <QtTest>

#include <functional>

using namespace sarvik;
using client::UIHelperNG;
using client::core::DelegateWidget;
using client::core::EntityModelItem;
using client::core::WidgetStackerDelegate;

namespace {

using Factory = std::function<DelegateWidget*(QObject*)>;

int sign(int value)
{
    return (value > 0) - (value < 0);
}

// Departments and users by name; a user whose name starts with "~" is deleted.
struct People
{
    std::shared_ptr<client::EntityManager> manager = std::make_shared<client::EntityManager>();
    QObject owner;

    People() { manager->setAsOwnerOfEntities(true); }

    std::shared_ptr<db::Entity> entity(const QString& spec)
    {
        if (spec.startsWith("dep:")) {
            auto department = std::static_pointer_cast<db::Department>(manager->create(db::Department::type));
            department->setName(spec.mid(4));
            return department;
        }
        auto user = std::static_pointer_cast<db::User>(manager->create(db::User::type));
        const bool deleted = spec.startsWith('~');
        user->setDisplayName(deleted ? spec.mid(1) : spec);
        if (deleted)
            user->setHistoricValidTo(QDateTime(QDate(2024, 5, 1), QTime(12, 0)));
        return user;
    }
    EntityModelItem* item(const QString& spec)
    {
        if (spec == "aux")
            return new EntityModelItem(&owner, QList<QString>{QStringLiteral("(Users not in departments)")}, 0, nullptr,
                                       Qt::AscendingOrder, {});
        return new EntityModelItem(&owner, entity(spec), nullptr, Qt::AscendingOrder, {});
    }
};

} // namespace

Q_DECLARE_METATYPE(Factory)

class UIHelperNGTest : public QObject
{
    Q_OBJECT

private slots:
    void iconsShowWhereTheRowHasText_data();
    void iconsShowWhereTheRowHasText();
    void onlyTheInfoIconChangesUnderTheMouse();
    void stackedDelegatesUseOneSide();
    void userOrder_data();
    void userOrder();
    void userSelectorListsDepartmentsThenCurrentThenDeletedUsers();
};

void UIHelperNGTest::iconsShowWhereTheRowHasText_data()
{
    QTest::addColumn<Factory>("factory");
    QTest::addColumn<int>("role");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("visible");
    const Factory info = &UIHelperNG::createInfoIconDelegateWidget;
    const Factory warning = &UIHelperNG::createWarningIconDelegateWidget;
    QTest::newRow("info text") << info << int(client::InfoTooltipRole) << QVariant("Door left open") << true;
    QTest::newRow("info, empty text") << info << int(client::InfoTooltipRole) << QVariant(QString("")) << true;
    QTest::newRow("info, no value") << info << int(client::InfoTooltipRole) << QVariant() << false;
    QTest::newRow("info, only a warning") << info << int(client::WarningTooltipRole) << QVariant("Expired") << false;
    QTest::newRow("warning text") << warning << int(client::WarningTooltipRole) << QVariant("Expired") << true;
    QTest::newRow("warning, no value") << warning << int(client::WarningTooltipRole) << QVariant() << false;
    QTest::newRow("warning, only an info") << warning << int(client::InfoTooltipRole) << QVariant("Note") << false;
}

void UIHelperNGTest::iconsShowWhereTheRowHasText()
{
    QFETCH(Factory, factory);
    QFETCH(int, role);
    QFETCH(QVariant, value);
    QFETCH(bool, visible);
    QStandardItemModel model(1, 1);
    model.setData(model.index(0, 0), value, role);
    QObject parent;
    DelegateWidget* icon = factory(&parent);
    QCOMPARE(icon->parent(), &parent);
    QCOMPARE(icon->getWidgetWidth(), 24);
    QCOMPARE(icon->isWidgetVisible(model.index(0, 0)), visible);

    QWidget cell;
    auto* label = qobject_cast<QLabel*>(icon->createWidget(&cell, {}, model.index(0, 0)));
    QVERIFY(label);
    QVERIFY(!label->pixmap(Qt::ReturnByValue).isNull());
    QCOMPARE(label->toolTip(), visible ? value.toString() : QString());
}

void UIHelperNGTest::onlyTheInfoIconChangesUnderTheMouse()
{
    QStandardItemModel model(1, 1);
    model.setData(model.index(0, 0), "text", client::InfoTooltipRole);
    model.setData(model.index(0, 0), "text", client::WarningTooltipRole);
    QObject parent;
    QWidget cell;
    for (const auto& [factory, changes] : {std::pair{&UIHelperNG::createInfoIconDelegateWidget, true},
                                           std::pair{&UIHelperNG::createWarningIconDelegateWidget, false}}) {
        auto* label = qobject_cast<QLabel*>(factory(&parent)->createWidget(&cell, {}, model.index(0, 0)));
        QVERIFY(label);
        const qint64 normal = label->pixmap(Qt::ReturnByValue).cacheKey();
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(label, &enter);
        const QPixmap hovered = label->pixmap(Qt::ReturnByValue);
        QVERIFY(!hovered.isNull());
        QCOMPARE(hovered.cacheKey() != normal, changes);
        QCOMPARE(hovered.size(), QSize(24, 24));
    }
}

void UIHelperNGTest::stackedDelegatesUseOneSide()
{
    QObject parent;
    DelegateWidget* icon = UIHelperNG::createInfoIconDelegateWidget(&parent);
    const WidgetStackerDelegate* left = UIHelperNG::createLeftStackedWidgetDelegate(icon, &parent);
    const WidgetStackerDelegate* right = UIHelperNG::createRightStackedWidgetDelegate(icon, &parent);
    QCOMPARE(left->parent(), &parent);
    QCOMPARE(right->parent(), &parent);
    const QList<DelegateWidget*> one{icon};
    QCOMPARE(left->items().value(WidgetStackerDelegate::Left), one);
    QVERIFY(left->items().value(WidgetStackerDelegate::Right).isEmpty());
    QVERIFY(right->items().value(WidgetStackerDelegate::Left).isEmpty());
    QCOMPARE(right->items().value(WidgetStackerDelegate::Right), one);
}

void UIHelperNGTest::userOrder_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("expected"); // 2: as the locale compares the two names
    QTest::newRow("department before user") << "dep:Zeta"
                                            << "Abe" << -1;
    QTest::newRow("user after department") << "Abe"
                                           << "dep:Zeta" << 1;
    QTest::newRow("department before deleted user") << "dep:Zeta"
                                                    << "~Abe" << -1;
    QTest::newRow("two departments, case") << "dep:apple"
                                           << "dep:Banana" << 2;
    QTest::newRow("two departments, accents") << "dep:Élan"
                                              << "dep:Eve" << 2;
    QTest::newRow("current before deleted, whatever the names") << "Zed"
                                                                << "~Abe" << -1;
    QTest::newRow("deleted after current") << "~Abe"
                                           << "Zed" << 1;
    QTest::newRow("two current users by name") << "Ödön"
                                               << "Otto" << 2;
    QTest::newRow("two deleted users by name") << "~bob"
                                               << "~Ann" << 2;
    QTest::newRow("same name") << "Ann"
                               << "Ann" << 0;
    QTest::newRow("aux row against a user") << "aux"
                                            << "Ann" << 0;
    QTest::newRow("user against an aux row") << "dep:Top"
                                             << "aux" << 0;
    QTest::newRow("missing item") << ""
                                  << "Ann" << 0;
}

void UIHelperNGTest::userOrder()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, expected);
    People people;
    EntityModelItem* first = a.isEmpty() ? nullptr : people.item(a);
    EntityModelItem* second = people.item(b);
    if (expected == 2) {
        const auto name = [](const QString& spec) {
            return spec.mid(spec.startsWith("dep:") ? 4 : spec.startsWith('~') ? 1 : 0);
        };
        expected = sign(name(a).localeAwareCompare(name(b)));
    }
    QCOMPARE(sign(UIHelperNG::userSelectorCustomOrderer()(first, second)), expected);
}

void UIHelperNGTest::userSelectorListsDepartmentsThenCurrentThenDeletedUsers()
{
    People people;
    client::core::EntityModel model(people.manager);
    model.setCustomOrderer(UIHelperNG::userSelectorCustomOrderer());
    QHash<const db::Entity*, QString> names;
    for (const QString spec : {"~Abe", "Yan", "dep:Zeta", "~Ada", "Bob", "dep:Alpha"}) {
        const auto entity = people.entity(spec);
        names.insert(entity.get(), spec);
        model.addEntity(entity);
    }
    model.sort(0, Qt::AscendingOrder);
    QStringList order;
    for (int row = 0; row < model.rowCount(); ++row)
        order << names.value(model.getEntity(model.index(row, 0)).get());
    QCOMPARE(order, (QStringList{"dep:Alpha", "dep:Zeta", "Bob", "Yan", "~Abe", "~Ada"}));
}

QTEST_MAIN(UIHelperNGTest)
#include "tst_UIHelperNG.moc"
