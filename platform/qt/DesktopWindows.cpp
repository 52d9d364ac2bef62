#include "platform/qt/DesktopWindows.h"

#include <QGuiApplication>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <xcb/xcb.h>

namespace lor {

namespace {

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

// The X server Qt shows the windows on; none on another platform.
xcb_connection_t* Connection() {
  auto* app = qGuiApp;
  if (app == nullptr) return nullptr;
  auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>();
  return x11 != nullptr ? x11->connection() : nullptr;
}

xcb_window_t Root(xcb_connection_t* c) { return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root; }

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
  const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
  const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(c, cookie, nullptr), &std::free);
  return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

// A property's bytes; empty when the window has none of that type.
std::string Property(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property, xcb_atom_t type) {
  if (property == XCB_ATOM_NONE) return {};
  const xcb_get_property_cookie_t cookie = xcb_get_property(c, 0, window, property, type, 0, 1 << 16);
  const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(c, cookie, nullptr), &std::free);
  if (!reply || reply->type == XCB_ATOM_NONE) return {};
  const auto* bytes = static_cast<const char*>(xcb_get_property_value(reply.get()));
  return std::string(bytes, static_cast<std::size_t>(xcb_get_property_value_length(reply.get())));
}

std::vector<xcb_window_t> Windows(const std::string& bytes) {
  std::vector<xcb_window_t> windows(bytes.size() / sizeof(xcb_window_t));
  if (!windows.empty()) std::memcpy(windows.data(), bytes.data(), windows.size() * sizeof(xcb_window_t));
  return windows;
}

// The window manager's list of the windows it manages; without one, the
// children of the root window.
std::vector<xcb_window_t> ManagedWindows(xcb_connection_t* c) {
  const xcb_window_t root = Root(c);
  std::vector<xcb_window_t> windows = Windows(Property(c, root, Atom(c, "_NET_CLIENT_LIST"), XCB_ATOM_WINDOW));
  if (!windows.empty()) return windows;
  const Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr), &std::free);
  if (!tree) return {};
  const xcb_window_t* children = xcb_query_tree_children(tree.get());
  return {children, children + xcb_query_tree_children_length(tree.get())};
}

}  // namespace

std::vector<DesktopWindow> ListDesktopWindows() {
  xcb_connection_t* c = Connection();
  if (c == nullptr) return {};
  const xcb_atom_t netName = Atom(c, "_NET_WM_NAME"), utf8 = Atom(c, "UTF8_STRING");
  std::vector<DesktopWindow> found;
  for (xcb_window_t window : ManagedWindows(c)) {
    std::string title = Property(c, window, netName, utf8);
    if (title.empty()) title = Property(c, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING);
    if (title.empty()) continue;
    const bool owned = !Windows(Property(c, window, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW)).empty();
    found.push_back({window, owned, std::move(title)});
  }
  return found;
}

bool BringWindowForward(std::uintptr_t handle) {
  xcb_connection_t* c = Connection();
  if (c == nullptr) return false;
  const auto window = static_cast<xcb_window_t>(handle);
  // Mapped again, an iconified window is restored.
  xcb_map_window(c, window);
  // The window manager raises and focuses on request; 2 says the request
  // comes from the user's choice in another program, as a pager's does.
  xcb_client_message_event_t request{};
  request.response_type = XCB_CLIENT_MESSAGE;
  request.format = 32;
  request.window = window;
  request.type = Atom(c, "_NET_ACTIVE_WINDOW");
  request.data.data32[0] = 2;
  request.data.data32[1] = XCB_CURRENT_TIME;
  xcb_send_event(c, 0, Root(c), XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                 reinterpret_cast<const char*>(&request));
  // Without a window manager nobody answers that: raise it directly.
  const std::uint32_t above = XCB_STACK_MODE_ABOVE;
  xcb_configure_window(c, window, XCB_CONFIG_WINDOW_STACK_MODE, &above);
  xcb_flush(c);
  return true;
}

}  // namespace lor
