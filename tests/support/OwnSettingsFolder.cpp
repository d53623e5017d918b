// Every test process keeps its settings in a folder of its own: ctest runs
// tests side by side (a test and its PostgreSQL variant at once), and through
// one settings file of the user's they would read and remove each other's.
#include <ftw.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

constexpr const char* Prefix = "porvane-test-settings-";

void removeTree(const std::string& path)
{
    nftw(
        path.c_str(), [](const char* each, const struct stat*, int, FTW*) { return std::remove(each); }, 16,
        FTW_DEPTH | FTW_PHYS);
}

// A process that left by _Exit (the program's end with parts still running)
// ran no destructor: its folder goes with the next test process.
void removeFoldersOfEndedProcesses()
{
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/tmp", error)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(Prefix, 0) != 0)
            continue;
        const long pid = std::strtol(name.c_str() + std::char_traits<char>::length(Prefix), nullptr, 10);
        if (pid > 0 && kill(pid_t(pid), 0) != 0 && errno == ESRCH)
            removeTree(entry.path().string());
    }
}

struct OwnSettingsFolder
{
    OwnSettingsFolder()
    {
        removeFoldersOfEndedProcesses();
        std::string name = "/tmp/" + std::string(Prefix) + std::to_string(getpid()) + "-XXXXXX";
        if (!mkdtemp(name.data()))
            return;
        path = name;
        setenv("XDG_CONFIG_HOME", name.c_str(), 1);
    }
    ~OwnSettingsFolder()
    {
        if (!path.empty())
            removeTree(path);
    }

    std::string path;
};

const OwnSettingsFolder folder;

} // namespace
