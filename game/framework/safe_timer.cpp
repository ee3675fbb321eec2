/*
 * Works out elapsed real time by subtracting a stored start time from the clock when polled, so
 * nothing has to tick in between. Starting, resetting and skipping ahead only rewrite that start
 * time, the duration and two flags. IsOK keeps its result once true, while Percent and the
 * remaining time are worked out afresh on each call.
 */
#include "framework/safe_timer.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace Corla {
namespace {
float Now() { return hx::Time::realtimeSinceStartup(); }

std::string Number(float v) {
    // std::to_string gives six decimals: 2.500000 becomes "2.5", and 3.000000 loses its zeros and
    // then the dot to become "3".
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}
}  // namespace

bool SafeTimer::Init(const ScriptPoolArgs&) { return true; }

void SafeTimer::Init(float durSec, float temp) {
    if (durSec <= 0) {
        m_bIsOK = true;
        m_bIsRunning = true;
        return;
    }
    m_fDurSec = durSec;
    m_fStartSec = Now();
    m_bIsOK = false;
    m_bIsRunning = true;
    // With a duration of 10 and `temp` 2, the start lies 2 seconds back and 8 seconds remain.
    if (temp > 0) m_fStartSec = Now() - temp;
}

void SafeTimer::Start(float time) {
    m_fDurSec = time;
    m_fStartSec = Now();
    m_bIsOK = false;
    m_bIsRunning = true;
}

void SafeTimer::Start(float totalTime, float currTime) {
    m_fDurSec = totalTime;
    m_fStartSec = Now() - std::max(currTime, 0.0f);
    m_bIsOK = false;
    m_bIsRunning = true;
}

// A negative `time` lengthens the wait, but cannot undo a result IsOK has already stored.
void SafeTimer::OnResetStartTime(float time) { m_fStartSec -= time; }

bool SafeTimer::IsOK() {
    if (!m_bIsRunning) return false;
    if (m_bIsOK) return true;
    m_bIsOK = Now() - m_fStartSec >= m_fDurSec;
    return m_bIsOK;
}

float SafeTimer::Percent() const {
    if (m_fDurSec <= 0) return 1;  // no duration: the time is up
    // The running flag is not consulted, so the value goes on rising after Stop().
    return std::clamp((Now() - m_fStartSec) / m_fDurSec, 0.0f, 1.0f);
}

float SafeTimer::SurplusTime() const {
    if (!m_bIsRunning) return -1;
    return m_fDurSec + m_fStartSec - Now();
}

float SafeTimer::SurplusTimePercentage() const {
    if (!m_bIsRunning) return 0;
    const float left = SurplusTime();
    if (left <= 0) return 0;
    return left / m_fDurSec;
}

void SafeTimer::Stop() { m_bIsRunning = false; }

void SafeTimer::Reset() {
    m_fStartSec = Now();
    m_bIsOK = false;
    m_bIsRunning = true;
}

void SafeTimer::SetTimeOK() {
    m_bIsOK = true;
    m_bIsRunning = true;
    m_fStartSec = 0;
}

void SafeTimer::ShowTimeInfo() const {
    hx::Log::Error(Number(m_fStartSec) + "    开始时间  持续时间 " + Number(m_fDurSec));
}

void SafeTimer::Clear() {
    m_fDurSec = 0;
    m_fStartSec = 0;
    m_bIsOK = false;
    m_bIsRunning = false;
}

void SafeTimer::RecoveryScriptPool() { ScriptPool<SafeTimer>::RecoveryObject(this); }

}  // namespace Corla
