#pragma once

namespace engine {

// Values as the game stores them.
enum class ResolutionPolicy { ExactFit = 0, NoBorder = 1, ShowAll = 2, FixedHeight = 3, FixedWidth = 4 };

} // namespace engine
