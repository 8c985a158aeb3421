#pragma once
// The runs of one parsed marked-up text, kept small: the text once, one record per segment that
// gave runs (its style, with its characters, font, value and picture name as byte ranges of the
// text), and per run only where its character starts. A run's full `CStringHTML` is built only
// when asked for, so memory grows with the text, never with characters times their style.
// Indexing past the end is a caller's fault, as with a vector; nothing here fails otherwise.

#include "SkeletonFramework/Kit/RichText/CStringHTML.h"

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

class CStringHTMLRuns {
public:
    struct Range {
        std::uint32_t begin = 0;
        std::uint32_t size = 0;
    };
    // What one segment gives each of its runs.
    struct Block {
        Range text; // the characters, or the picture name
        Range font; // empty: the default font
        Range value;
        std::uint32_t firstRun = 0;
        std::int32_t id = 0;
        engine::Color3B color{255, 255, 255};
        engine::Color3B outlineColor = kRichTextNoOutline;
        std::uint16_t segment = 0;
        std::uint8_t size = 0;
        std::uint8_t shadow = 0;
        bool underline = false;
        bool picture = false;
    };

    CStringHTMLRuns() = default;
    explicit CStringHTMLRuns(std::string text) : m_text(std::move(text)) {}

    std::size_t size() const { return m_runStarts.size(); }
    bool empty() const { return m_runStarts.empty(); }
    const std::deque<Block>& blocks() const { return m_blocks; }
    // One past the last run of block `index`.
    std::size_t endRun(std::size_t index) const;

    const Block& block(std::size_t run) const;
    std::string_view text(std::size_t run) const;
    std::string_view textOf(Range range) const { return std::string_view(m_text).substr(range.begin, range.size); }
    // The run's record without its text and value, the fields that can be long.
    CStringHTML style(std::size_t run) const;
    CStringHTML operator[](std::size_t run) const;
    // Every record, one per run, as a plain run list: only for short texts, as each record costs
    // about a hundred bytes and a copy of its block's value.
    operator std::vector<CStringHTML>() const;

    // The text the ranges point into.
    const std::string& source() const { return m_text; }
    // Parser side: `part` lies within the held text.
    Range rangeOf(std::string_view part) const;
    // A text block becomes one run per character (a byte and the bytes in 0x80..0xBF after it), a
    // picture block one run.
    void addBlock(Block block);

private:
    std::size_t blockIndex(std::size_t run) const;

    std::string m_text;
    // Deques: growing one never holds the old and the new storage at once.
    std::deque<Block> m_blocks;
    std::deque<std::uint32_t> m_runStarts;
    // Where the last lookup landed; a cache only, so a const reader may move it (main thread only).
    mutable std::size_t m_lastBlock = 0;
};
