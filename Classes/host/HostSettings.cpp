/*
 * Reads the host settings from a JSON resource and falls back to empty values, with a warning,
 * when the file or the key cannot be used.
 */
#include "host/HostSettings.h"

#include <rapidjson/document.h>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/files/JsonText.h"

HostSettings HostSettings::load(const std::string& path) {
    HostSettings settings;
    const std::string text = engine::FileUtils::getInstance().getStringFromFile(path);
    rapidjson::Document doc;
    if (text.empty() || !engine::JsonText::parse(doc, text) || !doc.IsObject()) {
        engine::Log::warning(path + ": not a JSON object; host settings left empty");
        return settings;
    }
    const auto key = doc.FindMember("analyticsAppKey");
    if (key != doc.MemberEnd() && key->value.IsString()) {
        // Assigning with the length keeps a value with an embedded zero byte whole.
        settings.analyticsAppKey.assign(key->value.GetString(), key->value.GetStringLength());
    } else {
        engine::Log::warning(path + ": no text \"analyticsAppKey\"; analytics start without a key");
    }
    return settings;
}
