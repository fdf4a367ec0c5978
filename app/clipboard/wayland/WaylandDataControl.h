#pragma once

// The Wayland clipboard seen from the background: a connection of its own to the
// compositor and its data-control protocol (ext_data_control_v1 when offered, else
// zwlr_data_control_manager_v1), served on a thread of its own. Each new selection is
// read at once on that thread and kept; the window reads the kept text. Reading there
// also means that a selection held by this very program (through XWayland) is served
// by the GUI thread while the watcher waits for it.

#include "clipboard/ClipboardSource.h"

#include <memory>

class TWaylandDataControlClipboard : public TClipboardNotifier, public IClipboardSource
{
    Q_OBJECT
public:
    /// Connects to the compositor named by WAYLAND_DISPLAY; nothing when there is none
    /// or it offers no data-control protocol. The selection at this moment is kept
    /// without a notification.
    static std::unique_ptr<TWaylandDataControlClipboard> Connect();
    ~TWaylandDataControlClipboard() override;

    /// "ext_data_control_v1" or "zwlr_data_control_manager_v1".
    QString ProtocolName() const;

    bool HasText() const override;
    /// The text of the current selection; nothing when its owner did not deliver it.
    std::optional<QString> TryReadText() override;

private:
    struct Connection;
    explicit TWaylandDataControlClipboard(std::unique_ptr<Connection> aConnection);
    void Run();

    std::unique_ptr<Connection> FConnection;
};
