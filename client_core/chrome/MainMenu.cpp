/*
 * Builds the main menu's buttons from MenuRegistry, fills one shared submenu list for the main
 * menu in use, and colours the help and upload buttons. Clicks and shortcuts ask for a page
 * through requestNavigation; the marked page changes only when onNavigation is called. In vertical
 * orientation the list sits below its main menu in the same layout; in horizontal orientation the
 * caller gets it through MainMenuStructure. The maps tie registry types to widgets, and
 * lastSubmenus recalls the page last reported under a main menu.
 */
#include "chrome/MainMenu.h"

#include "CoreLogging.h"
#include "helpers/uihelper.h"
#include "session/IAuthContext.h"
#include "ui/MainMenus.h"
#include "ui/MenuRegistry.h"
#include "text/TypeNameOf.h"
#include "widgets/OverlayWaitingSpinner.h"

#include "ui_MainMenu.h"

#include "sarvik/common/dto/UploadButtonInfo.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFrame>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>

namespace sarvik::client {

using core::MenuRegistry;

namespace {

// How long a clicked main menu button stays disabled, so that a double click asks for a page only
// once.
constexpr int ReenableDelayMs = 200;
// How long the digit keys pick a submenu page after a function key was pressed.
constexpr int DigitShortcutLifetimeMs = 500;

const char* const mainMenuImages = "QPushButton[main-menu=\"item\"] {    background-image: url(\"%1\");}"
                                   "QPushButton[main-menu=\"item\"]:!enabled {    background-image: url(\"%2\");}";
const char* const hoverAndSelection =
    "QPushButton[main-menu=\"item\"]:hover {    background-color: rgba(255, 255, 255, 48);}"
    "QPushButton[main-menu=\"item\"][selected=\"true\"] {    background-color: rgba(0, 0, 0, 38);    color: #ffffff;"
    "    border-top: 4px solid #ffffff;}";
const char* const submenuImages = "QPushButton[side-menu=\"item\"] {\n"
                                  "    background-image: url(\"%1\");\n"
                                  "}\n"
                                  "QPushButton[side-menu=\"item\"]:hover,\n"
                                  "QPushButton[side-menu=\"item\"][selected=\"true\"],\n"
                                  "QPushButton[side-menu=\"item\"][state=\"selected\"],\n"
                                  "QPushButton[side-menu=\"item\"][state=\"selected\"]:hover {\n"
                                  "    background-image: url(\"%2\");\n"
                                  "}\n";
// The two prefixes differ by a space, as the style sheets have them.
const char* const backgroundPrefix = "QWidget {background-color : ";
const char* const spacedBackgroundPrefix = "QWidget { background-color : ";
// White on the signal colours would be unreadable (1.5:1 on yellow).
const char* const darkText = "QPushButton[main-menu=\"item\"] { color: #222425; }";
const char* const transparent = "rgba(0,0,0,0)";
const char* const yellow = "#FFCA22";
const char* const orange = "#F46900";

// With backgroundPrefix and yellow this gives "QWidget {background-color : #FFCA22; }", a complete
// rule to which further rules can be appended.
QString background(const char* prefix, const char* colour)
{
    return QLatin1String(prefix) + QLatin1String(colour) + QStringLiteral("; }");
}

QString mainMenuImagesOf(std::type_index mainMenu)
{
    const core::MainMenuData data = MenuRegistry::getMainMenuData(mainMenu);
    // One arg call fills in both icons, so a percent sign and digit in the first path would not be
    // taken for a placeholder.
    return QString::fromLatin1(mainMenuImages).arg(data.icon, data.disabledIcon);
}

// Unlike the caption, the type name does not depend on the language, so the menu-name property
// stays the same under a translation.
QString menuKeyOf(std::type_index type)
{
    return QString::fromStdString(typeNameOf(type));
}

// The registry name serves as the source text; where no translation is found, translate returns it
// unchanged.
QString translatedMenuName(const QString& name)
{
    return QCoreApplication::translate("MenuRegistry", name.toUtf8().constData());
}

} // namespace

// The structure hands out the menu's own layouts. setupSubmenu clears and refills subMenuLayout,
// so a widget the caller adds there is hidden and deleted at the next rebuild.
MainMenuStructure MainMenu::initMenuStructure(Qt::Orientation orientation,
                                              std::shared_ptr<core::IAuthContext> authContext, QWidget* parent)
{
    auto* menu = new MainMenu(orientation, std::move(authContext), parent);
    return {menu, menu->mainMenuLayout, menu->subMenuWrapper, menu->subMenuLayout};
}

MainMenu::MainMenu(Qt::Orientation orientationArg, std::shared_ptr<core::IAuthContext> auth, QWidget* parent)
    : QWidget(parent), ui(new Ui::MainMenu), authContext(std::move(auth)), orientation(orientationArg)
{
    ui->setupUi(this);
    if (orientation == Qt::Vertical) {
        mainMenuLayout = new QVBoxLayout;
    } else {
        mainMenuLayout = new QHBoxLayout;
        ui->mainMenuScrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    ui->mainMenuScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mainMenuLayout->setContentsMargins(0, 0, 0, 0);
    mainMenuLayout->setSpacing(0);
    ui->mainMenuScrollAreaContents->setLayout(mainMenuLayout);

    // The position also picks the function key: the first main menu, at 0, gets F1 and the third,
    // at 2, gets F3.
    int position = 0;
    for (const std::type_index& mainMenu : MenuRegistry::getMainMenus())
        addMainMenuItem(mainMenu, position++);

    auto* wrapper = new QFrame(this);
    wrapper->setObjectName(QStringLiteral("subMenuWrapper"));
    subMenuLayout = new QVBoxLayout(wrapper);
    subMenuLayout->setContentsMargins(0, 0, 0, 0);
    subMenuWrapper = wrapper;
    // Shown once setupSubmenu places it below its main menu.
    if (orientation == Qt::Vertical)
        subMenuWrapper->hide();

    // The stretch comes last and takes the spare room, so the items stay together at the start.
    mainMenuLayout->addStretch();
}

MainMenu::~MainMenu()
{
    delete ui;
}

void MainMenu::addMainMenuItem(std::type_index mainMenu, int position)
{
    auto* frame = new QFrame;
    frame->setObjectName(QStringLiteral("mainMenuItemWrapper"));
    auto* frameLayout = new QHBoxLayout(frame);
    frameLayout->setContentsMargins(0, 0, 0, 0);

    auto* button = new QPushButton(translatedMenuName(MenuRegistry::getMainMenuData(mainMenu).name), frame);
    button->setStyleSheet(mainMenuImagesOf(mainMenu));
    uihelper::setStyleProperty(button, "main-menu", QStringLiteral("item"), true);
    uihelper::setStyleProperty(button, "menu-name", menuKeyOf(mainMenu), true);
    connect(button, &QPushButton::clicked, this, [this, button, mainMenu] {
        button->setEnabled(false);
        // The button is the timer's context, so the call is dropped if the button is deleted
        // within the delay.
        QTimer::singleShot(ReenableDelayMs, button, [button] { button->setEnabled(true); });
        onMainMenuButtonClicked(mainMenu);
    });

    auto* shortcut = new QShortcut(QKeySequence(Qt::Key_F1 + position), this);
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, [this, mainMenu, position] { onFunctionKey(mainMenu, position); });

    frameLayout->addWidget(button);
    if (orientation == Qt::Vertical) {
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        frame->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    }
    mainMenuLayout->addWidget(frame);
    // Both are kept: the button for its style and state, the frame because it is what the layout
    // holds and can be searched for.
    mainMenuItems.insert(mainMenu, qMakePair(button, frame));

    const auto pages = MenuRegistry::getSubMenus(mainMenu);
    // One page the operator may open is enough to enable the button; for a main menu without pages
    // any_of gives false and it is disabled.
    button->setEnabled(std::any_of(pages.begin(), pages.end(), [this](std::type_index page) { return mayOpen(page); }));
}

// Read access is enough. The main buttons, the default page and the submenu list all rest on this
// test.
bool MainMenu::mayOpen(std::type_index page) const
{
    return authContext->requirePrivilege(MenuRegistry::getSubMenuData(page).privilege,
                                         db::AdminPrivilegeAccessLevel::ReadAccess);
}

// Prefers the page last opened under this main menu, then takes the first permitted one in
// registry order. With pages A, B and C, where C was last but only B may be opened now, B is
// requested. Returns false, without a signal, if there is no such page.
bool MainMenu::requestNavigationToDefaultSubmenu(std::type_index mainMenu)
{
    const std::optional<std::type_index> last = lastSubmenus.value(mainMenu);
    if (last && mayOpen(*last)) {
        emit requestNavigation(*last);
        return true;
    }
    for (const std::type_index& page : MenuRegistry::getSubMenus(mainMenu)) {
        if (mayOpen(page)) {
            emit requestNavigation(page);
            return true;
        }
    }
    return false;
}

void MainMenu::onMainMenuButtonClicked(std::type_index mainMenu)
{
    // The list opens at once: the page asked for may open later, or not at all.
    if (orientation == Qt::Vertical)
        setupSubmenu(mainMenu);
    requestNavigationToDefaultSubmenu(mainMenu);
}

// Stops at the first main menu that has a page to open; if none has one, no signal goes out.
void MainMenu::goToDefaultMainMenu()
{
    for (const std::type_index& mainMenu : MenuRegistry::getMainMenus()) {
        if (requestNavigationToDefaultSubmenu(mainMenu))
            return;
    }
}

// Starts a two-key sequence: the function key creates a shortcut for the digit of each page,
// counted in registry order, for a short time. F2 followed by 3 within 500 ms asks for the third
// page of the second main menu.
void MainMenu::onFunctionKey(std::type_index mainMenu, int position)
{
    qCInfo(lcPorvaneCore).noquote().nospace() << "[MAINMENUSHORTCUT] activated " << position;
    QList<QShortcut*> digits;
    int number = 0;
    for (const std::type_index& page : MenuRegistry::getSubMenus(mainMenu)) {
        auto* shortcut = new QShortcut(QKeySequence(Qt::Key_1 + number), this);
        shortcut->setContext(Qt::WindowShortcut);
        digits.append(shortcut);
        ++number;
        // The number has been raised already, so the log counts from 1 as the keys do: the first
        // page has Key_1 and number 1.
        connect(shortcut, &QShortcut::activated, this, [this, page, position, number] {
            emit requestNavigation(page);
            qCDebug(lcPorvaneCore).noquote().nospace() << "[SUBMENUSHORTCUT] activated " << position << " - " << number;
        });
        qCDebug(lcPorvaneCore).noquote().nospace()
            << "[SUBMENUSHORTCUT] created " << position << " - " << digits.size();
    }
    // The menu is the timer's context and the shortcuts' parent: if it is destroyed first, the
    // shortcuts go with it and this call, which would use their pointers, does not run.
    QTimer::singleShot(DigitShortcutLifetimeMs, this, [digits, position] {
        for (QShortcut* shortcut : digits) {
            shortcut->setKey(QKeySequence(Qt::Key_Z));
            shortcut->deleteLater();
        }
        qCDebug(lcPorvaneCore).noquote().nospace() << "[SUBMENUSHORTCUT] removed " << position;
    });
}

// Brings the menu into line with a page that was navigated to, whether or not the request came
// from here. A page without a place in the menu leaves the list and the marked main button as they
// were.
void MainMenu::onNavigation(std::type_index page)
{
    const std::type_index mainMenu = MenuRegistry::getMainMenuForSubMenu(page);
    // A plug-in's page under a main menu that is not shown (privilege only)
    // has no submenu to show.
    const bool shown = mainMenuItems.find(mainMenu) != mainMenuItems.end();
    if (shown && !MenuRegistry::isSubmenuOutsideMenuStructure(page)) {
        // Must be set before setupSubmenu, whose last step marks the button of currentPage.
        currentPage = page;
        setupSubmenu(mainMenu);
        selectedMainButton = mainMenuButton(mainMenu);
    }
    // Recorded for pages without a place in the menu too, so a main menu's default can lead back
    // to them.
    lastSubmenus.insert(mainMenu, page);
    for (const auto& item : qAsConst(mainMenuItems)) {
        const QString state =
            item.first == selectedMainButton ? QStringLiteral("selected") : QStringLiteral("deselected");
        uihelper::setStyleProperty({item.first, item.second}, "state", state);
    }
}

// The list may belong to another main menu than the current page, as after a click in vertical
// orientation; then no button matches and all are deselected.
void MainMenu::markSubmenuButtons()
{
    for (auto it = subMenuButtons.cbegin(); it != subMenuButtons.cend(); ++it) {
        const bool selected = currentPage && it.key() == *currentPage;
        uihelper::setStyleProperty(it.value(), "state",
                                   selected ? QStringLiteral("selected") : QStringLiteral("deselected"), true);
    }
}

// Rebuilds the one submenu list for the given main menu. In vertical orientation the main menu
// must be among the items shown; onNavigation checks this before calling.
void MainMenu::setupSubmenu(std::type_index mainMenu)
{
    // The buttons are about to be deleted, so the map must let go of their pointers first.
    subMenuButtons.clear();
    // Taken out before the index is looked up, as the wrapper would count as a place itself. With
    // the list below the first of three items, the third is at 3; without it, at 2, and the list
    // then goes in at 3, before the stretch.
    mainMenuLayout->removeWidget(subMenuWrapper);
    if (orientation == Qt::Vertical) {
        const int index = findMainMenuItem(mainMenu, mainMenuLayout);
        if (index < 0)
            throw std::runtime_error("tried to create a submenu for non existing main menu");
        mainMenuLayout->insertWidget(index + 1, subMenuWrapper);
        subMenuWrapper->show();
    }
    clearLayout(subMenuLayout);

    for (const std::type_index& page : MenuRegistry::getSubMenus(mainMenu)) {
        // A page the operator may not open gets no button at all, whereas a main menu without
        // permitted pages is shown disabled.
        if (!mayOpen(page))
            continue;
        const core::SubmenuData data = MenuRegistry::getSubMenuData(page);
        auto* frame = new QFrame;
        auto* frameLayout = new QHBoxLayout(frame);
        frameLayout->setContentsMargins(0, 0, 0, 0);
        frameLayout->setSpacing(0);
        auto* button = new QPushButton(translatedMenuName(data.name), frame);
        if (orientation == Qt::Horizontal)
            button->setStyleSheet(QString::fromLatin1(submenuImages).arg(data.icon, data.selectedIcon));
        button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
        uihelper::setStyleProperty(button, "side-menu", QStringLiteral("item"), true);
        uihelper::setStyleProperty(button, "menu-name", menuKeyOf(page), true);
        frameLayout->addWidget(button);
        if (orientation == Qt::Vertical)
            frameLayout->addStretch();
        subMenuLayout->addWidget(frame);
        subMenuButtons.insert(page, button);
        connect(button, &QPushButton::clicked, this, [this, page] { emit requestNavigation(page); });
    }
    // The new buttons have no state property yet, so they are marked even if the page has not
    // changed.
    markSubmenuButtons();
}

// Gives the item's current place in the layout, counting the submenu wrapper if it is there, or -1
// for a main menu that is not shown. The place shifts as the wrapper moves, so it must not be
// kept.
int MainMenu::findMainMenuItem(std::type_index mainMenu, QLayout* layout)
{
    const auto item = mainMenuItems.find(mainMenu);
    return item == mainMenuItems.end() ? -1 : layout->indexOf(item->second);
}

void MainMenu::clearLayout(QLayout* layout)
{
    // Deleted later rather than at once: a submenu button's own click may
    // have led here.
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // Hidden at once, since the widget would otherwise stay visible until the event loop
            // deletes it.
            widget->hide();
            widget->deleteLater();
        }
        // takeAt passes ownership of the item to the caller; deleting it does not delete the
        // widget it held.
        delete item;
    }
}

// Returns null for a main menu that is not shown, as value then gives a default pair; callers have
// to check.
QPushButton* MainMenu::mainMenuButton(std::type_index mainMenu) const
{
    return mainMenuItems.value(mainMenu).first;
}

QPushButton* MainMenu::getAttendanceButton()
{
    return mainMenuButton(typeid(core::AttendanceMenu));
}

QPushButton* MainMenu::getHelpButton()
{
    return mainMenuButton(typeid(core::HelpMenu));
}

QPushButton* MainMenu::getUploadButton()
{
    return mainMenuButton(typeid(core::UploadMenu));
}

// Shows the help button in yellow with dark text until the hint is dismissed, then on a
// transparent ground. setStyleSheet replaces the whole sheet, so the image rules have to be added
// again each time.
void MainMenu::setHelpState(bool hintDismissed)
{
    QPushButton* button = getHelpButton();
    if (!button)
        return;
    const QString back = hintDismissed ? background(backgroundPrefix, transparent)
                                       : background(spacedBackgroundPrefix, yellow) + QLatin1String(darkText);
    button->setStyleSheet(back + QLatin1String(hoverAndSelection) + mainMenuImagesOf(typeid(core::HelpMenu)));
}

void MainMenu::setUploadState(const sarvik::common::UploadButtonInfo& info)
{
    QPushButton* button = getUploadButton();
    if (!button)
        return;
    // Handled before the early return below, so the spinner follows the upload even when the
    // colours stay the same. An existing spinner is kept rather than a second one made.
    if (!info.isUploading_)
        uploadSpinner.reset();
    else if (!uploadSpinner)
        uploadSpinner = makeOverlaySpinnerOn(button, true, QString(), false);

    const bool timeSet = !info.scheduledUpload_.isNull();
    // The two flags hold what the style sheet was last built for; if neither differs, it is not
    // set again.
    if (info.hasPendingChanges_ == uploadFlagShown && timeSet == uploadTimeShown)
        return;
    uploadFlagShown = info.hasPendingChanges_;
    uploadTimeShown = timeSet;
    const QString images = mainMenuImagesOf(typeid(core::UploadMenu));
    // A scheduled upload wins over pending changes: with both, the button is orange, with pending
    // changes alone yellow, and with neither transparent.
    if (timeSet)
        button->setStyleSheet(background(backgroundPrefix, orange) + QLatin1String(darkText) + images);
    else if (info.hasPendingChanges_)
        button->setStyleSheet(background(spacedBackgroundPrefix, yellow) + QLatin1String(darkText) + images);
    else
        button->setStyleSheet(background(backgroundPrefix, transparent) + QLatin1String(hoverAndSelection) + images);
}

// Repeated calls with the same value change nothing: a running spinner is kept, and resetting an
// empty pointer has no effect.
void MainMenu::setIsAutomatedReportGenerating(bool generating)
{
    QPushButton* button = getAttendanceButton();
    if (!button)
        return;
    if (!generating)
        reportSpinner.reset();
    else if (!reportSpinner)
        reportSpinner = makeOverlaySpinnerOn(button, true, QString(), false);
}

} // namespace sarvik::client
