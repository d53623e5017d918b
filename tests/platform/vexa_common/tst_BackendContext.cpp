#include "sarvik/common/BackendContext.h"

#include <QRegularExpression>
#include <QTest>

#include <stdexcept>

using sarvik::common::BackendContext;

namespace sample {
struct Service_GetCount
{
};
struct Service_Rename
{
};
struct Service_Unknown
{
};
struct Service_NoFacade
{
};
} // namespace sample

namespace {

using GetCount = std::function<int()>;
using Rename = std::function<void(QString)>;

// A facade-like subclass: one member per slot, filled only by its setter.
class SampleContext : public BackendContext
{
public:
    GetCount getCount;
    Rename rename;

    SampleContext() : BackendContext(table()) {}
    using BackendContext::serviceMethodsInitialized;

private:
    // A temporary, as the program builds it: the base must keep a copy.
    SlotTable table()
    {
        return {
            {typeid(sample::Service_GetCount), [this](qorb::any fn) { getCount = qorb::any_cast<GetCount>(fn); }},
            {typeid(sample::Service_Rename), [this](qorb::any fn) { rename = qorb::any_cast<Rename>(fn); }},
            // The program's setter first builds the facade, which may fail.
            {typeid(sample::Service_NoFacade), [](qorb::any) { throw std::runtime_error("unbound facade"); }},
        };
    }
};

qorb::any implementation(const QString& kind)
{
    if (kind == QLatin1String("right"))
        return GetCount([] { return 42; });
    if (kind == QLatin1String("lambda"))
        return [] { return 42; };
    if (kind == QLatin1String("other signature"))
        return std::function<long()>([] { return 42L; });
    return {};
}

} // namespace

class tst_BackendContext : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void install_data();
    void install();
    void installerRunsOnce();
};

void tst_BackendContext::cleanup()
{
    BackendContext::setServiceInstaller({});
}

void tst_BackendContext::install_data()
{
    QTest::addColumn<QString>("phase");
    QTest::addColumn<bool>("knownTag");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("warning");

    QTest::newRow("installed") << "installer" << true << "right" << QString();
    QTest::newRow("lambda") << "installer" << true << "lambda"
                            << "sample::Service_GetCount failed";
    QTest::newRow("other signature") << "installer" << true << "other signature"
                                     << "sample::Service_GetCount failed";
    QTest::newRow("empty") << "installer" << true << "empty"
                           << "sample::Service_GetCount failed";
    QTest::newRow("unknown method") << "installer" << false << "right"
                                    << "sample::Service_Unknown refused";
    QTest::newRow("facade cannot be built") << "installer" << true << "no facade"
                                            << "unbound facade";
    QTest::newRow("before initialization") << "before" << true << "right"
                                           << "not initialized yet";
    QTest::newRow("after the table froze") << "after" << true << "right"
                                           << "already installed";
}

void tst_BackendContext::install()
{
    QFETCH(QString, phase);
    QFETCH(bool, knownTag);
    QFETCH(QString, kind);
    QFETCH(QString, warning);

    SampleContext context;
    const std::type_index tag = !knownTag    ? typeid(sample::Service_Unknown)
        : kind == QLatin1String("no facade") ? typeid(sample::Service_NoFacade)
                                             : typeid(sample::Service_GetCount);
    bool installed = false;
    bool laterInstalled = false;
    const auto attempt = [&] { installed = context.install(tag, implementation(kind)); };
    if (!warning.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(warning)));

    if (phase == QLatin1String("installer")) {
        BackendContext::setServiceInstaller([&](BackendContext& target) {
            attempt();
            // A refused slot does not stop the installation.
            laterInstalled = target.install(typeid(sample::Service_Rename), Rename([](QString) {}));
        });
        context.serviceMethodsInitialized();
        QVERIFY(laterInstalled);
        QVERIFY(context.rename);
    } else if (phase == QLatin1String("before")) {
        attempt();
    } else {
        BackendContext::setServiceInstaller([](BackendContext&) {});
        context.serviceMethodsInitialized();
        attempt();
    }

    QCOMPARE(installed, warning.isEmpty());
    QCOMPARE(bool(context.getCount), warning.isEmpty());
    if (context.getCount)
        QCOMPARE(context.getCount(), 42);
}

void tst_BackendContext::installerRunsOnce()
{
    SampleContext context;
    int runs = 0;
    BackendContext::setServiceInstaller([&](BackendContext&) { ++runs; });
    context.serviceMethodsInitialized();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("already initialized")));
    context.serviceMethodsInitialized();
    QCOMPARE(runs, 1);
}

QTEST_MAIN(tst_BackendContext)
#include "tst_BackendContext.moc"
