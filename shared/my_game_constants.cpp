#include "shared/my_game_constants.h"

int32_t MyGameConstants::Total_Fish_To_Be_Killed = 0;
int32_t MyGameConstants::total_Enemies = 0;
int32_t MyGameConstants::enemyHealth = 0;
MyGameConstants::ControlState MyGameConstants::currentControls = MyGameConstants::sharkControls;
bool MyGameConstants::buttons_Visible = true;

void MyGameConstants::resetForTests() {
    Total_Fish_To_Be_Killed = 0;
    total_Enemies = 0;
    enemyHealth = 0;
    currentControls = sharkControls;
    buttons_Visible = true;
}
