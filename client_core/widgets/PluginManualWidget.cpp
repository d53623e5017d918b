/*
 * Builds a fixed grid of icon, title, description and button, all in the constructor; a click on
 * the button hands the manual's path to OpenManualHelper.
 */
#include "widgets/PluginManualWidget.h"

#include "helpers/OpenManualHelper.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>

namespace sarvik::client {

PluginManualWidget::PluginManualWidget(const QString& pluginName, const QString& manualPath, QWidget* parent)
    : QWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("sarvik__client__PluginManualWidget"));
    resize(157, 91);
    auto* gridLayout = new QGridLayout(this);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setContentsMargins(0, 10, 0, 10);

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("icon"));
    icon->setMinimumSize(10, 10);
    icon->setMargin(0);
    icon->setPixmap(QPixmap(QStringLiteral(":/images/widgets/plugin.svg")));
    // The icon spans the three rows of column 0, beside title, description and button.
    gridLayout->addWidget(icon, 0, 0, 3, 1);

    auto* titleLabel = new QLabel(tr("%1 MANUAL").arg(pluginName.toUpper()), this);
    titleLabel->setObjectName(QStringLiteral("titleLabel"));
    titleLabel->setProperty("dialog-header", QStringLiteral("h2"));
    gridLayout->addWidget(titleLabel, 0, 1, 1, 2);

    // The tags make this label rich text, so the name is escaped; a name like "A<B" would
    // otherwise be read as markup.
    auto* descriptionLabel = new QLabel(
        tr("<b>Click to open %1 manual in your default PDF viewer.</b>").arg(pluginName.toHtmlEscaped()), this);
    descriptionLabel->setObjectName(QStringLiteral("descriptionLabel"));
    gridLayout->addWidget(descriptionLabel, 1, 1, 1, 2);

    auto* openManualButton = new QPushButton(tr("Open %1 manual").arg(pluginName), this);
    openManualButton->setObjectName(QStringLiteral("openManualButton"));
    gridLayout->addWidget(openManualButton, 2, 1);
    // Takes the spare width of the button's row, so the button is not stretched.
    gridLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 2, 2);

    // The path is captured by value because the reference parameter may be gone by the time of a
    // click.
    connect(openManualButton, &QPushButton::clicked, this,
            [manualPath] { core::OpenManualHelper::openManual(manualPath); });
}

} // namespace sarvik::client
