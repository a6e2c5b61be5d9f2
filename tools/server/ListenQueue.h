#pragma once

#include <httplib.h>
#include <sys/socket.h>

namespace democontent {

// Room for connections that wait to be accepted. The library listens with room for 5: of a
// topic's sixteen connections opened at once, those that overflow it are sent again a second later.
inline constexpr int WAITING_CONNECTIONS = 128;

// Calls `bind` (one of the server's bind_to_* calls) and then gives its listening socket room for
// WAITING_CONNECTIONS; listening again on a listening socket only changes that room.
template <class Bind>
auto bindWithRoomForWaitingConnections(httplib::Server& server, Bind bind) {
  socket_t listening = INVALID_SOCKET;
  server.set_socket_options([&listening](socket_t socket) {
    httplib::default_socket_options(socket);
    listening = socket;
  });
  auto bound = bind();
  if (listening != INVALID_SOCKET) ::listen(listening, WAITING_CONNECTIONS);
  server.set_socket_options(httplib::default_socket_options);
  return bound;
}

}  // namespace democontent
