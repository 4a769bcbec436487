/*
 * An enemy in battle takes the hero's attacks and its own turns as events. A hit lowers its
 * health, sends the loss to the enemy health view, and at zero health marks the enemy and every
 * battle object for deletion. takeTurnBy clears the last turn's messages, rolls against a
 * cumulative table of moves, shows the chosen move's message and carries the move out.
 */
#include "Enemy.h"

#include "EnemyStats.h"
#include "EventAttack.h"
#include "EventLog.h"
#include "EventTurn.h"
#include "Names.h"
#include "engine/Constants.h"
#include "engine/DisplayManager.h"
#include "engine/EventView.h"
#include "engine/LogManager.h"
#include "engine/WorldManager.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>

namespace {

// Every object that makes up a battle; a victory removes exactly these.
const std::array<std::string, 9> BATTLE_TYPES = {
    BATTLE_TYPE,      GOBLIN_TYPE,    ZOMBIE_TYPE,       KNIGHT_TYPE,      WIZARD_TYPE,
    HERO_COMBAT_TYPE, EVENT_LOG_TYPE, PLAYER_STATS_TYPE, ENEMY_STATS_TYPE,
};

}  // namespace

// Health and damage start at 0, and enterBattle sets the real values.
Enemy::Enemy() : Combatant(0, 0) {}

Enemy::~Enemy() {
    lm::LogManager::getInstance().writeLog("Enemy was defeated");
}

int Enemy::eventHandler(const lm::Event* p_event) {
    if (p_event->getType() == ATTACK_EVENT) {
        const auto* p_attack = static_cast<const EventAttack*>(p_event);
        // The enemy's own attacks pass it by.
        if (p_attack->getAttacker()->getType() == HERO_COMBAT_TYPE) {
            takeHeroHit(p_attack->getDamage());
        }
        // Every attack event counts as handled, including the enemy's own.
        return 1;
    }
    // An enemy below 1 health ignores turn events, which then return 0.
    if (p_event->getType() == TURN_EVENT && getHealth() >= 1) {
        takeTurn();
        return 1;
    }
    return 0;
}

void Enemy::takeHeroHit(int hit) {
    const int loss = takeHit(hit);
    lm::LogManager::getInstance().writeLog("The Hero deals %d damage", loss);
    // The view is told the loss as a negative amount.
    lm::EventView view_event(ENEMY_HEALTH, -loss, true);
    lm::WorldManager::getInstance().onEvent(&view_event);
    if (getHealth() <= 0) {
        endBattle();
    }
}

void Enemy::endBattle() {
    lm::WorldManager& world_manager = lm::WorldManager::getInstance();
    world_manager.markForDelete(this);
    for (lm::Object* p_object : world_manager.getAllObjects()) {
        // Each object's type is compared against BATTLE_TYPES, so objects of any other type
        // outlive the battle.
        const std::string object_type = p_object->getType();
        if (std::find(BATTLE_TYPES.begin(), BATTLE_TYPES.end(), object_type) !=
            BATTLE_TYPES.end()) {
            world_manager.markForDelete(p_object);
        }
    }
}

void Enemy::attack() {
    strike();
}

void Enemy::enterBattle(int init_max_health, int init_damage) {
    setAltitude(lm::MAX_ALTITUDE);
    setPosition(lm::DisplayManager::getInstance().viewToWorld(lm::Vector(40, 20)));
    setMaxHealth(init_max_health);
    setHealth(init_max_health);
    // The view is told the full starting health when the enemy enters.
    lm::EventView view_event(ENEMY_HEALTH, init_max_health, false);
    lm::WorldManager::getInstance().onEvent(&view_event);
    setDamage(init_damage);
}

void Enemy::takeTurnBy(const TurnTable& table) {
    lm::WorldManager& world_manager = lm::WorldManager::getInstance();
    // The previous turn's message objects are removed before this turn's is shown.
    for (lm::Object* p_object : world_manager.objectsOfType(EVENT_LOG_TYPE)) {
        world_manager.markForDelete(p_object);
    }
    // The roll runs from 0 to the last row's last_roll. Rows must be non-empty and rise in
    // last_roll, so find_if always finds one. With rows ending at 59, 89 and 99, a roll of 0–59
    // picks the first row, 60–89 the second and 90–99 the third.
    const int roll = std::rand() % (table.back().last_roll + 1);
    const TurnChoice& choice =
        *std::find_if(table.begin(), table.end(),
                      [roll](const TurnChoice& row) { return roll <= row.last_roll; });
    showMessage(choice.message);
    switch (choice.move) {
        case Move::ATTACK:
            attack();
            break;
        case Move::DEFEND:
            defend();
            break;
        case Move::SPECIAL:
            specialAction();
            break;
    }
}

void Enemy::showMessage(std::string message) {
    new EventLog(std::move(message));
}
