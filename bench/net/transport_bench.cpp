// Bytes on the wire for one padded 1024-byte packet (a power change, most of it zeros)
// sent reliably from a client to a server over 127.0.0.1, with ENet's range coder and
// without. wire_bytes counts what the client's host sent per packet: ENet's headers and
// 28 bytes of UDP and IPv4 header per datagram, acknowledgements and pings included.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "net/packet_builder.h"
#include "net/session/enet_transport.h"

namespace {

using Constants = foundation::NetworkConstants;
constexpr double UDP_IP_HEADER = 28;

void BM_PaddedPacketOnTheWire(benchmark::State& state) {
  net::TransportSettings settings;
  settings.compress = state.range(0) != 0;
  net::EnetTransport server(settings);
  net::EnetTransport client(settings);
  if (!server.Listen(0)) std::abort();
  const int link = client.Connect("127.0.0.1", server.Port()).value();
  int received = 0;
  bool connected = false;
  auto drain = [&] {
    while (auto event = server.Poll()) received += event->type == net::TransportEvent::Type::Data;
    while (auto event = client.Poll()) connected |= event->type == net::TransportEvent::Type::Connected;
  };
  for (int attempt = 0; !connected && attempt < 100000; ++attempt) drain();
  if (!connected) std::abort();

  const auto bytes =
      net::PacketBuilder::SendChangePower(net::PrimitiveData(net::PrimitiveData::DataType::Float, 55.0f)).Serialize();
  if (!bytes || bytes->size() != 1024) std::abort();
  const net::EnetTransport::Traffic before = client.Sent();
  std::int64_t packets = 0;
  for (auto _ : state) {
    const int expected = received + 1;
    if (!client.Send(link, Constants::CHANNEL_RELIABLE, *bytes)) std::abort();
    for (int attempt = 0; received < expected && attempt < 100000; ++attempt) drain();
    if (received < expected) std::abort();
    ++packets;
  }
  const net::EnetTransport::Traffic after = client.Sent();
  const double datagrams = static_cast<double>(after.datagrams - before.datagrams);
  const double wire = static_cast<double>(after.bytes - before.bytes) + datagrams * UDP_IP_HEADER;
  state.counters["wire_bytes"] = wire / static_cast<double>(packets);
  state.counters["datagrams"] = datagrams / static_cast<double>(packets);
  state.counters["packet_bytes"] = static_cast<double>(bytes->size());
}
BENCHMARK(BM_PaddedPacketOnTheWire)->ArgName("range_coder")->Arg(0)->Arg(1);

}  // namespace
