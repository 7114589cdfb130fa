#pragma once

namespace engine {

// The player's text size: a factor on the font size of every label and
// button title of the layouts (1 is the size the layout gives). Boxed texts
// that outgrow their box at a larger factor shrink back to fit it. Widgets
// read the factor when they set their text; after a change,
// Widget::refreshTexts redraws those already shown.
class TextScale {
public:
    static constexpr float kSmallest = 0.5f;
    static constexpr float kLargest = 2.f;

    static float get();
    // Kept between kSmallest and kLargest; a factor that is no number is 1.
    static void set(float factor);
};

} // namespace engine
