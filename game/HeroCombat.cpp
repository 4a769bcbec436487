/*
 * Plays the hero in a battle. A key press makes him attack or defend, then he passes the turn to
 * the enemy through a turn event and ignores keys for a number of steps. Attack events from anyone
 * else lower his health, and the loss is sent to the player's health view. At zero health he marks
 * himself for deletion, and his destructor then clears the world and opens the title screen.
 */
#include "HeroCombat.h"

#include "EventAttack.h"
#include "EventTurn.h"
#include "Names.h"
#include "PlayerStats.h"
#include "QuitKey.h"
#include "StartScreen.h"
#include "engine/Constants.h"
#include "engine/DisplayManager.h"
#include "engine/EventKeyboard.h"
#include "engine/EventView.h"
#include "engine/ResourceManager.h"
#include "engine/Sound.h"
#include "engine/WorldManager.h"

// Cooldown starts at 0, so the first key is taken at once; each hand-over sets it to 60 steps.
HeroCombat::HeroCombat() : Combatant(HERO_HEALTH, 2), cooldown(0), cooldown_length(60) {
    setType(HERO_COMBAT_TYPE);
    setSprite("hero_combat");
    setPosition(lm::DisplayManager::getInstance().viewToWorld(lm::Vector(20, 20)));
    setAltitude(lm::MAX_ALTITUDE);
}

HeroCombat::~HeroCombat() {
    // With health 1 or more the world is left alone; only a hero at 0 or below clears it.
    if (getHealth() >= 1) {
        return;
    }
    lm::WorldManager& world_manager = lm::WorldManager::getInstance();
    for (lm::Object* p_object : world_manager.getAllObjects()) {
        if (p_object != this) {
            world_manager.markForDelete(p_object);
        }
    }
    new StartScreen;
}

int HeroCombat::eventHandler(const lm::Event* p_event) {
    if (p_event->getType() == ATTACK_EVENT) {
        const auto* p_attack = static_cast<const EventAttack*>(p_event);
        // The hero's own attack passes him by.
        if (p_attack->getAttacker()->getType() != HERO_COMBAT_TYPE) {
            takeEnemyHit(p_attack->getDamage());
        }
        return 1;
    }
    // While cooldown is above 0, a keyboard event fails every test and returns 0, so keys pressed
    // during the wait are dropped.
    if (p_event->getType() == lm::KEYBOARD_EVENT && cooldown <= 0) {
        const auto* p_keyboard = static_cast<const lm::EventKeyboard*>(p_event);
        if (p_keyboard->getKeyboardAction() == lm::KEY_PRESSED) {
            command(p_keyboard->getKey());
        }
        return 1;
    }
    if (p_event->getType() == lm::STEP_EVENT) {
        if (cooldown >= 1) {
            --cooldown;
        }
        return 1;
    }
    return 0;
}

void HeroCombat::command(int key) {
    // Quitting hands over no turn and starts no cooldown.
    if (quitOnQ(key)) {
        return;  // no turn for the enemy, no wait
    }
    if (key == lm::Keyboard::A) {
        attack();
    } else if (key == lm::Keyboard::D) {
        defend();
    } else {
        return;
    }
    handOverTurn();
}

void HeroCombat::takeEnemyHit(int hit) {
    const int loss = takeHit(hit);
    // The loss is sent negated: a hit costing 3 sends -3.
    lm::EventView view_event(PLAYER_HEALTH, -loss, true);
    lm::WorldManager& world_manager = lm::WorldManager::getInstance();
    world_manager.onEvent(&view_event);
    if (getHealth() <= 0) {
        world_manager.markForDelete(this);
    }
}

void HeroCombat::handOverTurn() {
    EventTurn turn_event;
    lm::WorldManager::getInstance().onEvent(&turn_event);
    // The turn event is dispatched first, so the enemy acts before the cooldown starts counting
    // down.
    cooldown = cooldown_length;
}

void HeroCombat::attack() {
    if (lm::Sound* p_sound = lm::ResourceManager::getInstance().getSound(ATTACK_FX)) {
        p_sound->play(false);
    }
    strike();
}
