// Shows a window as a benchmark does and says on which platform: without a
// display Qt stops at the application, unless the benchmark chose offscreen.
//   bench_offscreen_probe [PLATFORM]   exits 0 on PLATFORM (default offscreen)
#include <QApplication>
#include <QWidget>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString expected = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("offscreen");
    QWidget window;
    window.show();
    std::printf("platform: %s\n", qPrintable(QGuiApplication::platformName()));
    return QGuiApplication::platformName() == expected ? 0 : 1;
}
