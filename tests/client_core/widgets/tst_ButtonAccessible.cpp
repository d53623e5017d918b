// The program's accessible interface of push and tool buttons: it says what
// Qt's own says of every kind of button, and what a screen reader does through
// it (a press, a toggle, a menu) is left undone behind a modal window and done
// in the modal window.
#include "widgets/ButtonAccessible.h"
#include "widgets/AccessibleFactories.h"

#include <QAccessible>
#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

#include <functional>

using sarvik::client::AccessibleFactories;
using sarvik::client::ButtonAccessible;

namespace {

using MakeButton = std::function<QAbstractButton*(QWidget* parent)>;

QPushButton* push(QWidget* parent, const QString& text)
{
    auto* button = new QPushButton(text, parent);
    parent->layout()->addWidget(button);
    return button;
}

QToolButton* tool(QWidget* parent, const QString& text)
{
    auto* button = new QToolButton(parent);
    button->setText(text);
    parent->layout()->addWidget(button);
    return button;
}

QToolButton* toolWithMenu(QWidget* parent, QToolButton::ToolButtonPopupMode mode)
{
    QToolButton* button = tool(parent, QStringLiteral("Export"));
    button->setMenu(new QMenu(button));
    button->menu()->addAction(QStringLiteral("As a sheet"));
    button->setPopupMode(mode);
    return button;
}

// What a screen reader reads of an interface, as one text that a comparison
// shows whole.
QString described(QAccessibleInterface* face)
{
    const QAccessible::State state = face->state();
    QStringList states;
    const auto mark = [&states](bool on, const char* name) {
        if (on)
            states << QLatin1String(name);
    };
    mark(state.disabled, "disabled");
    mark(state.focusable, "focusable");
    mark(state.focused, "focused");
    mark(state.checkable, "checkable");
    mark(state.checked, "checked");
    mark(state.checkStateMixed, "mixed");
    mark(state.pressed, "pressed");
    mark(state.defaultButton, "default");
    mark(state.hasPopup, "popup");
    mark(state.hotTracked, "hot");
    mark(state.invisible, "invisible");
    mark(state.offscreen, "offscreen");
    QStringList bindings;
    const QStringList actions = face->actionInterface()->actionNames();
    for (const QString& action : actions)
        bindings << action + QLatin1Char('=')
                + face->actionInterface()->keyBindingsForAction(action).join(QLatin1Char(','));
    return QStringLiteral("role %1; name '%2'; description '%3'; accelerator '%4'; states %5; actions %6; children %7")
        .arg(face->role())
        .arg(face->text(QAccessible::Name), face->text(QAccessible::Description), face->text(QAccessible::Accelerator),
             states.join(QLatin1Char(',')), bindings.join(QLatin1Char(' ')))
        .arg(face->childCount());
}

template <typename Button>
Button* button(QWidget* parent, const QString& text)
{
    auto* made = new Button(parent);
    made->setText(text);
    parent->layout()->addWidget(made);
    return made;
}

// A push button, a checkable one, one with a menu or a tool button.
QAbstractButton* makeButton(const QString& kind, QWidget* parent)
{
    if (kind == QLatin1String("tool button"))
        return button<QToolButton>(parent, QStringLiteral("Refresh"));
    QPushButton* made = button<QPushButton>(parent, kind);
    made->setCheckable(kind == QLatin1String("checkable"));
    if (kind == QLatin1String("menu")) {
        made->setMenu(new QMenu(made));
        made->menu()->addAction(QStringLiteral("A user"));
    }
    return made;
}

// A window and a modal dialog of it, each with a button of the kind.
struct Windows
{
    explicit Windows(const QString& kind)
    {
        new QVBoxLayout(&window);
        new QVBoxLayout(&modal);
        behind = makeButton(kind, &window);
        inside = makeButton(kind, &modal);
        window.show();
    }
    bool openModal()
    {
        modal.setModal(true);
        modal.show();
        return QTest::qWaitFor([this] { return QApplication::activeModalWidget() == &modal; });
    }

    QWidget window;
    QDialog modal{&window};
    QAbstractButton* behind = nullptr;
    QAbstractButton* inside = nullptr;
};

} // namespace

Q_DECLARE_METATYPE(MakeButton)

class tst_ButtonAccessible : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void saysWhatQtsOwnSays_data();
    void saysWhatQtsOwnSays();
    void aScreenReadersActionOfAButtonBehindAModalWindowDoesNothing_data();
    void aScreenReadersActionOfAButtonBehindAModalWindowDoesNothing();
    void aModalWindowsOwnButtonsAnswer_data();
    void aModalWindowsOwnButtonsAnswer();
};

// A screen reader is on.
void tst_ButtonAccessible::initTestCase()
{
    QAccessible::setActive(true);
}

void tst_ButtonAccessible::saysWhatQtsOwnSays_data()
{
    QTest::addColumn<MakeButton>("make");
    QTest::newRow("push button") << MakeButton([](QWidget* p) { return push(p, QStringLiteral("Save")); });
    QTest::newRow("accelerator") << MakeButton([](QWidget* p) { return push(p, QStringLiteral("&Save")); });
    QTest::newRow("ampersands") << MakeButton([](QWidget* p) { return push(p, QStringLiteral("Tom && &Jerry &")); });
    QTest::newRow("default button") << MakeButton([](QWidget* p) {
        QPushButton* button = push(p, QStringLiteral("OK"));
        button->setDefault(true);
        return button;
    });
    QTest::newRow("named, with a tool tip") << MakeButton([](QWidget* p) {
        QPushButton* button = push(p, QString());
        button->setAccessibleName(QStringLiteral("Close tab"));
        button->setToolTip(QStringLiteral("Closes the tab"));
        return button;
    });
    QTest::newRow("checkable, checked") << MakeButton([](QWidget* p) {
        QPushButton* button = push(p, QStringLiteral("Bold"));
        button->setCheckable(true);
        button->setChecked(true);
        return button;
    });
    QTest::newRow("checkable, exclusive") << MakeButton([](QWidget* p) {
        QPushButton* button = push(p, QStringLiteral("Left"));
        button->setCheckable(true);
        button->setAutoExclusive(true);
        return button;
    });
    QTest::newRow("with a menu") << MakeButton([](QWidget* p) {
        QPushButton* button = push(p, QStringLiteral("Add"));
        button->setMenu(new QMenu(button));
        return button;
    });
    QTest::newRow("disabled, no focus") << MakeButton([](QWidget* p) {
        QPushButton* button = push(p, QStringLiteral("Delete"));
        button->setEnabled(false);
        button->setFocusPolicy(Qt::NoFocus);
        return button;
    });
    QTest::newRow("hidden") << MakeButton([](QWidget* p) {
        QPushButton* button = push(p, QStringLiteral("Later"));
        button->hide();
        return button;
    });
    QTest::newRow("tool button, shortcut") << MakeButton([](QWidget* p) {
        QToolButton* button = tool(p, QStringLiteral("Refresh"));
        button->setShortcut(QKeySequence(Qt::Key_F5));
        return button;
    });
    QTest::newRow("tool button, checkable, raised") << MakeButton([](QWidget* p) {
        QToolButton* button = tool(p, QStringLiteral("Filter"));
        button->setCheckable(true);
        button->setAutoRaise(true);
        return button;
    });
    QTest::newRow("tool button, default action") << MakeButton([](QWidget* p) {
        QToolButton* button = tool(p, QString());
        button->setDefaultAction(new QAction(QStringLiteral("&Print"), button));
        return button;
    });
    QTest::newRow("tool button, instant menu")
        << MakeButton([](QWidget* p) { return toolWithMenu(p, QToolButton::InstantPopup); });
    QTest::newRow("tool button, delayed menu")
        << MakeButton([](QWidget* p) { return toolWithMenu(p, QToolButton::DelayedPopup); });
    QTest::newRow("tool button, split menu")
        << MakeButton([](QWidget* p) { return toolWithMenu(p, QToolButton::MenuButtonPopup); });
}

// Two buttons made alike, the first while only Qt's factory makes button
// interfaces, the second once the program's comes first.
void tst_ButtonAccessible::saysWhatQtsOwnSays()
{
    QFETCH(MakeButton, make);
    QWidget window;
    new QVBoxLayout(&window);
    // Takes the focus, which would go to the first button.
    window.layout()->addWidget(new QLineEdit(&window));
    QAccessible::removeFactory(&ButtonAccessible::create);
    QAbstractButton* first = make(&window);
    AccessibleFactories::install();
    QAbstractButton* second = make(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QAccessibleInterface* qts = QAccessible::queryAccessibleInterface(first);
    QAccessibleInterface* ours = QAccessible::queryAccessibleInterface(second);
    QVERIFY(qts && !dynamic_cast<ButtonAccessible*>(qts));
    QVERIFY(dynamic_cast<ButtonAccessible*>(ours));

    QCOMPARE(described(ours), described(qts));
}

void tst_ButtonAccessible::aScreenReadersActionOfAButtonBehindAModalWindowDoesNothing_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("modalOpen");
    const QString press = QAccessibleActionInterface::pressAction();
    for (const bool modalOpen : {false, true}) {
        const char* where = modalOpen ? "behind a modal window" : "no modal window";
        QTest::addRow("push button, %s", where) << "settings" << press << modalOpen;
        QTest::addRow("toggle, %s", where) << "checkable" << QAccessibleActionInterface::toggleAction() << modalOpen;
        QTest::addRow("menu, %s", where) << "menu" << QAccessibleActionInterface::showMenuAction() << modalOpen;
        QTest::addRow("tool button, %s", where) << "tool button" << press << modalOpen;
    }
}

// The action is the screen reader's, through the interface the program gives
// it: what the button does (a click, a toggle, its menu) is left undone behind
// a modal window, and done by the same button in the modal window.
void tst_ButtonAccessible::aScreenReadersActionOfAButtonBehindAModalWindowDoesNothing()
{
    QFETCH(QString, kind);
    QFETCH(QString, action);
    QFETCH(bool, modalOpen);
    AccessibleFactories::install();
    Windows windows(kind);
    QVERIFY(QTest::qWaitForWindowExposed(&windows.window));
    if (modalOpen)
        QVERIFY(windows.openModal());
    // Done at once, or, for a push button's press, held down for a moment and then clicked.
    const auto acted = [&action](QAbstractButton* button) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(button);
        QSignalSpy pressed(button, &QAbstractButton::pressed);
        QSignalSpy clicked(button, &QAbstractButton::clicked);
        QSignalSpy toggled(button, &QAbstractButton::toggled);
        auto* push = qobject_cast<QPushButton*>(button);
        QMenu* menu = push ? push->menu() : nullptr;
        bool menuShown = false;
        // Goes with this call: a refused action shows no menu, and the timer must not fire in a later one.
        QTimer closer;
        closer.setSingleShot(true);
        if (menu) {
            QObject::connect(&closer, &QTimer::timeout, menu, [menu, &menuShown] {
                menuShown = menu->isVisible();
                menu->close();
            });
            closer.start(0);
        }
        face->actionInterface()->doAction(action);
        return !toggled.isEmpty() || menuShown || (!pressed.isEmpty() && (!clicked.isEmpty() || clicked.wait()));
    };

    // Not by luck: the interface is the one that holds the rule.
    QVERIFY(dynamic_cast<ButtonAccessible*>(QAccessible::queryAccessibleInterface(windows.behind)));
    QCOMPARE(acted(windows.behind), !modalOpen);
    if (modalOpen)
        QVERIFY(acted(windows.inside));
}

void tst_ButtonAccessible::aModalWindowsOwnButtonsAnswer_data()
{
    QTest::addColumn<bool>("boxOverTheWindow");
    // The start's error box, opened while the log-in window was not yet:
    // both are window-modal windows of their own, the newer one the log-in.
    QTest::newRow("a box, then another window") << false;
    QTest::newRow("a box over a window opened after it") << true;
}

// The rule is Qt's own for the mouse and the keys: a window-modal window
// keeps them only from the windows it stands on, so the box's OK, which the
// mouse reaches, answers a screen reader's press too, whichever window is
// the newest modal one.
void tst_ButtonAccessible::aModalWindowsOwnButtonsAnswer()
{
    QFETCH(bool, boxOverTheWindow);
    AccessibleFactories::install();
    QDialog login;
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Database connection error"), QStringLiteral("damaged"),
                    QMessageBox::Ok, boxOverTheWindow ? &login : nullptr);
    box.open();
    login.open();
    QTRY_COMPARE(QApplication::activeModalWidget(), &login);
    QAbstractButton* ok = box.button(QMessageBox::Ok);
    QVERIFY(dynamic_cast<ButtonAccessible*>(QAccessible::queryAccessibleInterface(ok)));
    QSignalSpy clicked(ok, &QAbstractButton::clicked);
    QAccessible::queryAccessibleInterface(ok)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY(!clicked.isEmpty() || clicked.wait());
}

QTEST_MAIN(tst_ButtonAccessible)
#include "tst_ButtonAccessible.moc"
