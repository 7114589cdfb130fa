/*
 * Turns a tree of widgets into the JSON text of a layout file. The factories build single widgets,
 * setting just the members that kind needs; callers nest them and hand the root to write. That
 * first walks the tree for pictures the sink has no record of, and serialises the tree only if
 * none is missing. The sink is the one thing shared between calls, so the pictures a layout names
 * must go into it before the layout does.
 */
#include "tools/assetgen/LayoutWidget.h"
#include "tools/assetgen/NumberText.h"
#include <sstream>

namespace assetgen {

namespace {

std::string quoted(const std::string& text) { return NumberText::quoted(text); }

std::string pair(const std::pair<double, double>& p) {
    return "[" + NumberText::format(p.first) + ", " + NumberText::format(p.second) + "]";
}

std::string colour(const std::vector<int>& c) {
    std::string out = "[";
    for (size_t i = 0; i < c.size(); ++i) out += (i ? ", " : "") + std::to_string(c[i]);
    return out + "]";
}

// std::to_string would turn a bool into 1 or 0, which JSON reads as a number.
std::string flag(bool value) { return value ? "true" : "false"; }

// Members are gathered as finished key and value strings and joined afterwards, so no branch needs
// to know whether a comma is due. Each test on an optional asks whether it was set, not what it
// holds: visible = false and percent = 0 are written, while an unset member leaves no key at all.
void writeWidget(std::ostringstream& out, const LayoutWidget& w, const std::string& indent) {
    std::vector<std::string> members = {"\"type\": " + quoted(w.type), "\"name\": " + quoted(w.name)};
    if (w.position) members.push_back("\"position\": " + pair(*w.position));
    if (w.size) members.push_back("\"size\": " + pair(*w.size));
    if (w.anchor) members.push_back("\"anchor\": " + pair(*w.anchor));
    if (w.scale) members.push_back("\"scale\": " + NumberText::format(*w.scale));
    if (w.visible) members.push_back("\"visible\": " + flag(*w.visible));
    if (w.touchEnabled) members.push_back("\"touchEnabled\": " + flag(*w.touchEnabled));
    if (w.selected) members.push_back("\"selected\": " + flag(*w.selected));
    if (w.enabled) members.push_back("\"enabled\": " + flag(*w.enabled));
    if (w.zOrder) members.push_back("\"zOrder\": " + std::to_string(*w.zOrder));
    if (w.opacity) members.push_back("\"opacity\": " + std::to_string(*w.opacity));
    if (w.text) members.push_back("\"text\": " + quoted(*w.text));
    if (w.textId) members.push_back("\"textId\": " + quoted(*w.textId));
    if (w.font) members.push_back("\"font\": " + quoted(*w.font));
    if (w.fontSize) members.push_back("\"fontSize\": " + std::to_string(*w.fontSize));
    if (w.color) members.push_back("\"color\": " + colour(*w.color));
    if (w.backgroundColor) members.push_back("\"backgroundColor\": " + colour(*w.backgroundColor));
    if (w.textColor) members.push_back("\"textColor\": " + colour(*w.textColor));
    if (w.textBox) {
        std::string box = "\"textBox\": [";
        for (size_t i = 0; i < w.textBox->size(); ++i) box += (i ? ", " : "") + NumberText::format((*w.textBox)[i]);
        members.push_back(box + "]");
    }
    if (w.item) {
        members.push_back("\"itemWidth\": " + std::to_string(w.item->first));
        members.push_back("\"itemHeight\": " + std::to_string(w.item->second));
        // The character strip starts at '0'. In ASCII ':' comes right after '9', so a counter such
        // as "0:0" needs just one more cell than the ten digits.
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
    // A leaf closes on its own line and gets no "children" key.
    if (w.children.empty()) {
        out << " }";
        return;
    }
    out << ",\n" << indent << "  \"children\": [\n";
    for (size_t i = 0; i < w.children.size(); ++i) {
        // Each level indents by four more spaces: the root at 2, its children at 6, theirs at 10.
        writeWidget(out, w.children[i], indent + "    ");
        out << (i + 1 < w.children.size() ? ",\n" : "\n");
    }
    out << indent << "  ] }";
}

// Goes parent first, then children in order. A path used by two widgets is listed twice if
// missing. Only pictures are looked up, not the font of a label.
void collectMissing(const LayoutWidget& w, const AssetSink& sink, std::vector<std::string>& missing) {
    for (const auto& entry : w.pictures) {
        if (!sink.written(entry.second)) missing.push_back(entry.second);
    }
    for (const LayoutWidget& child : w.children) collectMissing(child, sink, missing);
}

} // namespace

LayoutWidget LayoutWidget::image(const std::string& name, const std::string& path, double x, double y) {
    return LayoutWidget("ImageView", name).at(x, y).picture("image", path);
}

LayoutWidget LayoutWidget::atlas(const std::string& name, const std::string& text, const std::string& font, int w, int h,
                                 double x, double y, double scale) {
    LayoutWidget label("AtlasLabel", name);
    // The digit strip is stored as a picture, so write checks it like any other image.
    label.at(x, y).picture("charMap", font);
    label.text = text;
    label.item = {w, h};
    // Scale 1 is left unset, so the key appears only for sizes such as the score's 0.9.
    if (scale != 1) label.scale = scale;
    return label;
}

LayoutWidget LayoutWidget::button(const std::string& name, const std::string& normal, const std::string& pressed, double x,
                                  double y) {
    return LayoutWidget("Button", name).at(x, y).picture("normal", normal).picture("pressed", pressed);
}

LayoutWidget LayoutWidget::checkBox(const std::string& name, const std::string& background, const std::string& cross,
                                    double x, double y) {
    LayoutWidget box("CheckBox", name);
    box.at(x, y).picture("background", background).picture("cross", cross);
    // Set explicitly so that "selected": false appears in the file.
    box.selected = false;
    return box;
}

LayoutWidget LayoutWidget::label(const std::string& name, const std::string& textId, int fontSize, double x, double y) {
    LayoutWidget label("Label", name);
    label.at(x, y);
    // With an empty id the label carries neither text nor textId, leaving the caller to fill one
    // in.
    if (!textId.empty()) label.textId = textId;
    label.font = "fonts/DejaVuSans-Bold.ttf";
    label.fontSize = fontSize;
    label.color = std::vector<int>{255, 255, 255};
    return label;
}

void LayoutWidget::write(AssetSink& sink, const std::string& path, const LayoutWidget& root, const std::string& actionsJson) {
    std::vector<std::string> missing;
    collectMissing(root, sink, missing);
    // Every missing picture is reported before giving up, so one run shows them all; no layout
    // text reaches the sink in that case.
    for (const std::string& picture : missing) sink.fail(path + ": picture " + picture + " was not written");
    if (!missing.empty()) return;
    std::ostringstream out;
    out << "{\n  \"format\": \"vorod-layout\",\n  \"version\": 1,\n  \"root\":\n";
    writeWidget(out, root, "  ");
    // Inserted as it stands, without quoting or checking, so it must already be a complete JSON
    // value, such as the list from LayoutAction::listJson.
    if (!actionsJson.empty()) out << ",\n  \"actions\": " << actionsJson;
    out << "\n}\n";
    sink.text(path, out.str());
}

} // namespace assetgen
