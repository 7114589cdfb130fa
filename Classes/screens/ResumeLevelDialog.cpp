/*
 * Builds a two-button question from its layout and reports the one answer given. init() takes the
 * two callbacks, writes the level into the first line and routes both buttons to onButton(), which
 * tells them apart by tag, closes the dialog and calls the matching callback.
 */
#include "screens/ResumeLevelDialog.h"

#include <string>

#include "engine/ui/Label.h"
#include "play/dialogs/DialogButtonPress.h"

bool ResumeLevelDialog::init(int level, Answers answers) {
    if (!initDialog(200)) return false;
    if (!loadLayout(kLayout, 0)) return false;
    setTag(kTag);
    level_ = level;
    answers_ = std::move(answers);
    if (auto* line = dynamic_cast<engine::Label*>(widget(kUnfinishedLabel))) {
        line->setTextId(kUnfinishedTextId, {{"level", std::to_string(level)}});
    }
    const auto handler = [this](engine::Widget* sender, engine::TouchEventType event) { onButton(sender, event); };
    for (const auto& [name, tag] : {std::pair{"btn_resume_level", kResumeTag}, {"btn_drop_level", kDropTag}}) {
        if (engine::Widget* button = tagWidget(name, tag)) {
            button->setTouchEnabled(true);
            button->addTouchEventListener(handler);
        }
    }
    return true;
}

void ResumeLevelDialog::onButton(engine::Widget* button, engine::TouchEventType event) {
    if (!button || answered_) return;
    if (!DialogButtonPress::feedback(button, event)) return;
    answered_ = true;
    // Copied out before closeDialog(), because this dialog and its answers_ may be gone
    // afterwards; answered_ already keeps a second button from answering too.
    const std::function<void()> next = button->getTag() == kResumeTag ? answers_.resume : answers_.drop;
    closeDialog();
    if (next) next();
}

void ResumeLevelDialog::describeState(rapidjson::Value& out, Allocator& a) const {
    out.AddMember("level", level_, a);
    out.AddMember("answered", answered_, a);
}
