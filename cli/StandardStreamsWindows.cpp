#include "StandardStreams.h"

#include <cstdio>

#include <fcntl.h>
#include <io.h>

void PrepareStandardStreams()
{
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stdin), _O_BINARY);
}

std::uint64_t StandardInputFileSize()
{
    return 0; // no size hint: the input is read in growing steps
}
