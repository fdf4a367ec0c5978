#include "StandardStreams.h"

#include <csignal>

#include <sys/stat.h>

void PrepareStandardStreams()
{
    std::signal(SIGPIPE, SIG_IGN);
}

std::vector<std::string> CommandLineArguments(int argc, char **argv)
{
    return std::vector<std::string>(argv, argv + argc);
}

std::uint64_t StandardInputFileSize()
{
    struct stat status;
    if (::fstat(0, &status) == 0 && S_ISREG(status.st_mode))
        return static_cast<std::uint64_t>(status.st_size);
    return 0;
}
