/*
 * Turns layout actions into the JSON list that LayoutWidget::write places under "actions".
 * listJson walks actions, then their tracks, then the keys of each track, and writeKey puts out
 * one key with just the members it has set. Text goes through NumberText::quoted and fractional
 * numbers through NumberText::format.
 */
#include "tools/assetgen/LayoutAction.h"
#include "tools/assetgen/NumberText.h"
#include <sstream>

namespace assetgen {

namespace {

void writeKey(std::ostringstream& out, const LayoutKey& key) {
    out << "{ \"frame\": " << key.frame;
    if (key.position) {
        out << ", \"position\": [" << NumberText::format(key.position->first) << ", "
            << NumberText::format(key.position->second) << "]";
    }
    if (key.scale) out << ", \"scale\": " << NumberText::format(*key.scale);
    if (key.opacity) out << ", \"opacity\": " << *key.opacity;
    // The outer test asks whether the member is set, not whether it is true, so shown(false) is
    // still written, as false.
    if (key.visible) out << ", \"visible\": " << (*key.visible ? "true" : "false");
    if (key.easing) out << ", \"easing\": " << NumberText::quoted(*key.easing);
    out << " }";
}

} // namespace

std::string LayoutAction::listJson(const std::vector<LayoutAction>& actions) {
    std::ostringstream out;
    // With no actions this still gives a list, "[" and "]" with nothing between, not an empty
    // string.
    out << "[\n";
    for (size_t a = 0; a < actions.size(); ++a) {
        const LayoutAction& action = actions[a];
        out << "    { \"name\": " << NumberText::quoted(action.name) << ", \"fps\": 60, \"easing\": "
            << NumberText::quoted(action.easing) << ",\n      \"tracks\": {\n";
        for (size_t t = 0; t < action.tracks.size(); ++t) {
            out << "        " << NumberText::quoted(action.tracks[t].first) << ": [";
            const std::vector<LayoutKey>& keys = action.tracks[t].second;
            for (size_t k = 0; k < keys.size(); ++k) {
                out << (k ? ", " : " ");
                writeKey(out, keys[k]);
            }
            // JSON allows no comma after the last element, so it is added just when another track
            // follows. A track without keys comes out as "[ ]".
            out << " ]" << (t + 1 < action.tracks.size() ? "," : "") << "\n";
        }
        out << "      } }" << (a + 1 < actions.size() ? "," : "") << "\n";
    }
    out << "  ]";
    return out.str();
}

} // namespace assetgen
