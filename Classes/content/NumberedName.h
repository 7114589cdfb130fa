#pragma once
#include <string>
#include <vector>

// Fills the "%d" slots of a pattern from the content files (names such as
// "Level/Level_%d.json", "gem_%d", "tx_effect/gem_%d/gem_%d.ExportJson",
// and texts such as "%d / %d tiles") without handing file text to printf:
// "%d" becomes a number, "%%" a percent sign, and any other '%' makes the
// pattern unusable.
class NumberedName {
public:
    // Every slot takes the same number. False (out emptied) when the
    // pattern has another conversion or a number of "%d" slots outside
    // minSlots..maxSlots.
    static bool fill(const std::string& pattern, int number, int minSlots, int maxSlots, std::string& out);
    // The slots take the numbers in order; fewer slots than numbers is
    // fine. False (out emptied) for another conversion or more slots than
    // numbers.
    static bool fillInOrder(const std::string& pattern, const std::vector<int>& numbers, std::string& out);
    // Number of "%d" slots, or -1 for a pattern with another conversion.
    static int countSlots(const std::string& pattern);
};
