/*
 * Maps run numbers to their bytes and style. addBlock appends a block and the byte offset where
 * each of its runs starts, and sets firstRun itself, so the blocks stay sorted for the binary
 * search in blockIndex. The readers find the owning block there and cut views or build records
 * from the shared text.
 */
#include "SkeletonFramework/Kit/RichText/CStringHTMLRuns.h"

#include <algorithm>

namespace {

bool isContinuationByte(char c) {
    const auto b = static_cast<unsigned char>(c);
    return b >= 0x80 && b <= 0xBF;
}

} // namespace

std::size_t CStringHTMLRuns::endRun(std::size_t index) const {
    return index + 1 < m_blocks.size() ? m_blocks[index + 1].firstRun : m_runStarts.size();
}

std::size_t CStringHTMLRuns::blockIndex(std::size_t run) const {
    // Runs are mostly asked for in order: the block of the last answer, or the one after it.
    for (std::size_t index = m_lastBlock; index < m_blocks.size() && index <= m_lastBlock + 1; ++index) {
        if (run >= m_blocks[index].firstRun && run < endRun(index)) {
            m_lastBlock = index;
            return index;
        }
    }
    // The block before the first one that starts after the run owns it. With firstRun values 0, 5,
    // 5, 9, run 5 gives block 2, as block 1 has no runs. At least one block must exist.
    const auto after = std::upper_bound(m_blocks.begin(), m_blocks.end(), run,
                                        [](std::size_t r, const Block& b) { return r < b.firstRun; });
    m_lastBlock = static_cast<std::size_t>(after - m_blocks.begin()) - 1;
    return m_lastBlock;
}

const CStringHTMLRuns::Block& CStringHTMLRuns::block(std::size_t run) const {
    return m_blocks[blockIndex(run)];
}

std::string_view CStringHTMLRuns::text(std::size_t run) const {
    const std::size_t index = blockIndex(run);
    const Block& owner = m_blocks[index];
    const std::uint32_t begin = m_runStarts[run];
    // The last run ends with its block's text, because the next start belongs to another block and
    // may have markup before it.
    const bool lastOfBlock = run + 1 == endRun(index);
    const std::uint32_t end = lastOfBlock ? owner.text.begin + owner.text.size : m_runStarts[run + 1];
    return std::string_view(m_text).substr(begin, end - begin);
}

CStringHTML CStringHTMLRuns::style(std::size_t run) const {
    const Block& b = block(run);
    CStringHTML record;
    record.color = b.color;
    if (b.font.size > 0)
        record.font = textOf(b.font);
    record.underline = b.underline;
    record.size = b.size;
    record.id = b.id;
    record.picture = b.picture;
    record.shadow = b.shadow;
    record.outlineColor = b.outlineColor;
    record.segment = b.segment;
    return record;
}

CStringHTML CStringHTMLRuns::operator[](std::size_t run) const {
    CStringHTML record = style(run);
    record.text = text(run);
    record.value = textOf(block(run).value);
    return record;
}

CStringHTMLRuns::operator std::vector<CStringHTML>() const {
    std::vector<CStringHTML> records;
    records.reserve(size());
    for (std::size_t run = 0; run < size(); ++run)
        records.push_back((*this)[run]);
    return records;
}

CStringHTMLRuns::Range CStringHTMLRuns::rangeOf(std::string_view part) const {
    // An empty view may point outside the held text, so it is answered before the pointer
    // subtraction.
    if (part.empty())
        return {};
    return {static_cast<std::uint32_t>(part.data() - m_text.data()), static_cast<std::uint32_t>(part.size())};
}

void CStringHTMLRuns::addBlock(Block block) {
    block.firstRun = static_cast<std::uint32_t>(m_runStarts.size());
    m_blocks.push_back(block);
    if (block.picture) {
        m_runStarts.push_back(block.text.begin);
        return;
    }
    const std::uint32_t end = block.text.begin + block.text.size;
    // The first byte starts a run even if it is a continuation byte, so no byte is lost. A block
    // at 10 holding 61 C3 A9 gives the starts 10 and 11.
    for (std::uint32_t at = block.text.begin; at < end; ++at)
        if (at == block.text.begin || !isContinuationByte(m_text[at]))
            m_runStarts.push_back(at);
}
