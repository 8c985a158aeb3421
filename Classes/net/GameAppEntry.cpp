// Account, player and payment requests.
#include "net/GameApp.h"

#include "net/ByteArray.h"

#include "engine/Log.h"

#include <cstdint>

using namespace engine;

void GameApp::send_Register(const std::string& account, const std::string& password) {
    ByteArray* body = newBody();
    body->write_string(account);
    body->write_string(password);
    dispatch(1000, body);
}

void GameApp::send_Login(const std::string& account, const std::string& password, const std::string& version,
                         char channel) {
    ByteArray* body = newBody();
    body->write_string(account);
    body->write_string(password);
    body->write_string(version);
    body->write_byte(channel);
    dispatch(1001, body);
}

void GameApp::send_AreaServerList() {
    dispatch(1002, newBody());
}

void GameApp::send_CheckVersion(const std::string& clientVersion, int resVersion) {
    ByteArray* body = newBody();
    body->write_string(clientVersion);
    body->write_int(resVersion);
    body->write_string("apk");
    dispatch(1006, body);
}

void GameApp::send_FastTrack(const std::string& version) {
    ByteArray* body = newBody();
    body->write_string(version);
    dispatch(1009, body);
}

void GameApp::send_Actor_Login(long long playerId) {
    ByteArray* body = newBody();
    // The server keys roles by the low word of the id kept in "loginsrv.bin".
    body->write_int(static_cast<std::int32_t>(playerId));
    dispatch(10010, body);
}

void GameApp::send_Actor_Create(char sex, const std::string& nickname) {
    ByteArray* body = newBody();
    body->write_byte(sex);
    body->write_string(nickname);
    dispatch(10011, body);
    log("发送的性别:%d", sex);
}

void GameApp::send_Actor_Troops(int troop) {
    ByteArray* body = newBody();
    body->write_int(troop);
    dispatch(10012, body);
}

void GameApp::send_Game_Announcement() {
    dispatch(10013, newBody());
}

void GameApp::send_Come_In_Game_World() {
    dispatch(10019, newBody());
}

void GameApp::send_HeadLine_Data() {
    dispatch(10100, newBody());
}

void GameApp::send_Refresh_Level() {
    dispatch(10102, newBody());
}

void GameApp::send_Refresh_CombatValue() {
    dispatch(10103, newBody());
}

void GameApp::send_Refresh_GoldCoins() {
    dispatch(10104, newBody());
}

void GameApp::send_Refresh_GameCoins() {
    dispatch(10105, newBody());
}

void GameApp::send_Refresh_ReputationValue() {
    dispatch(10106, newBody());
}

void GameApp::send_Refresh_phy() {
    dispatch(10107, newBody());
}

void GameApp::send_Refresh_Exp() {
    dispatch(10108, newBody());
}

void GameApp::send_Refresh_Vip() {
    dispatch(10109, newBody());
}

void GameApp::send_Add_Phy() {
    dispatch(10110, newBody());
}

void GameApp::send_Add_GoldCoins() {
    dispatch(10111, newBody());
}

void GameApp::send_DownLine_Data() {
    dispatch(10120, newBody());
}

void GameApp::send_DownLine_Data_Mod_CopyFB(int id) {
    ByteArray* body = newBody();
    body->write_int(id);
    dispatch(10121, body);
}

void GameApp::send_DownLine_Data_Mod_Athletics(int id) {
    ByteArray* body = newBody();
    body->write_int(id);
    dispatch(10122, body);
}

void GameApp::send_Data_Variable_Const() {
    dispatch(10130, newBody());
}

void GameApp::send_Data_Variable_Const_Mod(char value) {
    ByteArray* body = newBody();
    body->write_byte(value);
    // Shares the ID of the full request; the server tells them apart by the byte.
    dispatch(10130, body);
}

void GameApp::send_Data_Variable_Const_Guide(char flag, char chapter) {
    ByteArray* body = newBody();
    body->write_byte(flag);
    body->write_byte(chapter);
    dispatch(10132, body);
}

void GameApp::send_Request_Res_Data(char kind) {
    ByteArray* body = newBody();
    body->write_byte(kind);
    dispatch(11000, body);
    log("----------send_Request_Res_Data-----------:%d", kind);
}

void GameApp::send_Request_Res_Skill(char) {
    dispatch(11001, newBody());
}

void GameApp::send_Request_Res_Goods(char) {
    dispatch(11002, newBody());
}

void GameApp::send_Request_Res_Card(char) {
    dispatch(11003, newBody());
}

void GameApp::send_Sync_Updata() {
    dispatch(50000, newBody());
}

void GameApp::send_Text() {
    dispatch(8888, newBody());
}

void GameApp::send_Pay(int a, int b) {
    ByteArray* body = newBody();
    body->write_int(a);
    body->write_int(b);
    dispatch(8305, body);
}

void GameApp::send_Vip_Gift_Get() {
    dispatch(8306, newBody());
}

void GameApp::send_First_Charge_Get() {
    dispatch(8307, newBody());
}

void GameApp::send_recharge(int kind, const std::string& amount) {
    ByteArray* body = newBody();
    body->write_int(kind);
    body->write_string(amount);
    dispatch(8999, body);
}

void GameApp::send_recharge_success(const std::string& orderId) {
    ByteArray* body = newBody();
    body->write_string(orderId);
    dispatch(8998, body);
}
