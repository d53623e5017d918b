// The service description front end: the project's descriptions, broken
// lines, tag naming and the service generator's file handling.
#include "ApiParser.h"
#include "FileWriter.h"
#include "SchemaParser.h"
#include "ServiceGenerator.h"
#include "TypeCatalog.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

using namespace vexagen;

// Feeds service descriptions through ApiParser and compares either what the parser holds
// afterwards or what ServiceGenerator writes from it. The path is the same throughout: text or
// files are parsed, resolve() checks them against a TypeCatalog, and a generator may then write
// into a temporary directory that is read back as text. initTestCase() fills the shared catalog
// and loads the project's own descriptions before any other function runs. The tests that bring
// their own descriptions parse them with a local parser, so the project's list stays as it was
// loaded.
class ServiceDescriptionTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void slotsPerService_data();
    void slotsPerService();
    void everySlotHasItsOwnTag();
    void reportsBrokenLines_data();
    void reportsBrokenLines();
    void derivesTagsFromLineOrder();
    void headersDeclareWhatPointersNeedOnly();
    void dispatchServesEveryMethodKind();
    void keepsTheReasonOfEveryRule();
    void tablesEveryRuleAsData();
    void regeneratesOnlyWhatChanged();

private:
    // Filled once in initTestCase() from the entity schema and the header roots. Every resolve()
    // in this class looks its type names up here, so sample descriptions may name real project
    // types such as User or AccessZone.
    TypeCatalog _types;
    // Holds the project's own descriptions after initTestCase(). Only the slot count and tag tests
    // read it, and nothing adds to it later.
    ApiParser _project;
};

namespace {

// The build has to define VEXA_SOURCE_DIR as a quoted string, because QStringLiteral accepts
// nothing but a literal. The paths appended to it start with their own slash.
const QString kSource = QStringLiteral(VEXA_SOURCE_DIR);

// The installer table's services and their slot counts.
const QList<QPair<QString, int>> kSlots{{QStringLiteral("AccessControlAPIService"), 29},
                                        {QStringLiteral("AdditionalAPIService"), 8},
                                        {QStringLiteral("AdvancedControlAPIService"), 32},
                                        {QStringLiteral("AttendanceAPIService"), 12},
                                        {QStringLiteral("AuthenticationService"), 16},
                                        {QStringLiteral("BackgroundTaskService"), 3},
                                        {QStringLiteral("BenchmarkAPIService"), 13},
                                        {QStringLiteral("DatabaseControlService"), 4},
                                        {QStringLiteral("EmailService"), 5},
                                        {QStringLiteral("EntitySignalService"), 16},
                                        {QStringLiteral("FilterCacheAPIService"), 3},
                                        {QStringLiteral("GetCardService"), 7},
                                        {QStringLiteral("MonitorAPIService"), 97},
                                        {QStringLiteral("ResourceLockService"), 7},
                                        {QStringLiteral("SettingsAPIService"), 91},
                                        {QStringLiteral("SettingsService"), 18},
                                        {QStringLiteral("TerminalAPIService"), 36},
                                        {QStringLiteral("UploadAPIService"), 18},
                                        {QStringLiteral("UploadFileService"), 4},
                                        {QStringLiteral("UsersAPIService"), 45}};

// Searches by exact name and returns nullptr when there is no such service. The result points at
// the parser's own element, so it must not be used once the parser is gone.
const ApiService* serviceNamed(const ApiParser& parser, const QString& name)
{
    for (const ApiService& service : parser.services()) {
        if (service.name == name)
            return &service;
    }
    return nullptr;
}

// Calls resolve() even if parseText() has already found an error, so one list carries both syntax
// errors and type errors. The file name is fixed: expected messages therefore begin with
// 'Sample.api:' and the text has to declare a service called Sample unless the mismatch itself is
// wanted.
QStringList parseErrors(const TypeCatalog& types, const QString& text)
{
    ApiParser parser;
    parser.parseText(text, QStringLiteral("Sample.api"));
    parser.resolve(types);
    return parser.errors();
}

} // namespace

// Qt Test runs this before the first test, and a failure here skips the rest. The order matters:
// the schema resolves first, then the catalog takes in the schema and the header roots, and only
// then can the descriptions resolve against it.
void ServiceDescriptionTest::initTestCase()
{
    SchemaParser schema;
    QDirIterator it(kSource + QStringLiteral("/platform/vexa_entity/schema"), {QStringLiteral("*.schema")}, QDir::Files,
                    QDirIterator::Subdirectories);
    // The iterator gives no promised file order. That is no problem, since references between
    // schema files are checked only by the single resolve() after the loop.
    while (it.hasNext()) {
        const QString file = it.next();
        // The file's base name is passed as the name of its schema domain.
        schema.parseFile(file, QFileInfo(file).completeBaseName());
    }
    // Stops with the full list of schema errors, so that a broken schema does not show up further
    // down as a crowd of unknown types in the services.
    QVERIFY2(schema.resolve(), qPrintable(schema.errors().join(QLatin1Char('\n'))));
    _types.addSchema(schema.schema());
    for (const char* root : {"/platform/vexa_common", "/platform/vexa_entity", "/platform/qorb_common"})
        _types.addHeaderRoot(kSource + QLatin1String(root));

    const QDir services(kSource + QStringLiteral("/platform/vexa_common/services"));
    // QDir sorts by name unless told otherwise, so the services are parsed in alphabetical order.
    // everySlotHasItsOwnTag() relies on this when it compares an ordered list of names.
    for (const QString& file : services.entryList({QStringLiteral("*.api")}, QDir::Files))
        _project.parseFile(services.filePath(file));
    // Every line parses and every type it names resolves.
    QVERIFY2(_project.resolve(_types), qPrintable(_project.errors().join(QLatin1Char('\n'))));
}

// Takes one row per entry of kSlots and adds two services that must be described but have no slot.
// Those two stay out of kSlots because everySlotHasItsOwnTag() expects that list to name exactly
// the services with slots.
void ServiceDescriptionTest::slotsPerService_data()
{
    QTest::addColumn<QString>("service");
    QTest::addColumn<int>("count");
    for (const auto& entry : kSlots)
        QTest::newRow(qPrintable(entry.first)) << entry.first << entry.second;
    QTest::newRow("LifecycleService") << QStringLiteral("LifecycleService") << 0;
    QTest::newRow("plain ThreadWatcherService") << QStringLiteral("ThreadWatcherService") << 0;
}

void ServiceDescriptionTest::slotsPerService()
{
    QFETCH(QString, service);
    QFETCH(int, count);
    const ApiService* found = serviceNamed(_project, service);
    // A service missing from the descriptions fails its row here, before the pointer is used.
    QVERIFY(found);
    QCOMPARE(found->slotMethods().size(), count);
}

// Checks uniqueness across all services, not just within one: the tags go into a set, which drops
// duplicates, while the total counts every slot. Two equal tags would leave the set smaller than
// the total.
void ServiceDescriptionTest::everySlotHasItsOwnTag()
{
    QSet<QString> tags;
    QStringList withSlots;
    int total = 0;
    for (const ApiService& service : _project.services()) {
        for (const ApiMethod* method : service.slotMethods())
            tags.insert(service.tagName(*method));
        total += service.slotMethods().size();
        if (!service.slotMethods().isEmpty())
            withSlots << service.name;
    }
    QStringList expected;
    for (const auto& entry : kSlots)
        expected << entry.first;
    // Compares order as well as content. A service that has slots but no entry in kSlots fails
    // here, which slotsPerService() would not notice.
    QCOMPARE(withSlots, expected);
    // The counts in kSlots add up to this number. Adding a slot to a service means changing its
    // count there and both totals here.
    QCOMPARE(total, 464);
    QCOMPARE(tags.size(), 464);
}

// Each row gives a text and one complete message, including file and line, that must be among the
// errors reported for it.
void ServiceDescriptionTest::reportsBrokenLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("error");

    const auto row = [](const char* name, const char* body, const char* error) {
        QTest::newRow(name) << QStringLiteral("service Sample\n") + QString::fromUtf8(body) << QString::fromUtf8(error);
    };
    QTest::newRow("line before the service") << QStringLiteral("task a() -> void @none  # open\nservice Sample")
                                             << QStringLiteral("Sample.api:1: 'task' line before the service line");
    QTest::newRow("file named after another service")
        << QStringLiteral("service Other")
        << QStringLiteral("Sample.api:1: service 'Other' stands in a file named after 'Sample'");
    row("unknown keyword", "method a() -> void @none  # open", "Sample.api:2: unknown keyword 'method'");
    row("second service", "service Sample", "Sample.api:2: second service line in one file");
    row("no result", "task a() @none  # open", "Sample.api:2: result expected as '-> <type>'");
    // The refusal alone declares no result; only the form 'refused task' may carry one, as the
    // login lines further down do.
    row("refused with a result", "refused a() -> int @none  # open",
        "Sample.api:2: a refused method has no result; use 'refused task'");
    row("no rule", "task a() -> void", "Sample.api:2: authorization rule expected (@none, @session, …)");
    row("open without a reason", "task a() -> void @session",
        "Sample.api:2: @none and @session say why in a comment (# …)");
    row("reason above ended by a blank line", "# Before a log-in\n\ntask a() -> void @none",
        "Sample.api:4: @none and @session say why in a comment (# …)");
    // A comment is present here, but this particular wording is turned down as a reason.
    row("rule assumed", "task a() -> void @session  # auth assumed",
        "Sample.api:2: 'auth assumed' is no reason; give the method its rule");
    row("unknown rule", "task a() -> void @admin", "Sample.api:2: unknown authorization rule '@admin'");
    // The name is well formed, so only the level 3, outside the range 1 to 2, can cause the error.
    row("level out of range", "task a() -> void @page(IUploadPage,3)",
        "Sample.api:2: @page expects (<name>,<level 1 or 2>), found '@page(IUploadPage,3)'");
    // The reverse case: the level is valid and the name lacks the I…Page form.
    row("page without its interface", "task a() -> void @page(Upload,1)",
        "Sample.api:2: @page names a page interface I…Page, found 'Upload'");
    row("unnamed parameter", "task a(int) -> void @none  # open",
        "Sample.api:2: parameter expected as '<type> <name>', found 'int'");
    row("parameter twice", "task a(int x, bool x) -> void @none  # open", "Sample.api:2: parameter 'x' declared twice");
    // After reading 'int' as the argument, the parser needs a comma or '>' and meets 'ids'
    // instead.
    row("unclosed arguments", "task a(QList<int ids) -> void @none  # open",
        "Sample.api:2: '>' expected after the arguments of 'QList'");
    // This and the other unknown type can only come from resolve(), because parseText() is given
    // no catalog to look names up in.
    row("unknown type", "task a(Nope n) -> void @none  # open", "Sample.api:2: unknown type 'Nope'");
    row("unknown member type", "task a(UserQuery::nope n) -> void @none  # open",
        "Sample.api:2: unknown type 'UserQuery::nope'");
    // The entity is the value type inside a QMap, so the check has to reach into template
    // arguments and not just look at the outermost type.
    row("entity by value", "task a() -> QMap<int, DoorStatus> @none  # open",
        "Sample.api:2: 'DoorStatus' is an entity and cannot be copied; hold it by std::shared_ptr");
    row("wrong argument count", "task a(QList<int, int> ids) -> void @none  # open",
        "Sample.api:2: 'QList' takes 1 template argument(s), found 2");
    row("void parameter", "task a(void v) -> void @none  # open",
        "Sample.api:2: 'void' stands only as a result or a callback value");
    // The first task has no tag= and gets its tag from its name with a capital first letter: 'a'
    // gives Sample_A. The explicit tag=A on the next line then asks for the same one.
    row("tag taken", "task a() -> void @none  # open\ntask b() -> void tag=A @none  # open",
        "Sample.api:3: tag 'Sample_A' already used at Sample.api:2");
    // Parameter names and results differ here, yet the methods count as the same overload because
    // only the parameter types are compared.
    row("same overload twice", "task a(int x) -> void @none  # open\ntask a(int y) -> bool @none  # open",
        "Sample.api:3: method 'a' with these parameters already declared at Sample.api:2");
    // As methods, a(int) and a(int, CallerContext) are different overloads. Their checks still
    // clash, so a CallerContext parameter does not tell two checks apart.
    row("checks collide", "task a(int x) -> void @none  # open\ntask a(int x, CallerContext c) -> void @none  # open",
        "Sample.api:3: the check of 'a' would take the same arguments as the one at Sample.api:2");
    row("reserved parameter name", "task a(CallerContext caller) -> void @none  # open",
        "Sample.api:2: 'caller' names the authorizator's own context; rename the parameter");
    // The service line itself has to carry 'plain', so the helper's fixed first line cannot be
    // used.
    QTest::newRow("rule in a plain service")
        << QStringLiteral("service Sample plain\ntask a() -> void @none  # open")
        << QStringLiteral("Sample.api:2: a plain service has no authorization rules");
}

void ServiceDescriptionTest::reportsBrokenLines()
{
    QFETCH(QString, text);
    QFETCH(QString, error);
    const QStringList errors = parseErrors(_types, text);
    // Looks for the expected message among all those reported, since one broken line may lead to
    // further errors. On failure the whole list is printed.
    QVERIFY2(errors.contains(error), qPrintable(errors.join(QLatin1Char('\n'))));
}

// Tag numbers come from the position among overloads of the same name, so inserting or removing a
// line renumbers the tags after it. An explicit tag= replaces the derived name.
void ServiceDescriptionTest::derivesTagsFromLineOrder()
{
    ApiParser parser;
    parser.parseText(QStringLiteral("service Sample\n"
                                    "task send(int a) -> void @none  # open\n"
                                    "refused send(QString s) @none   # no slot, but counted\n"
                                    "task send(int a, int b) -> void @none  # open\n"
                                    "task fetch() -> int tag=Load2 @none  # open\n"
                                    "sync ping() -> void @none  # open\n"
                                    "refused task login(QString name) -> bool @session  # open\n"),
                     QStringLiteral("Sample.api"));
    // The task carries no rule, as a plain service must not have one. It is there to show that
    // even a task yields no slot in such a service.
    parser.parseText(QStringLiteral("service Plain plain\ntask a() -> int\n"), QStringLiteral("Plain.api"));
    QVERIFY2(parser.resolve(_types), qPrintable(parser.errors().join(QLatin1Char('\n'))));
    QStringList tags;
    const ApiService* sample = serviceNamed(parser, QStringLiteral("Sample"));
    for (const ApiMethod* method : sample->slotMethods())
        tags << sample->tagName(*method);
    // Three lines declare 'send'. The refused one takes number 2 without getting a slot, so the
    // tags jump from Send1 to Send3. 'login' occurs once and gets no number; it has a slot
    // although it is refused, because it is a 'refused task'. 'ping' is a sync method and has
    // none.
    QCOMPARE(tags,
             (QStringList{QStringLiteral("Sample_Send1"), QStringLiteral("Sample_Send3"),
                          QStringLiteral("Sample_Load2"), QStringLiteral("Sample_Login")}));
    QVERIFY(serviceNamed(parser, QStringLiteral("Plain"))->slotMethods().isEmpty());
}

// A type held only through std::shared_ptr is to be forward declared in the interface header,
// while a type held by value needs its include. UploadLogMethod plays the second part here.
void ServiceDescriptionTest::headersDeclareWhatPointersNeedOnly()
{
    ApiParser parser;
    parser.parseText(
        QStringLiteral("service Sample\n"
                       "task users(QList<UploadLogMethod> methods) -> QList<std::shared_ptr<User>> @none  # open\n"
                       "task zones() -> QSet<std::shared_ptr<AccessZone>> @none  # open\n"),
        QStringLiteral("Sample.api"));
    QVERIFY(parser.resolve(_types));
    // Declared before the writer, so the directory is still there for as long as the writer
    // exists. QTemporaryDir removes it at the end of the test.
    QTemporaryDir dir;
    FileWriter writer(dir.path());
    QVERIFY(ServiceGenerator(parser.services(), _types, writer, 1).run());
    QFile header(dir.filePath(QStringLiteral("sarvik/common/ISample.h")));
    QVERIFY(header.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(header.readAll());
    // The names are expected in alphabetical order, although the description mentions User first.
    QVERIFY(text.contains(QLatin1String("namespace sarvik::db {\nclass AccessZone;\nclass User;\n}")));
    QVERIFY(!text.contains(QLatin1String("sarvik/db/User.h")));
    QVERIFY(text.contains(QLatin1String("#include \"sarvik/db/UploadLogMethod.h\"")));
    // A set of pointers needs their hash.
    QVERIFY(text.contains(QLatin1String("#include \"sarvik/db/PointerHash.h\"")));
}

// The sample has signals with and without an entity, tasks, both forms of refusal and a sync
// method, and the generated dispatch header is searched for what each should turn into. The
// comparisons are on exact text, so a change of layout in the generator shows up here too.
void ServiceDescriptionTest::dispatchServesEveryMethodKind()
{
    ApiParser parser;
    parser.parseText(
        QStringLiteral("service Sample\n"
                       "signal counted(int count)\n"
                       "signal found(std::shared_ptr<User> user, bool fresh)\n"
                       "task save(std::shared_ptr<DataSet> changes, CallerContext context) -> void @session  # open\n"
                       "task load(int id) -> QList<std::shared_ptr<User>> @session  # open\n"
                       "refused send(QString text) @session  # open\n"
                       "refused task login(QString name) -> bool @session  # open\n"
                       "sync ping() -> void @none  # open\n"),
        QStringLiteral("Sample.api"));
    QVERIFY(parser.resolve(_types));
    QTemporaryDir dir;
    FileWriter writer(dir.path());
    QVERIFY(ServiceGenerator(parser.services(), _types, writer, 1).run());
    QFile header(dir.filePath(QStringLiteral("sarvik/common/SampleDispatch.h")));
    QVERIFY(header.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(header.readAll());

    // Tasks go through the server's one body, under their tags.
    QVERIFY(text.contains(QLatin1String("return server().template serve<Sample_Save>(std::move(changes), "
                                        "std::move(context));")));
    // Even a plain int is passed with std::move, so the generated call has the same form for each
    // parameter type.
    QVERIFY(text.contains(QLatin1String("return server().template serve<Sample_Load>(std::move(id));")));
    // Refused methods, with or without a tag, throw at the call.
    QCOMPARE(text.count(QLatin1String("throw APIException(APIException::NotSupported, QString());")), 2);
    // The parameter has no name, as the throwing body makes no use of it.
    QVERIFY(text.contains(QLatin1String("login(QString) override")));
    // The server writes the sync methods itself.
    QVERIFY(!text.contains(QLatin1String("ping(")));
    // A plain signal is connected signal to signal; one carrying an entity is
    // prepared first, its other values passed on.
    QVERIFY(text.contains(QLatin1String("QObject::connect(&from, &details::ISampleMeta::counted, &to, "
                                        "&details::ISampleMeta::counted);")));
    // Only 'user' goes through prepareSignalValue(); the bool 'fresh' is handed on unchanged and
    // in its place.
    QVERIFY(text.contains(QLatin1String("to.found(owner.prepareSignalValue(user), fresh);")));
    // The server instantiates it: the entity's whole header, not a declaration.
    QVERIFY(text.contains(QLatin1String("#include \"sarvik/db/User.h\"")));
    QVERIFY(text.contains(QLatin1String("struct ServiceDispatch<ISample>")));

    // The bodies stand outside the class, so that an extern instantiation
    // keeps them out of every unit but the one that instantiates it.
    QVERIFY(text.contains(QLatin1String("template <typename Server>\nstd::shared_ptr<qorb::common::AsyncTask> "
                                        "SampleDispatch<Server>::save(")));
    // A line that ends in 'override' would be the head of a body inside the class, so none may
    // occur.
    QVERIFY(!text.contains(QLatin1String(") override\n")));

    // The traits tell which installable method the facade refuses.
    QFile tags(dir.filePath(QStringLiteral("sarvik/common/SampleTags.h")));
    QVERIFY(tags.open(QIODevice::ReadOnly));
    const QString traits = QString::fromUtf8(tags.readAll());
    // Three methods have a tag: save, load and login. Of these only login is refused, hence one
    // 'true' and two 'false'. 'send' is refused as well but has no tag and so no traits.
    QCOMPARE(traits.count(QLatin1String("static constexpr bool refused = true;")), 1);
    QCOMPARE(traits.count(QLatin1String("static constexpr bool refused = false;")), 2);
}

// Traces which comment ends up as a method's reason, for lines with a comment of their own and
// lines that borrow one from above.
void ServiceDescriptionTest::keepsTheReasonOfEveryRule()
{
    ApiParser parser;
    parser.parseText(QStringLiteral("# The file's own notes.\n"
                                    "\n"
                                    "service Sample\n"
                                    "# Before anyone logs in:\n"
                                    "# the log-in dialog asks.\n"
                                    "task a() -> void @none\n"
                                    "task b() -> void @none  # its own reason\n"
                                    "task c() -> void @none\n"
                                    "# Saved filters\n"
                                    "task d() -> void @session\n"),
                     QStringLiteral("Sample.api"));
    QVERIFY(parser.resolve(_types));
    QStringList reasons;
    // Goes through all methods of the service, not just those with a slot, so the order matches
    // the lines of the text.
    for (const ApiMethod& method : serviceNamed(parser, QStringLiteral("Sample"))->methods)
        reasons << method.comment;
    // The comment on a line, else the comment lines above its run of lines;
    // a blank line ends them.
    QCOMPARE(reasons,
             (QStringList{
                 QStringLiteral("Before anyone logs in: the log-in dialog asks."), QStringLiteral("its own reason"),
                 QStringLiteral("Before anyone logs in: the log-in dialog asks."), QStringLiteral("Saved filters")}));
}

// The generated source lists each method with its kind, tag, rule and reason. The four sample
// lines cover a rule with a level, a nested rule and two methods without a tag.
void ServiceDescriptionTest::tablesEveryRuleAsData()
{
    ApiParser parser;
    parser.parseText(QStringLiteral("service Sample\n"
                                    "task load(int id) -> int @page(IUploadPage,2)  # \"quoted\" reason\n"
                                    "task open(int id) -> void @any(@special(RemoteOpen,1),@page(IMonitorPage,1))\n"
                                    "sync ping() -> void @none  # open\n"
                                    "refused send(QString text) @custom\n"),
                     QStringLiteral("Sample.api"));
    parser.parseText(QStringLiteral("service Plain plain\ntask a() -> int\n"), QStringLiteral("Plain.api"));
    QVERIFY(parser.resolve(_types));
    QTemporaryDir dir;
    FileWriter writer(dir.path());
    QVERIFY(ServiceGenerator(parser.services(), _types, writer, 1).run());
    QFile source(dir.filePath(QStringLiteral("src/method_tables.cpp")));
    QVERIFY(source.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(source.readAll());

    // The quotes in the reason must come out escaped, or the generated string literal would end
    // early and the source would not compile.
    QVERIFY(text.contains(QLatin1String("{QStringLiteral(\"load\"), Kind::Task, &typeid(Sample_Load), true, "
                                        "rule(Rule::Page, \"IUploadPage\", 2), "
                                        "QString::fromUtf8(\"\\\"quoted\\\" reason\")}")));
    // The two alternatives of @any become a nested list in the order in which they were written.
    QVERIFY(text.contains(QLatin1String("rule(Rule::Any, \"\", 0, {rule(Rule::Special, \"RemoteOpen\", 1), "
                                        "rule(Rule::Page, \"IMonitorPage\", 1)})")));
    // Methods without a tag are in the table too.
    QVERIFY(text.contains(QLatin1String("{QStringLiteral(\"ping\"), Kind::Sync, nullptr, true, rule(Rule::None)")));
    // A refused method that is not a task has no tag type, so the table holds nullptr where 'load'
    // has a typeid.
    QVERIFY(
        text.contains(QLatin1String("{QStringLiteral(\"send\"), Kind::Refused, nullptr, true, rule(Rule::Custom)")));
    // A plain service has no rules to table.
    QVERIFY(text.contains(QLatin1String("sampleMethods()")));
    QVERIFY(!text.contains(QLatin1String("plainMethods()")));
}

// Runs the generator several times into one directory, with a fresh parser and writer each time.
// Nothing but the files on disk links the runs, so a count of 0 means their content was found
// unchanged.
void ServiceDescriptionTest::regeneratesOnlyWhatChanged()
{
    QTemporaryDir dir;
    const auto generate = [&](const QStringList& names) {
        ApiParser parser;
        for (const QString& name : names)
            parser.parseText(
                QStringLiteral("service %1\nsignal changed(int id)\ntask a() -> int @session  # open\n").arg(name),
                name + QStringLiteral(".api"));
        FileWriter writer(dir.path());
        // A failure returns -1, which satisfies neither the '> 0' nor the '== 0' checks below and
        // so cannot pass for a run that wrote nothing. The generator is not started on unresolved
        // services.
        if (!parser.resolve(_types) || !ServiceGenerator(parser.services(), _types, writer, 2).run())
            return -1;
        return writer.writtenCount();
    };
    QVERIFY(generate({QStringLiteral("First"), QStringLiteral("Second")}) > 0);
    QCOMPARE(generate({QStringLiteral("First"), QStringLiteral("Second")}), 0);
    // A service that left the descriptions leaves no header behind.
    QVERIFY(generate({QStringLiteral("First")}) > 0);
    // The remaining service must keep its header when the other one's files are removed.
    QVERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("sarvik/common/IFirst.h"))));
    for (const char* gone : {"sarvik/common/ISecond.h", "sarvik/common/details/ISecondMeta.h",
                             "sarvik/common/SecondDispatch.h", "sarvik/backend/SecondBase.h"})
        QVERIFY2(!QFileInfo::exists(dir.filePath(QLatin1String(gone))), gone);
}

// Creates a QCoreApplication only, so the test runs without a display. The moc file has to be
// included after it because the Q_OBJECT class is declared in this source file and not in a
// header.
QTEST_GUILESS_MAIN(ServiceDescriptionTest)
#include "tst_ServiceDescriptions.moc"
