#pragma once
// The networked match as the tank sees it: which role this machine plays and the relays a
// tank sends. The game server and client install their session while a networked match
// runs; with none installed the game is offline and nothing is sent.
#include "net/records/display_damage_data.h"
#include "net/records/fire_projectile_data.h"

namespace battlefield {

class TankNetwork {
 public:
  virtual ~TankNetwork() = default;

  // This machine runs the game server of a networked match.
  virtual bool IsServer() const = 0;
  // This machine's game client is connected; the host's own client counts.
  virtual bool IsClient() const = 0;
  // The connection number of this machine's client.
  virtual int ConnectionId() const = 0;

  // To every client but the server's own.
  virtual void SendFireProjectileToClients(const net::FireProjectileData& shot) = 0;
  virtual void SendDisplayDamageToClients(const net::DisplayDamageData& damage) = 0;
  virtual void SendDeadTankToClients(int connectionId) = 0;

  // Null while offline. The session must outlive its installation.
  static TankNetwork* Current() { return current_; }
  static void Install(TankNetwork* session) { current_ = session; }

  static bool Serving() { return current_ && current_->IsServer(); }
  static bool Connected() { return current_ && current_->IsClient(); }

 private:
  static inline TankNetwork* current_ = nullptr;
};

}  // namespace battlefield
