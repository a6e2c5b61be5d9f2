#pragma once

// Makes the recognition games known to the activity registry by their class names, so that the
// shell can create them. Calling it again changes nothing.
void registerRecognitionGames();
