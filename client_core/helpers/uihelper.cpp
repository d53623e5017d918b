#include "helpers/uihelper.h"

#include "helpers/GenericEventFilter.h"

#include <algorithm>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLayout>
#include <QListView>
#include <QRadioButton>
#include <QScreen>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QSpinBox>
#include <QStyle>
#include <QTableView>
#include <QTextDocument>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>

#include <array>
#include <memory>
#include <cmath>

namespace sarvik::client::uihelper {

namespace {

// Icon names by operation value; empty where the operation has none.
constexpr std::array<const char*, 135> menuIcons = {
    "add", // 0 Add
    "add", // 1 Add2
    "add", // 2 Add3
    "add", // 3 Add4
    "edit", // 4 Edit
    "edit", // 5 Edit2
    "delete", // 6 Delete
    "delete", // 7 Delete2
    "delete", // 8 Delete3
    "rename", // 9 Rename
    "reset_and_upload", // 10 ResetAndUpload
    "import_photos", // 11 Operation11
    "revoke", // 12 Revoke
    "import", // 13 Operation13
    "export", // 14 Export
    "responsible_users", // 15 Operation15
    "activate", // 16 Activate
    "deactivate", // 17 Deactivate
    "department_history", // 18 Operation18
    "card_history", // 19 Operation19
    "missing", // 20 Operation20
    "missing", // 21 Operation21
    "missing", // 22 Operation22
    "reset_and_upload", // 23 ResetAndUpload2
    "missing", // 24 Operation24
    "publish_card", // 25 PublishCard
    "checkbox", // 26 Checkbox
    "missing", // 27 Operation27
    "missing", // 28 Operation28
    "missing", // 29 Operation29
    "missing", // 30 Operation30
    "", // 31 Operation31
    "mark_as_lost", // 32 MarkAsLost
    "", // 33 Operation33
    "observed", // 34 Operation34
    "missing", // 35 Operation35
    "missing", // 36 Operation36
    "location", // 37 Location
    "location", // 38 Location2
    "location", // 39 Location3
    "recycle_card", // 40 RecycleCard
    "mark_as_lost", // 41 MarkAsLost2
    "mark_as_found", // 42 MarkAsFound
    "missing", // 43 Operation43
    "firstcard", // 44 FirstCard
    "settings", // 45 Settings
    "missing", // 46 Operation46
    "missing", // 47 Operation47
    "missing", // 48 Operation48
    "missing", // 49 Operation49
    "missing", // 50 Operation50
    "save", // 51 Save
    "missing", // 52 Operation52
    "missing", // 53 Operation53
    "missing", // 54 Operation54
    "assign_card", // 55 Operation55
    "confirm", // 56 Confirm
    "revert", // 57 Revert
    "missing", // 58 Operation58
    "pin", // 59 Pin
    "unpin", // 60 Unpin
    "view_cameras", // 61 ViewCameras
    "user_datasheet", // 62 UserDatasheet
    "door_datasheet", // 63 DoorDatasheet
    "acu_datasheet", // 64 AcuDatasheet
    "card_query", // 65 CardQuery
    "show_on_map", // 66 ShowOnMap
    "select_all", // 67 SelectAll
    "select_none", // 68 SelectNone
    "missing", // 69 Operation69
    "missing", // 70 Operation70
    "missing", // 71 Operation71
    "missing", // 72 Operation72
    "missing", // 73 Operation73
    "missing", // 74 Operation74
    "missing", // 75 Operation75
    "missing", // 76 Operation76
    "mark_as_protected", // 77 MarkAsProtected
    "missing", // 78 Operation78
    "missing", // 79 Operation79
    "missing", // 80 Operation80
    "missing", // 81 Operation81
    "missing", // 82 Operation82
    "shift", // 83 Shift
    "missing", // 84 Operation84
    "missing", // 85 Operation85
    "missing", // 86 Operation86
    "missing", // 87 Operation87
    "up", // 88 Up
    "down", // 89 Down
    "missing", // 90 Operation90
    "missing", // 91 Bistable
    "has-apb", // 92 HasApb
    "has-apb-disabled", // 93 HasApbDisabled
    "has-multicard", // 94 HasMulticard
    "has-multicard-disabled", // 95 HasMulticardDisabled
    "has-interlock", // 96 HasInterlock
    "has-interlock-disabled", // 97 HasInterlockDisabled
    "has-masterlock", // 98 HasMasterlock
    "has-masterlock-disabled", // 99 HasMasterlockDisabled
    "has-headcount", // 100 HasParking
    "has-headcount-disabled", // 101 HasParkingDisabled
    "has-headcount", // 102 HasHeadcount
    "has-headcount-disabled", // 103 HasHeadcountDisabled
    "has-bagcheck", // 104 HasBagcheck
    "has-bagcheck-disabled", // 105 HasBagcheckDisabled
    "activate", // 106 Activate2
    "missing", // 107 Operation107
    "unassign", // 108 Unassign
    "clone_profile", // 109 CloneProfile
    "additional", // 110 Additional
    "remote_open", // 111 RemoteOpen
    "assign_profile", // 112 AssignProfile
    "assign_card", // 113 AssignCard
    "up", // 114 Up2
    "down", // 115 Down2
    "", // 116 Operation116
    "userfilter", // 117 UserFilter
    "", // 118 Operation118
    "", // 119 Operation119
    "view", // 120 View
    "swap_day", // 121 SwapDay
    "holiday", // 122 Holiday
    "dayoff", // 123 DayOff
    "dayoff", // 124 DayOff2
    "restday", // 125 RestDay
    "revert_entry", // 126 RevertEntry
    "copy_user", // 127 CopyUser
    "upload", // 128 Upload
    "lock", // 129 Lock
    "unlock", // 130 Unlock
    "settings", // 131 Settings2
    "", // 132 Operation132
    "activate", // 133 Activate3
    "activate", // 134 Activate4
};

template <typename Button>
void applyEnabled(Button* button, const QList<QWidget*>& widgets, bool invert)
{
    const auto apply = [widgets, invert](bool checked) {
        for (QWidget* widget : widgets)
            widget->setEnabled(checked != invert);
    };
    apply(button->isChecked());
    QObject::connect(button, &Button::toggled, button, apply);
}

template <typename Button>
void applyVisibility(Button* button, const QList<QWidget*>& widgets, bool invert)
{
    QObject::connect(button, &Button::toggled, button, [widgets, invert](bool checked) {
        for (QWidget* widget : widgets)
            widget->setVisible(checked != invert);
    });
}

template <typename Widget>
void guardWheel(QObject* root, GenericEventFilter* filter)
{
    for (Widget* widget : root->findChildren<Widget*>()) {
        widget->installEventFilter(filter);
        widget->setFocusPolicy(Qt::StrongFocus);
    }
}

// Nested layouts always go with everything in them; the direct widgets
// are deleted or only detached.
void emptyLayout(QLayout* layout, bool deleteWidgets)
{
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QLayout* nested = item->layout()) {
            emptyLayout(nested, true);
            nested->setParent(nullptr);
            delete nested;
            continue;
        }
        if (QWidget* widget = item->widget()) {
            widget->setParent(nullptr);
            if (deleteWidgets)
                delete widget;
        }
        delete item;
    }
}

} // namespace

QString getIconForMenu(Menu menu)
{
    const int value = static_cast<int>(menu);
    if (value < 0 || value >= static_cast<int>(menuIcons.size()))
        return QString();
    return QString::fromLatin1(menuIcons[static_cast<std::size_t>(value)]);
}

QString getToolTipForMenu(Menu menu)
{
    switch (menu) {
    case Bistable:
        return QObject::tr("The door is bistable");
    case HasApb:
        return QObject::tr("Has active anti-passback configuration");
    case HasMulticard:
        return QObject::tr("Has multicard configuration");
    case HasInterlock:
        return QObject::tr("Has interlock configuration");
    case HasMasterlock:
        return QObject::tr("Has masterlock configuration");
    case HasParking:
        return QObject::tr("Has parking configuration");
    case HasHeadcount:
        return QObject::tr("Has headcount configuration");
    case HasBagcheck:
        return QObject::tr("Has random checking configuration");
    case HasBagcheckDisabled:
        return QObject::tr("Has disabled random checking configuration");
    default:
        return getIconForMenu(menu);
    }
}

QToolButton* addToolButtonWithButtonHandler(int menu, const QString& text, std::function<void(QToolButton*)> handler,
                                            QToolBar* toolBar, QString category)
{
    if (category == QLatin1String("byId"))
        category = getIconForMenu(static_cast<Menu>(menu));
    auto* action = new QAction(text.toLower(), toolBar);
    auto* button = new QToolButton();
    button->setDefaultAction(action);
    button->setProperty("category", category);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QObject::connect(action, &QAction::triggered, button, [button, handler = std::move(handler)] { handler(button); });
    toolBar->addWidget(button);
    return button;
}

QToolButton* addToolButton(int menu, const QString& text, std::function<void()> handler, QToolBar* toolBar,
                           QString category)
{
    return addToolButtonWithButtonHandler(
        menu, text, [handler = std::move(handler)](QToolButton*) { handler(); }, toolBar, std::move(category));
}

QToolButton* addToolIcon(int menu, const QString& toolTip, std::function<void()> handler, QToolBar* toolBar,
                         QString category)
{
    if (getIconForMenu(static_cast<Menu>(menu)).isEmpty() || category.isEmpty())
        category = QStringLiteral("unknown");
    QToolButton* button = addToolButton(menu, QString(), std::move(handler), toolBar, category);
    button->setToolTip(toolTip);
    return button;
}

void addAlternativeShortcut(QToolButton* button, const QList<QKeySequence>& shortcuts)
{
    if (!button || !button->defaultAction())
        return;
    QAction* action = button->defaultAction();
    action->setShortcuts(QList<QKeySequence>{action->shortcut()} + shortcuts);
}

void addAlternativeShortcut(QToolButton* button, const QKeySequence& shortcut)
{
    addAlternativeShortcut(button, QList<QKeySequence>{shortcut});
}

void addDefaultWheelFocusPolicyAndFilter(QObject* root)
{
    // Unaccepted, the wheel goes on to the parents, so a form still scrolls.
    auto* filter = new GenericEventFilter(
        [](QObject* watched, QEvent* event) {
            if (event->type() != QEvent::Wheel)
                return false;
            auto* widget = qobject_cast<QWidget*>(watched);
            if (widget && widget->hasFocus())
                return false;
            event->ignore();
            return true;
        },
        root);
    // The searches find subclasses too: date and time edits, and the time
    // and colour combo boxes.
    guardWheel<QSpinBox>(root, filter);
    guardWheel<QComboBox>(root, filter);
    guardWheel<QDateTimeEdit>(root, filter);
}

void setStyleProperty(QWidget* widget, const char* name, const QVariant& value, bool repolish)
{
    widget->setProperty(name, value);
    if (!repolish)
        return;
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    widget->update();
}

void setStyleProperty(const QList<QWidget*>& widgets, const char* name, const QVariant& value)
{
    for (QWidget* widget : widgets)
        setStyleProperty(widget, name, value, true);
}

void setStyleProperty(std::initializer_list<QWidget*> widgets, const char* name, const QVariant& value)
{
    setStyleProperty(QList<QWidget*>(widgets), name, value);
}

void connectEnabled(QRadioButton* button, QWidget* widget, bool invert)
{
    applyEnabled(button, {widget}, invert);
}

void connectEnabled(QRadioButton* button, std::initializer_list<QWidget*> widgets, bool invert)
{
    applyEnabled(button, QList<QWidget*>(widgets), invert);
}

void connectEnabled(QCheckBox* button, QWidget* widget, bool invert)
{
    applyEnabled(button, {widget}, invert);
}

void connectEnabled(QCheckBox* button, std::initializer_list<QWidget*> widgets, bool invert)
{
    applyEnabled(button, QList<QWidget*>(widgets), invert);
}

void connectVisibility(QRadioButton* button, QWidget* widget, bool invert)
{
    applyVisibility(button, {widget}, invert);
}

void connectVisibility(QRadioButton* button, std::initializer_list<QWidget*> widgets, bool invert)
{
    applyVisibility(button, QList<QWidget*>(widgets), invert);
}

void connectVisibility(QCheckBox* button, QWidget* widget, bool invert)
{
    applyVisibility(button, {widget}, invert);
}

void connectVisibility(QCheckBox* button, std::initializer_list<QWidget*> widgets, bool invert)
{
    applyVisibility(button, QList<QWidget*>(widgets), invert);
}

QMetaObject::Connection connectUtil(QComboBox* comboBox, QObject* context, std::function<void(int)> onIndex)
{
    return QObject::connect(comboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), context, std::move(onIndex));
}

QMetaObject::Connection connectUtil(QSpinBox* spinBox, QObject* context, std::function<void(int)> onValue)
{
    return QObject::connect(spinBox, QOverload<int>::of(&QSpinBox::valueChanged), context, std::move(onValue));
}

void setComboBoxItemEnabled(QComboBox* comboBox, int index, bool enabled)
{
    // The role under which QStandardItemModel keeps an item's flags.
    constexpr int flagsRole = Qt::UserRole - 1;
    QAbstractItemModel* model = comboBox->model();
    const QVariant flags = enabled ? QVariant(int(Qt::ItemIsSelectable | Qt::ItemIsEnabled)) : QVariant(0);
    model->setData(model->index(index, 0), flags, flagsRole);
}

void enableComboBoxItem(QComboBox* comboBox, int index)
{
    setComboBoxItemEnabled(comboBox, index, true);
}

void disableComboBoxItem(QComboBox* comboBox, int index)
{
    setComboBoxItemEnabled(comboBox, index, false);
}

void enableComboBoxItem(QComboBox* comboBox, int index, const QString& text)
{
    enableComboBoxItem(comboBox, index);
    comboBox->setItemText(index, text);
}

void disableComboBoxItem(QComboBox* comboBox, int index, const QString& text)
{
    disableComboBoxItem(comboBox, index);
    comboBox->setItemText(index, text);
}

void setComboboxStylizable(QComboBox* comboBox)
{
    auto* view = new QListView(comboBox);
    setStyleProperty(view, "dialog-input", QStringLiteral("list-dropdown-white"), true);
    comboBox->setView(view);
}

void setupColorLabel(QLabel* label, QColor color)
{
    label->setStyleSheet(QStringLiteral("QLabel { background-color : ") + color.name() + QStringLiteral("; }"));
}

void setupIconLabel(QLabel* label, const QString& imagePath)
{
    label->setStyleSheet(QStringLiteral("QLabel { image: url('") + imagePath + QStringLiteral("'); }"));
}

QColor desaturateColor(QColor color, float factor)
{
    const double grey = 0.3 * color.red() + 0.6 * color.green() + 0.1 * color.blue();
    const auto channel = [grey, factor](int value) { return static_cast<int>(value + (grey - value) * factor); };
    return QColor(channel(color.red()), channel(color.green()), channel(color.blue()), 255);
}

void clearLayout(QLayout* layout)
{
    emptyLayout(layout, true);
}

void removeAllItemsFromLayout(QLayout* layout)
{
    emptyLayout(layout, false);
}

void setRetainSizeWhenHiddenOnWidget(QWidget* widget, bool retain)
{
    QSizePolicy policy = widget->sizePolicy();
    policy.setRetainSizeWhenHidden(retain);
    widget->setSizePolicy(policy);
}

void finishFocusedEdit(QWidget* widget)
{
    const QPointer<QWidget> editing = QApplication::focusWidget();
    if (!widget || !editing || editing->window() != widget->window())
        return;
    editing->clearFocus();
    if (editing && editing->isVisible() && !QApplication::focusWidget())
        editing->setFocus(Qt::OtherFocusReason);
}

bool isChildOf(QWidget* ancestor, QWidget* candidate, bool includeSelf)
{
    if (!ancestor || !candidate)
        return false;
    if (ancestor == candidate)
        return includeSelf;
    for (QWidget* parent = candidate->parentWidget(); parent; parent = parent->parentWidget()) {
        if (parent == ancestor)
            return true;
    }
    return false;
}

QRect screenGeometryAt(const QPoint& point)
{
    if (QGuiApplication::primaryScreen()) {
        if (QScreen* screen = QGuiApplication::screenAt(point))
            return screen->geometry();
        return QGuiApplication::primaryScreen()->geometry();
    }
    return {};
}

QWidget* createSelectorCheckbox(QWidget* parent)
{
    auto* container = new QWidget(parent);
    container->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    auto* layout = new QHBoxLayout(container);
    layout->addWidget(new QCheckBox(), 0, Qt::AlignCenter);
    return container;
}

void setupContextMenu(QAbstractItemView* view, std::function<void(const QModelIndex&, const QPoint&)> handler)
{
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(
        view, &QWidget::customContextMenuRequested, view,
        [view, handler = std::move(handler)](const QPoint& position) { handler(view->indexAt(position), position); },
        Qt::DirectConnection);
}

void setupDoubleClickEdit(QAbstractItemView* view, std::function<void(const QModelIndex&)> handler)
{
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QObject::connect(view, &QAbstractItemView::doubleClicked, view, std::move(handler), Qt::DirectConnection);
}

bool runModal(QDialog* window, const QString& title)
{
    window->setWindowTitle(title);
    window->setModal(true);
    return window->exec() == QDialog::Accepted;
}

namespace {

// The window and the windows it stands on, nearest first.
QList<const QWidget*> windowChain(const QWidget* window)
{
    QList<const QWidget*> chain;
    for (const QWidget* at = window; at; at = at->parentWidget() ? at->parentWidget()->window() : nullptr)
        chain << at;
    return chain;
}

// As Qt keeps the mouse and the keys from a window: an application-modal
// window blocks every other, a window-modal one the windows it stands on and
// those standing on them.
bool blocks(const QWidget* modal, const QList<const QWidget*>& chain)
{
    if (modal->windowModality() == Qt::ApplicationModal)
        return true;
    for (const QWidget* under : windowChain(modal)) {
        if (chain.contains(under))
            return true;
    }
    return false;
}

} // namespace

bool isBehindModalWindow(const QWidget* widget)
{
    const QWidget* active = QApplication::activeModalWidget();
    if (!active)
        return false;
    const QList<const QWidget*> chain = windowChain(widget->window());
    // In the newest modal window, or in a window of its own.
    if (chain.contains(active))
        return false;
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.cbegin(), windows.cend(), [&chain](const QWidget* window) {
        return window->isVisible() && window->windowModality() != Qt::NonModal && !chain.contains(window)
            && blocks(window, chain);
    });
}

void whenNoModalWindow(QObject* context, std::function<void()> action)
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) {
        action();
        return;
    }
    // Asked again once this one has gone, as another may be open under it.
    const auto askAgain = std::make_shared<std::function<void()>>();
    const auto closed = [askAgain] {
        if (*askAgain)
            std::exchange(*askAgain, nullptr)();
    };
    auto* watch = new GenericEventFilter(
        [closed](QObject*, QEvent* event) {
            if (event->type() == QEvent::Hide)
                closed();
            return false;
        },
        context);
    *askAgain = [watch, context, action = std::move(action)] {
        watch->deleteLater();
        QTimer::singleShot(0, context, [context, action] { whenNoModalWindow(context, action); });
    };
    modal->installEventFilter(watch);
    QObject::connect(modal, &QObject::destroyed, watch, closed);
}

} // namespace sarvik::client::uihelper
