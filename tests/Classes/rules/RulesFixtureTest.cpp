#include "Classes/rules/RulesFixture.h"

// The fixture itself: a shot of a colour lands where it is aimed.
TEST_F(RulesFixture, AShotAimedAtACellLandsNextToTheBubbleThere) {
    put("red", 0, 5);
    ASSERT_NE(loadShooter("blue"), nullptr);
    ASSERT_TRUE(fireAt(screenPointOf(0, 5)));
    runSeconds(1.f);
    Bubbles* landed = board->getBubbleAt(1, 4) ? board->getBubbleAt(1, 4) : board->getBubbleAt(1, 5);
    ASSERT_NE(landed, nullptr);
    EXPECT_EQ(landed->getKey(), "blue");
}
