/*
 * Saves a widget as a PNG in the program's own look, into the folder an environment variable
 * names; without that variable nothing is drawn or saved. The style sheet is obtained by listening
 * to the loader's signal while it initialises, and is applied only for the picture unless the
 * application already shows it.
 */
#include "ScreenPicture.h"

#include "registration/ApplicationFonts.h"

#include "injection/InjectorHelper.h"
#include "session/IStylesheetLoader.h"
#include "session/details/IStylesheetLoaderMeta.h"

#include <QApplication>
#include <QDir>
#include <QWidget>
#include <QtTest>

QString programStyleSheet()
{
    using namespace sarvik;
    static const QString fonts = client::installApplicationFonts(*qApp);
    Q_UNUSED(fonts)
    const auto loader = client::InjectorHelper::getInstance()->get<client::core::IStylesheetLoader>();
    QString styleSheet;
    // The lambda writes to a local variable, so the connection has to be cut before the function
    // returns.
    const auto connection = QObject::connect(loader->signalObject(),
                                             &client::core::details::IStylesheetLoaderMeta::setApplicationStylesheet,
                                             [&styleSheet](const QString& text) { styleSheet = text; });
    loader->initStyleSheets();
    QObject::disconnect(connection);
    return styleSheet;
}

void takeScreenPicture(QWidget* widget, const QString& name)
{
    const QString folder = QString::fromLocal8Bit(qgetenv("PORVANE_SCREENSHOT_DIR"));
    if (folder.isEmpty() || !widget)
        return;
    QDir().mkpath(folder);
    // A test that shows the program's sheet already keeps it, unset or set again.
    const QString sheet = programStyleSheet();
    const bool shown = qApp->styleSheet() == sheet;
    if (!shown) {
        qApp->setStyleSheet(sheet);
        // Lets pending style and layout events take effect before the widget is grabbed.
        QCoreApplication::processEvents();
    }
    const bool saved = widget->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
    if (!shown)
        qApp->setStyleSheet(QString());
    // Checked last because a failing QVERIFY returns at once and would leave the sheet set for
    // later tests.
    QVERIFY(saved);
}
