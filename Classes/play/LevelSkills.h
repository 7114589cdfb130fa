#pragma once
#include <array>

#include "play/SkillArming.h"

class DizurevevLayer;

// The three in-level skills of a level: slot 1 turns the shooter bubble into
// a bomb, slot 2 into a fireball, slot 3 into a colour ball. Touching a
// skill with stock arms it (the stock is spent at once, see SkillArming);
// touching it again while armed only clicks; a skill without stock opens
// the item shop for it instead. Skills wait for a shooter bubble that is
// ready, not being swapped, with shots left and the goal still open.
class LevelSkills {
public:
    static constexpr int kSlots = SkillArming::kSlots;

    explicit LevelSkills(DizurevevLayer& layer) : layer_(layer) {}
    LevelSkills(const LevelSkills&) = delete;
    LevelSkills& operator=(const LevelSkills&) = delete;

    void setSkillNumbers(const std::array<int, kSlots>& numbers) { arming_.setSkillNumbers(numbers); }
    int getSkillNumber(int slot) const { return arming_.getSkillNumber(slot); }

    // The five conditions under which a skill icon answers at all.
    bool canUseSkill() const;
    // A released touch on skill icon slot (0 to 2), the conditions met.
    void useSkill(int slot);
    void changeUseSkillFlag(bool first, bool second, bool third) { arming_.change({first, second, third}); }
    void cleanUseSkillFlag() { arming_.clean(); }
    const SkillArming& getArming() const { return arming_; }

private:
    DizurevevLayer& layer_;
    SkillArming arming_;
};
