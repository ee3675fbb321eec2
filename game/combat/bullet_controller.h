// BulletController: makes projectiles from a weapon's template under the scene object "bulletRoot".
#pragma once
#include <glm/glm.hpp>

#include "engine/core/game_object.h"
#include "framework/singleton.h"

class RoleData;
class BulletData;

class BulletController final : public Singleton<BulletController> {
public:
    hx::Ref<hx::GameObject> bulletRoot;

    void Init();  // finds "bulletRoot"
    // A projectile of `bulletData`'s template fired by `src` along `direction`; none when src is gone or the
    // direction is zero.
    BulletData* CreateBullet(RoleData* src, const glm::vec3& direction, BulletData* bulletData);

private:
    friend class Singleton<BulletController>;
    BulletController() = default;
};
