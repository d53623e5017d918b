/*
 * Swaps a picture-and-text hint with a set of content widgets. Construction always runs setupUi
 * first, because the setters write into the labels it creates. With a predicate, notifyDataChanged
 * emits dataChanged, which runs checkDataDisplay; that asks the predicate, swaps visibility
 * through ReplaceWidget or ReplacePlaceholder, and then reports the outcome by signal.
 */
#include "widgets/PlaceholderTutorial.h"

#include "helpers/uihelper.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace sarvik::client {

PlaceholderTutorial::PlaceholderTutorial(QWidget* parent) : QWidget(parent)
{
    setupUi();
}

PlaceholderTutorial::PlaceholderTutorial(const QString& text, const QString& image, QWidget* parent)
    : PlaceholderTutorial(parent)
{
    setInfoText(text);
    setInfoImage(image);
}

// Wraps the one widget in a list. A null content becomes a null entry, which the swap methods
// skip.
PlaceholderTutorial::PlaceholderTutorial(QWidget* parent, const QString& text, const QString& image, QWidget* content,
                                         std::function<bool()> noData, bool checkNow)
    : PlaceholderTutorial(parent, text, image, QList<QWidget*>{content}, std::move(noData), checkNow)
{
}

PlaceholderTutorial::PlaceholderTutorial(QWidget* parent, const QString& text, const QString& image,
                                         QList<QWidget*> contentWidgets, std::function<bool()> noDataCheck,
                                         bool checkNow)
    : PlaceholderTutorial(text, image, parent)
{
    // The predicate must be stored before anything can run checkDataDisplay, which calls it
    // untested: an empty std::function throws std::bad_function_call. The shorter constructors
    // leave it empty and make no connection, so notifyDataChanged swaps nothing there.
    contents = std::move(contentWidgets);
    noData = std::move(noDataCheck);
    connect(this, &PlaceholderTutorial::dataChanged, this, &PlaceholderTutorial::checkDataDisplay);
    // This first check runs inside the constructor, so its signal goes out before the creator can
    // connect to it.
    if (checkNow)
        checkDataDisplay();
}

void PlaceholderTutorial::setupUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("sarvik__client__PlaceholderTutorial"));
    resize(198, 171);
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);

    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    // Expanding spacers on the four sides share the spare room and centre the block. The layouts
    // own them; the members exist so that setAlignment can shrink them.
    topSpacer = new QSpacerItem(20, 0, QSizePolicy::Minimum, QSizePolicy::Expanding);
    verticalLayout->addItem(topSpacer);

    auto* horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    const QMargins margins = horizontalLayout->contentsMargins();
    horizontalLayout->setContentsMargins(0, 0, margins.right(), margins.bottom());
    leftSpacer = new QSpacerItem(0, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    horizontalLayout->addItem(leftSpacer);
    auto* verticalLayout2 = new QVBoxLayout;
    verticalLayout2->setObjectName(QStringLiteral("verticalLayout_2"));
    const QMargins innerMargins = verticalLayout2->contentsMargins();
    verticalLayout2->setContentsMargins(0, 0, innerMargins.right(), innerMargins.bottom());
    imageHolder = new QLabel(this);
    imageHolder->setObjectName(QStringLiteral("imageHolder"));
    imageHolder->setAlignment(Qt::AlignCenter);
    verticalLayout2->addWidget(imageHolder);
    infoText = new QLabel(this);
    infoText->setObjectName(QStringLiteral("infoText"));
    infoText->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    infoText->setMaximumWidth(600);
    infoText->setAlignment(Qt::AlignCenter);
    infoText->setWordWrap(true);
    infoText->setText(tr("information about what to do"));
    verticalLayout2->addWidget(infoText);
    horizontalLayout->addLayout(verticalLayout2);
    rightSpacer = new QSpacerItem(0, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    horizontalLayout->addItem(rightSpacer);
    verticalLayout->addLayout(horizontalLayout);

    bottomSpacer = new QSpacerItem(20, 0, QSizePolicy::Minimum, QSizePolicy::Expanding);
    verticalLayout->addItem(bottomSpacer);

    uihelper::setStyleProperty(infoText, "dialog-header", QStringLiteral("h2"), true);
}

void PlaceholderTutorial::ReplaceWidget()
{
    // Walked as const so that the loop does not detach a shared QList. The contents are hidden
    // before the placeholder appears; ReplacePlaceholder mirrors that order.
    for (QWidget* content : qAsConst(contents)) {
        if (content)
            content->hide();
    }
    show();
}

void PlaceholderTutorial::ReplacePlaceholder()
{
    hide();
    for (QWidget* content : qAsConst(contents)) {
        if (content)
            content->show();
    }
}

void PlaceholderTutorial::Replace(bool showPlaceholder)
{
    if (showPlaceholder)
        ReplaceWidget();
    else
        ReplacePlaceholder();
}

// Touches the placeholder alone; unlike Replace(true), it leaves the contents as they are.
void PlaceholderTutorial::ShowPlaceholder()
{
    show();
}

void PlaceholderTutorial::HidePlaceholder()
{
    hide();
}

void PlaceholderTutorial::checkDataDisplay()
{
    // The signals follow the swap, so a listener finds the new visibility in place. They are
    // emitted on each check, even when the answer has not changed.
    if (noData()) {
        ReplaceWidget();
        emit noDataDisplayed();
    } else {
        ReplacePlaceholder();
        emit dataDisplayed();
    }
}

void PlaceholderTutorial::notifyDataChanged()
{
    emit dataChanged();
}

void PlaceholderTutorial::setInfoText(const QString& text)
{
    infoText->setText(text);
    infoText->setVisible(!text.isEmpty());
}

// Holds until the next setInfoText, which derives the visibility from its text again: after
// hiding, setting "abc" shows the label.
void PlaceholderTutorial::setInfoTextVisibility(bool visible)
{
    infoText->setVisible(visible);
}

QLabel* PlaceholderTutorial::getInfoTextWidget()
{
    return infoText;
}

void PlaceholderTutorial::setInfoImage(const QString& path)
{
    // The path alone decides the visibility: one that cannot be loaded gives a null pixmap in a
    // visible label.
    imageHolder->setPixmap(QPixmap(path));
    imageHolder->setVisible(!path.isEmpty());
}

void PlaceholderTutorial::setImageVisibility(bool visible)
{
    imageHolder->setVisible(visible);
}

void PlaceholderTutorial::setAlignment(HorizontalAlignment horizontal, VerticalAlignment vertical)
{
    // A spacer that no longer pushes lets its opposite move the content.
    const auto collapse = [](QSpacerItem* spacer) {
        spacer->changeSize(0, 0, QSizePolicy::Minimum, QSizePolicy::Minimum);
    };
    // Left shrinks the left spacer, so the right one pushes the block over. The centre values
    // match no branch and restore nothing that an earlier call collapsed.
    if (horizontal == Left)
        collapse(leftSpacer);
    else if (horizontal == Right)
        collapse(rightSpacer);
    if (vertical == Top)
        collapse(topSpacer);
    else if (vertical == Bottom)
        collapse(bottomSpacer);
    // changeSize does not notify the layout; without this the new spacer sizes would wait for some
    // other relayout.
    if (layout())
        layout()->invalidate();
}

} // namespace sarvik::client
