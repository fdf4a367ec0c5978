#include "clipboard/ClipboardBackend.h"

#include <QGuiApplication>

#ifdef QUODRA_HAVE_WAYLAND
#include "clipboard/wayland/WaylandDataControl.h"
#endif

const QString kFocusBoundClipboardNote =
    QStringLiteral("Na této ploše nelze schránku sledovat na pozadí: text ze schránky se zpracuje "
                   "až po přepnutí do okna.");

TClipboardBackend CreateClipboardBackend()
{
    TClipboardBackend backend;
#ifdef QUODRA_HAVE_WAYLAND
    if (std::unique_ptr<TWaylandDataControlClipboard> dataControl = TWaylandDataControlClipboard::Connect()) {
        backend.Name = QStringLiteral("data-control:") + dataControl->ProtocolName();
        TWaylandDataControlClipboard *raw = dataControl.release();
        backend.Notifier.reset(raw);
        // One object is both; the source view must not delete it a second time.
        struct SourceView : IClipboardSource
        {
            explicit SourceView(IClipboardSource &aTarget) : FTarget(aTarget) {}
            bool HasText() const override { return FTarget.HasText(); }
            std::optional<QString> TryReadText() override { return FTarget.TryReadText(); }
            IClipboardSource &FTarget;
        };
        backend.Source = std::make_unique<SourceView>(*raw);
        return backend;
    }
#endif
    backend.Source = std::make_unique<TQtClipboardSource>();
    const QString platform = QGuiApplication::platformName();
    if (platform.startsWith(QStringLiteral("wayland"))) {
        backend.Notifier = std::make_unique<TFocusBoundClipboardWatcher>(*backend.Source);
        backend.Name = QStringLiteral("focus-bound");
        backend.Note = kFocusBoundClipboardNote;
    } else {
        backend.Notifier = std::make_unique<TClipboardWatcher>();
        backend.Name = platform == QStringLiteral("xcb") ? QStringLiteral("x11") : QStringLiteral("qt");
    }
    return backend;
}
