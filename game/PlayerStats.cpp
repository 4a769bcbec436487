/*
 * Makes the player's health display at top left, starting at the hero's battle health.
 */
#include "PlayerStats.h"

#include "Names.h"

PlayerStats::PlayerStats() {
    setType(PLAYER_STATS_TYPE);
    setViewString(PLAYER_HEALTH);
    setValue(HERO_HEALTH);
    setLocation(lm::TOP_LEFT);
}
