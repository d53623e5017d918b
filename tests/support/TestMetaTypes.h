// Metatypes of Qt's and the standard library's types that tests put in their
// data tables, declared once: the tests of a folder share compiled units.
#pragma once
#include <QMetaType>
#include <optional>
#ifdef QT_WIDGETS_LIB
#include <QMessageBox>
Q_DECLARE_METATYPE(QMessageBox::StandardButton)
#endif
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(std::optional<int>)
