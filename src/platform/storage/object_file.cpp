// Encoding and decoding of binary object files (header + CBOR).
#include "platform/storage/object_file.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "platform/storage/files.h"

namespace {
constexpr char kMagic[4] = {'C', 'V', 'O', 'B'};

// Walks the CBOR items without recursion and fails on nesting deeper than kMaxDepth, so the
// recursive decoder never sees a file that could exhaust the stack. It also rejects what our
// writer never produces (tags, reserved codes) and lengths longer than the bytes left.
bool checkShape(std::span<const uint8_t> b, std::string& why) {
    constexpr uint64_t kOpen = std::numeric_limits<uint64_t>::max();  // indefinite length
    std::vector<uint64_t> open;  // items still expected by each open container
    size_t pos = 0;
    const size_t n = b.size();
    auto fail = [&](const char* what) {
        why = what;
        return false;
    };
    for (;;) {
        if (pos >= n) return fail("ends early");
        const uint8_t head = b[pos++];
        const int major = head >> 5, info = head & 31;
        bool complete = true;
        if (head == 0xff) {
            if (open.empty() || open.back() != kOpen) return fail("stray break");
            open.pop_back();
        } else {
            uint64_t arg = static_cast<uint64_t>(info);
            const bool indefinite = info == 31;
            if (info >= 24 && info <= 27) {
                const size_t len = size_t{1} << (info - 24);
                if (n - pos < len) return fail("ends early");
                arg = 0;
                for (size_t i = 0; i < len; ++i) arg = (arg << 8) | b[pos++];
            } else if (info >= 28 && info <= 30) {
                return fail("reserved item");
            }
            auto push = [&](uint64_t items) {
                if (open.size() >= static_cast<size_t>(ObjectFile::kMaxDepth)) return false;
                open.push_back(items);
                complete = false;
                return true;
            };
            switch (major) {
                case 0:
                case 1:
                    if (indefinite) return fail("reserved item");
                    break;
                case 2:
                case 3:
                    if (indefinite) {
                        if (!push(kOpen)) return fail("nested too deeply");
                    } else if (arg > n - pos) {
                        return fail("ends early");
                    } else {
                        pos += static_cast<size_t>(arg);
                    }
                    break;
                case 4:
                case 5:
                    if (indefinite) {
                        if (!push(kOpen)) return fail("nested too deeply");
                        break;
                    }
                    // Every item takes at least a byte; a map holds two per entry.
                    if (arg > (n - pos) / (major == 5 ? 2 : 1)) return fail("ends early");
                    if (arg > 0 && !push(major == 5 ? arg * 2 : arg)) return fail("nested too deeply");
                    break;
                case 6: return fail("tagged item");
                default:  // simple values and floats; their bytes were read with the argument
                    if (indefinite) return fail("stray break");
                    break;
            }
        }
        if (!complete) continue;
        // One item is done: count it against the containers it closes.
        while (!open.empty() && open.back() != kOpen) {
            if (--open.back() > 0) break;
            open.pop_back();
        }
        if (open.empty()) break;
    }
    if (pos != n) return fail("has bytes after its end");
    return true;
}

// What the loader would refuse must not be written: NaN and infinities (CBOR can hold them, a
// record field cannot) and nesting past the depth limit. `depth` counts the containers around `j`.
bool readableBack(const nlohmann::json& j, int depth) {
    if (j.is_number_float()) return std::isfinite(j.get<double>());
    if (!j.is_structured()) return true;
    if (depth + 1 > ObjectFile::kMaxDepth) return false;
    for (const auto& v : j)
        if (!readableBack(v, depth + 1)) return false;
    return true;
}

const nlohmann::json& member(const nlohmann::json& record, std::string_view name) {
    if (!record.is_object()) throw ObjectFile::BadRecord("a record is not a map of fields");
    auto it = record.find(name);
    if (it == record.end()) throw ObjectFile::BadRecord("field " + std::string(name) + " is missing");
    return *it;
}

[[noreturn]] void wrongType(std::string_view name, const char* wanted) {
    throw ObjectFile::BadRecord("field " + std::string(name) + " is not " + wanted);
}
}  // namespace

namespace ObjectFile {
void field(const nlohmann::json& record, std::string_view name, int& out) {
    const auto& v = member(record, name);
    if (v.is_number_unsigned()) {
        const auto u = v.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<int>::max())) wrongType(name, "an int");
        out = static_cast<int>(u);
    } else if (v.is_number_integer()) {
        const auto i = v.get<int64_t>();
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) wrongType(name, "an int");
        out = static_cast<int>(i);
    } else {
        wrongType(name, "an int");
    }
}

void field(const nlohmann::json& record, std::string_view name, float& out) {
    const auto& v = member(record, name);
    if (!v.is_number()) wrongType(name, "a number");
    const double d = v.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max()))
        wrongType(name, "a finite float");
    out = static_cast<float>(d);
}

void field(const nlohmann::json& record, std::string_view name, bool& out) {
    const auto& v = member(record, name);
    if (!v.is_boolean()) wrongType(name, "a bool");
    out = v.get<bool>();
}

void field(const nlohmann::json& record, std::string_view name, std::string& out) {
    const auto& v = member(record, name);
    if (!v.is_string()) wrongType(name, "a string");
    out = v.get<std::string>();
}

bool saveJson(const std::string& path, const std::string& type, int version, const nlohmann::json& records,
              std::optional<int64_t> stamp) {
    if (!records.is_array()) {
        Debug::LogError("object file " + path + ": records must be a list, nothing written");
        return false;
    }
    // The header map holds the records list.
    if (!readableBack(records, 1)) {
        Debug::LogError("object file " + path + ": a record holds NaN, an infinite number or lists nested too deeply, nothing written");
        return false;
    }
    nlohmann::json doc = {{"type", type}, {"version", version}, {"records", records}};
    if (stamp) doc["stamp"] = *stamp;
    std::vector<uint8_t> bytes(kMagic, kMagic + 4);
    nlohmann::json::to_cbor(doc, bytes);
    return Files::writeBytes(path, bytes);
}

std::optional<nlohmann::json> decode(std::span<const uint8_t> bytes, const std::string& type, int version,
                                     std::string& why, std::optional<int64_t>* stamp) {
    auto missing = [&](std::string reason) -> std::optional<nlohmann::json> {
        why = std::move(reason);
        return std::nullopt;
    };
    if (bytes.size() > kMaxBytes) return missing("is too large");
    if (bytes.size() < 4 || std::memcmp(bytes.data(), kMagic, 4) != 0) return missing("not an object file");
    const auto body = bytes.subspan(4);
    std::string shape;
    if (!checkShape(body, shape)) return missing("cannot be decoded (" + shape + ")");
    // A damaged file is an ordinary outcome here, not an error to throw.
    nlohmann::json doc;
    try {
        doc = nlohmann::json::from_cbor(body.begin(), body.end(), true, false);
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
    // Compared as 64-bit numbers: a version beyond int's range is newer, not a wrapped small one.
    if (v->is_number_unsigned() ? v->get<uint64_t>() > static_cast<uint64_t>(std::max(version, 0))
                                : v->get<int64_t>() > version)
        return missing("version " + v->dump() + " is newer than " + std::to_string(version));
    if (stamp) {
        stamp->reset();
        auto st = doc.find("stamp");
        if (st != doc.end() && st->is_number_unsigned()) {
            if (st->get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
                *stamp = static_cast<int64_t>(st->get<uint64_t>());
        } else if (st != doc.end() && st->is_number_integer()) {
            *stamp = st->get<int64_t>();
        }
    }
    return std::move(*r);
}

std::optional<nlohmann::json> loadJson(const std::string& path, const std::string& type, int version,
                                       std::optional<int64_t>* stamp, std::string* why) {
    std::string reason;
    // A save is ours only as a regular file in the folder: a link or a folder in its place is damage.
    auto bytes = Files::readBytes(path, {kMaxBytes, false}, &reason);
    if (!bytes) {
        if (why) *why = reason;
        // Missing is the usual first run, not worth a warning.
        if (Files::kind(path) != Files::Kind::Missing)
            Debug::LogWarning("object file " + path + ": " + reason + ", treated as missing");
        return std::nullopt;
    }
    auto r = decode(*bytes, type, version, reason, stamp);
    if (!r) {
        if (why) *why = reason;
        Debug::LogWarning("object file " + path + ": " + reason + ", treated as missing");
    }
    return r;
}
}  // namespace ObjectFile
