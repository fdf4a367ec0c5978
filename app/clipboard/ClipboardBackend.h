#pragma once

// The clipboard back end for the desktop the program runs on, chosen once at start:
// - a Wayland compositor with data-control: that protocol, read in the background over
//   its own connection, is the only source of changes and of the text;
// - X11, also XWayland where the compositor has no data-control (GNOME): Qt's
//   clipboard, which X11 shows to background windows;
// - native Wayland with neither: Qt's focus-bound clipboard, without repeats on a
//   mere switch to the window, and a note for the information strip.

#include "clipboard/ClipboardSource.h"

#include <QString>

#include <memory>

struct TClipboardBackend
{
    std::unique_ptr<IClipboardSource> Source;
    std::unique_ptr<TClipboardNotifier> Notifier;
    /// What serves the clipboard, for logs and tests: "data-control:<protocol>", "x11",
    /// "focus-bound" or "qt".
    QString Name;
    /// Shown once in the information strip when changes are seen only on a switch to the window.
    QString Note;
};

/// The note shown when background watching is not available.
extern const QString kFocusBoundClipboardNote;

/// Chooses and builds the back end; needs the application object.
TClipboardBackend CreateClipboardBackend();
