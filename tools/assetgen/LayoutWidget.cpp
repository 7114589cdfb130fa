#include "tools/assetgen/LayoutWidget.h"
#include "tools/assetgen/NumberText.h"
#include <sstream>

namespace assetgen {

namespace {

std::string quoted(const std::string& text) { return NumberText::quoted(text); }

std::string pair(const std::pair<double, double>& p) {
    return "[" + NumberText::format(p.first) + ", " + NumberText::format(p.second) + "]";
}

std::string flag(bool value) { return value ? "true" : "false"; }

std::string ints(const std::vector<int>& values) {
    std::string out = "[";
    for (size_t i = 0; i < values.size(); ++i) out += (i ? ", " : "") + std::to_string(values[i]);
    return out + "]";
}

void writeWidget(std::ostringstream& out, const LayoutWidget& w, const std::string& indent) {
    std::vector<std::string> members = {"\"type\": " + quoted(w.type), "\"name\": " + quoted(w.name)};
    if (w.position) members.push_back("\"position\": " + pair(*w.position));
    if (w.size) members.push_back("\"size\": " + pair(*w.size));
    if (w.anchor) members.push_back("\"anchor\": " + pair(*w.anchor));
    if (w.scale) members.push_back("\"scale\": " + NumberText::format(*w.scale));
    if (w.visible) members.push_back("\"visible\": " + flag(*w.visible));
    if (w.touchEnabled) members.push_back("\"touchEnabled\": " + flag(*w.touchEnabled));
    if (w.enabled) members.push_back("\"enabled\": " + flag(*w.enabled));
    if (w.zOrder) members.push_back("\"zOrder\": " + std::to_string(*w.zOrder));
    if (w.opacity) members.push_back("\"opacity\": " + std::to_string(*w.opacity));
    if (w.text) members.push_back("\"text\": " + quoted(*w.text));
    if (w.font) members.push_back("\"font\": " + quoted(*w.font));
    if (w.fontSize) members.push_back("\"fontSize\": " + std::to_string(*w.fontSize));
    if (w.color) members.push_back("\"color\": " + ints(*w.color));
    if (w.textColor) members.push_back("\"textColor\": " + ints(*w.textColor));
    if (w.backgroundColor) members.push_back("\"backgroundColor\": " + ints(*w.backgroundColor));
    if (w.item) {
        members.push_back("\"itemWidth\": " + std::to_string(w.item->first));
        members.push_back("\"itemHeight\": " + std::to_string(w.item->second));
        members.push_back("\"startChar\": \"0\"");
    }
    if (w.percent) members.push_back("\"percent\": " + NumberText::format(*w.percent));
    if (!w.pictures.empty()) {
        std::string pictures = "\"pictures\": { ";
        for (size_t i = 0; i < w.pictures.size(); ++i) {
            pictures += (i ? ", " : "") + quoted(w.pictures[i].first) + ": " + quoted(w.pictures[i].second);
        }
        members.push_back(pictures + " }");
    }
    out << indent << "{ ";
    for (size_t i = 0; i < members.size(); ++i) out << (i ? ", " : "") << members[i];
    if (w.children.empty()) {
        out << " }";
        return;
    }
    out << ",\n" << indent << "  \"children\": [\n";
    for (size_t i = 0; i < w.children.size(); ++i) {
        writeWidget(out, w.children[i], indent + "    ");
        out << (i + 1 < w.children.size() ? ",\n" : "\n");
    }
    out << indent << "  ] }";
}

void writeKey(std::ostringstream& out, const LayoutKey& key) {
    out << "{ \"frame\": " << key.frame;
    if (key.position) out << ", \"position\": " << pair(*key.position);
    if (key.scale) out << ", \"scale\": " << NumberText::format(*key.scale);
    if (key.opacity) out << ", \"opacity\": " << *key.opacity;
    if (key.visible) out << ", \"visible\": " << flag(*key.visible);
    if (key.easing) out << ", \"easing\": " << quoted(*key.easing);
    out << " }";
}

void writeActions(std::ostringstream& out, const std::vector<LayoutAction>& actions) {
    out << ",\n  \"actions\": [\n";
    for (size_t a = 0; a < actions.size(); ++a) {
        const LayoutAction& action = actions[a];
        out << "    { \"name\": " << quoted(action.name) << ", \"fps\": 60, \"easing\": " << quoted(action.easing)
            << ",\n      \"tracks\": {\n";
        for (size_t t = 0; t < action.tracks.size(); ++t) {
            out << "        " << quoted(action.tracks[t].first) << ": [";
            const std::vector<LayoutKey>& keys = action.tracks[t].second;
            for (size_t k = 0; k < keys.size(); ++k) {
                out << (k ? ", " : " ");
                writeKey(out, keys[k]);
            }
            out << " ]" << (t + 1 < action.tracks.size() ? "," : "") << "\n";
        }
        out << "      } }" << (a + 1 < actions.size() ? "," : "") << "\n";
    }
    out << "  ]";
}

void missingPictures(const AssetSink& sink, const LayoutWidget& w, std::vector<std::string>& missing) {
    for (const auto& [role, path] : w.pictures) {
        if (!sink.written(path)) missing.push_back(path);
    }
    for (const LayoutWidget& child : w.children) missingPictures(sink, child, missing);
}

} // namespace

LayoutWidget LayoutWidget::atlas(const std::string& name, const std::string& text, const std::string& font, int w, int h,
                                 double x, double y, double scale) {
    LayoutWidget label("AtlasLabel", name);
    label.at(x, y).picture("charMap", font);
    label.text = text;
    label.item = {w, h};
    if (scale != 1) label.scale = scale;
    return label;
}

void LayoutFile::write(AssetSink& sink, const std::string& path, const LayoutWidget& root,
                       const std::vector<LayoutAction>& actions) {
    std::vector<std::string> missing;
    missingPictures(sink, root, missing);
    for (const std::string& picture : missing) sink.fail(path + ": picture " + picture + " was not written");
    if (!missing.empty()) return;

    std::ostringstream out;
    out << "{\n  \"format\": \"vorod-layout\",\n  \"version\": 1,\n  \"root\":\n";
    writeWidget(out, root, "  ");
    if (!actions.empty()) writeActions(out, actions);
    out << "\n}\n";
    sink.text(path, out.str());
}

} // namespace assetgen
