#pragma once

#include "pages/PageBase.h"
#include "registration/ProviderProtocol.h"
#include "session/SessionServiceBundle.h"
#include "ui/MainMenus.h"
#include "ui/MenuRegistry.h"
#include "ui/UIFactory.h"

#include "qorb/common/AsyncTaskService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/ui/ITypedPageBase.h"

#include <QHBoxLayout>
#include <QList>
#include <QMap>
#include <QVariant>

#include <typeindex>

namespace fixtures {

// How a plug-in's page was opened.
struct PlugInPageOpening
{
    QMap<QString, QVariant> arguments;
    sarvik::db::SavedPage saved{0};
};

// Every opening of a plug-in's page, by the page's privilege key; a test
// clears it before it clicks.
inline QMap<QString, QList<PlugInPageOpening>>& plugInPageOpenings()
{
    static QMap<QString, QList<PlugInPageOpening>> openings;
    return openings;
}

// An empty page of the kind I, as a plug-in gives the program one the
// program itself does not build; it keeps what it was opened with.
template <typename I>
class PlugInPage : public sarvik::client::PageBase, public sarvik::common::ITypedPageBase<I>
{
public:
    PlugInPage(std::shared_ptr<sarvik::client::core::SessionServiceBundle> bundle,
               std::shared_ptr<qorb::common::AsyncTaskService> tasks, const QMap<QString, QVariant>& args)
        : PageBase(std::move(bundle), tasks, args), tasks(tasks), args(args), bar(new QHBoxLayout(this))
    {
    }
    TaskPtr loadData() override { return tasks->createNoOpTask(); }

protected:
    void initUi(const sarvik::db::SavedPage& saved) override
    {
        plugInPageOpenings()[sarvik::common::Privilege::of<I>().getKey()] << PlugInPageOpening{args, saved};
    }
    QHBoxLayout* getToolbarLayout() override { return bar; }
    sarvik::db::SavedPage serializeImpl() override { return sarvik::db::SavedPage(0); }

private:
    std::shared_ptr<qorb::common::AsyncTaskService> tasks;
    const QMap<QString, QVariant> args;
    QHBoxLayout* bar;
};

// Binds PlugInPage<I> and names it in the access control menu, as a plug-in's
// load does. The menu keeps its entries until the rows go: registered once.
template <typename I>
void offerPlugInPage(const QString& name)
{
    using namespace sarvik::client;
    if (core::MenuRegistry::getSubMenuData(typeid(I)).name.isEmpty())
        core::MenuRegistry::registerSubMenu<core::AccessControlMenu, I>(name, QString(), QString());
    registration::bindPage<I, PlugInPage<I>, qorb::common::AsyncTaskService>();
}

// What a plug-in's unload does: the pages are no longer bound.
template <typename... I>
void withdrawPlugInPages()
{
    (sarvik::client::UIFactory::pageBindings.erase(std::type_index(typeid(I))), ...);
}

} // namespace fixtures
