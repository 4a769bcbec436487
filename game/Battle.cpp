/*
 * Sets up and tears down a battle scene. The constructor starts the combat music looping when it
 * is loaded, centres the battle in the view, and creates the hero's combat object and both stats
 * panels. The destructor stops that music unless a title screen already exists. The spawn methods
 * each create one enemy of their kind.
 */
#include "Battle.h"

#include "EnemyStats.h"
#include "Goblin.h"
#include "HeroCombat.h"
#include "Knight.h"
#include "Names.h"
#include "PlayerStats.h"
#include "Wizard.h"
#include "Zombie.h"
#include "engine/Box.h"
#include "engine/DisplayManager.h"
#include "engine/Music.h"
#include "engine/ResourceManager.h"
#include "engine/WorldManager.h"

Battle::Battle() {
    // getMusic gives null when no combat music is loaded, and the battle then goes on without it.
    if (lm::Music* p_music = lm::ResourceManager::getInstance().getMusic(COMBAT_MUSIC)) {
        p_music->play(true);
    }
    setAltitude(2);
    setSprite("battle");
    setType(BATTLE_TYPE);
    const lm::Box view = lm::WorldManager::getInstance().getView();
    // Half the view's width and height is the view's centre in view coordinates, and viewToWorld
    // turns it into the world position to stand at.
    const lm::Vector centre(view.getHorizontal() * 0.5f, view.getVertical() * 0.5f);
    setPosition(lm::DisplayManager::getInstance().viewToWorld(centre));
    new HeroCombat;
    new PlayerStats;
    new EnemyStats;
}

Battle::~Battle() {
    // After a defeat the new title screen has started the music before the old scene leaves:
    // the title keeps it.
    lm::WorldManager& world_manager = lm::WorldManager::getInstance();
    if (!world_manager.objectsOfType(START_SCREEN_TYPE).empty()) {
        return;
    }
    if (lm::Music* p_music = lm::ResourceManager::getInstance().getMusic(COMBAT_MUSIC)) {
        p_music->stop();
    }
}

void Battle::spawnGoblin() {
    new Goblin;
}

void Battle::spawnKnight() {
    new Knight;
}

void Battle::spawnWizard() {
    new Wizard;
}

void Battle::spawnZombie() {
    new Zombie;
}
