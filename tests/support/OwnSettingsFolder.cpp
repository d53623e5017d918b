// Every test process keeps its settings in a folder of its own: ctest runs
// tests side by side (a test and its PostgreSQL variant at once), and through
// one settings file of the user's they would read and remove each other's.
#include <ftw.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>

namespace {

struct OwnSettingsFolder
{
    OwnSettingsFolder()
    {
        char name[] = "/tmp/porvane-test-settings-XXXXXX";
        if (!mkdtemp(name))
            return;
        path = name;
        setenv("XDG_CONFIG_HOME", name, 1);
    }
    ~OwnSettingsFolder()
    {
        if (!path.empty())
            nftw(
                path.c_str(), [](const char* each, const struct stat*, int, FTW*) { return std::remove(each); }, 16,
                FTW_DEPTH | FTW_PHYS);
    }

    std::string path;
};

const OwnSettingsFolder folder;

} // namespace
