#pragma once

// Makes every area's activities known to the activity registry, each through its area's registrar.
// The application and the monkey test both call it, so an area's registrar is added here once and
// the monkey reaches its activities without further work. Calling it again changes nothing.
void registerActivityAreas();
