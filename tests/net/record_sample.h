/*
 * Each builder starts from a default record, assigns fixed values and returns it by value, so a
 * test can alter its copy without touching another's. Players vary with their index, and items
 * take their name from the caller because inventories merge by name.
 */
#pragma once
// Records filled with values that expose a wrong width, sign or order: non-ASCII names,
// negative numbers, eight players.
#include <string>

#include "net/records/item_data.h"
#include "net/records/player_data.h"
#include "net/records/tank_data.h"

namespace net::testing {

inline PlayerData SamplePlayer(int index) {
  PlayerData player;
  player.connectionId = static_cast<std::uint8_t>(index + 1);
  // Single-digit indexes keep all names equally long, so a list's size can be computed from one
  // player.
  player.playerId = "J\xC3\xBCrgen \xE6\x88\xA6\xE8\xBB\x8A " + std::to_string(index);  // Jürgen 戦車
  player.playerColor = {1.0f, 0.92156863f, 0.015686275f, 1.0f};
  player.shots = static_cast<std::int16_t>(-index - 1);
  player.totalDamage = -100000 - index;
  player.kills = -3;
  player.deaths = 4;
  player.directHit = 5;
  player.hit = 6;
  player.money = -12.75f;
  // Above 127, so a read as a signed byte would show -56.
  player.roundsWon = 200;
  player.tankModel = 3;
  player.remainingArmor = -7;
  player.remainingMaxArmor = 300;
  player.lastDead = 81.5f;
  player.human = index % 2 == 0;
  player.ready = true;
  return player;
}

inline TankFullData SampleTank() {
  TankFullData tank;
  tank.pos = {-10.5f, 3.25f, 99.0f};
  tank.euler = {0.0f, 270.0f, -1.5f};
  tank.head = -45.0f;
  tank.cannon = 12.5f;
  tank.strength = 75.0f;
  tank.gas = 0.25f;
  // Differs from the default of true, so a skipped field would be noticed.
  tank.disabled = false;
  tank.turnOver = true;
  tank.onGround = true;
  tank.selectedWeapon = "Explosive Shell \xC3\xA9";
  tank.weaponAmmo = -1;
  tank.unlimitedAmmo = true;
  tank.armor = 150;
  tank.currentArmor = -20;
  tank.controllingPlayerConnectionId = 7;
  tank.turnNo = 12;
  tank.gasoline = 100.0f;
  tank.currentHealth = -5;
  return tank;
}

inline ItemData SampleItem(std::string name) {
  ItemData item;
  item.itemName = std::move(name);
  item.description = "Digs a crater \xE2\x80\x94 and more";
  item.cost = 1250.5f;
  item.reference = "Shell \xD0\x96";
  item.itemType = ItemData::ItemType::Armor;
  // One per item, so a merged amount equals the number of copies.
  item.amount = 1;
  item.unlimited = true;
  item.shopLeanAngle = 200;
  return item;
}

}  // namespace net::testing
