/*
 * Routes the Autostart calls to the freedesktop entry in XdgAutostart and hands the configuration
 * folder through; Location reports the entry's path.
 */
#include "Autostart.h"

#include "XdgAutostart.h"

namespace Autostart {

bool Set(bool aOn, const QString &aExecutable, const QString &aConfigHome)
{
    return XdgAutostart::Set(aOn, aExecutable, aConfigHome);
}

bool IsSet(const QString &aConfigHome)
{
    return XdgAutostart::IsSet(aConfigHome);
}

QString Location(const QString &aConfigHome)
{
    return XdgAutostart::EntryPath(aConfigHome);
}

} // namespace Autostart
