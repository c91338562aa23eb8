// The reference for the physics step with cars: Bullet's own raycast vehicle (btRaycastVehicle)
// in a bare Bullet world, built like the reference car (20 kg, a 1.6 x 0.6 x 3.2 m box, four
// 0.35 m wheels on 0.2 m of travel, front drive at a quarter lock) on the same flat ground,
// optionally among the same 500 fixed boxes. Run next to BM_PhysicsStepWithCars; for the cost
// with the wheel rays left out on both sides, subtract the ray functions' inclusive counts
// (btDefaultVehicleRaycaster::castRay here, PhysicsSystem::Impl::RaycastCached there) from
// callgrind's counts of the step (see bench/physics/count-step.sh).
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

namespace {

class RawWorld {
public:
    RawWorld(int cars, int boxes) {
        world_.setGravity({0, -9.81f, 0});
        AddFixed(std::make_unique<btBoxShape>(btVector3(200, 0.5f, 200)), {0, -0.5f, 0});
        for (int i = 0; i < boxes; ++i)
            AddFixed(std::make_unique<btBoxShape>(btVector3(0.5f, 1, 0.5f)),
                     {-190.0f + 2 * static_cast<float>(i % 190), 1, 150.0f + 4 * static_cast<float>(i / 190)});
        for (int i = 0; i < cars; ++i)
            AddCar({-100.0f + 40 * static_cast<float>(i % 6), 0.05f, -80.0f + 40 * static_cast<float>(i / 6)});
        for (int i = 0; i < 100; ++i) Step();  // up to speed
    }
    ~RawWorld() {
        for (auto& v : vehicles_) world_.removeAction(v.get());
        for (auto& b : bodies_) world_.removeRigidBody(b.get());
        for (auto& o : fixed_) world_.removeRigidBody(o.get());
    }

    void Step() {
        for (auto& v : vehicles_) {
            for (int w = 0; w < 2; ++w) {
                v->applyEngineForce(10.0f / 0.35f, w);  // 10 N·m per front wheel
                v->setSteeringValue(btRadians(-7.5f), w);
            }
        }
        world_.stepSimulation(0.02f, 0, 0.02f);
    }

private:
    // Fixed bodies of mass 0: the vehicle's wheels stand only on rigid bodies.
    void AddFixed(std::unique_ptr<btBoxShape> shape, btVector3 at) {
        btRigidBody::btRigidBodyConstructionInfo ci(0, nullptr, shape.get());
        ci.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), at);
        auto o = std::make_unique<btRigidBody>(ci);
        world_.addRigidBody(o.get());
        shapes_.push_back(std::move(shape));
        fixed_.push_back(std::move(o));
    }

    void AddCar(btVector3 at) {
        // The box sits 0.5 m above the body's origin; the centre of mass is the box's centre.
        const btVector3 com(0, 0.5f, 0);
        auto box = std::make_unique<btBoxShape>(btVector3(0.8f, 0.3f, 1.6f));
        btVector3 inertia;
        const float mass = 20;
        box->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo ci(mass, nullptr, box.get(), inertia);
        ci.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), at + com);
        auto body = std::make_unique<btRigidBody>(ci);
        body->setActivationState(DISABLE_DEACTIVATION);
        body->setDamping(0.05f, 0.5f);
        world_.addRigidBody(body.get());

        btRaycastVehicle::btVehicleTuning tuning;
        tuning.m_suspensionStiffness = 1000.0f / (mass / 4);  // per kg of the wheel's share
        tuning.m_suspensionDamping = 100.0f / (mass / 4) * 0.2f;
        tuning.m_suspensionCompression = tuning.m_suspensionDamping;
        tuning.m_maxSuspensionTravelCm = 20;
        tuning.m_frictionSlip = 1;
        auto vehicle = std::make_unique<btRaycastVehicle>(tuning, body.get(), &raycaster_);
        vehicle->setCoordinateSystem(0, 1, 2);
        for (int w = 0; w < 4; ++w) {
            const float x = w % 2 ? 0.8f : -0.8f, z = w < 2 ? 1.1f : -1.1f;
            vehicle->addWheel(btVector3(x, 0.45f, z) - com, {0, -1, 0}, {-1, 0, 0}, 0.2f, 0.35f, tuning, w < 2);
        }
        world_.addAction(vehicle.get());
        shapes_.push_back(std::move(box));
        bodies_.push_back(std::move(body));
        vehicles_.push_back(std::move(vehicle));
    }

    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_{&config_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &config_};
    btDefaultVehicleRaycaster raycaster_{&world_};
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btRigidBody>> fixed_;
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
    std::vector<std::unique_ptr<btRaycastVehicle>> vehicles_;
};

// The measured step alone, by name for callgrind's --toggle-collect (bench/physics/count-step.sh).
[[gnu::noinline]] void MeasuredRawStep(RawWorld& world) { world.Step(); }

void BM_RawBulletVehicleStep(benchmark::State& state) {
    const int cars = static_cast<int>(state.range(0));
    RawWorld world(cars, static_cast<int>(state.range(1)));
    for (auto _ : state) MeasuredRawStep(world);
    state.SetItemsProcessed(state.iterations() * cars);
}
BENCHMARK(BM_RawBulletVehicleStep)
    ->Args({1, 0})
    ->Args({10, 0})
    ->Args({30, 0})
    ->Args({30, 500})
    ->Iterations(200)  // the same steps in every run, as the step with our cars
    ->Unit(benchmark::kMicrosecond);

}  // namespace
