/*
 * Checks that a dynamic property set on a widget reaches its style sheet, both through
 * uihelper::setStyleProperty and through Indicator, which sets the property from a predicate. Each
 * test builds its own shown form, changes the "indicator" property and reads the resulting text
 * colour from the widget's palette. A style sheet rule on a property isn't applied again when the
 * property changes, so the tests look at the colour as well as the property value.
 */
#include "helpers/Indicator.h"
#include "helpers/uihelper.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest>

using sarvik::client::Indicator;
namespace uihelper = sarvik::client::uihelper;

namespace {

// Must stay the colour named in StyledForm's style sheet, or isMarked() can never be true.
const QColor marked(Qt::red);

// A shown form whose style sheet colours labels and line edits marked
// through "indicator", so a test sees whether a property reached the style.
struct StyledForm
{
    StyledForm()
    {
        form.setStyleSheet(QStringLiteral("*[indicator=\"true\"] { color: red; }"));
        auto* layout = new QVBoxLayout(&form);
        // The layout belongs to the form and hands it these widgets as children, so the form
        // deletes them and the raw pointers need no cleanup.
        for (QWidget* widget : QList<QWidget*>{first, second, edit})
            layout->addWidget(widget);
        // Showing polishes the widgets while the property is still unset, so a later change needs
        // a re-polish to be seen.
        form.show();
    }

    static bool isMarked(const QWidget* widget) { return widget->palette().color(widget->foregroundRole()) == marked; }

    QWidget form;
    QLabel* first = new QLabel(QStringLiteral("first"));
    QLabel* second = new QLabel(QStringLiteral("second"));
    QLineEdit* edit = new QLineEdit;
};

} // namespace

class StylePropertyTest : public QObject
{
    Q_OBJECT

private slots:
    void repolishAppliesTheRuleAtOnce()
    {
        StyledForm styled;
        uihelper::setStyleProperty(styled.first, "indicator", true, false);
        QCOMPARE(styled.first->property("indicator"), QVariant(true));
        QVERIFY2(!StyledForm::isMarked(styled.first), "without re-polish the style waits");

        // The value is already true; only the re-polish flag differs, so the colour can only come
        // from it.
        uihelper::setStyleProperty(styled.first, "indicator", true, true);
        QVERIFY(StyledForm::isMarked(styled.first));
    }

    void listFormRepolishesEveryWidget()
    {
        StyledForm styled;
        uihelper::setStyleProperty({styled.first, styled.second}, "indicator", true);
        QVERIFY(StyledForm::isMarked(styled.first));
        QVERIFY(StyledForm::isMarked(styled.second));
        QVERIFY(!StyledForm::isMarked(styled.edit));
    }

    void indicatorFollowsItsPredicate()
    {
        StyledForm styled;
        Indicator indicator([&styled] { return styled.edit->text().isEmpty(); }, {styled.first, styled.second},
                            &styled.form);
        // Connected by the test, so that each change of the text has the predicate evaluated
        // again.
        connect(styled.edit, &QLineEdit::textChanged, &indicator, &Indicator::refresh);
        QVERIFY2(StyledForm::isMarked(styled.first) && StyledForm::isMarked(styled.second),
                 "marked from construction on");

        QTest::keyClicks(styled.edit, QStringLiteral("name"));
        QCOMPARE(styled.first->property("indicator"), QVariant(false));
        QVERIFY(!StyledForm::isMarked(styled.first));
        QVERIFY(!StyledForm::isMarked(styled.second));

        // Select all and delete empties the field in one change, and the predicate holds again.
        QTest::keyClick(styled.edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(styled.edit, Qt::Key_Delete);
        QVERIFY(StyledForm::isMarked(styled.first));
    }

    void emptyPredicateNeverIndicates()
    {
        StyledForm styled;
        // With no predicate to ask, the property is still written, as false, on construction and
        // again on refresh.
        Indicator indicator({}, styled.edit, &styled.form);
        QCOMPARE(styled.edit->property("indicator"), QVariant(false));
        indicator.refresh();
        QCOMPARE(styled.edit->property("indicator"), QVariant(false));
    }
};

QTEST_MAIN(StylePropertyTest)
#include "tst_StyleProperty.moc"
