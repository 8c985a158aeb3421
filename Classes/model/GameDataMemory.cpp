/*
 * Releases the model's stored data, one part per method, with a combined call for many of them at
 * once. Parts held by a smart pointer become null, so code that uses them has to test for that,
 * while the lists and bags are just emptied.
 */
#include "model/GameData.h"

#include "model/Play.h"

void GameData::clearMemory_Variable_Const() {
    variable_Const.reset();
}

void GameData::clearMemory_DownLine_Kid() {
    copyFb_Kids.clear();
    athletics_Kids.clear();
}

void GameData::clearMemory_HomePage() {
    homePageData.reset();
}

void GameData::clearMemory_Mail() {
    mailData.reset();
}

void GameData::clearMemory_Market() {
    marketData.reset();
}

void GameData::clearMemory_Troops() {
    troopsData.reset();
}

void GameData::clearMemory_Social() {
    friendsData.reset();
}

void GameData::clearMemory_Activity() {
    activityData.reset();
}

void GameData::clearMemory_Achievement() {
    achievement.reset();
}

void GameData::clearMemory_Debriefing() {
    debriefing.reset();
}

void GameData::clearMemory_WorldCopyFB() {
    worldCopyFBData.reset();
}

void GameData::clearMemory_AttendanceBook() {
    attendanceBook.reset();
}

void GameData::clearMemory_Reward_Centre() {
    reward_Centre.reset();
}

// With all set the whole object goes; otherwise only its list is emptied and the other fields
// survive.
void GameData::clearMemory_Lansquenet(bool all) {
    if (!lansquenetData)
        return;
    if (all) {
        lansquenetData.reset();
        return;
    }
    lansquenetData->lansquenets.clear();
}

void GameData::clearMemory_Play() {
    play.reset();
}

void GameData::clearMemory_Embattle() {
    embattleData.reset();
}

// Empties the battle's combatants and, with all set, also nulls the caller's pointer, which is why
// it comes by reference. Without all, both the record and the pointer stay usable.
void GameData::clearMemory_Battle_Combatant(BattleData*& battle, bool all) {
    if (battle == nullptr)
        return;
    battle->clearCombatants();
    if (!all)
        return;
    // Only the model's own record is ours to free; any other belongs to whoever built it.
    if (battle == battleData.get())
        battleData.reset();
    battle = nullptr;
}

void GameData::clearMemory_MyGoodsKanpsack() {
    // Cleared ahead of the owning index, so the table does not hold pointers to freed items in
    // between. The card bag keeps the same order.
    myGoodsKnapsack_Table.clear();
    myGoodsKnapsack.clear();
}

void GameData::clearMemory_MyCardsKanpsack() {
    myCardsKnapsack_Table.clear();
    myCardsKnapsack.clear();
    // Comes last, when the cards are gone and the lookup is empty.
    repointTroopCards();
}

void GameData::clearMemory_Hero() {
    hero.reset();
}

void GameData::clearMemory_GoodsInMemory() {
    goodsInMemory.clear();
}

void GameData::clearMemory_CardsInMemory() {
    cardsInMemory.clear();
}

// Leaves both bags, the hero and the two in-memory stores untouched; each of those has its own
// clear method.
void GameData::clearMemory_All() {
    clearMemory_Variable_Const();
    clearMemory_HomePage();
    clearMemory_DownLine_Kid();
    clearMemory_Troops();
    clearMemory_Activity();
    clearMemory_Achievement();
    clearMemory_Debriefing();
    clearMemory_WorldCopyFB();
    clearMemory_Lansquenet(true);
    clearMemory_Embattle();
    // A named variable is needed because the method takes a reference to a pointer, which the
    // temporary from get() cannot bind to. It equals the model's own record, so that record is
    // freed.
    BattleData* battle = battleData.get();
    clearMemory_Battle_Combatant(battle, true);
    clearMemory_Social();
    clearMemory_Market();
    clearMemory_AttendanceBook();
    clearMemory_Reward_Centre();
    clearMemory_Mail();
    clearMemory_Play();
}
