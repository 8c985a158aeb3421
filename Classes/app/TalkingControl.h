#pragma once
// The game's only access to the analytics service: the player's account and its attributes,
// top-up requests and payments, and each battle as a mission that begins and then completes or
// fails under the same id. Fire and forget: nothing reports failure. Account operations do
// nothing until setAccount has registered the account. Null texts count as "".

#include <string>

namespace platform {
class TDCCAccount;
}

class TalkingControl {
public:
    // Created on first use; lives for the process.
    static TalkingControl* shardeInstance();
    // Deletes the instance (tests).
    static void purgeInstance();

    void setAccount(const char* accountId);
    void setAccountName(const char* name);
    // The account type the game always reports.
    void setAccountType();
    void setLevel(int level);
    // Reports gender 1 whatever it is given.
    void setGender(int gender);
    void setAge(int age);
    void setGameServer(const char* name);

    void onChargeRequest(const char* orderId, const char* itemId, double amount, const char* currencyType,
                         double virtualAmount, const char* paymentType);
    void onChargeSuccess(const char* orderId);

    // The mission id is "channel-difficulty-chapter-section", the two bytes taken as signed.
    void onMissionBegin(char channel, char difficulty, int chapterId, int sectionId);
    void onMissionCompleted(char channel, char difficulty, int chapterId, int sectionId);
    void onMissionFailed(char channel, char difficulty, int chapterId, int sectionId, const char* cause);

    static std::string missionId(char channel, char difficulty, int chapterId, int sectionId);

    static constexpr int kAccountType = 17;
    static constexpr int kGender = 1;

private:
    TalkingControl() = default;

    platform::TDCCAccount* m_account = nullptr;
};
