// What a recorded play cannot show of the game: the sounds it makes. (Its rules are played by the
// recordings of tests/recordings/.)

#include "../TestSupport.h"
#include "engine/EventKeyboard.h"
#include "engine/ResourceManager.h"
#include "engine/Sound.h"
#include "game/HeroCombat.h"
#include "game/Names.h"

namespace lm_test {
namespace {

class GameTest : public EngineTest {};

TEST_F(GameTest, TheHerosBlowIsHeard) {
    writeTone("blow.wav", 0.5f);
    lm::ResourceManager& resources = lm::ResourceManager::getInstance();
    ASSERT_EQ(resources.loadSound("blow.wav", ATTACK_FX), 0);
    new HeroCombat;
    lm::EventKeyboard attack;
    attack.setKeyboardAction(lm::KEY_PRESSED);
    attack.setKey(lm::Keyboard::A);
    resources.onEvent(&attack);
    EXPECT_EQ(resources.getSound(ATTACK_FX)->getStatus(), sf::SoundSource::Playing);
}

}  // namespace
}  // namespace lm_test
