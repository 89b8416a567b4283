#pragma once

namespace KeshTest {

// Gives the application the player's dialog font at `points`, as the demo player does, and ends the test run
// when neither that font nor its stand-in is installed: the sizes the tests expect hold for those faces only,
// and a test that measured another face would fail on a size that says nothing of the cause.
void useDialogFont(int points = 8);

} // namespace KeshTest
