#pragma once

namespace Verkado {

// An interface layer that the level can show and hide as a whole.
class IGameUI {
public:
    virtual ~IGameUI() = default;
    virtual void ActivateUI() = 0;
    virtual void DeactivateUI() = 0;
};

} // namespace Verkado
