#pragma once
// TalkingData game analytics as its native interface offers it: an account (registered by id,
// then its attributes), virtual-currency charges and missions. Fire and forget: nothing
// answers and nothing fails. Account handles stay valid for the life of the process. Null
// texts count as "".

#include <string>

namespace platform {

struct JavaVM;

class TDCCAccount {
public:
    // The account with this id (the same handle for the same id).
    static TDCCAccount* setAccount(const char* accountId);

    void setAccountName(const char* name);
    void setAccountType(int type);
    void setLevel(int level);
    void setGender(int gender);
    void setAge(int age);
    void setGameServer(const char* server);

    const std::string& accountId() const { return m_id; }

    explicit TDCCAccount(std::string accountId) : m_id(std::move(accountId)) {}

private:
    void record(const char* name, int value);
    void record(const char* name, const char* value);

    std::string m_id;
};

class TDCCVirtualCurrency {
public:
    static void onChargeRequest(const char* orderId, const char* iapId, double currencyAmount, const char* currencyType,
                                double virtualCurrencyAmount, const char* paymentType);
    static void onChargeSuccess(const char* orderId);
};

class TDCCMission {
public:
    static void onBegin(const char* missionId);
    static void onCompleted(const char* missionId);
    static void onFailed(const char* missionId, const char* cause);
};

// The analytics service's own JNI helper, given the Java VM at load time.
class TDGAJniHelper {
public:
    static void setJavaVM(JavaVM* vm);
    static JavaVM* getJavaVM();
};

} // namespace platform
