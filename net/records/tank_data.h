#pragma once
// A tank's state: its pose and controls, and the full state at the start of its turn.
// Built from a Tank by the tank itself; these are only the values.
#include <array>
#include <cstdint>
#include <string>

#include "net/record.h"

namespace net {

// Wire layout (43 bytes):
//   pos       float x3  world position
//   euler     float x3  world Euler angles, degrees
//   head      float     turret angle
//   cannon    float     cannon elevation
//   strength  float     power of the next shot
//   gas       float     gasoline left
//   disabled  bool
//   turnOver  bool
//   onGround  bool
class TankBasicData : public Record<TankBasicData> {
 public:
  template <class Archive, class Self>
  static void Fields(Archive& archive, Self& self) {
    archive.Floats(self.pos);
    archive.Floats(self.euler);
    archive.Float(self.head);
    archive.Float(self.cannon);
    archive.Float(self.strength);
    archive.Float(self.gas);
    archive.Bool(self.disabled);
    archive.Bool(self.turnOver);
    archive.Bool(self.onGround);
  }

  std::array<float, 3> pos{};
  std::array<float, 3> euler{};
  float head = 0;
  float cannon = 0;
  float strength = 0;
  float gas = 0;
  bool disabled = true;
  bool turnOver = false;
  bool onGround = false;
};

// Wire layout (61 bytes plus the weapon name's UTF-8 bytes): the 43 bytes of
// TankBasicData, then
//   selectedWeapon                 text    name of the selected weapon item
//   weaponAmmo                     int16
//   unlimitedAmmo                  bool
//   armor                          int16   armour capacity
//   currentArmor                   int16
//   controllingPlayerConnectionId  int16
//   turnNo                         int16
//   gasoline                       float   gasoline capacity
//   currentHealth                  int16
class TankFullData : public Record<TankFullData, TankBasicData> {
 public:
  template <class Archive, class Self>
  static void Fields(Archive& archive, Self& self) {
    TankBasicData::Fields(archive, self);
    archive.Text(self.selectedWeapon);
    archive.Int16(self.weaponAmmo);
    archive.Bool(self.unlimitedAmmo);
    archive.Int16(self.armor);
    archive.Int16(self.currentArmor);
    archive.Int16(self.controllingPlayerConnectionId);
    archive.Int16(self.turnNo);
    archive.Float(self.gasoline);
    archive.Int16(self.currentHealth);
  }

  std::string selectedWeapon;
  std::int16_t weaponAmmo = 0;
  bool unlimitedAmmo = false;
  std::int16_t armor = 0;
  std::int16_t currentArmor = 0;
  std::int16_t controllingPlayerConnectionId = -1;
  std::int16_t turnNo = 0;
  float gasoline = 0;
  std::int16_t currentHealth = 1;
};

}  // namespace net
