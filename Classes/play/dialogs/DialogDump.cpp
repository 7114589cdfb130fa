/*
 * Collects the descriptions of open dialogs into one JSON array, level screen first, then scene.
 * Only direct children are looked at, null parents are skipped, and finding no dialog gives an
 * empty array.
 */
#include "play/dialogs/DialogDump.h"

#include "play/dialogs/ModalDialog.h"

rapidjson::Value DialogDump::describe(const engine::Node* levelScreen, const engine::Node* scene,
                                      rapidjson::Document::AllocatorType& allocator) {
    rapidjson::Value list(rapidjson::kArrayType);
    for (const engine::Node* parent : {levelScreen, scene}) {
        if (!parent) continue;
        for (const engine::Node* child : parent->getChildren()) {
            if (const auto* dialog = dynamic_cast<const ModalDialog*>(child)) list.PushBack(dialog->describe(allocator), allocator);
        }
    }
    return list;
}
