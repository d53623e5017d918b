/*
 * Checks the base class of the local facades through a small subclass that exposes its protected
 * state. One test covers what the constructor stores and what happens to a relay callback when its
 * facade dies. The other lets writer and reader threads race on the static current user name,
 * which outlives any single facade, and counts inconsistent reads.
 */
#include "sarvik/local/LocalServiceBase.h"

#include "sarvik/common/Callback.h"
#include "sarvik/common/EntityCacheService.h"

#include "qorb/common/AsyncTaskService.h"

#include <QTest>

#include <atomic>
#include <future>
#include <vector>

using sarvik::local::LocalServiceBase;

namespace {

// A facade reduced to what it takes from its base.
class SampleFacade : public LocalServiceBase
{
public:
    using LocalServiceBase::LocalServiceBase;

    // Expects the entity service to be null because facadeBase() passes nullptr for it; the other
    // two must have been stored.
    bool keepsServices() const { return _taskService && _entityCacheService && !_entityService; }
    QString serviceName() const { return _serviceName; }
};

} // namespace

class tst_LocalServiceBase : public QObject
{
    Q_OBJECT

private slots:
    void facadeBase();
    void currentUserNameNeverTears();
};

void tst_LocalServiceBase::facadeBase()
{
    auto facade = std::make_unique<SampleFacade>(std::make_shared<qorb::common::AsyncTaskService>(), nullptr,
                                                 std::make_shared<sarvik::common::EntityCacheService>(nullptr),
                                                 QStringLiteral("SampleService"));
    QVERIFY(facade->keepsServices());
    QCOMPARE(facade->serviceName(), QStringLiteral("SampleService"));
    QVERIFY(facade->inherits("sarvik::local::LocalServiceBase"));

    // Relay callbacks have no context and end with their facade.
    const auto relay = sarvik::common::Callback<int>::create(facade.get(), [](int) {});
    QVERIFY(!facade->provideContext());
    // Destroying the facade is what must mark the relay as removed, so the relay pointer is held
    // separately and asked afterwards.
    facade.reset();
    QVERIFY(relay->isRemoved());
}

// Neither a name nor a name with another operator's token is ever read
// half-written.
void tst_LocalServiceBase::currentUserNameNeverTears()
{
    const QString first(4096, QLatin1Char('a'));
    const QString second(4096, QLatin1Char('b'));
    // The token follows from the name, "AAAAAAAA" for the first and "BBBBBBBB" for the second, so
    // a reader can tell a mixed pair.
    const auto tokenOf = [](const QString& name) { return name.left(8).toUpper(); };
    std::atomic<int> torn{0};
    std::vector<std::future<void>> workers;
    for (int w = 0; w < 4; ++w) {
        workers.push_back(std::async(std::launch::async, [&, w] {
            for (int i = 0; i < 20000; ++i) {
                // Even and odd writers run in opposite phase: at i = 0 writer 0 stores second
                // while writer 1 stores first.
                const QString& name = (i + w) % 2 ? first : second;
                LocalServiceBase::_currentUserName.setSession(name, tokenOf(name));
            }
        }));
        workers.push_back(std::async(std::launch::async, [&] {
            for (int i = 0; i < 20000; ++i) {
                const QString name = LocalServiceBase::_currentUserName;
                const auto session = LocalServiceBase::_currentUserName.session();
                // Empty values pass because a reader may run before the first write. The two reads
                // are separate and may see different writes, so each is checked on its own.
                if ((!name.isEmpty() && name != first && name != second)
                    || (!session.userName.isEmpty() && session.token != tokenOf(session.userName)))
                    ++torn;
            }
        }));
    }
    // The workers hold references to locals of this function, so they must all end before it
    // returns and before the count is final.
    for (auto& worker : workers)
        worker.get();

    QCOMPARE(torn.load(), 0);
    // A name written on its own has no session.
    LocalServiceBase::_currentUserName = first;
    QCOMPARE(LocalServiceBase::_currentUserName.session().userName, first);
    QVERIFY(LocalServiceBase::_currentUserName.session().token.isEmpty());
    LocalServiceBase::_currentUserName = QString();
    QVERIFY(QString(LocalServiceBase::_currentUserName).isEmpty());
}

QTEST_MAIN(tst_LocalServiceBase)
#include "tst_LocalServiceBase.moc"
