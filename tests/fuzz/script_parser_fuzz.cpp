// Fuzz target: any text through the automation script parser.
//
// The parser accepts the text or names the first bad line; it never crashes, and every command it
// accepts has words and a line number inside the text.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/script_runner.h"
#include "platform/core/log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Debug::setEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<ScriptCommand> commands;
    std::string error;
    const bool ok = parseScript(text, commands, error);
    if (ok) {
        const long lines = 1 + static_cast<long>(std::count(text.begin(), text.end(), '\n'));
        int last = 0;
        for (const ScriptCommand& c : commands) {
            if (c.words.empty() || c.line <= last || c.line > lines) std::abort();
            last = c.line;
        }
    } else if (error.empty()) {
        std::abort();  // a refusal says why
    }
    return 0;
}
