// Runs a fuzz target without libFuzzer: every corpus input once, then seeded random mutations of them.
//
// The test build (GCC with the sanitizers) has no libFuzzer; this driver gives each target a short,
// repeatable run there. It takes libFuzzer's -runs=N and -seed=S; other -flags are ignored, so the
// same command line works for both builds. No coverage feedback: the long runs use libFuzzer.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace {
using Bytes = std::vector<uint8_t>;

// Each input in a buffer of exactly its size, so the sanitizer sees a read past its end.
void runOne(const Bytes& in) {
    auto* buf = static_cast<uint8_t*>(std::malloc(in.empty() ? 1 : in.size()));
    if (!in.empty()) std::memcpy(buf, in.data(), in.size());
    LLVMFuzzerTestOneInput(buf, in.size());
    std::free(buf);
}

void addFile(const std::filesystem::path& p, std::vector<Bytes>& pool) {
    std::ifstream f(p, std::ios::binary);
    pool.emplace_back(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// Bytes that tend to matter to parsers: ends of lines, quotes, escapes, CBOR heads, extremes.
constexpr uint8_t kInteresting[] = {0,    1,    '\n', '\r', '\t', '\v', '\f', ' ',  '"',  '\\', '#', '-',
                                    '.', 'e',  '0',  '9',  0x7f, 0x80, 0x9f, 0xbf, 0xfa, 0xfb, 0xff};

Bytes mutate(const std::vector<Bytes>& pool, std::mt19937_64& rng, size_t maxLen) {
    auto pick = [&](size_t n) { return n == 0 ? size_t{0} : static_cast<size_t>(rng() % n); };
    Bytes b = pool.empty() ? Bytes{} : pool[pick(pool.size())];
    const int steps = 1 + static_cast<int>(rng() % 4);
    for (int s = 0; s < steps; ++s) {
        const size_t at = pick(b.size() + 1);
        switch (rng() % 8) {
            case 0:
                if (!b.empty()) b[pick(b.size())] ^= static_cast<uint8_t>(1u << (rng() % 8));
                break;
            case 1:
                if (!b.empty()) b[pick(b.size())] = static_cast<uint8_t>(rng());
                break;
            case 2: b.insert(b.begin() + static_cast<long>(at), kInteresting[pick(sizeof kInteresting)]); break;
            case 3: {
                const size_t n = 1 + pick(8);
                for (size_t i = 0; i < n; ++i) b.insert(b.begin() + static_cast<long>(at), static_cast<uint8_t>(rng()));
                break;
            }
            case 4:
                if (at < b.size()) b.erase(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(std::min(b.size(), at + 1 + pick(16))));
                break;
            case 5:
                if (at < b.size()) {
                    Bytes piece(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(std::min(b.size(), at + 1 + pick(32))));
                    b.insert(b.begin() + static_cast<long>(pick(b.size() + 1)), piece.begin(), piece.end());
                }
                break;
            case 6:
                if (!pool.empty()) {
                    const Bytes& other = pool[pick(pool.size())];
                    const size_t from = pick(other.size() + 1);
                    b.resize(at);
                    b.insert(b.end(), other.begin() + static_cast<long>(from), other.end());
                }
                break;
            default: b.resize(at); break;
        }
        if (b.size() > maxLen) b.resize(maxLen);
    }
    return b;
}
}  // namespace

int main(int argc, char** argv) {
    if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
    long runs = 0;
    uint64_t seed = 1;
    size_t maxLen = 4096;
    std::vector<Bytes> pool;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a.rfind("-runs=", 0) == 0) runs = std::atol(a.c_str() + 6);
        else if (a.rfind("-seed=", 0) == 0) seed = std::strtoull(a.c_str() + 6, nullptr, 10);
        else if (a.rfind("-max_len=", 0) == 0) maxLen = std::strtoull(a.c_str() + 9, nullptr, 10);
        else if (a.rfind("-", 0) == 0) continue;
        else if (std::filesystem::is_directory(a)) {
            std::vector<std::filesystem::path> files;
            for (const auto& e : std::filesystem::directory_iterator(a))
                if (e.is_regular_file()) files.push_back(e.path());
            std::sort(files.begin(), files.end());  // the same order every run
            for (const auto& f : files) addFile(f, pool);
        } else if (std::filesystem::is_regular_file(a)) {
            addFile(a, pool);
        } else {
            std::fprintf(stderr, "fuzz: no such input %s\n", a.c_str());
            return 2;
        }
    }
    for (const Bytes& in : pool) runOne(in);
    const size_t fromCorpus = pool.size();
    std::mt19937_64 rng(seed);
    for (long r = 0; r < runs; ++r) {
        Bytes m = mutate(pool, rng, maxLen);
        runOne(m);
        // Keep some mutants to mutate further, so runs reach past one edit from the corpus.
        if (r % 16 == 0 && pool.size() < 4 * fromCorpus + 256) pool.push_back(std::move(m));
    }
    std::printf("fuzz: %zu corpus inputs and %ld mutations (seed %llu) ran without a fault\n", fromCorpus, runs,
                static_cast<unsigned long long>(seed));
    return 0;
}
