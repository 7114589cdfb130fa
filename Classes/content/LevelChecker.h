#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

#include "content/CatalogueRecords.h"

// Checks level files against the catalogue tables and the goal entries of
// the configuration, for the content tool and the content tests. Each
// problem is one line "<file>: <what>"; a level without problems gives none.
//
// Beyond what the loader itself skips (entries it cannot use), it reports
// what would make a level play badly: names that no catalogue knows, gem
// flags and colours that do not fit the bubble, goals that cannot be shown
// or reached, tiles that start uncovered, an empty colour list, and star
// thresholds or shot counts that make no sense.
class LevelChecker {
public:
    struct Catalogues {
        std::map<std::string, BUBBLE_DATA> bubbles;
        std::set<std::string> upperKeys;
        std::set<std::string> lowerKeys;
        std::set<std::string> goalMapKeys;
    };

    // From the tables and configuration as currently loaded.
    static Catalogues fromLoadedTables();

    explicit LevelChecker(Catalogues catalogues) : catalogues_(std::move(catalogues)) {}

    std::vector<std::string> checkText(const std::string& file, const std::string& text) const;

    // A whole level folder of the resources ("Level"): every "Level_<n>.json"
    // from 1 up to the first gap, files past a gap, and whether the level map
    // has one point per level.
    std::vector<std::string> checkLevelFolder(const std::string& folder, int mapPointCount) const;

    // The level map's points: pages 1..10, one point for each level 1..n.
    static std::vector<std::string> checkMapPoints(const std::string& file, const std::vector<UserLevelData>& points);

private:
    Catalogues catalogues_;
};
