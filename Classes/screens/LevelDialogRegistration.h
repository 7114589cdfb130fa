#pragma once

// Hands the level the dialogs of this room it opens (LevelDialogMakers):
// the rating prompt, which leads on to the running level screen's revive or
// result, the tutorial overlay, the item shop and the free-coins dialog.
class LevelDialogRegistration {
public:
    static void install();
};
