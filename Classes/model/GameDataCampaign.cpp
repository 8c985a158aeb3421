/*
 * Decodes campaign map and mercenary replies into the GameData model and passes changes on to the
 * screens that show them. The helpers in the unnamed namespace read records in wire order and
 * return false once the stream has failed, while the recv_ methods decide what becomes of the
 * result. Full loads are built in local objects and moved into worldCopyFBData or lansquenetData
 * after the body has been read whole, so a short reply leaves the old data standing. Replies that
 * change one chapter or section look it up in worldCopyFBData, so the map must be loaded before
 * they can have an effect.
 */
#include "model/GameData.h"

#include "model/ModelSupport.h"
#include "model/records/WipeOutData.h"

#include "net/ByteArray.h"

#include "engine/Log.h"

#include <utility>

using model_support::openScreen;

namespace {

// The least each entry can take on the wire, so a count that cannot fit is refused before anything is sized.
constexpr std::size_t kMinChapterBytes = 30;
// The fixed fields of readSection take 19 bytes, its two strings at least 2 each and the reward
// count 1, which makes 24. Set too high, this would refuse good replies; set too low, it merely
// weakens the check.
constexpr std::size_t kMinSectionBytes = 24;
constexpr std::size_t kMinChestEntryBytes = 7;
constexpr std::size_t kMinIdBytes = 4;
constexpr std::size_t kMinPairBytes = 4;
// An empty title takes 2 bytes, exp and money 4 each and an empty reward list 1, together 11.
constexpr std::size_t kMinRunBytes = 11;
// With an empty caption readMercenary takes 4 + 4 + 1 + 4 + 2 = 15 bytes itself, which leaves 58
// for the card. A change to either layout has to be matched here.
constexpr std::size_t kMinMercenaryBytes = 73;

// Difficulties are numbered from 0, so 2 leaves room for three sets of chapters. A reply with a
// higher number is read but not stored.
constexpr int kLastDifficulty = 2;
constexpr const char* kPlayTable = "dialogue/play.csv";

// A chest or section reward entry: headline, second and third integer.
bool readEntries(ByteArray& in, std::vector<IntroduceStruct>& entries) {
    const std::size_t count = in.readCount8(kMinChestEntryBytes);
    if (in.failed())
        return false;
    entries.resize(count);
    for (IntroduceStruct& entry : entries) {
        entry.headline = in.read_string();
        // Index 0 of values is not on the wire and keeps whatever IntroduceStruct starts with.
        entry.values[1] = in.read_int();
        entry.values[2] = in.read_char();
    }
    // The loop does not test each read, so this one check covers the whole list and relies on
    // failed() staying set once a read has run short. On false the entries may be partly filled
    // and must not be used.
    return !in.failed();
}

// Each read takes the next bytes of the stream, so the order of these lines is the wire format: a
// line moved, added or dropped shifts the fields after it.
bool readSection(ByteArray& in, CopyFb_Section& section) {
    section.sID = in.read_int();
    section.nickName = in.read_string();
    section.pictureNo = in.read_int();
    section.costPhy = in.read_char();
    section.times = in.read_char();
    section.introduction.values[1] = in.read_short();
    section.introduction.headline = in.read_string();
    section.introduction.type = in.read_char();
    if (!readEntries(in, section.rewardVec))
        return false;
    section.rewardCount = static_cast<std::int8_t>(section.rewardVec.size());
    section.status = in.read_char();
    section.star = in.read_char();
    section.plot = in.read_char();
    section.dialogueID = in.read_short();
    section.boss = in.read_char();
    return !in.failed();
}

// headerValue comes from the header of the reply, not from the chapter's own bytes, so the
// chapters of one reply share the same openLevel. On false the chapter is partly filled and the
// caller drops it.
bool readChapter(ByteArray& in, std::int16_t headerValue, CopyFb_Chapter& chapter) {
    chapter.CID = in.read_int();
    chapter.pictureNo = in.read_short();
    chapter.nickName = in.read_string();
    chapter.effectNo = in.read_int();
    chapter.valueC = in.read_char();
    chapter.openLevel = headerValue;
    chapter.status = in.read_char();
    chapter.star = in.read_char();
    chapter.posX = in.read_short();
    chapter.posY = in.read_short();
    const std::size_t ids = in.readCount8(kMinIdBytes);
    if (in.failed())
        return false;
    chapter.storyList.resize(ids);
    for (std::int32_t& id : chapter.storyList)
        id = in.read_int();
    const std::size_t pairs = in.readCount8(kMinPairBytes);
    // This also catches a storyList that ran short, since the loop above does not test its reads.
    if (in.failed())
        return false;
    chapter.pairCount = static_cast<std::int8_t>(pairs);
    // The two vectors run in parallel, entry i of each belonging to the same pair. Two pairs sent
    // as 3, 7, 4, 9 give pairFirst 3, 4 and pairSecond 7, 9.
    chapter.pairFirst.resize(pairs);
    chapter.pairSecond.resize(pairs);
    for (std::size_t i = 0; i < pairs; ++i) {
        chapter.pairFirst[i] = in.read_short();
        chapter.pairSecond[i] = in.read_short();
    }
    const std::size_t sections = in.readCount8(kMinSectionBytes);
    if (in.failed())
        return false;
    // This is the number sent, not the number kept: three sections with ids 11, 12 and 11 give a
    // count of 3 but two map entries.
    chapter.sectionCount = static_cast<std::int8_t>(sections);
    for (std::size_t i = 0; i < sections; ++i) {
        auto section = std::make_unique<CopyFb_Section>();
        if (!readSection(in, *section))
            return false;
        const std::int32_t id = section->sID;
        // The first section with a given id is kept. A repeated one stays in the local pointer and
        // is freed at the end of this pass.
        chapter.sectionMap.try_emplace(id, std::move(section));
    }
    chapter.rewardState_0 = in.read_char();
    chapter.rewardStr_0 = in.read_string();
    if (!readEntries(in, chapter.rewardVec_0))
        return false;
    chapter.rewardState_1 = in.read_char();
    chapter.rewardStr_1 = in.read_string();
    // readEntries ends by testing failed(), so its result also covers the state and string read
    // just above.
    return readEntries(in, chapter.rewardVec_1);
}

// One mercenary: its card, then its own fields.
bool readMercenary(GameData& model, ByteArray& in, Lansquenet& mercenary) {
    model.assignmentCard(mercenary.card.get(), &in, false);
    mercenary.combatValue = in.read_int();
    mercenary.cost = in.read_int();
    mercenary.badge = in.read_char();
    mercenary.id = in.read_int();
    mercenary.caption = in.read_string();
    return !in.failed();
}

// Hands back the number sent through count, which exceeds offer.size() if ids repeat. On false the
// map may already hold some mercenaries, so callers pass a temporary one and drop it.
bool readMercenaries(GameData& model, ByteArray& in, std::map<std::int32_t, std::unique_ptr<Lansquenet>>& offer,
                     std::size_t& count) {
    count = in.readCount8(kMinMercenaryBytes);
    if (in.failed())
        return false;
    for (std::size_t i = 0; i < count; ++i) {
        auto mercenary = std::make_unique<Lansquenet>();
        if (!readMercenary(model, in, *mercenary))
            return false;
        const std::int32_t id = mercenary->id;
        offer.try_emplace(id, std::move(mercenary));
    }
    return !in.failed();
}

} // namespace

// The chapter stays owned by worldCopyFBData and dies when a difficulty 0 reply replaces that
// object, so look it up again rather than keep the pointer.
CopyFb_Chapter* GameData::getChapter(int difficulty, std::int32_t chapterId) const {
    if (!worldCopyFBData)
        return nullptr;
    return worldCopyFBData->chapter(difficulty, chapterId);
}

// The section can be changed through the result although the chapter is const here, because
// constness of the map does not reach the objects its unique_ptrs point to.
CopyFb_Section* GameData::getSection(int difficulty, std::int32_t chapterId, std::int32_t sectionId) const {
    const CopyFb_Chapter* chapter = getChapter(difficulty, chapterId);
    if (chapter == nullptr)
        return nullptr;
    return record_maps::find(chapter->sectionMap, sectionId);
}

// Takes one difficulty per reply. With three difficulties, replies 0, 1 and 2 are merged into one
// object and reply 2 counts the loading step. Difficulty 0 has to come first, since it wipes what
// is held.
void GameData::recv_Data_WorldCopyFBData(ByteArray* body, ActionId actionId) {
    if (body == nullptr)
        return;
    ByteArray& in = *body;
    const int difficulties = in.read_char();
    const int difficulty = in.read_char();
    const std::int16_t headerValue = in.read_short();
    const std::size_t count = in.readCount8(kMinChapterBytes);
    WorldCopyFBData::Chapters chapters;
    for (std::size_t i = 0; i < count; ++i) {
        auto chapter = std::make_unique<CopyFb_Chapter>();
        // False means the stream has failed, so leaving the loop leads to the failed() test below.
        // Returning here instead would skip the loading step and stall its count.
        if (!readChapter(in, headerValue, *chapter))
            break;
        const std::int32_t id = chapter->CID;
        chapters.try_emplace(id, std::move(chapter));
    }
    // Only the last difficulty's reply counts a step, whether or not its body was whole.
    const bool last = difficulty >= difficulties - 1;
    if (in.failed()) {
        noteIncomplete(actionId);
    } else {
        // Clearing waits until the body has been read whole, so a short difficulty 0 reply leaves
        // the earlier map in place.
        if (difficulty <= 0) {
            clearMemory_WorldCopyFB();
            worldCopyFBData = std::make_unique<WorldCopyFBData>();
            engine::log("------------->清除世界地图数据内存<---------------");
        }
        // A later difficulty with no data before it starts the data rather than being lost.
        if (!worldCopyFBData)
            worldCopyFBData = std::make_unique<WorldCopyFBData>();
        if (difficulty <= kLastDifficulty) {
            // A chapter id already held for this difficulty keeps its record, so a repeated reply
            // for difficulty 1 or 2 does not undo statuses changed since.
            WorldCopyFBData::Chapters& map = worldCopyFBData->chapters(difficulty);
            for (auto& [id, chapter] : chapters)
                map.try_emplace(id, std::move(chapter));
        }
    }
    if (last)
        loadingStep("WorldCopyFB Data is loading over");
}

// Applies the outcome of a section: first to the chapter and section it names, then to the next
// ones. The fields are read in full before the first write, so a short body leaves the model
// unchanged.
void GameData::recv_Data_WorldCopyFB_Mod(ByteArray* body, ActionId actionId) {
    if (body == nullptr)
        return;
    ByteArray& in = *body;
    const std::int8_t difficulty = in.read_char();
    const std::int32_t chapterId = in.read_int();
    const std::int8_t chapterStatus = in.read_char();
    const std::int8_t chapterStar = in.read_char();
    const std::int8_t threeStar = in.read_char();
    const std::int8_t fiveStar = in.read_char();
    const std::int32_t sectionId = in.read_int();
    const std::int8_t times = in.read_char();
    const std::int8_t sectionStatus = in.read_char();
    const std::int8_t sectionStar = in.read_char();
    const std::int32_t nextChapterId = in.read_int();
    const std::int8_t nextChapterStatus = in.read_char();
    const std::int32_t nextSectionId = in.read_int();
    const std::int8_t nextSectionStatus = in.read_char();
    if (in.failed()) {
        noteIncomplete(actionId);
        return disappear(actionId);
    }
    engine::log("难度值:%d 章ID:%d 过关状态:%d 星级:%d是否领取本章三星奖励:%d是否领取本章五星奖励:%d 节ID:%d 次数:%d "
                "过关状态:%d 过关星级:%d",
                difficulty, chapterId, chapterStatus, chapterStar, threeStar, fiveStar, sectionId, times, sectionStatus,
                sectionStar);
    CopyFb_Chapter* chapter = getChapter(difficulty, chapterId);
    if (chapter != nullptr) {
        chapter->status = chapterStatus;
        chapter->star = chapterStar;
        chapter->rewardState_0 = threeStar;
        chapter->rewardState_1 = fiveStar;
        if (CopyFb_Section* section = record_maps::find(chapter->sectionMap, sectionId)) {
            section->times = times;
            section->status = sectionStatus;
            section->star = sectionStar;
        }
    }
    engine::log("是否过关 章ID:%d 过关状态:%d 节ID:%d 过关状态:%d", nextChapterId, nextChapterStatus, nextSectionId,
                nextSectionStatus);
    // This write comes second and wins if both ids name the same chapter. With both ids 5,
    // chapterStatus 1 and nextChapterStatus 2, chapter 5 ends with status 2 and still has the star
    // set above.
    if (CopyFb_Chapter* next = getChapter(difficulty, nextChapterId)) {
        next->status = nextChapterStatus;
        if (CopyFb_Section* section = record_maps::find(next->sectionMap, nextSectionId))
            section->status = nextSectionStatus;
    }
    disappear(actionId);
    // The map cannot be reopened on a chapter the model does not hold.
    if (PToGameWorld != nullptr && chapter != nullptr)
        PToGameWorld->gotoWroldCopyFB(worldCopyFBData.get(), chapter, static_cast<char>(1));
}

// Sets the state of one of a chapter's two rewards: 0 in which selects rewardState_0, and any
// other value rewardState_1. An unknown chapter changes nothing, but disappear still runs.
void GameData::recv_Data_WorldCopyFB_Get_Reward(ByteArray* body, ActionId actionId) {
    if (body == nullptr)
        return;
    ByteArray& in = *body;
    const std::int8_t difficulty = in.read_char();
    const std::int32_t chapterId = in.read_int();
    const std::int8_t which = in.read_char();
    const std::int8_t state = in.read_char();
    if (in.failed()) {
        noteIncomplete(actionId);
        return disappear(actionId);
    }
    engine::log("奖励领取---世界地图难度:%d CID:%d type:%d hasGet:%d", difficulty, chapterId, which, state);
    CopyFb_Chapter* chapter = getChapter(difficulty, chapterId);
    if (chapter != nullptr) {
        (which == 0 ? chapter->rewardState_0 : chapter->rewardState_1) = state;
        if (auto* screen = openScreen<WorldCopyFBView>(PToGameWorld))
            screen->updataCarnet(chapter);
    }
    disappear(actionId);
}

// The results go to the popup and are not stored in the model. The difficulty and the two ids are
// sent once and copied into each run.
void GameData::recv_Data_WorldCopyFB_WipeOut(ByteArray* body, ActionId actionId) {
    if (body == nullptr)
        return;
    ByteArray& in = *body;
    const std::int8_t difficulty = in.read_char();
    const std::int32_t chapterId = in.read_int();
    const std::int32_t sectionId = in.read_int();
    const std::size_t count = in.readCount8(kMinRunBytes);
    std::vector<WipeOutData> runs;
    runs.resize(count);
    for (WipeOutData& run : runs) {
        run.difficulty = difficulty;
        run.chapterID = chapterId;
        run.sectionID = sectionId;
        run.title = in.read_string();
        run.exp = in.read_int();
        run.money = in.read_int();
        if (!model_support::readRewards(*this, in, run.rewardVec))
            break;
    }
    if (in.failed()) {
        noteIncomplete(actionId);
        return disappear(actionId);
    }
    // The vector ends with this handler, so the screen must take what it needs during the call. If
    // there is no such screen, the results are dropped.
    if (auto* screen = openScreen<WorldCopyFBView>(PToGameWorld))
        screen->makeWipeOutPopu(runs);
    disappear(actionId);
}

void GameData::recv_Data_WorldCopyFB_Time(ByteArray* body, ActionId actionId) {
    if (body == nullptr)
        return;
    ByteArray& in = *body;
    const std::int8_t difficulty = in.read_char();
    const std::int32_t chapterId = in.read_int();
    const std::int32_t sectionId = in.read_int();
    const std::int8_t times = in.read_char();
    if (in.failed()) {
        noteIncomplete(actionId);
        return disappear(actionId);
    }
    // A section found here proves that its chapter exists, so the getChapter call below cannot
    // give null. The value sent replaces times rather than being added to it.
    if (CopyFb_Section* section = getSection(difficulty, chapterId, sectionId)) {
        section->times = times;
        if (auto* screen = openScreen<WorldCopyFBView>(PToGameWorld))
            screen->updataCarnet(getChapter(difficulty, chapterId));
    }
    disappear(actionId);
}

void GameData::recv_Data_LansquenetData(ByteArray* body, ActionId actionId) {
    if (body == nullptr)
        return;
    auto offer = std::make_unique<LansquenetData>();
    std::size_t count = 0;
    if (readMercenaries(*this, *body, offer->lansquenets, count)) {
        offer->count = static_cast<std::int8_t>(count);
        // The old offer is cleared after the new one has been read whole, never before, so a
        // failed read keeps it usable.
        clearMemory_Lansquenet(true);
        lansquenetData = std::move(offer);
        engine::log("-------------------->recv_Data_LansquenetData<------------------%zu", count);
    } else {
        noteIncomplete(actionId);
    }
    // Both steps are part of the initial load, whether or not this body was whole.
    loadingStep("Lansquenet Data is loading over");
    // This is given a table path instead of a reply body, so it does not depend on how the
    // mercenaries were read.
    recv_Data_PlayData(kPlayTable);
    loadingStep("play Data is loading over");
}

// Swaps the contents of an offer already loaded; without one the body is left unread. The new list
// goes into a local map first, so a short reply keeps the old mercenaries.
void GameData::recv_Data_Lansquenet_Refresh(ByteArray* body, ActionId actionId) {
    if (body == nullptr)
        return;
    if (!lansquenetData)
        return disappear(actionId);
    std::map<std::int32_t, std::unique_ptr<Lansquenet>> offer;
    std::size_t count = 0;
    if (!readMercenaries(*this, *body, offer, count)) {
        noteIncomplete(actionId);
        return disappear(actionId);
    }
    // Passing false matters: lansquenetData itself must survive this call, because the next line
    // writes through it. The full load passes true and then replaces the object.
    clearMemory_Lansquenet(false);
    lansquenetData->lansquenets = std::move(offer);
    lansquenetData->count = static_cast<std::int8_t>(count);
    engine::log("-------------------->recv_Data_Lansquenet_Refresh<------------------");
    if (auto* screen = openScreen<HireView>(PToGameWorld))
        screen->refreshLansquenet();
    disappear(actionId);
}
