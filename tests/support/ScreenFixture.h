#pragma once

// The one fixture of screen and component tests: the in-process backend and
// the facades on a fresh test database (SQLite, or PostgreSQL for the
// <test>_postgres run), two operators logged in, the session services bound
// as the program binds them, and screens built from their UIFactory rows.
//
//     fixtures::ScreenFixture screens{{{Privilege::of<IUsersPage>().getKey(), int(Level::Write)}}};
//     void initTestCase() { screens.start(); }   // may skip; uses QVERIFY
//     void cleanupTestCase() { screens.stop(); }
//
//     registration::bindDialog<UserDialog, UserDialog>();   // the test's own row, from UserDialog::Arguments
//     screens.actAs(screens.clerk);
//     auto* dialog = screens.dialog<UserDialog>({userId});                    // built, not initialised
//     fixtures::MessageBoxAnswers answers(QMessageBox::Discard);              // modal questions
//     screens.fileDialogs().answers << path;                                  // file dialogs
//     SCREEN_CHILD(QLineEdit, name, dialog, "nameEdit");                      // typed, fails when missing
//     QCOMPARE(screens.stored<db::User>().size(), 1);                         // read afresh from the store
//     screens.addOperator("reader", {{key, int(Level::ReadAccess)}});         // a third operator
//     auto rival = screens.openSession("reader");                             // his own session, e.g. for a lock
//
// The warden is the first operator (every privilege); the clerk has the
// levels the test gives, on the client side too, and logs in last, so the
// facades check the clerk's levels. Components take the session of the
// operator acted as when they are built. Program tests add the program's
// rows and its real main window with fixtures::ProgramScreens
// (ProgramScreens.h, library program_screen_fixture).

#include "ProgramHarness.h"
#include "TwoOperatorBackend.h"

#include "session/FileDialogHandler.h"
#include "session/HookRegistry.h"
#include "session/IFileDialogHandler.h"
#include "session/IMainWindow.h"
#include "ui/UIFactory.h"

#include "qorb/Any.h"
#include "sarvik/db/EntityType.h"
#include "sarvik/db/HandleType.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <memory>
#include <tuple>

class FakePreferenceCache;
class FakeSettingsCache;

namespace qorb::common {
class AsyncTaskService;
}
namespace sarvik::client::core {
class IAdminPreferenceCache;
class SessionServiceBundle;
} // namespace sarvik::client::core
namespace sarvik::db {
class Entity;
}

namespace fixtures {

extern const QString Warden;
extern const QString Clerk;

// The session's main window: a plain widget, counting the deferred page
// actions that were cancelled.
class MainWindowStub : public sarvik::client::core::IMainWindow
{
public:
    QWidget* widget() override;
    void cancelDeferredPageAction() override;
    bool isForceClosing() override;

    QWidget window;
    bool forceClosing = false;
    int cancelledActions = 0;
};

// Records the lifecycle hooks run, as "pre" or "post"; the other hooks work
// as in the program.
class HookRegistryStub : public sarvik::client::core::HookRegistry
{
public:
    void runPreInitLifecycleHook(std::type_index type, sarvik::common::IUIComponentBase* component) override;
    void runPostInitLifecycleHook(std::type_index type, sarvik::common::IUIComponentBase* component) override;

    QStringList runs;
};

// Answers the file dialogs: every question takes the next answer ("" when
// none is left, as a cancel), and is kept as caption and start folder.
class FileDialogAnswers : public sarvik::client::core::IFileDialogHandler
{
public:
    QString getSaveFileName(sarvik::common::FileResult::FileType type, QString fileName) override;
    QString getSaveFileName(sarvik::common::FileResult::FileType type, QWidget* parent,
                            const QString& defaultName) override;
    QString getSaveFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter,
                            QString* selectedFilter, QFileDialog::Options options) override;
    QString getSaveFileName(QWidget* parent, QString extension, QString caption) override;
    QString getOpenFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter,
                            QString* selectedFilter, QFileDialog::Options options) override;
    QString getExistingDirectory(QWidget* parent, const QString& caption, const QString& dir,
                                 QFileDialog::Options options) override;
    QImage loadImageFromFilesystem(QWidget* parent, QString& path) override;

    QStringList answers;
    QList<QStringList> asked; // caption, start folder
    QWidget* askedParent = nullptr;
    QFileDialog::Options askedOptions;

private:
    QString answer(QWidget* parent, const QString& caption, const QString& dir, QFileDialog::Options options = {});
};

// The program's own handler with its open dialog answered by a path: what
// it does with the chosen file (an image's loading, say) runs as it does in
// the program.
class ChosenFile : public sarvik::client::core::FileDialogHandler
{
public:
    explicit ChosenFile(QString path) : path(std::move(path)) {}
    QString getOpenFileName(QWidget*, const QString&, const QString&, const QString&, QString*,
                            QFileDialog::Options) override
    {
        return path;
    }

private:
    QString path;
};

class ScreenFixture : public TwoOperatorBackend
{
public:
    // The clerk's levels: privilege key (Privilege::of<I>().getKey()) -> AdminPrivilegeAccessLevel.
    explicit ScreenFixture(const QMap<QString, int>& clerkLevels = {});
    ~ScreenFixture();
    ScreenFixture(const ScreenFixture&) = delete;
    ScreenFixture& operator=(const ScreenFixture&) = delete;

    // Starts the backend, makes both operators and logs them in, acting as
    // the warden; call from initTestCase (it may skip, and uses QVERIFY).
    void start();
    // The same for the program's tests (ProgramScreens): the client's
    // bindings are the program's and the session services its own, made for
    // a log-in in the session scope; no stand-ins are bound.
    void startProgram(const Bindings& programBindings);
    // Fresh stand-ins (main window, hooks, preferences, settings, file
    // dialogs) for what is built from now on, as for a new session.
    void renewServices();
    void actAs(std::shared_ptr<OperatorSession> session) { TwoOperatorBackend::actAs(std::move(session)); }
    // An operator's own preference cache instead of the stand-in, for what
    // is built from now on, until the next renewServices (null: the stand-in).
    void usePreferences(std::shared_ptr<sarvik::client::core::IAdminPreferenceCache> cache);

    // The services the container hands to components built now.
    std::shared_ptr<sarvik::client::core::SessionServiceBundle> bundle() const;
    std::shared_ptr<qorb::common::AsyncTaskService> tasks() const;
    std::shared_ptr<MainWindowStub> mainWindow() const;
    std::shared_ptr<HookRegistryStub> hooks() const;
    FakePreferenceCache& preferences() const;
    FakeSettingsCache& settings() const;
    FileDialogAnswers& fileDialogs() const;

    // A component made by its UIFactory row for I (the test's or the
    // program's), not yet initialised, from I's Arguments as the factory's
    // openers erase them.
    template <typename I>
    static I* page(typename I::Arguments pack = {})
    {
        noticesTold();
        return made<I>(rowOf(sarvik::client::UIFactory::pageBindings, typeid(I), "page")(qorb::any(std::move(pack))));
    }
    template <typename I>
    static I* tab(sarvik::common::ITabPageBase* host, typename I::Arguments pack = {})
    {
        noticesTold();
        return made<I>(
            rowOf(sarvik::client::UIFactory::tabBindings, typeid(I), "tab")(host, qorb::any(std::move(pack))));
    }
    template <typename I>
    static I* dialog(typename I::Arguments pack = {})
    {
        noticesTold();
        return made<I>(
            rowOf(sarvik::client::UIFactory::dialogBindings, typeid(I), "dialog")(qorb::any(std::move(pack))));
    }
    template <typename I>
    static I* dock(sarvik::client::UIFactory::WidgetTaskManager* owner, typename I::Arguments pack = {})
    {
        noticesTold();
        return made<I>(rowOf(sarvik::client::UIFactory::dockableWidgetBindings, typeid(I),
                             "dockable widget")(owner, qorb::any(std::move(pack))));
    }

    // The child of that type and object name; null when there is none.
    template <typename T>
    static T* child(const QObject* parent, const QString& objectName)
    {
        return parent ? parent->findChild<T*>(objectName) : nullptr;
    }
    // Why child<T> found nothing, for the failure message.
    static QString missingChild(const QObject* parent, const QString& objectName, const char* typeName);

    // The entities of the type as the store holds them now, read afresh
    // (clones, never what a screen holds).
    template <typename E>
    QList<std::shared_ptr<E>> stored()
    {
        QList<std::shared_ptr<E>> entities;
        for (const auto& entity : storedEntities(E::type))
            entities << std::static_pointer_cast<E>(entity);
        return entities;
    }
    QList<std::shared_ptr<sarvik::db::Entity>> storedEntities(sarvik::db::EntityType type);
    // For each of the owners, the ids of the entities related to it through
    // the handle, as the store holds them now; owners without any are left out.
    QMap<int, QList<int>> storedRelated(sarvik::db::HandleType handle, const QList<int>& ownerIds);
    // A user stored under this first name; its id.
    int storeUser(const QString& firstName);
    // Removes every stored entity of the types, so that a test starts from
    // its own data.
    void removeStored(const QList<sarvik::db::EntityType>& types);

private:
    template <typename Creator>
    static const Creator& rowOf(const std::unordered_map<std::type_index, Creator>& rows, std::type_index type,
                                const char* kind)
    {
        const auto found = rows.find(type);
        if (found == rows.end() || !found->second)
            noRow(kind, type);
        return found->second;
    }
    [[noreturn]] static void noRow(const char* kind, std::type_index type);
    // What the test stored before is told before the component listens: told after, it would reload the
    // component for what it has read, and a reload takes no press meanwhile.
    static void noticesTold();
    template <typename I, typename Made>
    static I* made(Made* component)
    {
        auto* typed = dynamic_cast<I*>(component);
        if (!typed)
            notOfType(typeid(I));
        return typed;
    }
    [[noreturn]] static void notOfType(std::type_index type);
};

} // namespace fixtures

// Declares Type* variable as parent's child of that object name; the test
// fails naming what is missing.
#define SCREEN_CHILD(Type, variable, parent, objectName)                                                               \
    Type* variable = fixtures::ScreenFixture::child<Type>(parent, objectName);                                         \
    QVERIFY2(variable, qPrintable(fixtures::ScreenFixture::missingChild(parent, objectName, #Type)))
