#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <rapidjson/document.h>

#include "engine/animation/ArmatureData.h"

namespace engine {

// Turns the text of one armature file into armature definitions. Any fault
// (not JSON, a member of the wrong type or out of range, a parent, bone or
// armature that is not there, keyframes out of order, a name given twice)
// refuses the whole file, so a half-read armature never plays.
class ArmatureFileReader {
public:
    using Armatures = std::vector<std::shared_ptr<ArmatureData>>;

    // fileName only names the file in errors.
    explicit ArmatureFileReader(std::string fileName);

    // On success out holds every armature of the file, movements attached;
    // on failure out is untouched and error() says why.
    bool read(std::string_view text, Armatures& out);
    const std::string& error() const { return error_; }

private:
    using Value = rapidjson::Value;

    bool readArmature(const Value& value, size_t index, ArmatureData& out);
    bool readBone(const Value& value, const std::string& where, const ArmatureData& armature, BoneData& out);
    bool readDisplay(const Value& value, const std::string& where, DisplayData& out);
    bool readMovement(const Value& value, size_t index, Armatures& armatures);
    bool readKeyframes(const Value& list, const std::string& where, const BoneData& bone, MovementBoneData& out);

    // Absent members leave out as it is.
    bool readNumber(const Value& object, const char* key, const std::string& where, float& out);
    bool readInteger(const Value& object, const char* key, const std::string& where, int& out);
    bool readBool(const Value& object, const char* key, const std::string& where, bool& out);
    bool readString(const Value& object, const char* key, const std::string& where, std::string& out);
    bool readRequiredString(const Value& object, const char* key, const std::string& where, std::string& out);

    bool fail(const std::string& why);

    std::string fileName_;
    std::string error_;
};

} // namespace engine
