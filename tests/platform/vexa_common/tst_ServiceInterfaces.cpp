// The generated service code: slot types and the slot table, the backend
// bases, the default authorizators and the signal meta-types.
#include "sarvik/backend/AllServiceBases.h"
#include "sarvik/common/AllServices.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/AccessDeniedException.h"
#include "sarvik/common/AuthorizationChecker.h"
#include "sarvik/common/AuthorizatorRegistrar.h"
#include "sarvik/common/MethodBinding.h"
#include "sarvik/common/MethodSlot.h"
#include "sarvik/common/ServiceMetaTypes.h"
#include "sarvik/db/WorktimeTerminal.h"

#include "qorb/common/AsyncTaskService.h"

#include <QThread>
#include <QtTest>

#include <unordered_set>

using namespace sarvik::common;
using qorb::common::AsyncFunction;
using qorb::common::AsyncTask;
using Task = std::shared_ptr<AsyncTask>;
// Shortens the slot checks below. A task that yields a value is spelled Function<T>, one that
// yields none is spelled Task, and both are shared pointers.
template <typename T>
using Function = std::shared_ptr<AsyncFunction<T>>;
template <typename T>
using Ptr = std::shared_ptr<T>;

// Slot types as the installer tables give them, one per kind of row.
static_assert(std::is_same_v<MethodTraits<AccessControlAPIService_GetDataForAccessGroupsPage>::Slot,
                             std::function<Function<Ptr<DataSet>>(CallerContext, QList<int>)>>);
// All of these checks run at compile time, so a slot whose type drifts stops the build rather than
// a test. This row pins the argument order too: the data set comes first, then the caller, the
// flag and the callback.
static_assert(
    std::is_same_v<MethodTraits<AccessControlAPIService_SaveDataForAccessGroupsPage>::Slot,
                   std::function<Task(Ptr<DataSet>, CallerContext, bool, Ptr<Callback<UploadRequestResult>>)>>);
static_assert(std::is_same_v<
              MethodTraits<AdvancedControlAPIService_GetPatrolTraversalData2>::Slot,
              std::function<Function<QPair<QList<PatrolTraversalData>, Ptr<DataSet>>>(QList<int>, CallerContext)>>);
static_assert(std::is_same_v<MethodTraits<EmailService_SendToAddress2>::Slot,
                             std::function<Task(EmailAddress, EmailMessage, SMTPConnection)>>);
static_assert(std::is_same_v<MethodTraits<FilterCacheAPIService_ListenCacheInvalidated>::Slot,
                             std::function<Task(Ptr<Callback<void>>, CallerContext)>>);
static_assert(std::is_same_v<MethodTraits<GetCardService_GetCardFromNumber>::Slot,
                             std::function<Function<UserDataResponse>(quint64, CallerContext)>>);
// A method without parameters gives an empty argument list. qint32 is the same type as int, so
// Function<int> would match here as well.
static_assert(std::is_same_v<MethodTraits<SettingsAPIService_GetFreeIPCount>::Slot, std::function<Function<qint32>()>>);
static_assert(std::is_same_v<MethodTraits<MonitorAPIService_GetDoorsStatus>::Slot,
                             std::function<Function<QMap<int, Ptr<sarvik::db::DoorStatus>>>(QList<int>, QDateTime)>>);
// Compares Result instead of Slot, which pins the answer on its own, without the task type around
// it or the parameters.
static_assert(std::is_same_v<MethodTraits<UsersAPIService_GetDataForCardListPage>::Result,
                             ProjectionDataResponse<sarvik::db::CardQuery::getProjectionForCardListRow>>);
static_assert(
    std::is_same_v<MethodTraits<AuthenticationService_CardLogin>::Slot,
                   std::function<Function<UserLoginResponse>(int, QString, QString, std::optional<QString>)>>);

using Call = std::function<Task()>;
using Check = std::function<bool(const std::shared_ptr<const AuthorizationChecker>&, const CallerContext&)>;
// QTest::addColumn and QFETCH work only with types known to the meta-type system, so the column
// types used below are declared here. Check also needs its alias because the commas in its full
// type would split the macro's argument.
Q_DECLARE_METATYPE(Call)
Q_DECLARE_METATYPE(Check)
Q_DECLARE_METATYPE(qorb::any)

class ServiceInterfacesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void slotTableListsEveryInstallableMethod();
    void slotAcceptsOnlyItsExactType_data();
    void slotAcceptsOnlyItsExactType();
    void boundMethodsFitTheirSlots();
    void baseMethodsAreNotAvailable_data();
    void baseMethodsAreNotAvailable();
    void defaultAuthorizatorFollowsTheRules_data();
    void defaultAuthorizatorFollowsTheRules();
    void registrarHandsOutTheDefaults();
    void signalArgumentsAreRegistered();

private:
    // Handed to each service base that the tests construct. It is created before the first test
    // function and shut down after the last one.
    std::shared_ptr<qorb::common::AsyncTaskService> _tasks;
};

namespace {

// Linear search by the tag's type. The result points into the container behind allMethodSlots(),
// so it is usable only while that container lives. An unknown tag gives null, which callers check
// before they read the slot.
const MethodSlot* slotOf(std::type_index tag)
{
    const auto& all = allMethodSlots();
    const auto found = std::find_if(all.cbegin(), all.cend(), [&](const MethodSlot& slot) { return slot.tag == tag; });
    return found == all.cend() ? nullptr : &*found;
}

// Binds every method of the service as the backend installer does; answers
// the methods whose binding its slot would refuse.
template <typename Interface>
QStringList refusedBindings(const std::shared_ptr<Interface>& service)
{
    // Collects names instead of stopping at the first refusal, so a failing comparison with an
    // empty list shows the methods concerned.
    QStringList refused;
    // The tag objects carry no data of interest here. The generic lambda runs once per tag and
    // recovers the tag's type with decltype to pick the traits and the slot.
    forEachTag(typename ServiceTraits<Interface>::Tags{}, [&](auto tag) {
        using Tag = decltype(tag);
        const MethodSlot* slot = slotOf(typeid(Tag));
        // The result of bindMethod goes into the any as it is, without a conversion to the slot
        // type. The check therefore shows that bindMethod itself yields the type the slot wants. A
        // tag missing from the table counts as refused too.
        if (!slot || !slot->accepts(qorb::any(bindMethod<Tag>(service))))
            refused << QLatin1String(MethodTraits<Tag>::methodName);
    });
    return refused;
}

// Runs the registration for a single service: the subject is added first, then
// registerAuthorizators() has to fill it. The subject starts out without any help from the test,
// so a non-null authorizator afterwards comes from the registrar.
template <typename Interface>
bool getsDefaultAuthorizator()
{
    using Authorizator = typename ServiceTraits<Interface>::Authorizator;
    AuthorizatorRegistrar registrar(nullptr);
    ITypedAuthorizationSubject<Authorizator> subject;
    registrar.addSubject(&subject);
    registrar.registerAuthorizators();
    return subject.getAuthorizator() != nullptr;
}

// The user name has to stay "operator", since the privilege lookup in
// defaultAuthorizatorFollowsTheRules knows no other name. The date is taken from the clock at each
// call and lies one day ahead, so the context does not go stale in a long run.
CallerContext sessionCaller()
{
    return CallerContext{QStringLiteral("token"), QStringLiteral("operator"), 1,
                         QDateTime::currentDateTime().addDays(1)};
}

// Brings two kinds of failure to one form: an exception thrown by the call itself and an exception
// stored in the task it gives back. Null means that neither happened. The call must throw or
// return a real task, because the task is used without a null check.
std::exception_ptr failureOf(const Call& call)
{
    Task task;
    try {
        task = call();
    } catch (...) {
        // Covers methods that throw before there is a task, such as setAccessToken in the rows of
        // baseMethodsAreNotAvailable.
        return std::current_exception();
    }
    // The service must hand out a task that is still waiting to be started. One in any other state
    // gives null here, even if it has failed already, and the caller's check then fails.
    if (task->getState() != AsyncTask::Created)
        return nullptr; // started by the call: not the answer expected
    // The state is read straight after this call, so the task has to have finished by the time it
    // returns. A task that ends in a state other than Failed also gives null.
    task->runSync(false);
    return task->getState() == AsyncTask::Failed ? task->getStoredException() : nullptr;
}

} // namespace

void ServiceInterfacesTest::initTestCase()
{
    // Must exist before any test function or data function runs, since both kinds construct
    // service bases with it. QtTest calls initTestCase ahead of them all.
    _tasks = std::make_shared<qorb::common::AsyncTaskService>();
}

void ServiceInterfacesTest::cleanupTestCase()
{
    _tasks->shutdown(5000);
}

// Checks the whole table for its size, unique tags and order, then looks at single services and
// one overload. Code that finds a slot by tag, as slotOf does, relies on the tags being unique.
void ServiceInterfacesTest::slotTableListsEveryInstallableMethod()
{
    const auto& all = allMethodSlots();
    // A fixed total, so adding or dropping an installable method anywhere means changing this
    // number as well.
    QCOMPARE(all.size(), 464);
    std::unordered_set<std::type_index> tags;
    for (int i = 0; i < all.size(); ++i) {
        const MethodSlot& slot = all.at(i);
        // insert() reports false in second when the tag is already in the set, and the failure
        // then prints the method's name.
        QVERIFY2(tags.insert(slot.tag).second, slot.methodName);
        // Services follow each other by name, each with its slots in order.
        const bool sameService = i > 0 && slot.service == all.at(i - 1).service;
        // Indexes count from 0 within each service. The five slots of IEmailService are numbered 0
        // to 4, and the first slot of the service after it is 0 again.
        QCOMPARE(slot.index, sameService ? all.at(i - 1).index + 1 : 0);
        // The comparison is strict and made only where the service changes. Names that rise at
        // each change also rule out a service whose slots are split into two separate runs,
        // because its name would have to come up a second time.
        if (i > 0 && !sameService)
            QVERIFY(qstrcmp(all.at(i - 1).serviceName, slot.serviceName) < 0);
    }
    // A service may have methods and still offer no slots: initialize() of this one is called
    // directly on its base in another test.
    QVERIFY(ILifecycleService::methodSlots().isEmpty());
    QCOMPARE(IEmailService::methodSlots().size(), 5);

    // An overload installed under an explicit tag keeps the method's name.
    const MethodSlot* send = slotOf(typeid(EmailService_SendToAddress2));
    // Ends the test here if the tag is not listed, so the lines below can dereference the pointer.
    QVERIFY(send);
    QCOMPARE(send->service, std::type_index(typeid(IEmailService)));
    QCOMPARE(QLatin1String(send->methodName), QLatin1String("sendToAddress"));
    // Both sides are type_info objects compared by value. Comparing their addresses would not be
    // reliable, as one type may have more than one type_info object.
    QVERIFY(*send->slotType == typeid(MethodTraits<EmailService_SendToAddress2>::Slot));
}

// Each row wraps a different object in an any. What counts is the type stored in it, not whether
// that object could be called or converted.
void ServiceInterfacesTest::slotAcceptsOnlyItsExactType_data()
{
    using Slot = MethodTraits<UploadAPIService_IsUploading>::Slot;
    QTest::addColumn<qorb::any>("implementation");
    QTest::addColumn<bool>("accepted");

    // Used for its type only. No row calls it, so the null pointer it would return does no harm.
    const auto answer = [] { return Function<bool>(); };
    // The conversion to Slot happens before the any is built, so the any holds the std::function
    // itself. The next row passes the same lambda unconverted and is refused.
    QTest::newRow("exact function type") << qorb::any(Slot(answer)) << true;
    QTest::newRow("convertible lambda") << qorb::any(answer) << false;
    // The unary plus turns the lambda, which captures nothing, into a plain function pointer,
    // giving a third stored type for the same signature.
    QTest::newRow("function pointer") << qorb::any(+answer) << false;
    // An empty std::function still has a type, so this row is decided by the int in the signature
    // and not by the missing target.
    QTest::newRow("other signature") << qorb::any(std::function<Function<int>()>(nullptr)) << false;
    QTest::newRow("empty") << qorb::any() << false;
}

// Checks that the two ways of asking agree: accepts() answers with a bool and requireAccepted()
// throws bad_any_cast for the same input. Any other exception type is not caught and fails the
// test.
void ServiceInterfacesTest::slotAcceptsOnlyItsExactType()
{
    QFETCH(qorb::any, implementation);
    QFETCH(bool, accepted);
    const MethodSlot* slot = slotOf(typeid(UploadAPIService_IsUploading));
    QVERIFY(slot);
    QCOMPARE(slot->accepts(implementation), accepted);
    bool threw = false;
    try {
        slot->requireAccepted(implementation);
    } catch (const qorb::bad_any_cast&) {
        threw = true;
    }
    QCOMPARE(threw, !accepted);
}

// Binds complete services and then calls one bound method, to show that the binding reaches the
// object and not just that the types match.
void ServiceInterfacesTest::boundMethodsFitTheirSlots()
{
    const auto email = std::make_shared<sarvik::backend::EmailServiceBase>(_tasks);
    const auto advanced = std::make_shared<sarvik::backend::AdvancedControlAPIServiceBase>(_tasks);
    // The interface is named explicitly. Deduced from the argument it would be the backend base
    // class, and the traits are looked up by interface.
    QCOMPARE(refusedBindings<IEmailService>(email), QStringList());
    QCOMPARE(refusedBindings<IAdvancedControlAPIService>(advanced), QStringList());

    // The explicit tag names the three-argument overload.
    const auto sent = failureOf([&] {
        return bindMethod<EmailService_SendToAddress2>(email)(EmailAddress(), EmailMessage(), SMTPConnection());
    });
    // An exception_ptr cannot be inspected directly, so it is thrown again and sorted by the
    // handlers. The text names the method without the overload number that the tag carries.
    try {
        std::rethrow_exception(sent);
    } catch (const APIException& e) {
        QCOMPARE(e.getInfo(), QStringLiteral("EmailService::sendToAddress is not available"));
    } catch (...) {
        QFAIL("the bound method gave no APIException");
    }
}

// One row per shape of method: a plain task, a task with a value, one with a callback, one from a
// sync method, and a method that gives no task at all.
void ServiceInterfacesTest::baseMethodsAreNotAvailable_data()
{
    QTest::addColumn<Call>("call");
    QTest::addColumn<QString>("info");

    // The lambdas capture these pointers by value. The rows are run after this function has
    // returned, so captures by reference would dangle.
    const auto upload = std::make_shared<sarvik::backend::UploadAPIServiceBase>(_tasks);
    const auto authentication = std::make_shared<sarvik::backend::AuthenticationServiceBase>(_tasks);
    const auto lifecycle = std::make_shared<sarvik::backend::LifecycleServiceBase>(_tasks);
    QTest::newRow("task") << Call([upload] { return upload->resetPendingChangeCache(); })
                          << QStringLiteral("UploadAPIService::resetPendingChangeCache is not available");
    // isUploading() gives a Function<bool>, which the Call converts to a pointer to its AsyncTask
    // base. failureOf can so treat it like any other task.
    QTest::newRow("task of a value") << Call([upload] { return upload->isUploading(); })
                                     << QStringLiteral("UploadAPIService::isUploading is not available");
    QTest::newRow("task with a callback")
        << Call([upload] { return upload->initUpload({1}, sessionCaller(), nullptr); })
        << QStringLiteral("UploadAPIService::initUpload is not available");
    QTest::newRow("refused task") << Call([authentication] {
        return authentication->cardLogin(1, QString(), QString(), std::nullopt);
    }) << QStringLiteral("AuthenticationService::cardLogin is not available");
    QTest::newRow("sync method giving a task") << Call([lifecycle] { return lifecycle->initialize(); })
                                               << QStringLiteral("LifecycleService::initialize is not available");
    // The method returns no task, so the failure has to surface as an exception from the call. The
    // empty Task after it only satisfies the signature of Call and is not reached when the method
    // throws.
    QTest::newRow("refused method throws at the call") << Call([authentication] {
        authentication->setAccessToken(QStringLiteral("token"));
        return Task();
    }) << QStringLiteral("AuthenticationService::setAccessToken is not available");
}

// Compares the error code and the text. The code alone would also match a different unavailable
// method, while the text ties the failure to the one that was called.
void ServiceInterfacesTest::baseMethodsAreNotAvailable()
{
    QFETCH(Call, call);
    QFETCH(QString, info);
    const std::exception_ptr failure = failureOf(call);
    QVERIFY(failure);
    const auto details = APIException::extractFromExceptionPtrWithDetails(failure);
    QVERIFY(details);
    QCOMPARE(details->first, APIException::NotSupported.first);
    QCOMPARE(details->second.second, info);
}

// Each row joins a check with a caller and a level for the upload page. An empty refusal means the
// check must allow the call, otherwise it is the exact text of the exception.
void ServiceInterfacesTest::defaultAuthorizatorFollowsTheRules_data()
{
    QTest::addColumn<Check>("check");
    QTest::addColumn<bool>("session");
    QTest::addColumn<int>("uploadPageLevel");
    QTest::addColumn<QString>("refusal");

    // The generic lambdas share one signature, so a single test function can drive different
    // authorizators. Each builds its authorizator at the moment of the check, from the checker
    // that the test passes in.
    const Check uploadButton = [](const auto& checker, const CallerContext& caller) {
        return DefaultUploadAPIServiceAuthorizator(checker).getDataForUploadButton(caller);
    };
    // The authorizator takes the caller first, ahead of the method's own arguments, whereas the
    // service method initUpload takes it second.
    const Check initUpload = [](const auto& checker, const CallerContext& caller) {
        return DefaultUploadAPIServiceAuthorizator(checker).initUpload(caller, {1}, nullptr);
    };
    const Check login = [](const auto& checker, const CallerContext& caller) {
        return DefaultAuthenticationServiceAuthorizator(checker).login(
            caller, QStringLiteral("operator"), QStringLiteral("secret"), std::nullopt, std::nullopt);
    };
    const Check remoteOpen = [](const auto& checker, const CallerContext& caller) {
        return DefaultMonitorAPIServiceAuthorizator(checker).remoteOpen(caller, 1, std::nullopt);
    };
    const Check initialize = [](const auto& checker, const CallerContext& caller) {
        return DefaultLifecycleServiceAuthorizator(checker).initialize(caller);
    };
    const QString required = QLatin1String(AccessDeniedException::AuthenticationRequired);
    // Level 0 shows that a session is enough for this method, whatever the page privilege. The row
    // after it has level 2 but no session and is refused.
    QTest::newRow("@session, logged in") << uploadButton << true << 0 << QString();
    QTest::newRow("@session, no session") << uploadButton << false << 2 << required;
    QTest::newRow("@none, no session") << login << false << 0 << QString();
    QTest::newRow("@none of a sync method") << initialize << false << 0 << QString();
    // Together with the next row this brackets the limit: level 2 passes and level 1 is refused.
    QTest::newRow("@page at its level") << initUpload << true << 2 << QString();
    QTest::newRow("@page below its level")
        << initUpload << true << 1 << QString::fromLatin1(AccessDeniedException::AccessDenied);
    // The level would be sufficient, so the refusal shows that a missing session is reported as
    // such and not as a lack of privilege.
    QTest::newRow("@page, no session") << initUpload << false << 2 << required;
    QTest::newRow("@custom left to the backend")
        << remoteOpen << true << 2 << QString::fromLatin1(AccessDeniedException::UnableToAuthorize);
    QTest::newRow("@custom, no session") << remoteOpen << false << 2 << required;
}

void ServiceInterfacesTest::defaultAuthorizatorFollowsTheRules()
{
    QFETCH(Check, check);
    QFETCH(bool, session);
    QFETCH(int, uploadPageLevel);
    QFETCH(QString, refusal);
    // Stands in for the lookup of privileges by user name. Only "operator" has a set, holding the
    // one page with the row's level, and any other name yields nullopt. The level is captured by
    // value, as the checker keeps the function.
    const auto checker = std::make_shared<const AuthorizationChecker>([uploadPageLevel](const QString& userName) {
        return userName == QLatin1String("operator")
            ? std::optional<PrivilegeSet>(PrivilegeSet{false, {{QStringLiteral("IUploadPage"), uploadPageLevel}}})
            : std::nullopt;
    });
    const CallerContext caller = session ? sessionCaller() : CallerContext();
    QString answer;
    // A check can end in three ways. True leaves the answer empty, false fails at once, and an
    // AccessDeniedException supplies the text. With level 1 for initUpload, the answer becomes the
    // AccessDenied text and must equal the row's refusal.
    try {
        QVERIFY(check(checker, caller));
    } catch (const AccessDeniedException& e) {
        answer = QString::fromUtf8(e.what());
    }
    QCOMPARE(answer, refusal);
}

void ServiceInterfacesTest::registrarHandsOutTheDefaults()
{
    QVERIFY(getsDefaultAuthorizator<IUploadAPIService>());
    QVERIFY(getsDefaultAuthorizator<IMonitorAPIService>());
    QVERIFY(getsDefaultAuthorizator<ILifecycleService>());
}

void ServiceInterfacesTest::signalArgumentsAreRegistered()
{
    // Has to come first: parameterType() gives UnknownType for an argument whose type has not been
    // registered.
    registerMetaTypes();
    // The list is kept by hand, so the signals of a further service are checked only once its meta
    // object is added here.
    const QMetaObject* metas[] = {&details::IAccessControlAPIServiceMeta::staticMetaObject,
                                  &details::IAdditionalAPIServiceMeta::staticMetaObject,
                                  &details::IAdvancedControlAPIServiceMeta::staticMetaObject,
                                  &details::IAttendanceAPIServiceMeta::staticMetaObject,
                                  &details::IAuthenticationServiceMeta::staticMetaObject,
                                  &details::IBackendPluginLoaderMeta::staticMetaObject,
                                  &details::IBackgroundTaskServiceMeta::staticMetaObject,
                                  &details::IBenchmarkAPIServiceMeta::staticMetaObject,
                                  &details::IDatabaseControlServiceMeta::staticMetaObject,
                                  &details::IEmailServiceMeta::staticMetaObject,
                                  &details::IEntitySignalServiceMeta::staticMetaObject,
                                  &details::IFilterCacheAPIServiceMeta::staticMetaObject,
                                  &details::IGetCardServiceMeta::staticMetaObject,
                                  &details::ILifecycleServiceMeta::staticMetaObject,
                                  &details::IMonitorAPIServiceMeta::staticMetaObject,
                                  &details::IResourceLockServiceMeta::staticMetaObject,
                                  &details::ISerialPortServiceMeta::staticMetaObject,
                                  &details::ServerControlServiceMeta::staticMetaObject,
                                  &details::ISettingsAPIServiceMeta::staticMetaObject,
                                  &details::ISettingsServiceMeta::staticMetaObject,
                                  &details::ITerminalAPIServiceMeta::staticMetaObject,
                                  &details::IThreadWatcherServiceMeta::staticMetaObject,
                                  &details::IUploadAPIServiceMeta::staticMetaObject,
                                  &details::IUploadFileServiceMeta::staticMetaObject,
                                  &details::IUsersAPIServiceMeta::staticMetaObject};
    for (const QMetaObject* meta : metas) {
        // Starting at methodOffset() skips what is inherited from QObject and leaves the methods
        // the class itself declares.
        for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
            const QMetaMethod method = meta->method(i);
            for (int p = 0; p < method.parameterCount(); ++p)
                QVERIFY2(method.parameterType(p) != QMetaType::UnknownType, method.methodSignature().constData());
        }
    }

    // An entity pointer crosses threads only under its registered name.
    details::ITerminalAPIServiceMeta meta;
    const auto terminal = std::make_shared<sarvik::db::WorktimeTerminal>();
    std::shared_ptr<sarvik::db::WorktimeTerminal> received;
    // The queued connection makes Qt store a copy of the argument, which needs its registered
    // type, and deliver it in the thread of the test object. The lambda writes to a local by
    // reference, which works because the test waits for delivery before it returns.
    connect(
        &meta, &details::ITerminalAPIServiceMeta::terminalDiscovered, this,
        [&](const std::shared_ptr<sarvik::db::WorktimeTerminal>& value) { received = value; }, Qt::QueuedConnection);
    QThread* emitter = QThread::create([&] { emit meta.terminalDiscovered(terminal); });
    emitter->start();
    // Waiting blocks this thread without running its event loop, so the emission is over but the
    // value has not been received yet.
    QVERIFY(emitter->wait(5000));
    // QThread::create leaves ownership with the caller, and a thread may be deleted only after it
    // has finished.
    delete emitter;
    // Processes events until the values match or the time runs out. A plain QCOMPARE would still
    // see null. Equal shared pointers mean that the same entity arrived, not a copy of it.
    QTRY_COMPARE(received, terminal);
}

// Creates a QCoreApplication, which the queued delivery above needs, without requiring a display.
QTEST_GUILESS_MAIN(ServiceInterfacesTest)
#include "tst_ServiceInterfaces.moc"
