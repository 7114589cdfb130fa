#pragma once
#include <string>

#include <rapidjson/document.h>

#include "engine/scene/Layer.h"

namespace engine {
class LayerColor;
class UILayer;
class Widget;
} // namespace engine

// A dialog laid over a screen: a black layer of the window's size under its
// layout, and a touch block so nothing behind it (board, HUD buttons) reacts
// while it is shown. Its layout's buttons are asked for touches before any
// other screen's. A hidden dialog blocks nothing, so a dialog it opened on
// top can take the touches.
class ModalDialog : public engine::Layer {
public:
    // The layout's buttons, then the block behind them.
    static constexpr int kLayoutTouchPriority = -1280;
    static constexpr int kBlockTouchPriority = -1279;

    using Allocator = rapidjson::Document::AllocatorType;

    bool onTouchBegan(engine::Touch* touch) override;
    bool claimsTouchAt(const engine::Vec2& location) override;
    // For the state dump: "dialog" (the class name), "visible", what the
    // dialog adds of its own state, and "buttons": where on screen each
    // widget that takes a press now has its centre (scripts tap there).
    rapidjson::Value describe(Allocator& allocator) const;

    engine::UILayer* getUiLayer() const { return ui_; }
    engine::Widget* getLayoutRoot() const { return root_; }
    engine::Widget* widget(const std::string& name) const;

protected:
    // Backdrop of that opacity (0: none) and, unless told otherwise, the
    // touch block.
    bool initDialog(int backdropOpacity, bool blockTouches = true);
    // Loads the layout into the dialog's UI layer at that z-order; false
    // (and logged by the reader) when the file gives no layout.
    bool loadLayout(const std::string& file, int zOrder);
    // Leaves its parent; the dialog itself lives to the end of the frame, so
    // a button or message handler that closes it may go on running.
    void closeDialog();
    // The widget by name with a tag, so button handlers tell them apart.
    engine::Widget* tagWidget(const std::string& name, int tag) const;

    virtual void describeState(rapidjson::Value& /*out*/, Allocator& /*allocator*/) const {}

private:
    engine::UILayer* ui_ = nullptr;
    engine::Widget* root_ = nullptr;
};
