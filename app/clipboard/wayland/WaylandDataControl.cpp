#include "clipboard/wayland/WaylandDataControl.h"

#include "ext-data-control-v1-client-protocol.h"
#include "wlr-data-control-unstable-v1-client-protocol.h"

#include <wayland-client.h>

#include <QMetaObject>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <string>
#include <sys/eventfd.h>
#include <thread>
#include <unistd.h>
#include <vector>

// Both protocols have the same requests and events in the same order; one client
// serves both, choosing the interfaces at run time.
static_assert(EXT_DATA_CONTROL_MANAGER_V1_GET_DATA_DEVICE == ZWLR_DATA_CONTROL_MANAGER_V1_GET_DATA_DEVICE);
static_assert(EXT_DATA_CONTROL_MANAGER_V1_DESTROY == ZWLR_DATA_CONTROL_MANAGER_V1_DESTROY);
static_assert(EXT_DATA_CONTROL_DEVICE_V1_DESTROY == ZWLR_DATA_CONTROL_DEVICE_V1_DESTROY);
static_assert(EXT_DATA_CONTROL_OFFER_V1_RECEIVE == ZWLR_DATA_CONTROL_OFFER_V1_RECEIVE);
static_assert(EXT_DATA_CONTROL_OFFER_V1_DESTROY == ZWLR_DATA_CONTROL_OFFER_V1_DESTROY);

namespace {

struct Protocol
{
    const wl_interface *Manager;
    const wl_interface *Device;
};

// In order of preference.
const std::array<Protocol, 2> kProtocols = {{
    {&ext_data_control_manager_v1_interface, &ext_data_control_device_v1_interface},
    {&zwlr_data_control_manager_v1_interface, &zwlr_data_control_device_v1_interface},
}};

// The text types, best first; the last one is Latin-1, the others UTF-8.
const std::array<const char *, 5> kTextTypes = {"text/plain;charset=utf-8", "UTF8_STRING", "text/plain",
                                                "TEXT", "STRING"};

// A selection owner that stays silent this long, or has not finished after the whole
// time, is taken as unreadable: a stuck or trickling owner must not stop the watcher.
constexpr int kReadTimeoutMs = 3000;
constexpr std::chrono::milliseconds kReadDeadline{10000};

// Listener layouts of the device and the offer, the same in both protocols.
struct DeviceListener
{
    void (*DataOffer)(void *, wl_proxy *, wl_proxy *);
    void (*Selection)(void *, wl_proxy *, wl_proxy *);
    void (*Finished)(void *, wl_proxy *);
    void (*PrimarySelection)(void *, wl_proxy *, wl_proxy *);
};
struct OfferListener
{
    void (*Offer)(void *, wl_proxy *, const char *);
};

void DestroyProxy(wl_proxy *aProxy, uint32_t aOpcode)
{
    wl_proxy_marshal_flags(aProxy, aOpcode, nullptr, wl_proxy_get_version(aProxy), WL_MARSHAL_FLAG_DESTROY);
}

} // namespace

struct TWaylandDataControlClipboard::Connection
{
    wl_display *Display = nullptr;
    wl_registry *Registry = nullptr;
    wl_seat *Seat = nullptr;
    wl_proxy *Manager = nullptr;
    wl_proxy *Device = nullptr;
    const Protocol *Bound = nullptr;
    uint32_t ManagerName = 0;
    int StopEvent = -1;
    std::thread Thread;
    TWaylandDataControlClipboard *Owner = nullptr; // notified of changes once running
    bool Finished = false;

    // The current selection, written by the watcher thread, read by the GUI thread.
    mutable std::mutex Mutex;
    bool HasText = false;
    bool Readable = true;
    QString Text;

    ~Connection()
    {
        if (Device)
            DestroyProxy(Device, ZWLR_DATA_CONTROL_DEVICE_V1_DESTROY);
        if (Manager)
            DestroyProxy(Manager, ZWLR_DATA_CONTROL_MANAGER_V1_DESTROY);
        if (Seat)
            wl_seat_destroy(Seat);
        if (Registry)
            wl_registry_destroy(Registry);
        if (Display)
            wl_display_disconnect(Display);
        if (StopEvent >= 0)
            close(StopEvent);
    }

    void Keep(bool aHasText, bool aReadable, QString aText)
    {
        {
            std::lock_guard lock(Mutex);
            HasText = aHasText;
            Readable = aReadable;
            Text = std::move(aText);
        }
        if (Owner)
            QMetaObject::invokeMethod(
                Owner, [o = Owner] { emit o->ClipboardChanged(); }, Qt::QueuedConnection);
    }

    // Receives the offer's text through a pipe; nothing when the owner fails to send it.
    std::optional<QString> Receive(wl_proxy *aOffer, const char *aType)
    {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0)
            return std::nullopt;
        wl_proxy_marshal_flags(aOffer, ZWLR_DATA_CONTROL_OFFER_V1_RECEIVE, nullptr,
                               wl_proxy_get_version(aOffer), 0, aType, fds[1]);
        close(fds[1]);
        wl_display_flush(Display);
        QByteArray data;
        bool complete = false;
        const auto deadline = std::chrono::steady_clock::now() + kReadDeadline;
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0)
                break;
            pollfd p{fds[0], POLLIN, 0};
            const int ready = poll(&p, 1, std::min<int>(kReadTimeoutMs, static_cast<int>(left.count())));
            if (ready < 0 && errno == EINTR)
                continue;
            if (ready <= 0)
                break;
            char buffer[65536];
            const ssize_t n = read(fds[0], buffer, sizeof buffer);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                complete = n == 0;
                break;
            }
            data.append(buffer, n);
        }
        close(fds[0]);
        if (!complete)
            return std::nullopt;
        if (std::strcmp(aType, "STRING") == 0)
            return QString::fromLatin1(data);
        return QString::fromUtf8(data);
    }

    void Selection(wl_proxy *aOffer)
    {
        if (!aOffer) {
            Keep(false, true, QString());
            return;
        }
        auto *types = static_cast<std::vector<std::string> *>(wl_proxy_get_user_data(aOffer));
        const char *chosen = nullptr;
        for (const char *type : kTextTypes)
            if (!chosen && types)
                for (const std::string &offered : *types)
                    if (offered == type) {
                        chosen = type;
                        break;
                    }
        if (!chosen) {
            Keep(false, true, QString());
        } else if (std::optional<QString> received = Receive(aOffer, chosen)) {
            Keep(true, true, *received);
        } else {
            Keep(true, false, QString());
        }
        delete types;
        DestroyProxy(aOffer, ZWLR_DATA_CONTROL_OFFER_V1_DESTROY);
    }
};

namespace {

const OfferListener kTheOfferListener = {
    [](void *aData, wl_proxy *, const char *aType) {
        static_cast<std::vector<std::string> *>(aData)->emplace_back(aType);
    },
};

template <class C> const DeviceListener &DeviceListenerFor()
{
    static const DeviceListener listener = {
        [](void *, wl_proxy *, wl_proxy *aOffer) {
            auto *types = new std::vector<std::string>;
            wl_proxy_add_listener(
                aOffer, reinterpret_cast<void (**)(void)>(const_cast<OfferListener *>(&kTheOfferListener)),
                types);
        },
        [](void *aData, wl_proxy *, wl_proxy *aOffer) { static_cast<C *>(aData)->Selection(aOffer); },
        [](void *aData, wl_proxy *) {
            auto *c = static_cast<C *>(aData);
            c->Finished = true;
            c->Keep(false, true, QString());
        },
        [](void *, wl_proxy *, wl_proxy *aOffer) {
            // Not asked for (version 1 is bound), but an offer must not leak.
            if (aOffer) {
                delete static_cast<std::vector<std::string> *>(wl_proxy_get_user_data(aOffer));
                DestroyProxy(aOffer, ZWLR_DATA_CONTROL_OFFER_V1_DESTROY);
            }
        },
    };
    return listener;
}

template <class C> const wl_registry_listener &RegistryListenerFor()
{
    static const wl_registry_listener listener = {
        [](void *aData, wl_registry *aRegistry, uint32_t aName, const char *aInterface, uint32_t) {
            auto *c = static_cast<C *>(aData);
            if (std::strcmp(aInterface, wl_seat_interface.name) == 0 && !c->Seat) {
                c->Seat = static_cast<wl_seat *>(wl_registry_bind(aRegistry, aName, &wl_seat_interface, 1));
                return;
            }
            for (const Protocol &protocol : kProtocols) {
                if (std::strcmp(aInterface, protocol.Manager->name) != 0)
                    continue;
                // A preferred protocol replaces one found earlier.
                if (c->Bound && c->Bound <= &protocol)
                    return;
                if (c->Manager)
                    DestroyProxy(c->Manager, ZWLR_DATA_CONTROL_MANAGER_V1_DESTROY);
                c->Manager = static_cast<wl_proxy *>(wl_registry_bind(aRegistry, aName, protocol.Manager, 1));
                c->Bound = &protocol;
                c->ManagerName = aName;
            }
        },
        [](void *, wl_registry *, uint32_t) {},
    };
    return listener;
}

} // namespace

std::unique_ptr<TWaylandDataControlClipboard> TWaylandDataControlClipboard::Connect()
{
    if (qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return nullptr;
    auto connection = std::make_unique<Connection>();
    connection->Display = wl_display_connect(nullptr);
    if (!connection->Display)
        return nullptr;
    connection->Registry = wl_display_get_registry(connection->Display);
    wl_registry_add_listener(connection->Registry, &RegistryListenerFor<Connection>(), connection.get());
    if (wl_display_roundtrip(connection->Display) < 0 || !connection->Manager || !connection->Seat)
        return nullptr;
    connection->Device =
        wl_proxy_marshal_flags(connection->Manager, ZWLR_DATA_CONTROL_MANAGER_V1_GET_DATA_DEVICE,
                               connection->Bound->Device, 1, 0, nullptr, connection->Seat);
    wl_proxy_add_listener(
        connection->Device,
        reinterpret_cast<void (**)(void)>(const_cast<DeviceListener *>(&DeviceListenerFor<Connection>())),
        connection.get());
    // The compositor answers with the selection of this moment: kept, not notified.
    if (wl_display_roundtrip(connection->Display) < 0 || connection->Finished)
        return nullptr;
    connection->StopEvent = eventfd(0, EFD_CLOEXEC);
    if (connection->StopEvent < 0)
        return nullptr;
    return std::unique_ptr<TWaylandDataControlClipboard>(
        new TWaylandDataControlClipboard(std::move(connection)));
}

TWaylandDataControlClipboard::TWaylandDataControlClipboard(std::unique_ptr<Connection> aConnection)
    : FConnection(std::move(aConnection))
{
    FConnection->Owner = this;
    FConnection->Thread = std::thread([this] { Run(); });
}

TWaylandDataControlClipboard::~TWaylandDataControlClipboard()
{
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = write(FConnection->StopEvent, &one, sizeof one);
    FConnection->Thread.join();
}

void TWaylandDataControlClipboard::Run()
{
    wl_display *display = FConnection->Display;
    for (;;) {
        while (wl_display_prepare_read(display) != 0)
            if (wl_display_dispatch_pending(display) < 0)
                return;
        wl_display_flush(display);
        std::array<pollfd, 2> fds = {
            {{wl_display_get_fd(display), POLLIN, 0}, {FConnection->StopEvent, POLLIN, 0}}};
        const int ready = poll(fds.data(), fds.size(), -1);
        if (ready < 0 && errno == EINTR) {
            wl_display_cancel_read(display);
            continue;
        }
        if (ready < 0 || fds[1].revents) {
            wl_display_cancel_read(display);
            return;
        }
        if (fds[0].revents & (POLLERR | POLLHUP)) {
            wl_display_cancel_read(display);
            return; // the compositor went away
        }
        if (wl_display_read_events(display) < 0 || wl_display_dispatch_pending(display) < 0)
            return;
    }
}

QString TWaylandDataControlClipboard::ProtocolName() const
{
    return QString::fromLatin1(FConnection->Bound->Manager->name);
}

bool TWaylandDataControlClipboard::HasText() const
{
    std::lock_guard lock(FConnection->Mutex);
    return FConnection->HasText;
}

std::optional<QString> TWaylandDataControlClipboard::TryReadText()
{
    std::lock_guard lock(FConnection->Mutex);
    if (!FConnection->Readable)
        return std::nullopt;
    return FConnection->Text;
}
