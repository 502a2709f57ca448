// The terminal key decoder fed bytes in arbitrary pieces at arbitrary times,
// the way the terminal host's key wait drives it: it feeds what each read
// brings, takes keys and mouse reports until there are none, and when bytes
// are left pending sleeps no longer than wait_limit_ms before asking again.
//
// The keys and reports must not depend on how the bytes were split across
// reads, nor on when the decoder was asked: those of a timed run are those
// of each burst (the bytes between two pauses of at least the escape delay)
// decoded whole. After the escape delay nothing is left pending, and the
// wait limit is never negative nor longer than the delay.
//
// Input: the charset and the escape delay, up to three terminfo sequences
// of the terminal, then pieces: a header byte (length, pause before the
// piece, whether the decoder is asked once more in the pause) and the bytes.
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/terminal/key_decoder.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

constexpr size_t kMaxTerminalKeys = 3;
constexpr size_t kMaxTerminalSequence = 6;

struct Piece {
    std::string bytes;
    int64_t pause_ms;  // since the piece before
    bool asked_in_pause;
};

struct Setup {
    int escape_delay_ms;
    InputCharset charset;
    std::vector<KeySequence> terminal_keys;
};

Setup read_setup(FuzzInput& input) {
    const uint8_t flags = input.byte();
    Setup setup{1 + input.byte() % 60, flags & 1 ? InputCharset::latin1 : InputCharset::utf8, {}};
    const size_t count = input.byte() % (kMaxTerminalKeys + 1);
    for (size_t i = 0; i < count; ++i) {
        const std::string bytes = "\x1B" + std::string(input.counted_text(kMaxTerminalSequence));
        const BiosKey key{input.byte(), input.byte()};
        setup.terminal_keys.push_back({bytes, key});
    }
    return setup;
}

std::vector<Piece> read_pieces(FuzzInput& input, int delay_ms) {
    const int64_t pauses[] = {
        0, 1, delay_ms / 2, delay_ms - 1, delay_ms, delay_ms + 1, 2 * delay_ms, 1000};
    std::vector<Piece> pieces;
    while (!input.empty()) {
        const uint8_t header = input.byte();
        Piece piece{std::string(input.bytes(header & 0x0F)), pauses[(header >> 4) & 7],
                    (header & 0x80) != 0};
        pieces.push_back(piece);
    }
    return pieces;
}

std::string input_text(const BiosKey& key) {
    return "{" + std::to_string(key.scan) + "," + std::to_string(key.ch) + "}";
}

std::string input_text(const MouseReport& report) {
    return "<mouse " + std::to_string(static_cast<int>(report.button)) +
           (report.pressed ? " down " : " up ") + std::to_string(report.row) + "," +
           std::to_string(report.col) + ">";
}

std::string inputs_text(const std::vector<TerminalInput>& inputs) {
    std::string text;
    for (const TerminalInput& input : inputs)
        text += std::visit([](const auto& item) { return input_text(item); }, input) + " ";
    return text;
}

class TimedRun {
  public:
    TimedRun(const Setup& setup)
        : decoder_(setup.escape_delay_ms, setup.charset, setup.terminal_keys),
          delay_ms_(setup.escape_delay_ms) {}

    void take_inputs(int64_t now_ms) {
        while (std::optional<TerminalInput> input = decoder_.next_input(now_ms))
            inputs_.push_back(*input);
        check_wait_limit(now_ms);
    }

    // Sleeps until the piece comes; something else may wake the wait in the
    // middle of the pause, and the wait limit may end it before the piece.
    void wait_for(const Piece& piece) {
        const int64_t arrival_ms = now_ms_ + piece.pause_ms;
        if (piece.asked_in_pause) {
            sleep_until(now_ms_ + piece.pause_ms / 2);
            take_inputs(now_ms_);
        }
        sleep_until(arrival_ms);
    }

    void receive(const Piece& piece) {
        decoder_.feed(piece.bytes, now_ms_);
        take_inputs(now_ms_);
    }

    // The last wait, with nothing more to come.
    void finish() {
        sleep_until(now_ms_ + delay_ms_);
        fuzz_check(!decoder_.has_pending_bytes(), "nothing is left pending after the escape delay");
    }

    const std::vector<TerminalInput>& inputs() const { return inputs_; }

  private:
    void sleep_until(int64_t then_ms) {
        const std::optional<int> limit = decoder_.wait_limit_ms(now_ms_);
        if (limit && now_ms_ + *limit <= then_ms) take_inputs(now_ms_ + *limit);
        now_ms_ = then_ms;
    }

    void check_wait_limit(int64_t now_ms) const {
        const std::optional<int> limit = decoder_.wait_limit_ms(now_ms);
        fuzz_check(limit.has_value() == decoder_.has_pending_bytes(),
                   "a wait limit is given exactly while bytes are pending");
        fuzz_check(!limit || (*limit >= 0 && *limit <= delay_ms_),
                   "the wait limit lies within the escape delay");
    }

    KeyDecoder decoder_;
    int delay_ms_;
    int64_t now_ms_ = 0;
    std::vector<TerminalInput> inputs_;
};

// The keys and reports of one burst given to a fresh decoder at once.
std::vector<TerminalInput> inputs_of_whole(const Setup& setup, const std::string& burst) {
    TimedRun run(setup);
    run.receive(Piece{burst, 0, false});
    run.finish();
    return run.inputs();
}

// A pause of the escape delay since the last byte ends a burst.
std::vector<TerminalInput> inputs_by_bursts(const Setup& setup, const std::vector<Piece>& pieces) {
    std::vector<TerminalInput> inputs;
    const auto decode_burst = [&](const std::string& burst) {
        for (const TerminalInput& input : inputs_of_whole(setup, burst))
            inputs.push_back(input);
    };
    std::string burst;
    int64_t since_last_byte_ms = 0;
    for (const Piece& piece : pieces) {
        since_last_byte_ms += piece.pause_ms;
        if (piece.bytes.empty()) continue;
        if (since_last_byte_ms >= setup.escape_delay_ms && !burst.empty()) {
            decode_burst(burst);
            burst.clear();
        }
        burst += piece.bytes;
        since_last_byte_ms = 0;
    }
    decode_burst(burst);
    return inputs;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput input(data, size);
    const Setup setup = read_setup(input);
    const std::vector<Piece> pieces = read_pieces(input, setup.escape_delay_ms);

    TimedRun run(setup);
    for (const Piece& piece : pieces) {
        run.wait_for(piece);
        run.receive(piece);
    }
    run.finish();
    const std::vector<TerminalInput> expected = inputs_by_bursts(setup, pieces);
    if (run.inputs() != expected) {
        std::string all;
        for (const Piece& piece : pieces)
            all += "[" + std::to_string(piece.pause_ms) + "ms]" + printable(piece.bytes);
        fuzz_fail("the keys do not depend on how the bytes were split or when they were asked for",
                  all + "\ngave     " + inputs_text(run.inputs()) + "\nexpected " +
                      inputs_text(expected));
    }
    return 0;
}
