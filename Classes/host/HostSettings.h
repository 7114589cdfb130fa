#pragma once
#include <string>

// Settings of the host side that are not the game's to hard-wire, read from
// the resource file "host/host_settings.json":
//   { "analyticsAppKey": "<the analytics application key>" }
// A missing file or key leaves the value empty, with a log line.
struct HostSettings {
    static constexpr const char* kFile = "host/host_settings.json";

    std::string analyticsAppKey;

    static HostSettings load(const std::string& path = kFile);
};
