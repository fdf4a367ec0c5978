/*
 * Windows versions of the standard-stream helpers: both streams are put in binary mode, the
 * arguments are read again in wide form and converted to UTF-8, the size of stdin comes from
 * _fstat64, and the large-buffer hint does nothing.
 */
#include "StandardStreams.h"

#include "TamoUtf8.h"

#include <cstdio>

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>
// shellapi.h needs windows.h first.
#include <shellapi.h>

void PrepareStandardStreams()
{
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stdin), _O_BINARY);
}

std::vector<std::string> CommandLineArguments(int aArgc, char **aArgv)
{
    int count = 0;
    // CommandLineToArgvW returns one allocation that is released with LocalFree below; if the call
    // fails, the narrow argv is returned unchanged.
    LPWSTR *wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!wide)
        return std::vector<std::string>(aArgv, aArgv + aArgc);
    std::vector<std::string> arguments;
    for (int i = 0; i < count; ++i)
        arguments.push_back(Tamo::Utf16ToUtf8(reinterpret_cast<const char16_t *>(wide[i])));
    LocalFree(wide);
    return arguments;
}

std::uint64_t StandardInputFileSize()
{
    struct _stat64 status;
    if (_fstat64(_fileno(stdin), &status) == 0 && (status.st_mode & _S_IFREG) != 0)
        return static_cast<std::uint64_t>(status.st_size);
    return 0;
}

// Windows gets no large-page advice; the call does nothing.
void AdviseLargeBuffer(void *, std::size_t) {}
