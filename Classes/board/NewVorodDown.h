#pragma once
#include "content/CatalogueRecords.h"
#include "content/LevelRecords.h"
#include "engine/scene/Node.h"

class VorodMapLayer;

namespace engine {
class Armature;
}

// A lower-layer object (a tile such as the star) lying under a board cell,
// behind the bubbles. The scroller places it at its cell every frame; it
// stays on the board for the whole level.
class NewVorodDown : public engine::Node {
public:
    static constexpr int kArmatureTag = 1;

    static NewVorodDown* create(const DOWNDATA& entry, VorodMapLayer* board);
    bool init(const DOWNDATA& entry, VorodMapLayer* board);
    const char* getClassName() const override { return "NewVorodDown"; }

    void setRowColIndex(int row, int col) { rowIndex_ = row; colIndex_ = col; }
    int getRowIndex() const { return rowIndex_; }
    int getColIndex() const { return colIndex_; }
    const Down_Ddata& getData() const { return data_; }
    engine::Armature* getArmature() const { return armature_; }

    // The collection flash, back to the resting movement when it ends.
    void playHit();

private:
    int rowIndex_ = -1;
    int colIndex_ = -1;
    Down_Ddata data_;
    engine::Armature* armature_ = nullptr;
    VorodMapLayer* board_ = nullptr;
};
