#pragma once
#include <string>
#include <vector>

// Lists of whole numbers as the command line gives them: "1-60", "1,2,5",
// "1-3,7". Numbers are 0 or more; a range runs upwards.
class LevelList {
public:
    static bool parse(const std::string& text, std::vector<int>& numbers);
};
