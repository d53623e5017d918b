#pragma once

class QString;
class QWidget;

// With PORVANE_SCREENSHOT_DIR set, saves a picture of the widget as
// <name>.png in that folder, dressed in the program's fonts and style sheet
// as the program shows it; the sheet goes again afterwards, so that the
// checks run on plain widgets, unless the test had set it itself. Does
// nothing without the variable.
void takeScreenPicture(QWidget* widget, const QString& name);

// The program's style sheet with its fonts installed, for the checks of
// what the sheet itself does.
QString programStyleSheet();
