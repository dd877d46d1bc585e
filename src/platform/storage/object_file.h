// Binary object files: a list of records, every field by name, encoded as CBOR under a small header.
//
// Layout: the 4 bytes "CVOB", then one CBOR map {"type": record type, "version": n, "records": [...]},
// optionally with "stamp": n, a number the writer pairs the file with (its save's generation).
// A file that is missing, truncated, not decodable, nested too deeply, of another type or of a
// newer version loads as missing (with a warning when it existed) and is left alone until a good
// save replaces it. Records convert through nlohmann's to_json/from_json for the record type;
// from_json reads each field with ObjectFile::field, which checks the value against the field's
// type, so a record with a field out of range makes the whole file load as missing.
#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/log.h"

namespace ObjectFile {
// Deepest nesting a file may hold: the header map, the records list, a record and its lists.
inline constexpr int kMaxDepth = 16;
// Save files are small; anything bigger is not one of ours.
inline constexpr size_t kMaxBytes = 8u << 20;

// A record whose field is missing or does not fit the field's type.
struct BadRecord : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reads `record[name]` into `out`: an int takes only an integer within int's range, a float only
// a finite number within float's range, a bool only a boolean, a string only a string.
void field(const nlohmann::json& record, std::string_view name, int& out);
void field(const nlohmann::json& record, std::string_view name, float& out);
void field(const nlohmann::json& record, std::string_view name, bool& out);
void field(const nlohmann::json& record, std::string_view name, std::string& out);

// `records` must be an array without NaN or infinite numbers (they could not be read back).
// A `stamp` is written into the header when given.
bool saveJson(const std::string& path, const std::string& type, int version, const nlohmann::json& records,
              std::optional<int64_t> stamp = std::nullopt);
// The records array, or none; `version` is the newest version this build understands. `stamp`,
// when given, receives the header's stamp (none when the file has none); `why` the reason for none.
// Only a regular file is read: a link, a folder or a pipe in its place loads as damaged.
std::optional<nlohmann::json> loadJson(const std::string& path, const std::string& type, int version,
                                       std::optional<int64_t>* stamp = nullptr, std::string* why = nullptr);
// The records array decoded from a file's bytes, or none with the reason in `why`.
std::optional<nlohmann::json> decode(std::span<const uint8_t> bytes, const std::string& type, int version,
                                     std::string& why, std::optional<int64_t>* stamp = nullptr);

// Converts decoded records; none (and the reason) when one of them does not convert.
template <class T>
std::optional<std::vector<T>> records(const nlohmann::json& arr, std::string& why) {
    try {
        std::vector<T> out;
        out.reserve(arr.size());
        for (const auto& r : arr) out.push_back(r.template get<T>());
        return out;
    } catch (const std::exception& e) {
        why = e.what();
        return std::nullopt;
    }
}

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
    std::string why;
    auto out = records<T>(*arr, why);
    if (!out) Debug::LogWarning("object file " + path + ": bad " + type + " record (" + why + "), treated as missing");
    return out;
}
}  // namespace ObjectFile
