// The formatter with arbitrary formats and arguments of the kinds that its
// callers pass (an int for a plain directive and "*", a uint32_t with "l", a
// string that is never null for "s" and "p"). fmt_engine must give exactly
// what the reference reading of the grammar gives, and put_fmt must write
// that output, cut to its 160-character buffer (terminator included) and at
// its first NUL, at the row and column asked, touching no other cell.
//
// Input: the attribute byte, the format (a counted text), then the values
// of the arguments that the format takes, in order.
#include <cstdarg>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "screen/format.h"
#include "tests/fuzz/format_reference.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// Formats are passed with at most this many arguments; a longer one is cut.
constexpr size_t kMaxArguments = 6;
constexpr size_t kMaxFormatLength = 96;
constexpr size_t kMaxStringLength = 200;
constexpr size_t kPutFmtBufferChars = 160;
constexpr int kRow = 3;
constexpr int kCol = 17;
constexpr uint8_t kBlankAttr = 0x07;

void append_char(uint16_t ch, void* context) {
    static_cast<std::string*>(context)->push_back(static_cast<char>(ch));
}

std::string engine_output(const char* format, ...) {
    std::string out;
    va_list args;
    va_start(args, format);
    fmt_engine(append_char, &out, format, args);
    va_end(args);
    return out;
}

// Calls act with the values of args as a parameter list, each of its kind.
template <typename Act, typename... Values>
void with_arguments(const std::vector<FormatArg>& args, size_t next, Act& act, Values... values) {
    if constexpr (sizeof...(Values) < kMaxArguments) {
        if (next < args.size()) {
            const FormatArg& arg = args[next];
            switch (arg.kind) {
                case ArgKind::number:
                    return with_arguments(args, next + 1, act, values..., arg.number);
                case ArgKind::long_number:
                    return with_arguments(args, next + 1, act, values..., arg.long_number);
                case ArgKind::text:
                    return with_arguments(args, next + 1, act, values..., arg.text);
            }
        }
    }
    act(values...);
}

// The format, cut before it takes more arguments than callers pass.
std::string format_within_argument_limit(std::string format) {
    while (format_argument_kinds(format).size() > kMaxArguments)
        format.pop_back();
    return format;
}

std::vector<FormatArg> arguments_for(const std::string& format, FuzzInput& input,
                                     std::deque<std::string>& texts) {
    std::vector<FormatArg> args;
    for (ArgKind kind : format_argument_kinds(format)) {
        FormatArg arg{kind};
        if (kind == ArgKind::number) arg.number = static_cast<int>(input.u32());
        if (kind == ArgKind::long_number) arg.long_number = input.u32();
        if (kind == ArgKind::text)
            arg.text = texts.emplace_back(input.counted_text(kMaxStringLength)).c_str();
        args.push_back(arg);
    }
    return args;
}

// put_fmt shows the output up to its buffer's end or its first NUL, and
// nothing else on the screen changes.
void check_screen(const std::string& expected_output, uint8_t attr) {
    std::string shown = expected_output.substr(0, kPutFmtBufferChars - 1);
    shown = shown.substr(0, shown.find('\0'));
    const auto columns = static_cast<size_t>(pc_screen_columns());
    const size_t first_cell = kRow * columns + kCol;
    const uint8_t* memory = pc_active_video_memory();
    for (size_t cell = 0; cell < static_cast<size_t>(pc_screen_rows()) * columns; ++cell) {
        const bool written = cell >= first_cell && cell < first_cell + shown.size();
        const uint8_t ch = written ? static_cast<uint8_t>(shown[cell - first_cell]) : ' ';
        if (memory[cell * 2] != ch || memory[cell * 2 + 1] != (written ? attr : kBlankAttr)) {
            fuzz_fail("put_fmt writes its output where asked and nothing else",
                      "cell " + std::to_string(cell) + " of output " + printable(shown));
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput input(data, size);
    uint8_t attr = input.byte();
    if (attr == kBlankAttr) attr = 0x1F;
    std::string format(input.counted_text(kMaxFormatLength));
    format = format_within_argument_limit(format.substr(0, format.find('\0')));
    std::deque<std::string> texts;
    const std::vector<FormatArg> args = arguments_for(format, input, texts);
    const std::string expected = reference_format(format, args);

    ScriptedHost host;
    start_for_run(host, PcConfig{});
    std::string produced;
    auto format_both = [&](auto... values) {
        produced = engine_output(format.c_str(), values...);
        put_fmt(kRow, kCol, attr, format.c_str(), values...);
    };
    with_arguments(args, 0, format_both);
    if (produced != expected) {
        fuzz_fail("fmt_engine gives what the grammar says",
                  "format " + printable(format) + "\ngave     " + printable(produced) +
                      "\nexpected " + printable(expected));
    }
    check_screen(expected, attr);
    finish_run(PcConfig{});
    return 0;
}
