#include "clipboard/ClipboardSource.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

bool TQtClipboardSource::HasText() const
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    return data && data->hasText();
}

std::optional<QString> TQtClipboardSource::TryReadText()
{
    return QGuiApplication::clipboard()->text(QClipboard::Clipboard);
}

std::optional<QString> ReadClipboardWithRetry(IClipboardSource &aSource, int aAttempts, int aPauseMs,
                                              const std::function<void(int)> &aSleep)
{
    for (int attempt = 0; attempt < aAttempts; ++attempt) {
        if (std::optional<QString> text = aSource.TryReadText())
            return text;
        if (aSleep)
            aSleep(aPauseMs);
    }
    return std::nullopt;
}

std::optional<QString> TakeClipboardSnapshot(IClipboardSource &aSource,
                                             const std::function<void(int)> &aSleep)
{
    constexpr int attempts = 6;
    constexpr int pauseMs = 500;
    if (!aSource.HasText())
        return std::nullopt;
    return ReadClipboardWithRetry(aSource, attempts, pauseMs, aSleep);
}

TClipboardWatcher::TClipboardWatcher(QObject *aParent) : TClipboardNotifier(aParent)
{
    connect(QGuiApplication::clipboard(), &QClipboard::changed, this, [this](QClipboard::Mode aMode) {
        if (aMode == QClipboard::Clipboard)
            emit ClipboardChanged();
    });
}

TFocusBoundClipboardWatcher::TFocusBoundClipboardWatcher(IClipboardSource &aSource,
                                                         std::function<bool()> aIsActive,
                                                         std::function<bool()> aIsOwn, QObject *aParent)
    : TClipboardNotifier(aParent), FSource(aSource), FIsActive(std::move(aIsActive)),
      FIsOwn(std::move(aIsOwn))
{
    if (!FIsActive)
        FIsActive = [] {
            return QGuiApplication::applicationState() == Qt::ApplicationActive;
        };
    if (!FIsOwn)
        FIsOwn = [] {
            return QGuiApplication::clipboard()->ownsClipboard();
        };
    connect(QGuiApplication::clipboard(), &QClipboard::changed, this, [this](QClipboard::Mode aMode) {
        if (aMode == QClipboard::Clipboard)
            Changed();
    });
}

void TFocusBoundClipboardWatcher::Changed()
{
    // No text counts as a content of its own, so a switch does not repeat its verdict either.
    std::optional<QString> text = FSource.HasText() ? FSource.TryReadText() : QString();
    if (!text) {
        emit ClipboardChanged(); // unreadable now: the window retries and reports
        return;
    }
    const bool seen = FLastText == text;
    FLastText = std::move(text);
    const bool first = !FFirstReportSeen;
    FFirstReportSeen = true;
    if (first || seen || FIsOwn())
        return;
    // Reported while active, a new foreign text is a copy made while the window was away.
    if (FIsActive())
        emit ChangedWhileAway();
    else
        emit ClipboardChanged();
}
