// Fuzz target: any text through the automation script parser.
//
// The parser accepts the text or names the first bad line; it never crashes, every command it
// accepts has words and a line number inside the text, and a refusal says why in text that holds
// no control byte (it never repeats what it refused).
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/script_parser.h"
#include "platform/core/log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Debug::setEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const ParsedScript script = parseScript(text);
    if (script.ok()) {
        const long lines = 1 + static_cast<long>(std::count(text.begin(), text.end(), '\n'));
        int last = 0;
        if (script.commands.empty()) std::abort();  // a script without commands is refused
        for (const ScriptCommand& c : script.commands) {
            if (c.words.empty() || c.line <= last || c.line > lines) std::abort();
            last = c.line;
        }
    } else {
        if (!script.commands.empty()) std::abort();
        for (unsigned char ch : script.error)
            if (ch < 0x20 || ch == 0x7f) std::abort();
    }
    return 0;
}
