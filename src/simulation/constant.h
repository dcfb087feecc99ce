#pragma once

#include <cstdint>
#include <string_view>

#include "platform/animation/animator.h"
#include "platform/physics/layer_mask.h"

namespace Verkado {

// The vocabulary shared by the scene content and the code: tag strings, hashed animation names,
// drawing orders, car collision layers and the screen fader's pictures.
class Constant {
public:
    class Tags {
    public:
        static constexpr std::string_view Vehicle = "Vehicle";
        static constexpr std::string_view ExtraVehicle = "ExtraVehicle";
        static constexpr std::string_view LayerChanger = "Change";
        static constexpr std::string_view RoadEnd = "RoadEnd";
        static constexpr std::string_view TrafficLight = "TrafficLight";
        static constexpr std::string_view TrafficLightLeave = "TrafficLight_Leave";
        static constexpr std::string_view TrafficLightCenter = "TrafficLight_Center";
        static constexpr std::string_view TickState = "NearEnd";
        static constexpr std::string_view CarZoom = "CarZoom";
        static constexpr std::string_view CrossWalkEnd = "CrossWalkEnd";
        static constexpr std::string_view CrossWalk = "CrossWalk";
        static constexpr std::string_view CrossWalkLeave = "CrossWalkLeave";
        static constexpr std::string_view CrossWalkInterruped = "CrossWalkInterruped";
        static constexpr std::string_view LaneFullChecker = "LaneFullChecker";
        static constexpr std::string_view Key = "Key";
    };

    class Animations {
    public:
        static constexpr std::int32_t Light_Yellow = Platform::Animator::stringToHash("Yellow");
        static constexpr std::int32_t Light_Red = Platform::Animator::stringToHash("Red");
        static constexpr std::int32_t Light_Green = Platform::Animator::stringToHash("Green");
        static constexpr std::int32_t TrainLight_Toggle = Platform::Animator::stringToHash("Toggle");

        // The status marker floating over each car.
        class CarStatus {
        public:
            static constexpr std::int32_t Null = Platform::Animator::stringToHash("Null");
            static constexpr std::int32_t Moving = Platform::Animator::stringToHash("Moving");
            static constexpr std::int32_t Waiting = Platform::Animator::stringToHash("Waiting");
            static constexpr std::int32_t VIP = Platform::Animator::stringToHash("VIP");
            static constexpr std::int32_t Breakdown = Platform::Animator::stringToHash("Breadown");
            static constexpr std::int32_t Breadown_Start =
                Platform::Animator::stringToHash("Status_Breakdown_Start");
            static constexpr std::int32_t Breakdown_Tag =
                Platform::Animator::stringToHash("Status_Breakdown_Tag");
            static constexpr std::int32_t Crashed = Platform::Animator::stringToHash("Crashed");
            static constexpr std::int32_t Crashed_Start =
                Platform::Animator::stringToHash("Status_Crash_Start");
            static constexpr std::int32_t Tick = Platform::Animator::stringToHash("NearEnd");
        };

        // The in-level score bar.
        class UI {
        public:
            static constexpr std::int32_t Progress_Gain = Platform::Animator::stringToHash("Progress_Gain");
            static constexpr std::int32_t Progress_Lose = Platform::Animator::stringToHash("Progress_Lose");
            static constexpr std::int32_t UI_Cross = Platform::Animator::stringToHash("Cross");
        };
    };

    // Drawing orders by height level: the bridge level sits ten above the road level.
    class LayerOrder {
    public:
        static constexpr int Road = 1;
        static constexpr int Bridge = 11;
        static constexpr int Car_Road = 6;
        static constexpr int Car_Bridge = 16;
        static constexpr int Shadow_Road = Road + 1;
        static constexpr int Shadow_Bridge = Bridge + 1;
        static constexpr int Status_Road = Car_Road + 1;
        static constexpr int Status_Bridge = Car_Bridge + 1;
        static constexpr int TrafficLight_Road = Road + 9;
        static constexpr int TrafficLight_Bridge = Bridge + 9;
        static constexpr int Airplane = TrafficLight_Bridge + 1;
    };

    // The two car collision layers, by the names of the project's layer table. A project that does
    // not name a layer gets an empty mask (and one error line naming the missing layer).
    class LayerMasks {
    public:
        static constexpr std::string_view CollisionLayer1Name = "CarCollisionLayer1";
        static constexpr std::string_view CollisionLayer2Name = "CarCollisionLayer2";

        static Platform::LayerMask CollisionLayer1();
        static Platform::LayerMask CollisionLayer2();
    };

    // Pictures of the screen fader.
    class FadeImages {
    public:
        static constexpr int White = 0;
        static constexpr int Purple = 1;
        static constexpr int Green = 2;
        static constexpr int Orange = 3;
    };
};

} // namespace Verkado
