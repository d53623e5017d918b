/*
 * Builds the form onto a widget handed in from outside, then either fills the title label from the
 * page arguments or hides it.
 */
#include "masterdetail/DefaultPane.h"

#include <QLabel>

namespace sarvik::client {

DefaultPane::DefaultPane(QMap<QString, QVariant> pageArgs) : Ui_DefaultPane(), pageArgs(std::move(pageArgs)) {}

DefaultPane::~DefaultPane() = default;

void DefaultPane::initialize(QWidget* widget)
{
    initUi(widget);
}

void DefaultPane::initUi(QWidget* widget)
{
    Q_ASSERT(widget);
    setupUi(widget);
    const auto title = pageArgs.constFind(QStringLiteral("pageTitle"));
    // Only a missing key hides the label; a key with an empty value still shows it, blank.
    if (title == pageArgs.constEnd()) {
        pageTitle->hide();
        return;
    }
    pageTitle->setText(title->toString());
    pageTitle->setProperty("dialog-header", QStringLiteral("h1"));
}

void DefaultPane::loadData() {}

} // namespace sarvik::client
