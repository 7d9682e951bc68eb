/*
 * Turns lifecycle callbacks into lines of one caller-owned list, so recorders that share it show
 * the order of phases across objects.
 */
#pragma once

#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace testsupport {

/// A component that writes "<name>.<Phase>" into a shared journal for every phase it sees.
class Recorder : public engine::Component {
public:
    explicit Recorder(std::vector<std::string>& journal, std::string label = {})
        : _journal(journal), _label(std::move(label)) {}

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    // Without a label the object's name is read at each call, so a rename shows in later entries;
    // label "a" gives "a.Awake".
    void Note(const std::string& phase) {
        _journal.push_back((_label.empty() ? gameObject().name : _label) + "." + phase);
    }

private:
    // Held by reference, so the list must outlive the component: OnDestroy still writes to it.
    std::vector<std::string>& _journal;
    std::string _label;
};


} // namespace testsupport
