// The card list's named filter reaches the users service in the service's
// positional order: a swapped pair of same-typed arguments would filter by
// the wrong field without any compiler noticing.

#include "users/CardListFilter.h"

#include "qorb/common/AsyncFunction.h"
#include "qorb/common/AsyncTaskService.h"
#include "sarvik/backend/UsersAPIServiceBase.h"

#include <QtTest>

using namespace sarvik;
using client::CardListFilter;

namespace {

// Rebuilds the filter from the arguments the service receives.
class RecordingUsersService : public backend::UsersAPIServiceBase
{
public:
    explicit RecordingUsersService(std::shared_ptr<qorb::common::AsyncTaskService> tasks)
        : UsersAPIServiceBase(std::move(tasks))
    {
    }

    std::shared_ptr<qorb::common::AsyncFunction<CardListFilter::Response>> getDataForCardListPage(
        QList<int> userIds, QList<int> accessGroupIds, QList<int> departmentIds, QList<int> visitorTypeIds,
        QList<db::CardTypeKind> cardTypeKinds, QList<db::CardTypeFunction> cardTypeFunctions, QString cardNumber,
        common::CardDisplayFormat cardDisplayFormat, QList<db::CardStatusState> cardStates,
        common::CallerContext context, bool withoutGroup, bool withoutDepartment, std::optional<QPair<int, int>> page,
        QList<CardListFilter::Ordering> ordering, bool withFilterData) override
    {
        // The braced list is positional and has to follow the order of CardListFilter's members.
        // The caller context is no part of the filter and is kept beside it.
        received = {userIds,           accessGroupIds, departmentIds,     visitorTypeIds, cardTypeKinds,
                    cardTypeFunctions, cardNumber,     cardDisplayFormat, cardStates,     withoutGroup,
                    withoutDepartment, page,           ordering,          withFilterData};
        receivedContext = context;
        // Hands back a function with an empty body. The arguments are recorded in the call itself,
        // so the test needs no more than a non-null answer.
        return _taskService->createFunction<CardListFilter::Response>(
            [](std::shared_ptr<qorb::common::AsyncFunction<CardListFilter::Response>>) {});
    }

    std::shared_ptr<qorb::common::AsyncFunction<common::FileResult>>
    exportCards(QList<int> userIds, QList<int> accessGroupIds, QList<int> departmentIds, QList<int> visitorTypeIds,
                QList<db::CardTypeKind> cardTypeKinds, QList<db::CardTypeFunction> cardTypeFunctions,
                QString cardNumber, common::CardDisplayFormat cardDisplayFormat, QList<db::CardStatusState> cardStates,
                bool withoutGroup, bool withoutDepartment, QList<CardListFilter::Ordering> ordering,
                common::ExportFormats formats, common::XlsxExportTheme theme, common::CallerContext context) override
    {
        // The export has no page and no filter data; nullopt and false fill their places in the
        // filter so that the list still lines up.
        received = {userIds,           accessGroupIds, departmentIds,     visitorTypeIds, cardTypeKinds,
                    cardTypeFunctions, cardNumber,     cardDisplayFormat, cardStates,     withoutGroup,
                    withoutDepartment, std::nullopt,   ordering,          false};
        receivedContext = context;
        // Kept so that the test can check the two arguments that belong to the export alone.
        receivedFormats = formats;
        receivedTheme = theme;
        return _taskService->createFunction<common::FileResult>(
            [](std::shared_ptr<qorb::common::AsyncFunction<common::FileResult>>) {});
    }

    // Holds the arguments of the latest call. init() makes a new service for each row, so values
    // from an earlier one cannot make a comparison pass.
    CardListFilter received;
    common::CallerContext receivedContext;
    common::ExportFormats receivedFormats;
    common::XlsxExportTheme receivedTheme;
};

// Every field set apart from its same-typed neighbours; of the flags only
// the named one is set, so that a swap of two flags shows.
CardListFilter distinctFilter(const QString& setFlag)
{
    CardListFilter filter;
    // The four id lists differ in value, so exchanging users and groups on the way would leave {2,
    // -1} in userIds where {1, 11} was sent.
    filter.userIds = {1, 11};
    filter.accessGroupIds = {2, -1};
    filter.departmentIds = {3};
    filter.visitorTypeIds = {4, 44};
    filter.cardTypeKinds = {db::CardTypeKind::Pin};
    filter.cardTypeFunctions = {db::CardTypeFunction::VisitorCard};
    filter.cardNumber = QStringLiteral("1,07");
    filter.cardDisplayFormat = common::CardDisplayFormat(1);
    filter.cardStates = {db::CardStatusState::Lost};
    // At most one flag is true. With "withoutGroup" the three are true, false, false; a swap of
    // the first two arrives as false, true, false and fails. With all three true a swap would go
    // unnoticed.
    filter.withoutGroup = setFlag == QLatin1String("withoutGroup");
    filter.withoutDepartment = setFlag == QLatin1String("withoutDepartment");
    // Two different halves, so that a swapped pair would show as (3, 25).
    filter.page = QPair<int, int>(25, 3);
    filter.ordering = {CardListFilter::Ordering::card_user_displayName_Descending};
    filter.withFilterData = setFlag == QLatin1String("withFilterData");
    return filter;
}

// Gives equal values on each call, so the context sent and the context expected can be built
// separately.
common::CallerContext operatorContext()
{
    common::CallerContext context;
    context.token = QStringLiteral("token");
    context.userName = QStringLiteral("ann");
    return context;
}

} // namespace

class CardListFilterTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // The task service is created along with it, since the recording service uses it to build
        // its answers.
        service = std::make_unique<RecordingUsersService>(std::make_shared<qorb::common::AsyncTaskService>());
    }

    void eachFieldReachesItsArgument_data()
    {
        QTest::addColumn<QString>("setFlag");
        QTest::newRow("without group") << QStringLiteral("withoutGroup");
        QTest::newRow("without department") << QStringLiteral("withoutDepartment");
        QTest::newRow("with filter data") << QStringLiteral("withFilterData");
    }

    void eachFieldReachesItsArgument()
    {
        QFETCH(QString, setFlag);
        const CardListFilter sent = distinctFilter(setFlag);
        QVERIFY(sent.request(*service, operatorContext()));
        // compareFilters uses QCOMPARE, which returns from that helper alone; after a mismatch the
        // context is still compared, and the row counts as failed.
        compareFilters(service->received, sent, true);
        QCOMPARE(service->receivedContext, operatorContext());
    }

    // The export takes the same filters and ordering; it has no page and no
    // filter data.
    void exportTakesTheSameFilters_data() { eachFieldReachesItsArgument_data(); }

    void exportTakesTheSameFilters()
    {
        QFETCH(QString, setFlag);
        const CardListFilter sent = distinctFilter(setFlag);
        common::ExportFormats formats;
        formats.dateFormat = QStringLiteral("yyyy-MM-dd");
        // Three different strings keep a swap of the theme's parts visible.
        const common::XlsxExportTheme theme{QStringLiteral("P"), QStringLiteral("#000000"), QStringLiteral("H")};
        QVERIFY(sent.exportCards(*service, formats, theme, operatorContext()));
        compareFilters(service->received, sent, false);
        QCOMPARE(service->receivedContext, operatorContext());
        QCOMPARE(service->receivedFormats, formats);
        QCOMPARE(service->receivedTheme, theme);
    }

private:
    // withWindow tells whether page and withFilterData are compared. The export passes false: its
    // received filter holds nullopt and false there, while the sent one has page (25, 3) and, in
    // one row, withFilterData set.
    static void compareFilters(const CardListFilter& got, const CardListFilter& sent, bool withWindow)
    {
        QCOMPARE(got.userIds, sent.userIds);
        QCOMPARE(got.accessGroupIds, sent.accessGroupIds);
        QCOMPARE(got.departmentIds, sent.departmentIds);
        QCOMPARE(got.visitorTypeIds, sent.visitorTypeIds);
        QVERIFY(got.cardTypeKinds == sent.cardTypeKinds);
        QVERIFY(got.cardTypeFunctions == sent.cardTypeFunctions);
        QCOMPARE(got.cardNumber, sent.cardNumber);
        QVERIFY(got.cardDisplayFormat == sent.cardDisplayFormat);
        QVERIFY(got.cardStates == sent.cardStates);
        QCOMPARE(got.withoutGroup, sent.withoutGroup);
        QCOMPARE(got.withoutDepartment, sent.withoutDepartment);
        QVERIFY(got.ordering == sent.ordering);
        if (!withWindow)
            return;
        QVERIFY(got.page == sent.page);
        QCOMPARE(got.withFilterData, sent.withFilterData);
    }

    std::unique_ptr<RecordingUsersService> service;
};

// Runs under a QCoreApplication: the filter and the recording service need no widgets.
QTEST_GUILESS_MAIN(CardListFilterTest)
#include "tst_CardListFilter.moc"
