/*
 * Forwards player, payment and battle events to the TalkingData classes. One lazily created
 * instance holds the account pointer that setAccount obtains, and the attribute setters work on
 * that account. Charges and missions go through static calls and need no account here. Related
 * events are tied together by their ids: the order id for a charge, the composed mission id for a
 * battle.
 */
#include "app/TalkingControl.h"

#include "platform/TalkingData.h"

namespace {

TalkingControl* g_instance = nullptr;

const char* textOf(const char* text) {
    return text ? text : "";
}

} // namespace

TalkingControl* TalkingControl::shardeInstance() {
    if (!g_instance)
        g_instance = new TalkingControl;
    return g_instance;
}

void TalkingControl::purgeInstance() {
    delete g_instance;
    // Cleared so that the next shardeInstance call builds a new object. That one has no account,
    // so attributes are ignored again until setAccount.
    g_instance = nullptr;
}

void TalkingControl::setAccount(const char* accountId) {
    // A later call switches the account, and the setters then act on the new one. The pointer is
    // not deleted here.
    m_account = platform::TDCCAccount::setAccount(textOf(accountId));
}

void TalkingControl::setAccountName(const char* name) {
    if (!m_account)
        return;
    m_account->setAccountName(textOf(name));
}

void TalkingControl::setAccountType() {
    if (!m_account)
        return;
    m_account->setAccountType(kAccountType);
}

void TalkingControl::setLevel(int level) {
    if (!m_account)
        return;
    m_account->setLevel(level);
}

void TalkingControl::setGender(int) {
    if (!m_account)
        return;
    m_account->setGender(kGender);
}

void TalkingControl::setAge(int age) {
    if (!m_account)
        return;
    m_account->setAge(age);
}

void TalkingControl::setGameServer(const char* name) {
    if (!m_account)
        return;
    m_account->setGameServer(textOf(name));
}

void TalkingControl::onChargeRequest(const char* orderId, const char* itemId, double amount, const char* currencyType,
                                     double virtualAmount, const char* paymentType) {
    platform::TDCCVirtualCurrency::onChargeRequest(textOf(orderId), textOf(itemId), amount, textOf(currencyType),
                                                   virtualAmount, textOf(paymentType));
}

void TalkingControl::onChargeSuccess(const char* orderId) {
    platform::TDCCVirtualCurrency::onChargeSuccess(textOf(orderId));
}

std::string TalkingControl::missionId(char channel, char difficulty, int chapterId, int sectionId) {
    // char is unsigned on the phone: the bytes are taken as signed on every platform.
    return std::to_string(static_cast<signed char>(channel)) + "-" +
           std::to_string(static_cast<signed char>(difficulty)) + "-" + std::to_string(chapterId) + "-" +
           std::to_string(sectionId);
}

void TalkingControl::onMissionBegin(char channel, char difficulty, int chapterId, int sectionId) {
    // The end of a battle must be reported with the same four values, or its id will not match
    // this one. The id is a temporary whose characters last only until the call returns.
    platform::TDCCMission::onBegin(missionId(channel, difficulty, chapterId, sectionId).c_str());
}

void TalkingControl::onMissionCompleted(char channel, char difficulty, int chapterId, int sectionId) {
    platform::TDCCMission::onCompleted(missionId(channel, difficulty, chapterId, sectionId).c_str());
}

void TalkingControl::onMissionFailed(char channel, char difficulty, int chapterId, int sectionId, const char* cause) {
    platform::TDCCMission::onFailed(missionId(channel, difficulty, chapterId, sectionId).c_str(), textOf(cause));
}
