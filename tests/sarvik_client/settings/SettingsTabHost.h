#pragma once
// A page that holds one settings tab made by the program's row for its
// interface, through UIFactory::createTab as the settings page makes its
// tabs, and the little the tests do with it: open it as an operator, start
// editing in the tab's edit bar, save, and read the store's settings.
#include "ScreenFixture.h"

#include "pages/TabBase.h"
#include "pages/TabPageBase.h"
#include "registration/ProviderProtocol.h"
#include "ui/UIFactory.h"
#include "widgets/EditorComponent.h"

#include "sarvik/backend/BackendRuntime.h"
#include "sarvik/backend/records/SettingsValueStore.h"
#include "injection/InjectorHelper.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

namespace settingstabs {

constexpr int Patience = 20000;

template <typename I>
class TabHost : public sarvik::client::TabPageBase
{
public:
    TabHost(std::shared_ptr<sarvik::client::core::SessionServiceBundle> bundle,
            std::shared_ptr<qorb::common::AsyncTaskService> tasks, const QMap<QString, QVariant>& arguments)
        : TabPageBase(std::move(bundle), std::move(tasks), arguments)
    {
        auto* layout = new QVBoxLayout(this);
        layout->addLayout(toolbarLayout = new QHBoxLayout());
        layout->addWidget(tabWidget = new QTabWidget(this));
        resize(1200, 800);
    }

    sarvik::client::TabBase* tab() const { return dynamic_cast<sarvik::client::TabBase*>(getTabs().value(0)); }

protected:
    void initTabs(const sarvik::db::SavedPage&) override { sarvik::client::UIFactory::createTab<I>(this, {}); }
    QTabWidget* getTabWidget() const override { return tabWidget; }
    void initUi(const sarvik::db::SavedPage&) override {}
    QHBoxLayout* getToolbarLayout() override { return toolbarLayout; }

private:
    QTabWidget* tabWidget;
    QHBoxLayout* toolbarLayout;
};

// Binds the host page of I; call once the program's rows are registered.
template <typename I>
void bindHost()
{
    sarvik::client::registration::bindPage<TabHost<I>, TabHost<I>, qorb::common::AsyncTaskService>();
}

// The host, shown and loaded, with the tab built in the session acted as.
template <typename I>
std::unique_ptr<TabHost<I>> openHost()
{
    auto host = std::unique_ptr<TabHost<I>>(fixtures::ScreenFixture::page<TabHost<I>>());
    if (!host)
        return nullptr;
    host->show();
    host->initialize(sarvik::db::SavedPage(0));
    if (!QTest::qWaitFor([&host] { return host->isInitialized() && host->tab() && host->tab()->isInitialized(); },
                         Patience))
        return nullptr;
    // Widgets laid out into a shown tab show in a later turn.
    QTest::qWait(50);
    return host;
}

inline sarvik::client::EditorComponent* editorOf(QWidget* tab)
{
    return tab ? tab->findChild<sarvik::client::EditorComponent*>(QStringLiteral("editorComponent")) : nullptr;
}

inline bool startEditing(QWidget* tab)
{
    auto* editor = editorOf(tab);
    auto* edit = editor ? editor->findChild<QPushButton*>(QStringLiteral("editButton")) : nullptr;
    // A reload takes no press: pressed once the tab takes input again.
    if (!edit || !editor->isVisible() || !QTest::qWaitFor([edit] { return edit->isEnabled(); }, Patience))
        return false;
    QTest::mouseClick(edit, Qt::LeftButton);
    return QTest::qWaitFor([editor] { return editor->isEditorOpen(); }, Patience);
}

// Clicks Save; true once the edit bar has left edit mode (the save went through).
inline bool saveEdits(QWidget* tab)
{
    auto* editor = editorOf(tab);
    auto* save = editor ? editor->findChild<QPushButton*>(QStringLiteral("saveButton")) : nullptr;
    if (!save || !QTest::qWaitFor([save] { return save->isEnabled(); }, Patience))
        return false;
    QTest::mouseClick(save, Qt::LeftButton);
    return QTest::qWaitFor([editor] { return !editor->isEditorOpen(); }, Patience);
}

inline std::shared_ptr<sarvik::backend::BackendRuntime> runtime()
{
    return sarvik::client::InjectorHelper::getInstance()->get<sarvik::backend::BackendRuntime>();
}

// The settings as the store holds them now.
inline sarvik::backend::SettingsValueStore storedSettings()
{
    return sarvik::backend::SettingsValueStore(runtime()->store(), runtime()->entityCache());
}

} // namespace settingstabs
