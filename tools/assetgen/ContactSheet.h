#pragma once
#include <string>
#include <vector>

namespace assetgen {

// Every generated picture laid out on one page, labelled, over a checker
// background that shows transparency; for looking the art over.
class ContactSheet {
public:
    static bool write(const std::string& root, const std::vector<std::string>& pictures, const std::string& outPath);
};

} // namespace assetgen
