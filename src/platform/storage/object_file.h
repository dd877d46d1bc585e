// Binary object files: a list of records, every field by name, encoded as CBOR under a small header.
//
// Layout: the 4 bytes "CVOB", then one CBOR map {"type": record type, "version": n, "records": [...]}.
// A file that is missing, truncated, not decodable, of another type or of a newer version loads
// as missing (with a warning when it existed) and is left alone until a good save replaces it.
// Records convert through nlohmann's to_json/from_json for the record type.
#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/log.h"

namespace ObjectFile {
// `records` must be an array.
bool saveJson(const std::string& path, const std::string& type, int version, const nlohmann::json& records);
// The records array, or none; `version` is the newest version this build understands.
std::optional<nlohmann::json> loadJson(const std::string& path, const std::string& type, int version);

template <class T>
bool save(const std::string& path, const std::string& type, int version, const std::vector<T>& records) {
    nlohmann::json arr = nlohmann::json::array();
    for (const T& r : records) arr.push_back(r);
    return saveJson(path, type, version, arr);
}

template <class T>
std::optional<std::vector<T>> load(const std::string& path, const std::string& type, int version) {
    auto arr = loadJson(path, type, version);
    if (!arr) return std::nullopt;
    try {
        std::vector<T> out;
        out.reserve(arr->size());
        for (const auto& r : *arr) out.push_back(r.get<T>());
        return out;
    } catch (const std::exception& e) {
        Debug::LogWarning("object file " + path + ": bad " + type + " record (" + e.what() + "), treated as missing");
        return std::nullopt;
    }
}
}  // namespace ObjectFile
