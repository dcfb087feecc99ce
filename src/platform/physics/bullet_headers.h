#pragma once

// Bullet's headers, read with one false alarm of GCC's quieted: subclassing Bullet's box emits its
// inline btBoxShape::getPlane in our code, where the uninitialised-use analysis misreads it. Include
// this before any other Bullet header in a file that does so.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <btBulletDynamicsCommon.h>
#pragma GCC diagnostic pop
