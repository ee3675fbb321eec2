// CEvent: an event with named parameters of any type, sent on the event bus with EventCenter::SendEvent.
#pragma once
#include <any>
#include <map>
#include <string>

#include "framework/game_event.h"

class CEvent {
public:
    CEvent() = default;
    explicit CEvent(EGameEvent id) : eventId(id) {}

    EGameEvent GetEventId() const { return eventId; }
    void AddParam(const std::string& name, std::any value) { paramList[name] = std::move(value); }
    // Empty when absent.
    std::any GetParam(const std::string& name) const;
    bool HasParam(const std::string& name) const { return paramList.contains(name); }
    int GetParamCount() const { return static_cast<int>(paramList.size()); }
    std::map<std::string, std::any>& GetParamList() { return paramList; }

    EGameEvent eventId = EGameEvent::GameEvent_None;
    std::map<std::string, std::any> paramList;
};
