#pragma once
// The enumerations every subsystem shares. Many of them travel over the network (most as
// one byte) and are stored in match records, so their values are part of the wire
// protocol: append new values at the end, never renumber or reuse one.
#include <cstdint>

namespace foundation {

struct Enums {
  enum class PacketType : std::int32_t {
    Kick = 0,
    ServerConnectionId = 1,
    PlayerHostStatus = 2,
    GetPlayers = 3,
    PlayersList = 4,
    VersionCheck = 5,
    ChangePlayerName = 6,
    ChangePlayerModel = 7,
    ChangePlayerColor = 8,
    SendPlayerData = 9,
    PlayerReady = 10,
    GameRules = 11,
    StartGame = 12,
    SendWind = 13,
    SendMap = 14,
    RequestMapData = 15,
    MapData = 16,
    ClientState = 17,
    StartMap = 18,
    TanksOnGround = 19,
    ClientInputData = 20,
    MobileMode = 21,
    ChangeWeapon = 22,
    ItemData = 23,
    ChangePower = 24,
    UpdateGasoline = 25,
    GameData = 26,
    GameDataFull = 27,
    TankPositionAndRotation = 28,
    TankHeadAndCannon = 29,
    DisplayDamage = 30,
    TankFire = 31,
    JetPosition = 32,
    ClientRequestFire = 33,
    UseUtility = 34,
    ProjectileDone = 35,
    TankDead = 36,
    TerrainDamage = 37,
    SendMessage = 38,
    EndRound = 39,
    BeginShopping = 40,
    UpdateCountdown = 41,
    UpdatePlayersFinishedShopping = 42,
    InventoryData = 43,
    BuyItem = 44,
    RepairArmor = 45,
    SellItem = 46,
    FinishShopping = 47,
    StartMapAgain = 48,
    EndGameData = 49,
    AccountToken = 50,
  };

  // The stage one networked client has reached.
  enum class ClientState : std::int32_t {
    Lobby = 0,
    LoadingMap = 1,
    GameReady = 2,
    WaitingAtStatistics = 3,
    FinishedShopping = 4,
    End = 5,
  };

  enum class ServerState : std::int32_t { Open = 0, Closed = 1, End = 2 };

  enum class ClientInputEvent : std::int32_t {
    Fire = 0,
    NextWeapon = 1,
    PreviousWeapon = 2,
    MobileMode = 3,
  };

  // What a touch drag does.
  enum class MobileControlMode : std::int32_t { Camera = 0, Move = 1, Aim = 2 };

  // The match sequencer's state, also sent in the match-state records.
  enum class GameState : std::int32_t {
    BeginGame = 0,
    PlayerTurn = 1,
    FollowingProjectile = 2,
    WatchingJet = 3,
    WatchTankExplode = 4,
    EndTurnDelay = 5,
    EndGame = 6,
  };

  enum class ItemType : std::int32_t { Weapon = 0, Armor = 1, Utility = 2 };

  // How well a computer player plays, chosen per player in a local game's set-up.
  enum class CPULevel : std::int32_t { Easy = 0, Normal = 1, Hard = 2 };

  enum class UtilityType : std::int32_t { RepairKit = 0, Gasoline = 1, Teleport = 2, ForceField = 3 };

  enum class WeaponType : std::int32_t { Standard = 0, Remote = 1, Seeking = 2, AP = 3, Airstrike = 4 };

  enum class TerrainType : std::int32_t { Normal = 0, Desert = 1, Ice = 2 };

  // The kind of work acknowledged on the credits screen.
  enum class AssetType : std::int32_t { Model = 0, Texture = 1, SFX = 2, Music = 3, Misc = 4, Header = 5 };

  enum class ShopAsset : std::int32_t { Tank = 0 };

  enum class GamepadDirection : std::int32_t {
    Left = 0,
    Up = 1,
    Right = 2,
    Down = 3,
    LeftUp = 4,
    UpRight = 5,
    RightDown = 6,
    DownLeft = 7,
  };

  // The kind of the single value a primitive record carries.
  enum class DataType : std::int32_t {
    Bool = 0,
    Byte = 1,
    Float = 2,
    Short = 3,
    UnsignedShort = 4,
    Int = 5,
    String = 6,
    Vector2 = 7,
    Vector3 = 8,
    Vector3x2 = 9,  // two three-component vectors
  };
};

}  // namespace foundation
