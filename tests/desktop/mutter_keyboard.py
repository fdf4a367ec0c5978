"""Gives a headless mutter session a keyboard: a remote-desktop session of mutter's own
D-Bus interface with one key pressed and released, which makes mutter create a virtual
keyboard. Without one, no Wayland client ever gets the keyboard focus, and without it
no client can set the clipboard. Prints "ready", then keeps the session until ended."""

import signal

import dbus

BUS_NAME = "org.gnome.Mutter.RemoteDesktop"
SHIFT = dbus.UInt32(42)  # evdev KEY_LEFTSHIFT

bus = dbus.SessionBus()
manager = bus.get_object(BUS_NAME, "/org/gnome/Mutter/RemoteDesktop")
path = manager.CreateSession(dbus_interface=BUS_NAME)
session = dbus.Interface(bus.get_object(BUS_NAME, path), BUS_NAME + ".Session")
session.Start()
session.NotifyKeyboardKeycode(SHIFT, True)
session.NotifyKeyboardKeycode(SHIFT, False)
print("ready", flush=True)
signal.pause()
