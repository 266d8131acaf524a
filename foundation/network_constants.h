#pragma once
// The network numbers of a match: port, channels, sizes and time-outs. Header-only, so the
// wire and the transport use them without linking the rest of foundation; Constants
// offers them too.
#include <cstdint>
#include <string_view>

namespace foundation {

struct NetworkConstants {
  static constexpr int GAME_PORT = 8888;
  static constexpr std::string_view SERVER_NAME = "ZarkolServer";
  static constexpr int MAX_CONNECTIONS = 8;
  static constexpr int MAX_PACKET_SIZE = 10000;
  static constexpr int NETWORK_TIMEOUT = 10000;  // milliseconds
  static constexpr int PING_INTERVAL = 2000;     // milliseconds
  static constexpr int DEFAULT_SOCKET = 0;
  static constexpr std::uint8_t CHANNEL_RELIABLE = 0;
  static constexpr std::uint8_t CHANNEL_STATEUPDATE = 1;
  static constexpr std::uint8_t CHANNEL_RELIABLEFRAGMENTED = 2;
  static constexpr int CHANNEL_COUNT = 3;
  static constexpr float SERVER_MAX_WAIT_CLIENT = 5.0f;
  static constexpr int SERVER_UPDATE_CLIENT_EVERY_X_FRAME = 5;
  static constexpr float CLIENT_UPDATERATE_POSITION = 0.1f;
  static constexpr float CLIENT_UPDATERATE_ROTATION = 0.15f;
};

}  // namespace foundation
