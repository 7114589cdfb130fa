/*
 * Turns the kept touches into a JSON array, one object to a line in the order they were added, and
 * passes it to RecordFile.
 */
#include "ScriptRecorder.h"

#include <cmath>
#include <cstdio>

#include "Classes/app/VorodApi.h"
#include "RecordFile.h"

namespace {

const char* phaseName(int phase) {
    switch (phase) {
    case VOROD_TOUCH_BEGAN: return "began";
    case VOROD_TOUCH_MOVED: return "moved";
    case VOROD_TOUCH_ENDED: return "ended";
    default: return "cancelled";
    }
}

} // namespace

// For example 123.456 becomes 1234.56, rounds to 1235 and gives 123.5, which the %.1f in toJson
// prints in full.
float ScriptRecorder::tenth(double value) { return static_cast<float>(std::round(value * 10.0) / 10.0); }

std::string ScriptRecorder::toJson() const {
    std::string json = "[\n";
    char line[160];
    for (size_t i = 0; i < touches_.size(); ++i) {
        const Touch& t = touches_[i];
        // JSON allows no comma after the last element, so the final touch gets none.
        std::snprintf(line, sizeof line, " {\"frame\": %d, \"type\": \"touch\", \"phase\": \"%s\", \"x\": %.1f, \"y\": %.1f}%s\n",
                      t.frame, phaseName(t.phase), static_cast<double>(t.x), static_cast<double>(t.y),
                      i + 1 < touches_.size() ? "," : "");
        json += line;
    }
    json += "]\n";
    return json;
}

bool ScriptRecorder::writeFile(const std::string& path, std::string& error) const {
    return RecordFile::write(path, toJson(), error);
}
