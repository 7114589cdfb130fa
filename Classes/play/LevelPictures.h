#pragma once
#include <string>
#include <vector>

class UiConfig;

// The pictures a level's screen shows only in play, read while the level
// opens so that no frame of play decodes one: the score popups' digits, the
// goal items that fly to the goal and the goal stars, the result, revive and
// pause dialogs, and the screens' dialogs a level opens (LevelDialogMakers). The board reads its own (BoardPictures),
// the combo presenter its own.
class LevelPictures {
public:
    // goalKey: the level's goal, as its file gives it.
    static void load(const UiConfig& config, const std::string& goalKey);
    // What load reads (the armature files it needs are read on the way).
    static std::vector<std::string> picturePaths(const UiConfig& config, const std::string& goalKey);
};
