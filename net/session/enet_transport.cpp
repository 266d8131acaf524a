/*
 * Wraps one ENet host, either listening or holding a single outgoing link, and gives its peers
 * connection numbers. Listen or Connect opens the host, Send queues messages, and Poll drives ENet
 * and hands out one event at a time. Poll has to be called regularly even by a side that only
 * sends, since servicing the host is also what moves queued packets. Two maps translate between
 * numbers and peers; Add and Forget keep them in step.
 */
#include "net/session/enet_transport.h"

#include <enet/enet.h>

#include <algorithm>
#include <map>
#include <vector>

#include "engine/log.h"
#include "net/session/connection_numbers.h"

namespace net {

namespace {

using Constants = foundation::NetworkConstants;
using Type = TransportEvent::Type;

constexpr std::size_t LARGEST_PACKET = Constants::MAX_PACKET_SIZE;

// Every channel but the state updates is reliable. Send sets the packet flag by this rule and Poll
// checks arrivals by it.
bool ReliableChannel(std::uint8_t channel) { return channel != Constants::CHANNEL_STATEUPDATE; }

// ENet keeps no global state on the platforms the game runs on, but asks to be set up once.
bool StartEnet() {
  // The static runs the setup once and remembers the result, so a failed start is not tried again.
  static const bool started = enet_initialize() == 0;
  if (!started) engine::Log::Error("ENet cannot start");
  return started;
}

}  // namespace

// The destructor uses `host` without a check, so a Host is made only once ENet's own host exists.
struct EnetTransport::Host {
  ENetHost* host = nullptr;
  bool listening = false;
  ConnectionNumbers numbers;
  std::map<int, ENetPeer*> peers;
  std::map<ENetPeer*, int> numberOf;
  // Links ended before ENet had them up: ENet reports nothing for those, so Poll does.
  std::vector<int> droppedWhileConnecting;
  // One buffer serves all received messages, so the span in a Data event holds only until a later
  // Poll receives another.
  std::vector<std::uint8_t> receiveBuffer = std::vector<std::uint8_t>(LARGEST_PACKET);

  ~Host() {
    // Tell every other end at once, those still connecting too; no events follow on a
    // closed host.
    for (std::size_t slot = 0; slot < host->peerCount; ++slot) {
      // Sends the notice at once instead of queueing it, since the host is destroyed right after.
      if (host->peers[slot].state != ENET_PEER_STATE_DISCONNECTED) enet_peer_disconnect_now(&host->peers[slot], 0);
    }
    enet_host_destroy(host);
  }

  void Add(int number, ENetPeer* peer, const TransportSettings& settings) {
    peers[number] = peer;
    numberOf[peer] = number;
    enet_peer_ping_interval(peer, static_cast<enet_uint32>(settings.pingInterval));
    const auto timeout = static_cast<enet_uint32>(settings.timeout);
    // The 0 keeps ENet's default retry limit. With minimum and maximum equal, the configured
    // timeout alone decides when an unanswering peer is dropped.
    enet_peer_timeout(peer, 0, timeout, timeout);
  }
  ENetPeer* Peer(int number) const {
    auto found = peers.find(number);
    return found == peers.end() ? nullptr : found->second;
  }
  // Gives none for a peer already forgotten, so an ended link is reported once.
  std::optional<int> Forget(ENetPeer* peer) {
    auto found = numberOf.find(peer);
    if (found == numberOf.end()) return std::nullopt;
    const int number = found->second;
    numberOf.erase(found);
    peers.erase(number);
    return number;
  }
};

EnetTransport::EnetTransport(TransportSettings settings) : settings(settings) {}

EnetTransport::~EnetTransport() = default;

namespace {

// A null address makes a host that accepts no incoming connections, as Connect needs. Gives null
// on failure, and the callers log it.
ENetHost* CreateHost(const ENetAddress* address, const TransportSettings& settings) {
  if (!StartEnet()) return nullptr;
  ENetHost* host = enet_host_create(address, static_cast<std::size_t>(settings.maxConnections),
                                    Constants::CHANNEL_COUNT, 0, 0);
  if (!host) return nullptr;
  // Set before any peer connects: longer messages are refused by ENet itself.
  host->maximumPacketSize = LARGEST_PACKET;
  // ENet discards compressed datagrams on a host without a compressor, so both ends need the same
  // setting.
  if (settings.compress && enet_host_compress_with_range_coder(host) != 0) {
    engine::Log::Warning("ENet range coder unavailable, sending uncompressed");
  }
  return host;
}

}  // namespace

bool EnetTransport::Listen(std::uint16_t port, int firstConnection) {
  if (host) {
    engine::Log::Error("Transport host is already open");
    return false;
  }
  ENetAddress address{};
  address.host = ENET_HOST_ANY;
  address.port = port;
  ENetHost* created = CreateHost(&address, settings);
  if (!created) {
    engine::Log::Error("Cannot listen on port " + std::to_string(port));
    return false;
  }
  host = std::make_unique<Host>();
  host->host = created;
  host->listening = true;
  host->numbers = ConnectionNumbers(firstConnection);
  return true;
}

// Returns the number before the link is up. Poll later reports Connected, or Disconnected if the
// server never answers.
std::optional<int> EnetTransport::Connect(const std::string& address, std::uint16_t port) {
  if (host) {
    engine::Log::Error("Transport host is already open");
    return std::nullopt;
  }
  ENetAddress server{};
  if (enet_address_set_host(&server, address.c_str()) != 0) {
    engine::Log::Error("Unknown server address: " + address);
    return std::nullopt;
  }
  server.port = port;
  ENetHost* created = CreateHost(nullptr, settings);
  if (!created) {
    engine::Log::Error("Cannot open a transport host");
    return std::nullopt;
  }
  host = std::make_unique<Host>();
  host->host = created;
  ENetPeer* peer = enet_host_connect(created, &server, Constants::CHANNEL_COUNT, 0);
  if (!peer) {
    engine::Log::Error("Cannot connect to " + address + ":" + std::to_string(port));
    // Without this the failed attempt would leave the transport open and block the next Connect or
    // Listen.
    host.reset();
    return std::nullopt;
  }
  // A new Host counts from 1, so a number is always there to take.
  const int number = *host->numbers.Take();
  host->Add(number, peer, settings);
  return number;
}

bool EnetTransport::Send(int connection, std::uint8_t channel, std::span<const std::uint8_t> message) {
  ENetPeer* peer = host ? host->Peer(connection) : nullptr;
  // A number from Connect cannot be sent to until its Connected event; one being disconnected is
  // refused as well.
  if (!peer || peer->state != ENET_PEER_STATE_CONNECTED) {
    engine::Log::Warning("Not sent: no connection " + std::to_string(connection));
    return false;
  }
  if (channel >= Constants::CHANNEL_COUNT || message.empty() || message.size() > LARGEST_PACKET) {
    engine::Log::Warning("Not sent: " + std::to_string(message.size()) + " bytes on channel " +
                         std::to_string(channel));
    return false;
  }
  // ENet copies the bytes, so the caller may reuse its message as soon as Send returns.
  ENetPacket* packet = enet_packet_create(message.data(), message.size(),
                                          ReliableChannel(channel) ? ENET_PACKET_FLAG_RELIABLE : 0);
  if (!packet) return false;
  if (enet_peer_send(peer, channel, packet) != 0) {
    // ENet takes ownership only when the send succeeds; a refused packet must be freed here.
    enet_packet_destroy(packet);
    engine::Log::Warning("Not sent: ENet refused " + std::to_string(message.size()) + " bytes");
    return false;
  }
  // True means queued, not delivered.
  return true;
}

std::optional<TransportEvent> EnetTransport::Poll() {
  if (!host) return std::nullopt;
  // Handed out before ENet is serviced, one per call.
  if (!host->droppedWhileConnecting.empty()) {
    const int number = host->droppedWhileConnecting.back();
    host->droppedWhileConnecting.pop_back();
    return TransportEvent{Type::Disconnected, number, 0, {}};
  }
  ENetEvent event;
  // The 0 means no waiting. The loop goes on past refused links and dropped datagrams until there
  // is an event to report or nothing is left.
  while (enet_host_service(host->host, &event, 0) > 0) {
    switch (event.type) {
      case ENET_EVENT_TYPE_CONNECT: {
        if (!host->listening) {
          // The server answered the link Connect opened.
          if (auto number = host->numberOf.find(event.peer); number != host->numberOf.end()) {
            return TransportEvent{Type::Connected, number->second, 0, {}};
          }
          enet_peer_reset(event.peer);
          break;
        }
        std::optional<int> number = host->numbers.Take();
        if (!number) {
          engine::Log::Warning("Connection refused: every connection number of this match is taken");
          // The peer was never added to the maps, and this call raises no event, so the caller
          // never hears of the refused client.
          enet_peer_disconnect_now(event.peer, 0);
          break;
        }
        // Added before the event is returned, so the caller can answer the new connection straight
        // away.
        host->Add(*number, event.peer, settings);
        return TransportEvent{Type::Connected, *number, 0, {}};
      }
      case ENET_EVENT_TYPE_DISCONNECT:
        // Covers a link ended by either side, one that timed out and a Connect that got no answer.
        if (auto number = host->Forget(event.peer)) return TransportEvent{Type::Disconnected, *number, 0, {}};
        break;
      case ENET_EVENT_TYPE_RECEIVE: {
        // The packet now belongs to this code, so both the refusal and the delivery below free it.
        ENetPacket* packet = event.packet;
        auto number = host->numberOf.find(event.peer);
        const std::size_t length = packet->dataLength;
        const bool reliable = (packet->flags & ENET_PACKET_FLAG_RELIABLE) != 0;
        std::string refusal;
        if (number == host->numberOf.end()) refusal = "from no known connection";
        else if (length == 0) refusal = "empty";
        else if (length > LARGEST_PACKET) refusal = "longer than " + std::to_string(LARGEST_PACKET) + " bytes";
        else if (ReliableChannel(event.channelID) && !reliable) refusal = "unreliable on a reliable channel";
        if (!refusal.empty()) {
          engine::Log::Warning("Datagram dropped (" + std::to_string(length) + " bytes on channel " +
                               std::to_string(event.channelID) + "): " + refusal);
          enet_packet_destroy(packet);
          break;
        }
        // Copied out before the packet is freed, so the event's span stays readable. The length
        // check above keeps it within the buffer.
        std::copy(packet->data, packet->data + length, host->receiveBuffer.begin());
        enet_packet_destroy(packet);
        return TransportEvent{Type::Data, number->second, event.channelID,
                              std::span<const std::uint8_t>(host->receiveBuffer.data(), length)};
      }
      case ENET_EVENT_TYPE_NONE: break;
    }
  }
  return std::nullopt;
}

void EnetTransport::Disconnect(int connection) {
  ENetPeer* peer = host ? host->Peer(connection) : nullptr;
  if (!peer) return;
  if (peer->state == ENET_PEER_STATE_CONNECTED) {
    // An orderly end: the number stays in the maps until ENet reports the disconnect through Poll,
    // while Send already refuses it.
    enet_peer_disconnect(peer, 0);
    return;
  }
  // Reached while still connecting, or on a second call for a link already being ended. The reset
  // raises no ENet event, so the number is queued for Poll to report.
  enet_peer_reset(peer);
  host->Forget(peer);
  host->droppedWhileConnecting.push_back(connection);
}

void EnetTransport::Close() {
  if (!host) return;
  // Pushes out messages still queued, such as a last notice to the clients, before the Host's
  // destructor ends every link.
  enet_host_flush(host->host);
  host.reset();
}

EnetTransport::Traffic EnetTransport::Sent() const {
  if (!host) return {};
  // ENet counts datagrams here, and one can carry several messages. The counters belong to the
  // host and start again with a new one.
  return {host->host->totalSentPackets, host->host->totalSentData};
}

EnetTransport::Traffic EnetTransport::Received() const {
  if (!host) return {};
  return {host->host->totalReceivedPackets, host->host->totalReceivedData};
}

std::uint16_t EnetTransport::Port() const { return host ? host->host->address.port : 0; }

}  // namespace net
