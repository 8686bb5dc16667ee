#pragma once
// A behaviour that writes each life-cycle callback it gets into a shared log, as "name.Callback".
#include <string>
#include <vector>

#include "platform/scene/Behaviour.hpp"
#include "platform/scene/GameObject.hpp"

class Probe : public platform::Behaviour {
public:
    Probe(std::vector<std::string>* log, std::string name) : log_(log), name_(std::move(name)) {}
    void Awake() override { note("Awake"); }
    void OnEnable() override { note("OnEnable"); }
    void Start() override { note("Start"); }
    void Update() override { if (logUpdates) note("Update"); }
    void LateUpdate() override { if (logUpdates) note("LateUpdate"); }
    void OnDisable() override { note("OnDisable"); }
    void OnDestroy() override { note("OnDestroy"); }
    void OnApplicationPause(bool paused) override { note(paused ? "Pause" : "Resume"); }
    void note(const std::string& what) { log_->push_back(name_ + "." + what); }

    bool logUpdates = false;

private:
    std::vector<std::string>* log_;
    std::string name_;
};

// A bare behaviour for owning sequences.
class Host : public platform::Behaviour {};
