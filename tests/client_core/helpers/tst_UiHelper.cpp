/*
 * Exercises the widget helpers on real, mostly shown widgets: each test builds a small form on the
 * stack, calls a helper and reads the result back through the public Qt state. Rows from a slot
 * ending in _data are run one by one through the slot of the same name without that ending. The
 * focus and wheel tests need an active window, so they show the form, activate it and wait before
 * they act. Helpers that delete widgets are checked through QPointer, which turns null when its
 * object dies.
 */
#include "helpers/uihelper.h"
#include "text/ElidedText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QtTest>

namespace uihelper = sarvik::client::uihelper;
using uihelper::Menu;

namespace {

// Delivers one wheel notch upwards to the middle of the widget. sendEvent is synchronous and
// passes through installed event filters, so the effect of a filter can be read as soon as this
// returns.
void turnWheel(QWidget* widget)
{
    const QPointF centre(widget->width() / 2.0, widget->height() / 2.0);
    // Qt counts wheel angles in eighths of a degree, so 120 is 15 degrees, one notch of a common
    // mouse, which moves a spin box by a single step.
    QWheelEvent event(centre, widget->mapToGlobal(centre.toPoint()), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
}

} // namespace

class UiHelperTest : public QObject
{
    Q_OBJECT

private slots:
    // A guarded spin box ignores the wheel until it has the focus; the
    // form around it still gets the wheel.
    void wheelGuard()
    {
        QWidget form;
        auto* spinBox = new QSpinBox(&form);
        auto* other = new QLineEdit(&form);
        new QVBoxLayout(&form);
        form.layout()->addWidget(spinBox);
        form.layout()->addWidget(other);
        // The spin box must already be a child of the form here, since the helper is handed only
        // the form and has to find the inputs below it.
        uihelper::addDefaultWheelFocusPolicyAndFilter(&form);
        form.show();
        QApplication::setActiveWindow(&form);
        QVERIFY(QTest::qWaitForWindowActive(&form));
        // The focus is parked on the line edit, because the first half of the test is valid only
        // while the spin box does not have it.
        other->setFocus();

        // A spin box starts with Qt::WheelFocus, under which the wheel itself would give it the
        // focus. StrongFocus leaves only Tab and click.
        QCOMPARE(spinBox->focusPolicy(), Qt::StrongFocus);
        turnWheel(spinBox);
        QCOMPARE(spinBox->value(), 0);

        spinBox->setFocus();
        turnWheel(spinBox);
        QCOMPARE(spinBox->value(), 1);
    }

    void enabledAndVisibleFromButtons_data()
    {
        QTest::addColumn<bool>("radio");
        QTest::addColumn<bool>("invert");
        QTest::newRow("radio") << true << false;
        QTest::newRow("radio, inverted") << true << true;
        QTest::newRow("check box") << false << false;
        QTest::newRow("check box, inverted") << false << true;
    }
    // The radio branch passes the enabled label as a list and the visible label alone, and the
    // check box branch does the reverse, so both argument forms of both helpers are used.
    void enabledAndVisibleFromButtons()
    {
        QFETCH(bool, radio);
        QFETCH(bool, invert);
        QWidget form;
        QAbstractButton* button = radio ? static_cast<QAbstractButton*>(new QRadioButton(&form))
                                        : static_cast<QAbstractButton*>(new QCheckBox(&form));
        auto* enabled = new QLabel(&form);
        auto* visible = new QLabel(&form);
        // isVisible() is true only when the parents are shown too, so the form is shown after its
        // labels exist and before any state is compared.
        form.show();
        if (auto* radioButton = qobject_cast<QRadioButton*>(button)) {
            uihelper::connectEnabled(radioButton, {enabled}, invert);
            uihelper::connectVisibility(radioButton, visible, invert);
        } else {
            auto* checkBox = qobject_cast<QCheckBox*>(button);
            uihelper::connectEnabled(checkBox, enabled, invert);
            uihelper::connectVisibility(checkBox, {visible}, invert);
        }
        // Connecting applies the enabled state at once: the button is unchecked, so the label is
        // enabled only when inverted. Visibility is not touched until the first toggle, so the
        // label is still shown in all four rows.
        QCOMPARE(enabled->isEnabled(), invert);
        QVERIFY(visible->isVisible());

        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(button->isChecked());
        // After the click both states follow the checked button: without invert the labels are
        // enabled and shown, with invert they are disabled and hidden.
        QCOMPARE(enabled->isEnabled(), !invert);
        QCOMPARE(visible->isVisible(), !invert);
    }

    void comboItemStates()
    {
        QComboBox combo;
        combo.addItems({"one", "two", "three"});
        // A combo box filled through addItems keeps its default QStandardItemModel, so this cast
        // succeeds. With another model it would give null and the lines below would crash.
        auto* model = qobject_cast<QStandardItemModel*>(combo.model());
        uihelper::disableComboBoxItem(&combo, 1);
        QVERIFY(!model->item(1)->isEnabled());
        QVERIFY(model->item(2)->isEnabled());

        // Enabling also replaces the item's text. Both flags are checked because an item that is
        // enabled but not selectable still could not be chosen.
        uihelper::enableComboBoxItem(&combo, 1, QStringLiteral("two again"));
        QVERIFY(model->item(1)->isEnabled());
        QVERIFY(model->item(1)->isSelectable());
        QCOMPARE(combo.itemText(1), QStringLiteral("two again"));
    }

    // The label shows what fits, the tool tip the whole text as it is,
    // even when the text looks like markup.
    void elidedLabels_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("plain") << "A rather long name of a door on the third floor";
        QTest::newRow("looks like markup") << "<b>Bob</b> & <i>Alice</i> from the third floor of the building";
    }
    void elidedLabels()
    {
        QFETCH(QString, text);
        QLabel label;
        label.resize(100, 20);
        const QString shown = uihelper::setTextElided(&label, text, Qt::ElideRight);
        QCOMPARE(label.text(), shown);
        QVERIFY(shown != text);
        // The bound is 98 for a label 100 pixels wide, so the helper has to leave at least two
        // pixels free.
        QVERIFY(label.fontMetrics().horizontalAdvance(shown) <= 98);

        QTextDocument toolTip;
        // Qt makes the same guess when it shows a tool tip, so the test reads the text as a user
        // would see it. For the second row, unescaped markup would come back as "Bob & Alice
        // from..." with the tags lost, and the comparison would fail.
        if (Qt::mightBeRichText(label.toolTip()))
            toolTip.setHtml(label.toolTip());
        else
            toolTip.setPlainText(label.toolTip());
        QCOMPARE(toolTip.toPlainText(), text);
    }

    // The values are cast to Menu unchecked, so -1 and 135 show that numbers outside the known
    // range give empty strings. A tip falls back to the icon name unless the entry has its own
    // text: 93 repeats its marker name, while 100 and 102 share one icon but differ in their tips.
    void menuIconsAndToolTips_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("toolTip");
        QTest::newRow("add") << 1 << "add"
                             << "add";
        QTest::newRow("edit") << 4 << "edit"
                              << "edit";
        QTest::newRow("delete") << 6 << "delete"
                                << "delete";
        QTest::newRow("activate") << 134 << "activate"
                                  << "activate";
        QTest::newRow("missing") << 91 << "missing"
                                 << "The door is bistable";
        QTest::newRow("no icon") << 31 << ""
                                 << "";
        QTest::newRow("past the end") << 135 << ""
                                      << "";
        QTest::newRow("negative") << -1 << ""
                                  << "";
        QTest::newRow("marker without tip") << 93 << "has-apb-disabled"
                                            << "has-apb-disabled";
        QTest::newRow("marker with tip") << 105 << "has-bagcheck-disabled"
                                         << "Has disabled random checking configuration";
        QTest::newRow("parking") << 100 << "has-headcount"
                                 << "Has parking configuration";
        QTest::newRow("headcount") << 102 << "has-headcount"
                                   << "Has headcount configuration";
    }
    void menuIconsAndToolTips()
    {
        QFETCH(int, value);
        QFETCH(QString, icon);
        QFETCH(QString, toolTip);
        QCOMPARE(uihelper::getIconForMenu(static_cast<Menu>(value)), icon);
        QCOMPARE(uihelper::getToolTipForMenu(static_cast<Menu>(value)), toolTip);
    }

    // Every operation the tool-bar style draws has its three images.
    void toolBarImages()
    {
        const QStringList unstyled{"", "checkbox", "confirm", "card_query", "location", "settings", "userfilter"};
        // Icons whose image files carry another name. For example "view" is looked up as
        // :/images/toolbar/observed.png, observed_hover.png and observed_disabled.png; a name not
        // listed here is used as it is.
        const QMap<QString, QString> renamed{{"view", "observed"},
                                             {"firstcard", "firstcarduser"},
                                             {"up", "up_arrow"},
                                             {"down", "down_arrow"},
                                             {"revert", "revert_entry"}};
        // Runs up to 134, the last value with an icon in the rows above. An entry added after it
        // is not covered until this bound is raised.
        for (int value = 0; value < 135; ++value) {
            const QString icon = uihelper::getIconForMenu(static_cast<Menu>(value));
            if (unstyled.contains(icon) || icon.startsWith("has-"))
                continue;
            for (const QString suffix : {"", "_hover", "_disabled"}) {
                const QString path = ":/images/toolbar/" + renamed.value(icon, icon) + suffix + ".png";
                // A QPixmap that cannot be loaded is null rather than an error, so the path is put
                // in the message to show which image is absent.
                QVERIFY2(!QPixmap(path).isNull(), qPrintable(path));
            }
        }
    }

    void toolButtons()
    {
        QToolBar toolBar;
        int clicks = 0;
        QToolButton* labelled = uihelper::addToolButton(
            Menu::Edit, QStringLiteral("Edit User"), [&clicks] { ++clicks; }, &toolBar, "byId");
        QToolButton* noIcon = uihelper::addToolButton(
            Menu::Operation31, "Other", [] {}, &toolBar, "byId");
        QToolButton* icon = uihelper::addToolIcon(
            Menu::Operation31, "Tip", [] {}, &toolBar, "custom");
        toolBar.show();

        // The label is put in lower case, and the "category" property carries the icon name.
        // Without an icon, addToolButton leaves the category empty while addToolIcon sets
        // "unknown".
        QCOMPARE(labelled->defaultAction()->text(), QStringLiteral("edit user"));
        QCOMPARE(labelled->property("category").toString(), QStringLiteral("edit"));
        QCOMPARE(noIcon->property("category").toString(), QString());
        QCOMPARE(icon->property("category").toString(), QStringLiteral("unknown"));
        QCOMPARE(icon->toolTip(), QStringLiteral("Tip"));

        QTest::mouseClick(labelled, Qt::LeftButton);
        QCOMPARE(clicks, 1);

        // The main shortcut is set first, because the alternative is expected after it in the list
        // and QAction treats the first entry as the primary one.
        labelled->defaultAction()->setShortcut(QKeySequence(Qt::CTRL + Qt::Key_E));
        uihelper::addAlternativeShortcut(labelled, QKeySequence(Qt::Key_F2));
        QCOMPARE(labelled->defaultAction()->shortcuts(),
                 (QList<QKeySequence>{QKeySequence(Qt::CTRL + Qt::Key_E), QKeySequence(Qt::Key_F2)}));
        // A null button must be accepted without effect; the test passes here simply by not
        // crashing.
        uihelper::addAlternativeShortcut(nullptr, QKeySequence(Qt::Key_F3));
    }

    void layoutsEmptied()
    {
        QWidget form;
        auto* layout = new QVBoxLayout(&form);
        auto* nested = new QHBoxLayout;
        QPointer<QLabel> nestedLabel = new QLabel;
        nested->addWidget(nestedLabel);
        layout->addLayout(nested);
        QPointer<QLabel> direct = new QLabel;
        layout->addWidget(direct);

        // The two labels are treated differently: the one in the nested layout is deleted, while
        // the direct one is only taken out and loses its parent. From here nothing owns it until
        // it is added again below.
        uihelper::removeAllItemsFromLayout(layout);
        QCOMPARE(layout->count(), 0);
        QVERIFY(!nestedLabel);
        QVERIFY(direct);
        QVERIFY(!direct->parent());

        layout->addWidget(direct);
        // In contrast to the call above, this one deletes the direct widget as well. The pointer
        // is checked without going back to the event loop, so a deferred deletion would fail.
        uihelper::clearLayout(layout);
        QCOMPARE(layout->count(), 0);
        QVERIFY(!direct);
    }

    void desaturate_data()
    {
        QTest::addColumn<double>("factor");
        QTest::addColumn<QColor>("expected");
        QTest::newRow("none") << 0.0 << QColor(255, 0, 0);
        // Each channel moves towards the grey value 76 by the factor. Half way from 255 to 76 is
        // 165.5, cut to 165, and half way from 0 to 76 is 38.
        QTest::newRow("half") << 0.5 << QColor(165, 38, 38);
        QTest::newRow("grey") << 1.0 << QColor(76, 76, 76);
    }
    void desaturate()
    {
        QFETCH(double, factor);
        QFETCH(QColor, expected);
        // The input has an alpha of 40 but the expected colours are opaque, and QColor compares
        // alpha too. So the result drops transparency, even with factor 0.
        QCOMPARE(uihelper::desaturateColor(QColor(255, 0, 0, 40), float(factor)), expected);
    }

    // Descent counts at any depth. The last argument decides only whether a widget counts as its
    // own child, and a null parent gives false even then.
    void childTest()
    {
        QWidget top;
        auto* child = new QWidget(&top);
        auto* grandChild = new QWidget(child);
        QWidget stranger;
        QVERIFY(uihelper::isChildOf(&top, grandChild, false));
        QVERIFY(!uihelper::isChildOf(&top, &top, false));
        QVERIFY(uihelper::isChildOf(&top, &top, true));
        QVERIFY(!uihelper::isChildOf(&top, &stranger, true));
        QVERIFY(!uihelper::isChildOf(nullptr, child, true));
    }

    // OK, Finish or Export pressed without taking the focus: the input being
    // edited in that window ends its edit, and keeps the cursor unless its
    // own handling moved it; an input of another window is left as it is.
    void finishFocusedEdit_data()
    {
        QTest::addColumn<bool>("handlerMovesFocus");
        QTest::addColumn<bool>("askedForAnotherWindow");
        QTest::addColumn<int>("finished");
        QTest::addColumn<QString>("focused");
        QTest::newRow("the edit ends, the cursor stays") << false << false << 1 << "edit";
        QTest::newRow("the handler's move of the focus stands") << true << false << 1 << "next";
        QTest::newRow("another window's input is left alone") << false << true << 0 << "edit";
    }
    void finishFocusedEdit()
    {
        QFETCH(bool, handlerMovesFocus);
        QFETCH(bool, askedForAnotherWindow);
        QFETCH(int, finished);
        QFETCH(QString, focused);
        QWidget form;
        auto* edit = new QLineEdit(&form);
        edit->setObjectName(QStringLiteral("edit"));
        auto* next = new QLineEdit(&form);
        next->setObjectName(QStringLiteral("next"));
        auto* layout = new QVBoxLayout(&form);
        layout->addWidget(edit);
        layout->addWidget(next);
        // The second window is shown before the form is activated, so that showing it cannot take
        // the focus away from the edit under test.
        QWidget elsewhere;
        auto* button = new QPushButton(QStringLiteral("OK"), &elsewhere);
        elsewhere.show();
        form.show();
        QApplication::setActiveWindow(&form);
        QVERIFY(QTest::qWaitForWindowActive(&form));
        edit->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(edit->hasFocus());
        QTest::keyClicks(edit, QStringLiteral("North"));
        // The spy starts after the typing, so it counts only what the helper causes. The expected
        // count of 1 also means that giving the cursor back must not end the edit a second time.
        QSignalSpy ended(edit, &QLineEdit::editingFinished);
        if (handlerMovesFocus)
            connect(edit, &QLineEdit::editingFinished, next, [next] { next->setFocus(Qt::OtherFocusReason); });

        // The argument only names a window: "next" is not the focused input, yet the edit beside
        // it must end. The button lies in the other window, so there nothing may happen.
        uihelper::finishFocusedEdit(askedForAnotherWindow ? static_cast<QWidget*>(button) : next);

        QCOMPARE(ended.size(), finished);
        // Stops the test before the next line would dereference a null focus widget.
        QVERIFY(QApplication::focusWidget());
        QCOMPARE(QApplication::focusWidget()->objectName(), focused);
    }
};

QTEST_MAIN(UiHelperTest)
#include "tst_UiHelper.moc"
