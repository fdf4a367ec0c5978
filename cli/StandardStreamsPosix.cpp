/*
 * POSIX versions of the standard-stream helpers: SIGPIPE is ignored, argv is passed through
 * unchanged, the size of stdin comes from fstat, and where MADV_HUGEPAGE is defined large buffers
 * are advised toward transparent huge pages.
 */
#include "StandardStreams.h"

#include <csignal>
#include <cstdint>

#include <sys/mman.h>
#include <sys/stat.h>

void PrepareStandardStreams()
{
    // With SIGPIPE ignored, a write to a closed pipe fails with EPIPE instead of killing the
    // process, so the output code can report it.
    std::signal(SIGPIPE, SIG_IGN);
}

std::vector<std::string> CommandLineArguments(int aArgc, char **aArgv)
{
    return std::vector<std::string>(aArgv, aArgv + aArgc);
}

std::uint64_t StandardInputFileSize()
{
    struct stat status;
    if (::fstat(0, &status) == 0 && S_ISREG(status.st_mode))
        return static_cast<std::uint64_t>(status.st_size);
    return 0;
}

void AdviseLargeBuffer(void *aData, std::size_t aSize)
{
#ifdef MADV_HUGEPAGE
    // Only the whole large pages inside the buffer.
    constexpr std::uintptr_t kLargePage = std::uintptr_t(2) << 20;
    const auto start = reinterpret_cast<std::uintptr_t>(aData);
    // from rounds the start up and to rounds the end down to 2 MiB. For example, start 0x1F0000
    // with size 0x500000 gives from 0x200000 and to 0x600000, so two pages are advised.
    const std::uintptr_t from = (start + kLargePage - 1) & ~(kLargePage - 1);
    const std::uintptr_t to = (start + aSize) & ~(kLargePage - 1);
    // A buffer that holds no whole aligned large page gets no call at all.
    if (to > from)
        ::madvise(reinterpret_cast<void *>(from), to - from, MADV_HUGEPAGE);
#else
    (void)aData;
    (void)aSize;
#endif
}
