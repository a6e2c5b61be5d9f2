#pragma once

// Makes the end-of-unit test known to the activity registry by its class name, so that the shell
// can create it. Calling it again changes nothing.
void registerTestGames();
