#include "pages/TabPageBase.h"

#include "CoreLogging.h"
#include "text/ModalMessageBox.h"
#include "setup/tablehelper.h"
#include "helpers/uihelper.h"
#include "pages/TabBase.h"
#include "session/IAdminPreferenceCache.h"
#include "session/IClientHookRegistry.h"
#include "session/IMainWindow.h"
#include "validation/CustomValidationRule.h"

#include "qorb/common/AsyncTask.h"
#include "qorb/common/AsyncTaskService.h"
#include "sarvik/common/ui/ITabBase.h"

#include <QDateTime>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>

#include <stdexcept>

namespace sarvik::client {

namespace {
qint64 millisecondsNow()
{
    return QDateTime::currentMSecsSinceEpoch();
}

QString elided(const QLabel* label, const QString& text)
{
    return label->fontMetrics().elidedText(text, Qt::ElideRight, label->width() - 2);
}

void repolish(QWidget* widget)
{
    if (!widget)
        return;
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
}

// The page's combined load, save and reload end for each tab as its own would.
void renewSnapshotOf(common::ITabBase* tab)
{
    if (auto* base = dynamic_cast<TabBase*>(tab))
        base->renewSnapshot();
}
} // namespace

TabPageBase::TabPageBase(std::shared_ptr<core::SessionServiceBundle> bundle,
                         std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                         const QMap<QString, QVariant>& pageArgs)
    : PageBase(std::move(bundle), std::move(taskService), pageArgs)
{
}

TabPageBase::~TabPageBase()
{
    // The tabs are child widgets and go after this part of the page: their
    // signal objects must not reach it any more.
    for (common::ITabBase* tab : qAsConst(tabs))
        disconnect(tab->signalObject(), nullptr, this, nullptr);
}

QList<common::ITabBase*> TabPageBase::getTabs() const
{
    return tabs;
}

QTabWidget* TabPageBase::getTabWidget() const
{
    return nullptr;
}

QTabWidget* TabPageBase::requireTabWidget() const
{
    QTabWidget* tabWidget = getTabWidget();
    if (!tabWidget)
        throw std::runtime_error("getTabWidget returned nullptr");
    return tabWidget;
}

void TabPageBase::onTabClosing(common::ITabBase*) {}

TabPageBase::TaskPtr TabPageBase::combined(const std::function<TaskPtr(common::ITabBase*)>& taskOf,
                                           const std::function<bool(common::ITabBase*)>& include)
{
    QList<TaskPtr> parts;
    for (common::ITabBase* tab : qAsConst(tabs)) {
        if (include(tab))
            parts << taskOf(tab);
    }
    return getTaskService()->createParallel(parts);
}

TabPageBase::TaskPtr TabPageBase::loadData()
{
    return combined([](common::ITabBase* tab) { return tab->loadData(); }, [](common::ITabBase*) { return true; });
}

TabPageBase::TaskPtr TabPageBase::persist()
{
    return combined([](common::ITabBase* tab) { return tab->persist(); },
                    [](common::ITabBase* tab) { return tab->hasChanges(); });
}

TabPageBase::TaskPtr TabPageBase::reloadData()
{
    return combined([](common::ITabBase* tab) { return tab->reloadData(); },
                    [](common::ITabBase* tab) { return tab->isInitialized(); });
}

void TabPageBase::initialize(const db::SavedPage& savedPage)
{
    if (BenchmarkLoad)
        benchmarkStart = benchmarkCheckpoint = millisecondsNow();
    if (!authorized) {
        qCWarning(lcPorvaneCore) << "Not Authorized!";
        return;
    }
    initTabs(savedPage);
    hookRegistry->runPreInitLifecycleHook(interfaceType(), this);
    for (common::ITabBase* tab : qAsConst(tabs))
        hookRegistry->runPreInitLifecycleHook(tab->interfaceType(), tab);
    const TaskPtr task = requireTask(loadData(), "loadData returned nullptr");
    lifecycle.load(
        task, [this, savedPage](TaskPtr) { onTabsLoaded(savedPage); }, this);
}

void TabPageBase::onTabsLoaded(const db::SavedPage& savedPage)
{
    benchmarkLine(QStringLiteral("Load data: "));
    initModels();
    initUi(savedPage);
    benchmarkLine(QStringLiteral("Page model & UI: "));
    initToolBar();
    updateToolBar();
    applyPageArgs();
    getValidator()->clearErrors();
    hookRegistry->runPostInitLifecycleHook(interfaceType(), this);
    benchmarkLine(QStringLiteral("Page after initUi: "));

    QTabWidget* tabWidget = requireTabWidget();
    if (BenchmarkLoad)
        benchmarkText += QStringLiteral("\nTabs:\n");
    for (common::ITabBase* tab : qAsConst(tabs)) {
        const qint64 tabStart = millisecondsNow();
        const int index = tabWidget->addTab(tab->widget(), QString());
        setupCustomTabFrame(index, tab);
        renewSnapshotOf(tab);
        tab->onLoadDataFinished();
        if (BenchmarkLoad)
            benchmarkText += QStringLiteral("    ") + tab->getName() + QLatin1Char(' ')
                + QString::number(millisecondsNow() - tabStart) + QStringLiteral(" ms\n");
    }
    if (!tabs.isEmpty())
        updateTabStyles(0);
    connect(tabWidget, &QTabWidget::currentChanged, this, &TabPageBase::updateTabStyles, Qt::UniqueConnection);
    if (const std::optional<int> current = savedPage.getCurrentTab())
        tabWidget->setCurrentIndex(*current);
    restoreTabStates(savedPage);

    if (QWidget* window = mainWindow->mainWindowWidget())
        window->setUpdatesEnabled(true);
    uihelper::addDefaultWheelFocusPolicyAndFilter(this);
    addTabValidationRule();
    initialized = true;
    lifecycle.built();
    emit signalObject()->initializationFinished();

    if (BenchmarkLoad) {
        benchmarkLine(QStringLiteral("Tabs UI total: "));
        benchmarkText +=
            QStringLiteral("\nTotal: ") + QString::number(millisecondsNow() - benchmarkStart) + QStringLiteral(" ms");
        showBenchmarkResult();
    }
}

void TabPageBase::restoreTabStates(const db::SavedPage& savedPage)
{
    const auto saved = savedPage.getTabData();
    if (saved.isNull())
        return;
    if (saved.size() != tabs.size()) {
        qCWarning(lcPorvaneCore) << "Invalid tab count in serialized tabs, cannot restore state";
        return;
    }
    for (int index = 0; index < tabs.size(); ++index) {
        // The entry must outlive its state's holder.
        const db::SavedPage_TabData entry = saved.at(index);
        const auto state = entry.getTabData();
        if (state)
            tabs.at(index)->restore(*state);
    }
}

void TabPageBase::addTabValidationRule()
{
    QList<QWidget*> widgets;
    for (common::ITabBase* tab : qAsConst(tabs))
        widgets << tab->widget();
    const QPointer<TabPageBase> page(this);
    getValidator()->addValidationRule(std::make_shared<CustomValidationRule>(
        widgets,
        [page] {
            if (!page)
                return true;
            const auto tabsNow = page->tabs;
            return std::all_of(tabsNow.cbegin(), tabsNow.cend(), [](common::ITabBase* tab) { return tab->validate(); });
        },
        tr("Several tabs have validation errors."), true, 0));
}

void TabPageBase::tabAdded(common::ITabBase* tab)
{
    tabs.append(tab);
    emit signalObject()->hasChangesUpdated(hasChanges());
    auto* tabMeta = tab->signalObject();
    connect(tabMeta, &common::details::ITabBaseMeta::hasChangesUpdated, this, &TabPageBase::tabChanged);
    connect(tabMeta, &common::details::ITabBaseMeta::hasPendingManagedTaskUpdated, this,
            [this] { emit signalObject()->hasPendingManagedTaskUpdated(hasPendingManagedTask()); });
    connect(tabMeta, &common::details::ITabBaseMeta::tabNameChanged, this, [this, tab] { updateTabTitle(tab); });
    connect(tabMeta, &common::details::ITabBaseMeta::remove, this, [this, tab] { onRemoveRequested(tab); });
    connect(tabMeta, &QObject::destroyed, this, [this, tab] {
        tabs.removeOne(tab);
        tabsAwaitingRemoval.removeAll(tab);
        if (!tabs.isEmpty())
            emit signalObject()->hasChangesUpdated(hasChanges());
    });
}

void TabPageBase::tabChanged()
{
    emit signalObject()->hasChangesUpdated(hasChanges());
}

void TabPageBase::setupTab(common::ITabBase* tab)
{
    QTabWidget* tabWidget = requireTabWidget();
    const int index = tabWidget->addTab(tab->widget(), QString());
    setupCustomTabFrame(index, tab);
    if (tabs.size() == 1)
        updateTabStyles(0);
}

void TabPageBase::setupCustomTabFrame(int index, common::ITabBase* tab)
{
    auto* frame = new QFrame();
    auto* layout = new QHBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* label = new QLabel(tab->getName());
    label->setToolTip(tab->getName());
    layout->addWidget(label);
    if (tab->needCloseButton()) {
        auto* close = new QPushButton(QString());
        close->setAccessibleName(tr("Close tab"));
        // Unsaved edits are asked about before the tab goes; a screen reader's press behind a modal window (the
        // tab's own question among them) asks nothing.
        connect(close, &QPushButton::clicked, this, [tab, close] {
            if (!uihelper::isBehindModalWindow(close) && tab->canCloseTab())
                emit tab->signalObject()->remove();
        });
        layout->addWidget(close);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    } else {
        label->setAlignment(tab->alwaysAlignLabelToLeft() ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
    }
    frame->setObjectName(QStringLiteral("tabframe"));
    QTabWidget* tabWidget = requireTabWidget();
    tabWidget->tabBar()->setTabButton(index, QTabBar::RightSide, frame);
    // The tab's own text stays empty under the frame: screen readers get the title here.
    tabWidget->tabBar()->setAccessibleTabName(index, tab->getName());
    if (tabWidget->accessibleName().isEmpty())
        tabWidget->setAccessibleName(windowTitle().isEmpty() ? tr("Tabs") : windowTitle());
    label->setText(elided(label, tab->getName()));
}

void TabPageBase::updateTabTitle(common::ITabBase* tab)
{
    QTabWidget* tabWidget = getTabWidget();
    if (!tabWidget)
        return;
    const int index = tabWidget->indexOf(tab->widget());
    QWidget* button = tabWidget->tabBar()->tabButton(index, QTabBar::RightSide);
    auto* label = button ? button->findChild<QLabel*>() : nullptr;
    if (!label)
        return;
    tabWidget->tabBar()->setAccessibleTabName(index, tab->getName());
    label->setText(elided(label, tab->getName()));
    label->setToolTip(tab->getName());
}

void TabPageBase::updateTabStyles(int selected)
{
    QTabWidget* tabWidget = getTabWidget();
    if (!tabWidget)
        return;
    for (int index = 0; index < tabWidget->count(); ++index) {
        QWidget* frame = tabWidget->tabBar()->tabButton(index, QTabBar::RightSide);
        if (!frame)
            continue;
        frame->setProperty("tabwidget-selected", index == selected ? "true" : "false");
        repolish(frame->findChild<QPushButton*>());
        repolish(frame->findChild<QLabel*>());
    }
}

void TabPageBase::removeTab(common::ITabBase* tab)
{
    emit tab->signalObject()->remove();
}

void TabPageBase::onRemoveRequested(common::ITabBase* tab)
{
    if (!tab->getHasPendingManagedTask()) {
        takeOut(tab);
        return;
    }
    if (tabsAwaitingRemoval.contains(tab))
        return;
    tabsAwaitingRemoval.append(tab);
    connect(tab->signalObject(), &common::details::ITabBaseMeta::hasPendingManagedTaskUpdated, this,
            [this, tab](bool pending) {
                if (!pending && tabsAwaitingRemoval.removeAll(tab) > 0)
                    takeOut(tab);
            });
}

void TabPageBase::takeOut(common::ITabBase* tab)
{
    onTabClosing(tab);
    if (tab->isInitialized())
        tab->deinitialize();
    if (QTabWidget* tabWidget = getTabWidget())
        tabWidget->removeTab(tabWidget->indexOf(tab->widget()));
    ModalMessageBox::deleteLaterOnceAnswered(tab->widget());
}

bool TabPageBase::save()
{
    if (!saving()) {
        lifecycle.saveRefused();
        return false;
    }
    const TaskPtr task = requireTask(persist(), "persist returned nullptr");
    lifecycle.save(
        task,
        [this](TaskPtr) {
            for (common::ITabBase* tab : getTabs()) {
                renewSnapshotOf(tab);
                if (tab->hasChanges())
                    tab->clearChanged();
                tab->commitEditorComponent();
            }
        },
        {}, nullptr);
    return true;
}

void TabPageBase::revert()
{
    const TaskPtr task = requireTask(reloadData(), "reloadData returned nullptr");
    lifecycle.revert(
        task, false,
        [this](TaskPtr) {
            for (common::ITabBase* tab : getTabs()) {
                tab->clearValidatorErrors();
                tab->clearEntityManager();
            }
        },
        [this](TaskPtr) {
            for (common::ITabBase* tab : getTabs()) {
                renewSnapshotOf(tab);
                if (tab->hasChanges())
                    tab->clearChanged();
                tab->revertEditorComponent();
            }
        },
        this);
}

void TabPageBase::discard()
{
    for (common::ITabBase* tab : qAsConst(tabs)) {
        tab->clearValidatorErrors();
        if (tab->hasChanges())
            tab->clearChanged();
    }
}

void TabPageBase::deinitialize()
{
    for (common::ITabBase* tab : qAsConst(tabs))
        tab->deinitialize();
    PageBase::deinitialize();
}

bool TabPageBase::canLeavePage()
{
    for (common::ITabBase* tab : qAsConst(tabs)) {
        if (!tab->canCloseTab())
            return false;
    }
    return true;
}

bool TabPageBase::doAfterSaveOrDiscard(std::function<void()> action)
{
    auto pending = std::make_shared<QList<common::ITabBase*>>();
    for (common::ITabBase* tab : qAsConst(tabs)) {
        if (tab->isEditorComponentOpen())
            pending->append(tab);
    }
    const auto done = [pending, action](common::ITabBase* tab) {
        return [pending, action, tab](TaskPtr) {
            if (pending->removeAll(tab) > 0 && pending->isEmpty())
                action();
        };
    };
    for (common::ITabBase* tab : QList<common::ITabBase*>(*pending)) {
        ModalMessageBox::Request question;
        question.icon = QMessageBox::Question;
        question.parent = this;
        question.title = tr("Unsaved changes");
        question.text = tr("There are unsaved changes on tab '%1'. Would you like to save them before continuing?")
                            .arg(tab->getName());
        question.buttons = QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel;
        question.textFormat = Qt::PlainText; // a tab may carry a stored name
        auto* tabBase = dynamic_cast<TabBase*>(tab);
        Q_ASSERT_X(tabBase, "TabPageBase", "tabs derive from TabBase");
        switch (ModalMessageBox::exec(question)) {
        case QMessageBox::Save:
            // A refused save leaves the tab pending for ever: the action
            // will not run, and the caller must know.
            if (!tabBase->save(done(tab)))
                return false;
            break;
        case QMessageBox::Discard:
            tabBase->revert(done(tab), TabBase::ClearAndReload);
            break;
        default:
            return false;
        }
    }
    if (pending->isEmpty())
        action();
    return true;
}

db::SavedPage TabPageBase::serializeImpl()
{
    QTabWidget* tabWidget = requireTabWidget();
    db::SavedPage savedPage(0);
    savedPage.setCurrentTab(tabWidget->currentIndex());
    QList<db::SavedPage_TabData> entries;
    for (int index = 0; index < tabs.size(); ++index) {
        db::SavedPage_TabData entry(0);
        entry.setTabIndex(index);
        entry.setTabData(tabs.at(index)->serialize());
        entries << entry;
    }
    savedPage.setTabData(entries);
    return savedPage;
}

db::SavedComponent TabPageBase::getTabState(const db::SavedPage& savedPage, const QString& name)
{
    return uihelper::getTabState(savedPage, name).value_or(db::SavedComponent(0));
}

void TabPageBase::setTabState(db::SavedPage& savedPage, const db::SavedComponent& state, const QString& name)
{
    QList<db::SavedPage_TabData> entries =
        savedPage.getTabData().isNull() ? QList<db::SavedPage_TabData>() : savedPage.getTabData().toList();
    for (int index = entries.size() - 1; index >= 0; --index) {
        if (entries.at(index).getName() == name) {
            entries.removeAt(index);
            break;
        }
    }
    db::SavedPage_TabData entry(0);
    entry.setName(name);
    entry.setTabData(state);
    entries << entry;
    savedPage.setTabData(entries);
}

void TabPageBase::setupViewForReorder(QTabWidget* tabWidget, const QString& key, std::function<QString()> orderFunction)
{
    disconnect(reorderConnection);
    reorderTabWidget = tabWidget;
    if (!tabWidget)
        return;
    tabWidget->setMovable(true);
    reorderSettingKey = key;
    reorderConnection =
        connect(tabWidget->tabBar(), &QTabBar::tabMoved, this, [this, orderFunction = std::move(orderFunction)] {
            adminPreferenceCache->setViewPreference(reorderSettingKey, db::ViewPreferencePreferenceType::TabOrder,
                                                    orderFunction());
        });
}

QString TabPageBase::idListToString(const QList<int>& ids)
{
    QStringList parts;
    for (int id : ids)
        parts << QString::number(id);
    return parts.join(QLatin1Char(','));
}

QList<int> TabPageBase::stringToIdList(const QString& text)
{
    QList<int> ids;
    for (const QString& part : text.split(QLatin1Char(',')))
        ids << part.toInt(nullptr, 10);
    return ids;
}

} // namespace sarvik::client
