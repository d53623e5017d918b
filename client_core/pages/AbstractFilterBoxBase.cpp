#include "pages/AbstractFilterBoxBase.h"

#include "setup/tablehelper.h"
#include "helpers/uihelper.h"

#include "sarvik/common/IEntityService.h"
#include "sarvik/common/ui/IManageFiltersDialog.h"
#include "sarvik/common/ui/PageShortcut.h"
#include "sarvik/db/SavedComponent.h"
#include "sarvik/db/SavedFilterFilter.h"
#include "sarvik/db/SavedFilterFilterType.h"
#include "sarvik/db/SavedPage.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFrame>
#include <QPushButton>

namespace sarvik::client {

namespace {

QString translated(const char* text)
{
    return QCoreApplication::translate("sarvik::client::AbstractFilterBoxBase", text);
}

const QString Collapsed = QStringLiteral("collapsed");
const QString Expanded = QStringLiteral("expanded");

} // namespace

AbstractFilterBoxBase::AbstractFilterBoxBase(std::shared_ptr<common::IEntityService> entityService,
                                             db::SavedFilterFilterType filterType, PageShortcutProvider pageShortcut,
                                             QString name)
    : CollapsibleBoxBase(0, true), entityService(std::move(entityService)), pageShortcut(std::move(pageShortcut)),
      name(std::move(name)), filterType(filterType)
{
}

AbstractFilterBoxBase::~AbstractFilterBoxBase() = default;

QFrame* AbstractFilterBoxBase::getWidgetsWrapper()
{
    return getFilterWrapper();
}

QWidget* AbstractFilterBoxBase::getToggleWidget()
{
    return getHideFiltersButton();
}

void AbstractFilterBoxBase::onFilterLoaded() {}

db::SavedFilterFilter AbstractFilterBoxBase::getPageFilter(const db::SavedPage& page) const
{
    return uihelper::getPageFilter(page, entityService);
}

db::SavedFilterFilter AbstractFilterBoxBase::getComponentFilter(const db::SavedComponent& component) const
{
    return uihelper::getComponentFilter(component, entityService);
}

void AbstractFilterBoxBase::onExpanding()
{
    setFoldState(Expanded, translated("Hide filters"));
}

void AbstractFilterBoxBase::onCollapsing()
{
    setFoldState(Collapsed, translated("Show filters"));
}

void AbstractFilterBoxBase::setFoldState(const QString& state, const QString& buttonText)
{
    QPushButton* button = getHideFiltersButton();
    uihelper::setStyleProperty({button, getFilterManagementWrapper()}, "state", state);
    button->ensurePolished();
    button->setText(buttonText);
}

void AbstractFilterBoxBase::collapseFilters()
{
    collapse();
}

void AbstractFilterBoxBase::expandFilters()
{
    expand();
}

void AbstractFilterBoxBase::resetFilters(const db::SavedPage& page)
{
    resetFilters(getPageFilter(page));
}

void AbstractFilterBoxBase::resetFilters(const db::SavedComponent& component)
{
    resetFilters(getComponentFilter(component));
}

void AbstractFilterBoxBase::onManageFiltersDialogInitialized(common::IManageFiltersDialog* dialog)
{
    // The factory hands over whatever the program registered for the type.
    Q_ASSERT(dialog);
    if (!dialog)
        return;
    QDialog* window = dialog->dialog();
    window->setWindowTitle(translated("Manage filter"));
    window->setModal(true);
    const int result = window->exec();
    // Saving changes nothing here, and a cancelled choice loads nothing.
    if (dialog->isSave() || result != QDialog::Accepted)
        return;
    resetFilters(getPageFilter(dialog->getFilterToLoad().savedPage));
    onFilterLoaded();
}

void AbstractFilterBoxBase::styleFilterBox()
{
    uihelper::setStyleProperty(getLoadFilterButton(), "iconButton", QStringLiteral("loadButton"), true);
    uihelper::setStyleProperty(getSaveFilterButton(), "iconButton", QStringLiteral("saveButton"), true);
    uihelper::setStyleProperty(getResetFiltersButton(), "iconButton", QStringLiteral("resetButton"), true);
    // Selectors of the style sheets, polished with the widgets later.
    QPushButton* hide = getHideFiltersButton();
    hide->setProperty("collapse-button", QStringLiteral("horizontal"));
    hide->setProperty("filterbutton", QStringLiteral("true"));
    hide->setProperty("state", Expanded);
    QFrame* management = getFilterManagementWrapper();
    management->setProperty("collapse-button", QStringLiteral("horizontal"));
    management->setProperty("state", Expanded);
    management->setProperty("border", QStringLiteral("filterWrapper"));
}

void AbstractFilterBoxBase::onHideFiltersClicked()
{
    const QString state = getHideFiltersButton()->property("state").toString();
    if (state == Collapsed)
        expandFilters();
    else if (state == Expanded)
        collapseFilters();
}

void AbstractFilterBoxBase::onResetFiltersClicked()
{
    resetFilters(db::SavedFilterFilter(0));
}

AbstractFilterBoxBase::ManageFiltersArguments
AbstractFilterBoxBase::manageFiltersArguments(common::ManageFilterDialogMode mode) const
{
    Q_ASSERT(pageShortcut);
    return ManageFiltersArguments(filterType, pageShortcut(), name, mode);
}

} // namespace sarvik::client
