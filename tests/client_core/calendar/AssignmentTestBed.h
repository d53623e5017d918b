#pragma once

// An assignment manager over real calendar entities in an in-memory entity
// manager, with stand-in session services, a main window for the UI factory
// and stand-in dialogs that answer as the test says.
#include "FakeSettingsCache.h"
#include "FixedAuthContext.h"
#include "MessageBoxAnswers.h"

#include "calendar/AssignmentManager.h"
#include "entitymanager/EntityManager.h"
#include "session/HookRegistry.h"
#include "session/IMainWindow.h"
#include "ui/UIFactory.h"

#include "sarvik/common/ui/ICalendarEntryCollisionDialog.h"
#include "sarvik/common/ui/ICopyEntriesDialog.h"
#include "sarvik/common/ui/IGetCustomTimeDialog.h"
#include "sarvik/common/ui/IRepeatEntriesDialog.h"
#include "sarvik/common/ui/ITakeDayOffDialog.h"
#include "sarvik/common/ui/ITypedDialogBase.h"
#include "sarvik/common/ui/details/ICalendarEntryCollisionDialogMeta.h"
#include "sarvik/common/ui/details/ICopyEntriesDialogMeta.h"
#include "sarvik/common/ui/details/IGetCustomTimeDialogMeta.h"
#include "sarvik/common/ui/details/IRepeatEntriesDialogMeta.h"
#include "sarvik/common/ui/details/ITakeDayOffDialogMeta.h"
#include "sarvik/db/CalendarDayOffEntry.h"
#include "sarvik/db/DayOffType.h"
#include "sarvik/db/User.h"
#include "sarvik/db/UserCalendar.h"
#include "sarvik/db/WorktimeProfile.h"
#include "sarvik/db/WorktimeShift.h"

#include <QDialog>
#include <QMenu>
#include <QTableWidget>
#include <QtTest>

#include <functional>
#include <memory>

namespace caltest {

using sarvik::client::AssignmentManager;
using sarvik::client::EntityManager;

// Monday 6 March 2028 to Friday 10 March (a leap year).
QList<QDate> workWeek();

class MainWindow : public sarvik::client::core::IMainWindow
{
public:
    QWidget* widget() override { return &window; }
    void cancelDeferredPageAction() override {}
    bool isForceClosing() override { return false; }
    QWidget window;
};

// The operator's department access is the test's.
class DepartmentAuthContext : public FixedAuthContext
{
public:
    sarvik::common::DepartmentAdministratorAccess getDepartmentAccess() const override { return access; }
    sarvik::common::DepartmentAdministratorAccess access{true, {}};
};

// A dialog of interface I that the UI factory opens from its row; its run
// answers at once with what the test set, after the test's look at it.
template <typename I, typename Meta>
class StandInDialog : public QDialog, public sarvik::common::ITypedDialogBase<I, Meta>
{
public:
    explicit StandInDialog(typename I::Arguments args) : arguments(std::move(args)) {}
    void initialize() override { emit this->signalObject()->initializationFinished(); }
    QDialog* dialog() override { return this; }
    void setWindowFocus() override {}
    bool hasChanges() const override { return false; }
    bool hasInvalidChanges() override { return false; }
    void notifyChanged() override {}
    void clearChanged() override {}
    int exec() override
    {
        if (seen)
            seen(*this);
        return accept ? QDialog::Accepted : QDialog::Rejected;
    }

    typename I::Arguments arguments;
    static inline bool accept = true;
    static inline std::function<void(StandInDialog&)> seen;
    static inline int opened = 0;
};

// Binds the stand-in of I; Dialog derives from StandInDialog<I, Meta>.
template <typename I, typename Dialog>
void bindStandIn()
{
    Dialog::opened = 0;
    sarvik::client::UIFactory::dialogBindings[typeid(I)] = [](const qorb::any& args) {
        ++Dialog::opened;
        return static_cast<sarvik::common::IDialogBase*>(new Dialog(qorb::any_cast<typename I::Arguments>(args)));
    };
}

class TakeDayOff
    : public StandInDialog<sarvik::common::ITakeDayOffDialog, sarvik::common::details::ITakeDayOffDialogMeta>
{
public:
    using StandInDialog::StandInDialog;
};

class CustomTime
    : public StandInDialog<sarvik::common::IGetCustomTimeDialog, sarvik::common::details::IGetCustomTimeDialogMeta>
{
public:
    using StandInDialog::StandInDialog;
    QTime time() override { return answer; }
    QDate date() override { return {}; }
    QDateTime dateTime() override { return {}; }
    static inline QTime answer;
};

class Collisions : public StandInDialog<sarvik::common::ICalendarEntryCollisionDialog,
                                        sarvik::common::details::ICalendarEntryCollisionDialogMeta>
{
public:
    using StandInDialog::StandInDialog;
    AssignmentManager::EntryList getEntriesToKeep() const override { return keep; }
    AssignmentManager::EntryList getEntriesToRemove() const override { return remove; }
    static inline AssignmentManager::EntryList keep;
    static inline AssignmentManager::EntryList remove;
};

class CopyEntries
    : public StandInDialog<sarvik::common::ICopyEntriesDialog, sarvik::common::details::ICopyEntriesDialogMeta>
{
public:
    using StandInDialog::StandInDialog;
    void setSource(std::shared_ptr<sarvik::db::User> user, QList<QDate> dates) override
    {
        source = user;
        sourceDates = dates;
    }
    QMap<QDate, QMap<sarvik::db::EntityType, AssignmentManager::EntryPtr>> getCopyData() const override
    {
        return copyData;
    }
    QList<std::shared_ptr<sarvik::db::User>> getTargetUsers() const override { return targets; }
    AssignmentManager::EntryList getExtraEntries() const override { return {}; }
    static inline std::shared_ptr<sarvik::db::User> source;
    static inline QList<QDate> sourceDates;
    static inline QMap<QDate, QMap<sarvik::db::EntityType, AssignmentManager::EntryPtr>> copyData;
    static inline QList<std::shared_ptr<sarvik::db::User>> targets;
};

class RepeatEntries
    : public StandInDialog<sarvik::common::IRepeatEntriesDialog, sarvik::common::details::IRepeatEntriesDialogMeta>
{
public:
    using StandInDialog::StandInDialog;
    bool hasDayOffsSkippedOnRestDays() const override { return skippedOnRestDays; }
    bool hasExceededDayOffLimits() const override { return limitExceeded; }
    static inline bool skippedOnRestDays = false;
    static inline bool limitExceeded = false;
};

// Clicks the menu's entry of the key, opening the submenus on its way; false
// (the menu closed) when it has no enabled entry of it.
bool clickEntry(QMenu* menu, const QString& key);
// "type user MM-dd detail" of the users' calendar entries, sorted.
QStringList describeEntries(const QList<std::shared_ptr<sarvik::db::User>>& users);

struct TestBed
{
    TestBed();
    ~TestBed();

    template <typename T>
    std::shared_ptr<T> make()
    {
        return std::static_pointer_cast<T>(entities->create(T::type));
    }
    std::shared_ptr<sarvik::db::User> user(const QString& name);
    std::shared_ptr<sarvik::db::WorktimeShift> shift(const QString& name, int order);
    // Every selected user on every day of the week.
    AssignmentManager::UserDateMap selection(const QList<std::shared_ptr<sarvik::db::User>>& users,
                                             const QList<QDate>& dates = workWeek()) const;
    // Opens the menu of the selection and clicks the entry of the key, opening
    // the submenus on its way; false when the menu has no enabled entry of it.
    bool choose(const AssignmentManager::UserDateMap& selection, const QString& key, int elements = 0xFFFF,
                const AssignmentManager::WorktimeMap& worktimes = {});
    QMenu* open(const AssignmentManager::UserDateMap& selection, int elements = 0xFFFF,
                const AssignmentManager::WorktimeMap& worktimes = {});
    // The texts of the menu's disabled entries, submenus included.
    static QStringList disabledTexts(QMenu* menu);
    // "type user date" of the user's calendar entries, sorted.
    QStringList entries(const QList<std::shared_ptr<sarvik::db::User>>& users) const;

    std::shared_ptr<EntityManager> entities;
    std::shared_ptr<FakeSettingsCache> settings = std::make_shared<FakeSettingsCache>();
    std::shared_ptr<DepartmentAuthContext> auth = std::make_shared<DepartmentAuthContext>();
    std::shared_ptr<sarvik::client::core::HookRegistry> hooks = std::make_shared<sarvik::client::core::HookRegistry>();
    std::shared_ptr<MainWindow> mainWindow = std::make_shared<MainWindow>();
    QTableWidget host;
    std::unique_ptr<AssignmentManager> manager;
    std::shared_ptr<sarvik::db::WorktimeProfile> profile;
    std::shared_ptr<sarvik::db::WorktimeShift> early;
    std::shared_ptr<sarvik::db::WorktimeShift> late;
    // Hourly absence accounting, not available on rest days.
    std::shared_ptr<sarvik::db::DayOffType> vacation;
    QList<std::shared_ptr<sarvik::db::User>> users;
    // Every message box asked, as "title|text".
    QStringList messages() const;

    // The answer to a question that offers Yes.
    QMessageBox::StandardButton answer = QMessageBox::Yes;
    fixtures::MessageBoxAnswers boxes{[this](const sarvik::client::ModalMessageBox::Request& request) {
        return request.buttons.testFlag(QMessageBox::Yes) ? answer : QMessageBox::Ok;
    }};
};

} // namespace caltest
