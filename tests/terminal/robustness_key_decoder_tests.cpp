// The key decoder on input that no terminal key makes: whatever pieces the
// bytes come in, within the escape delay, the keys are those of the whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/bios_keys.h"
#include "platform/terminal/key_decoder.h"

namespace {

using namespace std::string_literals;

constexpr int kDelayMs = 25;

// Feeds the pieces 1 ms apart, taking keys after each, then lets the delay pass.
std::vector<BiosKey> decode_in_pieces(const std::vector<std::string>& pieces) {
    KeyDecoder decoder(kDelayMs, InputCharset::utf8);
    std::vector<BiosKey> keys;
    int64_t now_ms = 0;
    const auto take_keys = [&] {
        while (auto key = decoder.next_key(now_ms))
            keys.push_back(*key);
    };
    for (const std::string& piece : pieces) {
        decoder.feed(piece, ++now_ms);
        take_keys();
    }
    now_ms += kDelayMs;
    take_keys();
    EXPECT_FALSE(decoder.has_pending_bytes());
    return keys;
}

std::string joined(const std::vector<std::string>& pieces) {
    std::string all;
    for (const std::string& piece : pieces)
        all += piece;
    return all;
}

struct PiecesCase {
    const char* name;
    std::vector<std::string> pieces;
    std::string typed;  // the characters that come out as keys
};

class OverlongSequence : public testing::TestWithParam<PiecesCase> {};

// A sequence longer than any key's used to be cut at 32 bytes when it came
// in pieces, and the rest of it came out as typed characters.
TEST_P(OverlongSequence, IsDroppedWholeHoweverItIsSplit) {
    const PiecesCase& row = GetParam();
    std::string typed;
    for (const BiosKey& key : decode_in_pieces(row.pieces))
        typed.push_back(static_cast<char>(key.ch));
    EXPECT_EQ(typed, row.typed);

    std::string typed_whole;
    for (const BiosKey& key : decode_in_pieces({joined(row.pieces)}))
        typed_whole.push_back(static_cast<char>(key.ch));
    EXPECT_EQ(typed_whole, row.typed);
}

const std::string kParameters(20, '1');
const std::string kIntermediates(20, '#');

INSTANTIATE_TEST_SUITE_P(
    Pieces, OverlongSequence,
    testing::Values(
        PiecesCase{"parameters_then_final", {"\x1b[" + kParameters, kParameters, "A", "x"}, "x"},
        PiecesCase{
            "intermediates_then_final", {"\x1b[" + kIntermediates, kIntermediates, "%A", "x"}, "x"},
        PiecesCase{"parameters_intermediates_final",
                   {"\x1b[" + kParameters, kParameters + "##", "#A", "x"},
                   "x"},
        PiecesCase{
            "broken_by_a_control", {"\x1b[" + kIntermediates, kIntermediates, "\x01"}, "\x01"},
        PiecesCase{"parameter_after_intermediates",
                   {"\x1b[" + kIntermediates, kIntermediates, "1x"},
                   "1x"},
        PiecesCase{"alt_prefixed", {"\x1b\x1b[" + kParameters, kParameters, "Az"}, "z"}),
    [](const testing::TestParamInfo<PiecesCase>& info) { return std::string(info.param.name); });

// A pause of the escape delay ends the sequence: what comes after it is new input.
TEST(OverlongSequencePause, EndsTheDropping) {
    KeyDecoder decoder(kDelayMs, InputCharset::utf8);
    decoder.feed("\x1b[" + std::string(40, '1'), 0);
    EXPECT_FALSE(decoder.next_key(1).has_value());
    EXPECT_FALSE(decoder.has_pending_bytes());
    decoder.feed("2x", 100);
    const std::optional<BiosKey> key = decoder.next_key(100);
    ASSERT_TRUE(key.has_value());
    EXPECT_EQ(key->ch, '2');
}

}  // namespace
