#pragma once

// The names that several files of the game share, each written here once: the types of the
// objects that game code looks for or compares against, the labels of the sounds it plays, and
// the hero's health in battle. Event types and view tags live with their classes (EventAttack.h,
// EventTurn.h, PlayerStats.h, EnemyStats.h).

inline constexpr char BATTLE_TYPE[] = "Battle";
inline constexpr char START_SCREEN_TYPE[] = "StartScreen";
inline constexpr char HERO_COMBAT_TYPE[] = "HeroCombat";
inline constexpr char EVENT_LOG_TYPE[] = "EventLog";
inline constexpr char PLAYER_STATS_TYPE[] = "PlayerStats";
inline constexpr char ENEMY_STATS_TYPE[] = "EnemyStats";
inline constexpr char GOBLIN_TYPE[] = "Goblin";
inline constexpr char ZOMBIE_TYPE[] = "Zombie";
inline constexpr char KNIGHT_TYPE[] = "Knight";
inline constexpr char WIZARD_TYPE[] = "Wizard";

inline constexpr char COMBAT_MUSIC[] = "combat-music";  // the title's and the battles' music
inline constexpr char ATTACK_FX[] = "attack-fx";        // the hero's sword hit

inline constexpr int HERO_HEALTH = 10;  // at the start of every battle
