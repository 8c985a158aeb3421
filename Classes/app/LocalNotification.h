#pragma once
// The daily reminders, through the activity's static Java methods. A method the Java side
// lacks leaves the reminder unregistered with a line in the Android log; the game goes on.

#include <string>

void LocalNotification(const std::string& text, int hour, int minute, int repeat, const std::string& key);
void ClearLocalNotification(const std::string& key);
void ClearAllLocalNotification();
