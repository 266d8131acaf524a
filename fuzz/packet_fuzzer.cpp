// Any bytes handed to packet decoding either decode or fail with a reason; never a read
// past the input, a sanitizer report or a crash. A packet that decodes must encode again,
// and that encoding must decode to the same encoding.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/log.h"
#include "net/packet.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Every rejected input logs a line; at fuzzing speed that is only noise.
  engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto packet = net::Packet::Deserialize(std::span<const std::uint8_t>(data, size));
  if (!packet) return 0;
  auto encoded = packet->Serialize();
  if (!encoded) std::abort();
  auto again = net::Packet::Deserialize(*encoded);
  if (!again) std::abort();
  auto reencoded = again->Serialize();
  if (!reencoded || *reencoded != *encoded) std::abort();
  return 0;
}
