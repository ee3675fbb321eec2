// Analytics: a local stand-in for the install-attribution SDK. There is no network: it keeps the application
// identifier and the name of the callback receiver and marks itself started. The developer key is kept only
// to check that Start is given the same one; it is never logged or exposed.
#pragma once
#include <string>

class Analytics {
public:
    static Analytics& instance();

    // The scene object the SDK would send its callbacks to.
    static constexpr const char* kCallbackReceiver = "AnalyticsCallbacks";

    void InitSDK(const std::string& devKey);
    void SetAppID(const std::string& appId);
    // Starts when the key matches the one given to InitSDK; returns whether it started.
    bool StartSDK(const std::string& devKey, const std::string& callbackObjectName);

    bool started() const { return started_; }
    const std::string& appId() const { return appId_; }
    const std::string& callbackObjectName() const { return callbackObjectName_; }
    bool hasDevKey() const { return !devKey_.empty(); }
    void Reset();

private:
    std::string devKey_;
    std::string appId_;
    std::string callbackObjectName_;
    bool started_ = false;
};
