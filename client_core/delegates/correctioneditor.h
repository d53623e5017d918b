#pragma once

#include <functional>

class QObject;
class QWidget;

// The editor frame that the worktime correction delegates share: a
// container with the value widget and an optional revert button, and a
// guard that keeps filling the editor from counting as an edit.
namespace sarvik::client::core::correctioneditor {

// A plain container with a horizontal layout without margins.
QWidget* createContainer(QWidget* parent, bool solidBackground);
// Appends the value widget to the container's layout.
void addValueWidget(QWidget* container, QWidget* valueWidget);
// Appends a revert button that calls onClicked while context lives.
void addRevertButton(QWidget* container, const QObject* context, std::function<void()> onClicked);

// While the editor is filled from the model its value changes are no edits.
bool isFilling(const QWidget* editor);

class FillGuard
{
public:
    explicit FillGuard(QWidget* editor);
    ~FillGuard();
    FillGuard(const FillGuard&) = delete;
    FillGuard& operator=(const FillGuard&) = delete;

private:
    QWidget* editor;
    bool wasFilling;
};

} // namespace sarvik::client::core::correctioneditor
