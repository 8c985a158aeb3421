// Home page, mail, shop, lineup, friends, events, achievements, tasks and sign-in requests.
#include "net/GameApp.h"

#include "net/ByteArray.h"

#include <cstdint>

namespace {

// Seat lists mark an empty seat with -1, equipment lists an empty slot with 0.
constexpr int kEmptySeat = -1;
constexpr int kEmptySlot = 0;

} // namespace

void GameApp::send_Data_HomePage() {
    dispatch(10140, newBody());
}

void GameApp::send_Data_Jar() {
    dispatch(10141, newBody());
}

void GameApp::send_Data_Jar_Kick() {
    dispatch(10142, newBody());
}

void GameApp::send_Data_Jar_Refresh() {
    dispatch(10143, newBody());
}

void GameApp::send_Data_Announcement() {
    dispatch(10145, newBody());
}

void GameApp::send_Data_RewardCentre() {
    dispatch(10146, newBody());
}

void GameApp::send_Data_RewardCentre_Get(int rid) {
    ByteArray* body = newBody();
    body->write_int(rid);
    dispatch(10148, body);
}

void GameApp::send_Data_RewardCentre_OneKeyAuto() {
    dispatch(10149, newBody());
}

void GameApp::send_Data_Mail() {
    dispatch(10150, newBody());
}

void GameApp::send_Data_Mail_Send(int receiver, const std::string& text) {
    ByteArray* body = newBody();
    body->write_int(receiver);
    body->write_string(text);
    dispatch(10151, body);
}

void GameApp::send_Data_Mail_Get(int id) {
    ByteArray* body = newBody();
    body->write_int(id);
    dispatch(10152, body);
}

void GameApp::send_Data_Mail_Mod(char tab, int id, char operation) {
    ByteArray* body = newBody();
    body->write_byte(operation);
    body->write_int(id);
    body->write_byte(tab);
    dispatch(10153, body);
}

void GameApp::send_Data_Mail_Delete(char tab) {
    ByteArray* body = newBody();
    body->write_byte(tab);
    dispatch(10154, body);
}

void GameApp::send_Data_Market() {
    dispatch(10155, newBody());
}

void GameApp::send_Data_Market_Buy(char a, char shelf, int id, short count) {
    ByteArray* body = newBody();
    body->write_byte(shelf);
    body->write_int(id);
    body->write_byte(a);
    body->write_short(count);
    dispatch(10156, body);
}

void GameApp::send_Data_Market_Mod(char shelf) {
    ByteArray* body = newBody();
    body->write_byte(shelf);
    dispatch(10157, body);
}

void GameApp::send_Data_Market_Good_View(int id) {
    ByteArray* body = newBody();
    body->write_int(id);
    dispatch(10158, body);
}

void GameApp::send_Data_Troops() {
    dispatch(10160, newBody());
}

void GameApp::send_Data_Troops_Enrollment(char seat, int card, char operation) {
    ByteArray* body = newBody();
    body->write_byte(seat);
    body->write_int(card);
    body->write_byte(operation);
    dispatch(10162, body);
}

void GameApp::send_Data_Troops_Mod_Member(int id) {
    ByteArray* body = newBody();
    body->write_int(id);
    dispatch(10163, body);
}

void GameApp::send_Data_Troops_Set_Suit(int card, char suit) {
    ByteArray* body = newBody();
    body->write_int(card);
    body->write_byte(suit);
    dispatch(10164, body);
}

void GameApp::send_Data_Troops_Seat_ReSet(const std::vector<int>& list, char count) {
    ByteArray* body = newBody();
    writeFirst(body, list, count, kEmptySeat);
    dispatch(10165, body);
}

void GameApp::send_Data_Troops_Auto_Intensify(int card, char seat, char suit, const std::vector<int>& list,
                                              char count) {
    ByteArray* body = newBody();
    body->write_int(card);
    body->write_byte(seat);
    body->write_byte(suit);
    writeFirst(body, list, count, kEmptySlot);
    dispatch(10166, body);
}

void GameApp::send_Data_Troops_Auto_Dress(int card, char seat, char suit) {
    ByteArray* body = newBody();
    body->write_int(card);
    body->write_byte(seat);
    body->write_byte(suit);
    dispatch(10167, body);
}

void GameApp::send_Data_Clearing(char channel) {
    ByteArray* body = newBody();
    body->write_byte(channel);
    dispatch(10169, body);
}

void GameApp::send_Data_Social() {
    dispatch(10170, newBody());
}

void GameApp::send_Data_Strangeness_More() {
    dispatch(10171, newBody());
}

void GameApp::send_Data_Strangeness_One(const std::string& text, char flag) {
    ByteArray* body = newBody();
    body->write_byte(flag);
    body->write_string(text);
    dispatch(10172, body);
}

void GameApp::send_Data_Give(int id) {
    ByteArray* body = newBody();
    body->write_int(id);
    dispatch(10173, body);
}

void GameApp::send_Data_Get(int id) {
    ByteArray* body = newBody();
    body->write_int(id);
    dispatch(10174, body);
}

void GameApp::send_Data_One_Key_Operation() {
    dispatch(10175, newBody());
}

void GameApp::send_Data_Apply(char answer, const std::vector<int>& ids) {
    ByteArray* body = newBody();
    const int count = byteCount(ids.size());
    body->write_byte(static_cast<std::int8_t>(count));
    for (int i = 0; i < count; ++i) {
        body->write_int(ids[static_cast<std::size_t>(i)]);
        body->write_byte(answer);
    }
    dispatch(10176, body);
}

void GameApp::send_Data_Delete(int id) {
    ByteArray* body = newBody();
    body->write_int(id);
    dispatch(10177, body);
}

void GameApp::send_Data_Fight(char kind, int id) {
    ByteArray* body = newBody();
    body->write_byte(kind);
    body->write_int(id);
    dispatch(10178, body);
}

void GameApp::send_Data_Apply_For_Friend(int id) {
    ByteArray* body = newBody();
    body->write_int(id);
    dispatch(10179, body);
}

void GameApp::send_Data_Activity() {
    dispatch(10180, newBody());
}

void GameApp::send_Data_Activity_Wager_Refresh() {
    dispatch(10182, newBody());
}

void GameApp::send_Data_Activity_Wager_Draw(char position, int id) {
    ByteArray* body = newBody();
    body->write_byte(position);
    body->write_int(id);
    dispatch(10183, body);
}

void GameApp::send_Data_Activity_DarkToken_Publicise(char kind) {
    ByteArray* body = newBody();
    body->write_byte(kind);
    dispatch(10184, body);
}

void GameApp::send_Data_Activity_Exchange(char kind, int id) {
    ByteArray* body = newBody();
    body->write_byte(kind);
    body->write_int(id);
    dispatch(10185, body);
}

void GameApp::send_Data_Activity_Source_Mod() {
    dispatch(10186, newBody());
}

void GameApp::send_Data_Activity_Vip_Get() {
    dispatch(10188, newBody());
}

void GameApp::send_Data_Activity_Month_Card_Get() {
    dispatch(10193, newBody());
}

void GameApp::send_Data_Activity_Vip_Privilege_Get(char level) {
    ByteArray* body = newBody();
    body->write_byte(level);
    dispatch(10194, body);
}

void GameApp::send_Data_Achievement() {
    dispatch(10190, newBody());
}

void GameApp::send_Data_Refresh_Achievement() {
    dispatch(10191, newBody());
}

void GameApp::send_Data_Achievement_Get_Reward(char category, int id) {
    ByteArray* body = newBody();
    body->write_byte(category);
    body->write_int(id);
    dispatch(10192, body);
}

void GameApp::send_Data_Task() {
    dispatch(10195, newBody());
}

void GameApp::send_Data_Refresh_Task() {
    dispatch(10196, newBody());
}

void GameApp::send_Data_Task_Get_Reward(char type, int id) {
    ByteArray* body = newBody();
    body->write_byte(type);
    body->write_int(id);
    dispatch(10197, body);
}

void GameApp::send_Data_Task_Get_OneKeyAuto(char type) {
    ByteArray* body = newBody();
    body->write_byte(type);
    dispatch(10198, body);
}

void GameApp::send_Data_Task_Add() {
    dispatch(10199, newBody());
}

void GameApp::send_Data_AttendanceBook() {
    dispatch(10210, newBody());
}

void GameApp::send_Data_AttendanceBook_Get(char page, int rid) {
    ByteArray* body = newBody();
    body->write_byte(page);
    body->write_int(rid);
    dispatch(10211, body);
}
