// dos_fgets_length: the same lines as dos_fgets, and the length of each as
// strlen counts it, whatever mix of CR, LF and NUL bytes the file holds and
// however the lines fall across the stream buffer, for lines short and
// long beside the reader's 16- and 128-byte steps.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "tests/support/pc_fixture.h"
#include "tests/support/scratch_dir.h"

namespace {

// On a PC of its own: a long read shows the screen through the host.
class TextReadLength : public PcTest {};

TEST_F(TextReadLength, GivesStrlenOfEveryLineThatDosFgetsGives) {
    ScratchDir dir;
    std::mt19937 random(20261220);
    // Long runs of plain bytes, so that lines span the reader's vectors.
    const std::string alphabet = std::string("abcdefgh\r\n\0", 11);
    for (int round = 0; round < 300; ++round) {
        std::string content(random() % 1500, ' ');
        for (char& ch : content)
            ch = alphabet[random() % (random() % 40 == 0 ? alphabet.size() : 8)];
        const std::string path = dir.write("random.txt", content);
        const int n = 2 + static_cast<int>(random() % 300);
        std::vector<char> buffer(8 + random() % 600);
        DosFile* plain = dos_fopen_text(path.c_str());
        DosFile* counted = dos_fopen_text(path.c_str());
        ASSERT_EQ(dos_setvbuf(counted, buffer.data(), buffer.size()), 0);

        std::vector<char> expected(n), line(n);
        size_t text_length = 0;
        while (dos_fgets(expected.data(), n, plain)) {
            ASSERT_NE(dos_fgets_length(line.data(), n, counted, &text_length), nullptr);
            const size_t length = std::strlen(expected.data());
            ASSERT_EQ(text_length, length) << "round " << round;
            ASSERT_EQ(std::string(line.data(), length), std::string(expected.data(), length));
        }
        EXPECT_EQ(dos_fgets_length(line.data(), n, counted, &text_length), nullptr);
        dos_fclose(plain);
        dos_fclose(counted);
    }
}

}  // namespace
