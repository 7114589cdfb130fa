#pragma once

namespace engine {

enum class MovementEventType {
    Start,        // the movement itself begins (after any blend into it)
    Complete,     // a movement that does not loop reached its end
    LoopComplete, // a looping movement finished a pass and starts the next
};

} // namespace engine
