/*
 * Assembles the small editor frame of the correction delegates and tracks, in a dynamic property
 * on the editor, whether it is being filled from the model. createContainer has to come first,
 * because the other builders append to the layout it installs, and the order of their calls is the
 * order of the widgets in the row.
 */
#include "delegates/correctioneditor.h"

#include "helpers/uihelper.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVariant>

namespace sarvik::client::core::correctioneditor {

namespace {

const char* const FillingProperty = "correction-filling";

} // namespace

QWidget* createContainer(QWidget* parent, bool solidBackground)
{
    auto* container = new QWidget(parent);
    auto* layout = new QHBoxLayout(container);
    layout->setContentsMargins(0, 0, 0, 0);
    if (solidBackground)
        container->setProperty("background", QStringLiteral("solid"));
    return container;
}

void addValueWidget(QWidget* container, QWidget* valueWidget)
{
    container->layout()->addWidget(valueWidget);
}

void addRevertButton(QWidget* container, const QObject* context, std::function<void()> onClicked)
{
    auto* button = new QPushButton(container);
    // The button has no text, so assistive tools need this name.
    button->setAccessibleName(QCoreApplication::translate("sarvik::client::core::correctioneditor", "Revert"));
    container->layout()->addWidget(button);
    uihelper::setStyleProperty(button, "worktimeOperation", QStringLiteral("revert"), true);
    QObject::connect(button, &QPushButton::clicked, context, std::move(onClicked));
}

bool isFilling(const QWidget* editor)
{
    return editor && editor->property(FillingProperty).toBool();
}

// The former state is kept so that guards can nest: an inner one finds true and restores true, and
// the outer one then restores false.
FillGuard::FillGuard(QWidget* editor) : editor(editor), wasFilling(isFilling(editor))
{
    editor->setProperty(FillingProperty, true);
}

FillGuard::~FillGuard()
{
    editor->setProperty(FillingProperty, wasFilling);
}

} // namespace sarvik::client::core::correctioneditor
