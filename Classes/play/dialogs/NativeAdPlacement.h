#pragma once

namespace engine {
class Widget;
}

// Room for the host's native advert under a dialog's bottom button. The
// dialog's layout is drawn for a 1280-unit screen and stands centred on the
// real one; its main panel P is a point at the panel's centre, B the panel
// holding the bottom button b. With an advert available the host is told
// where the button's lower edge is, as a fraction of the screen height.
// Without one, a dialog that wants it moves its whole layout so the panel
// sits just above the middle of the screen.
class NativeAdPlacement {
public:
    static constexpr float kLayoutHeight = 1280.f;
    // How far above the middle the panel sits without an advert.
    static constexpr float kRaise = 30.f;

    // The panel's height on screen before any shift.
    static float panelOffset(const engine::Widget& panel, float visibleHeight);
    // Shows the advert (and returns 0) or, when shiftWithoutAdvert, moves
    // the layout root down by the shift it returns; else returns 0. A
    // missing panel, button panel or button places nothing.
    static float place(engine::Widget* layoutRoot, engine::Widget* panel, engine::Widget* buttonPanel,
                       engine::Widget* button, bool shiftWithoutAdvert);
};
