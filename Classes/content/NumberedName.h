#pragma once
#include <string>

// Fills the "%d" slots of a name pattern from the content files
// ("Level/Level_%d.json", "gem_%d", "tx_effect/gem_%d/gem_%d.ExportJson")
// without handing file text to printf: "%d" becomes the number, "%%" a
// percent sign, and any other '%' makes the pattern unusable.
class NumberedName {
public:
    // False (out emptied) when the pattern has another conversion or a
    // number of "%d" slots outside minSlots..maxSlots.
    static bool fill(const std::string& pattern, int number, int minSlots, int maxSlots, std::string& out);
    // Number of "%d" slots, or -1 for a pattern with another conversion.
    static int countSlots(const std::string& pattern);
};
