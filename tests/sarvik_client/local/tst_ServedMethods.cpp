// Which methods the backend serves, against docs/services.md's lists of those it
// does not: each unserved method is named there, and nothing named is served.
#include "MethodCalls.h"
#include "ServiceSamples.h"

#include "sarvik/backend/BackendRuntime.h"
#include "sarvik/backend/CoreServices.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/SecretStore.h"

#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTest>

#include <typeindex>

using namespace sarvik;

namespace {

using Names = QSet<QString>;

// "<service>::<method>" per name of the document's list that begins with the
// heading, up to the next list or the end of its item.
Names listedUnder(const QString& readme, const QString& heading)
{
    Names names;
    const int start = readme.indexOf(heading);
    if (start < 0)
        return names;
    const QStringList lines = readme.mid(start + heading.size()).split(QLatin1Char('\n'));
    const QRegularExpression service(QStringLiteral("^\\s+- `(\\w+)`:(.*)$"));
    const QRegularExpression method(QStringLiteral("`(\\w+)`"));
    QString current;
    for (int i = 1; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        const auto row = service.match(line);
        if (row.hasMatch())
            current = row.captured(1);
        else if (!line.startsWith(QLatin1String("      ")) || current.isEmpty())
            break;
        auto methods = method.globalMatch(row.hasMatch() ? row.captured(2) : line);
        while (methods.hasNext())
            names << current + QLatin1String("::") + methods.next().captured(1);
    }
    return names;
}

// Whether the call ended in the generated base's own answer for the method.
bool answeredByBase(const MethodCall& method, qorb::common::IService& service)
{
    const QString notAvailable = method.name() + QLatin1String(" is not available");
    EntitySamples arguments(nullptr);
    try {
        const local::TaskPtr task = method.call(service, arguments);
        if (!task)
            return false;
        task->runSync(false);
        if (!task->getStoredException())
            return false;
        task->throwStoredException();
    } catch (const common::APIException& e) {
        return e.getCode() == common::APIException::NotSupported && e.getInfo() == notAvailable;
    } catch (...) {
    }
    return false;
}

} // namespace

class tst_ServedMethods : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyUnservedMethodIsNamed();
    void noNamedMethodIsServed();
    void listsAreApart();

private:
    // Each name of which at least one overload the backend does not serve.
    Names unserved;
    Names noScreen;
    Names notYet;
};

// A backend without a database: a served method fails on its session or its
// store, never with its base's answer, and changes nothing.
void tst_ServedMethods::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    common::SecretStore::setKeyringEnabled(false);
    backend::BackendRuntime runtime;
    QMap<std::type_index, std::shared_ptr<qorb::common::IService>> cores;
    backend::forEachCoreService(backend::AllCoreServices(), [&](auto service) {
        using Interface = typename decltype(service)::Interface;
        cores.insert(typeid(Interface), runtime.get<Interface>());
    });
    for (const MethodCall& method : methodCalls()) {
        const auto core = cores.value(method.slot.service);
        QVERIFY2(core, qPrintable(method.name()));
        if (answeredByBase(method, *core))
            unserved << method.name();
    }
    QFile readme(QStringLiteral(SERVICES_DOC));
    QVERIFY(readme.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(readme.readAll());
    noScreen = listedUnder(text, QStringLiteral("served by no screen of this system:"));
    notYet = listedUnder(text, QStringLiteral("called by a screen but not served yet:"));
}

void tst_ServedMethods::everyUnservedMethodIsNamed()
{
    QStringList unnamed = (unserved - noScreen - notYet).values();
    unnamed.sort();
    QVERIFY2(unnamed.isEmpty(), qPrintable(QLatin1String("not named: ") + unnamed.join(QLatin1String(", "))));
}

void tst_ServedMethods::noNamedMethodIsServed()
{
    // An overloaded name stays listed while one of its overloads is unserved.
    QStringList servedNamed = ((noScreen + notYet) - unserved).values();
    servedNamed.sort();
    QVERIFY2(servedNamed.isEmpty(),
             qPrintable(QLatin1String("served or unknown: ") + servedNamed.join(QLatin1String(", "))));
}

void tst_ServedMethods::listsAreApart()
{
    QStringList both = (noScreen & notYet).values();
    both.sort();
    QVERIFY2(both.isEmpty(), qPrintable(both.join(QLatin1String(", "))));
}

QTEST_GUILESS_MAIN(tst_ServedMethods)
#include "tst_ServedMethods.moc"
