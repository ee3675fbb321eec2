// Corla::SafeTimer: a poolable countdown that its owner polls (is the time up, how far has it run, how much is
// left). It runs on real time since start-up, so the time scale does not touch it. Take one from the script
// pool (ScriptPool<Corla::SafeTimer>::GetIdleObject) and give it back with RecoveryScriptPool().
#pragma once
#include "framework/script_pool.h"

namespace Corla {

class SafeTimer final : public BaseScriptPool {
public:
    bool IsRunning() const { return m_bIsRunning; }

    bool Init(const ScriptPoolArgs& objs) override;  // accepts anything, changes nothing
    // A duration of 0 or less is up at once; `temp` above 0 counts as time already run.
    void Init(float m_fDurSec, float temp);
    void Start(float time);
    void Start(float totalTime, float currTime);
    void OnResetStartTime(float time);  // moves the countdown forward by `time` seconds
    bool IsOK();                        // once true, true until restarted
    float Percent() const;              // run time / duration, within 0 to 1
    float SurplusTime() const;          // −1 when not running; negative once the time is up
    float SurplusTimePercentage() const;
    void Stop();
    void Reset();  // the same duration again, from now
    void SetTimeOK();
    void ShowTimeInfo() const;
    void Clear() override;
    void RecoveryScriptPool() override;

    float m_fDurSec = 0;
    float m_fStartSec = 0;
    bool m_bIsOK = false;
    bool m_bIsRunning = false;
};

}  // namespace Corla
