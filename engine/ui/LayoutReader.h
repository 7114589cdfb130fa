#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Widget;
struct LayoutDocument;
struct WidgetDescription;

// Builds widget trees from layout files. Each file is read and parsed once;
// later loads build from the cached document until purge(). Loading a file
// registers its actions with the LayoutActionManager on the new tree.
class LayoutReader {
public:
    static LayoutReader& getInstance();

    // A new (autoreleased) tree, or null with a log line when the file is
    // missing or is not a layout.
    Widget* widgetFromFile(const std::string& relativePath);
    // Every picture the file's widgets show, each once, in tree order, so
    // that they can be read before the layout is; empty (logged) when the
    // file is missing or is not a layout.
    std::vector<std::string> picturePaths(const std::string& relativePath);
    // A new tree from a description, without registering anything.
    static Widget* buildWidget(const WidgetDescription& description);

    void purge() { cache_.clear(); }
    size_t getCachedFileCount() const { return cache_.size(); }

private:
    LayoutReader() = default;
    std::shared_ptr<const LayoutDocument> document(const std::string& relativePath);

    std::map<std::string, std::shared_ptr<const LayoutDocument>> cache_;
};

} // namespace engine
