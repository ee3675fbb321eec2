/*
 * Looks up a named parameter without inserting one, and returns a copy.
 */
#include "framework/c_event.h"

std::any CEvent::GetParam(const std::string& name) const {
    auto it = paramList.find(name);
    return it == paramList.end() ? std::any{} : it->second;
}
