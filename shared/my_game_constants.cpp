/*
 * Resets the shared level state; the values must match the initialisers in the header.
 */
#include "shared/my_game_constants.h"


void MyGameConstants::resetForTests() {
    Total_Fish_To_Be_Killed = 0;
    total_Enemies = 0;
    enemyHealth = 0;
    currentControls = sharkControls;
    buttons_Visible = true;
}
