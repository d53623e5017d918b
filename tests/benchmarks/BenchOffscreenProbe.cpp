// Shows a window as a benchmark does and says on which platform: without a
// display Qt stops at the application, unless the benchmark chose offscreen.
#include <QApplication>
#include <QWidget>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.show();
    std::printf("platform: %s\n", qPrintable(QGuiApplication::platformName()));
    return QGuiApplication::platformName() == QLatin1String("offscreen") ? 0 : 1;
}
