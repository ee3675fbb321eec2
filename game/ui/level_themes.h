// Themes on the main screen: the theme a level shows, and the result screen's progress through a theme.
#pragma once

namespace LevelThemes {

// Levels 1–20 are theme 1, 21–40 theme 2, …
int ThemeOf(int level);

// The result screen's progress through the theme of `cleared`, with `current` the saved "currentLevel".
float Progress(int current, int cleared);

}  // namespace LevelThemes
