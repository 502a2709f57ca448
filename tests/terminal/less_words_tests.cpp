// LESS split into the words that getopt_long reads, as less reads it.
#include "platform/terminal/less_words.h"

#include <gtest/gtest.h>

namespace {

using Words = std::vector<std::string>;

// Each text's whole word list is compared, so order and empty words count too. A value becomes a
// word of its own: "-x8R" gives "-x", "8", "-R", and a final "-x" with nothing after it still gets
// an empty value.
TEST(LessWords, SplitAsLessReadsThem) {
    const struct {
        std::string_view text;
        Words words;
    } cases[] = {
        {"FRX", {"-FRX"}},
        {"  -F  R\tX\n", {"-F", "-R", "-X"}},
        {"-x8R", {"-x", "8", "-R"}},
        {"-x 4 -S", {"-x", "4", "-S"}},
        {"-z-4i", {"-z", "-4", "-i"}},
        {"-j.5", {"-j", ".5"}},
        {"-Pm a b$PM c$i", {"-P", "m a b", "-P", "M c", "-i"}},
        {"-+SF R", {"-+", "SF", "-R"}},
        {"--tabs=4 +G ++/x S", {"--tabs=4", "+G", "++/x", "-S"}},
        {"-x", {"-x", ""}},
        {"", {}},
    };
    for (const auto& [text, words] : cases)
        EXPECT_EQ(less_option_words(text), words) << text;
}

}  // namespace
