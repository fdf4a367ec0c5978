#pragma once

// The clipboard as the main window sees it: whether it offers text and reading that
// text, which may fail (a clipboard held by another program). Each change and each
// command reads it once, into a snapshot that everything after works on.

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QClipboard;

/// One facility: the system clipboard's text.
class IClipboardSource
{
public:
    virtual ~IClipboardSource() = default;
    /// True when the clipboard offers text in any form.
    virtual bool HasText() const = 0;
    /// The clipboard text, or nothing when the clipboard cannot be read right now.
    virtual std::optional<QString> TryReadText() = 0;
};

/// The CLIPBOARD selection through QClipboard; never fails to read.
class TQtClipboardSource : public IClipboardSource
{
public:
    bool HasText() const override;
    std::optional<QString> TryReadText() override;
};

/// Reads the text with up to aAttempts attempts, pausing aPauseMs after every failed
/// attempt (the last one included); nothing when every attempt failed.
std::optional<QString> ReadClipboardWithRetry(IClipboardSource &aSource, int aAttempts, int aPauseMs,
                                              const std::function<void(int)> &aSleep);

/// The clipboard's text, read once: nothing when it offers no text, else the text read
/// with up to 6 attempts 500 ms apart; nothing when every attempt failed.
std::optional<QString> TakeClipboardSnapshot(IClipboardSource &aSource,
                                             const std::function<void(int)> &aSleep);

/// Tells the window that the clipboard changed.
class TClipboardNotifier : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    void ClipboardChanged();
    /// A change made in another program while the window was not active, delivered only
    /// now that it is (a focus-bound clipboard): handled as a change in the background.
    void ChangedWhileAway();
};

class TClipboardWatcher : public TClipboardNotifier
{
    Q_OBJECT
public:
    explicit TClipboardWatcher(QObject *aParent = nullptr);
};

/// Qt's clipboard where the system hands it only to the focused window (native Wayland
/// without data-control): Qt reports a copy made elsewhere only when the window gets the
/// focus, and reports the clipboard again on every such switch. This passes on only
/// texts it has not seen and that the program did not put there itself, so that a mere
/// switch, or a copy out of the program's own editors, never converts again. The first
/// report, the clipboard as it was when the program started, is not passed on.
class TFocusBoundClipboardWatcher : public TClipboardNotifier
{
    Q_OBJECT
public:
    /// aIsActive tells whether the program is the active one, aIsOwn whether the program
    /// itself put the current clipboard content there; defaults: Qt's answers.
    explicit TFocusBoundClipboardWatcher(IClipboardSource &aSource, std::function<bool()> aIsActive = {},
                                         std::function<bool()> aIsOwn = {}, QObject *aParent = nullptr);

    /// Handles one change reported by the clipboard (public for tests).
    void Changed();

private:
    IClipboardSource &FSource;
    std::function<bool()> FIsActive;
    std::function<bool()> FIsOwn;
    bool FFirstReportSeen = false;
    std::optional<QString> FLastText;
};
