// The debug log: a value with control characters stays on its own line.
#include <gtest/gtest.h>

#include "platform/core/log.h"

TEST(Log, ControlCharactersInValuesAreEscaped) {
    struct Case {
        std::string in, kept;
    };
    const std::vector<Case> cases = {
        {"fetch http://x/a\nerror: forged line", "fetch http://x/a\\nerror: forged line"},
        {"a\r\tb", "a\\r\\tb"},
        {std::string("nul\0here", 8), "nul\\x00here"},
        {"\x1b[31mred\x7f", "\\x1b[31mred\\x7f"},
        {"plain text, caf\xc3\xa9", "plain text, caf\xc3\xa9"},  // UTF-8 passes as it is
    };
    Debug::setEcho(false);
    for (const Case& c : cases) {
        Debug::clear();
        Debug::LogWarning(c.in);
        ASSERT_EQ(Debug::lines().size(), 1u);
        EXPECT_EQ(Debug::lines()[0].text, c.kept);
    }
    Debug::clear();
    Debug::setEcho(true);
}
