#include "widgets/CurrentCardsHeader.h"

#include "helpers/uihelper.h"

#include <QHBoxLayout>
#include <QLabel>

namespace sarvik::client {

CurrentCardsHeader::CurrentCardsHeader(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("sarvik__client__CurrentCardsHeader"));
    resize(905, 23);
    auto* layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setSpacing(6);
    layout->setContentsMargins(0, 0, 0, 0);
    // Above the rows' replace choice.
    layout->addSpacerItem(new QSpacerItem(21, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    const auto label = [this, layout](const char* name, const QString& text, int stretch) {
        auto* made = new QLabel(text, this);
        made->setObjectName(QLatin1String(name));
        layout->addWidget(made, stretch);
        return made;
    };
    QLabel* number = label("cardNumberLabel", tr("Card number"), 1);
    QLabel* validity = label("validityLabel", tr("Validity"), 2);
    validity->setMinimumWidth(341);
    QLabel* status = label("statusLabel", tr("Status"), 1);
    QLabel* recycle = label("recycleLabel", tr("Additional"), 1);
    uihelper::setStyleProperty(QList<QWidget*>{number, validity, status, recycle}, "dialog-header",
                               QStringLiteral("h2"));
}

CurrentCardsHeader::~CurrentCardsHeader() = default;

} // namespace sarvik::client
