// Encoding and decoding of binary object files (header + CBOR).
#include "platform/storage/object_file.h"

#include <cstring>

#include "platform/storage/files.h"

namespace {
constexpr char kMagic[4] = {'C', 'V', 'O', 'B'};
}

namespace ObjectFile {
bool saveJson(const std::string& path, const std::string& type, int version, const nlohmann::json& records) {
    if (!records.is_array()) {
        Debug::LogError("object file " + path + ": records must be a list, nothing written");
        return false;
    }
    nlohmann::json doc = {{"type", type}, {"version", version}, {"records", records}};
    std::vector<uint8_t> bytes(kMagic, kMagic + 4);
    nlohmann::json::to_cbor(doc, bytes);
    return Files::writeBytes(path, bytes);
}

std::optional<nlohmann::json> loadJson(const std::string& path, const std::string& type, int version) {
    auto bytes = Files::readBytes(path);
    if (!bytes) return std::nullopt;  // missing: the usual first run, not worth a warning
    auto missing = [&](const std::string& why) -> std::optional<nlohmann::json> {
        Debug::LogWarning("object file " + path + ": " + why + ", treated as missing");
        return std::nullopt;
    };
    if (bytes->size() < 4 || std::memcmp(bytes->data(), kMagic, 4) != 0) return missing("not an object file");
    // A damaged file is an ordinary outcome here, not an error to throw.
    nlohmann::json doc;
    try {
        doc = nlohmann::json::from_cbor(bytes->begin() + 4, bytes->end(), true, false);
    } catch (const std::exception& e) {
        return missing(std::string("cannot be decoded (") + e.what() + ")");
    }
    if (doc.is_discarded() || !doc.is_object()) return missing("cannot be decoded");
    auto t = doc.find("type");
    auto v = doc.find("version");
    auto r = doc.find("records");
    if (t == doc.end() || !t->is_string() || v == doc.end() || !v->is_number_integer() || r == doc.end() ||
        !r->is_array())
        return missing("header is damaged");
    if (t->get<std::string>() != type) return missing("holds " + t->get<std::string>() + ", not " + type);
    if (v->get<int>() > version)
        return missing("version " + std::to_string(v->get<int>()) + " is newer than " + std::to_string(version));
    return std::move(*r);
}
}  // namespace ObjectFile
