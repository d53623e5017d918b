#include "FacadeFixture.h"

#include "local/LocalBackendContext.h"
#include "local/facades/LocalGetCardService.h"

#include "sarvik/common/ServiceTags.h"

#include "sauce/Injector.h"

#include <QRegularExpression>
#include <QTest>

using namespace sarvik;
using local::LocalBackendContext;
using local::TaskPtr;
using StopRead = common::MethodTraits<common::GetCardService_StopRead>::Slot;
using StopReadSerial = common::MethodTraits<common::GetCardService_StopReadSerial>::Slot;
using ProxyOfGetCard = sauce::Named<common::IGetCardService, common::svctag::ServiceProxy>;

namespace {

TaskPtr noTask(int)
{
    return nullptr;
}

qorb::any candidate(const QString& kind, const std::function<TaskPtr(int)>& body)
{
    if (kind == QLatin1String("exact type"))
        return StopRead(body);
    if (kind == QLatin1String("lambda"))
        return [body](int reader) { return body(reader); };
    if (kind == QLatin1String("function pointer"))
        return &noTask;
    if (kind == QLatin1String("other signature"))
        return std::function<TaskPtr(long)>([body](long reader) { return body(int(reader)); });
    if (kind == QLatin1String("type of another method"))
        return StopReadSerial([body](QString) { return body(0); });
    return {};
}

} // namespace

class tst_LocalBackendContext : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void tableHasEveryInstallableMethod();
    void installation_data();
    void installation();
    void backendInstallsThroughLatestInjector();
    void injectorAndContextAreReleasedTogether();

private:
    std::shared_ptr<sauce::Injector> injector;
    std::unique_ptr<LocalBackendContext> context;
};

void tst_LocalBackendContext::init()
{
    common::BackendContext::setServiceInstaller([](common::BackendContext&) {});
    injector = buildInjector();
    context = std::make_unique<LocalBackendContext>();
    logIn(QStringLiteral("root"));
}

void tst_LocalBackendContext::cleanup()
{
    common::BackendContext::setServiceInstaller({});
    context.reset();
    injector.reset();
    logIn(QString());
}

void tst_LocalBackendContext::tableHasEveryInstallableMethod()
{
    QCOMPARE(int(LocalBackendContext::methodSlotTable(*context).size()), 464);
}

void tst_LocalBackendContext::installation_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("exact type") << "exact type" << true;
    QTest::newRow("lambda") << "lambda" << false;
    QTest::newRow("function pointer") << "function pointer" << false;
    QTest::newRow("other signature") << "other signature" << false;
    QTest::newRow("type of another method") << "type of another method" << false;
    QTest::newRow("nothing") << "nothing" << false;
}

void tst_LocalBackendContext::installation()
{
    QFETCH(QString, kind);
    QFETCH(bool, accepted);

    context->setInjector(injector);
    auto table = LocalBackendContext::methodSlotTable(*context);
    const auto facade = injector->get<ProxyOfGetCard>();
    const auto tasks = injector->get<sauce::Named<qorb::common::AsyncTaskService>>();
    QStringList served;
    const auto serve = [&served, tasks](const QString& by) {
        return [&served, tasks, by](int) {
            served << by;
            return tasks->createNoOpTask();
        };
    };
    const auto first = std::make_shared<int>();
    table.at(typeid(common::GetCardService_StopRead))(
        StopRead([first, serve = serve("first")](int reader) { return serve(reader); }));

    bool refused = false;
    try {
        table.at(typeid(common::GetCardService_StopRead))(candidate(kind, serve("second")));
    } catch (const qorb::bad_any_cast&) {
        refused = true;
    }
    QCOMPARE(refused, !accepted);
    // The replaced implementation is gone; a refused one changes nothing.
    QCOMPARE(first.use_count() == 1, accepted);
    QCOMPARE(injector->get<ProxyOfGetCard>(), facade);

    QCOMPARE(outcomeOf([&] { return facade->stopRead(1); }), QStringLiteral("done"));
    QCOMPARE(served, QStringList{accepted ? QStringLiteral("second") : QStringLiteral("first")});
    // The other methods still reach the core service.
    QCOMPARE(outcomeOf([&] { return facade->stopReadSerial(QStringLiteral("COM1")); }),
             QStringLiteral("reached the backend"));
}

void tst_LocalBackendContext::backendInstallsThroughLatestInjector()
{
    const auto failingWith = [](const char* text) {
        return StopRead([text](int) -> TaskPtr { throw std::runtime_error(text); });
    };
    common::BackendContext::setServiceInstaller([&](common::BackendContext& target) {
        QVERIFY(target.install(typeid(common::GetCardService_StopRead), failingWith("first")));
    });
    context->setInjector(injector);
    QCOMPARE(outcomeOf([&] { return injector->get<ProxyOfGetCard>()->stopRead(1); }), QStringLiteral("failed: first"));

    // A second injector replaces the first; the backend does not install again.
    const auto replacement = buildInjector();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("already initialized")));
    context->setInjector(replacement);
    LocalBackendContext::methodSlotTable(*context).at(typeid(common::GetCardService_StopRead))(failingWith("second"));
    QCOMPARE(outcomeOf([&] { return replacement->get<ProxyOfGetCard>()->stopRead(1); }),
             QStringLiteral("failed: second"));
    QCOMPARE(outcomeOf([&] { return injector->get<ProxyOfGetCard>()->stopRead(1); }), QStringLiteral("failed: first"));
}

void tst_LocalBackendContext::injectorAndContextAreReleasedTogether()
{
    std::weak_ptr<common::BackendContext> released;
    {
        const auto bound = injector->get<sauce::Named<common::BackendContext>>();
        std::dynamic_pointer_cast<LocalBackendContext>(bound)->setInjector(injector);
        released = bound;
    }
    injector.reset();
    QVERIFY(released.expired());
}

QTEST_GUILESS_MAIN(tst_LocalBackendContext)
#include "tst_LocalBackendContext.moc"
