// Account and entering the game: registration, login, server list, version check, role choice.
#include "net/GameApp.h"

#include "net/GameAppFields.h"

#include "engine/Log.h"

#include <cstdint>

using namespace engine;

void GameApp::send_Register(const std::string& account, const std::string& password) {
    send(1000, account, password);
}

void GameApp::send_Login(const std::string& account, const std::string& password, const std::string& version,
                         char channel) {
    send(1001, account, password, version, channel);
}

void GameApp::send_AreaServerList() {
    send(1002);
}

void GameApp::send_CheckVersion(const std::string& clientVersion, int resVersion) {
    send(1006, clientVersion, resVersion, "apk");
}

void GameApp::send_FastTrack(const std::string& version) {
    send(1009, version);
}

void GameApp::send_Actor_Login(long long playerId) {
    // The server keys roles by the low word of the id kept in "loginsrv.bin".
    send(10010, static_cast<std::int32_t>(playerId));
}

void GameApp::send_Actor_Create(char sex, const std::string& nickname) {
    send(10011, sex, nickname);
    log("发送的性别:%d", sex);
}

void GameApp::send_Actor_Troops(int troop) {
    send(10012, troop);
}

void GameApp::send_Game_Announcement() {
    send(10013);
}

void GameApp::send_Come_In_Game_World() {
    send(10019);
}
