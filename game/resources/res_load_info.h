// Poolable load-request records (script pool objects). Nothing in the game takes them from the pool; they
// are complete records for code that wants to keep a request with its callback.
//   ResLoadInfo::Init args:       {path, callback, parameter, resName, isLoadAll}
//                                 (callback is OnResObjectsLoadOver when isLoadAll, else OnResNodeLoadOver)
//   ResObjectLoadInfo::Init args: {path, OnObjectLoadOver callback, parameter, resName[, isCompress]}
// The parameter element is kept as it is; the other elements must hold the named types or Init refuses.
#pragma once
#include <any>
#include <string>
#include <vector>

#include "resources/res_helper.h"
#include "framework/script_pool.h"

class ResLoadInfo final : public BaseScriptPool {
public:
    bool Init(const ScriptPoolArgs& objs) override;
    void SetObj(ResLoadedObject obj) { m_oObj = std::move(obj); }
    void SetObjs(std::vector<ResLoadedObject> objs) { m_oObjs = std::move(objs); }
    void CallBack() const;
    // Whether `callback` is the one this record calls (same target and method).
    bool IsCallBack(const ResHelper::OnResNodeLoadOver& cb) const { return !m_bIsLoadAll && callback == cb; }
    bool IsCallBack(const ResHelper::OnResObjectsLoadOver& cb) const { return m_bIsLoadAll && objsCallBack == cb; }
    void Clear() override;
    void RecoveryScriptPool() override;

    const std::string& ResName() const { return m_sResName; }
    const ResHelper::OnResNodeLoadOver& LoadOver() const { return callback; }
    const ResHelper::OnResObjectsLoadOver& ObjsLoadOver() const { return objsCallBack; }

    std::string m_sPath;
    std::string m_sResName;
    ResHelper::OnResNodeLoadOver callback;
    ResHelper::OnResObjectsLoadOver objsCallBack;
    bool m_bIsLoadAll = false;
    std::any m_oParameter;
    ResLoadedObject m_oObj;
    std::vector<ResLoadedObject> m_oObjs;
};

class ResObjectLoadInfo final : public BaseScriptPool {
public:
    bool Init(const ScriptPoolArgs& objs) override;
    void SetObj(std::any obj) { m_oObj = std::move(obj); }
    void CallBack() const;
    void Clear() override;
    void RecoveryScriptPool() override;

    const std::string& ResName() const { return m_sResName; }
    const ResHelper::OnObjectLoadOver& LoadOver() const { return callback; }
    bool IsCompress() const { return m_bIsCompress; }

    std::string m_sPath;
    std::string m_sResName;
    ResHelper::OnObjectLoadOver callback;
    bool m_bIsCompress = false;
    std::any m_oParameter;
    std::any m_oObj;
};
