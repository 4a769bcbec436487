/*
 * Makes the enemy's health display, placed at top centre of the screen.
 */
#include "EnemyStats.h"

#include "Names.h"

EnemyStats::EnemyStats() {
    setType(ENEMY_STATS_TYPE);
    setViewString(ENEMY_HEALTH);
    setLocation(lm::TOP_CENTER);
}
