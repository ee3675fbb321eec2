/*
 * Fills, fires and empties two kinds of load-request record. Init turns untyped arguments into
 * fields, SetObj or SetObjs adds the result, and CallBack passes that on with the stored path and
 * parameter. RecoveryScriptPool gives the record back to its pool, which calls Clear before
 * listing it as idle.
 */
#include "resources/res_load_info.h"

namespace {
// A string element may be a std::string or a string literal.
bool AsString(const std::any& a, std::string& out) {
    // The pointer form of any_cast returns null on a type mismatch instead of throwing, so the
    // types can be tried in turn.
    if (const auto* s = std::any_cast<std::string>(&a))
        out = *s;
    else if (const auto* c = std::any_cast<const char*>(&a))
        out = *c ? *c : "";
    else
        return false;
    return true;
}

template <class T>
bool As(const std::any& a, T& out) {
    const T* v = std::any_cast<T>(&a);
    if (!v) return false;
    out = *v;
    return true;
}
}  // namespace

bool ResLoadInfo::Init(const ScriptPoolArgs& objs) {
    if (objs.size() < 5) return false;
    std::string path, resName;
    bool loadAll = false;
    // Everything is read into locals first, so a refused call leaves the record's fields as they
    // were.
    if (!AsString(objs[0], path) || !AsString(objs[3], resName) || !As(objs[4], loadAll)) return false;
    ResHelper::OnResNodeLoadOver node;
    ResHelper::OnResObjectsLoadOver all;
    // The flag picks the type objs[1] must hold: with loadAll true, an OnResNodeLoadOver there is
    // refused.
    if (loadAll ? !As(objs[1], all) : !As(objs[1], node)) return false;
    m_sPath = std::move(path);
    m_oParameter = objs[2];
    m_sResName = std::move(resName);
    m_bIsLoadAll = loadAll;
    // The other callback is not touched. It is empty on a new or cleared record, so CallBack fires
    // only one.
    if (loadAll)
        objsCallBack = std::move(all);
    else
        callback = std::move(node);
    return true;
}

void ResLoadInfo::CallBack() const {
    if (callback) callback(m_sPath, m_oObj, m_oParameter);
    if (objsCallBack) objsCallBack(m_sPath, m_oObjs, m_oParameter);
}

void ResLoadInfo::Clear() {
    m_sPath.clear();
    m_sResName.clear();
    callback = {};
    objsCallBack = {};
    m_bIsLoadAll = false;
    m_oParameter.reset();
    m_oObj = {};
    m_oObjs.clear();
}

void ResLoadInfo::RecoveryScriptPool() { ScriptPool<ResLoadInfo>::RecoveryObject(this); }

bool ResObjectLoadInfo::Init(const ScriptPoolArgs& objs) {
    if (objs.size() < 4) return false;
    std::string path, resName;
    ResHelper::OnObjectLoadOver cb;
    bool compress = false;
    if (!AsString(objs[0], path) || !As(objs[1], cb) || !AsString(objs[3], resName)) return false;
    // The fifth element is optional: four elements mean no compression, but a fifth that is not a
    // bool refuses the call.
    if (objs.size() > 4 && !As(objs[4], compress)) return false;
    m_sPath = std::move(path);
    callback = std::move(cb);
    m_oParameter = objs[2];
    m_sResName = std::move(resName);
    m_bIsCompress = compress;
    return true;
}

void ResObjectLoadInfo::CallBack() const {
    if (callback) callback(m_sPath, m_oObj, m_oParameter);
}

void ResObjectLoadInfo::Clear() {
    m_sPath.clear();
    m_sResName.clear();
    callback = {};
    m_bIsCompress = false;
    m_oParameter.reset();
    m_oObj.reset();
}

void ResObjectLoadInfo::RecoveryScriptPool() { ScriptPool<ResObjectLoadInfo>::RecoveryObject(this); }
