// Writes a file of log-like lines for the benchmark: the same bytes for the
// same size on every machine, so that runs can be compared. A line holds 20
// to 207 characters (21 to 208 bytes with its LF), most of them short, like
// the lines of a service's log: a time stamp, a level, a component and a
// message with numbers and hex identifiers. A topic marker ("^PART n")
// stands every 2^20 lines, none among the first 2^19, so that the file has
// a table of contents and its first screens are plain log.
//
//   korvane_make_log PATH BYTES lf|crlf|utf8
//
// The CR LF file holds the same lines as the LF file of the same size; only
// its line ends differ (so it is larger by one byte a line). The UTF-8 file
// (LF line ends) is a log of an international service instead: nine lines
// in ten name their site after the time stamp (a city with accents, or in
// kanji), and half of the messages are in German, French, Polish, Greek,
// Russian, Japanese or Chinese, so that most lines have characters of two
// or three bytes and some a run of CJK. Lengths there count bytes, and a line is
// never cut inside a character.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr size_t kShortestText = 20;
constexpr size_t kLongestText = 207;
constexpr uint64_t kLinesPerTopic = uint64_t{1} << 20;

// splitmix64: small, fast and the same everywhere.
class Random {
  public:
    explicit Random(uint64_t seed) : state_(seed) {}
    uint64_t next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    size_t below(size_t bound) { return static_cast<size_t>(next() % bound); }
    size_t between(size_t low, size_t high) { return low + below(high - low + 1); }

  private:
    uint64_t state_;
};

const char* const kLevels[] = {"INFO ", "DEBUG", "WARN ", "ERROR", "TRACE"};
const char* const kComponents[] = {"auth",  "cache", "db",     "http",   "queue",
                                   "sched", "store", "worker", "mailer", "billing"};
const char* const kMessages[] = {
    "request completed",
    "cache miss for key",
    "connection opened from",
    "retrying after timeout",
    "flushed pages to disk",
    "user login accepted",
    "job finished in",
    "slow query took",
    "payload rejected: bad checksum",
    "opened file",
    "closing idle connection",
    "rotated log segment",
    "health check passed",
    "rate limit reached for",
    "committed transaction",
};
const char* const kFields[] = {"user=",     "status=", "bytes=", "trace=",   "path=/api/v2/orders/",
                               "host=node", "ms=",     "id=",    "retries=", "region=eu-"};
// The UTF-8 file's own words; none of them folds to "zürich", the text the
// benchmark looks for beyond ASCII.
const char* const kWorldMessages[] = {
    "Anfrage für Kunde erledigt",
    "Verbindung geschlossen: Zeitüberschreitung",
    "requête terminée après échec",
    "connexion refusée: clé expirée",
    "żądanie odrzucone przez serwer",
    "αίτημα ολοκληρώθηκε",
    "соединение закрыто клиентом",
    "ユーザーがログインしました",
    "注文の処理が完了しました",
    "请求已完成，耗时",
    "缓存未命中，键为",
};
const char* const kSites[] = {
    "München", "Köln",  "Genève", "São Paulo", "Kraków", "Malmö", "Århus",
    "Łódź",    "Cádiz", "Gävle",  "Reykjavík", "Níkaia", "東京",  "大阪",
};

// Mostly short lines, a quarter of them long: about 80 characters on average.
size_t pick_text_length(Random& random) {
    return random.below(5) < 4 ? random.between(kShortestText, 100)
                               : random.between(101, kLongestText);
}

void append_number(std::string& text, Random& random) {
    text += std::to_string(random.below(1000000));
}

void append_hex(std::string& text, Random& random) {
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(random.next()));
    text += hex;
}

// The start of a character: no UTF-8 continuation byte.
bool starts_character(char ch) {
    return (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
}

// A line of exactly length bytes with no trailing blank; in the UTF-8 file
// up to three bytes shorter, so as to end with a whole character.
std::string make_text(Random& random, uint64_t line_no, size_t length, bool utf8) {
    char stamp[40];
    const uint64_t ms = 1'800'000'000'000ull + line_no * 7;
    std::snprintf(stamp, sizeof stamp, "2027-01-%02u %02u:%02u:%02u.%03u ",
                  static_cast<unsigned>(1 + ms / 86'400'000 % 28),
                  static_cast<unsigned>(ms / 3'600'000 % 24),
                  static_cast<unsigned>(ms / 60'000 % 60), static_cast<unsigned>(ms / 1000 % 60),
                  static_cast<unsigned>(ms % 1000));
    std::string text = stamp;
    if (utf8 && random.below(10) != 0) {
        text += kSites[random.below(std::size(kSites))];
        text += ' ';
    }
    text += kLevels[random.below(std::size(kLevels))];
    text += " [";
    text += kComponents[random.below(std::size(kComponents))];
    text += "] ";
    const bool world = utf8 && random.below(2) == 0;
    text += world ? kWorldMessages[random.below(std::size(kWorldMessages))]
                  : kMessages[random.below(std::size(kMessages))];
    while (text.size() < length) {
        text += ' ';
        text += kFields[random.below(std::size(kFields))];
        if (random.below(3) == 0) {
            append_hex(text, random);
        } else {
            append_number(text, random);
        }
    }
    while (length > 0 && !starts_character(text[length]))
        --length;
    text.resize(length);
    if (!text.empty() && text.back() == ' ') text.back() = '.';
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string form = argc == 4 ? argv[3] : "";
    if (form != "lf" && form != "crlf" && form != "utf8") {
        std::fprintf(stderr, "usage: %s PATH BYTES lf|crlf|utf8\n", argv[0]);
        return 2;
    }
    const uint64_t text_budget = std::strtoull(argv[2], nullptr, 10);
    const bool utf8 = form == "utf8";
    const char* line_end = form == "crlf" ? "\r\n" : "\n";
    FILE* out = std::fopen(argv[1], "wb");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    Random random(0x6B6F7276616E65ull);
    // The LF form of the file is text_budget bytes; the last line takes what is left.
    uint64_t written = 0;
    for (uint64_t line_no = 0; written < text_budget; ++line_no) {
        const uint64_t left = text_budget - written - 1;
        size_t length = pick_text_length(random);
        if (left <= kLongestText) {
            length = static_cast<size_t>(left);
        } else if (left < length + kShortestText + 1) {
            length = static_cast<size_t>(left) - kShortestText - 1;
        }
        const std::string text = line_no % kLinesPerTopic == kLinesPerTopic / 2
                                     ? "^PART " + std::to_string(line_no / kLinesPerTopic + 1)
                                     : make_text(random, line_no, length, utf8);
        std::fputs(text.c_str(), out);
        std::fputs(line_end, out);
        written += text.size() + 1;
    }
    if (std::fclose(out) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
