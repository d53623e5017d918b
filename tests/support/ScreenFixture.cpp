#include "ScreenFixture.h"

#include "ContainerWindowServices.h"

#include "FakePreferenceCache.h"
#include "FakeSettingsCache.h"

#include "session/FilterCacheClientService.h"
#include "session/SessionServiceBundle.h"
#include "session/TaskRegistry.h"
#include "widgets/AccessibleFactories.h"

#include "injection/InjectorHelper.h"
#include "qorb/TypeName.h"
#include "sarvik/backend/BackendRuntime.h"
#include "sarvik/backend/store/changes/EntitySignalHub.h"
#include "qorb/common/AsyncTaskService.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IBackgroundTaskService.h"
#include "sarvik/common/IFilterCacheAPIService.h"
#include "sarvik/common/IResourceLockService.h"
#include "sarvik/common/ServerControlService.h"
#include "sarvik/db/Entity.h"
#include "sarvik/db/User.h"
#include "sauce/Binder.h"

#include <QCoreApplication>
#include <QHash>
#include <QTest>

#include <stdexcept>

using namespace sarvik;

namespace fixtures {

const QString Warden = QStringLiteral("warden");
const QString Clerk = QStringLiteral("clerk");

namespace {

// The services of one operator's session that the bundle holds besides the
// shared ones.
struct OperatorServices
{
    std::shared_ptr<client::core::IFilterCacheClientService> filterCache;
    std::shared_ptr<client::core::ITaskRegistry> taskRegistry;
};

// What the container hands out while a fixture lives; the providers are
// made by the container, so they find it here.
struct Current
{
    std::shared_ptr<MainWindowStub> mainWindow;
    std::shared_ptr<HookRegistryStub> hooks;
    std::shared_ptr<FakePreferenceCache> preferences;
    std::shared_ptr<client::core::IAdminPreferenceCache> ownPreferences;
    std::shared_ptr<FakeSettingsCache> settings;
    std::shared_ptr<FileDialogAnswers> fileDialogs;
    QHash<client::core::IAuthContext*, OperatorServices> sessions;

    void reset() { *this = Current(); }
};

Current& current()
{
    static Current instance;
    return instance;
}

std::shared_ptr<client::core::IAuthContext> actingSession()
{
    return client::InjectorHelper::getInstance()->get<client::core::IAuthContext>();
}

std::shared_ptr<client::core::IAdminPreferenceCache> preferencesNow()
{
    if (current().ownPreferences)
        return current().ownPreferences;
    return current().preferences;
}

std::shared_ptr<client::core::SessionServiceBundle> makeBundle()
{
    const auto auth = actingSession();
    const auto tasks = client::InjectorHelper::getInstance()->get<qorb::common::AsyncTaskService>();
    // operator[] adds an empty entry for a session not seen before, and the null task registry
    // then tells that both services are still to be made. Later bundles of that session share
    // them. Nothing may insert into sessions while this reference is in use, as a QHash may move
    // its entries when it grows.
    OperatorServices& services = current().sessions[auth.get()];
    if (!services.taskRegistry) {
        services.filterCache = std::make_shared<client::core::FilterCacheClientService>(
            tasks, ProgramHarness::facade<common::IFilterCacheAPIService>(), auth);
        services.taskRegistry = std::make_shared<client::core::TaskRegistry>(
            tasks, ProgramHarness::facade<common::IBackgroundTaskService>(), auth);
    }
    return std::make_shared<client::core::SessionServiceBundle>(
        preferencesNow(), auth, services.filterCache, current().settings, services.taskRegistry, current().mainWindow,
        current().hooks, ProgramHarness::facade<common::IResourceLockService>(),
        client::InjectorHelper::getInstance()->get<common::ServerControlService>());
}

// The container constructs the provider itself, so no object can be passed in; the function to ask
// is therefore part of the type.
template <typename I, std::shared_ptr<I> (*Now)()>
struct Handed : sauce::Provider<I>
{
    std::shared_ptr<I> get() override { return Now(); }
};

// bindNow needs a function returning exactly a shared_ptr to the interface, so the conversion from
// the stub's type happens in here, as in the three functions below.
std::shared_ptr<client::core::IMainWindow> mainWindowNow()
{
    return current().mainWindow;
}
std::shared_ptr<client::core::IClientHookRegistry> hooksNow()
{
    return current().hooks;
}
std::shared_ptr<client::core::ISettingsCache> settingsNow()
{
    return current().settings;
}
std::shared_ptr<client::core::IFileDialogHandler> fileDialogsNow()
{
    return current().fileDialogs;
}

template <typename I, std::shared_ptr<I> (*Now)()>
void bindNow(sauce::Binder& binder)
{
    binder.bind<I>().template in<sauce::NoScope>().template toProvider<Handed<I, Now>()>();
}

// Bound before the core module's own bindings, which therefore give way.
void bindSessionServices(sauce::Binder& binder)
{
    bindNow<client::core::IMainWindow, mainWindowNow>(binder);
    bindNow<client::core::IClientHookRegistry, hooksNow>(binder);
    bindNow<client::core::IAdminPreferenceCache, preferencesNow>(binder);
    bindNow<client::core::ISettingsCache, settingsNow>(binder);
    bindNow<client::core::IFileDialogHandler, fileDialogsNow>(binder);
    bindNow<client::core::SessionServiceBundle, makeBundle>(binder);
}

} // namespace

QWidget* MainWindowStub::widget()
{
    return &window;
}

void MainWindowStub::cancelDeferredPageAction()
{
    ++cancelledActions;
}

bool MainWindowStub::isForceClosing()
{
    return forceClosing;
}

// Does not call the base class, so pre-init hooks registered with it are recorded but do not run;
// the same holds for post-init below.
void HookRegistryStub::runPreInitLifecycleHook(std::type_index, common::IUIComponentBase*)
{
    runs << QStringLiteral("pre");
}

void HookRegistryStub::runPostInitLifecycleHook(std::type_index, common::IUIComponentBase*)
{
    runs << QStringLiteral("post");
}

// The question is recorded even when no answer is left. With answers holding only "a.png", the
// first call returns "a.png", the second an empty string, and asked has two entries. Parent and
// options are kept for the latest question only.
QString FileDialogAnswers::answer(QWidget* parent, const QString& caption, const QString& dir,
                                  QFileDialog::Options options)
{
    asked << QStringList{caption, dir};
    askedParent = parent;
    askedOptions = options;
    return answers.isEmpty() ? QString() : answers.takeFirst();
}

// The proposed file name is recorded in the start folder's place, so asked gets an empty caption
// and then the name.
QString FileDialogAnswers::getSaveFileName(common::FileResult::FileType, QString fileName)
{
    return answer(nullptr, QString(), fileName);
}

QString FileDialogAnswers::getSaveFileName(common::FileResult::FileType, QWidget* parent, const QString& defaultName)
{
    return answer(parent, QString(), defaultName);
}

QString FileDialogAnswers::getSaveFileName(QWidget* parent, const QString& caption, const QString& dir, const QString&,
                                           QString*, QFileDialog::Options options)
{
    return answer(parent, caption, dir, options);
}

// The extension comes before the caption here and is not recorded.
QString FileDialogAnswers::getSaveFileName(QWidget* parent, QString, QString caption)
{
    return answer(parent, caption, QString());
}

QString FileDialogAnswers::getOpenFileName(QWidget* parent, const QString& caption, const QString& dir, const QString&,
                                           QString*, QFileDialog::Options options)
{
    return answer(parent, caption, dir, options);
}

QString FileDialogAnswers::getExistingDirectory(QWidget* parent, const QString& caption, const QString& dir,
                                                QFileDialog::Options options)
{
    return answer(parent, caption, dir, options);
}

// path goes in as the recorded start folder and comes out as the answer, so a cancel leaves it
// empty and gives a null image. A file that cannot be read also gives a null image, but with path
// set.
QImage FileDialogAnswers::loadImageFromFilesystem(QWidget* parent, QString& path)
{
    path = answer(parent, QString(), path);
    return path.isEmpty() ? QImage() : QImage(path);
}

ScreenFixture::ScreenFixture(const QMap<QString, int>& clerkLevels) : TwoOperatorBackend(Warden, Clerk, clerkLevels)
{
    // As the program's application does before any window.
    sarvik::client::AccessibleFactories::install();
}

ScreenFixture::~ScreenFixture()
{
    // Runs before the base class is destroyed, so Current lets go of its services while that part
    // of the fixture still exists.
    current().reset();
}

void ScreenFixture::start()
{
    renewServices();
    TwoOperatorBackend::start(bindSessionServices);
    // Dialogs ask the factory for the window they belong to, as in the program.
    useContainerWindowServices(false);
}

void ScreenFixture::startProgram(const Bindings& programBindings)
{
    renewServices();
    TwoOperatorBackend::start(programBindings, Sessions::Program);
}

void ScreenFixture::renewServices()
{
    current().mainWindow = std::make_shared<MainWindowStub>();
    current().hooks = std::make_shared<HookRegistryStub>();
    current().preferences = std::make_shared<FakePreferenceCache>();
    current().ownPreferences.reset();
    current().settings = std::make_shared<FakeSettingsCache>();
    current().fileDialogs = std::make_shared<FileDialogAnswers>();
}

void ScreenFixture::usePreferences(std::shared_ptr<client::core::IAdminPreferenceCache> cache)
{
    current().ownPreferences = std::move(cache);
}

std::shared_ptr<client::core::SessionServiceBundle> ScreenFixture::bundle() const
{
    return client::InjectorHelper::getInstance()->get<client::core::SessionServiceBundle>();
}

std::shared_ptr<qorb::common::AsyncTaskService> ScreenFixture::tasks() const
{
    return client::InjectorHelper::getInstance()->get<qorb::common::AsyncTaskService>();
}

std::shared_ptr<MainWindowStub> ScreenFixture::mainWindow() const
{
    return current().mainWindow;
}

std::shared_ptr<HookRegistryStub> ScreenFixture::hooks() const
{
    return current().hooks;
}

FakePreferenceCache& ScreenFixture::preferences() const
{
    return *current().preferences;
}

FakeSettingsCache& ScreenFixture::settings() const
{
    return *current().settings;
}

FileDialogAnswers& ScreenFixture::fileDialogs() const
{
    return *current().fileDialogs;
}

QString ScreenFixture::missingChild(const QObject* parent, const QString& objectName, const char* typeName)
{
    if (!parent)
        return QStringLiteral("No parent to look for %1 \"%2\" in").arg(QLatin1String(typeName), objectName);
    // All three values go into one arg call, so a "%1" inside an object name stays as it is. A
    // result reads: QDialog has no child QLineEdit named "nameEdit".
    return QStringLiteral("%1 has no child %2 named \"%3\"")
        .arg(QLatin1String(parent->metaObject()->className()), QLatin1String(typeName), objectName);
}

QList<std::shared_ptr<db::Entity>> ScreenFixture::storedEntities(db::EntityType type)
{
    return backend::StoreEntityService::cloned(store().getAll(type, common::EntityQueryMethod::Current));
}

QMap<int, QList<int>> ScreenFixture::storedRelated(db::HandleType handle, const QList<int>& ownerIds)
{
    QMap<int, QList<int>> related;
    const auto links = store().getRelationsOf(handle, ownerIds, common::RelationQueryMethod::Current,
                                              common::EntityQueryMethod::Current);
    for (auto it = links.cbegin(); it != links.cend(); ++it) {
        // The key is created by the first link, which is why owners without links stay out: owner
        // 4 linked to 7 and 9 gives 4 -> [7, 9], and an owner with an empty list adds nothing.
        for (const auto& link : it.value())
            related[it.key()] << link.first->getId();
    }
    return related;
}

int ScreenFixture::storeUser(const QString& firstName)
{
    auto user = std::static_pointer_cast<db::User>(store().create(db::EntityType::User));
    user->setFirstName(firstName);
    user->setDisplayName(firstName);
    auto set = std::make_shared<common::DataSet>();
    // The tag in front of the type name says what is to happen to the entities; removeStored files
    // its own under deletedTag.
    set->addEntities({user}, common::DataSet::createdTag + user->getTypeName());
    store().persistDataSet(set);
    return user->getId();
}

void ScreenFixture::removeStored(const QList<db::EntityType>& types)
{
    auto set = std::make_shared<common::DataSet>();
    for (const db::EntityType type : types) {
        // Asks for All, where storedEntities asks for Current, so the removal is not limited to
        // what that reading returns.
        const auto entities = store().getAll(type, common::EntityQueryMethod::All);
        // The type name is taken from the first entity, so a type with nothing stored has to be
        // passed over.
        if (!entities.isEmpty())
            set->addEntities(common::DataSet::EntitySet(entities.begin(), entities.end()),
                             common::DataSet::deletedTag + entities.first()->getTypeName());
    }
    store().persistDataSet(set);
}

void ScreenFixture::noticesTold()
{
    std::shared_ptr<sarvik::backend::BackendRuntime> runtime;
    try {
        runtime = sarvik::client::InjectorHelper::getInstance()->get<sarvik::backend::BackendRuntime>();
    } catch (const std::exception&) {
        return; // no backend started
    }
    const auto* hub = runtime ? runtime->hub().get() : nullptr;
    // qWaitFor handles this thread's events between the tries, so deliveries that need its event
    // loop can go on. After 30 seconds it gives up silently and the component is built anyway.
    if (!hub || !QTest::qWaitFor([hub] { return hub->waitUntilDelivered(0); }, 30000))
        return;
    // Runs the calls already queued for this thread's objects now, before the caller builds its
    // component.
    QCoreApplication::sendPostedEvents();
}

// Reached when the table has no entry for the type or the entry holds an empty function. It must
// not return, since rowOf goes on to use the entry.
void ScreenFixture::noRow(const char* kind, std::type_index type)
{
    throw std::logic_error(std::string("No UIFactory row for the ") + kind + " " + type.name());
}

// Also reached when the row's function returned null, as the dynamic_cast in made then gives null
// too.
void ScreenFixture::notOfType(std::type_index type)
{
    throw std::logic_error(std::string("The UIFactory row made no ") + type.name());
}

} // namespace fixtures
