#include "net/session/in_process_transport.h"

#include <algorithm>
#include <deque>
#include <string>

#include "engine/log.h"
#include "net/session/connection_numbers.h"

namespace net {

namespace {

using Type = TransportEvent::Type;

struct Pending {
  Type type;
  int connection;
  std::uint8_t channel;
  std::vector<std::uint8_t> data;
};

}  // namespace

struct InProcessNetwork::End {
  struct Link {
    std::weak_ptr<End> peer;
    int peerConnection;
  };

  std::deque<Pending> events;
  std::map<int, Link> links;
  // A listening end numbers its clients; a connecting end numbers its own links from 1.
  ConnectionNumbers numbers;
  std::optional<std::uint16_t> listeningPort;
  // The most links a listening end takes at once.
  int maxConnections = 0;
  bool open = false;

  void Push(Type type, int connection, std::uint8_t channel = 0, std::vector<std::uint8_t> data = {}) {
    events.push_back({type, connection, channel, std::move(data)});
  }
  // The other end forgets the link and hears of it, unless it is gone already.
  void Drop(int connection) {
    auto link = links.find(connection);
    if (link == links.end()) return;
    if (auto peer = link->second.peer.lock(); peer && peer->links.erase(link->second.peerConnection)) {
      peer->Push(Type::Disconnected, link->second.peerConnection);
    }
    links.erase(link);
  }
};

InProcessTransport::InProcessTransport(std::shared_ptr<InProcessNetwork> network, TransportSettings settings)
    : network(std::move(network)),
      settings(settings),
      end(std::make_shared<InProcessNetwork::End>()),
      receiveBuffer(foundation::NetworkConstants::MAX_PACKET_SIZE) {}

InProcessTransport::~InProcessTransport() { Close(); }

bool InProcessTransport::Listen(std::uint16_t port, int firstConnection) {
  if (end->open) {
    engine::Log::Error("In-process transport is already open");
    return false;
  }
  auto& listener = network->listeners[port];
  if (!listener.expired()) {
    engine::Log::Error("In-process port " + std::to_string(port) + " is taken");
    return false;
  }
  listener = end;
  end->numbers = ConnectionNumbers(firstConnection);
  end->listeningPort = port;
  end->maxConnections = settings.maxConnections;
  end->open = true;
  return true;
}

std::optional<int> InProcessTransport::Connect(const std::string& address, std::uint16_t port) {
  if (end->open) {
    engine::Log::Error("In-process transport is already open");
    return std::nullopt;
  }
  auto listener = network->listeners.find(port);
  auto server = listener == network->listeners.end() ? nullptr : listener->second.lock();
  if (!server) {
    engine::Log::Error("No in-process server at " + address + ":" + std::to_string(port));
    return std::nullopt;
  }
  end->open = true;
  end->numbers = ConnectionNumbers(1);
  const int own = *end->numbers.Take();
  std::optional<int> given;
  if (static_cast<int>(server->links.size()) < server->maxConnections) given = server->numbers.Take();
  if (!given) {
    engine::Log::Warning("In-process server on port " + std::to_string(port) + " refused a connection");
    end->Push(Type::Disconnected, own);
    return own;
  }
  end->links[own] = {server, *given};
  server->links[*given] = {end, own};
  server->Push(Type::Connected, *given);
  end->Push(Type::Connected, own);
  return own;
}

bool InProcessTransport::Send(int connection, std::uint8_t channel, std::span<const std::uint8_t> message) {
  auto link = end->links.find(connection);
  auto peer = link == end->links.end() ? nullptr : link->second.peer.lock();
  if (!peer) {
    engine::Log::Warning("Not sent: no connection " + std::to_string(connection));
    return false;
  }
  if (channel >= foundation::NetworkConstants::CHANNEL_COUNT || message.empty() ||
      message.size() > static_cast<std::size_t>(foundation::NetworkConstants::MAX_PACKET_SIZE)) {
    engine::Log::Warning("Not sent: " + std::to_string(message.size()) + " bytes on channel " +
                         std::to_string(channel));
    return false;
  }
  peer->Push(Type::Data, link->second.peerConnection, channel, {message.begin(), message.end()});
  return true;
}

std::optional<TransportEvent> InProcessTransport::Poll() {
  if (end->events.empty()) return std::nullopt;
  Pending pending = std::move(end->events.front());
  end->events.pop_front();
  TransportEvent event{pending.type, pending.connection, pending.channel, {}};
  if (pending.type == Type::Data) {
    std::copy(pending.data.begin(), pending.data.end(), receiveBuffer.begin());
    event.data = std::span<const std::uint8_t>(receiveBuffer.data(), pending.data.size());
  }
  return event;
}

void InProcessTransport::Disconnect(int connection) {
  if (!end->links.count(connection)) return;
  end->Drop(connection);
  end->Push(Type::Disconnected, connection);
}

void InProcessTransport::Close() {
  while (!end->links.empty()) end->Drop(end->links.begin()->first);
  if (end->listeningPort) {
    auto listener = network->listeners.find(*end->listeningPort);
    if (listener != network->listeners.end() && listener->second.lock() == end) network->listeners.erase(listener);
  }
  end->events.clear();
  end->listeningPort.reset();
  end->open = false;
}

}  // namespace net
