// The fuzz targets without libFuzzer: runs a target once on every file of
// the directories (or files) named on the command line, so that the seed
// corpora and the regression files of past findings are replayed by every
// test run. Names that begin with a dot are skipped, and so is a missing
// directory (a target without regressions has none). The paths are used as
// given, each input read when its turn comes, as libFuzzer reads them: a
// target that left the current directory changed would fail the replay.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

namespace fs = std::filesystem;

void collect_inputs(const fs::path& place, std::vector<fs::path>& inputs) {
    if (fs::is_regular_file(place)) {
        inputs.push_back(place);
        return;
    }
    if (!fs::is_directory(place)) return;
    std::vector<fs::path> found;
    for (const fs::directory_entry& entry : fs::directory_iterator(place)) {
        if (entry.is_regular_file() && entry.path().filename().string().front() != '.')
            found.push_back(entry.path());
    }
    std::sort(found.begin(), found.end());
    inputs.insert(inputs.end(), found.begin(), found.end());
}

// Null when the file cannot be opened.
std::optional<std::vector<uint8_t>> read_input(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>());
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<fs::path> inputs;
    for (int i = 1; i < argc; ++i)
        collect_inputs(argv[i], inputs);
    if (inputs.empty()) {
        std::fprintf(stderr, "no inputs to replay\n");
        return 1;
    }
    for (const fs::path& input : inputs) {
        std::fprintf(stderr, "replaying %s\n", input.c_str());
        const std::optional<std::vector<uint8_t>> bytes = read_input(input);
        if (!bytes) {
            std::fprintf(stderr, "cannot read %s from %s\n", input.c_str(),
                         fs::current_path().c_str());
            return 1;
        }
        LLVMFuzzerTestOneInput(bytes->data(), bytes->size());
    }
    std::fprintf(stderr, "replayed %zu inputs\n", inputs.size());
    return 0;
}
