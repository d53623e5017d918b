#pragma once

#include "porvane_client_core_export.h"

#include <QColor>
#include <QList>
#include <QMap>
#include <QMetaObject>
#include <QModelIndex>
#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>
#include <initializer_list>

class QAbstractItemView;
class QCheckBox;
class QComboBox;
class QDialog;
class QKeySequence;
class QLabel;
class QLayout;
class QModelIndex;
class QObject;
class QPoint;
class QRadioButton;
class QRect;
class QSpinBox;
class QTableView;
class QToolBar;
class QToolButton;
class QWidget;

// Styling and wiring helpers shared by every page, dialog and widget.
namespace sarvik::client::uihelper {

// The operations a tool button, a row button, a menu entry or a state marker
// stands for. The values cross the library's interface: never renumber.
enum Menu {
    Add = 0,
    Add2 = 1,
    Add3 = 2,
    Add4 = 3,
    Edit = 4,
    Edit2 = 5,
    Delete = 6,
    Delete2 = 7,
    Delete3 = 8,
    Rename = 9,
    ResetAndUpload = 10,
    Operation11 = 11,
    Revoke = 12,
    Operation13 = 13,
    Export = 14,
    Operation15 = 15,
    Activate = 16,
    Deactivate = 17,
    Operation18 = 18,
    Operation19 = 19,
    Operation20 = 20,
    Operation21 = 21,
    Operation22 = 22,
    ResetAndUpload2 = 23,
    Operation24 = 24,
    PublishCard = 25,
    Checkbox = 26,
    Operation27 = 27,
    Operation28 = 28,
    Operation29 = 29,
    Operation30 = 30,
    Operation31 = 31,
    MarkAsLost = 32,
    Operation33 = 33,
    Operation34 = 34,
    Operation35 = 35,
    Operation36 = 36,
    Location = 37,
    Location2 = 38,
    Location3 = 39,
    RecycleCard = 40,
    MarkAsLost2 = 41,
    MarkAsFound = 42,
    Operation43 = 43,
    FirstCard = 44,
    Settings = 45,
    Operation46 = 46,
    Operation47 = 47,
    Operation48 = 48,
    Operation49 = 49,
    Operation50 = 50,
    Save = 51,
    Operation52 = 52,
    Operation53 = 53,
    Operation54 = 54,
    Operation55 = 55,
    Confirm = 56,
    Revert = 57,
    Operation58 = 58,
    Pin = 59,
    Unpin = 60,
    ViewCameras = 61,
    UserDatasheet = 62,
    DoorDatasheet = 63,
    AcuDatasheet = 64,
    CardQuery = 65,
    ShowOnMap = 66,
    SelectAll = 67,
    SelectNone = 68,
    Operation69 = 69,
    Operation70 = 70,
    Operation71 = 71,
    Operation72 = 72,
    Operation73 = 73,
    Operation74 = 74,
    Operation75 = 75,
    Operation76 = 76,
    MarkAsProtected = 77,
    Operation78 = 78,
    Operation79 = 79,
    Operation80 = 80,
    Operation81 = 81,
    Operation82 = 82,
    Shift = 83,
    Operation84 = 84,
    Operation85 = 85,
    Operation86 = 86,
    Operation87 = 87,
    Up = 88,
    Down = 89,
    Operation90 = 90,
    Bistable = 91,
    HasApb = 92,
    HasApbDisabled = 93,
    HasMulticard = 94,
    HasMulticardDisabled = 95,
    HasInterlock = 96,
    HasInterlockDisabled = 97,
    HasMasterlock = 98,
    HasMasterlockDisabled = 99,
    HasParking = 100,
    HasParkingDisabled = 101,
    HasHeadcount = 102,
    HasHeadcountDisabled = 103,
    HasBagcheck = 104,
    HasBagcheckDisabled = 105,
    Activate2 = 106,
    Operation107 = 107,
    Unassign = 108,
    CloneProfile = 109,
    Additional = 110,
    RemoteOpen = 111,
    AssignProfile = 112,
    AssignCard = 113,
    Up2 = 114,
    Down2 = 115,
    Operation116 = 116,
    UserFilter = 117,
    Operation118 = 118,
    Operation119 = 119,
    View = 120,
    SwapDay = 121,
    Holiday = 122,
    DayOff = 123,
    DayOff2 = 124,
    RestDay = 125,
    RevertEntry = 126,
    CopyUser = 127,
    Upload = 128,
    Lock = 129,
    Unlock = 130,
    Settings2 = 131,
    Operation132 = 132,
    Activate3 = 133,
    Activate4 = 134,
};

// The icon name the style sheets draw an operation with; empty for the
// operations without one and for any other number.
PORVANE_CLIENT_CORE_EXPORT QString getIconForMenu(Menu menu);
// The state markers' own tool tips; the icon name for every other value.
PORVANE_CLIENT_CORE_EXPORT QString getToolTipForMenu(Menu menu);

// Tool buttons whose icon the style sheet picks by their "category"
// property; "byId" takes the operation's icon name. The action's text is
// the text in lower case.
PORVANE_CLIENT_CORE_EXPORT QToolButton* addToolButton(int menu, const QString& text, std::function<void()> handler,
                                                      QToolBar* toolBar, QString category);
PORVANE_CLIENT_CORE_EXPORT QToolButton* addToolButtonWithButtonHandler(int menu, const QString& text,
                                                                       std::function<void(QToolButton*)> handler,
                                                                       QToolBar* toolBar, QString category);
// An icon-only button; "unknown" when the operation has no icon or no
// category is given.
PORVANE_CLIENT_CORE_EXPORT QToolButton* addToolIcon(int menu, const QString& toolTip, std::function<void()> handler,
                                                    QToolBar* toolBar, QString category);
// Appends shortcuts after the button's primary one; a null button is ignored.
PORVANE_CLIENT_CORE_EXPORT void addAlternativeShortcut(QToolButton* button, const QList<QKeySequence>& shortcuts);
PORVANE_CLIENT_CORE_EXPORT void addAlternativeShortcut(QToolButton* button, const QKeySequence& shortcut);

// Keeps the mouse wheel from changing the input widgets below root (not
// root itself, not widgets added later) unless they have the focus.
PORVANE_CLIENT_CORE_EXPORT void addDefaultWheelFocusPolicyAndFilter(QObject* root);

// Sets a dynamic property that style sheets select on. With repolish the
// widget is re-polished and updated at once, so the matching rules apply
// without waiting for the next polish.
PORVANE_CLIENT_CORE_EXPORT void setStyleProperty(QWidget* widget, const char* name, const QVariant& value,
                                                 bool repolish);
// The same on every widget, always re-polished.
PORVANE_CLIENT_CORE_EXPORT void setStyleProperty(const QList<QWidget*>& widgets, const char* name,
                                                 const QVariant& value);
PORVANE_CLIENT_CORE_EXPORT void setStyleProperty(std::initializer_list<QWidget*> widgets, const char* name,
                                                 const QVariant& value);

// The widgets are enabled exactly while (checked != invert), from now on.
PORVANE_CLIENT_CORE_EXPORT void connectEnabled(QRadioButton* button, QWidget* widget, bool invert);
PORVANE_CLIENT_CORE_EXPORT void connectEnabled(QRadioButton* button, std::initializer_list<QWidget*> widgets,
                                               bool invert);
PORVANE_CLIENT_CORE_EXPORT void connectEnabled(QCheckBox* button, QWidget* widget, bool invert);
PORVANE_CLIENT_CORE_EXPORT void connectEnabled(QCheckBox* button, std::initializer_list<QWidget*> widgets, bool invert);
// The widgets are visible exactly while (checked != invert), from the next
// toggle on: the caller sets the initial visibility.
PORVANE_CLIENT_CORE_EXPORT void connectVisibility(QRadioButton* button, QWidget* widget, bool invert);
PORVANE_CLIENT_CORE_EXPORT void connectVisibility(QRadioButton* button, std::initializer_list<QWidget*> widgets,
                                                  bool invert);
PORVANE_CLIENT_CORE_EXPORT void connectVisibility(QCheckBox* button, QWidget* widget, bool invert);
PORVANE_CLIENT_CORE_EXPORT void connectVisibility(QCheckBox* button, std::initializer_list<QWidget*> widgets,
                                                  bool invert);

PORVANE_CLIENT_CORE_EXPORT QMetaObject::Connection connectUtil(QComboBox* comboBox, QObject* context,
                                                               std::function<void(int)> onIndex);
PORVANE_CLIENT_CORE_EXPORT QMetaObject::Connection connectUtil(QSpinBox* spinBox, QObject* context,
                                                               std::function<void(int)> onValue);

// Item states of a combo box over a standard item model.
PORVANE_CLIENT_CORE_EXPORT void setComboBoxItemEnabled(QComboBox* comboBox, int index, bool enabled);
PORVANE_CLIENT_CORE_EXPORT void enableComboBoxItem(QComboBox* comboBox, int index);
PORVANE_CLIENT_CORE_EXPORT void disableComboBoxItem(QComboBox* comboBox, int index);
PORVANE_CLIENT_CORE_EXPORT void enableComboBoxItem(QComboBox* comboBox, int index, const QString& text);
PORVANE_CLIENT_CORE_EXPORT void disableComboBoxItem(QComboBox* comboBox, int index, const QString& text);
PORVANE_CLIENT_CORE_EXPORT void setComboboxStylizable(QComboBox* comboBox);

PORVANE_CLIENT_CORE_EXPORT void setupColorLabel(QLabel* label, QColor color);
PORVANE_CLIENT_CORE_EXPORT void setupIconLabel(QLabel* label, const QString& imagePath);
// Moves the colour toward its grey by factor (0 keeps it, 1 gives grey).
PORVANE_CLIENT_CORE_EXPORT QColor desaturateColor(QColor color, float factor);

// Deletes every item of the layout with its widgets and nested layouts.
PORVANE_CLIENT_CORE_EXPORT void clearLayout(QLayout* layout);
// Empties the layout but only detaches its direct widgets, for reuse.
PORVANE_CLIENT_CORE_EXPORT void removeAllItemsFromLayout(QLayout* layout);
PORVANE_CLIENT_CORE_EXPORT void setRetainSizeWhenHiddenOnWidget(QWidget* widget, bool retain);
// Ends the edit of the input that has the focus in widget's window as a
// click elsewhere would: its focus-out handling (editingFinished, a typed
// spin box value, an item editor's commit) runs, then it gets the focus back
// unless that handling gave it away. Called before fields are read on OK,
// Finish or Save: pressed through its accessible action, a button takes no
// focus, and the input would still hold its text unstored.
PORVANE_CLIENT_CORE_EXPORT void finishFocusedEdit(QWidget* widget);
// Whether candidate lies anywhere below ancestor (or is it, when includeSelf).
PORVANE_CLIENT_CORE_EXPORT bool isChildOf(QWidget* ancestor, QWidget* candidate, bool includeSelf);
// The geometry of the screen showing point, else of the primary screen;
// empty without any screen.
PORVANE_CLIENT_CORE_EXPORT QRect screenGeometryAt(const QPoint& point);
// A container holding one centred check box.
PORVANE_CLIENT_CORE_EXPORT QWidget* createSelectorCheckbox(QWidget* parent);

PORVANE_CLIENT_CORE_EXPORT void setupContextMenu(QAbstractItemView* view,
                                                 std::function<void(const QModelIndex&, const QPoint&)> handler);
PORVANE_CLIENT_CORE_EXPORT void setupDoubleClickEdit(QAbstractItemView* view,
                                                     std::function<void(const QModelIndex&)> handler);
// Runs the dialog modally under the title; true when it was accepted.
PORVANE_CLIENT_CORE_EXPORT bool runModal(QDialog* window, const QString& title);
// Whether a modal window that is not the widget's own window, nor one of its ancestors, keeps the mouse and the keys
// from the widget, as Qt's rule says (an application-modal window every other window, a window-modal one those its
// window stands on): a screen reader's press still reaches it. A modal window's own widgets are never behind it.
PORVANE_CLIENT_CORE_EXPORT bool isBehindModalWindow(const QWidget* widget);
// Runs the action at once when no modal window is open, else in a turn of the event loop after the last one has
// closed, once the code that waited on it has gone on; never once the context has gone.
PORVANE_CLIENT_CORE_EXPORT void whenNoModalWindow(QObject* context, std::function<void()> action);

} // namespace sarvik::client::uihelper
