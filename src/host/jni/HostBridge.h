#pragma once

#include <string>

// The services of the activity. Each does nothing, or answers false, when the activity lacks its method.

void alertLoadingJNI();
void cancelAlertLoadingJNI();
void showVideoJNI();
bool isOnlineJNI();
void buyShopJNI(const std::string& productKey);
void openURLJNI(const std::string& url);
