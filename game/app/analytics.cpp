/*
 * Keeps the SDK state in one process-wide object: InitSDK must store a non-empty key before
 * StartSDK can succeed, and Reset puts every field back to its initial value.
 */
#include "app/analytics.h"

Analytics& Analytics::instance() {
    static Analytics sdk;
    return sdk;
}

void Analytics::InitSDK(const std::string& devKey) { devKey_ = devKey; }

void Analytics::SetAppID(const std::string& appId) { appId_ = appId; }

bool Analytics::StartSDK(const std::string& devKey, const std::string& callbackObjectName) {
    if (devKey_.empty() || devKey != devKey_) return false;
    callbackObjectName_ = callbackObjectName;
    started_ = true;
    return true;
}

void Analytics::Reset() { *this = Analytics(); }
