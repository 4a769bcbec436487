/*
 * Starts the game; exits with 1 when the engine cannot run here.
 */
#include "Launch.h"

int main() {
    if (!Launch::startUp()) {
        return 1;
    }
    Launch::play();
    return 0;
}
