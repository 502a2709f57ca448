// The text beside the cells of video memory, the clusters it names, and the
// looks of the attribute bytes.
//
// A cluster is kept once however many cells show it, under a number that
// stays while the PC runs: what a screen shows again and again costs
// nothing more, and a cell's text stays one word that scrolls and saved
// areas copy as they copy the cell.
#include <cassert>

#include "platform/pc/pc.h"

namespace {

// Room for the clusters of any real document; past it, marks are dropped.
constexpr size_t kMostClusters = size_t{1} << 16;

}  // namespace

VideoText* video_text(uint16_t segment) {
    assert(segment == kMonoSegment || segment == kColourSegment);
    return segment == kMonoSegment ? pc().mono_text.data() : pc().colour_text.data();
}

uint32_t video_text_cluster(std::u32string_view characters) {
    assert(!characters.empty());
    if (characters.size() == 1) return characters[0];
    Pc& p = pc();
    if (auto found = p.cluster_numbers.find(characters); found != p.cluster_numbers.end())
        return kTextCluster | found->second;
    if (p.clusters.size() >= kMostClusters) return characters[0];
    const auto number = static_cast<uint32_t>(p.clusters.size());
    p.clusters.emplace_back(characters);
    p.cluster_numbers.emplace(p.clusters.back(), number);
    return kTextCluster | number;
}

std::u32string_view video_text_cluster_characters(uint32_t character) {
    assert((character & kTextCluster) != 0);
    const Pc& p = pc();
    const uint32_t number = character & kTextCharacterBits;
    assert(number < p.clusters.size());
    return p.clusters[number];
}

void video_set_attribute_look(uint8_t attribute, const CellLook& look) {
    pc().attribute_looks[attribute] = look;
}

const CellLook& video_attribute_look(uint8_t attribute) {
    return pc().attribute_looks[attribute];
}
