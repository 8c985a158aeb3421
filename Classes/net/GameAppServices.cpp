// Services: payment and gifts, mail, shop, friends, events, achievements, tasks, sign-in and questions.
#include "net/GameApp.h"

#include "net/GameAppFields.h"

#include <cstdint>

using namespace game_app_fields;

void GameApp::send_Pay(int a, int b) {
    send(8305, a, b);
}

void GameApp::send_Vip_Gift_Get() {
    send(8306);
}

void GameApp::send_First_Charge_Get() {
    send(8307);
}

// The amount travels as text, a 16-bit length and then the characters, exactly as the caller
// formatted it; nothing here parses or checks it.
void GameApp::send_recharge(int kind, const std::string& amount) {
    send(8999, kind, amount);
}

void GameApp::send_recharge_success(const std::string& orderId) {
    send(8998, orderId);
}

void GameApp::send_Data_Mail() {
    send(10150);
}

void GameApp::send_Data_Mail_Send(int receiver, const std::string& text) {
    send(10151, receiver, text);
}

void GameApp::send_Data_Mail_Get(int id) {
    send(10152, id);
}

// The wire order is not the parameter order: tab 1, id 77, operation 2 goes out as 2, 77, 1. Tab
// and operation are both chars, so exchanging them would compile.
void GameApp::send_Data_Mail_Mod(char tab, int id, char operation) {
    send(10153, operation, id, tab);
}

void GameApp::send_Data_Mail_Delete(char tab) {
    send(10154, tab);
}

void GameApp::send_Data_Market() {
    send(10155);
}

// The first parameter is sent third, after shelf and id. As a short, count takes two bytes, which
// makes the body eight bytes; passing an int to send instead would widen it to ten.
void GameApp::send_Data_Market_Buy(char a, char shelf, int id, short count) {
    send(10156, shelf, id, a, count);
}

void GameApp::send_Data_Market_Mod(char shelf) {
    send(10157, shelf);
}

void GameApp::send_Data_Market_Good_View(int id) {
    send(10158, id);
}

void GameApp::send_Data_Clearing(char channel) {
    send(10169, channel);
}

void GameApp::send_Data_Social() {
    send(10170);
}

void GameApp::send_Data_Strangeness_More() {
    send(10171);
}

// The flag is written before the text, the reverse of the parameter order.
void GameApp::send_Data_Strangeness_One(const std::string& text, char flag) {
    send(10172, flag, text);
}

void GameApp::send_Data_Give(int id) {
    send(10173, id);
}

void GameApp::send_Data_Get(int id) {
    send(10174, id);
}

void GameApp::send_Data_One_Key_Operation() {
    send(10175);
}

// One answer applies to the whole list: ids {4, 9} with answer 1 go out as 2, 4, 1, 9, 1, the IDs
// in four bytes and the rest in one.
void GameApp::send_Data_Apply(char answer, const std::vector<int>& ids) {
    // The answer follows each id.
    auto entry = [&ids, answer](ByteArray& body, std::size_t i) { writeFields(body, ids[i], answer); };
    // The byte count limits a request to 127 IDs; further ones are left out, so a longer list
    // needs several calls.
    send(10176, counted<std::int8_t>(ids.size(), entry));
}

void GameApp::send_Data_Delete(int id) {
    send(10177, id);
}

void GameApp::send_Data_Fight(char kind, int id) {
    send(10178, kind, id);
}

void GameApp::send_Data_Apply_For_Friend(int id) {
    send(10179, id);
}

void GameApp::send_Data_Activity() {
    send(10180);
}

void GameApp::send_Data_Activity_Wager_Refresh() {
    send(10182);
}

void GameApp::send_Data_Activity_Wager_Draw(char position, int id) {
    send(10183, position, id);
}

void GameApp::send_Data_Activity_DarkToken_Publicise(char kind) {
    send(10184, kind);
}

void GameApp::send_Data_Activity_Exchange(char kind, int id) {
    send(10185, kind, id);
}

void GameApp::send_Data_Activity_Source_Mod() {
    send(10186);
}

void GameApp::send_Data_Activity_Vip_Get() {
    send(10188);
}

void GameApp::send_Data_Activity_Month_Card_Get() {
    send(10193);
}

void GameApp::send_Data_Activity_Vip_Privilege_Get(char level) {
    send(10194, level);
}

void GameApp::send_Data_Achievement() {
    send(10190);
}

void GameApp::send_Data_Refresh_Achievement() {
    send(10191);
}

void GameApp::send_Data_Achievement_Get_Reward(char category, int id) {
    send(10192, category, id);
}

void GameApp::send_Data_Task() {
    send(10195);
}

void GameApp::send_Data_Refresh_Task() {
    send(10196);
}

void GameApp::send_Data_Task_Get_Reward(char type, int id) {
    send(10197, type, id);
}

// Covers a whole type, so no task ID is sent, unlike the single reward request above.
void GameApp::send_Data_Task_Get_OneKeyAuto(char type) {
    send(10198, type);
}

void GameApp::send_Data_Task_Add() {
    send(10199);
}

void GameApp::send_Data_AttendanceBook() {
    send(10210);
}

void GameApp::send_Data_AttendanceBook_Get(char page, int rid) {
    send(10211, page, rid);
}

// Shares its action ID with the overload below but puts a 16-bit length before the text, so the
// two bodies are laid out differently.
void GameApp::send_Question_Ask(const std::string& text) {
    send(10900, text);
}

// The block is borrowed, not owned: data must hold length bytes until this call returns. Leaving
// out length at the call site would select the string overload and its different layout.
void GameApp::send_Question_Ask(const char* data, int length) {
    // The server reads the block up to the end of the body, so no length goes in front.
    send(10900, RawBytes{data, length});
}
