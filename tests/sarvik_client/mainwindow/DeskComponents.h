/*
 * Fills the menu registry and the page and dialog factories with entries that build stubs, so that
 * a main window can be driven without real pages. Menu entries and page bindings meet in the
 * interface type: the entry names it, and the binding under its typeid makes the page. One factory
 * throws and one listed interface gets no binding, which gives two ways for a page to fail. The
 * dialog binding reads its answer from a record shared by the process and writes back there what
 * the dialog was opened with.
 */
#pragma once

// The main window test's menus, stand-in pages and operator-settings dialog
// (StubComponents.h), registered as the program registers its own.

#include "StubComponents.h"

#include "ui/MenuRegistry.h"
#include "ui/UIFactory.h"

#include "qorb/Any.h"
#include "sarvik/common/ui/IChangePasswordDialog.h"
#include "sarvik/common/ui/IDashboardPage.h"

#include <QDialog>
#include <QMap>
#include <QString>
#include <QVariant>

#include <stdexcept>
#include <tuple>

namespace desk {

namespace common = sarvik::common;
namespace client = sarvik::client;

// The test's menus: the clerk may open the desk's first and broken pages
// only, and nothing of the vault.
struct DeskMenu
{
};
struct VaultMenu
{
};
class IFirstDeskPage : public virtual common::IPageBase
{
};
class ISecondDeskPage : public virtual common::IPageBase
{
};
class IBrokenDeskPage : public virtual common::IPageBase
{
};
// Gets a menu entry below but no binding, unlike the other pages.
class IUnbuiltDeskPage : public virtual common::IPageBase
{
};
class IVaultPage : public virtual common::IPageBase
{
};

template <typename I>
void bindPage()
{
    // The factory ignores its arguments and makes a new parentless page on each call. Binding the
    // same interface again replaces the earlier factory.
    client::UIFactory::pageBindings[typeid(I)] = [](const qorb::any&) -> common::IPageBase* {
        return new stubs::Page<I>;
    };
}

inline void registerComponents()
{
    using client::core::MenuRegistry;
    MenuRegistry::registerMainMenu<DeskMenu>(QStringLiteral("Desk"), QString(), QString());
    MenuRegistry::registerMainMenu<VaultMenu>(QStringLiteral("Vault"), QString(), QString());
    MenuRegistry::registerSubMenu<DeskMenu, common::IDashboardPage>(QStringLiteral("Dashboard"), {}, {});
    MenuRegistry::registerSubMenu<DeskMenu, IFirstDeskPage>(QStringLiteral("First"), {}, {});
    MenuRegistry::registerSubMenu<DeskMenu, ISecondDeskPage>(QStringLiteral("Second"), {}, {});
    MenuRegistry::registerSubMenu<DeskMenu, IBrokenDeskPage>(QStringLiteral("Broken"), {}, {});
    MenuRegistry::registerSubMenu<DeskMenu, IUnbuiltDeskPage>(QStringLiteral("Unbuilt"), {}, {});
    MenuRegistry::registerSubMenu<VaultMenu, IVaultPage>(QStringLiteral("Vault"), {}, {});
    bindPage<common::IDashboardPage>();
    bindPage<IFirstDeskPage>();
    bindPage<ISecondDeskPage>();
    bindPage<IVaultPage>();
    client::UIFactory::pageBindings[typeid(IBrokenDeskPage)] = [](const qorb::any&) -> common::IPageBase* {
        throw std::runtime_error("the page's data source is gone");
    };
}

// What the operator-settings dialog was opened with, and how it answers.
struct PasswordDialogRecord
{
    // Read when the dialog is built, so it has to be set before the dialog is opened.
    int answer = QDialog::Rejected;
    int opened = 0;
    QMap<QString, QVariant> arguments;
    QString title;
    bool modal = false;
};

inline PasswordDialogRecord& passwordDialogRecord()
{
    // One record for the whole process: the count and the last values stay from test to test
    // unless a test resets them.
    static PasswordDialogRecord record;
    return record;
}

inline void bindPasswordDialog()
{
    client::UIFactory::dialogBindings[typeid(common::IChangePasswordDialog)] =
        [](const qorb::any& args) -> common::IDialogBase* {
        auto* dialog = new stubs::PasswordDialog(std::get<0>(qorb::any_cast<std::tuple<QMap<QString, QVariant>>>(args)),
                                                 passwordDialogRecord().answer);
        // Noted when the dialog ends, not when it is made: the stub sets neither title nor
        // modality, so the opener must have had its turn first.
        QObject::connect(dialog, &QDialog::finished, [dialog](int) {
            PasswordDialogRecord& record = passwordDialogRecord();
            ++record.opened;
            record.arguments = dialog->arguments;
            record.title = dialog->windowTitle();
            record.modal = dialog->isModal();
        });
        return dialog;
    };
}

} // namespace desk
