// Marked-up text from the server (mail, notices, popups): the parser and the rich-text label's layout.
// Every run is bounded by the text, a picture or font name is a plain relative name, sizes and
// shadows stay clamped, the runs keep one record per block, and the label's lines account for every
// drawn run.
#include "InputScope.h"

#include "SkeletonFramework/Kit/Resource/ResourceName.h"
#include "SkeletonFramework/Kit/RichText/CStringHTMLCache.h"
#include "SkeletonFramework/Kit/RichText/LabelExtHTML.h"

#include "engine/Log.h"
#include "engine/Object.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

void check(bool ok) {
    if (!ok)
        std::abort();
}

void checkRun(const CStringHTML& run, std::size_t textSize) {
    check(!run.text.empty() && run.text.size() <= textSize && run.value.size() <= textSize);
    check(run.font.size() <= kRichTextMaxFontBytes || run.font == kRichTextDefaultFont);
    check(run.size >= 0 && run.size <= kRichTextMaxSize);
    check(run.shadow >= 0 && run.shadow <= kRichTextMaxShadow);
    check(run.font == kRichTextDefaultFont || isPlainResourceName(run.font));
    if (run.picture) {
        check(isPlainResourceName(run.text));
        return;
    }
    for (std::size_t i = 1; i < run.text.size(); ++i)
        check((static_cast<unsigned char>(run.text[i]) & 0xC0) == 0x80);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    InputScope scope;
    const std::string text(reinterpret_cast<const char*>(data), size);
    CStringHTMLCache* cache = CStringHTMLCache::shareStringHTMLCache();

    const std::uint16_t start = size > 0 ? data[0] : 0;
    std::uint16_t counter = start;
    bool fellBack = false;
    const CStringHTMLRuns runs = cache->creatLabelExtHTML(text, counter, engine::Color3B{1, 2, 3}, fellBack);
    check(!fellBack || !runs.empty());
    check(runs.source().size() <= kRichTextMaxBytes && runs.blocks().size() <= runs.size());
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const CStringHTML run = runs[i];
        checkRun(run, text.size());
        // Past 65535 segments the 16-bit counter wraps, as it always has.
        if (text.size() > 300000)
            continue;
        if (fellBack)
            check(run.segment == counter);
        else
            check(run.segment >= start && run.segment < counter);
    }
    check(cache->getUTF8Count(text) <= static_cast<int>(text.size()));

    const float width = size > 1 ? static_cast<float>(data[1] % 128) : 0;
    LabelExtHTML* label =
        LabelExtHTML::create(text, engine::Size(width, 0), size > 2 ? data[2] % 3 : 0, kRichTextDefaultFont, 12,
                             engine::Color3B{255, 255, 255}, -128, false, 0.5f);
    check(label != nullptr);
    const std::vector<int>& starts = label->getRowStarts();
    check(starts.size() == label->getrowLabelSizeVtr().size() + 1);
    check(starts.back() == static_cast<int>(label->getJoinedRuns().size()));
    for (std::size_t i = 1; i < starts.size(); ++i)
        check(starts[i - 1] <= starts[i]);
    engine::PoolManager::drain();
    return 0;
}
