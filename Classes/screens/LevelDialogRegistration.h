#pragma once

// Hands the level the dialogs of this room it opens (LevelDialogMakers):
// the rating prompt, which leads on to the running level screen's revive or
// result, and the tutorial overlay. The item shop and the free-coins dialog
// join here when they are built.
class LevelDialogRegistration {
public:
    static void install();
};
