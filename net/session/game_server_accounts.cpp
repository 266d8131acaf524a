// A dedicated server's players showing that they own the accounts they are named after: it
// asks a newly named player's client for its login token once and hands the answer to its
// reports, which check it with the account service. The token is never logged, passed on or
// kept here. A listen server, or a server without reports, asks nobody: all its players are
// guests to the account service.
#include "engine/log.h"
#include "net/packet_builder.h"
#include "net/session/game_server.h"

namespace net {

void GameServer::AskAccountToken(Connection& sender) {
  if (role != Role::Dedicated || !reports || sender.accountCheck != Connection::AccountCheck::NotAsked) return;
  sender.accountCheck = Connection::AccountCheck::Asked;
  SendTo(PacketBuilder::AccountToken(PrimitiveData(foundation::Enums::DataType::String, std::string())),
         sender.number);
}

void GameServer::HandleAccountToken(Connection& sender, const Packet& packet) {
  const auto* value = packet.MessageAs<PrimitiveData>();
  const std::string* token = value ? value->Get<std::string>() : nullptr;
  const bool expected = sender.accountCheck == Connection::AccountCheck::Asked && reports;
  if (expected) sender.accountCheck = Connection::AccountCheck::Answered;
  if (!expected || !token || token->empty()) {
    engine::Log::Warning("Refused from connection " + std::to_string(sender.number) +
                         ": a login token not asked for or empty");
    return;
  }
  reports->VerifyAccount(sender.player, *token);
}

}  // namespace net
