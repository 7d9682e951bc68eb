#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/data/EnqueuePoolData.h"

namespace game {

/// The pool behind the helper boats of one kind: the next boat of a round-robin queue, or a new one
/// made from the template (as a child of the pool's object) when the queue is empty or its head is
/// in service. Boats never leave service, so in play every request makes a new boat.
template <class Model> class BotPoolManager : public engine::Component {
public:
    /// Factory of one boat; somewhere in its tree sits the Model.
    void SetBotTemplate(engine::ObjectTemplate botTemplate) { _botTemplate = std::move(botTemplate); }

    /// The boats made so far, in the pool's order.
    const EnqueuePoolData<Model>& Pool() const { return _pool; }

protected:
    /// A boat to put into service, or null when the template makes no Model.
    Model* NextBot() {
        Model* pooled = _pool.GetPoolObject();
        if (pooled != nullptr && !pooled->gameObject().ActiveInHierarchy()) return pooled;
        if (!_botTemplate) {
            engine::Log::Error(gameObject().name + ": no boat template is set");
            return nullptr;
        }
        engine::GameObject& root = scene().Instantiate(_botTemplate, &transform());
        Model* made = root.GetComponentInChildren<Model>(true);
        if (!engine::Log::Assert(made != nullptr, gameObject().name + ": the boat template carries no boat model"))
            return nullptr;
        _pool.Add(made);
        return made;
    }

private:
    engine::ObjectTemplate _botTemplate;
    EnqueuePoolData<Model> _pool;
};

} // namespace game
